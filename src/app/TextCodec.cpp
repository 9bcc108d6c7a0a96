/*
 * Converts between bytes and alphabet characters by two routes: through strings of "0" and "1"
 * digits, or straight into a caller's buffer through Regroup. Both routes pad at the front, so the
 * last input bit always closes a group and nothing is left to flush. Encode and Decode size a
 * string and let the buffer functions fill it. Decoding looks characters up in one reverse table,
 * built on first use and read-only afterwards.
 */
#include "app/TextCodec.h"

#include <array>

namespace vosk::TextCodec {

const char CodeAlphabet[33] = "Q7WK3EMR9TZ2YHUA5PNXG8CSLD4BFJ6V";

namespace {

// Position of each character in the alphabet, -1 for the characters outside it.
struct TAlphabetIndex {
    std::array<int8_t, 256> Value {};
    TAlphabetIndex()
    {
        // Zero is a real value (the first letter), so unused entries must be -1. The loop stops
        // before the terminating NUL, which therefore stays outside the alphabet.
        Value.fill(-1);
        for (int v = 0; v < 32; ++v)
            Value[uint8_t(CodeAlphabet[v])] = int8_t(v);
    }
};

const TAlphabetIndex& AlphabetIndex()
{
    static const TAlphabetIndex index;
    return index;
}

// Reads Count values of InWidth bits (Value(i)), most significant bit first, as one stream
// with zero bits in front up to a multiple of OutWidth, and hands each OutWidth-bit group to
// Emit; returns the number of groups.
template <class ValueAt, class Emit>
size_t Regroup(size_t count, int inWidth, int outWidth, ValueAt value, Emit emit)
{
    const size_t total = count * size_t(inWidth);
    // The outer remainder turns a full-width pad into 0. One byte 0x41 regrouped from 8 to 5 bits
    // gets 2 zero bits in front, giving 00010 and 00001, or "W7".
    const size_t pad = (size_t(outWidth) - total % size_t(outWidth)) % size_t(outWidth);
    unsigned group = 0;
    size_t taken = pad;
    size_t groups = 0;
    for (size_t i = 0; i < count; ++i) {
        const unsigned v = value(i);
        for (int b = inWidth - 1; b >= 0; --b) {
            group = (group << 1) | ((v >> b) & 1u);
            if (++taken % size_t(outWidth) == 0) {
                emit(groups++, group);
                group = 0;
            }
        }
    }
    return groups;
}

} // namespace

std::string TextToBits(std::string_view text)
{
    std::string bits;
    bits.reserve(text.size() * 8);
    for (unsigned char c : text)
        for (int b = 7; b >= 0; --b)
            bits.push_back((c >> b) & 1 ? '1' : '0');
    return bits;
}

std::string BitsToCode(std::string_view bits)
{
    const size_t pad = (5 - bits.size() % 5) % 5;
    std::string code;
    code.reserve((bits.size() + pad) / 5);
    unsigned value = 0;
    // Starting at the pad makes the first group close early, after 5 - pad real digits.
    size_t taken = pad; // the leading zeros count towards the first group
    for (char digit : bits) {
        value = (value << 1) | (digit == '1' ? 1u : 0u);
        if (++taken % 5 == 0) {
            code.push_back(CodeAlphabet[value]);
            value = 0;
        }
    }
    return code;
}

std::string CodeToBits(std::string_view code)
{
    const auto& index = AlphabetIndex();
    std::string bits;
    bits.reserve(code.size() * 5);
    // The unsigned type keeps bytes above 127 from becoming negative table indexes.
    for (unsigned char c : code) {
        const int v = index.Value[c];
        if (v < 0)
            continue;
        for (int b = 4; b >= 0; --b)
            bits.push_back((v >> b) & 1 ? '1' : '0');
    }
    return bits;
}

std::string BitsToText(std::string_view bits)
{
    const size_t pad = (8 - bits.size() % 8) % 8;
    std::string text;
    text.reserve((bits.size() + pad) / 8);
    unsigned value = 0;
    size_t taken = pad;
    for (char digit : bits) {
        value = (value << 1) | (digit == '1' ? 1u : 0u);
        if (++taken % 8 == 0) {
            text.push_back(char(value));
            value = 0;
        }
    }
    return text;
}

size_t EncodeInto(std::string_view text, std::span<char> out)
{
    return Regroup(
        text.size(), 8, 5, [&](size_t i) { return unsigned(uint8_t(text[i])); },
        [&](size_t at, unsigned v) {
            // The bound is tested here, not in Regroup, so a short buffer keeps the leading
            // characters while the count still covers the whole result.
            if (at < out.size())
                out[at] = CodeAlphabet[v];
        });
}

size_t DecodeInto(std::string_view code, std::span<char> out)
{
    const TAlphabetIndex& index = AlphabetIndex();
    // Characters outside the alphabet are skipped, so the stream is counted first.
    size_t valid = 0;
    for (unsigned char c : code)
        valid += index.Value[c] >= 0 ? 1 : 0;
    size_t next = 0;
    return Regroup(
        valid, 5, 8,
        [&](size_t) {
            // The scan needs no end test: Regroup asks exactly as many times as valid characters
            // were counted, in order.
            while (index.Value[uint8_t(code[next])] < 0)
                ++next;
            return unsigned(index.Value[uint8_t(code[next++])]);
        },
        [&](size_t at, unsigned v) {
            if (at < out.size())
                out[at] = char(v);
        });
}

std::string Encode(std::string_view text)
{
    // Rounds up to whole characters: 1 byte needs 2, 5 bytes need 8.
    std::string code((text.size() * 8 + 4) / 5, '\0');
    EncodeInto(text, code);
    return code;
}

std::string Decode(std::string_view code)
{
    // Five bits per character never make more bytes than characters, so this size is enough before
    // trimming.
    std::string text(code.size(), '\0');
    text.resize(DecodeInto(code, text));
    return text;
}

} // namespace vosk::TextCodec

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

std::string Encode(std::string_view text)
{
    return BitsToCode(TextToBits(text));
}

std::string Decode(std::string_view code)
{
    return BitsToText(CodeToBits(code));
}

} // namespace vosk::TextCodec

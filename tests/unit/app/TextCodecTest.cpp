/*
 * Checks a codec that turns bytes into a string of bits, cuts it into groups of five and writes
 * each group as one of 32 characters; decoding runs the same steps backwards. Both directions fill
 * an incomplete group with zero bits at the front, which decides the code length and the extra
 * zero byte some texts come back with. The tests cover the whole round trip, fixed values, foreign
 * characters, output into limited buffers and the single steps.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <span>
#include <string>

#include "app/TextCodec.h"

using namespace vosk;
using namespace vosk::TextCodec;

namespace {

std::string RandomText(std::mt19937& rng, size_t length)
{
    // The distribution is over int because the standard does not allow char types here. Zero bytes
    // and bytes above 127 are included.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(char(byte(rng)));
    return text;
}

} // namespace

TEST(TextCodec, AlphabetIsThirtyTwoDistinctDigitsAndCapitals)
{
    const std::string alphabet = CodeAlphabet;
    ASSERT_EQ(alphabet.size(), 32u);
    // A set drops duplicates, so a repeated character would make it smaller; such a character
    // could not be decoded to one value.
    EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 32u);
    for (char c : alphabet)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;
}

// For every length 0 to 20, many random texts: the code length, and the round trip that
// is exact for multiples of five and gains one leading zero byte otherwise.
TEST(TextCodec, LengthAndRoundTripForEveryLengthUpToTwenty)
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(20261218);
    for (size_t n = 0; n <= 20; ++n) {
        for (int trial = 0; trial < 50; ++trial) {
            const std::string text = RandomText(rng, n);
            const std::string code = Encode(text);
            // This is 8n / 5 rounded up: 1 byte gives 12 / 5 = 2 characters, 5 bytes give 44 / 5 =
            // 8.
            EXPECT_EQ(code.size(), (8 * n + 4) / 5) << "length " << n;
            for (char c : code)
                EXPECT_NE(std::string(CodeAlphabet).find(c), std::string::npos);
            // Four bytes are 32 bits and need 7 characters, which hold 35 bits; decoding fills
            // these up to 40, hence five bytes with a zero in front.
            const std::string expected = (n % 5 == 0) ? text : std::string(1, '\0') + text;
            EXPECT_EQ(Decode(code), expected) << "length " << n;
        }
    }
}

TEST(TextCodec, KnownValues)
{
    // "A" = 01000001: two zero bits in front, then 00010 00001.
    const std::string a = Encode("A");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], CodeAlphabet[2]);
    EXPECT_EQ(a[1], CodeAlphabet[1]);
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(Decode(a), std::string("\0A", 2));

    EXPECT_EQ(Encode(""), "");
    EXPECT_EQ(Decode(""), "");

    // Five 0xFF bytes are forty one-bits: eight copies of the last character.
    EXPECT_EQ(Encode(std::string(5, '\xFF')), std::string(8, CodeAlphabet[31]));
}

TEST(TextCodec, SingleCharacterDecodesToItsPosition)
{
    for (int v = 0; v < 32; ++v) {
        const std::string decoded = Decode(std::string(1, CodeAlphabet[v]));
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(uint8_t(decoded[0]), v);
    }
}

TEST(TextCodec, CharactersOutsideTheAlphabetAreSkipped)
{
    std::mt19937 rng(7);
    // Ten bytes are 80 bits, exactly 16 characters, so the text returns without an extra zero
    // byte.
    const std::string text = RandomText(rng, 10);
    const std::string code = Encode(text);
    std::string noisy;
    // The small 'a' belongs here: the alphabet has capitals only, and decoding does not fold case.
    const std::string noise = " \r\n\t%-a\xE9";
    for (size_t i = 0; i < code.size(); ++i) {
        noisy += noise[i % noise.size()];
        noisy += code[i];
    }
    noisy += "\r\n";
    EXPECT_EQ(Decode(noisy), text);

    // A code of nothing but foreign characters is empty text.
    EXPECT_EQ(Decode("abc %\n"), "");
}

TEST(TextCodec, IntoABufferWritesWhatFitsAndCountsTheWhole)
{
    const std::string code = Encode("12345%%%%%");
    // The markers show whether a call writes past the span it was given.
    char small[5] = { '#', '#', '#', '#', '#' };
    // Only 4 characters fit, yet the result is the full 16, so a caller can tell that the output
    // was cut.
    EXPECT_EQ(EncodeInto("12345%%%%%", std::span<char>(small, 4)), code.size());
    EXPECT_EQ(std::string(small, 5), code.substr(0, 4) + "#");
    EXPECT_EQ(DecodeInto(code, std::span<char>(small, 3)), 10u);
    // The fourth place still holds the code character from the call before, so decoding stopped
    // after three bytes.
    EXPECT_EQ(std::string(small, 4), "123" + code.substr(3, 1));
    // An empty span writes nothing and just measures the text.
    EXPECT_EQ(DecodeInto(code, {}), 10u);
}

TEST(TextCodec, StepsPadAtTheFront)
{
    EXPECT_EQ(TextToBits("\x81"), "10000001");
    EXPECT_EQ(BitsToCode("1"), std::string(1, CodeAlphabet[1]));
    // Six bits are filled up to ten, 00001 00000, giving positions 1 and 0.
    EXPECT_EQ(BitsToCode("100000"), std::string() + CodeAlphabet[1] + CodeAlphabet[0]);
    EXPECT_EQ(BitsToText("1"), std::string(1, '\x01'));
    // Nine bits are filled up to sixteen, which makes two bytes of value 1.
    EXPECT_EQ(BitsToText("100000001"), std::string("\x01\x01", 2));
    EXPECT_EQ(CodeToBits(std::string(1, CodeAlphabet[5])), "00101");
}

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vosk {

// The keyless text transform of the settings file, the score store and the online payload:
// eight bits per byte, regrouped as five bits per character of CodeAlphabet.
namespace TextCodec {

// 32 distinct digits and capital letters; position v stands for the five-bit value v.
extern const char CodeAlphabet[33];

// Each byte becomes eight "0"/"1" digits, most significant first.
std::string TextToBits(std::string_view text);
// Zero bits in front up to a multiple of 5, then one alphabet character per group of five.
std::string BitsToCode(std::string_view bits);
// Each alphabet character becomes five digits; characters outside the alphabet are skipped.
std::string CodeToBits(std::string_view code);
// Zero bits in front up to a multiple of 8, then one byte per group of eight.
std::string BitsToText(std::string_view bits);

std::string Encode(std::string_view text);
std::string Decode(std::string_view code);
// The same into a caller's buffer, for code that must not allocate (the score is read every
// frame): writes at most Out.size() characters and returns how many the whole result has.
size_t EncodeInto(std::string_view text, std::span<char> out);
size_t DecodeInto(std::string_view code, std::span<char> out);

} // namespace TextCodec
} // namespace vosk

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vosk {

// A JSON value of the UI file with the line it starts on. Strings are 8-bit (code points
// above 255 become '?'). Object members keep the file's order.
class TUiNode {
public:
    enum class Kind { Null, Boolean, Integer, Float, String, Array, Object };

    // Parses Text; false with Error and ErrorLine set when it is not valid JSON.
    static bool Parse(std::string_view text, TUiNode& out, std::string& error, int& errorLine);

    Kind Type = Kind::Null;
    int Line = 0;
    bool Bool = false;
    int64_t Int = 0;   // Integer (also set for Float values that fit)
    double Number = 0; // Integer and Float
    bool IntegerOverflow = false; // an integer outside 64-bit range
    std::string Str;
    // Array elements, or object members in the file's order with their keys in Key.
    std::vector<TUiNode> Items;
    std::string Key;

    const TUiNode* Member(std::string_view key) const; // exact key; nullptr when missing
    const char* KindName() const;
};

} // namespace vosk

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosk {

// Hash and equality of names that ignore ASCII case, usable for lookups by string_view
// without building a string.
struct NameKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const
    {
        size_t h = 1469598103934665603ull;
        for (char c : s) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            h = (h ^ size_t(uint8_t(c))) * 1099511628211ull;
        }
        return h;
    }
};

struct NameKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z')
                x = char(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z')
                y = char(y - 'A' + 'a');
            if (x != y)
                return false;
        }
        return true;
    }
};

} // namespace vosk

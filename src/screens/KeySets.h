#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace vosk {

using TKeySet = std::bitset<256>;

inline TKeySet MakeKeySet(std::initializer_list<uint8_t> codes)
{
    TKeySet set;
    for (uint8_t c : codes)
        set.set(c);
    return set;
}

inline TKeySet MakeKeyRange(TKeySet set, uint8_t first, uint8_t last)
{
    for (int c = first; c <= last; ++c)
        set.set(size_t(c));
    return set;
}

// Keys that can be bound: virtual keys (Tab, Shift, Ctrl, Space, PageUp, PageDown, End, Home,
// the arrows, Insert, Delete) and character keys (' * + , - . / 0-9 ; = A-Z [ \ ] `).
// Inline so that they are initialised before any global defined after this header.
inline const TKeySet SpecialKeySet = MakeKeySet({ 9, 16, 17, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46 });
inline const TKeySet CharKeySet = MakeKeyRange(MakeKeyRange(MakeKeyRange(MakeKeyRange(
    MakeKeySet({ 39, 59, 61, 96 }), 42, 47), 48, 57), 65, 90), 91, 93);

// The keys still free for binding. The main form owns one and points FreeKeys at it at
// start-up; key-capture edit boxes read and change it. Not saved.
struct TFreeKeys {
    TKeySet Chars = CharKeySet;
    TKeySet Special = SpecialKeySet;
    void Reset()
    {
        Chars = CharKeySet;
        Special = SpecialKeySet;
    }
};

// Null until the main form sets it; key-capture boxes capture nothing while it is null.
extern TFreeKeys* FreeKeys;

} // namespace vosk

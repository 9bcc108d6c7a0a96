#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace vosk {

using TKeySet = std::bitset<256>;

TKeySet MakeKeySet(std::initializer_list<uint8_t> codes);

// Keys that can be bound: virtual keys (Tab, Shift, Ctrl, Space, PageUp, PageDown, End, Home,
// the arrows, Insert, Delete) and character keys (' * + , - . / 0-9 ; = A-Z [ \ ] `).
extern const TKeySet SpecialKeySet;
extern const TKeySet CharKeySet;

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

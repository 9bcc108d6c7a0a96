/*
 * Translates between SDL key codes, Windows virtual-key codes and readable key names, and holds
 * the last pointer position. Letters, digits and function keys are worked out by arithmetic; other
 * keys are found by a linear search through constant tables, where the first match wins. An
 * unknown key gives 0 when a code is asked for and an empty string when a name is.
 */
#include "platform/Input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace vosk {

namespace {

// Several SDL keys can share one virtual-key code, as both Shift keys do, so the table cannot be
// reversed to find the key that was pressed.
struct KeyPair {
    int32_t Sdl;
    uint16_t Vk;
};

// Keys whose SDL code is not a letter, digit or function key; the punctuation keys carry the
// Windows OEM codes of a US layout.
constexpr KeyPair KeyTable[] = {
    { SDLK_BACKSPACE, VK::Back }, { SDLK_TAB, VK::Tab }, { SDLK_RETURN, VK::Return }, { SDLK_KP_ENTER, VK::Return },
    { SDLK_LSHIFT, VK::Shift }, { SDLK_RSHIFT, VK::Shift }, { SDLK_LCTRL, VK::Control }, { SDLK_RCTRL, VK::Control },
    { SDLK_LALT, VK::Menu }, { SDLK_RALT, VK::Menu }, { SDLK_PAUSE, VK::Pause }, { SDLK_CAPSLOCK, VK::Capital },
    { SDLK_ESCAPE, VK::Escape }, { SDLK_SPACE, VK::Space }, { SDLK_PAGEUP, VK::Prior }, { SDLK_PAGEDOWN, VK::Next },
    { SDLK_END, VK::End }, { SDLK_HOME, VK::Home }, { SDLK_LEFT, VK::Left }, { SDLK_UP, VK::Up },
    { SDLK_RIGHT, VK::Right }, { SDLK_DOWN, VK::Down }, { SDLK_PRINTSCREEN, 44 }, { SDLK_INSERT, VK::Insert },
    { SDLK_DELETE, VK::Delete }, { SDLK_LGUI, 91 }, { SDLK_RGUI, 92 }, { SDLK_APPLICATION, 93 },
    { SDLK_KP_0, 96 }, { SDLK_KP_1, 97 }, { SDLK_KP_2, 98 }, { SDLK_KP_3, 99 }, { SDLK_KP_4, 100 },
    { SDLK_KP_5, 101 }, { SDLK_KP_6, 102 }, { SDLK_KP_7, 103 }, { SDLK_KP_8, 104 }, { SDLK_KP_9, 105 },
    { SDLK_KP_MULTIPLY, 106 }, { SDLK_KP_PLUS, 107 }, { SDLK_KP_MINUS, 109 }, { SDLK_KP_PERIOD, 110 },
    { SDLK_KP_DIVIDE, 111 }, { SDLK_NUMLOCKCLEAR, 144 }, { SDLK_SCROLLLOCK, 145 },
    { SDLK_SEMICOLON, 186 }, { SDLK_EQUALS, 187 }, { SDLK_PLUS, 187 }, { SDLK_COMMA, 188 }, { SDLK_MINUS, 189 },
    { SDLK_PERIOD, 190 }, { SDLK_SLASH, 191 }, { SDLK_BACKQUOTE, 192 }, { SDLK_LEFTBRACKET, 219 },
    { SDLK_BACKSLASH, 220 }, { SDLK_RIGHTBRACKET, 221 }, { SDLK_QUOTE, 222 }, { SDLK_ASTERISK, 106 },
};

struct NamePair {
    const char* Name;
    uint16_t Vk;
};

// The first name of a code is the one VirtualKeyName gives; the others are accepted aliases.
constexpr NamePair NameTable[] = {
    { "Backspace", VK::Back }, { "Back", VK::Back }, { "Tab", VK::Tab }, { "Enter", VK::Return },
    { "Return", VK::Return }, { "Shift", VK::Shift }, { "Ctrl", VK::Control }, { "Control", VK::Control },
    { "Alt", VK::Menu }, { "Pause", VK::Pause }, { "CapsLock", VK::Capital }, { "Esc", VK::Escape },
    { "Escape", VK::Escape }, { "Space", VK::Space }, { "PgUp", VK::Prior }, { "PageUp", VK::Prior },
    { "PgDn", VK::Next }, { "PageDown", VK::Next }, { "End", VK::End }, { "Home", VK::Home }, { "Left", VK::Left },
    { "Up", VK::Up }, { "Right", VK::Right }, { "Down", VK::Down }, { "PrintScreen", 44 }, { "Insert", VK::Insert },
    { "Ins", VK::Insert }, { "Delete", VK::Delete }, { "Del", VK::Delete }, { "LWin", 91 }, { "RWin", 92 },
    { "Apps", 93 }, { "Num0", 96 }, { "Num1", 97 }, { "Num2", 98 }, { "Num3", 99 }, { "Num4", 100 },
    { "Num5", 101 }, { "Num6", 102 }, { "Num7", 103 }, { "Num8", 104 }, { "Num9", 105 }, { "Num*", 106 },
    { "Num+", 107 }, { "Num-", 109 }, { "Num.", 110 }, { "Num/", 111 }, { "NumLock", 144 }, { "ScrollLock", 145 },
    { ";", 186 }, { "=", 187 }, { ",", 188 }, { "-", 189 }, { ".", 190 }, { "/", 191 }, { "`", 192 },
    { "[", 219 }, { "\\", 220 }, { "]", 221 }, { "'", 222 },
};

// Shared by all users of TMouse; the position reads as 0, 0 until SetPos is first called.
int g_mouseX = 0;
int g_mouseY = 0;

} // namespace

// Relies on SDL numbering each of these three ranges without gaps. SDL uses lower-case letter
// codes and Windows upper-case ones, so SDLK_c becomes 'A' + 2 = 67.
uint16_t VirtualKeyFromSDL(int32_t key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return uint16_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return uint16_t('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return uint16_t(VK::F1 + (key - SDLK_F1));
    for (const KeyPair& pair : KeyTable)
        if (pair.Sdl == key)
            return pair.Vk;
    return 0;
}

// For letters, digits and function keys the result points into a static buffer that a later call
// overwrites, so copy it before asking for another name. Names from the table stay valid.
const char* VirtualKeyName(uint16_t vk)
{
    static char single[2];
    // Holds the longest case, "F12", with its terminator; the range test below keeps the number to
    // two digits.
    static char function[4];
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        single[0] = char(vk);
        single[1] = 0;
        return single;
    }
    if (vk >= VK::F1 && vk <= VK::F1 + 11) {
        // Code 118 gives 118 - 112 + 1 = 7, hence "F7".
        std::snprintf(function, sizeof function, "F%d", vk - VK::F1 + 1);
        return function;
    }
    for (const NamePair& pair : NameTable)
        if (pair.Vk == vk)
            return pair.Name;
    return "";
}

// Tries a single character, then a function key, then the name table, then a decimal code. The
// order decides ambiguous input: "8" is the digit key with code 56, while "08" reaches the last
// step and gives code 8, Backspace.
uint16_t VirtualKeyFromName(const char* name)
{
    if (!name || !*name)
        return 0;
    const size_t length = std::strlen(name);
    // A single punctuation mark such as ";" matches neither test here and is found in the table
    // further down.
    if (length == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
            return uint16_t(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return uint16_t(c);
    }
    // Requiring a digit from 1 to 9 after the F keeps out "F0" and the signs or blanks strtol
    // would accept. "F13" has the right shape but fails the range test, matches nothing later and
    // ends as 0.
    if ((name[0] == 'F' || name[0] == 'f') && length <= 3 && name[1] >= '1' && name[1] <= '9') {
        char* end = nullptr;
        const long n = std::strtol(name + 1, &end, 10);
        if (*end == 0 && n >= 1 && n <= 12)
            return uint16_t(VK::F1 + n - 1);
    }
    // Case is ignored and aliases count, so "esc" and "ESCAPE" both give 27.
    for (const NamePair& pair : NameTable)
        if (SDL_strcasecmp(pair.Name, name) == 0)
            return pair.Vk;
    char* end = nullptr;
    const long code = std::strtol(name, &end, 10);
    // The whole text must be a number: "13" gives Enter, "13x" gives 0. The limit of 255 also
    // keeps the cast from cutting off high bits.
    if (end != name && *end == 0 && code > 0 && code <= 255)
        return uint16_t(code);
    return 0;
}

int TMouse::X() { return g_mouseX; }
int TMouse::Y() { return g_mouseY; }
void TMouse::SetPos(int x, int y)
{
    g_mouseX = x;
    g_mouseY = y;
}

} // namespace vosk

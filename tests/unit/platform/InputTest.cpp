/*
 * Checks the translation of keys in both directions: SDL keycodes to Windows virtual key codes,
 * and those codes to names and back. Zero is the answer for a key or name that has no code, and an
 * empty name for a code that has none.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Input.h"

using namespace vosk;

TEST(Keys, SdlKeysMapToWindowsVirtualKeyCodes)
{
    // Several keys may share a code, such as both Shift keys on 16. Letters take their capital's
    // code: SDLK_p is 112 in SDL and must become 80, since 112 here means F1.
    const struct {
        SDL_Keycode sdl;
        uint16_t vk;
    } cases[] = {
        { SDLK_ESCAPE, 27 }, { SDLK_RETURN, 13 }, { SDLK_KP_ENTER, 13 }, { SDLK_p, 80 }, { SDLK_a, 65 }, { SDLK_z, 90 },
        { SDLK_0, 48 }, { SDLK_9, 57 }, { SDLK_F1, 112 }, { SDLK_F2, 113 }, { SDLK_F12, 123 }, { SDLK_LEFT, 37 },
        { SDLK_UP, 38 }, { SDLK_RIGHT, 39 }, { SDLK_DOWN, 40 }, { SDLK_TAB, 9 }, { SDLK_LSHIFT, 16 }, { SDLK_RSHIFT, 16 },
        { SDLK_LCTRL, 17 }, { SDLK_RCTRL, 17 }, { SDLK_SPACE, 32 }, { SDLK_PAGEUP, 33 }, { SDLK_PAGEDOWN, 34 },
        { SDLK_END, 35 }, { SDLK_HOME, 36 }, { SDLK_INSERT, 45 }, { SDLK_DELETE, 46 }, { SDLK_BACKSPACE, 8 },
        { SDLK_SEMICOLON, 186 }, { SDLK_EQUALS, 187 }, { SDLK_COMMA, 188 }, { SDLK_MINUS, 189 }, { SDLK_PERIOD, 190 },
        { SDLK_SLASH, 191 }, { SDLK_BACKQUOTE, 192 }, { SDLK_LEFTBRACKET, 219 }, { SDLK_BACKSLASH, 220 },
        { SDLK_RIGHTBRACKET, 221 }, { SDLK_QUOTE, 222 }, { SDLK_KP_5, 101 }, { SDLK_LALT, 18 },
        { SDLK_F13, 0 }, { SDLK_AUDIOPLAY, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromSDL(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

TEST(Keys, NamesAndCodesRoundTrip)
{
    // Codes without a name are skipped. Two codes sharing one name would fail here, as the name
    // can lead back to only one of them.
    for (uint16_t vk = 1; vk < 256; ++vk) {
        const char* name = VirtualKeyName(vk);
        if (*name) {
            EXPECT_EQ(VirtualKeyFromName(name), vk) << name;
        }
    }
    // Names match in either case, and a decimal number stands for its own code. 300 does not fit
    // the range of codes and "12x" has a stray letter, so both give 0.
    const struct {
        const char* name;
        uint16_t vk;
    } cases[] = {
        { "Esc", 27 }, { "escape", 27 }, { "Enter", 13 }, { "p", 80 }, { "F1", 112 }, { "f12", 123 }, { "Left", 37 },
        { "PgDn", 34 }, { "39", 39 }, { "F13", 0 }, { "", 0 }, { "nonsense", 0 }, { "300", 0 }, { "12x", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromName(c.name), c.vk) << c.name;
    EXPECT_STREQ(VirtualKeyName(27), "Esc");
    EXPECT_STREQ(VirtualKeyName(65), "A");
    EXPECT_STREQ(VirtualKeyName(113), "F2");
    EXPECT_STREQ(VirtualKeyName(0), "");
}

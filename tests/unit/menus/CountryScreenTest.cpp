/*
 * Drives the country entry screen through its edit box, its next button and the Enter key. The box
 * is filled from the global Country on entry, so each test sets Country before EnterCountry. The
 * button starts disabled and follows the text from the first frame on, which is why a Frame comes
 * before it is expected to be enabled.
 */
#include "MenuFixture.h"

namespace vosk::test {
namespace {

using CountryScreen = MenuTest;

TEST_F(CountryScreen, ASavedCountryEnablesNextFromTheFirstFrame)
{
    Country = "Peru";
    EnterCountry();
    EXPECT_EQ(GameState, gsCountry);
    EXPECT_TRUE(Shown("scr_ycountry"));
    EXPECT_EQ(Control<TGuiEdit>("e_ycountry")->Text, "Peru");
    EXPECT_TRUE(Control("e_ycountry")->IsFocused());
    EXPECT_TRUE(Shown("b_ycountry_next"));
    EXPECT_FALSE(Enabled("b_ycountry_next"));
    Frame();
    EXPECT_TRUE(Enabled("b_ycountry_next"));
}

TEST_F(CountryScreen, OnlyANonBlankCountryCanBeConfirmedAndItIsKeptAsTyped)
{
    struct Row {
        const char* Typed;
        bool Confirmed;
    };
    const Row rows[] = { { "", false }, { "   ", false }, { " Mars  ", true }, { "x", true } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.Typed + "\"");
        Country.clear();
        EnterCountry();
        Control<TGuiEdit>("e_ycountry")->SetText(row.Typed);
        Frame();
        EXPECT_EQ(Enabled("b_ycountry_next"), row.Confirmed);
        // Cleared so that Clicks counts only what key 13, Enter, causes in this row.
        Sounds.clear();
        Release(13);
        Frame();
        EXPECT_EQ(GameState, row.Confirmed ? gsSendScore : gsCountry);
        EXPECT_EQ(Clicks(), row.Confirmed ? 1 : 0);
        if (row.Confirmed) {
            // " Mars  " must come back with its blanks: the blank check may not trim what is
            // stored.
            EXPECT_EQ(Country, row.Typed);
            EXPECT_FALSE(Shown("scr_ycountry"));
        }
        LeaveScreen(GameState);
    }
}

} // namespace
} // namespace vosk::test

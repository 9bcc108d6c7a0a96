/*
 * Checks two things a form keeps: the score, stored only as encoded text, and the per-level
 * records that InitLevels fills for the current Difficulty. The score tests go through SetScore
 * and GetScore and also look at EncodedScore directly. The level tests set the global Difficulty
 * first, because InitLevels takes the time limits from it, and then read the global Levels array,
 * which is used from index 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "AllocationCounter.h"
#include "FormFixture.h"
#include "app/LevelInfo.h"
#include "app/TextCodec.h"

using namespace vosk;

using ScoreStore = FormFixture;

TEST_F(ScoreStore, EveryEdgeOfA32BitIntegerReadsBack)
{
    const int32_t values[] = {
        INT32_MIN, INT32_MIN + 1, -1000000000, -999999999, -123456789, -5, -1, 0, 1, 9, 10,
        12345, 99999, 999999999, 1000000000, INT32_MAX - 1, INT32_MAX,
    };
    for (int32_t v : values) {
        form->SetScore(v);
        EXPECT_EQ(form->GetScore(), v);
        // The clear text is padded to a multiple of ten, so the code is a multiple of 16.
        const size_t digits = std::to_string(v).size();
        // The minus sign counts as a character: -999999999 has 10 and gives 16, while -1000000000
        // has 11, is padded to 20 and gives 32.
        EXPECT_EQ(form->EncodedScore.size(), ((digits + 9) / 10) * 16) << v;
    }
}

TEST_F(ScoreStore, StoresTheDecimalTextPaddedWithPercent)
{
    form->SetScore(12345);
    EXPECT_EQ(TextCodec::Decode(form->EncodedScore), "12345%%%%%");
    form->SetScore(0);
    EXPECT_EQ(TextCodec::Decode(form->EncodedScore), "0%%%%%%%%%");
    // Ten digits fill the block exactly, so no padding is added.
    form->SetScore(1234567890);
    EXPECT_EQ(TextCodec::Decode(form->EncodedScore), "1234567890");
    form->SetScore(-5);
    EXPECT_EQ(TextCodec::Decode(form->EncodedScore), "-5%%%%%%%%");
    // No plain copy: the store holds only codec characters.
    for (char c : form->EncodedScore)
        EXPECT_NE(std::string(TextCodec::CodeAlphabet).find(c), std::string::npos);
}

TEST_F(ScoreStore, ReadingAndStoringAllocateNothing)
{
    // The HUD reads the score every frame and every match stores it. The store keeps the
    // room of its longest code.
    form->SetScore(INT32_MIN);
    int32_t read = 0;
    // INT32_MIN has 11 characters and so the longest code, 32; storing it before the count starts
    // means no later value needs more room. Matches are only tallied inside the lambda, which
    // keeps the assertions out of the measured stretch.
    const long made = test::AllocationsDuring([&] {
        for (int32_t v : { 0, 987654321, -5, INT32_MIN, 42 }) {
            form->SetScore(v);
            read += form->GetScore() == v ? 1 : 0;
        }
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(read, 5);
}

using LevelRecords = FormFixture;

TEST_F(LevelRecords, InitLevelsForEveryLevelAndDifficulty)
{
    const int base[3] = { 60, 30, 15 };
    const int step[3] = { 12, 10, 7 };
    for (uint8_t d = 0; d < 3; ++d) {
        Difficulty = d;
        // Dirt from a played level must not survive.
        for (int l = 1; l <= LevelCount; ++l) {
            Levels[l].LayersCleared = 9;
            Levels[l].ProgressPercent = 50;
            Levels[l].GaugeValue = 55;
        }
        form->InitLevels();
        for (int l = 1; l <= LevelCount; ++l) {
            const TLevelInfo& info = Levels[l];
            // Five consecutive kinds starting at l - 1, wrapping after 15.
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(info.PieceKinds[k], (l - 1 + k) % 16) << "level " << l;
            EXPECT_EQ(info.LayersTotal, 4 * l);
            EXPECT_EQ(info.LayersCleared, 0);
            EXPECT_EQ(info.ProgressPercent, 0);
            EXPECT_EQ(info.GaugeValue, 0.0f);
            // For example, level 16 at difficulty 2 gets 15 + 7 * 15 = 120.
            EXPECT_EQ(info.TimeLeft, base[d] + step[d] * (l - 1)) << "level " << l << " difficulty " << int(d);
        }
    }
    // Difficulty is global, so it is put back to 0 after the loop leaves it at 2.
    Difficulty = 0;
}

TEST_F(LevelRecords, TimesOfTheTable)
{
    struct Row {
        int Level;
        int Easy, Medium, Hard;
    };
    // Literal times, so they don't depend on the formula used in the test above.
    const Row rows[] = {
        { 1, 60, 30, 15 }, { 4, 96, 60, 36 }, { 8, 144, 100, 64 }, { 12, 192, 140, 92 }, { 16, 240, 180, 120 },
    };
    for (uint8_t d = 0; d < 3; ++d) {
        Difficulty = d;
        form->InitLevels();
        for (const Row& r : rows)
            EXPECT_EQ(Levels[r.Level].TimeLeft, d == 0 ? r.Easy : d == 1 ? r.Medium : r.Hard);
    }
    EXPECT_EQ(Levels[16].LayersTotal, 64);
    const uint8_t level13[5] = { 12, 13, 14, 15, 0 };
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Levels[13].PieceKinds[k], level13[k]);
    Difficulty = 0;
}

/*
 * Checks the counter that runs a score label up to its goal. StepFor picks the step from the
 * distance left, ParseValue reads the number back from the label, and StepTowards makes one step
 * per call until the goal is reached.
 */
#include "FlowFixture.h"

#include "screens/TScoreCounter.h"

namespace vosk::test {
namespace {

TEST(ScoreCounterStep, ShrinksWithTheDistanceAndNeverOvershoots)
{
    struct Case {
        int64_t difference;
        int32_t step;
    };
    // Each limit is tested from both sides: 10001 steps by 1000 but 10000 by 100. A step is never
    // larger than the distance left, and at or past the goal it is 0.
    const Case cases[] = {
        { 1000000, 1000 }, { 10001, 1000 }, { 10000, 100 }, { 1001, 100 }, { 1000, 10 },
        { 101, 10 }, { 100, 1 }, { 1, 1 }, { 0, 0 }, { -5, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TScoreCounter::StepFor(c.difference), c.step) << "difference " << c.difference;
}

TEST(ScoreCounterParse, ReadsTheLabelsDecimalText)
{
    EXPECT_EQ(TScoreCounter::ParseValue("0"), 0);
    EXPECT_EQ(TScoreCounter::ParseValue("1234"), 1234);
    EXPECT_EQ(TScoreCounter::ParseValue("+7"), 7);
    EXPECT_EQ(TScoreCounter::ParseValue(""), 0);
    EXPECT_EQ(TScoreCounter::ParseValue("score"), 0);
}

class ScoreCounterTest : public FlowTest {};

// The frames a count from 0 takes, one step per frame, and that it ends on the goal.
TEST_F(ScoreCounterTest, CountsInTheKnownNumberOfFramesAndStopsOnTheGoal)
{
    struct Case {
        int32_t goal;
        int frames;
    };
    // For 1234: 3 steps of 100 leave 934, 84 of 10 leave 94, and 94 of 1 finish, so 181 frames.
    const Case cases[] = { { 0, 0 }, { 12, 12 }, { 150, 105 }, { 1234, 181 }, { 10000, 280 },
        { 25000, 295 } };
    for (const Case& c : cases) {
        TScoreCounter counter;
        // Attaching sets the label back to 0, whatever the case before left in it.
        counter.Attach("sc_score");
        EXPECT_EQ(Text("sc_score"), "0");
        int frames = 0;
        // The step that lands on the goal still returns true, and the call after it false, so
        // frames counts steps exactly. The limit ends the loop if the goal is never reached.
        while (counter.StepTowards(c.goal) && frames < 100000)
            ++frames;
        EXPECT_EQ(frames, c.frames) << "goal " << c.goal;
        EXPECT_EQ(counter.Value(), c.goal);
        EXPECT_EQ(Text("sc_score"), std::to_string(c.goal));
    }
}

TEST_F(ScoreCounterTest, WithoutItsLabelTheCountStillEnds)
{
    TScoreCounter counter;
    counter.Attach("no_such_label");
    int frames = 0;
    while (counter.StepTowards(150) && frames < 1000)
        ++frames;
    // The same 105 steps as with a label, so the count does not depend on one to make progress.
    EXPECT_EQ(frames, 105);
    EXPECT_EQ(counter.Value(), 150);
}

TEST_F(ScoreCounterTest, TheLabelIsTheStore)
{
    // What the label says is where the next step starts from.
    TScoreCounter counter;
    counter.Attach("yourscore");
    // With 95 in the label, 5 are left and the step is 1, giving 96. A count kept apart from the
    // label would have gone from 0 to 1.
    dynamic_cast<TGuiLabel*>(Control("yourscore"))->SetText("95");
    EXPECT_TRUE(counter.StepTowards(100));
    EXPECT_EQ(Text("yourscore"), "96");
}

} // namespace
} // namespace vosk::test

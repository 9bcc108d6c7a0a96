#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/TAsphyreTimer.h"
#include "platform/TTimer.h"

using namespace vosk;

namespace {

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { Clock::UseVirtual(5000000); }
};

} // namespace

TEST_F(VirtualClock, SleepReturnsAtOnceAndTicksFollowTheClock)
{
    const uint64_t before = Clock::NowMicroseconds();
    Clock::SleepMicroseconds(2000000);
    EXPECT_EQ(Clock::NowMicroseconds(), before);
    const uint32_t tick = GetTickCount();
    Clock::Advance(1500);
    EXPECT_EQ(GetTickCount() - tick, 1u);
}

TEST_F(VirtualClock, WindowTimerFiresOncePerIntervalFromWhenItWasEnabled)
{
    TTimer timer;
    timer.Interval = 1000;
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    timer.Poll();
    Clock::Advance(5000000);
    timer.Poll();
    EXPECT_EQ(fired, 0) << "a disabled timer never fires";

    timer.SetEnabled(true);
    Clock::Advance(999000);
    timer.Poll();
    EXPECT_EQ(fired, 0);
    Clock::Advance(1000);
    timer.Poll();
    EXPECT_EQ(fired, 1);
    timer.Poll();
    EXPECT_EQ(fired, 1) << "polled again at once";
    for (int second = 2; second <= 4; ++second) {
        Clock::Advance(1000000);
        timer.Poll();
        EXPECT_EQ(fired, second);
    }

    // Switching off and on again starts a fresh interval.
    Clock::Advance(500000);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    Clock::Advance(600000);
    timer.Poll();
    EXPECT_EQ(fired, 4);
    Clock::Advance(400000);
    timer.Poll();
    EXPECT_EQ(fired, 5);
}

// A stall (a stopped process, a loaded machine) gives one event, not one per lost interval,
// and the timer then keeps its grid: the next event is due at the first grid point after
// the stall ended.
TEST_F(VirtualClock, WindowTimerFiresOnceAfterAStallThenKeepsItsGrid)
{
    struct Case {
        const char* What;
        uint32_t Interval;    // ms
        uint64_t Stall;       // us after the timer was enabled
        uint64_t NextEventIn; // us after the stall until the following event
    };
    const Case cases[] = {
        { "five seconds on a one-second timer", 1000, 5000000, 1000000 },
        { "a stall ending between two grid points", 1000, 5300000, 700000 },
        { "a stall ending one microsecond before a grid point", 1000, 2999999, 1 },
        { "just one interval late", 1000, 1999000, 1000 },
        { "a long stall on a short timer", 100, 60000000, 100000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTimer timer;
        timer.Interval = c.Interval;
        int fired = 0;
        timer.OnTimer = [&] { ++fired; };
        timer.SetEnabled(true);
        Clock::Advance(c.Stall);
        timer.Poll();
        timer.Poll();
        EXPECT_EQ(fired, 1);
        Clock::Advance(c.NextEventIn - 1);
        timer.Poll();
        EXPECT_EQ(fired, 1) << "not yet due";
        Clock::Advance(1);
        timer.Poll();
        EXPECT_EQ(fired, 2) << "due on the grid";
    }
}

TEST_F(VirtualClock, WindowTimerSwitchedOffByItsHandlerStaysOff)
{
    TTimer timer;
    timer.Interval = 100;
    int fired = 0;
    timer.OnTimer = [&] { ++fired; timer.SetEnabled(false); };
    timer.SetEnabled(true);
    Clock::Advance(1000000);
    timer.Poll();
    Clock::Advance(1000000);
    timer.Poll();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(VirtualClock, FrameTimerFiresAtMostOncePerPeriod)
{
    TAsphyreTimer timer;
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    EXPECT_GT(timer.Idle(), 0u);
    EXPECT_EQ(fired, 0) << "disabled";

    timer.Enabled = true;
    EXPECT_EQ(timer.Idle(), 10000u) << "fires at once, then waits a 10 ms period at 100 FPS";
    EXPECT_EQ(fired, 1);
    Clock::Advance(4000);
    EXPECT_EQ(timer.Idle(), 6000u);
    EXPECT_EQ(fired, 1);
    Clock::Advance(6000);
    timer.Idle();
    EXPECT_EQ(fired, 2);

    // A long stall gives one frame, not a burst to catch up.
    Clock::Advance(95000);
    timer.Idle();
    timer.Idle();
    EXPECT_EQ(fired, 3);

    // A second of polling every millisecond gives 100 frames.
    fired = 0;
    for (int ms = 0; ms < 1000; ++ms) {
        Clock::Advance(1000);
        timer.Idle();
    }
    EXPECT_EQ(fired, 100);
}

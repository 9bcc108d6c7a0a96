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
    Clock::Advance(3000000);
    timer.Poll();
    EXPECT_EQ(fired, 4) << "one event per elapsed interval";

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

TEST_F(VirtualClock, WindowTimerSwitchedOffByItsHandlerStopsCatchingUp)
{
    TTimer timer;
    timer.Interval = 100;
    int fired = 0;
    timer.OnTimer = [&] {
        if (++fired == 2)
            timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    Clock::Advance(1000000);
    timer.Poll();
    EXPECT_EQ(fired, 2);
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

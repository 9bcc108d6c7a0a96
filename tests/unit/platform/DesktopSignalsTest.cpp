// The desktop's signals become one quit event in SDL's queue, which a wait outside the frame
// loop (an HTTP request) sees and leaves for the loop; without SDL's events the signal waits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstring>

#include "platform/DesktopSignals.h"
#include "platform/EventPump.h"

namespace vosk {
namespace {

int QueuedQuits()
{
    SDL_Event events[8];
    return SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
}

TEST(DesktopSignals, EachSignalBecomesOneQuitThatAWaitSeesAndLeavesQueued)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (int signal : TDesktopSignals::Caught) {
        SCOPED_TRACE(strsignal(signal));
        TDesktopSignals signals;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_FALSE(PumpEventsWhileBlocked());
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(TDesktopSignals::Pending(), signal);
        EXPECT_TRUE(PumpEventsWhileBlocked());
        EXPECT_TRUE(PumpEventsWhileBlocked());
        EXPECT_EQ(TDesktopSignals::Pending(), 0);
        EXPECT_EQ(QueuedQuits(), 1) << "one signal, one quit";
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(DesktopSignals, WithoutSdlsEventsTheSignalStaysPending)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    TDesktopSignals signals;
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_FALSE(TDesktopSignals::QueueQuit());
    EXPECT_FALSE(DesktopQuitWaiting());
    EXPECT_EQ(TDesktopSignals::Pending(), SIGHUP);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_TRUE(DesktopQuitWaiting()) << "queued once SDL's events run";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
} // namespace vosk

// A request holds the game but not the window: it ends within its time-out however slowly the
// portal answers, the window's events are read while it runs, and a desktop quit given during
// it is still there for the frame loop afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "LoopbackServer.h"
#include "ProfileTestSupport.h"
#include "app/TForm1.h"
#include "platform/EventPump.h"
#include "platform/TIdHTTP.h"
#include "profiles/OnlineScores.h"
#include "profiles/PortalSettings.h"

namespace vosk::test {
namespace {

// 120 bytes at two bytes every 100 ms: six seconds for the whole reply.
const std::string SlowBody = "OK|" + std::string(117, 'x');

std::string FailureOf(TIdHTTP& http, const std::string& url)
{
    try {
        http.Get(url);
    } catch (const EIdHTTPError& e) {
        return e.what();
    }
    return "no failure";
}

TEST(PortalRequest, ADrippingReplyEndsAtTheTotalTimeOut)
{
    LoopbackServer server({ { 200, SlowBody, 100 } });
    TIdHTTP http;
    http.OnWait = nullptr;
    http.TotalTimeoutSeconds = 1;
    // Every byte arrives well within the read time-out: only the total time-out ends it.
    EXPECT_NE(FailureOf(http, "http://" + server.Host() + "/slow").find("timed out"), std::string::npos);
}

TEST(PortalRequest, TheWaitHookRunsWhileTheRequestRunsAndCanGiveItUp)
{
    LoopbackServer server({ { 200, SlowBody, 100 } });
    TIdHTTP http;
    int calls = 0;
    http.OnWait = [&calls] { return ++calls >= 5; };
    EXPECT_NE(FailureOf(http, "http://" + server.Host() + "/slow").find("given up"), std::string::npos);
    EXPECT_EQ(calls, 5);
}

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    static bool QuitQueued()
    {
        SDL_Event e;
        return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }
};

TEST_F(EventPumpTest, SeesADesktopQuitAndLeavesItQueued)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(PumpEventsWhileBlocked());
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(PumpEventsWhileBlocked());
    EXPECT_TRUE(PumpEventsWhileBlocked()) << "peeking takes nothing out";
    EXPECT_TRUE(QuitQueued());
}

TEST(EventPump, DoesNothingWithoutTheEventSystem)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    EXPECT_FALSE(PumpEventsWhileBlocked());
}

// SIGTERM during a request: the pump turns it into a quit, the request ends early and the
// quit is still queued for the frame loop.
TEST_F(EventPumpTest, ATerminateSignalDuringARequestEndsItAndStaysQueued)
{
    LoopbackServer server({ { 200, SlowBody, 100 } });
    TIdHTTP http;
    int calls = 0;
    http.OnWait = [&calls] {
        if (++calls == 3)
            std::raise(SIGTERM);
        return PumpEventsWhileBlocked();
    };
    http.TotalTimeoutSeconds = 10;
    EXPECT_NE(FailureOf(http, "http://" + server.Host() + "/slow").find("given up"), std::string::npos);
    EXPECT_TRUE(QuitQueued());
}

using SubmitWithTimeOut = PortalFormTest;

// The portal file's time-out reaches the form's client: a version reply that would take six
// seconds fails after one.
TEST_F(SubmitWithTimeOut, ThePortalTimeOutBoundsTheVersionQuery)
{
    LoopbackServer server({ { 200, SlowBody, 100 } });
    PinPortalHost(server.Host());
    PortalSettings().TimeoutSeconds = 1;
    Form1->SetScore(10);
    testing::internal::CaptureStderr();
    SubmitScore();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(ConnectFailedText), std::string::npos) << messages;
    EXPECT_EQ(server.Targets().size(), 1u);
}

// A desktop quit during the version query: the request ends, no message box stands in the
// way of the quit, and the quit is left for the frame loop.
TEST_F(SubmitWithTimeOut, ADesktopQuitDuringTheQueryShowsNoMessage)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    LoopbackServer server({ { 200, SlowBody, 100 } });
    PinPortalHost(server.Host());
    int calls = 0;
    Form1->IdHTTP1.OnWait = [&calls] {
        if (++calls == 3)
            std::raise(SIGTERM);
        return PumpEventsWhileBlocked();
    };
    testing::internal::CaptureStderr();
    SubmitScore();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find(ConnectFailedText), std::string::npos) << messages;
    SDL_Event e;
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
} // namespace vosk::test

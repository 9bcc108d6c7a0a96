#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Input.h"
#include "platform/TApplication.h"
#include "platform/TAsphyreDevice.h"

using namespace vosk;

TEST(WindowPlacement, CentresByTheOuterSizeWithHalvesToEven)
{
    const struct {
        int screenW, screenH, top, left, bottom, right;
        int x, y;
    } cases[] = {
        // A frame of 20 above and 1 on the other sides: the client sits 10 px higher than a
        // window centred without it.
        { 1280, 1024, 20, 1, 1, 1, 240, 222 },
        { 1280, 1024, 0, 0, 0, 0, 240, 212 },
        // 240.5 and 212.5 go to the even neighbours.
        { 1281, 1025, 0, 0, 0, 0, 240, 212 },
        // 238.5 goes down to 238, then the left border.
        { 1280, 1024, 21, 1, 1, 2, 239, 222 },
        // 241.5 goes up to 242.
        { 1283, 1024, 0, 0, 0, 0, 242, 212 },
        // A screen smaller than the window puts the corner above and left of the screen.
        { 640, 480, 0, 0, 0, 0, -80, -60 },
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        CentredClientOrigin(c.screenW, c.screenH, 800, 600, c.top, c.left, c.bottom, c.right, x, y);
        EXPECT_EQ(x, c.x) << c.screenW << " x " << c.screenH << " top " << c.top;
        EXPECT_EQ(y, c.y) << c.screenW << " x " << c.screenH << " top " << c.top;
    }
}

namespace {

struct TPoint {
    int X, Y;
    bool operator==(const TPoint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TPoint& p)
{
    return out << "(" << p.X << ", " << p.Y << ")";
}

class RecordingForm : public TFormEvents {
public:
    std::vector<TPoint> Moves;
    std::vector<TPoint> Downs;
    void FormMouseMove(uint8_t, int x, int y) override { Moves.push_back({ x, y }); }
    void FormMouseDown(TMouseButton, uint8_t, int x, int y) override { Downs.push_back({ x, y }); }
};

// A window on the offscreen driver, with the application's event pump in front of it.
class ModeSwitch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void SetUp() override
    {
        ASSERT_TRUE(device.Initialize()) << device.LastError();
        app.SetForm(&form, &device);
        Drain();
    }
    void Drain()
    {
        for (int i = 0; i < 3; ++i)
            app.PumpEvents();
    }
    TPoint Desktop(int wx, int wy) const
    {
        int x = 0, y = 0;
        SDL_GetWindowPosition(device.Window(), &x, &y);
        return { wx + x, wy + y };
    }
    // Where a desktop point shows in the picture with the window as it is now.
    TPoint Picture(TPoint desktop) const
    {
        int x = 0, y = 0, cx = 0, cy = 0;
        SDL_GetWindowPosition(device.Window(), &x, &y);
        device.WindowToClient(desktop.X - x, desktop.Y - y, cx, cy);
        return { cx, cy };
    }
    // What the driver sends for a press at a desktop point.
    void PressAt(TPoint desktop)
    {
        SDL_Event e {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(device.Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        int x = 0, y = 0;
        SDL_GetWindowPosition(device.Window(), &x, &y);
        e.button.x = desktop.X - x;
        e.button.y = desktop.Y - y;
        SDL_PushEvent(&e);
        Drain();
    }
    void QueueMotion(int wx, int wy)
    {
        SDL_Event e {};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(device.Window());
        e.motion.x = wx;
        e.motion.y = wy;
        SDL_PushEvent(&e);
    }
    TAsphyreDevice device;
    TApplication app;
    RecordingForm form;
};

} // namespace

// The pointer stands still on the desktop through each switch; the cursor and the GUI's hover
// go where it is in the new mapping at once, motion queued before the switch never reaches
// them, and a press without moving lands on the same place.
TEST_F(ModeSwitch, PointerKeepsItsDesktopPlaceAndMotionQueuedBeforeTheSwitchIsDropped)
{
    SDL_WarpMouseInWindow(device.Window(), 482, 288);
    Drain();
    ASSERT_EQ((TPoint { TMouse::X(), TMouse::Y() }), (TPoint { 482, 288 }));
    const TPoint desktop = Desktop(482, 288);

    const struct {
        bool windowed;
        TPoint stale; // measured in the window before the switch, still queued
    } steps[] = { { false, { 700, 500 } }, { true, { 100, 700 } }, { false, { 10, 10 } } };
    for (const auto& step : steps) {
        int w = 0, h = 0;
        SDL_GetWindowSize(device.Window(), &w, &h);
        int staleX = 0, staleY = 0;
        device.WindowToClient(step.stale.X, step.stale.Y, staleX, staleY);
        QueueMotion(step.stale.X, step.stale.Y);
        form.Moves.clear();
        form.Downs.clear();

        device.SetWindowed(step.windowed);
        ASSERT_EQ(device.Windowed(), step.windowed) << device.LastError();
        Drain();
        int nw = 0, nh = 0;
        SDL_GetWindowSize(device.Window(), &nw, &nh);
        ASSERT_NE(nw, w) << "the switch must change the window's size for this test";

        const TPoint expected = Picture(desktop);
        const std::string where = step.windowed ? "back in a window" : "in full screen";
        EXPECT_EQ((TPoint { TMouse::X(), TMouse::Y() }), expected) << where;
        ASSERT_FALSE(form.Moves.empty()) << where << ": the GUI never heard where the pointer is";
        EXPECT_EQ(form.Moves.back(), expected) << where;
        for (const TPoint& move : form.Moves) {
            EXPECT_NE(move, (TPoint { staleX, staleY })) << where << ": motion from before the switch";
            // The same window pixels in the new mapping, where the pointer never was.
            int mx = 0, my = 0;
            device.WindowToClient(step.stale.X, step.stale.Y, mx, my);
            EXPECT_NE(move, (TPoint { mx, my })) << where << ": motion from before the switch";
        }

        PressAt(desktop);
        ASSERT_EQ(form.Downs.size(), 1u) << where;
        EXPECT_EQ(form.Downs[0], expected) << where << ": a press without moving";
    }
}

// A pointer the window does not have is not the game's: a switch leaves the cursor alone.
TEST_F(ModeSwitch, PointerOutsideTheWindowIsLeftAlone)
{
    SDL_WarpMouseInWindow(device.Window(), 300, 200);
    Drain();
    // The pointer leaves the window.
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(device.Window());
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&e);
    Drain();
    form.Moves.clear();
    device.SetWindowed(false);
    Drain();
    EXPECT_TRUE(form.Moves.empty());
    EXPECT_EQ((TPoint { TMouse::X(), TMouse::Y() }), (TPoint { 300, 200 }));
}

// Loading, ticking and drawing a GUI of 30 forms with 300 controls (buttons, labels, gauges,
// list boxes, edit boxes, images). Prints the median of each: the UI file load, a frame of
// the GUI's own work (Update + Draw into a canvas that drops what it is given) with every form
// shown and with one shown, and a whole frame on SDL's software renderer (offscreen driver).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/TASDb.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImage.h"
#include "platform/gui/TGuiBase.h"
#include "screens/TGuiEdit.h"

using namespace vosk;
using Clock = std::chrono::steady_clock;

// Counts heap allocations, to show that a GUI frame makes none.
static long g_allocations = 0;
// Replaces the global allocator for the whole program, so the library containers and strings are
// counted as well. main reads the counter before and after a run of GUI frames and reports the
// difference per frame. A request for zero bytes asks malloc for one, because malloc(0) may return
// null and that would be mistaken for a failure. The matching deletes below must use free, since
// the memory comes from malloc.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// PerForm must equal the number of control strings in MakeUi: with fewer strings the array would
// end in null pointers, and with more it would not compile.
constexpr int Forms = 30, PerForm = 10, Rounds = 7, FramesPerRound = 200;

// Builds the UI file as JSON text in memory. The forms stand in a grid of six columns and five
// rows, so they don't overlap and end at 780 x 590, inside an 800 x 600 frame. Form 7, for
// example, is at left 130, top 118. All forms carry the same ten controls.
std::string MakeUi()
{
    std::string s = "{\"version\":1,\"forms\":[";
    for (int f = 0; f < Forms; ++f) {
        if (f)
            s += ",";
        int x = (f % 6) * 130, y = (f / 6) * 118;
        s += "{\"class\":\"TGuiForm\",\"name\":\"scr_" + std::to_string(f) + "\",\"left\":" + std::to_string(x) +
            ",\"top\":" + std::to_string(y) + ",\"width\":130,\"height\":118,\"bkgrnd\":\"#14213DD8\",\"border\":\"#3A86FF\",\"controls\":[";
        // The order matters to main, which picks the control at index 5, the wide edit box, to
        // receive the focus.
        const char* controls[PerForm] = {
            "{\"class\":\"TGuiLabel\",\"left\":4,\"top\":2,\"width\":120,\"height\":16,\"text\":\"Heading text\",\"alignment\":\"center\",\"font\":\"gui_label\"}",
            "{\"class\":\"TGuiButton\",\"left\":4,\"top\":20,\"width\":58,\"height\":20,\"caption\":\"Play\",\"font\":\"gui_button\"}",
            "{\"class\":\"TGuiButton\",\"left\":66,\"top\":20,\"width\":58,\"height\":20,\"caption\":\"Back\",\"font\":\"gui_button\"}",
            "{\"class\":\"TGuiButton\",\"left\":4,\"top\":42,\"width\":58,\"height\":20,\"caption\":\"Off\",\"enabled\":false,\"font\":\"gui_button\"}",
            "{\"class\":\"TGuiGauge\",\"left\":66,\"top\":44,\"width\":58,\"height\":14,\"maxvalue\":250,\"theta\":125}",
            "{\"class\":\"TGuiEdit\",\"left\":4,\"top\":64,\"width\":120,\"height\":18,\"Text\":\"Player name\",\"font\":\"gui_edit\"}",
            "{\"class\":\"TGuiListBox\",\"left\":4,\"top\":84,\"width\":80,\"height\":30,\"items\":[\"Anna\",\"Boris\",\"Chen\",\"Dana\"],\"itemindex\":1,\"font\":\"gui_list\"}",
            "{\"class\":\"TGuiLabel\",\"left\":88,\"top\":84,\"width\":36,\"height\":14,\"text\":\"12345\",\"alignment\":\"right\",\"font\":\"gui_label\"}",
            "{\"class\":\"TGuiImage\",\"left\":88,\"top\":100,\"width\":16,\"height\":14,\"image\":\"none\"}",
            "{\"class\":\"TGuiEdit\",\"left\":106,\"top\":100,\"width\":20,\"height\":14,\"tag\":1,\"font\":\"gui_edit\"}",
        };
        for (int c = 0; c < PerForm; ++c) {
            if (c)
                s += ",";
            s += controls[c];
        }
        s += "]}";
    }
    return s + "]}";
}

std::unique_ptr<TAsphyreFont> BlockFont(const char* name)
{
    std::array<TGlyph, 256> glyphs {};
    for (int c = 32; c < 127; ++c)
        glyphs[c] = { true, 0, 0, 6, 10, 1, 2, 7 };
    std::vector<uint8_t> rgba(8 * 16 * 4, 255);
    return std::make_unique<TAsphyreFont>(name, 14, 11, glyphs,
        std::make_unique<TAsphyreImage>(std::string(name) + ".atlas", 8, 16, 1, 8, 16, std::move(rgba)));
}

// Takes a copy, so the caller's order survives the sort. The list must not be empty; with an even
// count the upper of the two middle values is returned.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times each round as a whole and divides by calls, so short work isn't lost in the clock's
// resolution. The median over seven rounds then drops outliers such as a slow first round, which
// is why there is no separate warm-up. With calls = 200, f runs 1400 times.
template <class F>
double MsPerCall(F&& f, int calls)
{
    std::vector<double> rounds;
    for (int r = 0; r < Rounds; ++r) {
        auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i)
            f();
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / calls);
    }
    return Median(rounds);
}

// Shows the first forms up to the given number and hides the rest, so the same loaded GUI serves
// both the full and the single-form measurements.
void ShowForms(TGuiBase& gui, int shown)
{
    for (int i = 0; i < gui.Taskbar().ChildCount(); ++i)
        gui.Taskbar().Child(i)->Visible = i < shown;
}

} // namespace

int main()
{
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the device initialises SDL's video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Done before loading, because the UI text names the class TGuiEdit.
    TGuiEdit::Register();
    const std::string ui = MakeUi();

    TAsphyreDevice device;
    if (!device.Initialize()) {
        std::fprintf(stderr, "gui_bench: %s\n", device.LastError().c_str());
        return 1;
    }
    TAsphyreFonts fonts;
    // Without this variable, or when the archive doesn't open, the block fonts below fill in.
    if (const char* dir = std::getenv("VOSK_GAME_DIR")) {
        TASDb archive(std::string(dir) + "/Data/data1.zqv");
        if (archive.Open())
            fonts.LoadFromArchive(archive);
    }
    // Must be read before the loop below, after which gui_label exists in either case. It decides
    // only the word printed in the summary.
    const bool realFonts = fonts.Font("gui_label") != nullptr;
    for (const char* name : { "gui_label", "gui_button", "gui_edit", "gui_list" })
        if (!fonts.Font(name))
            fonts.Add(BlockFont(name));

    TAsphyreCanvas sink; // no renderer: measures the GUI's own work
    // Declared after the device, fonts and sink, so it is destroyed before the objects it was
    // attached to.
    TGuiBase gui;
    gui.Attach(&sink, nullptr, &fonts);

    // Each call parses the whole text again, 140 times in all; the later steps use the GUI left by
    // the last load.
    double load = MsPerCall([&] { gui.Taskbar().LoadFromText(ui, "bench.ui"); }, 20);
    int controls = 0;
    for (int i = 0; i < gui.Taskbar().ChildCount(); ++i)
        controls += gui.Taskbar().Child(i)->ChildCount();
    // A focused edit box is part of the measured frames.
    if (TGuiControl* e = gui.FindControl("scr_0")->Child(5))
        e->SetFocus();
    // The point lies inside the Play button of the first form, which covers 4 to 61 across and 20
    // to 39 down, so the frames are timed with the pointer over a control.
    gui.MouseMove(30, 30, TMouseButton::mbLeft, 0);

    ShowForms(gui, Forms);
    double all = MsPerCall([&] { gui.Update(); gui.Draw(); }, FramesPerRound);
    const long before = g_allocations;
    // The pointer sweeps from x = 30 to 129, from Play across the gap to Back and beyond, so
    // allocations caused by pointer movement are counted too.
    for (int i = 0; i < 100; ++i) {
        gui.MouseMove(30 + i, 30, TMouseButton::mbLeft, 0);
        gui.Update();
        gui.Draw();
    }
    // Integer division: fewer than 100 allocations over the 100 frames print as 0.
    const long perFrame = (g_allocations - before) / 100;
    ShowForms(gui, 1);
    double one = MsPerCall([&] { gui.Update(); gui.Draw(); }, FramesPerRound);

    ShowForms(gui, Forms);
    // From here on drawing goes to the device's canvas instead of the sink, so the times include
    // rasterising.
    gui.Attach(&device.Canvas(), nullptr, &fonts);
    device.OnRender = [&] { gui.Draw(); };
    double rendered = MsPerCall([&] { device.Render(0, true); gui.Update(); device.PresentFrame(); }, 20);
    // Clears what the timed frames added up, so the batch count belongs to the single frame drawn
    // next.
    device.Canvas().ResetStats();
    device.Render(0, true);
    device.PresentFrame();
    const int batches = device.Canvas().BatchCount();
    ShowForms(gui, 1);
    double renderedOne = MsPerCall([&] { device.Render(0, true); gui.Update(); device.PresentFrame(); }, 20);
    // With nothing to draw, what remains is the fixed cost of rendering and presenting a frame,
    // printed beside the full one for comparison.
    device.OnRender = [] {};
    double empty = MsPerCall([&] { device.Render(0, true); device.PresentFrame(); }, 20);

    std::printf("gui_bench: %d forms, %d controls, %s fonts\n", gui.Taskbar().ChildCount(), controls,
        realFonts ? "game" : "block");
    std::printf("  load UI file:                        %8.3f ms\n", load);
    std::printf("  frame, GUI work, all forms shown:     %8.3f ms  (goal 0.3 ms)\n", all);
    std::printf("  frame, GUI work, one form shown:      %8.3f ms\n", one);
    std::printf("  heap allocations per GUI frame:       %8ld\n", perFrame);
    std::printf("  frame on the software renderer, all:  %8.3f ms  (%d batches; empty frame %.3f ms)\n", rendered, batches, empty);
    std::printf("  frame on the software renderer, one:  %8.3f ms\n", renderedOne);
    return 0;
}

// Exit-screen commands: a configured exit screen to walk through, and its state in dumps.
//
//   exit-fixture [SECONDS]     writes an exit screen (pictures, link files, wdata/config.ini)
//                              into a fresh temporary folder, makes it the working directory and
//                              builds the exit screen from it as start-up does; the game's own
//                              folder is left untouched
//   expect-countdown N         the exit screen's countdown
//   expect-exit-button enabled|disabled
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/TForm1.h"
#include "harness/HarnessCommands.h"
#include "harness/THarness.h"
#include "platform/PictureFile.h"
#include "screens/Share.h"

namespace vosk {
namespace {

namespace fs = std::filesystem;

// Channels run from 0 to 255 and stay fractional until Blend stores a pixel. Blend caps the alpha
// but not the colour, so a channel outside that range would not fit its byte.
struct TRgb {
    float R, G, B;
};

// An RGBA picture drawn pixel by pixel.
struct TCanvasPicture {
    int W, H;
    std::vector<uint8_t> Pixels;
    TCanvasPicture(int w, int h) : W(w), H(h), Pixels(size_t(w) * size_t(h) * 4, 0) { }
    // Lays c over the pixel by the source-over rule: on an opaque pixel the result is src * a +
    // dst * (1 - a), on an empty one it is c itself with alpha a. Pixels off the picture and an
    // alpha of zero or less are ignored and larger alphas are capped at 1, so callers may pass a
    // raw distance as coverage.
    void Blend(int x, int y, TRgb c, float a)
    {
        if (x < 0 || y < 0 || x >= W || y >= H || a <= 0)
            return;
        a = std::min(a, 1.0f);
        uint8_t* p = &Pixels[(size_t(y) * size_t(W) + size_t(x)) * 4];
        const float da = p[3] / 255.0f;
        const float oa = a + da * (1 - a);
        const auto mix = [&](uint8_t dst, float src) {
            // The colours are not premultiplied, so the sum is divided by the new alpha; the floor
            // keeps a vanishing alpha from dividing by zero.
            return uint8_t(std::lround((src * a + dst * da * (1 - a)) / std::max(oa, 1e-6f)));
        };
        p[0] = mix(p[0], c.R);
        p[1] = mix(p[1], c.G);
        p[2] = mix(p[2], c.B);
        p[3] = uint8_t(std::lround(oa * 255));
    }
    bool Save(const fs::path& path) const
    {
        std::string error;
        return WritePngFile(path.string(), W, H, Pixels.data(), error);
    }
};

// Distance from (x, y) to a rounded rectangle's edge; negative inside.
float RoundedBox(float x, float y, float w, float h, float r)
{
    // Measures to the box shrunk by r on each side, then takes r off, which rounds the corners; r
    // must not exceed half the shorter side. For 200 x 64 with r = 16 the centre has qx = -84 and
    // qy = -16, giving -16 - 16 = -32, while the corner (0, 0) has 16 and 16, giving 22.6 - 16 =
    // 6.6.
    const float qx = std::abs(x - w / 2) - (w / 2 - r);
    const float qy = std::abs(y - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects the point onto the line and clamps t to the segment, so past an end the distance is to
// that end and strokes get round caps. The two ends must differ, or the division is by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

enum class TIcon { Play, Globe, Cross };

// Distance to the icon's strokes (or its filled shape), centred in a W x H button.
float IconDistance(TIcon icon, float x, float y, float w, float h)
{
    // The icon's size follows the height, 16.64 for a height of 64, but the stroke widths below
    // are fixed in pixels and do not scale with it.
    const float cx = w / 2, cy = h / 2, s = h * 0.26f;
    switch (icon) {
    case TIcon::Play: {
        // A filled triangle pointing right.
        const float ax = cx - s * 0.8f, ay = cy - s, bx = cx - s * 0.8f, by = cy + s, tx = cx + s, ty = cy;
        // Right of the left side, below the upper edge and above the lower one, with y growing
        // downwards.
        const bool inside = x >= ax && (y - ay) * (tx - ax) >= (x - ax) * (ty - ay) && (y - by) * (tx - bx) <= (x - bx) * (ty - by);
        const float edge = std::min({ SegmentDistance(x, y, ax, ay, bx, by), SegmentDistance(x, y, ax, ay, tx, ty),
            SegmentDistance(x, y, bx, by, tx, ty) });
        return inside ? -edge : edge;
    }
    case TIcon::Globe: {
        const float ring = std::abs(std::hypot(x - cx, y - cy) - s) - 2.5f;
        // Stretching x by 2.2 turns the circle into an ellipse reaching s / 2.2 to each side,
        // about 7.6 pixels for a height of 64. Dividing by 2.2 turns the result back into pixels
        // where the line crosses the equator.
        const float meridian = std::abs(std::hypot((x - cx) * 2.2f, y - cy) - s) / 2.2f - 2.0f;
        // The larger of two distances is their overlap: a band 4 pixels high, cut off at the
        // circle. The smallest distance below joins the three shapes.
        const float equator = std::max(std::abs(y - cy) - 2.0f, std::hypot(x - cx, y - cy) - s);
        return std::min({ ring, meridian, equator });
    }
    case TIcon::Cross:
        return std::min(SegmentDistance(x, y, cx - s, cy - s, cx + s, cy + s),
                   SegmentDistance(x, y, cx - s, cy + s, cx + s, cy - s)) - 4.0f;
    }
    // Reached only by a value outside the enumeration; so far away, the coverage clamps to 0 and
    // nothing is drawn.
    return 1e9f;
}

TCanvasPicture ButtonPicture(int w, int h, TRgb top, TRgb bottom, TRgb border, TRgb ink, TIcon icon, float alpha)
{
    TCanvasPicture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are taken at pixel centres, which keeps the shape symmetrical.
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = RoundedBox(px, py, float(w), float(h), 16);
            const float t = py / float(h);
            const TRgb fill { top.R + (bottom.R - top.R) * t, top.G + (bottom.G - top.G) * t, top.B + (bottom.B - top.B) * t };
            pic.Blend(x, y, fill, (0.5f - d) * alpha);
            // The border lies 2 pixels inside the outline: full at d = -2, gone at d = -0.5 and d
            // = -3.5. It must follow the fill, which would otherwise cover it.
            pic.Blend(x, y, border, std::clamp(1.5f - std::abs(d + 2.0f), 0.0f, 1.0f) * alpha);
            pic.Blend(x, y, ink, std::clamp(0.5f - IconDistance(icon, px, py, float(w), float(h)), 0.0f, 1.0f) * alpha);
        }
    return pic;
}

TCanvasPicture Background()
{
    TCanvasPicture pic(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const float t = y / 600.0f;
            // This opaque layer comes first, so everything after it blends over alpha 1.
            pic.Blend(x, y, { 8 + 30 * t, 12 + 10 * t, 38 + 34 * t }, 1);
            // A soft glow behind the countdown.
            const float glow = std::exp(-std::hypot(x - 400.0f, (y - 250.0f) * 1.4f) / 120.0f);
            pic.Blend(x, y, { 90, 70, 150 }, glow * 0.55f);
        }
    // The fixed seed gives the same stars on each run. They also depend on the order of the draws,
    // so one more call to next() moves all the stars after it.
    uint32_t seed = 12345;
    // The assignment steps the generator, wrapping at 32 bits, and the comma returns only its
    // middle bits, 0 to 65535.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < 260; ++i) {
        const int x = int(next() % 800), y = int(next() % 600);
        const float bright = 0.35f + (next() % 100) / 160.0f;
        pic.Blend(x, y, { 230, 235, 255 }, bright);
        // About one star in nine gets four dimmer neighbours; Blend drops those that fall off the
        // picture.
        if (next() % 9 == 0)
            for (auto [dx, dy] : { std::pair { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } })
                pic.Blend(x + dx, y + dy, { 230, 235, 255 }, bright * 0.4f);
    }
    // The shelf the buttons stand on.
    for (int y = 400; y < 506; ++y)
        for (int x = 60; x < 740; ++x) {
            const float d = RoundedBox(x - 60 + 0.5f, y - 400 + 0.5f, 680, 106, 22);
            pic.Blend(x, y, { 20, 24, 56 }, std::clamp(0.5f - d, 0.0f, 1.0f) * 0.7f);
            pic.Blend(x, y, { 110, 120, 200 }, std::clamp(1.0f - std::abs(d + 1.0f), 0.0f, 1.0f) * 0.6f);
        }
    return pic;
}

// The fixture's folder, removed when the harness ends.
struct TFixtureDir {
    // Empty until exit-fixture runs, which is also how the command knows it has run.
    fs::path Path;
    ~TFixtureDir()
    {
        if (Path.empty())
            return;
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        fs::remove_all(Path, error);
    }
};
TFixtureDir FixtureDir;
// Owns the screen that ShareScreen points to. Declared after FixtureDir, it is destroyed before
// the folder is removed.
std::unique_ptr<TShareScreen> FixtureScreen;

// Creates root with its wdata folder and fills it. On failure, files already written stay until
// FixtureDir removes the folder.
bool WriteFixture(const fs::path& root, int seconds, std::string& error)
{
    std::error_code ec;
    fs::create_directories(root / "wdata", ec);
    if (ec) {
        error = "cannot make " + (root / "wdata").string() + ": " + ec.message();
        return false;
    }
    // The button rectangles in config.ini below repeat this size, so change them together.
    const int w = 200, h = 64;
    const TRgb white { 255, 255, 255 };
    struct TPicture {
        const char* Name;
        TCanvasPicture Picture;
    };
    const TPicture pictures[] = {
        { "back.png", Background() },
        { "play.png", ButtonPicture(w, h, { 40, 130, 150 }, { 18, 72, 96 }, { 120, 220, 230 }, white, TIcon::Play, 1) },
        { "play_hover.png", ButtonPicture(w, h, { 70, 190, 205 }, { 30, 110, 135 }, white, white, TIcon::Play, 1) },
        { "site.png", ButtonPicture(w, h, { 190, 130, 40 }, { 120, 70, 20 }, { 250, 210, 120 }, white, TIcon::Globe, 1) },
        { "site_hover.png", ButtonPicture(w, h, { 235, 175, 70 }, { 160, 100, 30 }, white, white, TIcon::Globe, 1) },
        { "exit.png", ButtonPicture(w, h, { 180, 50, 60 }, { 110, 24, 34 }, { 250, 140, 140 }, white, TIcon::Cross, 1) },
        { "exit_hover.png", ButtonPicture(w, h, { 230, 80, 90 }, { 150, 40, 50 }, white, white, TIcon::Cross, 1) },
        { "exit_off.png", ButtonPicture(w, h, { 90, 90, 100 }, { 60, 60, 70 }, { 130, 130, 140 }, { 150, 150, 160 },
            TIcon::Cross, 0.8f) },
    };
    for (const TPicture& p : pictures)
        if (!p.Picture.Save(root / "wdata" / p.Name)) {
            error = std::string("cannot write ") + p.Name;
            return false;
        }
    // Binary mode writes the line ends as given. The .invalid domain is reserved and never
    // resolves, so a followed link reaches no real site.
    std::ofstream(root / "wdata" / "play.url", std::ios::binary)
        << "[InternetShortcut]\r\nURL=https://play.example.invalid/more-games\r\n";
    std::ofstream(root / "wdata" / "site.url", std::ios::binary)
        << "[InternetShortcut]\r\nURL=https://www.example.invalid/\r\n";
    // Folders written the Windows way, as a shipped file would have them.
    std::ofstream(root / "wdata" / "config.ini", std::ios::binary)
        << "3\r\n"
           "wdata\\back.png\r\n"
           "88 418 200 64\r\n90 420 200 64\r\nwdata\\play.png\r\nwdata\\play_hover.png\r\nwdata\\play.url\r\n"
           "298 418 200 64\r\n300 420 200 64\r\nwdata\\site.png\r\nwdata\\site_hover.png\r\nwdata\\site.url\r\n"
           "508 418 200 64\r\n510 420 200 64\r\n510 420 200 64\r\n"
           "wdata\\exit.png\r\nwdata\\exit_hover.png\r\nwdata\\exit_off.png\r\n"
           "400 250\r\n"
        << seconds << "\r\n"
        << "255 214 110\r\n"
           "FALSE\r\n";
    return true;
}

bool CmdExitFixture(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    int seconds = 3;
    if (args.size() > 1 || (args.size() == 1 && !(std::istringstream(args[0]) >> seconds))) {
        error = "expected exit-fixture [SECONDS]";
        return false;
    }
    // Path is set before anything is written, so a run that failed halfway also counts and cannot
    // be repeated.
    if (!FixtureDir.Path.empty()) {
        error = "exit-fixture runs once per script";
        return false;
    }
    std::error_code ec;
    // The process id keeps harnesses running at the same time apart; the removal clears what an
    // earlier process with the same id may have left.
    FixtureDir.Path = fs::temp_directory_path(ec) / ("vosk-exit-fixture-" + std::to_string(getpid()));
    fs::remove_all(FixtureDir.Path, ec);
    if (!WriteFixture(FixtureDir.Path, seconds, error))
        return false;
    // The paths in config.ini are relative, so the folder has to be entered before Load.
    fs::current_path(FixtureDir.Path, ec);
    if (ec) {
        error = "cannot enter the fixture folder: " + ec.message();
        return false;
    }
    FixtureScreen = std::make_unique<TShareScreen>();
    FixtureScreen->Load(&h.Form().Fonts);
    // Set before the check, so after a failed load a dump can still show the screen with Valid
    // false.
    ShareScreen = FixtureScreen.get();
    if (!ShareScreen->Valid) {
        error = "the fixture's exit screen did not load";
        return false;
    }
    return true;
}

// Returns false only for bad arguments. A wrong countdown goes to Expectation and the command
// still returns true; without an exit screen the value compared is -1.
bool CmdExpectCountdown(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    long want = 0;
    if (args.size() != 1 || !(std::istringstream(args[0]) >> want)) {
        error = "expected expect-countdown N";
        return false;
    }
    const long got = ShareScreen ? ShareScreen->Countdown : -1;
    if (got != want)
        h.Expectation("countdown is " + std::to_string(got) + ", expected " + std::to_string(want));
    return true;
}

bool CmdExpectExitButton(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() != 1 || (args[0] != "enabled" && args[0] != "disabled")) {
        error = "expected expect-exit-button enabled|disabled";
        return false;
    }
    const TButton* exit = nullptr;
    // Without a screen the walk starts at null and finds nothing. If several buttons are exit
    // buttons, the last one counts.
    for (const TButton* b = ShareScreen ? ShareScreen->Buttons : nullptr; b; b = b->Next)
        if (b->IsExit())
            exit = b;
    if (!exit) {
        h.Expectation("the exit screen has no exit button");
        return true;
    }
    if (exit->Enabled != (args[0] == "enabled"))
        h.Expectation(std::string("the exit button is ") + (exit->Enabled ? "enabled" : "disabled"));
    return true;
}

// Gives one JSON value, as a dump section must: null without a screen, otherwise an object with
// the buttons in list order.
std::string DumpExitScreen()
{
    if (!ShareScreen)
        return "null";
    const TShareScreen& s = *ShareScreen;
    std::string j = "{\"Valid\": " + std::string(s.Valid ? "true" : "false") + ", \"Countdown\": "
        + std::to_string(s.Countdown) + ", \"ClickDelay\": " + std::to_string(s.ClickDelay) + ", \"Buttons\": [";
    for (const TButton* b = s.Buttons; b; b = b->Next) {
        // A comma goes before each button except the head of the list; Command is quoted because
        // it may hold backslashes or quotes.
        j += std::string(b == s.Buttons ? "" : ", ") + "{\"Command\": " + JsonQuote(b->Command)
            + ", \"Hover\": " + (b->Hover ? "true" : "false") + ", \"Enabled\": " + (b->Enabled ? "true" : "false") + "}";
    }
    return j + "]}";
}

// Initialising this constant is what registers the commands and the section; nothing has to call
// into this file.
const bool Registered = [] {
    RegisterHarnessCommand("exit-fixture", CmdExitFixture);
    RegisterHarnessCommand("expect-countdown", CmdExpectCountdown);
    RegisterHarnessCommand("expect-exit-button", CmdExpectExitButton);
    RegisterDumpSection("ExitScreen", DumpExitScreen);
    return true;
}();

} // namespace
} // namespace vosk

// The turned copy behind every screen without a GPU, on each path this CPU runs: the 1200 x 1200
// opaque space background drawn as the game draws it (centred at 410, 180, 1.1 times as tall,
// turned) over a whole 800 x 600 frame, bilinear and nearest; and the two translucent 800 x 319
// panels of a level laid over it row by row with BlendRow. Prints the median ms per frame.
//
//     turned_bench [ROUNDS]    frames timed per figure (default 200)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/raster/BorderedPicture.h"
#include "platform/raster/RasterPath.h"
#include "platform/raster/TurnedCopy.h"
#include "platform/raster/UprightRows.h"

using namespace vosk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int FrameW = 800, FrameH = 600;
constexpr int Side = 1200;                 // the background picture
constexpr double CentreX = 410, CentreY = 180, ScaleY = 1.1;
constexpr double Angle = 0.5;              // radians; the background turns slowly through all of them
constexpr int PanelW = 800, PanelH = 319, PanelY = 281; // a level's two panels, one over the other

// Stars on a dark sky would compress well in a cache; noise in every channel does not.
std::vector<uint8_t> Picture(int w, int h, bool translucent)
{
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k) {
                seed = seed * 1664525u + 1013904223u;
                p[k] = uint8_t(seed >> 24);
            }
            // As the panels: mostly translucent (alpha about 0.89), clear at the ends, a few
            // opaque pixels.
            const bool clear = x < 8 || x >= w - 8, solid = (x * y) % 29 == 0;
            p[3] = !translucent ? 255 : clear ? 0 : solid ? 255 : uint8_t(200 + (x * 7 + y * 13) % 55);
        }
    return rgba;
}

// The inverse of the background's quad, as the canvas finds it for the whole frame.
TInverseMap BackgroundMap()
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    const double dx = 0.5 - CentreX, dy = 0.5 - CentreY;
    TInverseMap m;
    m.DuDx = c;
    m.DuDy = s;
    m.DvDx = -s / ScaleY;
    m.DvDy = c / ScaleY;
    m.U0 = Side / 2.0 + (c * dx + s * dy);
    m.V0 = Side / 2.0 + (-s * dx + c * dy) / ScaleY;
    return m;
}

template <class F>
double MedianMs(int rounds, F frame)
{
    for (int i = 0; i < 5; ++i)
        frame();
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

const char* NameOf(TRasterPath path)
{
    return path == TRasterPath::Avx2 ? "AVX2" : path == TRasterPath::Sse2 ? "SSE2" : "plain";
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    TBorderedPicture background, panel;
    background.Build(Picture(Side, Side, false).data(), Side, Side, Side);
    panel.Build(Picture(PanelW, PanelH, true).data(), PanelW, PanelW, PanelH);
    std::vector<uint32_t> frame(size_t(FrameW) * FrameH);
    const TInverseMap map = BackgroundMap();
    const TTurnedTarget target { frame.data(), FrameW, FrameW, FrameH };

    std::printf("800 x 600 frame from a %d x %d opaque picture at %.2f rad; two %d x %d panels laid over\n", Side, Side,
        Angle, PanelW, PanelH);
    std::printf("median ms per frame over %d frames (fastest path here: %s)\n", rounds, NameOf(FastestRasterPath()));
    std::printf("%-8s %10s %10s %10s %14s\n", "path", "bilinear", "nearest", "panels", "bilinear ns/px");
    for (TRasterPath path : { TRasterPath::Plain, TRasterPath::Sse2, TRasterPath::Avx2 }) {
        if (!RasterPathRuns(path))
            continue;
        auto copy = [&](bool bilinear) {
            return MedianMs(rounds, [&] { TurnedCopyOn(path, background, map, target, { bilinear, false, false }); });
        };
        const double bilinear = copy(true), nearest = copy(false);
        const double panels = MedianMs(rounds, [&] {
            for (int copy = 0; copy < 2; ++copy)
                for (int y = 0; y < PanelH; ++y)
                    BlendRowOn(path, &frame[size_t(PanelY + y) * FrameW],
                        &panel.Pixels[size_t(y + 1) * size_t(panel.Stride()) + 1], PanelW, false);
        });
        std::printf("%-8s %10.3f %10.3f %10.3f %14.2f\n", NameOf(path), bilinear, nearest, panels,
            bilinear * 1e6 / (FrameW * FrameH));
    }
    return 0;
}

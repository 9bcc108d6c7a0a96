// Particle cost per frame: 20 systems of 250 particles each.
//   update      particle steps per second of TXParticleManager::Update alone (goal: >= 30 million)
//   geometry    Update plus handing every particle to the canvas, which builds the batched
//               triangles (goal: <= 1 ms per frame)
//   rasterise   SDL's software renderer filling those triangles, and its own copy path, for
//               comparison
//   added       the particles of one frame added to an 800 x 600 frame in memory as the canvas
//               adds them on the software renderer (AddTurned), microseconds per particle on
//               each path this CPU runs, both filterings
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <SDL.h>

#include "particles/TXParticleManager.h"
#include "platform/Color.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreImage.h"
#include "platform/raster/AddedCopy.h"
#include "platform/raster/BorderedPicture.h"

using namespace vosk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Systems = 20;
constexpr int ParticlesEach = 250;
constexpr float Step = 0.01f; // what one frame of the stage-complete screen passes

// A burst like the game's explosions, but the particles outlive the run so the count holds.
TParticleSettings Burst()
{
    TParticleSettings s;
    s.PatternStart = 0;
    s.PatternEnd = 3;
    s.BlendEffect = EffectAdd;
    s.Duration = 0;
    s.LifeMin = 5000;
    s.LifeMax = 9000;
    s.Spread = float(2 * std::numbers::pi);
    s.SpeedMin = 5;
    s.SpeedMax = 30;
    s.GravityMin = 0.5f;
    s.GravityMax = 1.5f;
    s.RadialAccelMin = -2;
    s.RadialAccelMax = -0.5f;
    s.TangentialAccelMin = -1;
    s.TangentialAccelMax = 1;
    s.SizeStart = 0.6f;
    s.SizeMiddle = 0.4f;
    s.SizeEnd = 0.1f;
    s.SizeVariation = 0.5f;
    s.RotationMiddle = 1.5f;
    s.RotationEnd = 3.5f;
    s.RotationVariation = 1;
    s.ColorStart = 0xFF5070FFu;
    s.ColorMiddle = 0xC02838F0u;
    s.ColorEnd = 0x00101870u;
    s.ColorVariation = 0.4f;
    s.AlphaVariation = 0.2f;
    s.MiddleFraction = 0.35f;
    return s;
}

// Fresh systems spread over the frame, each holding its particles and no longer emitting.
void Fill(TXParticleManager& manager, TAsphyreImage* image)
{
    while (manager.Count() > 0) {
        manager.GetSystem(0)->Stop(true);
        manager.Update(0);
    }
    const TParticleSettings burst = Burst();
    for (int i = 0; i < Systems; ++i) {
        const float x = 80 + float(i % 5) * 160, y = 90 + float(i / 5) * 140;
        TXParticleSystem* s = manager.AddSystem(burst, image, { x, y });
        for (int n = 0; n < ParticlesEach; ++n)
            s->Emit(0, 0);
        s->Stop(false);
    }
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double fraction)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * fraction))];
}

// One particle as the canvas adds it: the frame rectangle its turned square may touch and where
// each pixel's centre lies in the pattern.
struct TAddedParticle {
    TInverseMap Map;
    int X = 0, Y = 0, W = 0, H = 0;
    uint32_t Tint = 0;
    int Pattern = 0;
};

bool Place(const TParticleDraw& d, int side, TAddedParticle& out)
{
    const double size = side * double(d.Scale), c = std::cos(double(d.Angle)), s = std::sin(double(d.Angle));
    if (!(size >= 0.5))
        return false;
    const double reach = size / 2 * (std::fabs(c) + std::fabs(s));
    out.X = std::max(0, int(std::floor(d.X - reach)));
    out.Y = std::max(0, int(std::floor(d.Y - reach)));
    out.W = std::min(800, int(std::ceil(d.X + reach))) - out.X;
    out.H = std::min(600, int(std::ceil(d.Y + reach))) - out.Y;
    if (out.W <= 0 || out.H <= 0)
        return false;
    const double scale = size / side, dx = out.X + 0.5 - d.X, dy = out.Y + 0.5 - d.Y;
    out.Map.DuDx = c / scale;
    out.Map.DvDx = -s / scale;
    out.Map.DuDy = s / scale;
    out.Map.DvDy = c / scale;
    out.Map.U0 = side / 2.0 + (c * dx + s * dy) / scale;
    out.Map.V0 = side / 2.0 + (-s * dx + c * dy) / scale;
    out.Tint = d.Color;
    out.Pattern = d.Pattern;
    return true;
}

} // namespace

int main()
{
    TXParticleManager manager;

    // Update alone.
    Fill(manager, nullptr);
    const int updateFrames = 4000;
    for (int i = 0; i < 200; ++i)
        manager.Update(Step);
    const auto u0 = Clock::now();
    for (int i = 0; i < updateFrames; ++i)
        manager.Update(Step);
    const double updateMs = Ms(Clock::now() - u0);
    int live = 0;
    for (int i = 0; i < manager.Count(); ++i)
        live += manager.GetSystem(i)->AliveCount();
    const double stepsPerSecond = double(live) * updateFrames / (updateMs / 1000);

    // Update, geometry and rasterising through the game's canvas on a software renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "particles_bench: no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    const int pw = 32, ph = 32, patterns = 4;
    std::vector<uint8_t> rgba(size_t(pw * patterns) * ph * 4);
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw * patterns; ++x) {
            const float dx = float(x % pw) - 15.5f, dy = float(y) - 15.5f;
            const float glow = std::max(0.0f, 1 - (dx * dx + dy * dy) / 256);
            uint8_t* p = &rgba[(size_t(y) * pw * patterns + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(glow * 255);
        }
    }
    {
        TAsphyreImage image("particles", pw, ph, patterns, pw * patterns, ph, rgba);
        TAsphyreCanvas canvas;
        canvas.Attach(renderer);

        // One run of frames: per frame, the update with the particles handed to the canvas, then
        // the canvas's flush.
        struct Run {
            std::vector<double> build, flush;
            int batches = 0;
        };
        auto run = [&](bool directCopies, int frames) {
            Run r;
            canvas.SetDirectCopies(directCopies);
            for (int f = 0; f < frames; ++f) {
                if (f % 100 == 0)
                    Fill(manager, &image); // keep the effects on screen
                canvas.ResetStats();
                const auto t0 = Clock::now();
                manager.Update(Step);
                for (int i = 0; i < manager.Count(); ++i)
                    manager.GetSystem(i)->Draw(canvas, 0, 0);
                const auto t1 = Clock::now();
                canvas.Flush();
                const auto t2 = Clock::now();
                r.batches = canvas.BatchCount();
                r.build.push_back(Ms(t1 - t0));
                r.flush.push_back(Ms(t2 - t1));
            }
            return r;
        };

        // Batched geometry, the path of every hardware renderer: the canvas queues all 5000
        // quads into one SDL_RenderGeometry call.
        const Run batched = run(false, 1000);
        int drawn = 0;
        for (int i = 0; i < manager.Count(); ++i)
            manager.GetSystem(i)->ForEachDrawn(0, 0, pw / 2, ph / 2, [&](const TParticleDraw&) { ++drawn; });
        // SDL's software renderer as the canvas drives it by default: one copy call per
        // turned quad, rasterised while the particles are handed over.
        const Run software = run(true, 200);

        std::printf("particles: %d systems x %d particles, %d of %d on screen\n", Systems, ParticlesEach, drawn, live);
        std::printf("update:    %.1f million particle steps/s (goal >= 30)\n", stepsPerSecond / 1e6);
        std::printf("geometry:  update + batched canvas geometry %.3f ms/frame median, %.3f ms at the 95th "
                    "percentile, %.3f ms worst (goal <= 1); %d batch(es) per frame\n",
            Percentile(batched.build, 0.5), Percentile(batched.build, 0.95), Percentile(batched.build, 1.0),
            batched.batches);
        std::printf("rasterise: software renderer, that batch %.3f ms/frame median; with its direct copies, "
                    "update + drawing %.3f ms/frame median\n",
            Percentile(batched.flush, 0.5),
            Percentile(software.build, 0.5) + Percentile(software.flush, 0.5));

        // AddTurned alone, on each path, over the particles of one frame of the same bursts.
        Fill(manager, &image);
        for (int i = 0; i < 30; ++i)
            manager.Update(Step);
        std::vector<TAddedParticle> added;
        for (int i = 0; i < manager.Count(); ++i)
            manager.GetSystem(i)->ForEachDrawn(0, 0, pw / 2, ph / 2, [&](const TParticleDraw& d) {
                TAddedParticle a;
                if (Place(d, pw, a))
                    added.push_back(a);
            });
        std::vector<const TBorderedPicture*> patterns(size_t(image.PatternCount()));
        for (int k = 0; k < image.PatternCount(); ++k) {
            int x = 0, y = 0, w = 0, h = 0;
            image.PatternRect(k, x, y, w, h);
            patterns[size_t(k)] = &image.Bordered(x, y, w, h);
        }
        std::vector<uint32_t> frame(800 * 600, 0xFF202838u);
        std::printf("added:     %zu particles a frame, us per particle (median of 50 frames):", added.size());
        for (TRasterPath path : { TRasterPath::Plain, TRasterPath::Sse2, TRasterPath::Avx2 }) {
            if (!RasterPathRuns(path))
                continue;
            for (bool bilinear : { false, true }) {
                std::vector<double> perParticle;
                for (int f = 0; f < 50; ++f) {
                    const auto t0 = Clock::now();
                    for (const TAddedParticle& a : added)
                        AddTurnedOn(path, *patterns[size_t(std::clamp(a.Pattern, 0, patterns.size() > 0 ? int(patterns.size()) - 1 : 0))],
                            a.Map, bilinear, a.Tint, &frame[size_t(a.Y) * 800 + size_t(a.X)], 800, a.W, a.H);
                    perParticle.push_back(Ms(Clock::now() - t0) * 1000 / double(std::max<size_t>(1, added.size())));
                    std::fill(frame.begin(), frame.end(), 0xFF202838u); // no frame saturates
                }
                std::printf(" %s%s %.3f", path == TRasterPath::Avx2 ? "avx2" : path == TRasterPath::Sse2 ? "sse2" : "plain",
                    bilinear ? "/bilinear" : "/nearest", Percentile(perParticle, 0.5));
            }
        }
        std::printf("\n");
        manager.Clear();
    }
    SDL_DestroyRenderer(renderer);
    TAsphyreImage::RendererDestroyed();
    SDL_FreeSurface(surface);
    return 0;
}

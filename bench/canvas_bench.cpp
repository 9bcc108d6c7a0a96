// The same scene (BenchScene.h) drawn through the game's layer (sprite engine, canvas, bitmap
// font) and by direct SDL calls, on SDL's software renderer with the offscreen video driver: an
// 800 x 600 background, 300 alpha sprites of 44 x 44, 50 rotated and scaled, 2000 additive
// particles, 500 glyphs. Prints the median frame of each and their ratio.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "BenchScene.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TSprite.h"
#include "platform/TSpriteEngine.h"

using namespace vosk;
using namespace vosk::bench;

namespace {

constexpr int Rounds = 40, FramesPerRound = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Now()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TAsphyreDevice device;
    if (!device.Initialize()) {
        std::fprintf(stderr, "canvas_bench: %s\n", device.LastError().c_str());
        return 1;
    }
    SDL_Renderer* renderer = device.Renderer();
    TBenchScene scene;

    // Our side: sprites in the engine, particles and text straight on the canvas.
    TSpriteEngine engine;
    engine.Images = &scene.Images;
    engine.Canvas = &device.Canvas();
    TSprite& background = engine.Spawn<TSprite>();
    background.SetImageName("back");
    background.DrawFx = EffectOpaque;
    background.SetZ(-55);
    for (int i = 0; i < Sprites + Rotated; ++i) {
        TSprite& s = engine.Spawn<TSprite>();
        s.SetImageName("piece");
        s.X = TBenchScene::SpriteX(i);
        s.Y = TBenchScene::SpriteY(i);
        s.SetPatternIndex(i % 8);
        s.SetZ(i % 3 * 10);
        if (i >= Sprites) {
            s.DrawMode = 1;
            s.Angle = 0.1f * float(i);
            s.ScaleX = s.ScaleY = TBenchScene::SpriteScale(i);
        }
    }

    auto ours = [&] {
        device.OnRender = [&] {
            engine.Draw();
            TAsphyreCanvas& canvas = device.Canvas();
            for (const TParticle& p : scene.Sparks)
                canvas.DrawRotated(scene.Spark, p.X, p.Y, p.Angle, p.Size, p.Color, 0, EffectAdd);
            for (size_t i = 0; i < scene.Lines.size(); ++i)
                scene.Font->TextOut(canvas, scene.Lines[i], 10, 20 + float(i) * 16, MakeColor(255, 128, 128),
                    MakeColor(255, 128, 128));
        };
        device.Render(0, true);
        SDL_RenderFlush(renderer); // SDL queues; the scene is drawn once the queue runs
    };

    // The raw side: what a hand-written SDL loop would call for the same picture.
    TRawScene rawScene(renderer, scene);
    auto raw = [&] { rawScene.Draw(); };
    auto rawPresent = [&] { rawScene.Present(); };

    for (int i = 0; i < 5; ++i) {
        ours();
        device.PresentFrame();
        raw();
        rawPresent();
    }
    std::vector<double> oursMs, rawMs, oursFrameMs, rawFrameMs;
    int batches = 0;
    // Rounds alternate the two sides so that a busy machine slows both alike.
    for (int round = 0; round < Rounds; ++round) {
        for (int f = 0; f < FramesPerRound; ++f) {
            device.Canvas().ResetStats();
            const double t0 = Now();
            ours();
            const double t1 = Now();
            device.PresentFrame();
            oursMs.push_back(t1 - t0);
            oursFrameMs.push_back(Now() - t0);
            batches = device.Canvas().BatchCount();
        }
        for (int f = 0; f < FramesPerRound; ++f) {
            const double t0 = Now();
            raw();
            const double t1 = Now();
            rawPresent();
            rawMs.push_back(t1 - t0);
            rawFrameMs.push_back(Now() - t0);
        }
    }
    const double a = Median(oursMs), b = Median(rawMs);
    std::printf("scene: %d sprites, %d rotated, %d additive particles, %d glyphs, 800 x 600 background\n", Sprites,
        Rotated, Particles, Glyphs);
    std::printf("ours: scene median %.3f ms, full-frame median %.3f ms (%d SDL draw calls)\n", a, Median(oursFrameMs),
        batches);
    std::printf("raw SDL: scene median %.3f ms, full-frame median %.3f ms\n", b, Median(rawFrameMs));
    std::printf("ours/raw ratio: %.3f\n", b > 0 ? a / b : 0.0);
    return 0;
}

// The same scene drawn through the game's layer (sprite engine, canvas, bitmap font) and by
// direct SDL calls, on SDL's software renderer with the offscreen video driver: an 800 x 600
// background, 300 alpha sprites of 44 x 44, 50 rotated and scaled, 2000 additive particles,
// 500 glyphs. Prints the median frame of each and their ratio.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreImages.h"
#include "platform/TSprite.h"
#include "platform/TSpriteEngine.h"

using namespace vosk;

namespace {

constexpr int Sprites = 300, Rotated = 50, Particles = 2000, Glyphs = 500;
constexpr int Rounds = 40, FramesPerRound = 5;

std::unique_ptr<TAsphyreImage> MakeImage(const char* name, int w, int h, int count, bool alpha, uint8_t seed)
{
    const int tw = w * count;
    std::vector<uint8_t> rgba(size_t(tw) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < tw; ++x) {
            uint8_t* p = &rgba[(size_t(y) * tw + x) * 4];
            p[0] = uint8_t(x * 3 + seed);
            p[1] = uint8_t(y * 5 + seed);
            p[2] = uint8_t((x ^ y) + seed);
            const int dx = x % w - w / 2, dy = y - h / 2;
            p[3] = alpha ? uint8_t(std::max(0, 255 - (dx * dx + dy * dy) * 255 / (w * w / 4 + 1))) : 255;
        }
    return std::make_unique<TAsphyreImage>(name, w, h, count, tw, h, std::move(rgba));
}

std::unique_ptr<TAsphyreFont> MakeFont()
{
    const int cell = 8, count = 96;
    std::vector<uint8_t> rgba(size_t(cell * count) * 12 * 4, 255);
    std::array<TGlyph, 256> glyphs {};
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < cell; ++x)
                rgba[(size_t(y) * cell * count + size_t(i * cell + x)) * 4 + 3] = uint8_t(((x + y + i) % 3) ? 255 : 0);
        glyphs[32 + i] = TGlyph { true, uint16_t(i * cell), 0, 7, 12, 0, 1, 8 };
    }
    auto atlas = std::make_unique<TAsphyreImage>("bench.atlas", cell * count, 12, 1, cell * count, 12, std::move(rgba));
    return std::make_unique<TAsphyreFont>("Bench", 14, 11, glyphs, std::move(atlas));
}

struct Particle {
    float X, Y, Angle, Size;
    TColor Color;
};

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
    TAsphyreImages images;
    TAsphyreImage* back = images.Add(MakeImage("back", 800, 600, 1, false, 10));
    TAsphyreImage* piece = images.Add(MakeImage("piece", 44, 44, 8, true, 50));
    TAsphyreImage* spark = images.Add(MakeImage("spark", 16, 16, 1, true, 90));
    auto font = MakeFont();

    // Our side: sprites in the engine, particles and text straight on the canvas.
    TSpriteEngine engine;
    engine.Images = &images;
    engine.Canvas = &device.Canvas();
    TSprite& background = engine.Spawn<TSprite>();
    background.SetImageName("back");
    background.DrawFx = EffectOpaque;
    background.SetZ(-55);
    for (int i = 0; i < Sprites + Rotated; ++i) {
        TSprite& s = engine.Spawn<TSprite>();
        s.SetImageName("piece");
        s.X = float((i * 37) % 756);
        s.Y = float((i * 53) % 556);
        s.SetPatternIndex(i % 8);
        s.SetZ(i % 3 * 10);
        if (i >= Sprites) {
            s.DrawMode = 1;
            s.Angle = 0.1f * float(i);
            s.ScaleX = s.ScaleY = 0.6f + 0.01f * float(i % 50);
        }
    }
    std::vector<Particle> particles(Particles);
    for (int i = 0; i < Particles; ++i)
        particles[i] = Particle { float((i * 13) % 800), float((i * 29) % 600), 0.05f * float(i),
            0.5f + 0.001f * float(i % 1000), MakeColor(255, uint8_t(i), 80, uint8_t(60 + i % 150)) };
    std::vector<std::string> lines;
    for (int i = 0; i < Glyphs / 50; ++i) {
        std::string line;
        for (int k = 0; k < 50; ++k)
            line += char(33 + (i * 7 + k) % 90);
        lines.push_back(line);
    }

    auto ours = [&] {
        device.OnRender = [&] {
            engine.Draw();
            TAsphyreCanvas& canvas = device.Canvas();
            for (const Particle& p : particles)
                canvas.DrawRotated(spark, p.X, p.Y, p.Angle, p.Size, p.Color, 0, EffectAdd);
            for (size_t i = 0; i < lines.size(); ++i)
                font->TextOut(canvas, lines[i], 10, 20 + float(i) * 16, MakeColor(255, 128, 128), MakeColor(255, 128, 128));
        };
        device.Render(0, true);
        SDL_RenderFlush(renderer); // SDL queues; the scene is drawn once the queue runs
    };

    // The raw side: what a hand-written SDL loop would call for the same picture.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 800, 600);
    SDL_Texture* backTex = back->Texture(renderer);
    SDL_Texture* pieceTex = piece->Texture(renderer);
    SDL_Texture* sparkTex = spark->Texture(renderer);
    SDL_Texture* atlasTex = font->Atlas().Texture(renderer);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto raw = [&] {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(backTex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, backTex, nullptr, nullptr);
        SDL_SetTextureBlendMode(pieceTex, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < Sprites + Rotated; ++i) {
            const SDL_Rect src { (i % 8) * 44, 0, 44, 44 };
            const float x = float((i * 37) % 756), y = float((i * 53) % 556);
            if (i < Sprites) {
                const SDL_FRect dst { x, y, 44, 44 };
                SDL_RenderCopyF(renderer, pieceTex, &src, &dst);
            } else {
                const float s = 0.6f + 0.01f * float(i % 50);
                const SDL_FRect dst { x - 22 * s, y - 22 * s, 44 * s, 44 * s };
                SDL_RenderCopyExF(renderer, pieceTex, &src, &dst, 0.1 * i * 180 / M_PI, nullptr, SDL_FLIP_NONE);
            }
        }
        // Rotated additive quads in one geometry call, built the obvious way.
        vertices.clear();
        indices.clear();
        for (const Particle& p : particles) {
            const float h = 8 * p.Size, c = std::cos(p.Angle), s = std::sin(p.Angle);
            const SDL_Color col { ColorR(p.Color), ColorG(p.Color), ColorB(p.Color), ColorA(p.Color) };
            const int base = int(vertices.size());
            const float cx[4] = { -h, h, h, -h }, cy[4] = { -h, -h, h, h }, u[4] = { 0, 1, 1, 0 }, v[4] = { 0, 0, 1, 1 };
            for (int k = 0; k < 4; ++k)
                vertices.push_back({ { p.X + cx[k] * c - cy[k] * s, p.Y + cx[k] * s + cy[k] * c }, col, { u[k], v[k] } });
            for (int k : { 0, 1, 2, 0, 2, 3 })
                indices.push_back(base + k);
        }
        SDL_SetTextureBlendMode(sparkTex, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer, sparkTex, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        SDL_SetTextureBlendMode(atlasTex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(atlasTex, 255, 128, 128);
        for (size_t i = 0; i < lines.size(); ++i) {
            float pen = 10;
            for (char ch : lines[i]) {
                const TGlyph& g = font->Glyph(uint8_t(ch));
                const SDL_Rect src { g.X, g.Y, g.W, g.H };
                const SDL_FRect dst { pen + g.OffsetX, 20 + float(i) * 16 + g.OffsetY, float(g.W), float(g.H) };
                SDL_RenderCopyF(renderer, atlasTex, &src, &dst);
                pen += g.Advance;
            }
        }
        SDL_SetTextureColorMod(atlasTex, 255, 255, 255);
        SDL_RenderFlush(renderer);
    };
    auto rawPresent = [&] {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };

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
    SDL_DestroyTexture(target);
    return 0;
}

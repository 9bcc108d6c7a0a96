/*
 * Draws a few hand-placed particles through the real canvas and checks single pixels of the result
 * in memory. The fixture builds surface, renderer, canvas and image in that order, each resting on
 * the one before. The test fills a particle system, draws it once in each canvas mode, flushes,
 * and reads the surface back.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "particles/TXParticleSystem.h"
#include "platform/Color.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreImage.h"

using namespace vosk;

namespace {

// The game's canvas on SDL's software renderer, read back pixel by pixel.
struct CanvasFixture : testing::Test {
    void SetUp() override
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        canvas.Attach(renderer);
        // Two 8 x 8 patterns: 0 solid white, 1 fully transparent.
        std::vector<uint8_t> rgba(16 * 8 * 4, 0);
        // The row stride is 16, the width of both patterns together, so the right half keeps its
        // zeros and stays transparent.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                std::memset(&rgba[size_t(y * 16 + x) * 4], 255, 4);
        image = std::make_unique<TAsphyreImage>("particles", 8, 8, 2, 16, 8, rgba);
    }
    void TearDown() override
    {
        // The image goes first because destroying an SDL renderer frees its textures too. The null
        // checks matter, as gtest still runs TearDown after a failed assertion in SetUp.
        image.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        TAsphyreImage::RendererDestroyed();
        if (surface)
            SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) const
    {
        // The pitch counts bytes, so a quarter of it is the row length in pixels. The mask drops
        // alpha: 0xFFFF0000 reads as 0xFF0000.
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0x00FFFFFFu;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TAsphyreCanvas canvas;
    std::unique_ptr<TAsphyreImage> image;
};

TEST_F(CanvasFixture, DrawsEachParticleWithItsTintAndPattern)
{
    TParticleSettings s;
    s.BlendEffect = EffectAdd;
    TXParticleSystem system(8);
    system.SetSettings(s);
    system.SetImage(image.get());
    const struct {
        float x, y, pattern;
        TColorF color;
    } particles[] = {
        { 100, 100, 0, { 255, 0, 0, 255 } },     // red
        { 200, 100, 0, { 0, 0, 255, 255 } },     // blue
        { 300, 100, 1, { 255, 255, 255, 255 } }, // the transparent pattern
        { -50, 100, 0, { 255, 255, 255, 255 } }, // off the frame
    };
    for (const auto& p : particles) {
        system.Emit(0, 0);
        // Emit appends at the back; overwriting its random values makes the picture predictable.
        TParticle& q = system.LiveParticles().back();
        q.X = p.x;
        q.Y = p.y;
        q.Pattern = p.pattern;
        q.Color = p.color;
        q.Size = 1;
        q.Rotation = 0.3f;
    }
    // Batched geometry, as on a GPU renderer, and the software renderer's own copies.
    for (bool directCopies : { false, true }) {
        SCOPED_TRACE(directCopies ? "direct copies" : "batched geometry");
        SDL_RenderClear(renderer);
        canvas.SetDirectCopies(directCopies);
        canvas.ResetStats();
        system.Draw(canvas, 0, 0);
        canvas.Flush();
        // The particles share one image and one blend effect, so a single batch must hold them.
        if (!directCopies) {
            EXPECT_EQ(canvas.BatchCount(), 1);
        }
        EXPECT_EQ(Pixel(100, 100), 0xFF0000u);
        EXPECT_EQ(Pixel(200, 100), 0x0000FFu);
        EXPECT_EQ(Pixel(300, 100), 0x000000u);
        EXPECT_EQ(Pixel(150, 100), 0x000000u);
    }

    // Without an image nothing reaches the canvas.
    SDL_RenderClear(renderer);
    // The frame was cleared just before, so a black pixel proves that this draw added nothing.
    system.SetImage(nullptr);
    system.Draw(canvas, 0, 0);
    canvas.Flush();
    EXPECT_EQ(Pixel(100, 100), 0x000000u);
}

} // namespace

// The scene of canvas_bench, shared with the benchmarks that compare against it: an 800 x 600
// background, 300 alpha sprites of 44 x 44, 50 rotated and scaled, 2000 additive particles,
// 500 glyphs; and that scene drawn by direct SDL calls, as a hand-written SDL loop would.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Color.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreImage.h"
#include "platform/TAsphyreImages.h"

namespace vosk::bench {

// The code builds one reproducible picture from arithmetic on indices and draws it with plain SDL
// calls. TBenchScene generates the images, font, particles and text lines once. TRawScene keeps a
// reference to that scene and fetches the textures from its images on each Draw. Draw paints into
// an off-screen texture and leaves it as the render target, so Present has to follow to show it on
// the output. Positions and scales come from static functions of the sprite index, so another
// drawing path can place the same sprites by calling them too.
constexpr int Sprites = 300, Rotated = 50, Particles = 2000, Glyphs = 500;

// Lays count patterns of w x h side by side in one RGBA strip. With alpha set, each pattern is a
// disc that fades with the squared distance from its own centre: for w = 44 the divisor is 485, so
// the centre gets 255, the left edge at dx = -22 gets 255 - 254 = 1, and the corners go below zero
// and are clamped to 0. The radius comes from w alone, so the fade suits square patterns.
inline std::unique_ptr<TAsphyreImage> MakeImage(const char* name, int w, int h, int count, bool alpha, uint8_t seed)
{
    const int tw = w * count;
    std::vector<uint8_t> rgba(size_t(tw) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < tw; ++x) {
            uint8_t* p = &rgba[(size_t(y) * tw + x) * 4];
            p[0] = uint8_t(x * 3 + seed);
            p[1] = uint8_t(y * 5 + seed);
            p[2] = uint8_t((x ^ y) + seed);
            // The remainder restarts dx in every pattern; without it only one disc would span the
            // whole strip.
            const int dx = x % w - w / 2, dy = y - h / 2;
            p[3] = alpha ? uint8_t(std::max(0, 255 - (dx * dx + dy * dy) * 255 / (w * w / 4 + 1))) : 255;
        }
    return std::make_unique<TAsphyreImage>(name, w, h, count, tw, h, std::move(rgba));
}

// Makes a strip of 96 cells of 8 x 12 for character codes 32 to 127. The pixels stay white and
// only alpha varies, so a colour modulation gives the text exactly the tint asked for. One pixel
// in three is clear, shifted by the glyph index, which makes blending matter.
inline std::unique_ptr<TAsphyreFont> MakeFont()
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

struct TParticle {
    float X, Y, Angle, Size;
    TColor Color;
};

// What the scene shows: its pictures, particles and lines of text.
struct TBenchScene {
    // Declared before the pointers below because members are initialised in this order and each of
    // them is the result of an Add on this list.
    TAsphyreImages Images;
    TAsphyreImage* Back = Images.Add(MakeImage("back", 800, 600, 1, false, 10));
    TAsphyreImage* Piece = Images.Add(MakeImage("piece", 44, 44, 8, true, 50));
    TAsphyreImage* Spark = Images.Add(MakeImage("spark", 16, 16, 1, true, 90));
    std::unique_ptr<TAsphyreFont> Font = MakeFont();
    std::vector<TParticle> Sparks;
    std::vector<std::string> Lines;

    TBenchScene()
    {
        // The values repeat with different periods: size runs from 0.5 to 1.499 over 1000
        // particles, alpha from 60 to 209 over 150, and green wraps at 256 through the cast.
        for (int i = 0; i < Particles; ++i)
            Sparks.push_back(TParticle { float((i * 13) % 800), float((i * 29) % 600), 0.05f * float(i),
                0.5f + 0.001f * float(i % 1000), MakeColor(255, uint8_t(i), 80, uint8_t(60 + i % 150)) });
        for (int i = 0; i < Glyphs / 50; ++i) {
            std::string line;
            // Codes stay within 33 to 122, so every character has a glyph in MakeFont and none is
            // a space.
            for (int k = 0; k < 50; ++k)
                line += char(33 + (i * 7 + k) % 90);
            Lines.push_back(line);
        }
    }
    // Where sprite I of the scene stands, and its scale when it is one of the rotated ones.
    static float SpriteX(int i) { return float((i * 37) % 756); }
    // The moduli 756 and 556 are the frame size less 44, so an unrotated sprite placed by its top
    // left corner stays wholly inside 800 x 600.
    static float SpriteY(int i) { return float((i * 53) % 556); }
    static float SpriteScale(int i) { return 0.6f + 0.01f * float(i % 50); }
};

// The scene by direct SDL calls into a target texture, then shown on the renderer's output.
class TRawScene {
public:
    // The scene is held by reference and must outlive this object. The renderer must too, since
    // the destructor frees a texture that belongs to it.
    TRawScene(SDL_Renderer* renderer, TBenchScene& scene)
        : m_renderer(renderer)
        , m_scene(scene)
        , m_target(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 800, 600))
    {
    }
    ~TRawScene() { SDL_DestroyTexture(m_target); }
    // A copy would destroy the same target texture a second time.
    TRawScene(const TRawScene&) = delete;
    TRawScene& operator=(const TRawScene&) = delete;

    void Draw()
    {
        SDL_Renderer* renderer = m_renderer;
        SDL_Texture* backTex = m_scene.Back->Texture(renderer);
        SDL_Texture* pieceTex = m_scene.Piece->Texture(renderer);
        SDL_Texture* sparkTex = m_scene.Spark->Texture(renderer);
        SDL_Texture* atlasTex = m_scene.Font->Atlas().Texture(renderer);
        // The target stays set after Draw returns; Present switches back to the output.
        SDL_SetRenderTarget(renderer, m_target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(backTex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, backTex, nullptr, nullptr);
        SDL_SetTextureBlendMode(pieceTex, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < Sprites + Rotated; ++i) {
            const SDL_Rect src { (i % 8) * 44, 0, 44, 44 };
            const float x = TBenchScene::SpriteX(i), y = TBenchScene::SpriteY(i);
            if (i < Sprites) {
                const SDL_FRect dst { x, y, 44, 44 };
                SDL_RenderCopyF(renderer, pieceTex, &src, &dst);
            } else {
                const float s = TBenchScene::SpriteScale(i);
                // Rotated sprites treat x, y as their centre, hence the shift by half the scaled
                // size. Sprite 300 has scale 0.6, so it is 26.4 wide and starts 13.2 left of x.
                const SDL_FRect dst { x - 22 * s, y - 22 * s, 44 * s, 44 * s };
                // SDL takes degrees while the scene's angle is 0.1 * i radians; the null centre
                // turns the sprite about the middle of dst.
                SDL_RenderCopyExF(renderer, pieceTex, &src, &dst, 0.1 * i * 180 / M_PI, nullptr, SDL_FLIP_NONE);
            }
        }
        // Rotated additive quads in one geometry call, built the obvious way.
        m_vertices.clear();
        m_indices.clear();
        for (const TParticle& p : m_scene.Sparks) {
            // Half the side of the 16-pixel spark after scaling, so the corners below can be
            // turned about the particle's position.
            const float h = 8 * p.Size, c = std::cos(p.Angle), s = std::sin(p.Angle);
            const SDL_Color col { ColorR(p.Color), ColorG(p.Color), ColorB(p.Color), ColorA(p.Color) };
            const int base = int(m_vertices.size());
            const float cx[4] = { -h, h, h, -h }, cy[4] = { -h, -h, h, h }, u[4] = { 0, 1, 1, 0 }, v[4] = { 0, 0, 1, 1 };
            for (int k = 0; k < 4; ++k)
                m_vertices.push_back({ { p.X + cx[k] * c - cy[k] * s, p.Y + cx[k] * s + cy[k] * c }, col, { u[k], v[k] } });
            // Two triangles share the corners 0 and 2. Adding base points them at this particle's
            // own four vertices; the second particle uses 4 to 7.
            for (int k : { 0, 1, 2, 0, 2, 3 })
                m_indices.push_back(base + k);
        }
        SDL_SetTextureBlendMode(sparkTex, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer, sparkTex, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
            int(m_indices.size()));
        SDL_SetTextureBlendMode(atlasTex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(atlasTex, 255, 128, 128);
        for (size_t i = 0; i < m_scene.Lines.size(); ++i) {
            float pen = 10;
            for (char ch : m_scene.Lines[i]) {
                const TGlyph& g = m_scene.Font->Glyph(uint8_t(ch));
                const SDL_Rect src { g.X, g.Y, g.W, g.H };
                const SDL_FRect dst { pen + g.OffsetX, 20 + float(i) * 16 + g.OffsetY, float(g.W), float(g.H) };
                SDL_RenderCopyF(renderer, atlasTex, &src, &dst);
                pen += g.Advance;
            }
        }
        // The modulation stays with the texture, so it is put back to white for whatever draws
        // with the atlas next.
        SDL_SetTextureColorMod(atlasTex, 255, 255, 255);
        // SDL may only have queued the calls so far; flushing makes a timer around Draw include
        // the actual drawing.
        SDL_RenderFlush(renderer);
    }

    void Present()
    {
        // The target texture must be released as render target before it can be copied to the
        // output.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Renderer* m_renderer;
    TBenchScene& m_scene;
    SDL_Texture* m_target;
    // Kept between frames so that clearing them retains their capacity and later frames fill 8000
    // vertices and 12000 indices without allocating again.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace vosk::bench

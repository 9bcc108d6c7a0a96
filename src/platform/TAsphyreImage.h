#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/BorderedPicture.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace vosk {

struct TPoint2i {
    int X = 0;
    int Y = 0;
};

// One named picture: an RGBA atlas (straight alpha) cut into equal patterns, laid out left to
// right, then top to bottom. PatternSize is the size of one pattern; VisibleSize the part of
// a pattern that is drawn (the rest is padding), normally the same.
class TAsphyreImage {
public:
    TAsphyreImage(std::string name, int patternWidth, int patternHeight, int patternCount,
        int textureWidth, int textureHeight, std::vector<uint8_t> rgba);
    ~TAsphyreImage();
    TAsphyreImage(const TAsphyreImage&) = delete;
    TAsphyreImage& operator=(const TAsphyreImage&) = delete;

    const std::string& Name() const { return m_name; }
    // Unique among all images ever made in this run: an address may be reused, this is not.
    uint64_t Id() const { return m_id; }
    TPoint2i PatternSize() const { return { m_patternWidth, m_patternHeight }; }
    TPoint2i VisibleSize() const { return { m_visibleWidth, m_visibleHeight }; }
    void SetVisibleSize(int w, int h)
    {
        m_visibleWidth = w;
        m_visibleHeight = h;
        m_borderedPatterns.clear();
    }
    int PatternCount() const { return m_patternCount; }
    int TextureWidth() const { return m_textureWidth; }
    int TextureHeight() const { return m_textureHeight; }
    const std::vector<uint8_t>& Pixels() const { return m_rgba; }

    // Texture-space rectangle of a pattern's visible part, in pixels; a pattern out of range
    // wraps modulo the count.
    void PatternRect(int pattern, int& x, int& y, int& w, int& h) const;

    // The GPU texture, created on first use for the renderer given, in the frame's ARGB format
    // so that copies to the frame need no conversion.
    SDL_Texture* Texture(SDL_Renderer* renderer);
    void ReleaseTexture();
    // The rectangle (texture pixels) as ARGB words inside a repeated one-pixel border, for the
    // canvas's own turned copies; built on first use. A whole pattern's copy is kept for good,
    // any other rectangle's until another is asked for.
    const TBorderedPicture& Bordered(int x, int y, int w, int h);
    // Call before destroying a renderer: the textures it owned are then forgotten, not freed twice.
    static void RendererDestroyed();

private:
    std::string m_name;
    uint64_t m_id;
    int m_patternWidth;
    int m_patternHeight;
    int m_visibleWidth;
    int m_visibleHeight;
    int m_patternCount;
    int m_textureWidth;
    int m_textureHeight;
    std::vector<uint8_t> m_rgba;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureRenderer = nullptr;
    uint64_t m_textureEpoch = 0;
    bool m_textureFailed = false;
    TBorderedPicture m_bordered;
    std::vector<TBorderedPicture> m_borderedPatterns;
    int m_borderedRect[4] = { 0, 0, -1, -1 };
};

} // namespace vosk

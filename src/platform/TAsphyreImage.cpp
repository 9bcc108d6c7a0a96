/*
 * Keeps an atlas's pixels in memory and makes two things from them on demand: an SDL texture, and
 * bordered copies of rectangles. The pixels stay after either is made, so a texture lost with its
 * renderer is built again by the next Texture call. A counter shared by all images tells whether a
 * texture's renderer may already have gone, which decides between destroying the texture and just
 * dropping the pointer.
 */
#include "platform/TAsphyreImage.h"


#include <SDL.h>

#include "platform/Diagnostics.h"

namespace vosk {

namespace {
// Bumped whenever a renderer is destroyed: SDL frees that renderer's textures with it, so a
// texture made under an older epoch must be forgotten, not destroyed again.
uint64_t g_rendererEpoch = 1;
// Incremented before use, so the first image gets 1 and no image has id 0.
uint64_t g_lastImageId = 0;
} // namespace

void TAsphyreImage::RendererDestroyed()
{
    ++g_rendererEpoch;
}

TAsphyreImage::TAsphyreImage(std::string name, int patternWidth, int patternHeight, int patternCount,
    int textureWidth, int textureHeight, std::vector<uint8_t> rgba)
    : m_name(std::move(name))
    , m_id(++g_lastImageId)
    , m_patternWidth(patternWidth)
    , m_patternHeight(patternHeight)
    , m_visibleWidth(patternWidth)
    , m_visibleHeight(patternHeight)
    , m_patternCount(patternCount > 0 ? patternCount : 1)
    , m_textureWidth(textureWidth)
    , m_textureHeight(textureHeight)
    , m_rgba(std::move(rgba))
{
    // Short data is padded with zero bytes and long data cut, so reads measured by the texture
    // size stay inside the buffer.
    m_rgba.resize(size_t(std::max(0, m_textureWidth)) * size_t(std::max(0, m_textureHeight)) * 4);
}

TAsphyreImage::~TAsphyreImage()
{
    ReleaseTexture();
}

void TAsphyreImage::PatternRect(int pattern, int& x, int& y, int& w, int& h) const
{
    // With 64 x 64 patterns in a texture 256 wide there are 4 columns, so pattern 6 lies at x 128,
    // y 64.
    const int columns = m_patternWidth > 0 ? std::max(1, m_textureWidth / m_patternWidth) : 1;
    int index = m_patternCount > 0 ? pattern % m_patternCount : 0;
    // The remainder keeps the sign of a negative pattern: -1 of 8 gives -1, which becomes 7.
    if (index < 0)
        index += m_patternCount;
    x = (index % columns) * m_patternWidth;
    y = (index / columns) * m_patternHeight;
    w = m_visibleWidth;
    h = m_visibleHeight;
}

SDL_Texture* TAsphyreImage::Texture(SDL_Renderer* renderer)
{
    if (m_texture && (m_textureEpoch != g_rendererEpoch || m_textureRenderer != renderer))
        ReleaseTexture();
    // A failure is remembered, so drawing each frame neither retries nor reports it again until
    // ReleaseTexture clears the flag.
    if (m_texture || !renderer || m_textureFailed)
        return m_texture;
    m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_textureWidth,
        m_textureHeight);
    std::vector<uint8_t> argb(m_rgba.size());
    const int pitch = m_textureWidth * 4;
    if (!m_texture
        || SDL_ConvertPixels(m_textureWidth, m_textureHeight, SDL_PIXELFORMAT_RGBA32, m_rgba.data(), pitch,
               SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0
        || SDL_UpdateTexture(m_texture, nullptr, argb.data(), pitch) != 0) {
        ReportProblem("cannot make a %d x %d texture for image \"%s\": %s", m_textureWidth,
            m_textureHeight, m_name.c_str(), SDL_GetError());
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
        m_textureFailed = true;
        return nullptr;
    }
    m_textureRenderer = renderer;
    m_textureEpoch = g_rendererEpoch;
    return m_texture;
}

const TBorderedPicture& TAsphyreImage::Bordered(int x, int y, int w, int h)
{
    // The corner is clamped first, then the size to what is left: x 250, w 20 in a width of 256
    // gives w 6.
    const int tw = std::max(0, m_textureWidth), th = std::max(0, m_textureHeight);
    x = std::clamp(x, 0, tw);
    y = std::clamp(y, 0, th);
    w = std::clamp(w, 0, tw - x);
    h = std::clamp(h, 0, th - y);
    // Sprites of one atlas drawn in turn would otherwise rebuild each other's copy every frame.
    if (m_patternWidth > 0 && m_patternHeight > 0 && w == m_visibleWidth && h == m_visibleHeight && x % m_patternWidth == 0
        && y % m_patternHeight == 0) {
        const int columns = std::max(1, tw / m_patternWidth);
        const int index = (y / m_patternHeight) * columns + x / m_patternWidth;
        if (index < m_patternCount) {
            if (m_borderedPatterns.empty())
                m_borderedPatterns.resize(size_t(m_patternCount));
            TBorderedPicture& pattern = m_borderedPatterns[size_t(index)];
            // Empty pixels mark a pattern not built yet.
            if (pattern.Pixels.empty())
                pattern.Build(m_rgba.data() + (size_t(y) * size_t(m_textureWidth) + size_t(x)) * 4, m_textureWidth, w, h);
            return pattern;
        }
    }
    const int rect[4] = { x, y, w, h };
    // The initial width of -1 matches no clamped rectangle, so the first request builds. A later
    // build overwrites the copy that earlier callers were given by reference.
    if (!std::equal(rect, rect + 4, m_borderedRect)) {
        std::copy(rect, rect + 4, m_borderedRect);
        m_bordered.Build(m_rgba.data() + (size_t(y) * size_t(m_textureWidth) + size_t(x)) * 4, m_textureWidth, w, h);
    }
    return m_bordered;
}

void TAsphyreImage::ReleaseTexture()
{
    if (m_texture && m_textureEpoch == g_rendererEpoch)
        SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_textureRenderer = nullptr;
    m_textureFailed = false;
}

} // namespace vosk

#include "platform/TAsphyreCanvas.h"

#include <cmath>

#include "platform/TAsphyreImage.h"
#include "platform/TurnedCopy.h"

namespace vosk {

namespace {

int NormalEffect(int effect)
{
    return (effect == EffectOpaque || effect == EffectAdd) ? effect : EffectBlend;
}

SDL_BlendMode BlendModeOf(int effect)
{
    switch (effect) {
    case EffectOpaque:
        return SDL_BLENDMODE_NONE;
    case EffectAdd:
        // Source weighted by its alpha, added to the destination: SDL's own additive mode.
        return SDL_BLENDMODE_ADD;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

SDL_Color ToSDL(TColor c)
{
    return SDL_Color { ColorR(c), ColorG(c), ColorB(c), ColorA(c) };
}

TColor Lerp(TColor a, TColor b, float t)
{
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (float(y) - float(x)) * t)); };
    return MakeColor(mix(ColorR(a), ColorR(b)), mix(ColorG(a), ColorG(b)), mix(ColorB(a), ColorB(b)),
        mix(ColorA(a), ColorA(b)));
}

} // namespace

TAsphyreCanvas::~TAsphyreCanvas()
{
    // The renderer may be gone already (it frees its textures); the device detaches us first.
    if (m_white && m_renderer)
        SDL_DestroyTexture(m_white);
    DropTurned();
    if (m_turned && m_renderer)
        SDL_DestroyTexture(m_turned);
}

void TAsphyreCanvas::Attach(SDL_Renderer* renderer)
{
    DropTurned();
    m_vertices.clear();
    m_indices.clear();
    m_texture = nullptr;
    if (m_white && renderer != m_renderer)
        SDL_DestroyTexture(m_white);
    if (m_turned && renderer != m_renderer)
        SDL_DestroyTexture(m_turned);
    if (renderer != m_renderer) {
        m_white = nullptr;
        m_turned = nullptr;
    }
    m_renderer = renderer;
    SDL_RendererInfo info {};
    m_software = m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Untextured quads are drawn with a white pixel: SDL applies the draw blend mode to
    // untextured geometry inconsistently across renderers, a texture's blend mode always.
    if (m_renderer && !m_white) {
        m_white = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint32_t white = 0xFFFFFFFF;
        if (m_white)
            SDL_UpdateTexture(m_white, nullptr, &white, 4);
    }
    BeginScene();
}

void TAsphyreCanvas::BeginScene()
{
    DropTurned();
    m_vertices.clear();
    m_indices.clear();
    m_texture = nullptr;
    ApplyClip();
}

void TAsphyreCanvas::ApplyClip()
{
    if (!m_renderer)
        return;
    if (m_clip.Left <= 0 && m_clip.Top <= 0 && m_clip.Right >= 800 && m_clip.Bottom >= 600) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r { m_clip.Left, m_clip.Top, std::max(0, m_clip.Width()), std::max(0, m_clip.Height()) };
    SDL_RenderSetClipRect(m_renderer, &r);
}

TPoint4 TAsphyreCanvas::RotatedQuad(float x, float y, float w, float h, float angle, float scaleX, float scaleY)
{
    const float hw = w * scaleX / 2, hh = h * scaleY / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    auto at = [&](float px, float py) { return TPoint2 { x + px * c - py * s, y + px * s + py * c }; };
    return { { at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh) } };
}

void TAsphyreCanvas::Begin(SDL_Texture* texture, int effect)
{
    SendTurned();
    effect = NormalEffect(effect);
    if (texture != m_texture || effect != m_effect) {
        Flush();
        m_texture = texture;
        m_effect = effect;
    }
}

void TAsphyreCanvas::PushQuad(const TPoint4& p, const TColor4& c, float u0, float v0, float u1, float v1)
{
    const int base = int(m_vertices.size());
    const float u[4] = { u0, u1, u1, u0 };
    const float v[4] = { v0, v0, v1, v1 };
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(SDL_Vertex { SDL_FPoint { p.P[i].X, p.P[i].Y }, ToSDL(c.C[i]), SDL_FPoint { u[i], v[i] } });
    // The software renderer's fast path for upright rectangles blends whatever the mode; the
    // other diagonal keeps such quads on its triangle path, which honours it.
    if (m_software && m_effect != EffectBlend) {
        const int idx[6] = { base, base + 1, base + 3, base + 1, base + 2, base + 3 };
        m_indices.insert(m_indices.end(), idx, idx + 6);
    } else {
        const int idx[6] = { base, base + 1, base + 2, base, base + 2, base + 3 };
        m_indices.insert(m_indices.end(), idx, idx + 6);
    }
}

void TAsphyreCanvas::PushRect(float left, float top, float right, float bottom, TColor c0, TColor c1, TColor c2,
    TColor c3, int effect)
{
    if (right <= left || bottom <= top)
        return;
    FillQuad(PointRect(left, top, right - left, bottom - top), TColor4 { { c0, c1, c2, c3 } }, effect);
}

void TAsphyreCanvas::Flush()
{
    SendTurned();
    if (m_indices.empty() || !m_renderer) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    const SDL_BlendMode mode = BlendModeOf(m_effect);
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, mode);
        SDL_SetTextureScaleMode(m_texture,
            m_antialias && m_texture != m_white ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
        int(m_indices.size()));
    ++m_batches;
    m_vertices.clear();
    m_indices.clear();
}

void TAsphyreCanvas::SetClipRect(const TRect& rect)
{
    // A pending turned picture may stay in memory: what is laid on it in memory keeps to the
    // clip, and the picture itself is sent unclipped, as it was drawn.
    if (!m_indices.empty())
        Flush();
    m_clip = rect;
    ApplyClip();
}

void TAsphyreCanvas::SetDirectCopies(bool on)
{
    Flush();
    m_directCopies = on;
}

void TAsphyreCanvas::SetAntialias(bool on)
{
    if (on == m_antialias)
        return;
    Flush();
    m_antialias = on;
}

// SDL's software renderer draws geometry that forms an upright rectangle through a fast path
// that always alpha-blends. Such quads with another effect are copied directly instead, which
// honours the blend mode; rotated quads take the triangle path, which is right as it is.
bool TAsphyreCanvas::CopyDirect(SDL_Texture* texture, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    effect = NormalEffect(effect);
    if (!m_software || !m_directCopies)
        return false;
    const TPoint2* p = points.P;
    if (p[0].Y != p[1].Y || p[1].X != p[2].X || p[2].Y != p[3].Y || p[3].X != p[0].X)
        return false;
    const TColor c = colors.C[0];
    if (colors.C[1] != c || colors.C[2] != c || colors.C[3] != c)
        return false;
    const float left = std::min(p[0].X, p[1].X), top = std::min(p[0].Y, p[3].Y);
    const SDL_FRect dst { left, top, std::fabs(p[1].X - p[0].X), std::fabs(p[3].Y - p[0].Y) };
    // SDL clips a stretched copy by cutting its source rectangle in whole texels, which shifts
    // the picture; under a clip, stretched pictures take the geometry path instead.
    const bool clipped = m_clip.Left > 0 || m_clip.Top > 0 || m_clip.Right < 800 || m_clip.Bottom < 600;
    if (clipped && texture != m_white && (std::fabs(dst.w - float(src.w)) > 0.01f || std::fabs(dst.h - float(src.h)) > 0.01f))
        return false;
    Flush();
    m_texture = nullptr;
    int flip = SDL_FLIP_NONE;
    if (p[1].X < p[0].X)
        flip |= SDL_FLIP_HORIZONTAL;
    if (p[3].Y < p[0].Y)
        flip |= SDL_FLIP_VERTICAL;
    if (texture == m_white) {
        // A stretched 1 x 1 texture under a clip rectangle loses its source pixel; fill instead.
        SDL_SetRenderDrawBlendMode(m_renderer, BlendModeOf(effect));
        SDL_SetRenderDrawColor(m_renderer, ColorR(c), ColorG(c), ColorB(c), ColorA(c));
        SDL_RenderFillRectF(m_renderer, &dst);
        ++m_batches;
        return true;
    }
    SDL_SetTextureBlendMode(texture, BlendModeOf(effect));
    SDL_SetTextureScaleMode(texture, m_antialias && texture != m_white ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, ColorR(c), ColorG(c), ColorB(c));
    SDL_SetTextureAlphaMod(texture, ColorA(c));
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_renderer, texture, &src, &dst);
    else
        SDL_RenderCopyExF(m_renderer, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++m_batches;
    return true;
}

namespace {

// Pictures with at least this many texels are turned by the canvas on the software renderer:
// SDL's rotated copy builds a whole stretched and turned surface every time, and its triangle
// filler overflows on quads much larger than this.
constexpr int LargeTexels = 256 * 256;

bool IsParallelogram(const TPoint2* p, float& w, float& h)
{
    const float ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y;
    const float bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y;
    w = std::sqrt(ax * ax + ay * ay);
    h = std::sqrt(bx * bx + by * by);
    const float eps = 0.01f * (w + h);
    return w >= 0.5f && h >= 0.5f && std::fabs(p[2].X - p[1].X - bx) <= eps && std::fabs(p[2].Y - p[1].Y - by) <= eps;
}

} // namespace

// The frame pixels a parallelogram may touch inside the clip (Rect), and where their centres
// lie in the picture's rectangle Src: the inverse of the quad's affine map. False when none.
bool TAsphyreCanvas::MapQuad(const TPoint4& points, const SDL_Rect& src, SDL_Rect& rect, TInverseMap& map) const
{
    const TPoint2* p = points.P;
    float minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].X);
        maxX = std::max(maxX, p[i].X);
        minY = std::min(minY, p[i].Y);
        maxY = std::max(maxY, p[i].Y);
    }
    if (!(minX > -1e6f && maxX < 1e6f && minY > -1e6f && maxY < 1e6f))
        return false;
    const int left = std::max({ 0, m_clip.Left, int(std::floor(minX)) });
    const int top = std::max({ 0, m_clip.Top, int(std::floor(minY)) });
    const int right = std::min({ 800, m_clip.Right, int(std::ceil(maxX)) });
    const int bottom = std::min({ 600, m_clip.Bottom, int(std::ceil(maxY)) });
    if (right <= left || bottom <= top)
        return false;
    const double ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y, bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y;
    const double det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-9)
        return false;
    map.DuDx = by / det * src.w;
    map.DuDy = -bx / det * src.w;
    map.DvDx = -ay / det * src.h;
    map.DvDy = ax / det * src.h;
    const double sx = left + 0.5 - p[0].X, sy = top + 0.5 - p[0].Y;
    map.U0 = (sx * by - sy * bx) / det * src.w;
    map.V0 = (ax * sy - ay * sx) / det * src.h;
    rect = SDL_Rect { left, top, right - left, bottom - top };
    return true;
}

// A large picture on any parallelogram: each visible frame pixel maps back into the picture and
// takes its sample (nearest or bilinear by the filtering); the result goes through one frame-sized
// streaming texture, copied without blending when every pixel of its rectangle got an opaque sample.
bool TAsphyreCanvas::CopyLarge(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    if (!m_software || !m_directCopies || src.w * src.h < LargeTexels)
        return false;
    const TPoint2* p = points.P;
    float w = 0, h = 0;
    if (!IsParallelogram(p, w, h))
        return false;
    const bool upright = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
    const bool clipped = m_clip.Left > 0 || m_clip.Top > 0 || m_clip.Right < 800 || m_clip.Bottom < 600;
    const bool stretched = std::fabs(w - float(src.w)) > 0.01f || std::fabs(h - float(src.h)) > 0.01f;
    if (upright && !(clipped && stretched))
        return false; // SDL's own copy is right and fast for these
    const TColor tint = colors.C[0];
    if (colors.C[1] != tint || colors.C[2] != tint || colors.C[3] != tint)
        return false;
    effect = NormalEffect(effect);
    Flush();
    m_texture = nullptr;
    SDL_Rect rect;
    TInverseMap map;
    if (!MapQuad(points, src, rect, map))
        return true; // nothing of it shows
    if (!m_turned) {
        m_turned = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
        if (!m_turned)
            return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_turned, &rect, &pixels, &pitch) != 0)
        return false;
    const TBorderedPicture& picture = image->Bordered(src.x, src.y, src.w, src.h);
    TTurnedOptions options;
    options.Bilinear = m_antialias;
    options.ForceOpaque = effect == EffectOpaque;
    int64_t inside = 0;
    const bool done = TurnedCopy(picture, map, TTurnedTarget { static_cast<uint32_t*>(pixels), pitch / 4, rect.w, rect.h },
        options, &inside);
    if (!done) {
        SDL_UnlockTexture(m_turned);
        return false;
    }
    const bool covered = inside == int64_t(rect.w) * rect.h;
    const bool opaque = effect == EffectOpaque || (effect == EffectBlend && picture.Opaque && ColorA(tint) == 255);
    if (covered && opaque && tint == ColorWhite) {
        m_turnedPending = true;
        m_turnedRect = rect;
        m_turnedPixels = static_cast<uint32_t*>(pixels);
        m_turnedPitch = pitch / 4;
        return true;
    }
    SDL_UnlockTexture(m_turned);
    SDL_SetTextureBlendMode(m_turned, covered && opaque ? SDL_BLENDMODE_NONE : BlendModeOf(effect));
    SDL_SetTextureColorMod(m_turned, ColorR(tint), ColorG(tint), ColorB(tint));
    SDL_SetTextureAlphaMod(m_turned, effect == EffectOpaque ? 255 : ColorA(tint));
    SDL_RenderCopy(m_renderer, m_turned, &rect, &rect);
    ++m_batches;
    return true;
}

// A picture drawn, untinted, over a pending turned picture and inside its rectangle is laid on
// in memory: SDL's blend of the same pixels costs several times more.
bool TAsphyreCanvas::ComposeTurned(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    if (!m_turnedPending)
        return false;
    effect = NormalEffect(effect);
    float w = 0, h = 0;
    if (effect == EffectAdd || colors.C[0] != ColorWhite || colors.C[1] != ColorWhite || colors.C[2] != ColorWhite
        || colors.C[3] != ColorWhite || !IsParallelogram(points.P, w, h) || src.w <= 0 || src.h <= 0)
        return false;
    // Placed as SDL's copies place the same quad, so that laying it on here looks the same: the
    // rectangle before turning, cut to whole pixels (SDL truncates its corner and size).
    const TPoint2* p = points.P;
    const float ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y, bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y;
    const float cx = (p[0].X + p[2].X) / 2, cy = (p[0].Y + p[2].Y) / 2;
    const float left = std::trunc(cx - w / 2), top = std::trunc(cy - h / 2);
    const float iw = std::trunc(w), ih = std::trunc(h);
    if (iw < 1 || ih < 1)
        return true; // SDL draws nothing of it either
    const float sa = iw / w, sb = ih / h;
    const float nx = left + iw / 2 - (ax * sa + bx * sb) / 2, ny = top + ih / 2 - (ay * sa + by * sb) / 2;
    const TPoint4 quad { { { nx, ny }, { nx + ax * sa, ny + ay * sa }, { nx + ax * sa + bx * sb, ny + ay * sa + by * sb },
        { nx + bx * sb, ny + by * sb } } };
    // Turned pictures are left to SDL: its rotated copy places them up to a pixel apart from the
    // exact quad, and small ones cost little there.
    if (ay != 0 || bx != 0)
        return false;
    const bool copy = std::fabs(iw - float(src.w)) < 0.01f && std::fabs(ih - float(src.h)) < 0.01f;
    SDL_Rect rect;
    TInverseMap map;
    if (!MapQuad(quad, src, rect, map))
        return true; // nothing of it shows
    if (!InsideTurned(rect))
        return false;
    const SDL_Rect& area = m_turnedRect;
    uint32_t* first = m_turnedPixels + size_t(rect.y - area.y) * size_t(m_turnedPitch) + size_t(rect.x - area.x);
    const TBorderedPicture& picture = image->Bordered(src.x, src.y, src.w, src.h);
    if (copy && ax > 0 && by > 0) {
        // Whole rows of the picture, from the pixel under the rectangle's first column and row.
        const int sx = rect.x - int(left), sy = rect.y - int(top);
        for (int y = 0; y < rect.h; ++y)
            BlendRow(first + size_t(y) * size_t(m_turnedPitch),
                &picture.Pixels[size_t(sy + y + 1) * size_t(picture.Stride()) + size_t(sx + 1)], rect.w, effect == EffectOpaque);
        return true;
    }
    TTurnedOptions options;
    options.Bilinear = m_antialias && !copy;
    options.ForceOpaque = effect == EffectOpaque;
    options.Blend = true;
    return TurnedCopy(picture, map, TTurnedTarget { first, m_turnedPitch, rect.w, rect.h }, options);
}

// Whether Rect lies inside both the pending turned picture and the clip.
bool TAsphyreCanvas::InsideTurned(const SDL_Rect& rect) const
{
    const SDL_Rect& area = m_turnedRect;
    return rect.x >= area.x && rect.y >= area.y && rect.x + rect.w <= area.x + area.w && rect.y + rect.h <= area.y + area.h
        && rect.x >= m_clip.Left && rect.y >= m_clip.Top && rect.x + rect.w <= m_clip.Right && rect.y + rect.h <= m_clip.Bottom;
}

// An upright fill of whole pixels, of one colour or shaded downwards, laid over a pending turned
// picture in memory: the rounded GUI forms are hundreds of small fills, each a call into SDL.
bool TAsphyreCanvas::ComposeFill(const TPoint4& points, const TColor4& colors, int effect)
{
    if (!m_turnedPending)
        return false;
    effect = NormalEffect(effect);
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if ((effect != EffectBlend && effect != EffectOpaque) || c[0] != c[1] || c[3] != c[2])
        return false;
    if (!(p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X && p[0].X < p[1].X && p[0].Y < p[3].Y))
        return false;
    for (int i = 0; i < 4; ++i)
        if (p[i].X != std::floor(p[i].X) || p[i].Y != std::floor(p[i].Y) || std::fabs(p[i].X) > 4096 || std::fabs(p[i].Y) > 4096)
            return false;
    const int left = int(p[0].X), top = int(p[0].Y), width = int(p[1].X) - left, height = int(p[3].Y) - top;
    if (!InsideTurned(SDL_Rect { left, top, width, height }))
        return false;
    for (int y = 0; y < height; ++y) {
        // The colour at the row's pixel centres, as FillRows gives it.
        const TColor rc = c[0] == c[3] ? c[0] : Lerp(c[0], c[3], (float(y) + 0.5f) / float(height));
        const uint32_t argb = (uint32_t(ColorA(rc)) << 24) | (uint32_t(ColorR(rc)) << 16) | (uint32_t(ColorG(rc)) << 8) | ColorB(rc);
        FillRow(m_turnedPixels + size_t(top + y - m_turnedRect.y) * size_t(m_turnedPitch) + size_t(left - m_turnedRect.x), argb,
            width, effect == EffectOpaque);
    }
    return true;
}

// The pending turned picture goes to the frame, as an opaque copy.
void TAsphyreCanvas::SendTurned()
{
    if (!m_turnedPending)
        return;
    m_turnedPending = false;
    SDL_UnlockTexture(m_turned);
    SDL_SetTextureBlendMode(m_turned, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(m_turned, 255, 255, 255);
    SDL_SetTextureAlphaMod(m_turned, 255);
    // Its rectangle was cut to the clip of its time; a clip set since must not cut it again.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_turned, &m_turnedRect, &m_turnedRect);
    ApplyClip();
    ++m_batches;
}

void TAsphyreCanvas::DropTurned()
{
    if (m_turnedPending && m_turned && m_renderer)
        SDL_UnlockTexture(m_turned);
    m_turnedPending = false;
}

// A fill whose colour changes only downwards, as one flat fill per row: SDL's software triangle
// filler is many times slower for the large gradient panels of the menus.
bool TAsphyreCanvas::FillRows(const TPoint4& points, const TColor4& colors, int effect)
{
    if (!m_software || !m_directCopies)
        return false;
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if (c[0] != c[1] || c[3] != c[2] || c[0] == c[3])
        return false;
    if (!(p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X && p[0].X < p[1].X && p[0].Y < p[3].Y))
        return false;
    for (int i = 0; i < 4; ++i)
        if (p[i].X != std::floor(p[i].X) || p[i].Y != std::floor(p[i].Y))
            return false;
    Flush();
    m_texture = nullptr;
    const int left = int(p[0].X), top = int(p[0].Y), width = int(p[1].X) - left, height = int(p[3].Y) - top;
    SDL_SetRenderDrawBlendMode(m_renderer, BlendModeOf(NormalEffect(effect)));
    // Only the rows inside the clip are worth a call; SDL clips each row's ends.
    const int first = std::max(top, m_clip.Top), last = std::min(top + height, m_clip.Bottom);
    for (int y = first; y < last; ++y) {
        // The colour at the row's pixel centres, as the triangles would interpolate it.
        const TColor rc = Lerp(c[0], c[3], (float(y - top) + 0.5f) / float(height));
        SDL_SetRenderDrawColor(m_renderer, ColorR(rc), ColorG(rc), ColorB(rc), ColorA(rc));
        const SDL_Rect row { left, y, width, 1 };
        SDL_RenderFillRect(m_renderer, &row);
    }
    ++m_batches;
    return true;
}

// On the software renderer a turned rectangle is cheaper as a rotated copy than as two
// rasterised triangles.
bool TAsphyreCanvas::CopyRotated(SDL_Texture* texture, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    if (!m_software || !m_directCopies || texture == m_white) // a turned 1 x 1 stretch loses its pixel
        return false;
    const TPoint2* p = points.P;
    const float ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y; // along the top edge
    const float bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y; // down the left edge
    const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
    if (w < 0.5f || h < 0.5f)
        return false;
    const float eps = 0.01f * (w + h);
    if (std::fabs(p[2].X - p[1].X - bx) > eps || std::fabs(p[2].Y - p[1].Y - by) > eps || std::fabs(ax * bx + ay * by) > eps * (w + h))
        return false;
    if (ay == 0 && bx == 0)
        return false; // upright: the geometry path copies those already
    const TColor c = colors.C[0];
    if (colors.C[1] != c || colors.C[2] != c || colors.C[3] != c)
        return false;
    Flush();
    m_texture = nullptr;
    const bool mirrored = ax * by - ay * bx < 0;
    const float cx = (p[0].X + p[2].X) / 2, cy = (p[0].Y + p[2].Y) / 2;
    const SDL_FRect dst { cx - w / 2, cy - h / 2, w, h };
    const double degrees = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureBlendMode(texture, BlendModeOf(NormalEffect(effect)));
    SDL_SetTextureScaleMode(texture, m_antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, ColorR(c), ColorG(c), ColorB(c));
    SDL_SetTextureAlphaMod(texture, ColorA(c));
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++m_batches;
    return true;
}

void TAsphyreCanvas::TexMapRegion(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, float u0,
    float v0, float u1, float v1, int effect)
{
    if (!image || !m_renderer)
        return;
    SDL_Texture* texture = image->Texture(m_renderer);
    if (!texture)
        return;
    if (m_software) {
        const SDL_Rect src { int(std::min(u0, u1)), int(std::min(v0, v1)), int(std::fabs(u1 - u0)), int(std::fabs(v1 - v0)) };
        if (ComposeTurned(image, points, colors, src, effect))
            return;
        if (CopyLarge(image, points, colors, src, effect))
            return;
        if (CopyDirect(texture, points, colors, src, effect))
            return;
        if (CopyRotated(texture, points, colors, src, effect))
            return;
    }
    Begin(texture, effect);
    const float tw = float(image->TextureWidth()), th = float(image->TextureHeight());
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if (m_software && p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X
        && p[1].X - p[0].X == u1 - u0 && p[3].Y - p[0].Y == v1 - v0 && (c[1] != c[0] || c[2] != c[0] || c[3] != c[0])) {
        // SDL's software triangles spread an unstretched upright span of n texels as if it were
        // n - 1 wide: the last column and row go and one in the middle doubles (gradient text
        // loses the foot of its letters). One texel more at the far ends puts every pixel on its
        // own texel and never reaches the extra one. A quad of one colour SDL copies as a
        // rectangle, which is right already.
        u1 += 1;
        v1 += 1;
    }
    PushQuad(points, colors, u0 / tw, v0 / th, u1 / tw, v1 / th);
}

void TAsphyreCanvas::TexMap(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, int pattern, int effect)
{
    if (!image)
        return;
    int x, y, w, h;
    image->PatternRect(pattern, x, y, w, h);
    TexMapRegion(image, points, colors, float(x), float(y), float(x + w), float(y + h), effect);
}

void TAsphyreCanvas::Draw(TAsphyreImage* image, float x, float y, int pattern, int effect)
{
    if (!image)
        return;
    const TPoint2i size = image->VisibleSize();
    TexMap(image, PointRect(x, y, float(size.X), float(size.Y)), Color4(ColorWhite), pattern, effect);
}

void TAsphyreCanvas::DrawScaled(TAsphyreImage* image, float x, float y, float scaleX, float scaleY, int pattern,
    TColor tint, int effect)
{
    if (!image)
        return;
    const TPoint2i size = image->VisibleSize();
    const float w = size.X * std::fabs(scaleX), h = size.Y * std::fabs(scaleY);
    // A negative scale mirrors the picture inside the same rectangle.
    const float x0 = scaleX < 0 ? x + w : x, x1 = scaleX < 0 ? x : x + w;
    const float y0 = scaleY < 0 ? y + h : y, y1 = scaleY < 0 ? y : y + h;
    TexMap(image, TPoint4 { { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } } }, Color4(tint), pattern, effect);
}

void TAsphyreCanvas::DrawRotated(TAsphyreImage* image, float x, float y, float angle, float scale, TColor color,
    int pattern, int effect)
{
    DrawRotated(image, x, y, angle, scale, scale, color, pattern, effect);
}

void TAsphyreCanvas::DrawRotated(TAsphyreImage* image, float x, float y, float angle, float scaleX, float scaleY,
    TColor color, int pattern, int effect)
{
    if (!image)
        return;
    const TPoint2i size = image->VisibleSize();
    TexMap(image, RotatedQuad(x, y, float(size.X), float(size.Y), angle, scaleX, scaleY), Color4(color), pattern, effect);
}

void TAsphyreCanvas::FillQuad(const TPoint4& points, const TColor4& colors, int effect)
{
    if (!m_renderer)
        return;
    if (ComposeFill(points, colors, effect))
        return;
    if (CopyDirect(m_white, points, colors, SDL_Rect { 0, 0, 1, 1 }, effect))
        return;
    if (FillRows(points, colors, effect))
        return;
    Begin(m_white, effect);
    PushQuad(points, colors, 0.5f, 0.5f, 0.5f, 0.5f);
}

void TAsphyreCanvas::FillRect(int left, int top, int width, int height, TColor color, int effect)
{
    if (width <= 0 || height <= 0)
        return;
    FillQuad(PointRect(float(left), float(top), float(width), float(height)), Color4(color), effect);
}

void TAsphyreCanvas::FrameQuad(const TPoint4& points, const TColor4& colors, int effect)
{
    if (!m_renderer)
        return;
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    const bool axisAligned = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X
        && p[0].X < p[1].X && p[0].Y < p[3].Y;
    if (!axisAligned) {
        for (int i = 0; i < 4; ++i)
            Line(p[i].X, p[i].Y, p[(i + 1) % 4].X, p[(i + 1) % 4].Y, c[i], c[(i + 1) % 4], effect);
        return;
    }
    // The one-pixel border just inside the rectangle, its four sides not overlapping, so a
    // translucent frame has no darker corners.
    const float l = p[0].X, t = p[0].Y, r = p[1].X, b = p[3].Y;
    const float h = b - t;
    auto down = [&](TColor top, TColor bottom, float yy) { return Lerp(top, bottom, h > 0 ? (yy - t) / h : 0); };
    PushRect(l, t, r, t + 1, c[0], c[1], down(c[1], c[2], t + 1), down(c[0], c[3], t + 1), effect);
    if (b - 1 > t)
        PushRect(l, b - 1, r, b, down(c[0], c[3], b - 1), down(c[1], c[2], b - 1), c[2], c[3], effect);
    if (b - 1 > t + 1) {
        PushRect(l, t + 1, l + 1, b - 1, down(c[0], c[3], t + 1), down(c[0], c[3], t + 1), down(c[0], c[3], b - 1),
            down(c[0], c[3], b - 1), effect);
        if (r - 1 > l)
            PushRect(r - 1, t + 1, r, b - 1, down(c[1], c[2], t + 1), down(c[1], c[2], t + 1), down(c[1], c[2], b - 1),
                down(c[1], c[2], b - 1), effect);
    }
}

void TAsphyreCanvas::Line(float x1, float y1, float x2, float y2, TColor c1, TColor c2, int effect)
{
    if (!m_renderer)
        return;
    // A one-pixel-wide band through the pixel centres of both end points, ends included.
    const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
    float dx = bx - ax, dy = by - ay;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-6f) {
        PushRect(x1, y1, x1 + 1, y1 + 1, c1, c1, c1, c1, effect);
        return;
    }
    dx = dx / len * 0.5f;
    dy = dy / len * 0.5f;
    const TPoint4 q { { { ax - dx + dy, ay - dy - dx }, { bx + dx + dy, by + dy - dx }, { bx + dx - dy, by + dy + dx },
        { ax - dx - dy, ay - dy + dx } } };
    FillQuad(q, TColor4 { { c1, c2, c2, c1 } }, effect);
}

} // namespace vosk

#include "platform/TAsphyreCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/TAsphyreImage.h"
#include "platform/raster/AddedCopy.h"
#include "platform/raster/BorderedPicture.h"
#include "platform/raster/ShadedRow.h"
#include "platform/raster/TargetHoles.h"
#include "platform/raster/TurnedCopy.h"
#include "platform/raster/UprightRows.h"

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

// A quad whose edges run along the frame's axes.
bool Upright(const TPoint2* p)
{
    return p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
}

// The same, its first corner the top-left one: neither mirrored nor empty.
bool UprightForward(const TPoint2* p)
{
    return Upright(p) && p[0].X < p[1].X && p[0].Y < p[3].Y;
}

} // namespace

TAsphyreCanvas::~TAsphyreCanvas()
{
    // The renderer may be gone already (it frees its textures); the device detaches us first.
    if (m_white && m_renderer)
        SDL_DestroyTexture(m_white);
    if (m_turned && m_renderer)
        SDL_DestroyTexture(m_turned);
}

void TAsphyreCanvas::Attach(SDL_Renderer* renderer, SDL_Surface* frame)
{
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
    const bool usable = frame && frame->format->format == SDL_PIXELFORMAT_ARGB8888 && frame->w == 800 && frame->h == 600
        && !SDL_MUSTLOCK(frame);
    m_frame = renderer && usable ? frame : nullptr;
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
    m_clearPending = false;
    m_deferredCount = 0;
    m_vertices.clear();
    m_indices.clear();
    m_texture = nullptr;
    m_sdlQueued = true; // the device may clear the frame through SDL before drawing
    ApplyClip();
}

void TAsphyreCanvas::BeginFrame()
{
    BeginScene();
    m_scaled.NextFrame();
}

void TAsphyreCanvas::Clear(TColor color)
{
    if (!m_renderer)
        return;
    FlushBatch();
    if (InMemory()) {
        m_clearPending = true;
        m_clearPixel = 0xFF000000u | (uint32_t(ColorR(color)) << 16) | (uint32_t(ColorG(color)) << 8) | ColorB(color);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, ColorR(color), ColorG(color), ColorB(color), 255);
    SDL_RenderClear(m_renderer);
    Queued();
}

// The clear asked for at the start of the frame, made now that something else is drawn.
void TAsphyreCanvas::MakeClear()
{
    if (!m_clearPending)
        return;
    m_clearPending = false;
    FlushSdl();
    auto* row = static_cast<uint8_t*>(m_frame->pixels);
    for (int y = 0; y < 600; ++y, row += m_frame->pitch)
        std::fill_n(reinterpret_cast<uint32_t*>(row), 800, m_clearPixel);
}

// Whatever SDL still holds, drawn into the frame.
void TAsphyreCanvas::FlushSdl()
{
    if (m_sdlQueued) {
        SDL_RenderFlush(m_renderer);
        m_sdlQueued = false;
    }
}

// The frame's pixel at (X, Y), once everything queued before has been drawn into it.
uint32_t* TAsphyreCanvas::FramePixels(int x, int y)
{
    Flush();
    m_texture = nullptr;
    FlushSdl();
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_frame->pixels) + size_t(y) * size_t(m_frame->pitch)) + x;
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
    effect = NormalEffect(effect);
    if (texture != m_texture || effect != m_effect) {
        FlushBatch();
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
    MakeClear();
    RunDeferred();
    FlushBatch();
}

// A copy laid on in memory, held back while later copies may still cover parts of it; null when
// it must be drawn now. Held copies start with a large turned picture (the sky behind a level,
// under its panels and board) and end with the first draw of any other kind.
TAsphyreCanvas::TDeferredCopy* TAsphyreCanvas::Defer(const TAsphyreImage* image, const SDL_Rect& src,
    const TBorderedPicture& picture)
{
    // Geometry queued before must be drawn first, and it is drawn after whatever is held.
    if (!m_indices.empty() || m_deferredCount == DeferredCapacity)
        return nullptr;
    TDeferredCopy& held = m_deferred[m_deferredCount++];
    held = TDeferredCopy {};
    held.Image = image;
    held.Src = src;
    held.Picture = &picture;
    return &held;
}

// An image keeps one bordered copy for a rectangle that is not one of its patterns: drawing
// another rectangle of an image whose copy is held rebuilds it, so what is held is drawn first.
void TAsphyreCanvas::KeepDeferredPictures(const TAsphyreImage* image, const SDL_Rect& src)
{
    for (int i = 0; i < m_deferredCount; ++i) {
        const SDL_Rect& held = m_deferred[i].Src;
        if (m_deferred[i].Image == image && (held.x != src.x || held.y != src.y || held.w != src.w || held.h != src.h)) {
            RunDeferred();
            return;
        }
    }
}

// The held copies, in order, each leaving alone what opaque copies after it cover.
void TAsphyreCanvas::RunDeferred()
{
    const int count = m_deferredCount;
    if (count == 0)
        return;
    m_deferredCount = 0;
    // What SDL holds was drawn before them; geometry queued since is drawn after them.
    MakeClear();
    FlushSdl();
    auto* frame = static_cast<uint32_t*>(m_frame->pixels);
    const int pitch = m_frame->pitch / 4;
    for (int i = 0; i < count; ++i) {
        const TDeferredCopy& copy = m_deferred[i];
        // The largest of the later opaque parts over this copy.
        TTargetHoles holes;
        for (int j = i + 1; j < count; ++j) {
            SDL_Rect hidden;
            if (m_deferred[j].Solid.w <= 0 || !SDL_IntersectRect(&m_deferred[j].Solid, &copy.Rect, &hidden))
                continue;
            int slot = holes.Count;
            if (slot == TTargetHoles::Capacity) {
                slot = 0;
                for (int k = 1; k < holes.Count; ++k)
                    if (holes.Rects[k].W * holes.Rects[k].H < holes.Rects[slot].W * holes.Rects[slot].H)
                        slot = k;
                if (holes.Rects[slot].W * holes.Rects[slot].H >= hidden.w * hidden.h)
                    continue;
            } else {
                ++holes.Count;
            }
            holes.Rects[slot] = TTargetHoles::TRect { hidden.x - copy.Rect.x, hidden.y - copy.Rect.y, hidden.w, hidden.h };
        }
        uint32_t* first = frame + size_t(copy.Rect.y) * size_t(pitch) + size_t(copy.Rect.x);
        if (copy.Turned) {
            TurnedCopy(*copy.Picture, copy.Map, TTurnedTarget { first, pitch, copy.Rect.w, copy.Rect.h, &holes }, copy.Options);
            continue;
        }
        LayUpright(*copy.Picture, copy.Rect.x - copy.Left, copy.Rect.y - copy.Top, first, pitch, copy.Rect.w, copy.Rect.h,
            copy.OpaqueEffect, &holes);
    }
}

void TAsphyreCanvas::FlushBatch()
{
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
    MakeClear();
    RunDeferred();
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
        int(m_indices.size()));
    Queued();
    ++m_batches;
    m_vertices.clear();
    m_indices.clear();
}

void TAsphyreCanvas::SetClipRect(const TRect& rect)
{
    if (!m_indices.empty())
        FlushBatch();
    m_clip = rect;
    ApplyClip();
}

void TAsphyreCanvas::SetDirectCopies(bool on)
{
    Flush();
    m_directCopies = on;
}

void TAsphyreCanvas::SetComposeInMemory(bool on)
{
    Flush();
    m_composeInMemory = on;
}

void TAsphyreCanvas::SetAntialias(bool on)
{
    if (on == m_antialias)
        return;
    FlushBatch();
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
    if (!Upright(p))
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
        Queued();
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
    Queued();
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

// Whether Map puts the centre of every frame pixel inside Picture, with Rect the whole frame: the
// quad is convex, so its four corner pixels tell.
bool TAsphyreCanvas::CoversFrame(const SDL_Rect& rect, const TInverseMap& map, const TBorderedPicture& picture) const
{
    if (rect.x != 0 || rect.y != 0 || rect.w != 800 || rect.h != 600)
        return false;
    for (const int y : { 0, 599 })
        for (const int x : { 0, 799 }) {
            const double u = map.U0 + x * map.DuDx + y * map.DuDy, v = map.V0 + x * map.DvDx + y * map.DvDy;
            if (!(u >= 0.5 && u <= picture.Width - 0.5 && v >= 0.5 && v <= picture.Height - 0.5))
                return false;
        }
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
    const bool upright = Upright(p);
    const bool clipped = m_clip.Left > 0 || m_clip.Top > 0 || m_clip.Right < 800 || m_clip.Bottom < 600;
    const bool stretched = std::fabs(w - float(src.w)) > 0.01f || std::fabs(h - float(src.h)) > 0.01f;
    if (upright && !(clipped && stretched))
        return false; // SDL's own copy is right and fast for these
    const TColor tint = colors.C[0];
    if (colors.C[1] != tint || colors.C[2] != tint || colors.C[3] != tint)
        return false;
    effect = NormalEffect(effect);
    SDL_Rect rect;
    TInverseMap map;
    if (!MapQuad(points, src, rect, map))
        return true; // nothing of it shows
    const TBorderedPicture& picture = image->Bordered(src.x, src.y, src.w, src.h);
    TTurnedOptions options;
    options.Bilinear = m_antialias;
    options.ForceOpaque = effect == EffectOpaque;
    if (InMemory() && tint == ColorWhite && effect != EffectAdd) {
        // Straight into the frame; an opaque copy writes its whole rectangle, as SDL's would. An
        // opaque picture needs no blending where it lies (the frame's alpha is never shown).
        options.Blend = effect != EffectOpaque;
        options.ForceOpaque = options.ForceOpaque || picture.Opaque;
        if (!TurnedCopyAccepts(picture, map))
            return false;
        if (options.ForceOpaque && CoversFrame(rect, map, picture))
            m_clearPending = false; // every pixel of it is written over
        TDeferredCopy* held = Defer(image, src, picture);
        if (!held)
            return TurnedCopy(picture, map, TTurnedTarget { FramePixels(rect.x, rect.y), m_frame->pitch / 4, rect.w, rect.h },
                options);
        held->Turned = true;
        held->Map = map;
        held->Options = options;
        held->Rect = rect;
        return true;
    }
    Flush();
    m_texture = nullptr;
    if (!m_turned) {
        m_turned = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
        if (!m_turned)
            return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_turned, &rect, &pixels, &pitch) != 0)
        return false;
    int64_t inside = 0;
    const bool done = TurnedCopy(picture, map, TTurnedTarget { static_cast<uint32_t*>(pixels), pitch / 4, rect.w, rect.h },
        options, &inside);
    SDL_UnlockTexture(m_turned);
    if (!done)
        return false;
    const bool covered = inside == int64_t(rect.w) * rect.h;
    const bool opaque = effect == EffectOpaque || (effect == EffectBlend && picture.Opaque && ColorA(tint) == 255);
    SDL_SetTextureBlendMode(m_turned, covered && opaque ? SDL_BLENDMODE_NONE : BlendModeOf(effect));
    SDL_SetTextureColorMod(m_turned, ColorR(tint), ColorG(tint), ColorB(tint));
    SDL_SetTextureAlphaMod(m_turned, effect == EffectOpaque ? 255 : ColorA(tint));
    SDL_RenderCopy(m_renderer, m_turned, &rect, &rect);
    Queued();
    ++m_batches;
    return true;
}

// An untinted upright picture at its own size is laid on the frame in memory, blended exactly
// as SDL's copy would: that costs less than SDL's blit, and no flush is needed before the next
// fill or picture laid on in memory. Stretched pictures are left to SDL, whose scaling is both
// cheaper and the look the game was drawn with.
bool TAsphyreCanvas::ComposeCopy(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    if (!InMemory())
        return false;
    effect = NormalEffect(effect);
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if (effect == EffectAdd || c[0] != ColorWhite || c[1] != ColorWhite || c[2] != ColorWhite || c[3] != ColorWhite
        || src.w <= 0 || src.h <= 0)
        return false;
    if (!Upright(p))
        return false;
    const float w = p[1].X - p[0].X, h = p[3].Y - p[0].Y;
    if (std::fabs(w - float(src.w)) >= 0.01f || std::fabs(h - float(src.h)) >= 0.01f)
        return false; // stretched or mirrored
    // Placed as SDL places a copy: its corner truncated to whole pixels.
    if (!(std::fabs(p[0].X) < 1e6f && std::fabs(p[0].Y) < 1e6f))
        return false;
    const int left = int(std::trunc(p[0].X)), top = int(std::trunc(p[0].Y));
    const int x0 = std::max({ left, m_clip.Left, 0 }), x1 = std::min({ left + src.w, m_clip.Right, 800 });
    const int y0 = std::max({ top, m_clip.Top, 0 }), y1 = std::min({ top + src.h, m_clip.Bottom, 600 });
    if (x1 <= x0 || y1 <= y0)
        return true; // nothing of it shows
    const TBorderedPicture& picture = image->Bordered(src.x, src.y, src.w, src.h);
    if (m_deferredCount > 0) {
        if (TDeferredCopy* held = Defer(image, src, picture)) {
            held->Rect = SDL_Rect { x0, y0, x1 - x0, y1 - y0 };
            held->Left = left;
            held->Top = top;
            held->OpaqueEffect = effect == EffectOpaque;
            if (held->OpaqueEffect)
                held->Solid = held->Rect;
            else if (const TSolidRect& part = picture.Solid(); part.W > 0) {
                const SDL_Rect solid { left + part.X, top + part.Y, part.W, part.H };
                SDL_IntersectRect(&solid, &held->Rect, &held->Solid);
            }
            return true;
        }
    }
    LayUpright(picture, x0 - left, y0 - top, FramePixels(x0, y0), m_frame->pitch / 4, x1 - x0, y1 - y0, effect == EffectOpaque,
        nullptr);
    return true;
}

// A small picture added to the frame at any angle and size, tinted (the particles of a burst),
// sampled and added in memory. SDL's rotated copy builds
// and frees a turned surface for every particle, several mallocs and microseconds each, which
// made the frames after a match the slowest of a level.
bool TAsphyreCanvas::ComposeAdded(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    if (!InMemory() || NormalEffect(effect) != EffectAdd || src.w <= 0 || src.h <= 0 || src.w * src.h >= LargeTexels)
        return false;
    const TColor tint = colors.C[0];
    if (colors.C[1] != tint || colors.C[2] != tint || colors.C[3] != tint)
        return false;
    float w = 0, h = 0;
    if (!IsParallelogram(points.P, w, h))
        return false;
    if (ColorA(tint) == 0)
        return true; // adds nothing
    SDL_Rect rect;
    TInverseMap map;
    if (!MapQuad(points, src, rect, map))
        return true; // nothing of it shows
    return AddTurned(image->Bordered(src.x, src.y, src.w, src.h), map, m_antialias, tint, FramePixels(rect.x, rect.y),
        m_frame->pitch / 4, rect.w, rect.h);
}

// An untinted upright picture stretched to another size is laid on the frame from a stretched
// copy kept from frame to frame, made by SDL's own stretch: SDL's stretched copy gives the same
// pixels (exactly when filtering), but stretches the picture again into a new surface every time.
bool TAsphyreCanvas::ComposeScaled(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect)
{
    if (!InMemory() || src.w <= 0 || src.h <= 0)
        return false;
    effect = NormalEffect(effect);
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if (effect == EffectAdd || c[0] != ColorWhite || c[1] != ColorWhite || c[2] != ColorWhite || c[3] != ColorWhite)
        return false;
    if (!UprightForward(p))
        return false;
    // Under a clip SDL cuts a stretched copy's source in whole texels; those stay with SDL (see CopyDirect).
    if (m_clip.Left > 0 || m_clip.Top > 0 || m_clip.Right < 800 || m_clip.Bottom < 600)
        return false;
    if (!(std::fabs(p[0].X) < 1e6f && std::fabs(p[0].Y) < 1e6f && p[1].X - p[0].X < 1e6f && p[3].Y - p[0].Y < 1e6f))
        return false;
    // Placed as SDL places a copy: corner and size cut to whole pixels.
    const int left = int(std::trunc(p[0].X)), top = int(std::trunc(p[0].Y));
    const int w = int(std::trunc(p[1].X - p[0].X)), h = int(std::trunc(p[3].Y - p[0].Y));
    if (w == src.w && h == src.h)
        return false; // not stretched: ComposeCopy's
    if (w < 1 || h < 1)
        return true; // SDL draws nothing of it either
    const TScaledPicture* scaled = m_scaled.Get(*image, src, w, h, m_antialias);
    if (!scaled)
        return false;
    const int x0 = std::max(left, 0), x1 = std::min(left + w, 800), y0 = std::max(top, 0), y1 = std::min(top + h, 600);
    if (x1 <= x0 || y1 <= y0)
        return true; // nothing of it shows
    uint32_t* first = FramePixels(x0, y0);
    const int pitch = m_frame->pitch / 4;
    for (int y = y0; y < y1; ++y)
        BlendRow(first + size_t(y - y0) * size_t(pitch), &scaled->Pixels[size_t(y - top) * size_t(w) + size_t(x0 - left)], x1 - x0,
            effect == EffectOpaque);
    return true;
}

// An upright picture shaded from top to bottom (text, mostly), or tinted and stretched, or a
// stretched glyph, is laid on the frame in memory, each frame pixel taking the texel under its
// centre: SDL's triangles spread such quads a texel short and its stretched copies round their
// own way, which cuts rows and columns off letters, and the triangles cost far more.
bool TAsphyreCanvas::ComposeShaded(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src,
    int effect, bool glyph)
{
    if (!InMemory() || NormalEffect(effect) != EffectBlend || src.w <= 0 || src.h <= 0)
        return false;
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if (!UprightForward(p))
        return false;
    if (c[0] != c[1] || c[3] != c[2])
        return false;
    const float w = p[1].X - p[0].X, h = p[3].Y - p[0].Y;
    const bool stretched = std::fabs(w - float(src.w)) >= 0.01f || std::fabs(h - float(src.h)) >= 0.01f;
    // SDL's copies draw unstretched pictures of one colour exactly, and cheaply; its stretched
    // copies cost less than this, so only glyphs, which must keep every row, are drawn here then.
    if (c[0] == c[3] && (!stretched || (c[0] == ColorWhite && !glyph)))
        return false;
    if (!(std::fabs(p[0].X) < 1e6f && std::fabs(p[0].Y) < 1e6f && w < 1e6f && h < 1e6f))
        return false;
    const int x0 = std::max({ int(std::floor(p[0].X)), m_clip.Left, 0 }), x1 = std::min({ int(std::ceil(p[1].X)), m_clip.Right, 800 });
    const int y0 = std::max({ int(std::floor(p[0].Y)), m_clip.Top, 0 }), y1 = std::min({ int(std::ceil(p[3].Y)), m_clip.Bottom, 600 });
    if (x1 <= x0 || y1 <= y0)
        return true; // nothing of it shows
    const TShadedSource source { image->Pixels().data(), image->TextureWidth(), src.x, src.y, src.w, src.h };
    if (src.x < 0 || src.y < 0 || src.x + src.w > image->TextureWidth() || src.y + src.h > image->TextureHeight())
        return false;
    uint32_t* first = FramePixels(x0, y0);
    const int pitch = m_frame->pitch / 4;
    const double du = double(src.w) / w, dv = double(src.h) / h;
    const double u0 = (x0 + 0.5 - p[0].X) * du;
    for (int y = y0; y < y1; ++y) {
        // The colour at the row's pixel centres, as the triangles would interpolate it.
        const float t = std::clamp((float(y) + 0.5f - p[0].Y) / h, 0.0f, 1.0f);
        const TColor rc = c[0] == c[3] ? c[0] : Lerp(c[0], c[3], t);
        ShadedRow(source, u0, du, (y + 0.5 - p[0].Y) * dv, rc, m_antialias, first + size_t(y - y0) * size_t(pitch), x1 - x0);
    }
    return true;
}

// An upright fill of whole pixels, of one colour or shaded downwards, laid on the frame in
// memory: the rounded GUI forms are hundreds of small fills, each a call into SDL.
bool TAsphyreCanvas::ComposeFill(const TPoint4& points, const TColor4& colors, int effect)
{
    if (!InMemory())
        return false;
    effect = NormalEffect(effect);
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if ((effect != EffectBlend && effect != EffectOpaque) || c[0] != c[1] || c[3] != c[2])
        return false;
    if (!UprightForward(p))
        return false;
    for (int i = 0; i < 4; ++i)
        if (p[i].X != std::floor(p[i].X) || p[i].Y != std::floor(p[i].Y) || std::fabs(p[i].X) > 4096 || std::fabs(p[i].Y) > 4096)
            return false;
    const int left = int(p[0].X), top = int(p[0].Y), width = int(p[1].X) - left, height = int(p[3].Y) - top;
    // Cut to the clip, as SDL cuts its fills.
    const int x0 = std::max({ left, m_clip.Left, 0 }), x1 = std::min({ left + width, m_clip.Right, 800 });
    const int y0 = std::max({ top, m_clip.Top, 0 }), y1 = std::min({ top + height, m_clip.Bottom, 600 });
    if (x1 <= x0 || y1 <= y0)
        return true;
    uint32_t* first = FramePixels(x0, y0);
    const int pitch = m_frame->pitch / 4;
    for (int y = y0; y < y1; ++y) {
        // The colour at the row's pixel centres, as FillRows gives it.
        const TColor rc = c[0] == c[3] ? c[0] : Lerp(c[0], c[3], (float(y - top) + 0.5f) / float(height));
        const uint32_t argb = (uint32_t(ColorA(rc)) << 24) | (uint32_t(ColorR(rc)) << 16) | (uint32_t(ColorG(rc)) << 8) | ColorB(rc);
        FillRow(first + size_t(y - y0) * size_t(pitch), argb, x1 - x0, effect == EffectOpaque);
    }
    return true;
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
    if (!UprightForward(p))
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
    Queued();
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
    Queued();
    ++m_batches;
    return true;
}

void TAsphyreCanvas::TexMapRegion(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, float u0,
    float v0, float u1, float v1, int effect)
{
    DrawRegion(image, points, colors, u0, v0, u1, v1, effect, true);
}

void TAsphyreCanvas::DrawRegion(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, float u0, float v0,
    float u1, float v1, int effect, bool glyph)
{
    if (!image || !m_renderer)
        return;
    const SDL_Rect src { int(std::min(u0, u1)), int(std::min(v0, v1)), int(std::fabs(u1 - u0)), int(std::fabs(v1 - v0)) };
    if (m_software) {
        KeepDeferredPictures(image, src);
        if (ComposeCopy(image, points, colors, src, effect) || ComposeShaded(image, points, colors, src, effect, glyph)
            || ComposeScaled(image, points, colors, src, effect) || ComposeAdded(image, points, colors, src, effect)
            || CopyLarge(image, points, colors, src, effect))
            return;
    }
    // Only what SDL draws needs a texture: on the software renderer most pictures are laid on
    // in memory and never upload one, which took a fifth of the first frame of a level and a
    // third of the first story panel's.
    SDL_Texture* texture = image->Texture(m_renderer);
    if (!texture)
        return;
    if (m_software && (CopyDirect(texture, points, colors, src, effect) || CopyRotated(texture, points, colors, src, effect)))
        return;
    Begin(texture, effect);
    const float tw = float(image->TextureWidth()), th = float(image->TextureHeight());
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    if (m_software && Upright(p)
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
    DrawRegion(image, points, colors, float(x), float(y), float(x + w), float(y + h), effect, false);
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
    const bool axisAligned = UprightForward(p);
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

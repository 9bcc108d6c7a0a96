#include "platform/TAsphyreCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/TAsphyreImage.h"
#include "platform/raster/AddedCopy.h"
#include "platform/raster/BorderedPicture.h"
#include "platform/raster/ShadedRow.h"
#include "platform/raster/TurnedCopy.h"
#include "platform/raster/UprightRows.h"

namespace vosk {

// One picture to draw, as DrawRegion found it.
struct TAsphyreCanvas::TPictureDraw {
    TAsphyreImage& Image;
    const TPoint4& Points;
    const TColor4& Colors;
    SDL_Rect Src;         // the texels drawn, inside the texture
    float U0, V0, U1, V1; // the same as asked for, cut to the texture
    TDrawMode Mode;
    TQuadShape Quad;
};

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

// The frame's 0xAARRGGBB.
uint32_t FramePixel(TColor c)
{
    return (uint32_t(ColorA(c)) << 24) | (uint32_t(ColorR(c)) << 16) | (uint32_t(ColorG(c)) << 8) | ColorB(c);
}

TColor Lerp(TColor a, TColor b, float t)
{
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (float(y) - float(x)) * t)); };
    return MakeColor(mix(ColorR(a), ColorR(b)), mix(ColorG(a), ColorG(b)), mix(ColorB(a), ColorB(b)),
        mix(ColorA(a), ColorA(b)));
}

// [A, B] (either way round) cut to [0, Size]; false when nothing of it is left (or it is not a
// number).
bool CutToRange(float& a, float& b, float size)
{
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (lo >= 0 && hi <= size)
        return true;
    const float cutLo = std::max(lo, 0.0f), cutHi = std::min(hi, size);
    if (!(cutLo < cutHi))
        return false;
    if (a <= b) {
        a = cutLo;
        b = cutHi;
    } else {
        a = cutHi;
        b = cutLo;
    }
    return true;
}

// Whether Map puts the centre of every frame pixel inside Picture, with Rect the whole frame: the
// quad is convex, so its four corner pixels tell.
bool CoversFrame(const SDL_Rect& rect, const TInverseMap& map, const TBorderedPicture& picture)
{
    if (rect.x != 0 || rect.y != 0 || rect.w != FrameWidth || rect.h != FrameHeight)
        return false;
    for (const int y : { 0, FrameHeight - 1 })
        for (const int x : { 0, FrameWidth - 1 }) {
            const double u = map.U0 + x * map.DuDx + y * map.DuDy, v = map.V0 + x * map.DvDx + y * map.DvDy;
            if (!(u >= 0.5 && u <= picture.Width - 0.5 && v >= 0.5 && v <= picture.Height - 0.5))
                return false;
        }
    return true;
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
    m_held.Attach(renderer, frame);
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
    m_held.BeginScene();
    m_vertices.clear();
    m_indices.clear();
    m_texture = nullptr;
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
    // Whatever was asked for before is covered, clip or not: the geometry still queued goes.
    m_vertices.clear();
    m_indices.clear();
    if (InMemory()) {
        m_held.Clear(0xFF000000u | FramePixel(color));
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, ColorR(color), ColorG(color), ColorB(color), 255);
    SDL_RenderClear(m_renderer);
    m_held.SdlDraws();
}

TDrawMode TAsphyreCanvas::Mode(int effect, bool glyph) const
{
    return TDrawMode { Direct(), InMemory(), NormalEffect(effect), glyph };
}

bool TAsphyreCanvas::Clipped() const
{
    return m_clip.Left > 0 || m_clip.Top > 0 || m_clip.Right < FrameWidth || m_clip.Bottom < FrameHeight;
}

SDL_Rect TAsphyreCanvas::Visible(int left, int top, int right, int bottom) const
{
    const int x0 = std::max({ left, m_clip.Left, 0 }), x1 = std::min({ right, m_clip.Right, FrameWidth });
    const int y0 = std::max({ top, m_clip.Top, 0 }), y1 = std::min({ bottom, m_clip.Bottom, FrameHeight });
    return SDL_Rect { x0, y0, x1 - x0, y1 - y0 };
}

void TAsphyreCanvas::ApplyClip()
{
    if (!m_renderer)
        return;
    if (!Clipped()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r { m_clip.Left, m_clip.Top, std::max(0, m_clip.Width()), std::max(0, m_clip.Height()) };
    SDL_RenderSetClipRect(m_renderer, &r);
}

uint32_t* TAsphyreCanvas::FramePixels(int x, int y)
{
    FlushBatch();
    m_texture = nullptr;
    return m_held.Pixels(x, y);
}

void TAsphyreCanvas::BeginSdlDraw()
{
    FlushBatch();
    m_texture = nullptr;
    m_held.DrawPending();
}

void TAsphyreCanvas::EndSdlDraw()
{
    m_held.SdlDraws();
    ++m_batches;
}

TPoint4 TAsphyreCanvas::RotatedQuad(float x, float y, float w, float h, float angle, float scaleX, float scaleY)
{
    const float hw = w * scaleX / 2, hh = h * scaleY / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    auto at = [&](float px, float py) { return TPoint2 { x + px * c - py * s, y + px * s + py * c }; };
    return { { at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh) } };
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

void TAsphyreCanvas::Begin(SDL_Texture* texture, int effect)
{
    // Queued geometry is drawn after whatever is held: queueing ends a held series.
    m_held.DrawPending();
    effect = NormalEffect(effect);
    if (texture != m_texture || effect != m_effect) {
        FlushBatch();
        m_texture = texture;
        m_effect = effect;
    }
}

void TAsphyreCanvas::Flush()
{
    m_held.DrawPending();
    FlushBatch();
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
    m_held.DrawPending();
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
        int(m_indices.size()));
    m_held.SdlDraws();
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
    // Every path draws a rectangle reaching past the texture as SDL's copy does, cut to the
    // texture; nothing of it inside, nothing is drawn.
    if (!CutToRange(u0, u1, float(image->TextureWidth())) || !CutToRange(v0, v1, float(image->TextureHeight())))
        return;
    const SDL_Rect src { int(std::min(u0, u1)), int(std::min(v0, v1)), int(std::fabs(u1 - u0)), int(std::fabs(v1 - v0)) };
    const TPictureDraw d { *image, points, colors, src, u0, v0, u1, v1, Mode(effect, glyph),
        ClassifyPicture(points, colors, Clipped(), src.w, src.h) };
    m_held.KeepPictures(image, src);
    // A rectangle less than a texel wide or high is SDL's.
    if (src.w > 0 && src.h > 0 && DrawOwn(ChoosePicturePath(d.Quad, d.Mode), d))
        return;
    DrawWithSdl(ChooseSdlPath(d.Quad, d.Mode), d);
}

bool TAsphyreCanvas::DrawOwn(TDrawPath path, const TPictureDraw& d)
{
    switch (path) {
    case TDrawPath::LayCopy:
        LayCopy(d);
        return true;
    case TDrawPath::LayShaded:
        LayShaded(d);
        return true;
    case TDrawPath::LayStretched:
        return LayStretched(d);
    case TDrawPath::AddSmall:
        return AddSmall(d);
    case TDrawPath::TurnIntoFrame:
    case TDrawPath::TurnThroughTexture:
        return TurnLarge(d, path);
    default:
        return false;
    }
}

void TAsphyreCanvas::DrawWithSdl(TDrawPath path, const TPictureDraw& d)
{
    // Only what SDL draws needs a texture: on the software renderer most pictures are laid on
    // in memory and never upload one, which took a fifth of the first frame of a level and a
    // third of the first story panel's.
    SDL_Texture* texture = d.Image.Texture(m_renderer);
    if (!texture)
        return;
    switch (path) {
    case TDrawPath::CopyRect:
        CopyRect(texture, d);
        return;
    case TDrawPath::CopyTurned:
        CopyTurned(texture, d);
        return;
    default:
        QueueGeometry(texture, d);
    }
}

// An untinted upright picture at its own size is laid on the frame in memory, blended exactly
// as SDL's copy would: that costs less than SDL's blit, and no flush is needed before the next
// fill or picture laid on in memory. Over a turned picture held back it is held back too.
void TAsphyreCanvas::LayCopy(const TPictureDraw& d)
{
    // Placed as SDL places a copy: its corner cut to whole pixels.
    const int left = int(d.Points.P[0].X), top = int(d.Points.P[0].Y);
    const SDL_Rect rect = Visible(left, top, left + d.Src.w, top + d.Src.h);
    if (rect.w <= 0 || rect.h <= 0)
        return; // nothing of it shows
    const TBorderedPicture& picture = d.Image.Bordered(d.Src.x, d.Src.y, d.Src.w, d.Src.h);
    const bool opaque = d.Mode.Effect == EffectOpaque;
    if (m_held.HoldUpright(&d.Image, d.Src, picture, rect, left, top, opaque))
        return;
    LayUpright(picture, rect.x - left, rect.y - top, FramePixels(rect.x, rect.y), m_held.Pitch(), rect.w, rect.h, opaque,
        nullptr);
}

// An upright picture shaded from top to bottom (text, mostly), or tinted and stretched, or a
// stretched glyph, is laid on the frame in memory, each frame pixel taking the texel under its
// centre: SDL's triangles spread such quads a texel short and its stretched copies round their
// own way, which cuts rows and columns off letters, and the triangles cost far more.
void TAsphyreCanvas::LayShaded(const TPictureDraw& d)
{
    const TPoint2* p = d.Points.P;
    const TColor* c = d.Colors.C;
    const float w = p[1].X - p[0].X, h = p[3].Y - p[0].Y;
    const SDL_Rect rect = Visible(int(std::floor(p[0].X)), int(std::floor(p[0].Y)), int(std::ceil(p[1].X)), int(std::ceil(p[3].Y)));
    if (rect.w <= 0 || rect.h <= 0)
        return; // nothing of it shows
    const TShadedSource source { d.Image.Pixels().data(), d.Image.TextureWidth(), d.Src.x, d.Src.y, d.Src.w, d.Src.h };
    uint32_t* first = FramePixels(rect.x, rect.y);
    const int pitch = m_held.Pitch();
    const double du = double(d.Src.w) / w, dv = double(d.Src.h) / h;
    const double u0 = (rect.x + 0.5 - p[0].X) * du;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // The colour at the row's pixel centres, as the triangles would interpolate it.
        const float t = std::clamp((float(y) + 0.5f - p[0].Y) / h, 0.0f, 1.0f);
        const TColor rc = c[0] == c[3] ? c[0] : Lerp(c[0], c[3], t);
        ShadedRow(source, u0, du, (y + 0.5 - p[0].Y) * dv, rc, m_antialias, first + size_t(y - rect.y) * size_t(pitch), rect.w);
    }
}

// An untinted upright picture stretched to another size is laid on the frame from a stretched
// copy kept from frame to frame, made by SDL's own stretch: SDL's stretched copy gives the same
// pixels (exactly when filtering), but stretches the picture again into a new surface every time.
bool TAsphyreCanvas::LayStretched(const TPictureDraw& d)
{
    const TPoint2* p = d.Points.P;
    // Placed as SDL places a copy: corner and size cut to whole pixels.
    const int left = int(p[0].X), top = int(p[0].Y);
    const int w = int(p[1].X - p[0].X), h = int(p[3].Y - p[0].Y);
    if (w < 1 || h < 1)
        return true; // SDL draws nothing of it either
    const TScaledPicture* scaled = m_scaled.Get(d.Image, d.Src, w, h, m_antialias);
    if (!scaled)
        return false;
    const SDL_Rect rect = Visible(left, top, left + w, top + h);
    if (rect.w <= 0 || rect.h <= 0)
        return true; // nothing of it shows
    uint32_t* first = FramePixels(rect.x, rect.y);
    const int pitch = m_held.Pitch();
    for (int y = 0; y < rect.h; ++y)
        BlendRow(first + size_t(y) * size_t(pitch), &scaled->Pixels[size_t(rect.y + y - top) * size_t(w) + size_t(rect.x - left)],
            rect.w, d.Mode.Effect == EffectOpaque);
    return true;
}

// A small picture added to the frame at any angle and size, tinted (the particles of a burst),
// sampled and added in memory. SDL's rotated copy builds and frees a turned surface for every
// particle, several mallocs and microseconds each, which made the frames after a match the
// slowest of a level.
bool TAsphyreCanvas::AddSmall(const TPictureDraw& d)
{
    const TColor tint = d.Colors.C[0];
    if (ColorA(tint) == 0)
        return true; // adds nothing
    SDL_Rect rect;
    TInverseMap map;
    if (!MapQuad(d.Points, d.Src, rect, map))
        return true; // nothing of it shows
    const TBorderedPicture& picture = d.Image.Bordered(d.Src.x, d.Src.y, d.Src.w, d.Src.h);
    return AddTurned(picture, map, m_antialias, tint, FramePixels(rect.x, rect.y), m_held.Pitch(), rect.w, rect.h);
}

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
    const SDL_Rect visible = Visible(int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY)));
    if (visible.w <= 0 || visible.h <= 0)
        return false;
    const double ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y, bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y;
    const double det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-9)
        return false;
    map.DuDx = by / det * src.w;
    map.DuDy = -bx / det * src.w;
    map.DvDx = -ay / det * src.h;
    map.DvDy = ax / det * src.h;
    const double sx = visible.x + 0.5 - p[0].X, sy = visible.y + 0.5 - p[0].Y;
    map.U0 = (sx * by - sy * bx) / det * src.w;
    map.V0 = (ax * sy - ay * sx) / det * src.h;
    rect = visible;
    return true;
}

// A large picture's turn: the frame pixels it may write and where their centres lie in its
// bordered copy, and TurnedCopy's options by the filtering and the effect.
struct TAsphyreCanvas::TTurn {
    const TBorderedPicture& Picture;
    SDL_Rect Rect;
    TInverseMap Map;
    TTurnedOptions Options;
};

bool TAsphyreCanvas::TurnLarge(const TPictureDraw& d, TDrawPath path)
{
    SDL_Rect rect;
    TInverseMap map;
    if (!MapQuad(d.Points, d.Src, rect, map))
        return true; // nothing of it shows
    TTurn turn { d.Image.Bordered(d.Src.x, d.Src.y, d.Src.w, d.Src.h), rect, map, {} };
    turn.Options.Bilinear = m_antialias;
    turn.Options.ForceOpaque = d.Mode.Effect == EffectOpaque;
    return path == TDrawPath::TurnIntoFrame ? TurnIntoFrame(d, turn) : TurnThroughTexture(d, turn);
}

// A large untinted picture on any parallelogram (the turning sky), straight into the frame:
// each visible frame pixel maps back into the picture and takes its sample, nearest or bilinear
// by the filtering. An opaque copy writes its whole rectangle, as SDL's would; an opaque
// picture needs no blending where it lies (the frame's alpha is never shown). It starts a held
// series (HeldFrame.h): the panels and board drawn next cover much of it.
bool TAsphyreCanvas::TurnIntoFrame(const TPictureDraw& d, TTurn& turn)
{
    TTurnedOptions& options = turn.Options;
    options.ForceOpaque = options.ForceOpaque || turn.Picture.Opaque;
    options.Blend = d.Mode.Effect != EffectOpaque;
    if (!TurnedCopyAccepts(turn.Picture, turn.Map))
        return false;
    if (options.ForceOpaque && CoversFrame(turn.Rect, turn.Map, turn.Picture))
        m_held.SkipClear(); // every pixel of it is written over
    // Geometry queued before is drawn before what is held.
    FlushBatch();
    if (m_held.HoldTurned(&d.Image, d.Src, turn.Picture, turn.Rect, turn.Map, options))
        return true;
    const SDL_Rect& rect = turn.Rect;
    return TurnedCopy(turn.Picture, turn.Map, TTurnedTarget { FramePixels(rect.x, rect.y), m_held.Pitch(), rect.w, rect.h },
        options);
}

// A large picture on any parallelogram, tinted or added: turned as above into one frame-sized
// streaming texture, which SDL copies with the tint, without blending when every pixel of its
// rectangle got an opaque sample.
bool TAsphyreCanvas::TurnThroughTexture(const TPictureDraw& d, const TTurn& turn)
{
    const SDL_Rect& rect = turn.Rect;
    BeginSdlDraw();
    if (!m_turned) {
        m_turned = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FrameWidth, FrameHeight);
        if (!m_turned)
            return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_turned, &rect, &pixels, &pitch) != 0)
        return false;
    int64_t inside = 0;
    const bool done = TurnedCopy(turn.Picture, turn.Map, TTurnedTarget { static_cast<uint32_t*>(pixels), pitch / 4, rect.w, rect.h },
        turn.Options, &inside);
    SDL_UnlockTexture(m_turned);
    if (!done)
        return false;
    const TColor tint = d.Colors.C[0];
    const int effect = d.Mode.Effect;
    const bool covered = inside == int64_t(rect.w) * rect.h;
    const bool opaque = effect == EffectOpaque || (effect == EffectBlend && turn.Picture.Opaque && ColorA(tint) == 255);
    SDL_SetTextureBlendMode(m_turned, covered && opaque ? SDL_BLENDMODE_NONE : BlendModeOf(effect));
    SDL_SetTextureColorMod(m_turned, ColorR(tint), ColorG(tint), ColorB(tint));
    SDL_SetTextureAlphaMod(m_turned, effect == EffectOpaque ? 255 : ColorA(tint));
    SDL_RenderCopy(m_renderer, m_turned, &rect, &rect);
    EndSdlDraw();
    return true;
}

// SDL's software renderer draws geometry that forms an upright rectangle through a fast path
// that always alpha-blends. Such quads of one colour are copied directly instead, which honours
// the blend mode, flipped as the quad's corners say.
void TAsphyreCanvas::CopyRect(SDL_Texture* texture, const TPictureDraw& d)
{
    const TPoint2* p = d.Points.P;
    const TColor c = d.Colors.C[0];
    const SDL_FRect dst { std::min(p[0].X, p[1].X), std::min(p[0].Y, p[3].Y), std::fabs(p[1].X - p[0].X), std::fabs(p[3].Y - p[0].Y) };
    int flip = SDL_FLIP_NONE;
    if (p[1].X < p[0].X)
        flip |= SDL_FLIP_HORIZONTAL;
    if (p[3].Y < p[0].Y)
        flip |= SDL_FLIP_VERTICAL;
    BeginSdlDraw();
    SDL_SetTextureBlendMode(texture, BlendModeOf(d.Mode.Effect));
    SDL_SetTextureScaleMode(texture, m_antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, ColorR(c), ColorG(c), ColorB(c));
    SDL_SetTextureAlphaMod(texture, ColorA(c));
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_renderer, texture, &d.Src, &dst);
    else
        SDL_RenderCopyExF(m_renderer, texture, &d.Src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    EndSdlDraw();
}

// On the software renderer a turned rectangle is cheaper as a rotated copy than as two
// rasterised triangles.
void TAsphyreCanvas::CopyTurned(SDL_Texture* texture, const TPictureDraw& d)
{
    const TPoint2* p = d.Points.P;
    const TColor c = d.Colors.C[0];
    const float ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y; // along the top edge
    const float bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y; // down the left edge
    const float w = d.Quad.Width, h = d.Quad.Height;
    const bool mirrored = ax * by - ay * bx < 0;
    const float cx = (p[0].X + p[2].X) / 2, cy = (p[0].Y + p[2].Y) / 2;
    const SDL_FRect dst { cx - w / 2, cy - h / 2, w, h };
    const double degrees = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
    BeginSdlDraw();
    SDL_SetTextureBlendMode(texture, BlendModeOf(d.Mode.Effect));
    SDL_SetTextureScaleMode(texture, m_antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, ColorR(c), ColorG(c), ColorB(c));
    SDL_SetTextureAlphaMod(texture, ColorA(c));
    SDL_RenderCopyExF(m_renderer, texture, &d.Src, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    EndSdlDraw();
}

void TAsphyreCanvas::QueueGeometry(SDL_Texture* texture, const TPictureDraw& d)
{
    Begin(texture, d.Mode.Effect);
    const float tw = float(d.Image.TextureWidth()), th = float(d.Image.TextureHeight());
    const TPoint2* p = d.Points.P;
    float u1 = d.U1, v1 = d.V1;
    if (m_software && d.Quad.Upright && !d.Quad.OneColour && p[1].X - p[0].X == d.U1 - d.U0 && p[3].Y - p[0].Y == d.V1 - d.V0) {
        // SDL's software triangles spread an unstretched upright span of n texels as if it were
        // n - 1 wide: the last column and row go and one in the middle doubles (gradient text
        // loses the foot of its letters). One texel more at the far ends puts every pixel on its
        // own texel and never reaches the extra one. A quad of one colour SDL copies as a
        // rectangle, which is right already.
        u1 += 1;
        v1 += 1;
    }
    PushQuad(d.Points, d.Colors, d.U0 / tw, d.V0 / th, u1 / tw, v1 / th);
}

void TAsphyreCanvas::FillQuad(const TPoint4& points, const TColor4& colors, int effect)
{
    if (!m_renderer)
        return;
    const TDrawMode mode = Mode(effect, false);
    switch (ChooseFillPath(ClassifyQuad(points, colors, Clipped()), mode)) {
    case TDrawPath::LayFill:
        LayFill(points, colors, mode.Effect);
        return;
    case TDrawPath::FillRect:
        FillUpright(points, colors.C[0], mode.Effect);
        return;
    case TDrawPath::FillRows:
        FillRows(points, colors, mode.Effect);
        return;
    default:
        Begin(m_white, mode.Effect);
        PushQuad(points, colors, 0.5f, 0.5f, 0.5f, 0.5f);
    }
}

// An upright fill of whole pixels, of one colour or shaded downwards, laid on the frame in
// memory: the rounded GUI forms are hundreds of small fills, each a call into SDL.
void TAsphyreCanvas::LayFill(const TPoint4& points, const TColor4& colors, int effect)
{
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    const int left = int(p[0].X), top = int(p[0].Y), width = int(p[1].X) - left, height = int(p[3].Y) - top;
    // Cut to the clip, as SDL cuts its fills.
    const SDL_Rect rect = Visible(left, top, left + width, top + height);
    if (rect.w <= 0 || rect.h <= 0)
        return;
    uint32_t* first = FramePixels(rect.x, rect.y);
    const int pitch = m_held.Pitch();
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // The colour at the row's pixel centres, as FillRows gives it.
        const TColor rc = c[0] == c[3] ? c[0] : Lerp(c[0], c[3], (float(y - top) + 0.5f) / float(height));
        FillRow(first + size_t(y - rect.y) * size_t(pitch), FramePixel(rc), rect.w, effect == EffectOpaque);
    }
}

// An upright rectangle of one colour, as SDL's fill: a stretched 1 x 1 texture under a clip
// rectangle loses its source pixel.
void TAsphyreCanvas::FillUpright(const TPoint4& points, TColor c, int effect)
{
    const TPoint2* p = points.P;
    const SDL_FRect dst { std::min(p[0].X, p[1].X), std::min(p[0].Y, p[3].Y), std::fabs(p[1].X - p[0].X), std::fabs(p[3].Y - p[0].Y) };
    BeginSdlDraw();
    SDL_SetRenderDrawBlendMode(m_renderer, BlendModeOf(effect));
    SDL_SetRenderDrawColor(m_renderer, ColorR(c), ColorG(c), ColorB(c), ColorA(c));
    SDL_RenderFillRectF(m_renderer, &dst);
    EndSdlDraw();
}

// A fill whose colour changes only downwards, as one flat fill per row: SDL's software triangle
// filler is many times slower for the large gradient panels of the menus.
void TAsphyreCanvas::FillRows(const TPoint4& points, const TColor4& colors, int effect)
{
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    const int left = int(p[0].X), top = int(p[0].Y), width = int(p[1].X) - left, height = int(p[3].Y) - top;
    BeginSdlDraw();
    SDL_SetRenderDrawBlendMode(m_renderer, BlendModeOf(effect));
    // Only the rows inside the clip are worth a call; SDL clips each row's ends.
    const int first = std::max(top, m_clip.Top), last = std::min(top + height, m_clip.Bottom);
    for (int y = first; y < last; ++y) {
        // The colour at the row's pixel centres, as the triangles would interpolate it.
        const TColor rc = Lerp(c[0], c[3], (float(y - top) + 0.5f) / float(height));
        SDL_SetRenderDrawColor(m_renderer, ColorR(rc), ColorG(rc), ColorB(rc), ColorA(rc));
        const SDL_Rect row { left, y, width, 1 };
        SDL_RenderFillRect(m_renderer, &row);
    }
    EndSdlDraw();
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
    const bool axisAligned = ClassifyQuad(points, colors, Clipped()).Forward;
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

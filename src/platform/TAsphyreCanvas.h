#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/Color.h"
#include "platform/ScaledCopies.h"
#include "platform/raster/TurnedCopy.h"

namespace vosk {

class TAsphyreImage;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // Right and Bottom exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

struct TPoint2 {
    float X = 0, Y = 0;
};

// Four points or colours of a quad, in the order top-left, top-right, bottom-right, bottom-left.
struct TPoint4 {
    TPoint2 P[4];
};
struct TColor4 {
    TColor C[4];
};
constexpr TColor4 Color4(TColor c) { return { { c, c, c, c } }; }
inline TPoint4 PointRect(float x, float y, float w, float h)
{
    return { { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } } };
}

// The 2D canvas. Every call queues triangles; consecutive calls with the same texture and
// blend effect are merged into one batch, sent with SDL_RenderGeometry on Flush (and on any
// change of texture, effect, clip or filtering). Buffers are reused: drawing allocates
// nothing once the first frames have sized them. On SDL's software renderer most draws take
// shorter ways instead (see SetDirectCopies), and with the frame in memory most are laid on it
// by the canvas itself.
class TAsphyreCanvas {
public:
    TAsphyreCanvas() = default;
    ~TAsphyreCanvas();
    TAsphyreCanvas(const TAsphyreCanvas&) = delete;
    TAsphyreCanvas& operator=(const TAsphyreCanvas&) = delete;

    // Frame, when given, is the surface Renderer draws into (a software renderer's, 800 x 600,
    // ARGB8888): the canvas then lays what it can on it in memory, between SDL's own draws.
    void Attach(SDL_Renderer* renderer, SDL_Surface* frame = nullptr);
    // Drops anything queued and re-applies the clip rectangle, which SDL resets whenever the
    // render target changes. The device calls it at the start of a frame and again after
    // presenting one.
    void BeginScene();
    // Starts the drawing of a new frame (once a frame): BeginScene, and the stretched copies
    // learn which stretches the last frame asked for.
    void BeginFrame();
    // Clears the whole frame to Color (opaque), clip or not. With the frame in memory the clear
    // waits for the first draw: when that is an opaque picture over the whole frame (the turning
    // sky behind every screen) nothing of the clear would show, and it is never made.
    void Clear(TColor color);
    SDL_Renderer* Renderer() const { return m_renderer; }

    // The pattern's top-left corner at (X, Y), unscaled.
    void Draw(TAsphyreImage* image, float x, float y, int pattern, int effect);
    // The pattern scaled by (ScaleX, ScaleY) (negative flips) with its top-left at (X, Y).
    void DrawScaled(TAsphyreImage* image, float x, float y, float scaleX, float scaleY, int pattern,
        TColor tint, int effect);
    // The pattern rotated by Angle (radians, clockwise on screen) and scaled about its centre,
    // which is placed at (X, Y); tinted by Color.
    void DrawRotated(TAsphyreImage* image, float x, float y, float angle, float scale, TColor color,
        int pattern, int effect);
    void DrawRotated(TAsphyreImage* image, float x, float y, float angle, float scaleX, float scaleY,
        TColor color, int pattern, int effect);
    // A pattern stretched over any quad with four corner colours (the texture map).
    void TexMap(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, int pattern, int effect);
    // A sub-rectangle of the texture (in texture pixels) over a quad; used by fonts, and drawn
    // as text: every texel row and column kept at any scale.
    void TexMapRegion(TAsphyreImage* image, const TPoint4& points, const TColor4& colors,
        float u0, float v0, float u1, float v1, int effect);

    // Untextured quads with four corner colours.
    void FillQuad(const TPoint4& points, const TColor4& colors, int effect);
    void FrameQuad(const TPoint4& points, const TColor4& colors, int effect);
    void FillRect(int left, int top, int width, int height, TColor color, int effect);
    void Line(float x1, float y1, float x2, float y2, TColor c1, TColor c2, int effect);

    // Clipping, in canvas pixels; the full 800 x 600 surface when unset.
    TRect ClipRect() const { return m_clip; }
    void SetClipRect(const TRect& rect);

    // Linear (true) or nearest (false) filtering of textured draws, taking effect at once.
    bool Antialias() const { return m_antialias; }
    void SetAntialias(bool on);

    // The corners of a W x H rectangle scaled by (ScaleX, ScaleY) and rotated by Angle about
    // its centre, placed at (X, Y); the geometry of DrawRotated and of rotated sprites.
    static TPoint4 RotatedQuad(float x, float y, float w, float h, float angle, float scaleX, float scaleY);

    // On SDL's software renderer, quads of one colour that are upright or turned rectangles are
    // drawn with SDL's copy calls rather than geometry: faster there, and SDL's geometry path
    // blends such rectangles whatever the blend mode. Fills that change colour only downwards
    // are drawn a row at a time. With a frame in memory, large turned pictures are turned by the
    // canvas itself and untinted upright pictures and fills are laid on the frame directly. On
    // by default; other renderers ignore it.
    bool DirectCopies() const { return m_directCopies; }
    void SetDirectCopies(bool on);
    // Whether, with a frame in memory, the canvas lays pictures and fills on it itself (on by
    // default); off, SDL draws everything, which is slower and looks the same.
    bool ComposeInMemory() const { return m_composeInMemory; }
    void SetComposeInMemory(bool on);

    // Draws everything queued (and a clear still waiting).
    void Flush();
    // Number of SDL_RenderGeometry calls since the last ResetStats.
    int BatchCount() const { return m_batches; }
    void ResetStats() { m_batches = 0; }

private:
    void Begin(SDL_Texture* texture, int effect);
    // A copy laid on in memory and held back (see Defer).
    struct TDeferredCopy {
        const TAsphyreImage* Image = nullptr;
        SDL_Rect Src {};
        const TBorderedPicture* Picture = nullptr;
        SDL_Rect Rect {}; // the frame pixels it may write
        bool Turned = false;
        TInverseMap Map;        // turned: as TurnedCopy takes them
        TTurnedOptions Options;
        int Left = 0, Top = 0;  // upright: the picture's corner in the frame
        bool OpaqueEffect = false;
        SDL_Rect Solid {}; // the frame pixels it covers with opaque ones
    };
    static constexpr int DeferredCapacity = 12;
    TDeferredCopy* Defer(const TAsphyreImage* image, const SDL_Rect& src, const TBorderedPicture& picture);
    void KeepDeferredPictures(const TAsphyreImage* image, const SDL_Rect& src);
    void RunDeferred();
    void FlushBatch();
    void FlushSdl();
    void MakeClear();
    bool CoversFrame(const SDL_Rect& rect, const TInverseMap& map, const TBorderedPicture& picture) const;
    void ApplyClip();
    bool MapQuad(const TPoint4& points, const SDL_Rect& src, SDL_Rect& rect, TInverseMap& map) const;
    bool CopyLarge(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect);
    bool ComposeCopy(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect);
    bool ComposeAdded(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect);
    bool ComposeScaled(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect);
    bool ComposeShaded(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect,
        bool glyph);
    // TexMapRegion; Glyph tells text from pictures.
    void DrawRegion(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, float u0, float v0, float u1,
        float v1, int effect, bool glyph);
    bool FillRows(const TPoint4& points, const TColor4& colors, int effect);
    bool ComposeFill(const TPoint4& points, const TColor4& colors, int effect);
    bool InMemory() const { return m_frame && m_directCopies && m_composeInMemory; }
    uint32_t* FramePixels(int x, int y);
    void Queued() { m_sdlQueued = true; }
    bool CopyRotated(SDL_Texture* texture, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect);
    bool CopyDirect(SDL_Texture* texture, const TPoint4& points, const TColor4& colors, const SDL_Rect& src, int effect);
    void PushRect(float left, float top, float right, float bottom, TColor c0, TColor c1, TColor c2, TColor c3, int effect);
    void PushQuad(const TPoint4& points, const TColor4& colors, float u0, float v0, float u1, float v1);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Texture* m_white = nullptr; // one white pixel for untextured quads
    SDL_Texture* m_turned = nullptr; // frame-sized streaming texture for tinted large turned pictures
    SDL_Surface* m_frame = nullptr;  // what m_renderer draws into, when the canvas may write it
    // SDL queues its draws and runs them at the latest on present: before the canvas writes the
    // frame itself, whatever SDL still holds must run first, or it would land on top.
    bool m_sdlQueued = false;
    bool m_clearPending = false;
    TDeferredCopy m_deferred[DeferredCapacity];
    int m_deferredCount = 0;
    uint32_t m_clearPixel = 0; // 0xAARRGGBB
    TScaledCopies m_scaled; // stretched pictures kept for the next frames
    int m_effect = EffectBlend;
    bool m_antialias = false;
    bool m_software = false;
    bool m_directCopies = true;
    bool m_composeInMemory = true;
    TRect m_clip { 0, 0, 800, 600 };
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_batches = 0;
};

// The framework's 2D drawing and the canvas are one object here.
using TAsphyre2D = TAsphyreCanvas;

} // namespace vosk

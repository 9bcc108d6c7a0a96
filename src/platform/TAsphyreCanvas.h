#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/CanvasTypes.h"
#include "platform/Color.h"
#include "platform/DrawPath.h"
#include "platform/HeldFrame.h"
#include "platform/ScaledCopies.h"
#include "platform/raster/TurnedCopy.h"

namespace vosk {

class TAsphyreImage;

// The 2D canvas. Every call queues triangles; consecutive calls with the same texture and
// blend effect are merged into one batch, sent with SDL_RenderGeometry on Flush (and on any
// change of texture, effect, clip or filtering). Buffers are reused: drawing allocates
// nothing once the first frames have sized them. On SDL's software renderer most draws take
// shorter ways instead (see SetDirectCopies), and with the frame in memory most are laid on it
// by the canvas itself: each draw's quad is classified once and its path chosen from that
// (DrawPath.h).
//
// An image drawn must outlive the frame it was drawn in, up to the frame's present (or Flush):
// with the frame in memory, copies may be held back and read their pictures only then
// (HeldFrame.h).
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
    // Clears the whole frame to Color (opaque), clip or not, at any point of a frame: nothing
    // drawn before shows after it. With the frame in memory the clear waits for the next draw:
    // when that is an opaque picture over the whole frame (the turning sky behind every screen)
    // nothing of the clear would show, and it is never made.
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
    // as text: every texel row and column kept at any scale. A rectangle reaching past the
    // texture is cut to it, as SDL cuts the source of a copy, whichever way the draw is made.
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

    // Draws everything queued or held (and a clear still waiting).
    void Flush();
    // Number of SDL_RenderGeometry calls since the last ResetStats.
    int BatchCount() const { return m_batches; }
    void ResetStats() { m_batches = 0; }

private:
    struct TPictureDraw;

    bool Direct() const { return m_software && m_directCopies; }
    bool InMemory() const { return Direct() && m_composeInMemory && m_held.InMemory(); }
    TDrawMode Mode(int effect, bool glyph) const;
    bool Clipped() const;
    // The frame pixels of [Left, Right) x [Top, Bottom) inside the clip (empty: W or H <= 0).
    SDL_Rect Visible(int left, int top, int right, int bottom) const;
    void ApplyClip();
    // The frame's pixel at (X, Y) for the canvas to write, with everything asked for before drawn.
    uint32_t* FramePixels(int x, int y);
    // Around a draw handed to SDL itself: what is queued and held goes first.
    void BeginSdlDraw();
    void EndSdlDraw();
    void Begin(SDL_Texture* texture, int effect);
    void FlushBatch();

    // TexMapRegion; Glyph tells text from pictures.
    void DrawRegion(TAsphyreImage* image, const TPoint4& points, const TColor4& colors, float u0, float v0, float u1,
        float v1, int effect, bool glyph);
    // A picture by one of the canvas's own paths: false for SDL's paths, and when the path turns
    // the draw down; then by one of SDL's.
    bool DrawOwn(TDrawPath path, const TPictureDraw& d);
    void DrawWithSdl(TDrawPath path, const TPictureDraw& d);
    void LayCopy(const TPictureDraw& d);
    void LayShaded(const TPictureDraw& d);
    bool LayStretched(const TPictureDraw& d);
    bool AddSmall(const TPictureDraw& d);
    struct TTurn;
    bool TurnLarge(const TPictureDraw& d, TDrawPath path);
    bool TurnIntoFrame(const TPictureDraw& d, TTurn& turn);
    bool TurnThroughTexture(const TPictureDraw& d, const TTurn& turn);
    void CopyRect(SDL_Texture* texture, const TPictureDraw& d);
    void CopyTurned(SDL_Texture* texture, const TPictureDraw& d);
    void QueueGeometry(SDL_Texture* texture, const TPictureDraw& d);
    bool MapQuad(const TPoint4& points, const SDL_Rect& src, SDL_Rect& rect, TInverseMap& map) const;
    // Fills, by ChooseFillPath.
    void LayFill(const TPoint4& points, const TColor4& colors, int effect);
    void FillUpright(const TPoint4& points, TColor color, int effect);
    void FillRows(const TPoint4& points, const TColor4& colors, int effect);
    void PushRect(float left, float top, float right, float bottom, TColor c0, TColor c1, TColor c2, TColor c3, int effect);
    void PushQuad(const TPoint4& points, const TColor4& colors, float u0, float v0, float u1, float v1);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Texture* m_white = nullptr; // one white pixel for untextured quads
    SDL_Texture* m_turned = nullptr; // frame-sized streaming texture for tinted large turned pictures
    THeldFrame m_held;      // the frame in memory, its clear and its held-back copies
    TScaledCopies m_scaled; // stretched pictures kept for the next frames
    int m_effect = EffectBlend;
    bool m_antialias = false;
    bool m_software = false;
    bool m_directCopies = true;
    bool m_composeInMemory = true;
    TRect m_clip { 0, 0, FrameWidth, FrameHeight };
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_batches = 0;
};

// The framework's 2D drawing and the canvas are one object here.
using TAsphyre2D = TAsphyreCanvas;

} // namespace vosk

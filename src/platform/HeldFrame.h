#pragma once

#include <cstdint>

#include <SDL.h>

#include "platform/raster/TurnedCopy.h"

namespace vosk {

class TAsphyreImage;
struct TBorderedPicture;

// The frame in memory (800 x 600 ARGB8888, the surface SDL's software renderer draws into) as
// the canvas writes it itself between SDL's draws: the clear it was asked for, the copies it
// holds back, and what SDL still queues. docs/frame-in-memory.md tells a frame's life.
//
// What holds between any two calls:
// - Every draw lands in the order it was asked for, whoever makes it. Before the canvas writes
//   pixels itself it takes them from Pixels, which first draws SDL's queue; before it hands SDL a
//   draw it calls DrawPending, which first makes the clear and the held copies, and then
//   SdlDraws. SDL's queue is drawn (SDL_RenderFlush) only when memory is about to be written.
// - A clear (Clear) covers everything asked for before it, clip or not: the copies held are
//   dropped. It is made when the next draw comes, over the whole frame, and not at all when that
//   draw covers every pixel with opaque ones (SkipClear). Clear may come at any point of a frame.
// - A held series starts with a large turned picture (HoldTurned) and goes on with upright
//   copies (HoldUpright), up to Capacity. It ends at the first draw of any other kind (which
//   calls DrawPending or Pixels), the end of the frame or a clear. Its copies are then drawn in
//   order, each leaving alone the pixels that opaque parts of later ones cover.
// - A held copy reads its picture when it is drawn, not when it is held: until then the picture
//   (an image's bordered copy) must stay as it is, and so every image drawn must outlive the
//   frame it was drawn in. An image keeps one bordered copy for a rectangle that is not one of
//   its patterns, so before asking an image for another rectangle the canvas calls KeepPictures.
// - Geometry the canvas queues is drawn after whatever is held: nothing may be held while the
//   canvas has geometry queued, and queueing geometry ends a series.
class THeldFrame {
public:
    static constexpr int Capacity = 12;

    // Frame is the surface Renderer draws into, or null when the frame is not in memory.
    void Attach(SDL_Renderer* renderer, SDL_Surface* frame);
    bool InMemory() const { return m_frame != nullptr; }

    // A new scene: nothing pending or held. SDL may hold draws (the device may have cleared the
    // frame through it).
    void BeginScene();

    // Asks for the whole frame in 0xAARRGGBB Pixel.
    void Clear(uint32_t pixel);
    // Nothing of a clear still waiting would show: the draw coming covers every pixel.
    void SkipClear() { m_clearPending = false; }

    // Holds back a large turned copy (as TurnedCopy takes it, into Rect of the frame), or an
    // upright one (its corner at Left, Top; Rect the part of it inside the frame and the clip).
    // False when there is no room: the caller draws the copy itself, into Pixels. An upright copy
    // is held only after a turned one, in a series.
    bool HoldTurned(const TAsphyreImage* image, const SDL_Rect& src, const TBorderedPicture& picture, const SDL_Rect& rect,
        const TInverseMap& map, TTurnedOptions options);
    bool HoldUpright(const TAsphyreImage* image, const SDL_Rect& src, const TBorderedPicture& picture, const SDL_Rect& rect,
        int left, int top, bool opaqueEffect);
    bool Holding() const { return m_heldCount > 0; }
    // Draws what is held when Image holds a copy of another rectangle than Src, before the image
    // rebuilds the picture that copy reads.
    void KeepPictures(const TAsphyreImage* image, const SDL_Rect& src);

    // The clear and the held copies, made now.
    void DrawPending();
    // SDL was handed a draw, which it may only queue.
    void SdlDraws() { m_sdlQueued = true; }
    // The frame's pixel at (X, Y) for the canvas to write, with everything asked for before drawn.
    uint32_t* Pixels(int x, int y);
    // Pixels from one row to the next.
    int Pitch() const { return m_frame ? m_frame->pitch / 4 : 0; }

private:
    struct THeldCopy {
        const TAsphyreImage* Image = nullptr;
        SDL_Rect Src {};
        const TBorderedPicture* Picture = nullptr;
        SDL_Rect Rect {}; // the frame pixels it may write
        bool Turned = false;
        TInverseMap Map {}; // turned: as TurnedCopy takes them
        TTurnedOptions Options {};
        int Left = 0, Top = 0; // upright: the picture's corner in the frame
        bool OpaqueEffect = false;
        SDL_Rect Solid {}; // the frame pixels it covers with opaque ones
    };

    bool Hold(const THeldCopy& copy);
    void DrawHeld();
    void FlushSdl();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_frame = nullptr;
    bool m_sdlQueued = false;
    bool m_clearPending = false;
    uint32_t m_clearPixel = 0;
    THeldCopy m_held[Capacity];
    int m_heldCount = 0;
};

} // namespace vosk

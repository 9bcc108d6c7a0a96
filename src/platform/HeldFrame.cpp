/*
 * Puts off the frame's clear and a series of picture copies, so that pixels hidden by later opaque
 * copies need not be painted first. Clear and the Hold methods only take notes; DrawPending
 * carries them out after flushing SDL's older work, the clear first and then the copies in the
 * order they were held. Pixels does all of this before it hands out the frame's memory. Drawing
 * needs a frame that Attach accepted, and held copies only point at their pictures, which must
 * stay as they are until drawn.
 */
#include "platform/HeldFrame.h"

#include <algorithm>

#include "platform/CanvasTypes.h"
#include "platform/raster/BorderedPicture.h"
#include "platform/raster/TargetHoles.h"
#include "platform/raster/UprightRows.h"

namespace vosk {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Rect's part in Hidden as one of Copy's holes, when it is among the Capacity largest.
void AddHole(TTargetHoles& holes, const SDL_Rect& rect, const SDL_Rect& hidden)
{
    // When all slots are taken, the smallest hole gives way to a larger one: a part of 50 x 10
    // replaces one of 20 x 20. Leaving a hole out costs time but not correctness, because the
    // later copy paints over those pixels anyway.
    int slot = holes.Count;
    if (slot == TTargetHoles::Capacity) {
        slot = 0;
        for (int k = 1; k < holes.Count; ++k)
            if (holes.Rects[k].W * holes.Rects[k].H < holes.Rects[slot].W * holes.Rects[slot].H)
                slot = k;
        if (holes.Rects[slot].W * holes.Rects[slot].H >= hidden.w * hidden.h)
            return;
    } else {
        ++holes.Count;
    }
    // Holes count from the copy's own corner: a part hidden from x 120 in a copy at x 100 starts
    // at 20.
    holes.Rects[slot] = TTargetHoles::TRect { hidden.x - rect.x, hidden.y - rect.y, hidden.w, hidden.h };
}

} // namespace

void THeldFrame::Attach(SDL_Renderer* renderer, SDL_Surface* frame)
{
    m_renderer = renderer;
    // The pixels are written directly as 32-bit values and without locking, and the clear fills
    // exactly FrameWidth x FrameHeight, so a surface that differs in any of this is not used.
    m_frame = renderer && frame && frame->format->format == SDL_PIXELFORMAT_ARGB8888 && frame->w == FrameWidth
            && frame->h == FrameHeight && !SDL_MUSTLOCK(frame)
        ? frame
        : nullptr;
    BeginScene();
}

void THeldFrame::BeginScene()
{
    m_clearPending = false;
    m_heldCount = 0;
    // Assumes that SDL has work queued, so the first direct access of a scene flushes it.
    m_sdlQueued = true;
}

void THeldFrame::Clear(uint32_t pixel)
{
    // The clear covers the whole frame, so copies held before it would never show.
    m_heldCount = 0;
    m_clearPending = true;
    m_clearPixel = pixel;
}

bool THeldFrame::Hold(const THeldCopy& copy)
{
    // When full, nothing is stored or drawn; the caller has to deal with the copy itself.
    if (m_heldCount == Capacity)
        return false;
    m_held[m_heldCount++] = copy;
    return true;
}

bool THeldFrame::HoldTurned(const TAsphyreImage* image, const SDL_Rect& src, const TBorderedPicture& picture,
    const SDL_Rect& rect, const TInverseMap& map, TTurnedOptions options)
{
    return Hold(THeldCopy { .Image = image, .Src = src, .Picture = &picture, .Rect = rect, .Turned = true, .Map = map,
        .Options = options });
}

bool THeldFrame::HoldUpright(const TAsphyreImage* image, const SDL_Rect& src, const TBorderedPicture& picture,
    const SDL_Rect& rect, int left, int top, bool opaqueEffect)
{
    if (m_heldCount == 0)
        return false; // a series starts with a turned copy
    THeldCopy copy { .Image = image, .Src = src, .Picture = &picture, .Rect = rect, .Left = left, .Top = top,
        .OpaqueEffect = opaqueEffect };
    if (opaqueEffect) {
        copy.Solid = rect;
    } else if (const TSolidRect& part = picture.Solid(); part.W > 0) {
        // The solid part is given in the picture's coordinates; it is moved to the frame and cut
        // to what is drawn. With left 100, a part at 8 of width 50 spans 108 to 158; a rect
        // starting at 120 leaves 120 to 158.
        const SDL_Rect solid { left + part.X, top + part.Y, part.W, part.H };
        SDL_IntersectRect(&solid, &rect, &copy.Solid);
    }
    return Hold(copy);
}

void THeldFrame::KeepPictures(const TAsphyreImage* image, const SDL_Rect& src)
{
    // One held copy of this image from another source rectangle is enough to draw everything held,
    // not just that copy, which keeps the order.
    for (int i = 0; i < m_heldCount; ++i)
        if (m_held[i].Image == image && !SameRect(m_held[i].Src, src)) {
            DrawPending();
            return;
        }
}

void THeldFrame::DrawPending()
{
    if (!m_clearPending && m_heldCount == 0)
        return;
    // What SDL holds was asked for before.
    FlushSdl();
    // Anything still held came after the clear, since Clear drops older copies, so the fill goes
    // first.
    if (m_clearPending) {
        m_clearPending = false;
        auto* row = static_cast<uint8_t*>(m_frame->pixels);
        for (int y = 0; y < FrameHeight; ++y, row += m_frame->pitch)
            std::fill_n(reinterpret_cast<uint32_t*>(row), FrameWidth, m_clearPixel);
    }
    DrawHeld();
}

// The held copies, in order, each leaving alone what opaque copies after it cover.
void THeldFrame::DrawHeld()
{
    const int count = m_heldCount;
    m_heldCount = 0;
    auto* frame = static_cast<uint32_t*>(m_frame->pixels);
    const int pitch = Pitch();
    for (int i = 0; i < count; ++i) {
        const THeldCopy& copy = m_held[i];
        // The largest of the later opaque parts over this copy.
        TTargetHoles holes;
        // Only later copies can hide this one; earlier ones lie beneath it.
        for (int j = i + 1; j < count; ++j) {
            SDL_Rect hidden;
            if (m_held[j].Solid.w > 0 && SDL_IntersectRect(&m_held[j].Solid, &copy.Rect, &hidden))
                AddHole(holes, copy.Rect, hidden);
        }
        uint32_t* first = frame + size_t(copy.Rect.y) * size_t(pitch) + size_t(copy.Rect.x);
        // Both ways start at the corner of Rect, as the holes do. An upright copy whose Left is
        // 100 and whose Rect starts at 120 is read from its column 20.
        if (copy.Turned)
            TurnedCopy(*copy.Picture, copy.Map, TTurnedTarget { first, pitch, copy.Rect.w, copy.Rect.h, &holes }, copy.Options);
        else
            LayUpright(*copy.Picture, copy.Rect.x - copy.Left, copy.Rect.y - copy.Top, first, pitch, copy.Rect.w, copy.Rect.h,
                copy.OpaqueEffect, &holes);
    }
}

void THeldFrame::FlushSdl()
{
    if (m_sdlQueued) {
        SDL_RenderFlush(m_renderer);
        m_sdlQueued = false;
    }
}

uint32_t* THeldFrame::Pixels(int x, int y)
{
    DrawPending();
    // DrawPending returns without flushing when nothing is pending, so SDL's queue is emptied
    // here; after a flush there, this does nothing.
    FlushSdl();
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_frame->pixels) + size_t(y) * size_t(m_frame->pitch)) + x;
}

} // namespace vosk

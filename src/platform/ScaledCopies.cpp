/*
 * Hands out stretched copies of picture rectangles and remembers them in a small fixed table. Get
 * returns a copy on a match; otherwise it notes the request, and makes the copy only if NextFrame
 * has since moved that note into the last frame's list. A null result leaves the stretching to the
 * caller.
 */
#include "platform/ScaledCopies.h"

#include <algorithm>

#include "platform/TAsphyreImage.h"

namespace vosk {

namespace {

// The most a stretched copy may take, so that a very large stretch is left to SDL.
constexpr int64_t MaxPixels = 1024 * 1024;

bool Stretch(const TBorderedPicture& picture, int w, int h, bool linear, TScaledPicture& out)
{
    // The picture without its border, as a surface over the same pixels.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.Pixels.data()) + picture.Stride() + 1,
        picture.Width, picture.Height, 32, picture.Stride() * 4, SDL_PIXELFORMAT_ARGB8888);
    out.Pixels.resize(size_t(w) * size_t(h));
    out.Width = w;
    out.Height = h;
    SDL_Surface* to = from ? SDL_CreateRGBSurfaceWithFormatFrom(out.Pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)
                           : nullptr;
    bool done = false;
    if (to) {
        if (linear) {
            done = SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        } else {
            // Without blending the source's alpha is copied as it is, not mixed with what the
            // target holds.
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            SDL_Rect all { 0, 0, w, h };
            done = SDL_BlitScaled(from, nullptr, to, &all) == 0;
        }
    }
    // Both surfaces only wrap pixels owned elsewhere, so freeing them leaves out.Pixels intact.
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return done;
}

} // namespace

const TScaledPicture* TScaledCopies::Get(TAsphyreImage& image, const SDL_Rect& src, int w, int h, bool linear)
{
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || int64_t(w) * h > MaxPixels)
        return nullptr;
    const TKey key { image.Id(), src, w, h, linear };
    ++m_uses;
    TEntry* oldest = &m_entries[0];
    for (TEntry& e : m_entries) {
        if (e.Key == key) {
            e.LastUse = m_uses;
            return &e.Picture;
        }
        if (e.LastUse < oldest->LastUse)
            oldest = &e;
    }
    // Asked first in frame 1, a stretch is noted and gets null; asked again in frame 2, it is
    // found here and made. A full candidate list drops further notes.
    const TKey* lastFrame = m_asked[0];
    if (std::find(lastFrame, lastFrame + m_askedCount[0], key) == lastFrame + m_askedCount[0]) {
        TKey* thisFrame = m_asked[1];
        int& count = m_askedCount[1];
        if (count < Candidates && std::find(thisFrame, thisFrame + count, key) == thisFrame + count)
            thisFrame[count++] = key;
        return nullptr;
    }
    const TBorderedPicture& picture = image.Bordered(src.x, src.y, src.w, src.h);
    if (picture.Width != src.w || picture.Height != src.h)
        return nullptr;
    // The old pixels are about to be overwritten, so the key is blanked first: after a failed
    // stretch the entry must not match its former picture.
    oldest->Key = TKey {};
    if (!Stretch(picture, w, h, linear, oldest->Picture))
        return nullptr;
    oldest->Key = key;
    oldest->LastUse = m_uses;
    return &oldest->Picture;
}

// Without this call between frames no request would ever reach the last frame's list, and no copy
// would be made.
void TScaledCopies::NextFrame()
{
    std::copy(m_asked[1], m_asked[1] + m_askedCount[1], m_asked[0]);
    m_askedCount[0] = m_askedCount[1];
    m_askedCount[1] = 0;
}

} // namespace vosk

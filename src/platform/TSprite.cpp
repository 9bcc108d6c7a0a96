/*
 * Keeps a sprite's state and turns its position, scale, angle and image into a quad for the
 * canvas. The constructor registers with the engine, which later adopts the sprite; Dead and SetZ
 * pass back to the engine to queue or re-sort it. Drawing goes through DrawQuad, which first
 * refreshes the cached image pointer against the image list's generation.
 */
#include "platform/TSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreImage.h"
#include "platform/TAsphyreImages.h"
#include "platform/TSpriteEngine.h"

namespace vosk {

TSprite::TSprite(TSpriteEngine& engine)
    : m_engine(engine)
{
    m_engine.Register(this);
}

TSprite::~TSprite()
{
    // The engine's purge has already given up an adopted sprite's slot; one never adopted, as when
    // a derived constructor throws, returns its own.
    if (!m_adopted)
        m_engine.Unregister(this);
}

void TSprite::Move(double moveCount)
{
    (void)moveCount;
}

void TSprite::Draw()
{
    if (!Visible || !m_engine.Canvas)
        return;
    TPoint4 quad;
    // DrawQuad also refreshes m_image, which the call below relies on.
    if (!DrawQuad(quad))
        return;
    m_engine.Canvas->TexMap(m_image, quad, Color4(MakeColor(255, 255, 255, uint8_t(m_alpha))), m_patternIndex, DrawFx);
}

void TSprite::Dead()
{
    if (m_dead)
        return;
    m_engine.QueueDead(this);
}

void TSprite::SetZ(int z)
{
    if (z == m_z)
        return;
    m_z = z;
    // Before adoption the sprite is not in the list, and Adopt will insert it by its Z; re-sorting
    // now would enter it twice.
    if (m_adopted)
        m_engine.Resort(this);
}

void TSprite::SetAlpha(int alpha)
{
    m_alpha = std::clamp(alpha, 0, 255);
}

void TSprite::SetImageName(const std::string& name)
{
    m_imageName = name;
    // Zero marks the cache as stale, as the list's generation starts at 1.
    m_imageGeneration = 0;
    m_image = nullptr;
}

void TSprite::RefreshImage() const
{
    const TAsphyreImages* images = m_engine.Images;
    if (!images) {
        m_image = nullptr;
        m_imageGeneration = 0;
        return;
    }
    if (m_imageGeneration == images->Generation())
        return;
    m_image = m_imageName.empty() ? nullptr : images->Image(m_imageName);
    m_imageGeneration = images->Generation();
}

void TSprite::SetPatternIndex(int index)
{
    m_patternIndex = index;
}

int TSprite::ImageWidth() const
{
    RefreshImage();
    return m_image ? m_image->PatternSize().X : 0;
}

int TSprite::ImageHeight() const
{
    RefreshImage();
    return m_image ? m_image->PatternSize().Y : 0;
}

bool TSprite::DrawQuad(TPoint4& quad) const
{
    RefreshImage();
    if (!m_image)
        return false;
    const float w = float(m_image->VisibleSize().X);
    const float h = float(m_image->VisibleSize().Y);
    if (DrawMode == 1) {
        if (ScaleX == 0 || ScaleY == 0)
            return false;
        quad = TAsphyreCanvas::RotatedQuad(X, Y, w, h, Angle, ScaleX, ScaleY);
        return true;
    }
    float left = X, top = Y, dw = w, dh = h;
    if (ScaleX != 1 || ScaleY != 1) {
        // Scaled about the centre of the unscaled rectangle, in whole pixels.
        dw = std::nearbyint(w * std::fabs(ScaleX));
        // Small sizes can round to nothing: 1 pixel at scale 0.5 gives 0, and the sprite is
        // skipped.
        dh = std::nearbyint(h * std::fabs(ScaleY));
        if (dw == 0 || dh == 0)
            return false;
        // Width 64 at scale 0.5 gives dw 32 and moves left by 16.
        left = X + std::nearbyint((w - dw) / 2);
        top = Y + std::nearbyint((h - dh) / 2);
    }
    const float right = left + dw, bottom = top + dh;
    // A flip swaps the ends and keeps the corner order: X 10, width 32, ScaleX -1 gives x0 42 and
    // x1 10.
    const float x0 = ScaleX < 0 ? right : left, x1 = ScaleX < 0 ? left : right;
    const float y0 = ScaleY < 0 ? bottom : top, y1 = ScaleY < 0 ? top : bottom;
    quad = { { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } } };
    return true;
}

} // namespace vosk

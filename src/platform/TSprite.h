#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/TAsphyreCanvas.h"

namespace vosk {

class TAsphyreImage;
class TSpriteEngine;

// A thing the sprite engine moves and draws. Sprites are created with TSpriteEngine::Spawn and
// owned by the engine; a sprite asks to die with Dead() and the engine frees it at its next
// purge. Hold SpriteRef<T>, not raw pointers, where a reference may outlive its sprite.
//
// Draw modes: 0 (plain) puts the pattern's top-left corner at (X, Y) when unscaled; a scale
// other than 1 shrinks or grows it about the centre of that unscaled rectangle, size and offset
// rounded to whole pixels. 1 (rotated) rotates by Angle and scales about the pattern's centre,
// which is placed at (X, Y). Negative scales flip.
class TSprite {
public:
    explicit TSprite(TSpriteEngine& engine);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    virtual void Move(double moveCount);
    virtual void Draw();
    // Queues the sprite on the engine's dead list; a second call does nothing.
    virtual void Dead();

    TSpriteEngine& Engine() const { return m_engine; }
    bool IsDead() const { return m_dead; }

    std::string Name;
    float X = 0, Y = 0;
    float ScaleX = 1, ScaleY = 1;
    float Angle = 0; // radians, mode 1 only
    int DrawMode = 0;
    int DrawFx = EffectBlend;
    bool Visible = true;

    int Z() const { return m_z; }
    void SetZ(int z); // re-sorts the engine's list only when Z changes

    int Alpha() const { return m_alpha; }
    void SetAlpha(int alpha); // clamped to 0..255

    const std::string& ImageName() const { return m_imageName; }
    void SetImageName(const std::string& name); // looked up in the engine's image list
    TAsphyreImage* Image() const { RefreshImage(); return m_image; }

    int PatternIndex() const { return m_patternIndex; }
    void SetPatternIndex(int index);

    // Pattern size of the current image; 0 without an image.
    int ImageWidth() const;
    int ImageHeight() const;

    // The screen quad the current draw mode puts the pattern on (corners in the order of
    // TPoint4, flips included); false when nothing would show (no image, zero scale).
    bool DrawQuad(TPoint4& quad) const;

    uint32_t Serial() const { return m_serial; } // creation order, also the liveness key
    uint32_t SlotIndex() const { return m_slot; }

private:
    friend class TSpriteEngine;
    TSpriteEngine& m_engine;
    uint32_t m_serial = 0;
    uint32_t m_slot = 0;
    int m_z = 0;
    int m_alpha = 255;
    int m_patternIndex = 0;
    bool m_dead = false;
    bool m_adopted = false;
    std::string m_imageName;
    // Cached lookup, refreshed when the image list changes (an image replaced or removed).
    mutable TAsphyreImage* m_image = nullptr;
    mutable uint32_t m_imageGeneration = 0;
    void RefreshImage() const;
};

} // namespace vosk

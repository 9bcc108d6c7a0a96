#pragma once

#include <string>

#include "platform/TAsphyreCanvas.h"

namespace vosk {

// What every GUI element has: a name, bounds relative to its parent, visibility, enabling and
// a free tag. Visible and Enabled may be written directly (no hooks run); SetVisible and
// SetEnabled run the control's focus hooks.
class TGuiComponent {
public:
    enum BoundsPart { bpLeft = 0, bpTop = 1, bpWidth = 2, bpHeight = 3 };

    TGuiComponent() = default;
    virtual ~TGuiComponent() = default;
    TGuiComponent(const TGuiComponent&) = delete;
    TGuiComponent& operator=(const TGuiComponent&) = delete;

    virtual void SetVisible(bool visible) { Visible = visible; }
    virtual void SetEnabled(bool enabled) { Enabled = enabled; }

    // Positions lie within +-MaxCoordinate and sizes within 0..MaxCoordinate (values beyond
    // are clamped), so that screen coordinates of nested controls never overflow.
    static constexpr int MaxCoordinate = 1000000;

    // Part 0 Left, 1 Top, 2 Width, 3 Height; other parts are ignored (read as 0).
    void SetBoundsPart(int part, int value);
    int GetBoundsPart(int part) const;
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    std::string Name;
    bool Visible = true;
    bool Enabled = true;
    int Tag = 0;

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

} // namespace vosk

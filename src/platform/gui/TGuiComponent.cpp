/*
 * Keeps a component's position and size within their limits by sending each write, including the
 * four of SetBounds, through one clamping setter.
 */
#include "platform/gui/TGuiComponent.h"

#include <algorithm>

namespace vosk {

void TGuiComponent::SetBoundsPart(int part, int value)
{
    switch (part) {
    case bpLeft: m_left = std::clamp(value, -MaxCoordinate, MaxCoordinate); break;
    case bpTop: m_top = std::clamp(value, -MaxCoordinate, MaxCoordinate); break;
    // Sizes stop at 0 where positions may be negative: -5 is stored as 0 here, but kept as -5 for
    // Left.
    case bpWidth: m_width = std::clamp(value, 0, MaxCoordinate); break;
    case bpHeight: m_height = std::clamp(value, 0, MaxCoordinate); break;
    default: break;
    }
}

int TGuiComponent::GetBoundsPart(int part) const
{
    switch (part) {
    case bpLeft: return m_left;
    case bpTop: return m_top;
    case bpWidth: return m_width;
    case bpHeight: return m_height;
    default: return 0;
    }
}

void TGuiComponent::SetBounds(int left, int top, int width, int height)
{
    SetBoundsPart(bpLeft, left);
    SetBoundsPart(bpTop, top);
    SetBoundsPart(bpWidth, width);
    SetBoundsPart(bpHeight, height);
}

} // namespace vosk

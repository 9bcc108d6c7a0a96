#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The look of the interface's controls: colours, radii and the geometry of rounded corners.
// Header-only and free of the platform, so that the art tools draw the help pages' buttons
// and frames from the very same numbers as the game's GUI.
namespace vosk::GuiLook {

// Colours as 0xRRGGBB.
// Buttons without a glyph: a vertical gradient, brighter when hovered, darker when pressed.
inline constexpr uint32_t ButtonTop = 0x1F3B73;
inline constexpr uint32_t ButtonBottom = 0x2B5BA8;
inline constexpr int ButtonRadius = 6;
inline constexpr float HoverFactor = 1.25f;
inline constexpr float PressedFactor = 0.75f;
inline constexpr float DisabledAlpha = 0.45f;
// Caption colours the UI file gives every button, top and bottom of the glyphs.
inline constexpr uint32_t CaptionTop = 0xFFFFFF;
inline constexpr uint32_t CaptionBottom = 0xD8E4FF;

// Forms: dark glass (the UI file's background fill) in a rim of lit metal, with the file's
// border colour as a thin edge light inside the rim and a faint sheen on the upper glass.
inline constexpr int FormRadius = 12;
inline constexpr int FormRim = 2;          // metal, outermost
inline constexpr int FormEdge = 1;         // edge light, just inside the rim
inline constexpr uint32_t RimTop = 0xA9B6CC;    // lit from above
inline constexpr uint32_t RimBottom = 0x3A4458; // in shade below
inline constexpr float EdgeShade = 0.7f;        // the edge light's lower end, as a factor of its colour
inline constexpr int SheenHeight = 36;
inline constexpr uint8_t SheenAlpha = 0x1C; // white at the top of the sheen, fading to nothing

// Wells inside a form (list boxes, gauges): a smaller rounding, and the gauge's bar inside it.
inline constexpr int InsetRadius = 4;

// How far in from the side the rounded outline of a corner of Radius lies on pixel row Row
// (0 the outermost row), for rows 0 to Radius - 1; 0 for the straight part. Both the GUI and
// the art tools cut their corners with it, so their shapes agree pixel for pixel.
inline int CornerInset(int radius, int row)
{
    if (radius <= 0 || row >= radius || row < 0)
        return 0;
    float dy = float(radius) - (float(row) + 0.5f);
    float dx = std::sqrt(std::max(0.0f, float(radius * radius) - dy * dy));
    return int(std::lround(float(radius) - dx));
}

// How much of the pixel just outside CornerInset (column inset - 1 from the side) the outline
// still covers on that row, 0 to 1: drawn faintly, it smooths the corner's steps.
inline float CornerFringe(int radius, int row)
{
    if (radius <= 0 || row >= radius || row < 0)
        return 0.0f;
    float dy = float(radius) - (float(row) + 0.5f);
    float edge = float(radius) - std::sqrt(std::max(0.0f, float(radius * radius) - dy * dy));
    return std::clamp(float(CornerInset(radius, row)) - edge, 0.0f, 1.0f);
}

// The inset of row Y (0 at the top) of a rounded rectangle H rows high.
inline int RowInset(int radius, int h, int y)
{
    return CornerInset(radius, std::min(y, h - 1 - y));
}

} // namespace vosk::GuiLook

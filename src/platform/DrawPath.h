#pragma once

#include <cstdint>

#include "platform/CanvasTypes.h"

namespace vosk {

// What a draw's quad is, found once per draw (ClassifyQuad, ClassifyPicture): everything the
// choice of its path reads.
struct TQuadShape {
    // Every edge along the frame's axes (mirrored or not), tested exactly.
    bool Upright = false;
    // Upright with its first corner the top-left one: neither mirrored nor empty.
    bool Forward = false;
    // Opposite edges alike within 1 % of the sides, each side half a pixel or more.
    bool Parallelogram = false;
    // A parallelogram with right angles whose first two edges are not both along the axes.
    bool TurnedRectangle = false;
    // Every corner on a whole pixel.
    bool WholePixels = false;
    // Every corner within a million pixels of the frame's origin: safe to count in whole pixels.
    bool Bounded = false;
    // The lengths of the first edge (the top one, upright) and of the last (the left one).
    float Width = 0, Height = 0;

    bool OneColour = false; // four corners of one colour
    bool White = false;     // and that colour opaque white: untinted
    bool Downward = false;  // the colour changes from top to bottom only

    bool Clipped = false; // the canvas's clip rectangle leaves out part of the frame

    // Pictures, against the rectangle of texels drawn (ClassifyPicture):
    bool OwnSize = false;    // each side within 0.01 of the rectangle's
    bool CutOwnSize = false; // each side cut to whole pixels is the rectangle's, as SDL sizes a copy
    bool Large = false;      // 256 x 256 texels or more
};

TQuadShape ClassifyQuad(const TPoint4& points, const TColor4& colors, bool clipped);
TQuadShape ClassifyPicture(const TPoint4& points, const TColor4& colors, bool clipped, int texelsW, int texelsH);

// How a draw is made. The canvas's own paths lay it on the frame in memory (or turn it through
// a texture of its own); the others hand it to SDL.
enum class TDrawPath : uint8_t {
    LayCopy,            // an untinted upright picture at its own size: panels, the board, pieces
    LayShaded,          // an upright picture shaded downwards or tinted and stretched; stretched text
    LayStretched,       // an untinted upright picture stretched, from a copy kept between frames
    AddSmall,           // a small picture added at any angle and size: the particles of a burst
    TurnIntoFrame,      // a large untinted picture on any parallelogram, straight into the frame
    TurnThroughTexture, // the same tinted or added, through a frame-sized streaming texture
    LayFill,            // an upright fill of whole pixels, flat or shaded downwards
    CopyRect,           // SDL's copy of an upright picture of one colour, flipped as the quad says
    CopyTurned,         // SDL's rotated copy of a turned rectangle of one colour
    FillRect,           // SDL's fill of an upright rectangle of one colour
    FillRows,           // an upright fill shaded downwards, as one SDL fill per row
    Geometry,           // two of SDL's triangles
};

// What the canvas allows and the draw asks for, besides its quad.
struct TDrawMode {
    bool Direct = false;   // the software renderer, its shorter ways on (SetDirectCopies)
    bool InMemory = false; // and the frame in memory to lay pictures on (SetComposeInMemory)
    int Effect = 0;        // EffectOpaque, EffectBlend or EffectAdd
    bool Glyph = false;    // text, whose every row and column must show at any scale
};

// The path of a picture, and of an untextured fill.
TDrawPath ChoosePicturePath(const TQuadShape& quad, const TDrawMode& mode);
TDrawPath ChooseFillPath(const TQuadShape& quad, const TDrawMode& mode);
// The path of a picture that the canvas's own path turned down when it came to draw it (a
// stretched copy not kept yet, a map the turned copy refuses): SDL's.
TDrawPath ChooseSdlPath(const TQuadShape& quad, const TDrawMode& mode);

} // namespace vosk

#include "platform/DrawPath.h"

#include <cmath>

namespace vosk {

namespace {

// Pictures with at least this many texels turn through the canvas's own turned copy: SDL's
// rotated copy builds a whole stretched and turned surface every time, and its triangle filler
// overflows on quads much larger than this.
constexpr int64_t LargeTexels = 256 * 256;

// A corner within a million pixels of the origin (false for one that is not a number).
bool Near(const TPoint2& p)
{
    return std::fabs(p.X) < 1e6f && std::fabs(p.Y) < 1e6f;
}

bool Whole(const TPoint2& p)
{
    return p.X == std::floor(p.X) && p.Y == std::floor(p.Y);
}

} // namespace

TQuadShape ClassifyQuad(const TPoint4& points, const TColor4& colors, bool clipped)
{
    const TPoint2* p = points.P;
    const TColor* c = colors.C;
    TQuadShape q;
    q.Upright = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
    q.Forward = q.Upright && p[0].X < p[1].X && p[0].Y < p[3].Y;
    const float ax = p[1].X - p[0].X, ay = p[1].Y - p[0].Y; // along the top edge
    const float bx = p[3].X - p[0].X, by = p[3].Y - p[0].Y; // down the left edge
    q.Width = std::sqrt(ax * ax + ay * ay);
    q.Height = std::sqrt(bx * bx + by * by);
    const float eps = 0.01f * (q.Width + q.Height);
    q.Parallelogram = q.Width >= 0.5f && q.Height >= 0.5f && std::fabs(p[2].X - p[1].X - bx) <= eps
        && std::fabs(p[2].Y - p[1].Y - by) <= eps;
    q.TurnedRectangle = q.Parallelogram && std::fabs(ax * bx + ay * by) <= eps * (q.Width + q.Height) && !(ay == 0 && bx == 0);
    q.WholePixels = Whole(p[0]) && Whole(p[1]) && Whole(p[2]) && Whole(p[3]);
    q.Bounded = Near(p[0]) && Near(p[1]) && Near(p[2]) && Near(p[3]);
    q.Downward = c[0] == c[1] && c[3] == c[2];
    q.OneColour = q.Downward && c[0] == c[3];
    q.White = q.OneColour && c[0] == ColorWhite;
    q.Clipped = clipped;
    return q;
}

TQuadShape ClassifyPicture(const TPoint4& points, const TColor4& colors, bool clipped, int texelsW, int texelsH)
{
    TQuadShape q = ClassifyQuad(points, colors, clipped);
    q.OwnSize = std::fabs(q.Width - float(texelsW)) < 0.01f && std::fabs(q.Height - float(texelsH)) < 0.01f;
    // As SDL sizes a copy: the signed sides cut toward zero.
    const TPoint2* p = points.P;
    q.CutOwnSize = q.Bounded && int(p[1].X - p[0].X) == texelsW && int(p[3].Y - p[0].Y) == texelsH;
    q.Large = int64_t(texelsW) * texelsH >= LargeTexels;
    return q;
}

// In order: each path takes what the ones before it left and it draws best. The canvas's own
// paths lay pictures on the frame exactly as SDL's software renderer would draw them (or, for
// text, better), and cost less; what they leave goes to SDL.
TDrawPath ChoosePicturePath(const TQuadShape& q, const TDrawMode& m)
{
    if (m.InMemory && q.Forward && q.Bounded) {
        if (m.Effect != EffectAdd && q.White && q.OwnSize)
            return TDrawPath::LayCopy;
        // SDL copies unstretched pictures of one colour exactly and cheaply, and stretches those
        // of one colour for less than this costs; only glyphs, which must keep every row, are
        // drawn here then.
        if (m.Effect == EffectBlend && q.Downward && !(q.OneColour && (q.OwnSize || (q.White && !m.Glyph))))
            return TDrawPath::LayShaded;
        // Under a clip SDL cuts a stretched copy's source in whole texels; those stay with SDL.
        if (m.Effect != EffectAdd && q.White && !q.Clipped && !q.CutOwnSize)
            return TDrawPath::LayStretched;
    }
    if (m.InMemory && m.Effect == EffectAdd && !q.Large && q.OneColour && q.Parallelogram)
        return TDrawPath::AddSmall;
    // SDL's own copy is right and fast for large upright pictures, but for stretched ones under a clip.
    if (m.Direct && q.Large && q.OneColour && q.Parallelogram && (!q.Upright || (q.Clipped && !q.OwnSize)))
        return m.InMemory && q.White && m.Effect != EffectAdd ? TDrawPath::TurnIntoFrame : TDrawPath::TurnThroughTexture;
    return ChooseSdlPath(q, m);
}

// SDL's software renderer rasterises geometry triangle by triangle, except upright rectangles,
// which it copies but always alpha-blends; its copies honour the blend mode and cost less.
TDrawPath ChooseSdlPath(const TQuadShape& q, const TDrawMode& m)
{
    if (m.Direct && q.OneColour) {
        // SDL clips a stretched copy by cutting its source rectangle in whole texels, which
        // shifts the picture; under a clip, stretched pictures take the geometry path instead.
        if (q.Upright && !(q.Clipped && !q.OwnSize))
            return TDrawPath::CopyRect;
        if (q.TurnedRectangle)
            return TDrawPath::CopyTurned;
    }
    return TDrawPath::Geometry;
}

TDrawPath ChooseFillPath(const TQuadShape& q, const TDrawMode& m)
{
    const bool wholeRows = q.Forward && q.Downward && q.WholePixels && q.Bounded;
    if (m.InMemory && m.Effect != EffectAdd && wholeRows)
        return TDrawPath::LayFill;
    if (m.Direct && q.Upright && q.OneColour)
        return TDrawPath::FillRect;
    // SDL's triangle filler is many times slower for the large gradient panels of the menus.
    if (m.Direct && wholeRows)
        return TDrawPath::FillRows;
    return TDrawPath::Geometry;
}

} // namespace vosk

/*
 * Checks the choice of a drawing path without drawing anything. A quad's corners and colours go to
 * ClassifyQuad, or with a texture size to ClassifyPicture, and the resulting TQuadShape is handed
 * with a TDrawMode to ChoosePicturePath or ChooseFillPath, which answers with a TDrawPath. The
 * first test holds the shape flags to account by themselves, and the other two run whole rows
 * through both steps, so a wrong flag can also show up there as a wrong path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/DrawPath.h"
#include "platform/TAsphyreCanvas.h"

using namespace vosk;

namespace {

// Gives the paths as text so that a failed EXPECT_STREQ prints two readable names instead of raw
// enum values. A new path needs its own case: two different paths that both fell through to "?"
// would compare as equal.
const char* NameOf(TDrawPath path)
{
    switch (path) {
    case TDrawPath::LayCopy:
        return "LayCopy";
    case TDrawPath::LayShaded:
        return "LayShaded";
    case TDrawPath::LayStretched:
        return "LayStretched";
    case TDrawPath::AddSmall:
        return "AddSmall";
    case TDrawPath::TurnIntoFrame:
        return "TurnIntoFrame";
    case TDrawPath::TurnThroughTexture:
        return "TurnThroughTexture";
    case TDrawPath::LayFill:
        return "LayFill";
    case TDrawPath::CopyRect:
        return "CopyRect";
    case TDrawPath::CopyTurned:
        return "CopyTurned";
    case TDrawPath::FillRect:
        return "FillRect";
    case TDrawPath::FillRows:
        return "FillRows";
    case TDrawPath::Geometry:
        return "Geometry";
    }
    return "?";
}

// One scale serves both axes, so the quad keeps its proportions; the row that needs a mirrored
// turn calls RotatedQuad itself with 1.5 and -1.5.
TPoint4 Turned(float x, float y, float w, float h, float angle, float scale)
{
    return TAsphyreCanvas::RotatedQuad(x, y, w, h, angle, scale, scale);
}

// One colour that is not white. It keeps a picture off the paths that the tables expect for white
// ones: the turned sky moves from TurnIntoFrame to TurnThroughTexture with it.
const TColor Tint = MakeColor(255, 200, 120, 220);
// Corners run top left, top right, bottom right, bottom left, so the top edge is white and the
// bottom edge is red. Colour changes down the quad but not along a row.
const TColor4 Shaded { { ColorWhite, ColorWhite, MakeColor(255, 0, 0), MakeColor(255, 0, 0) } };

} // namespace

// What a quad's corners make of it. RotatedQuad's corners carry float error, the sprites' quads
// are mirrored by negative scales, and a corner that is not a number is nothing.
TEST(DrawPath, QuadsAreToldApartByTheirCorners)
{
    // Upright alone does not mean drawable as it stands: the mirrored quad runs from x 40 back to
    // 10 and the empty one has no width, so both are upright but not forward. The quarter turn has
    // sides along the axes again, yet is not upright, because its first edge no longer runs
    // across. The skewed quad has equal opposite sides, (100, 0) and (30, 50), but their dot
    // product is 3000, not 0, so it is no turned rectangle.
    const struct {
        const char* what;
        TPoint4 quad;
        // WholePixels and Bounded are independent of the rest: the quad at 2e6 is upright and on
        // whole pixels but out of bounds, while a NaN corner must clear all six flags.
        bool upright, forward, parallelogram, turnedRectangle, wholePixels, bounded;
    } cases[] = {
        { "upright on whole pixels", PointRect(10, 20, 30, 40), true, true, true, false, true, true },
        { "upright between pixels", PointRect(10.5f, 20.25f, 30, 40), true, true, true, false, false, true },
        { "mirrored across", TPoint4 { { { 40, 20 }, { 10, 20 }, { 10, 60 }, { 40, 60 } } }, true, false, true, false, true, true },
        { "empty", PointRect(10, 20, 0, 40), true, false, false, false, true, true },
        { "turned", Turned(400, 300, 120, 80, 0.3f, 1.0f), false, false, true, true, false, true },
        { "a quarter turn", Turned(400.5f, 300.25f, 120, 80, 3.14159265f / 2, 1.0f), false, false, true, true, false, true },
        { "turned and mirrored", TAsphyreCanvas::RotatedQuad(400, 300, 40, 20, 0.6f, 1.5f, -1.5f), false, false, true, true,
            false, true },
        { "skewed", TPoint4 { { { 0, 0 }, { 100, 0 }, { 130, 50 }, { 30, 50 } } }, false, false, true, false, true, true },
        { "any four corners", TPoint4 { { { 100, 450 }, { 260, 470 }, { 240, 560 }, { 90, 540 } } }, false, false, false, false,
            true, true },
        { "far off the frame", PointRect(2e6f, 0, 30, 40), true, true, true, false, true, false },
        { "a corner not a number", PointRect(std::nanf(""), 0, 30, 40), false, false, false, false, false, false },
    };
    for (const auto& c : cases) {
        // The colour is the same white for all rows, so differences between them come from the
        // corners alone.
        const TQuadShape q = ClassifyQuad(c.quad, Color4(ColorWhite), false);
        EXPECT_EQ(q.Upright, c.upright) << c.what;
        EXPECT_EQ(q.Forward, c.forward) << c.what;
        EXPECT_EQ(q.Parallelogram, c.parallelogram) << c.what;
        EXPECT_EQ(q.TurnedRectangle, c.turnedRectangle) << c.what;
        EXPECT_EQ(q.WholePixels, c.wholePixels) << c.what;
        EXPECT_EQ(q.Bounded, c.bounded) << c.what;
    }
    // Top and bottom colours differ, so Downward must hold while OneColour and White do not.
    const TQuadShape shaded = ClassifyQuad(PointRect(0, 0, 8, 8), Shaded, false);
    EXPECT_TRUE(shaded.Downward && !shaded.OneColour && !shaded.White);
    // A single colour counts as Downward too, as a gradient with no change in it, so code that
    // tests Downward first also catches plain quads.
    const TQuadShape tinted = ClassifyQuad(PointRect(0, 0, 8, 8), Color4(Tint), false);
    EXPECT_TRUE(tinted.Downward && tinted.OneColour && !tinted.White);
}

// The path of each kind of draw the game makes, on the software renderer with the frame in
// memory and without. Moving a draw from one path to another changes its cost many times over
// (SDL's rotated copy of the sky cost 66 ms a frame) or what it looks like (SDL's triangles
// lose rows of text).
TEST(DrawPath, EachKindOfDrawTakesItsPath)
{
    // Neighbouring rows differ in one or two properties to show what tips the choice. A 44 by 44
    // piece at its own size is copied even at x 222.4 and under a clip; shrunk to 28.5 it needs
    // LayStretched, and a clip on top of that sends it to Geometry. The large picture stretched
    // under a clip goes to the turning paths instead, though it is upright. White text at twice
    // its size takes LayShaded, where the shrunk white piece takes LayStretched.
    const struct {
        const char* what;
        TPoint4 quad;
        TColor4 colours;
        // Size of the source in texels; compared with the quad it tells a plain copy from a
        // stretch, as with 44 texels drawn over 60 pixels.
        int texelsW, texelsH;
        int effect;
        // These two enter at different steps: clipped is part of the shape, glyph is part of the
        // mode.
        bool glyph, clipped;
        TDrawPath inMemory, direct; // with the frame in memory; with SDL's software renderer alone
    } cases[] = {
        { "the turning sky", Turned(410, 180, 1200, 1200, 0.5f, 1.1f), Color4(ColorWhite), 1200, 1200, EffectBlend, false, false,
            TDrawPath::TurnIntoFrame, TDrawPath::TurnThroughTexture },
        { "the sky tinted", Turned(410, 180, 1200, 1200, 0.5f, 1.1f), Color4(Tint), 1200, 1200, EffectBlend, false, false,
            TDrawPath::TurnThroughTexture, TDrawPath::TurnThroughTexture },
        { "a large picture upright", PointRect(0, 0, 800, 600), Color4(ColorWhite), 800, 600, EffectOpaque, false, false,
            TDrawPath::LayCopy, TDrawPath::CopyRect },
        { "a large picture stretched under a clip", PointRect(0, 0, 900, 700), Color4(ColorWhite), 800, 600, EffectBlend, false,
            true, TDrawPath::TurnIntoFrame, TDrawPath::TurnThroughTexture },
        { "a panel", PointRect(0, 281, 800, 319), Color4(ColorWhite), 800, 319, EffectBlend, false, false, TDrawPath::LayCopy,
            TDrawPath::CopyRect },
        { "a piece between pixels, under the board's clip", PointRect(222.4f, 138.7f, 44, 44), Color4(ColorWhite), 44, 44,
            EffectBlend, false, true, TDrawPath::LayCopy, TDrawPath::CopyRect },
        { "a piece shrinking", PointRect(230, 146, 28.5f, 28.5f), Color4(ColorWhite), 44, 44, EffectBlend, false, false,
            TDrawPath::LayStretched, TDrawPath::CopyRect },
        { "a piece shrinking under a clip", PointRect(230, 146, 28.5f, 28.5f), Color4(ColorWhite), 44, 44, EffectBlend, false,
            true, TDrawPath::Geometry, TDrawPath::Geometry },
        { "a picture tinted at its own size", PointRect(500, 400, 44, 44), Color4(Tint), 44, 44, EffectBlend, false, false,
            TDrawPath::CopyRect, TDrawPath::CopyRect },
        { "a picture tinted and stretched", PointRect(500, 400, 60, 60), Color4(Tint), 44, 44, EffectBlend, false, false,
            TDrawPath::LayShaded, TDrawPath::CopyRect },
        { "a picture mirrored", TPoint4 { { { 544, 400 }, { 500, 400 }, { 500, 444 }, { 544, 444 } } }, Color4(ColorWhite), 44,
            44, EffectOpaque, false, false, TDrawPath::CopyRect, TDrawPath::CopyRect },
        { "text shaded downwards", PointRect(300, 40, 5, 7), Shaded, 5, 7, EffectBlend, true, false, TDrawPath::LayShaded,
            TDrawPath::Geometry },
        { "text of one colour", PointRect(350, 500, 5, 7), Color4(0xFF1721FC), 5, 7, EffectBlend, true, false,
            TDrawPath::CopyRect, TDrawPath::CopyRect },
        { "text of one colour scaled", PointRect(350, 500, 10, 14), Color4(ColorWhite), 5, 7, EffectBlend, true, false,
            TDrawPath::LayShaded, TDrawPath::CopyRect },
        { "a particle", Turned(600, 150, 16, 16, 0.3f, 1.5f), Color4(Tint), 16, 16, EffectAdd, false, false,
            TDrawPath::AddSmall, TDrawPath::CopyTurned },
        { "an eye", Turned(270, 140, 20, 20, 0.5f, 1.0f), Color4(ColorWhite), 20, 20, EffectBlend, false, false,
            TDrawPath::CopyTurned, TDrawPath::CopyTurned },
        { "a picture over any four corners", TPoint4 { { { 100, 450 }, { 260, 470 }, { 240, 560 }, { 90, 540 } } },
            Color4(ColorWhite), 44, 44, EffectBlend, false, false, TDrawPath::Geometry, TDrawPath::Geometry },
    };
    for (const auto& c : cases) {
        // The shape does not depend on the renderer, so one classification serves all three modes
        // below.
        const TQuadShape q = ClassifyPicture(c.quad, c.colours, c.clipped, c.texelsW, c.texelsH);
        EXPECT_STREQ(NameOf(ChoosePicturePath(q, TDrawMode { true, true, c.effect, c.glyph })), NameOf(c.inMemory)) << c.what;
        EXPECT_STREQ(NameOf(ChoosePicturePath(q, TDrawMode { true, false, c.effect, c.glyph })), NameOf(c.direct)) << c.what;
        // With the first flag of the mode off, the shape, effect and glyph flag must make no
        // difference.
        EXPECT_STREQ(NameOf(ChoosePicturePath(q, TDrawMode { false, false, c.effect, c.glyph })), "Geometry")
            << c.what << ": other renderers";
    }
}

TEST(DrawPath, EachKindOfFillTakesItsPath)
{
    // LayFill is expected for blended or opaque fills on whole pixels with the frame in memory; an
    // added fill goes to FillRect or FillRows in both modes. Off whole pixels the colour decides:
    // at 240.5 a single colour still takes FillRect, but a gradient falls back to Geometry. The
    // turned band is Geometry even in one colour.
    const struct {
        const char* what;
        TPoint4 quad;
        TColor4 colours;
        int effect;
        TDrawPath inMemory, direct;
    } cases[] = {
        { "a GUI form's row", PointRect(120, 90, 300, 1), Color4(MakeColor(20, 40, 90, 220)), EffectBlend, TDrawPath::LayFill,
            TDrawPath::FillRect },
        { "a menu's gradient panel", PointRect(40, 30, 300, 322), Shaded, EffectOpaque, TDrawPath::LayFill,
            TDrawPath::FillRows },
        { "a fill added", PointRect(40, 30, 30, 30), Color4(Tint), EffectAdd, TDrawPath::FillRect, TDrawPath::FillRect },
        { "a gradient added", PointRect(40, 30, 30, 30), Shaded, EffectAdd, TDrawPath::FillRows, TDrawPath::FillRows },
        { "a fill between pixels", PointRect(240.5f, 150.5f, 30, 30), Color4(Tint), EffectBlend, TDrawPath::FillRect,
            TDrawPath::FillRect },
        { "a gradient between pixels", PointRect(240.5f, 150.5f, 30, 30), Shaded, EffectBlend, TDrawPath::Geometry,
            TDrawPath::Geometry },
        { "a line's band", Turned(200, 200, 90, 1, 0.4f, 1.0f), Color4(Tint), EffectBlend, TDrawPath::Geometry,
            TDrawPath::Geometry },
    };
    for (const auto& c : cases) {
        // A fill has no texture, so ClassifyQuad is used directly and the glyph flag stays false
        // in the modes below.
        const TQuadShape q = ClassifyQuad(c.quad, c.colours, false);
        EXPECT_STREQ(NameOf(ChooseFillPath(q, TDrawMode { true, true, c.effect, false })), NameOf(c.inMemory)) << c.what;
        EXPECT_STREQ(NameOf(ChooseFillPath(q, TDrawMode { true, false, c.effect, false })), NameOf(c.direct)) << c.what;
        EXPECT_STREQ(NameOf(ChooseFillPath(q, TDrawMode { false, false, c.effect, false })), "Geometry") << c.what;
    }
}

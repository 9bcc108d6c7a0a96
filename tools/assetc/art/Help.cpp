/*
 * Draws the thirteen help pages as cards and adds each to the caller's list of pictures. AddHelp
 * stores a callback per page, which calls Page to choose the content by number. Every page begins
 * with Frame, which moves the origin onto the card, so what follows is placed relative to the card
 * and not the picture. Most pages go through WidePage, which shrinks a picture callback into the
 * left column and sets the text beside it; pages 2 and 3 lay themselves out over the full width.
 * GUI buttons are the exception to the shrinking, as they step out of the current scale to keep
 * their real size.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Text.h"
#include "platform/gui/GuiLook.h"

namespace vosk::assets::art {

namespace {

// One page serves two boxes: the help screen shows it at (260, 320) above its buttons, and
// the first level's how-to-play shows pages 2 and 3 at (248, 208), over the board between the
// hero and the monster. So every page is a card as narrow as that gap, with a clear strip on
// its left that keeps the help screen's box off Mirel beside it.
constexpr int kMargin = 20, kCardW = 336, kPageH = 220;
// 20 + 336 = 356 pixels; the first 20 stay empty because Frame shifts everything right by the
// margin.
constexpr int kPageW = kMargin + kCardW;
// Inset of headings and text from the card's edge. It also closes the text column below on the
// right, leaving 336 - 132 - 12 = 192 for the words.
constexpr int kPad = 12;
// The text column of the pages with a picture beside it.
constexpr double kTextX = 132, kTextW = kCardW - kTextX - kPad;
const Rgb kText = Hex(0xE8EEF8);
const Rgb kHead = Hex(0x7FD8FF);

// The card, then the origin moved onto it: everything after is drawn in card coordinates.
void Frame(cairo_t* cr)
{
    // There is no save and restore around this on purpose: the shift has to last for the rest of
    // the page. Call Frame once per page and before any other drawing, or the content lands 20
    // pixels too far left.
    cairo_translate(cr, kMargin, 0);
    const double w = kCardW, h = kPageH;
    RoundedRectPath(cr, 1, 1, w - 2, h - 2, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0, Hex(0x1B2C52), 0.96);
    AddStop(g, 1, Hex(0x0E1830), 0.96);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The stroke is centred on its path, so at 1.5 wide it covers 0.75 to 2.25 from the edge. That
    // hides the rim of the fill, which starts at 1, and still stays within the card.
    RoundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, 10);
    Source(cr, Hex(0x3A86FF), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A button exactly as the game's GUI draws one without a glyph: the same rows, corners and
// colours (GuiLook), and its caption in the face and size of the "gui_button" font.
void GuiButton(cairo_t* cr, int x, int y, int w, int h, const std::string& caption)
{
    auto rgb = [](uint32_t v) { return Hex(v); };
    // Capped at half the height and half the width, so that opposite corners cannot overlap on a
    // small button.
    const int radius = std::min({GuiLook::ButtonRadius, h / 2, w / 2});
    // The body is built from rows one pixel high, so x and y must be whole device pixels under an
    // unscaled matrix, or the edges of the rows blur into each other. GuiButtonOnPage sees to
    // both.
    for (int row = 0; row < h; ++row) {
        int inset = GuiLook::RowInset(radius, h, row);
        // Dividing by h - 1 lets the last row reach the bottom colour exactly: for h 36, row 35
        // gives 35 / 35 = 1. A single row would divide by zero, so it takes the top colour.
        Source(cr, Mix(rgb(GuiLook::ButtonTop), rgb(GuiLook::ButtonBottom), h > 1 ? double(row) / (h - 1) : 0));
        cairo_rectangle(cr, x + inset, y + row, w - 2 * inset, 1);
        cairo_fill(cr);
    }
    SetFont(cr, Face::SansBold, 15);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centres the font's full line height, not the height of this caption, so captions with and
    // without descenders share the same baseline on buttons of equal height.
    double baseline = y + (h - (fe.ascent + fe.descent)) / 2 + fe.ascent;
    // The gradient spans the line of text from ascent to descent and not the whole button, so the
    // letters get the full range of colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - fe.ascent, 0, baseline + fe.descent);
    AddStop(g, 0, rgb(GuiLook::CaptionTop));
    AddStop(g, 1, rgb(GuiLook::CaptionBottom));
    cairo_set_source(cr, g);
    cairo_move_to(cr, x + (w - TextWidth(cr, caption)) / 2, baseline);
    cairo_show_text(cr, caption.c_str());
    // Showing text leaves a current point after the last letter, and cairo_restore does not undo
    // that. Clearing it keeps a later path from starting with a stray line.
    cairo_new_path(cr);
    cairo_pattern_destroy(g);
}

// Draws a GUI button at page pixels whatever the current scale, so it matches the game's 1:1.
void GuiButtonOnPage(cairo_t* cr, double x, double y, int w, int h, const std::string& caption)
{
    double ux = x, uy = y;
    // The position must be converted while the page's matrix is still in force, because the
    // identity matrix set next discards both its shift and its scale.
    cairo_user_to_device(cr, &ux, &uy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Only the position follows the page's scale; w and h are passed on as they are. Rounding puts
    // the button on whole pixels, which its one-pixel rows need.
    GuiButton(cr, int(std::lround(ux)), int(std::lround(uy)), w, h, caption);
    cairo_restore(cr);
}

void Heading(cairo_t* cr, double x, double y, const std::string& t)
{
    SetFont(cr, Face::Heading, 18);
    DrawHeading(cr, x, y, t, Align::Left, kHead, Hex(0x0B1026), 1.2);
}

double Para(cairo_t* cr, double x, double y, double w, const std::string& t)
{
    SetFont(cr, Face::Sans, 12);
    return DrawParagraph(cr, x, y, w, 15, t, kText);
}

void Piece(cairo_t* cr, int kind, double x, double y, double s = 1.0, int pattern = 0)
{
    cairo_save(cr);
    // Moving before scaling keeps x and y in the caller's units; the other way round, s would
    // multiply the position as well.
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    DrawPiece(cr, kind, pattern);
    cairo_restore(cr);
}

// A bonus as the game shows it: riding on its piece.
void BonusOn(cairo_t* cr, int code, int kind, double x, double y, double s = 1.0)
{
    Piece(cr, kind, x, y, s);
    cairo_save(cr);
    // Places the middle of a kBonusSize square near (20, 21) of the piece, nudged right by 2 for
    // code 3 and by 1 for codes up to 2. The offset is multiplied by s so that the bonus keeps its
    // seat on an enlarged piece. It is drawn after the piece, or the piece would cover it.
    cairo_translate(cr, x + (20 - kBonusSize / 2 + (code == 3 ? 2 : (code <= 2 ? 1 : 0))) * s,
                    y + (21 - kBonusSize / 2) * s);
    cairo_scale(cr, s, s);
    DrawBonus(cr, code, 0);
    cairo_restore(cr);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    // The shaft stops 6 short of the tip, so that its round end, 1.5 in radius, stays hidden under
    // the head instead of blunting the point.
    cairo_line_to(cr, x1 - 6 * std::cos(a), y1 - 6 * std::sin(a));
    Source(cr, Hex(0xF5B823));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    // The head's sides run back 10 from the tip at 0.5 radians either side of the shaft, making it
    // about 9.6 wide at the back. It is filled with the colour set for the shaft.
    cairo_line_to(cr, x1 - 10 * std::cos(a - 0.5), y1 - 10 * std::sin(a - 0.5));
    cairo_line_to(cr, x1 - 10 * std::cos(a + 0.5), y1 - 10 * std::sin(a + 0.5));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& label)
{
    Body(cr, [&](cairo_t* c) { RoundedRectPath(c, x, y, w, 26, 5); }, Hex(0xC8D2E0), x, y, x + w, y + 26,
         BodyStyle{1.5, 2, 0.4, 1.2, 0.6, 0.7, true});
    SetFont(cr, Face::SansBold, 12);
    // Drawn after the body so that the label lies on top; the baseline offset of 17.5 goes with
    // the fixed height of 26.
    DrawText(cr, x + w / 2, y + 17.5, label, Align::Centre, Hex(0x14213D));
}

// The common layout: the heading across the top, the picture (drawn for a column 150 wide
// and 208 high) scaled into the left column, the text beside it.
void WidePage(cairo_t* cr, const std::string& title, const std::string& text,
              const std::function<void()>& picture)
{
    Frame(cr);
    Heading(cr, kPad, 28, title);
    cairo_save(cr);
    cairo_translate(cr, 4, 38);
    // The 150 by 208 column becomes 114 by about 158, so from (4, 38) it ends near (118, 196).
    // That is clear of the text at 132 and above the card's bottom at 220.
    cairo_scale(cr, 0.76, 0.76);
    picture();
    // The scale has to go before the text, or the 12-pixel letters would shrink to about 9 and the
    // column would move.
    cairo_restore(cr);
    Para(cr, kTextX, 56, kTextW, text);
}

// A number outside 1 to 13 draws nothing at all, not even the card. The picture callbacks may
// capture by reference because WidePage runs them before it returns.
void Page(cairo_t* cr, int page)
{
    switch (page) {
    case 1:
        WidePage(cr, "Vosk is adrift",
                 "Vosk's little ship broke apart, and four monsters carried off its parts. Win them back "
                 "level by level: in each level clear every glowing floor tile before the clock runs out. "
                 "Sixteen levels in four places bring the whole ship home, where Mirel waits for him.",
                 [&] {
                     // three of the parts to win back, and the floor of the first place
                     const int parts[3][2] = {{0, 0}, {2, 0}, {1, 2}};
                     for (int i = 0; i < 3; ++i) {
                         cairo_save(cr);
                         // The parts zigzag down the column, at (8, 14), (74, 58) and (8, 102).
                         cairo_translate(cr, 8 + (i % 2) * 66, 14 + i * 44);
                         DrawShipPart(cr, parts[i][0], parts[i][1], 76, 66, 0);
                         cairo_restore(cr);
                     }
                     cairo_save(cr);
                     cairo_translate(cr, 96, 150);
                     DrawFloorTile(cr, 0);
                     cairo_restore(cr);
                 });
        break;
    case 2: {
        Frame(cr);
        Heading(cr, kPad, 28, "Make lines");
        // a swap that makes a line of three
        Piece(cr, 3, 14, 40);
        Piece(cr, 3, 58, 40);
        // The odd piece holds the third place of the row, and the piece that belongs there waits
        // 44 below it. Swapping the two completes three of kind 3.
        Piece(cr, 1, 102, 40);
        // the one piece shown selected, in the frame its fast loop carries
        Piece(cr, 3, 102, 84, 1.0, 3);
        // One arrow points up and the other down, side by side, to show that the two pieces change
        // places.
        Arrow(cr, 156, 116, 156, 68);
        Arrow(cr, 166, 60, 166, 108);
        SetFont(cr, Face::SansBold, 22);
        DrawText(cr, 194, 93, "=", Align::Centre, kText, 0.7);
        // the line it makes, resting: patterns past 0 carry the selection frame
        for (int i = 0; i < 3; ++i)
            Piece(cr, 3, 210 + i * 36, 62, 0.85);
        SetFont(cr, Face::SansBold, 12);
        // Three pieces at 3 points each, in keeping with the scoring given on page 5; change both
        // together.
        DrawText(cr, 268, 112, "+9", Align::Centre, Hex(0xF5B823));
        Para(cr, kPad, 160, kCardW - 2 * kPad,
             "Click a piece, then a neighbour to swap them. Three or more alike in a row or a column "
             "vanish and score; the pieces above fall down.");
        break;
    }
    case 3: {
        Frame(cr);
        Heading(cr, kPad, 28, "Clear the floor");
        cairo_save(cr);
        cairo_translate(cr, 24, 58);
        DrawFloorTile(cr, 0);
        cairo_restore(cr);
        // Same origin as the tile just drawn, so the piece sits over it. The tile right of the
        // arrow is left bare to show it freed.
        Piece(cr, 4, 24, 58);
        Arrow(cr, 80, 80, 128, 80);
        cairo_save(cr);
        cairo_translate(cr, 140, 58);
        DrawFloorTile(cr, 0);
        cairo_restore(cr);
        // the gauge it flies to
        RoundedRectPath(cr, 204, 70, 116, 22, 4);
        Source(cr, Hex(0x0B1530));
        cairo_fill(cr);
        // The gradient is set in card coordinates, so its 70 to 92 must match the bar's top and
        // its height of 22. Moving the gauge means changing both.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 70, 0, 92);
        AddStop(g, 0, Hex(0xB8FFD8));
        AddStop(g, 0.5, Hex(0x3FE8A0));
        AddStop(g, 1, Hex(0x0B6A48));
        // Fills 72 of the 116 width, so the gauge reads as a little over half full.
        RoundedRectPath(cr, 204, 70, 72, 22, 4);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        Para(cr, kPad, 150, kCardW - 2 * kPad,
             "A line over a floor tile clears it: the tile flies to the gauge. Clear them all to "
             "win the level and a part of the ship.");
        break;
    }
    case 4:
        WidePage(cr, "The clock",
                 "Each level has its time, shown in the panel below the board. In the last ten seconds "
                 "the clock ticks loudly. A clock riding on a piece adds 20 seconds when its piece is "
                 "removed; seconds left at the end of a level add to your score.",
                 [&] { BonusOn(cr, 1, 10, 24, 56, 2.3); });
        break;
    case 5:
        WidePage(cr, "Money and x2",
                 "A coin adds 50 points. The x2 adds three more points for every piece removed since the "
                 "pieces last fell in, so use it in a long chain. Every piece in a line scores 3 points.",
                 [&] {
                     BonusOn(cr, 2, 13, 20, 40, 1.6);
                     BonusOn(cr, 7, 2, 70, 100, 1.6);
                 });
        break;
    case 6:
        WidePage(cr, "Dynamite",
                 "When its piece goes in a line, the dynamite blows up the eight pieces around it. Pieces "
                 "blown up this way clear their floor tiles too, but the bonuses they carry are lost "
                 "(clocks and coins still count).",
                 [&] {
                     // A three by three block with the dynamite in the middle, at i = 4. Stepping
                     // the kind by 5 modulo 16 gives the neighbours 0, 5, 10, 15, 9, 14, 3 and 8:
                     // all different, and none the same as the centre's 11.
                     for (int i = 0; i < 9; ++i)
                         if (i == 4)
                             BonusOn(cr, 3, 11, 14 + 42, 44 + 42, 0.95);
                         else
                             Piece(cr, (i * 5) % 16, 14 + (i % 3) * 42, 44 + (i / 3) * 42, 0.95);
                 });
        break;
    case 7:
        WidePage(cr, "Star",
                 "The star picks five pieces anywhere on the board that carry no bonus and removes them "
                 "all at once, with their floor tiles.",
                 [&] { BonusOn(cr, 4, 12, 24, 56, 2.3); });
        break;
    case 8:
        WidePage(cr, "Flash",
                 "The lightning sweeps the row of its piece: every piece from the left edge of the board "
                 "to the right is removed.",
                 [&] {
                     for (int i = 0; i < 3; ++i)
                         Piece(cr, 5 + i, 14 + i * 44, 80);
                     // Repeats the middle piece, kind 6 at x 58, in the same place but with its
                     // bonus. If the row moves or its kinds change, this call has to follow.
                     BonusOn(cr, 5, 6, 58, 80);
                     // Drawn last and half transparent, so the beam crosses the pieces without
                     // hiding them.
                     cairo_rectangle(cr, 10, 98, 136, 8);
                     cairo_set_source_rgba(cr, 0.7, 0.9, 1, 0.5);
                     cairo_fill(cr);
                 });
        break;
    case 9:
        WidePage(cr, "Energy ball",
                 "The energy ball runs down the column of its piece and removes every piece from the top "
                 "of the board to the bottom.",
                 [&] {
                     for (int i = 0; i < 4; ++i)
                         Piece(cr, 8 + i, 56, 18 + i * 44);
                     // Lies exactly over the second piece of the column, i = 1: kind 9 at y 18 +
                     // 44 = 62. The beam then goes over both, as on the flash page.
                     BonusOn(cr, 6, 9, 56, 62);
                     cairo_rectangle(cr, 74, 14, 8, 180);
                     cairo_set_source_rgba(cr, 0.75, 0.7, 1, 0.45);
                     cairo_fill(cr);
                 });
        break;
    case 10:
        WidePage(cr, "Rainbow",
                 "The rainbow removes every piece on the board of the same kind as its own piece. Aim it "
                 "at the kind that covers the most floor tiles.",
                 [&] {
                     // The bonus rides on kind 0 and the row below is kind 0 too, which is the
                     // point of the page; change them together.
                     BonusOn(cr, 8, 0, 24, 40, 1.6);
                     for (int i = 0; i < 3; ++i)
                         Piece(cr, 0, 14 + i * 44, 130, 0.9);
                 });
        break;
    case 11:
        WidePage(cr, "Mix",
                 "The mix bonus shuffles the whole board into new pieces. When you see no move left, the "
                 "Mix button in the lower panel does the same at any time; it hides itself in the last "
                 "three seconds of a level.",
                 [&] {
                     // The button below starts at 20 + 4 + 10 * 0.76 = 31.6, rounded to 32, and
                     // keeps its full width of 112. It ends at 144, just short of the text, which
                     // begins at 152 on the page.
                     BonusOn(cr, 9, 14, 24, 36, 1.6);
                     // the real Mix button of the lower panel, at its own size
                     GuiButtonOnPage(cr, 10, 140, 112, 36, "Mix");
                 });
        break;
    case 12:
        WidePage(cr, "Pause and keys",
                 "P or F1 pauses the level and resumes it; the clock stands still meanwhile. Esc asks "
                 "whether to quit the level, and on the menus goes back. Enter goes on where a screen "
                 "has a next step.",
                 [&] {
                     // Unlike the GUI buttons these shrink with the picture. Rows are 46 apart for
                     // keys 26 high, and each width is set by hand to suit its label.
                     KeyCap(cr, 16, 40, 40, "P");
                     KeyCap(cr, 64, 40, 50, "F1");
                     KeyCap(cr, 16, 86, 60, "Esc");
                     KeyCap(cr, 16, 132, 90, "Enter");
                 });
        break;
    case 13:
        WidePage(cr, "Difficulty and scores",
                 "Easy gives the most time and up to three bonuses on the board, Medium two, Hard one "
                 "with the least time. Each player has a profile; the best ten scores of each difficulty "
                 "are kept in the high-score tables.",
                 [&] {
                     // the difficulty choice's own buttons
                     const char* t[3] = {"Easy", "Medium", "Hard"};
                     // The step of 56 shrinks to about 42.6 while the buttons stay 36 high, so
                     // their tops land at 61, 103 and 146 with gaps of 6 and 7. A step under about
                     // 48 would make them touch.
                     for (int i = 0; i < 3; ++i)
                         GuiButtonOnPage(cr, 10, 30 + i * 56, 108, 36, t[i]);
                 });
        break;
    }
}

} // namespace

void AddHelp(std::vector<ArtPicture>& out)
{
    // The bound must match the cases in Page: a new page needs both. The pictures are named
    // "1.help" to "13.help" and appended to whatever the list already holds. The callback captures
    // the page number by value, since a reference to the loop variable would dangle once the loop
    // is over.
    for (int page = 1; page <= 13; ++page)
        out.push_back({std::to_string(page) + ".help", "gdata", kPageW, kPageH, 1,
                       [page](cairo_t* cr, int) { Page(cr, page); }});
}

} // namespace vosk::assets::art

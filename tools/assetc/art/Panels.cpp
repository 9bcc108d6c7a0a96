#include <cmath>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Text.h"

namespace vosk::assets::art {

namespace {

const Rgb kGlass = Hex(0x14213D);
const Rgb kEdge = Hex(0x3A86FF);
const Rgb kLabel = Hex(0xE8EEF8);

// The board frame at (202, 120): the grid's cells start 20 px right and 18 px down.
constexpr int kBoardW = 392, kBoardH = 390;
constexpr double kGridX = 20, kGridY = 18;

void Board(cairo_t* cr)
{
    GlassPanel(cr, 0, 0, kBoardW, kBoardH, 14);
    double g = 8 * kPieceSize;
    // the well of the grid
    RoundedRectPath(cr, kGridX - 5, kGridY - 5, g + 10, g + 10, 8);
    Source(cr, Hex(0x070C1A), 0.95);
    cairo_fill(cr);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            cairo_save(cr);
            cairo_translate(cr, kGridX + x * kPieceSize, kGridY + y * kPieceSize);
            DrawBoardCell(cr, (x + y) % 2);
            cairo_restore(cr);
        }
    RoundedRectPath(cr, kGridX - 4.5, kGridY - 4.5, g + 9, g + 9, 8);
    Source(cr, kEdge, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (double x : {8.0, kBoardW - 8.0})
        for (double y : {8.0, kBoardH - 8.0})
            Rivet(cr, x, y, 2.6);
}

// The backdrop under the board and the characters, from y 281 to the foot of the screen.
void BackGame(cairo_t* cr, double w, double h)
{
    // a deck of dark metal that fades in from above
    cairo_pattern_t* deck = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(deck, 0.0, Hex(0x1B2A4A), 0.0);
    AddStop(deck, 0.12, Hex(0x1B2A4A), 0.75);
    AddStop(deck, 0.3, Hex(0x16213C), 0.97);
    AddStop(deck, 1.0, Hex(0x0A0F1E), 1.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, deck);
    cairo_fill(cr);
    cairo_pattern_destroy(deck);
    // the deck's front edge catches the light
    cairo_move_to(cr, 0, 62);
    cairo_line_to(cr, w, 62);
    Source(cr, kEdge, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 65);
    cairo_line_to(cr, w, 65);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // floor plates seen in perspective
    cairo_set_line_width(cr, 1);
    for (int i = -12; i <= 12; ++i) {
        double x0 = w / 2 + i * 70, x1 = w / 2 + i * 140;
        cairo_move_to(cr, x0, 66);
        cairo_line_to(cr, x1, h);
    }
    for (double y : {92.0, 130.0, 182.0, 250.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    Source(cr, Hex(0x3A4E78), 0.35);
    cairo_stroke(cr);
    // small lights along the edge
    for (int i = 0; i < 16; ++i) {
        double x = 25 + i * 50;
        Glow(cr, x, 62, 5, (i % 4 == 0) ? Hex(0xF28C28) : Hex(0x7FC8E8), 0.7);
    }
}

void UpPanel(cairo_t* cr, double w, double h)
{
    double cx = 213, cy = 56, r = 54;
    // wings
    RoundedRectPath(cr, 2, 4, w - 4, 62, 12);
    cairo_pattern_t* wing = cairo_pattern_create_linear(0, 4, 0, 66);
    AddStop(wing, 0, Hex(0x5A667C));
    AddStop(wing, 1, Hex(0x262E3E));
    cairo_set_source(cr, wing);
    cairo_fill(cr);
    cairo_pattern_destroy(wing);
    RoundedRectPath(cr, 7, 9, w - 14, 52, 9);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 9, 0, 61);
    AddStop(glass, 0, Lighter(kGlass, 0.1), 0.97);
    AddStop(glass, 1, Darker(kGlass, 0.2), 0.97);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    RoundedRectPath(cr, 7.75, 9.75, w - 15.5, 50.5, 9);
    Source(cr, kEdge, 0.75);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // lights on the wings
    for (int i = 0; i < 5; ++i) {
        Glow(cr, 30 + i * 22, 35, 5, i < 3 ? Hex(0x7FC8E8) : Hex(0x3A86FF), 0.8);
        Glow(cr, w - 30 - i * 22, 35, 5, i < 3 ? Hex(0x7FC8E8) : Hex(0x3A86FF), 0.8);
    }
    SetFont(cr, Face::Heading, 13);
    DrawText(cr, 78, 56, "SHIP PART", Align::Centre, Hex(0x9FB8E8), 0.8);
    DrawText(cr, w - 78, 56, "TO WIN", Align::Centre, Hex(0x9FB8E8), 0.8);
    // the porthole that holds the level target
    cairo_arc(cr, cx + 2, cy + 3, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, 0.4);
    cairo_fill(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    AddStop(rim, 0, Hex(0xA8B4C8));
    AddStop(rim, 0.5, Hex(0x5A667C));
    AddStop(rim, 1, Hex(0x262E3E));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_pattern_t* win = cairo_pattern_create_radial(cx - 15, cy - 18, 4, cx, cy, r - 6);
    AddStop(win, 0, Hex(0x2B4E8A));
    AddStop(win, 1, Hex(0x0A1228));
    cairo_arc(cr, cx, cy, r - 6, 0, 2 * kPi);
    cairo_set_source(cr, win);
    cairo_fill(cr);
    cairo_pattern_destroy(win);
    cairo_arc(cr, cx, cy, r - 6.5, 0, 2 * kPi);
    Source(cr, kEdge, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = kPi / 8 + i * kPi / 4;
        Rivet(cr, cx + (r - 3) * std::cos(a), cy + (r - 3) * std::sin(a), 1.8);
    }
    (void)h;
}

void DownPanel(cairo_t* cr, double w, double h)
{
    GlassPanel(cr, 0, 0, w, h, 14);
    // the level map's window (the map is drawn at (50, 507), 11 px in, 7 px down)
    Well(cr, 7, 3, 132, 92, 8);
    struct Slot { double cx, x0, x1, y0, y1; const char* label; };
    const Slot slots[] = {
        {168, 148, 188, 40, 74, "LEVEL"},
        {240, 196, 284, 40, 74, "SCORE"},
        {356, 308, 404, 36, 70, "TIME"},
        {511, 452, 570, 36, 68, "LAYERS"},
    };
    SetFont(cr, Face::SansBold, 9.5);
    for (const Slot& s : slots) {
        Well(cr, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, 6);
        DrawText(cr, s.cx, s.y0 - 6, s.label, Align::Centre, kLabel, 0.85);
    }
    // the gauge's empty track (the game stretches "progressbar" over 495..605 x 540..564)
    RoundedRectPath(cr, 456, 40, 110, 24, 4);
    Source(cr, Hex(0x0B1530));
    cairo_fill(cr);
    for (int i = 1; i < 10; ++i) {
        cairo_move_to(cr, 456 + i * 11, 42);
        cairo_line_to(cr, 456 + i * 11, 62);
    }
    Source(cr, kEdge, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the bay for the mix button (the level's form puts it at (622, 536), 112 x 36)
    Well(cr, 577, 28, 128, 50, 10);
    Rivet(cr, 578, 12, 2.2);
    Rivet(cr, 578, h - 10, 2.2);
    Rivet(cr, w - 8, 10, 2.2);
    Rivet(cr, w - 8, h - 10, 2.2);
}

void ProgressBar(cairo_t* cr, double w, double h)
{
    // uniform from left to right: the game stretches it to the gauge's length
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0.0, Hex(0xB8FFD8));
    AddStop(g, 0.35, Hex(0x3FE8A0));
    AddStop(g, 0.7, Hex(0x17A86A));
    AddStop(g, 1.0, Hex(0x0B6A48));
    cairo_rectangle(cr, 0, 1, w, h - 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, 3, w, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 1, w, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 2, w, 1);
    Source(cr, Hex(0x064030));
    cairo_fill(cr);
}

} // namespace

void DrawBoardCell(cairo_t* cr, int parity)
{
    // cells alternate by 4 % in value
    Rgb c = parity ? Hex(0x17254A) : Scale(Hex(0x17254A), 0.96 * 0.96 * 0.96);
    RoundedRectPath(cr, 1, 1, kPieceSize - 2, kPieceSize - 2, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kPieceSize);
    AddStop(p, 0, Lighter(c, 0.05), 0.92);
    AddStop(p, 1, Darker(c, 0.08), 0.92);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// The look of a floor design: a dark fill of a warm or neutral hue, the lit rim at its edge,
// the lines of its pattern and the colour of its small lights.
struct FloorLook {
    unsigned fill, rim, line, accent;
};

// The dark blues and teals are left to the board: in one vision or another they come close to
// its cells, and a tile must show on them.
constexpr FloorLook kFloorLooks[4] = {
    {0x42282A, 0xD9B77E, 0x1C1012, 0xD9B77E}, // plum stone, sand rim and grains
    {0x17161C, 0x9FDCF4, 0x08080C, 0xE6FAFF}, // black ice, frosted rim and glints
    {0x46301A, 0xC89B4B, 0x1E140A, 0x8C3B2A}, // dark bronze, brass rim, rust
    {0x2E2824, 0x9AA6B8, 0x0E0B0A, 0xF28C28}, // soot-dark steel, steel rim, embers
};

// The rim: a bevel lit from the upper left, bright on the top and left sides and dim on the
// bottom and right, just inside the tile's edge.
void FloorRim(cairo_t* cr, Rgb rim)
{
    RoundedRectPath(cr, 3, 3, 38, 38, 3.6);
    cairo_pattern_t* g = cairo_pattern_create_linear(2, 2, 42, 42);
    AddStop(g, 0.0, Lighter(rim, 0.35), 1.0);
    AddStop(g, 0.5, rim, 0.95);
    AddStop(g, 1.0, Scale(rim, 0.7), 0.9);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
}

} // namespace

// Four floor designs, one per stage: stone, ice, a bronze plate, an engine grate. Their fills
// are dark, so that no piece of their stage shares their colour in any vision and every
// piece's lit rim stands out from them; their own lit rims make them show on the dark blue
// board as the cells still to clear, and their patterns carry the stage's character.
void DrawFloorTile(cairo_t* cr, int stage)
{
    const FloorLook& l = kFloorLooks[stage & 3];
    Rgb fill = Hex(l.fill), line = Hex(l.line), accent = Hex(l.accent);
    PathFn tile = [](cairo_t* c) { RoundedRectPath(c, 1.5, 1.5, 41, 41, 5); };
    FillLit(cr, tile, fill, 1.5, 1.5, 42.5, 42.5, 0.35);
    cairo_save(cr);
    cairo_new_path(cr);
    tile(cr);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (stage & 3) {
    case 0: // stone with cracks, their lower lips catching the light, and grains of sand
        for (double dy : {0.8, 0.0}) {
            cairo_move_to(cr, 6, 30 + dy); cairo_line_to(cr, 14, 25 + dy); cairo_line_to(cr, 18, 28 + dy);
            cairo_line_to(cr, 27, 20 + dy);
            cairo_move_to(cr, 30, 8 + dy); cairo_line_to(cr, 33, 15 + dy); cairo_line_to(cr, 40, 17 + dy);
            Source(cr, dy > 0 ? accent : line, dy > 0 ? 0.3 : 0.9);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        for (auto [x, y] : {std::pair{10.0, 10.0}, {34.0, 34.0}, {22.0, 37.0}, {37.0, 26.0}}) {
            cairo_arc(cr, x, y, 1.3, 0, 2 * kPi);
            Source(cr, accent, 0.55);
            cairo_fill(cr);
        }
        break;
    case 1: // ice with frosty glints and a crack
        cairo_move_to(cr, 4, 16); cairo_line_to(cr, 16, 4);
        cairo_move_to(cr, 4, 26); cairo_line_to(cr, 26, 4);
        Source(cr, accent, 0.22);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_move_to(cr, 22, 40); cairo_line_to(cr, 30, 31); cairo_line_to(cr, 40, 33);
        Source(cr, Hex(l.rim), 0.45);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        break;
    case 2: // a bronze plate with a sunk panel, rivets and a rust stain
        Glow(cr, 31, 31, 10, accent, 0.35);
        RoundedRectPath(cr, 6, 6, 32, 32, 3);
        Source(cr, line, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        RoundedRectPath(cr, 6.8, 6.8, 32, 32, 3);
        Source(cr, Hex(l.rim), 0.25);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        for (double x : {9.5, 34.5})
            for (double y : {9.5, 34.5})
                Rivet(cr, x, y, 1.8);
        break;
    case 3: // a grate over the engine, embers glowing through its slots
        for (int i = 0; i < 4; ++i) {
            auto slot = [i](cairo_t* c) { RoundedRectPath(c, 8, 8.5 + i * 8, 28, 3, 1.5); };
            slot(cr);
            Source(cr, line);
            cairo_fill(cr);
            cairo_save(cr);
            slot(cr);
            cairo_clip(cr);
            Glow(cr, 22, 10 + i * 8, 16, accent, 0.55);
            cairo_restore(cr);
            slot(cr);
            Source(cr, Hex(l.rim), 0.35);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        break;
    }
    cairo_restore(cr);
    FloorRim(cr, Hex(l.rim));
    // the tile's edge against the board, in the usual outline shade
    cairo_new_path(cr);
    tile(cr);
    Source(cr, Scale(fill, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void AddPanels(std::vector<ArtPicture>& out)
{
    out.push_back({"board", "data", kBoardW, kBoardH, 1, [](cairo_t* cr, int) { Board(cr); }});
    out.push_back({"backgame", "data", 800, 319, 1,
                   [](cairo_t* cr, int) { BackGame(cr, 800, 319); }});
    out.push_back({"UpPanel", "data", 426, 116, 1, [](cairo_t* cr, int) { UpPanel(cr, 426, 116); }});
    out.push_back({"DownPanel", "data", 722, 100, 1,
                   [](cairo_t* cr, int) { DownPanel(cr, 722, 100); }});
    out.push_back({"progressbar", "data", 128, 24, 1,
                   [](cairo_t* cr, int) { ProgressBar(cr, 128, 24); }});
    // The layer is drawn rotated about its centre, which the game puts at (cell + 20, cell + 21):
    // the tile sits 4 px right and 2 px down in its picture to cover its cell exactly.
    out.push_back({"podlogki", "data", 48, 46, 4, [](cairo_t* cr, int p) {
                       cairo_translate(cr, 4, 2);
                       DrawFloorTile(cr, p);
                   }});
}

} // namespace vosk::assets::art

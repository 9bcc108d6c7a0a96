// Scenes composed with the game's own positions, scales and draw modes.
#include "assetc/art/preview/Scenes.h"

#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Scatter.h"
#include "assetc/art/Text.h"
#include "assetc/art/preview/SceneCanvas.h"

namespace vosk::assets::preview {

using namespace vosk::assets::art;

namespace {

// Where an accelerating slide in stops (X > stop: X -= speed, speed grows by 0.25 from 2).
double SlideInRest(double start, double stop)
{
    double x = start, speed = 2;
    // The last step overshoots the stop, so the result can lie below it. From 712 to 412, 42 steps
    // cover 299.25 and leave x at 412.75; step 43 moves 12.5 and ends at 400.25.
    while (x > stop) {
        x -= speed;
        speed += 0.25;
    }
    return x;
}

struct Point { double x, y; };

// Eye on its ellipse looking at the cursor, as the hero's eye step places it.
void HeroEye(SceneCanvas& c, double cx, double cy, Point cur, bool front)
{
    double rx = 3, ry = 5;
    // q is 1 on the rim of the ellipse. While the cursor is close (q up to 3) the eye stays
    // centred and unrotated, so its angle does not jump about. With the centre at (100, 100), a
    // cursor at (103, 100) gives q = 1 and no move; (106, 100) gives 4 and puts the eye at (103,
    // 100).
    double q = std::pow((cur.x - cx) / rx, 2) + std::pow((cur.y - cy) / ry, 2);
    double x = cx, y = cy, angle = 0;
    if (q > 3) {
        angle = std::atan2(cur.y - cy, cur.x - cx);
        x = cx + std::cos(angle) * rx;
        y = cy + std::sin(angle) * ry;
    }
    (void)front;
    // The negative y scale flips the picture across its own long axis before it is turned towards
    // the cursor.
    c.DrawRotated("vosk.eye", 0, x, y, angle, 0.75, -0.75);
}

// Draw order matters: the pupil and the first eye lie under the head, the mouth and the second eye
// on top of it. Parts are placed relative to heroX, so at -137 the eyes are centred at x 168 and
// 144. The cursor stays in frame coordinates.
void DrawHero(SceneCanvas& c, double heroX, int mouthPattern, double mouthY, Point cur)
{
    c.DrawPlain("vosk.pupil", 0, heroX + 286, 205, 0.5, 0.5);
    HeroEye(c, heroX + 305, 236, cur, false);
    c.DrawPlain("vosk.head", 0, heroX, 25, 0.55, 0.55);
    c.DrawPlain("vosk.mouth", mouthPattern, heroX + 213, mouthY, 0.7, 0.7);
    HeroEye(c, heroX + 281, 230, cur, true);
}

// The X values of the eyes and the mouth belong to a monster still at startX; DrawMonster shifts
// them by the distance of the slide. The Y values are final frame positions, and rx and ry are the
// radii on which an eye moves.
struct MonsterDef {
    double startX, y, scale, stop;
    struct { double x, y, rx, ry; } eye1, eye0;
    double mouthX, mouthY, mouthScale;
};

// Indexed by kind - 1, as kinds count from 1.
const MonsterDef kMonsters[4] = {
    {712, 53, 0.6, 412, {1017, 248, 7, 6}, {965, 288, 7, 6}, 950, 230, 0.7},
    {695, 69, 0.68, 395, {1014, 237, 9, 7}, {943, 295, 10, 9}, 950, 230, 1.0},
    {812, 132, 1.0, 512, {1007, 211, 17, 11}, {913, 264, 7, 5}, 935, 222, 1.0},
    {705, 89, 0.63, 405, {945, 222, 7, 7}, {922, 250, 6, 5}, 920, 210, 0.7},
};

// Mouth places of the mood bands (kind 1, 2 X and Y; kind 4 X only), by band 0..6.
void MonsterMouthAt(int kind, int band, double& x, double& y)
{
    // A zero means that the band leaves this coordinate alone. The other values are final frame
    // positions after the slide, so the slide distance must not be subtracted from them.
    const double k1[7][2] = {{0, 0}, {640, 0}, {635, 235}, {637, 240}, {640, 247}, {635, 232}, {632, 230}};
    const double k2[7][2] = {{0, 0}, {649, 0}, {622, 233}, {630, 247}, {633, 247}, {641, 243}, {627, 235}};
    const double k4[7] = {0, 615, 597, 0, 610, 610, 602};
    // Bands are replayed from 1 up, so a zero keeps what an earlier band set. For kind 4 at band
    // 3, X becomes 615, then 597, and stays 597; Y keeps the caller's value. Band 0 changes
    // nothing.
    for (int b = 1; b <= band; ++b) {
        if (kind == 1) { if (k1[b][0]) x = k1[b][0]; if (k1[b][1]) y = k1[b][1]; }
        if (kind == 2) { if (k2[b][0]) x = k2[b][0]; if (k2[b][1]) y = k2[b][1]; }
        if (kind == 4) { if (k4[b]) x = k4[b]; }
    }
}

void MonsterEye(SceneCanvas& c, int kind, double cx, double cy, double rx, double ry, Point cur,
                const std::string& img)
{
    double q = std::pow((cur.x - cx) / rx, 2) + std::pow((cur.y - cy) / ry, 2);
    double x = cx, y = cy, angle = 0;
    // The same test as for the hero's eye with a wider dead zone: the cursor must be more than
    // about 2.1 radii away before the eye moves.
    if (q > 4.5) {
        double a = std::atan2(cur.y - cy, cur.x - cx); // towards the cursor
        angle = a + kPi;                               // the picture looks along -x
        // With the cursor straight below, a is kPi / 2 and the angle comes to a full turn, so the
        // picture appears unrotated.
        if (kind == 2)
            angle = a + kPi / 2 + kPi;                 // kind 2 looks along +y
        x = cx + std::cos(a) * rx;
        y = cy + std::sin(a) * ry;
    }
    c.DrawRotated(img, 0, x, y, angle, 1, 1);
}

// kind runs from 1 to 4 and band from 0 to 6. The band picks both the mouth's pattern and its
// place.
void DrawMonster(SceneCanvas& c, int kind, int band, Point cur)
{
    const MonsterDef& m = kMonsters[kind - 1];
    double rest = SlideInRest(m.startX, m.stop);
    // The distance the monster has slid. All four table rows have 300 between start and stop, so d
    // is 311.75, and an eye listed at 965 lands at 653.25.
    double d = m.startX - rest;
    std::string k = std::to_string(kind);
    c.DrawPlain("Monstr" + k + ".head", 0, rest, m.y, m.scale, m.scale);
    MonsterEye(c, kind, m.eye0.x - d, m.eye0.y, m.eye0.rx, m.eye0.ry, cur, "Monstr" + k + ".eye");
    MonsterEye(c, kind, m.eye1.x - d, m.eye1.y, m.eye1.rx, m.eye1.ry, cur, "Monstr" + k + ".eye");
    double mx = m.mouthX - d, my = m.mouthY;
    // Kind 3 has no table of mouth places; its mouth stays at the shifted default in all bands.
    if (kind != 3)
        MonsterMouthAt(kind, band, mx, my);
    c.DrawPlain("monstr.mouth", band, mx, my, m.mouthScale, m.mouthScale);
}

// Picture name stems by level - 1. They are not in numerical order: level 2 uses "1_3".
const char* kTargets[16] = {"1_1", "1_3", "1_2", "1_4", "3_1", "3_2", "3_3", "3_4",
                            "4_1", "4_2", "4_3", "4_4", "2_4", "2_2", "2_3", "2_1"};
// Pixel offsets x, y for the target picture of the same index.
const int kNudge[16][2] = {{2, -2}, {2, -3}, {1, -10}, {2, -2}, {0, 0}, {1, -2}, {2, -2}, {2, -3},
                           {2, -1}, {2, -1}, {1, -2}, {0, -1}, {-1, -2}, {3, -3}, {2, -3}, {2, -3}};

void HudText(cairo_t* cr, Face face, double size, double cx, double top, const std::string& t)
{
    // The font has to be selected before its extents are read. Adding the ascent turns the given
    // top of the line into the baseline that DrawText expects.
    SetFont(cr, face, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    DrawText(cr, cx, top + fe.ascent, t, Align::Centre, Rgb{1, 0, 0});
}

void DrawCosmos(SceneCanvas& c, double angle)
{
    // The 1.1 stretch is applied before the rotation, so it turns with the picture.
    c.DrawRotated("Cosmos", 0, 410, 180, angle, 1.0, 1.1);
}

// A level in play: everything the level screen and the heads-up display draw.
void LevelScene(SceneCanvas& c, int level, int progressBand, bool howTo, Point cur)
{
    // Four levels share a stage: levels 1 to 4 give 0, levels 13 to 16 give 3.
    int stage = (level - 1) / 4;
    c.Begin();
    DrawCosmos(c, 0.4 + level * 0.1);
    c.DrawPlain("backgame", 0, 0, 281);
    c.DrawPlain("UpPanel", 0, 172, 0);
    c.DrawPlain("board", 0, 202, 120);
    c.DrawPlain("DownPanel", 0, 39, 500);
    // Indexed by progress band, whereas the mouth pattern runs the other way: band 0 shows pattern
    // 6 and band 6 shows pattern 0. progressBand must stay within 0 to 6.
    const int heroMouthY[7] = {252, 243, 243, 247, 242, 238, 238};
    DrawHero(c, -137, 6 - progressBand, heroMouthY[progressBand], cur);
    // The first level of a stage shows "0_el", the others the number before their own: level 6
    // shows "5_el".
    c.DrawPlain(std::to_string(level == 1 || level == 5 || level == 9 || level == 13 ? 0 : level - 1) + "_el",
                0, 50, 507);
    // The seed depends on the level alone, so a board does not change with the scenes drawn before
    // it.
    Scatter rnd(level * 7919u);
    int kinds[64];
    for (int i = 0; i < 64; ++i) {
        int x = i % 8, y = i / 8;
        // Layers lie in rows 2 to 7, on two of every three diagonals.
        bool layered = (x + y) % 3 != 0 && y > 1;
        // DrawRotated takes the centre, hence the 20 and 21 added to the cell's top-left corner;
        // the pieces below use DrawPlain and the corner itself.
        if (layered && !howTo)
            c.DrawRotated("podlogki", stage, x * 44 + 222 + 20, y * 44 + 138 + 21, 0, 1, 1);
        // Picks among five neighbouring kinds starting at level - 1 and wrapping after 15: level
        // 14 uses 13, 14, 15, 0 and 1.
        kinds[i] = (level - 1 + int(rnd.Next() * 5)) % 16;
    }
    // Drawn after the layers and before the pieces, so that pieces cover the monster where they
    // overlap.
    DrawMonster(c, stage + 1, progressBand, cur);
    for (int i = 0; i < 64; ++i) {
        int x = i % 8, y = i / 8;
        // At level 1 this empties columns 2 and 5 of the top row and columns 1, 4 and 7 of the
        // next.
        if (y < 2 && (x + y + level) % 3 == 0)
            continue; // removed cells show the board and layers under them
        int pattern = (i == 27) ? 3 : 0;
        c.DrawPlain(PieceName(kinds[i]), pattern, x * 44 + 222, y * 44 + 138);
    }
    int bonusCell[] = {10, 21, 35, 44, 50, 53, 58, 62, 29};
    for (int b = 0; b < 9; ++b) {
        int i = bonusCell[b], x = i % 8, y = i / 8;
        // Bonus codes count from 1. The pattern number wraps at 8, so the ninth bonus shows
        // pattern 0.
        int code = b + 1;
        double bx = x * 44 + 222 + 20 - kBonusSize / 2, by = y * 44 + 138 + 21 - kBonusSize / 2;
        if (code == 3) bx += 2;
        if (code == 1 || code == 2) bx += 1;
        c.DrawPlain(BonusName(code), b % 8, bx, by);
    }
    std::string t = std::string(kTargets[level - 1]) + ".LevelTarget";
    double w = c.Width(t), h = c.Height(t);
    // DrawPlain takes the corner of the unscaled picture. For a target 100 wide at level 1 that is
    // 385 - 39 + 2 = 348; scaled about its centre at 398, it covers x 359 to 437.
    c.DrawPlain(t, 0, 385 - w * 0.78 / 2 + kNudge[level - 1][0], 56 - h * 0.78 / 2 + kNudge[level - 1][1],
                0.78, 0.78);
    cairo_t* cr = c.Context();
    HudText(cr, Face::Sans, 11, 279, 551, "12450");
    HudText(cr, Face::Sans, 16, 207, 548, std::to_string(level));
    HudText(cr, Face::SansBoldOblique, 16, 395, 539, "1:05");
    // Six bands fill 110 pixels: band 3 ends at x 550, and band 0 leaves an empty rectangle that
    // DrawStretched skips.
    c.DrawStretched("progressbar", 0, 495, 540, 495 + progressBand * 110 / 6.0, 564);
    if (howTo)
        c.DrawPlain("2.help", 0, 248, 208);
    c.DrawPlain("cursor", 0, cur.x, cur.y);
}

// The story panel as the UI lays it: a glass form at left 222 with nine lines of text.
void StoryScene(SceneCanvas& c, int level, Point cur)
{
    c.Begin();
    DrawCosmos(c, 0.3);
    c.DrawPlain("backgame", 0, 0, 281);
    c.DrawPlain("UpPanel", 0, 172, 0);
    c.DrawPlain("DownPanel", 0, 39, 500);
    DrawHero(c, -137, 1, 243, cur);
    cairo_t* cr = c.Context();
    GlassPanel(cr, 222, 118, 556, 342, 14);
    // left is the distance from the panel's left edge to the text beside the picture.
    struct Pic { const char* name; double x, y, s; double left; };
    // x and y are corners of the unscaled pictures, so they may lie far outside the panel or even
    // above the frame. A picture 500 wide at x 97 and scale 0.4 would cover 247 to 447.
    const Pic pics[4] = {{"Planet.Speech", 97, 52, 0.4, 290},
                         {"Cave.Speech", 197, 102, 0.6, 290},
                         {"Room.Speech", 197, 70, 0.5, 198},
                         {"Engine.Speech", 102, -30, 0.3, 205}};
    const Pic& p = pics[(level - 1) / 4];
    c.DrawPlain(p.name, 0, p.x, p.y, p.s, p.s);
    SetFont(cr, Face::Sans, 14);
    // Baselines run from 154 to 378 in steps of 28. The first seven lines leave room for the
    // picture; the last two start 24 from the panel's edge.
    for (int i = 0; i < 9; ++i)
        DrawText(cr, 222 + (i < 7 ? p.left : 24), 118 + 18 + 28 * i + 18,
                 i < 7 ? "a line beside the picture" : "a long line of the story under the picture",
                 Align::Left, Hex(0xE8EEF8));
    c.DrawPlain("cursor", 0, cur.x, cur.y);
}

void MenuScene(SceneCanvas& c, bool withBack, Point cur)
{
    c.Begin();
    if (withBack)
        c.DrawPlain("back", 0, 0, 0);
    else
        DrawCosmos(c, 1.2);
    c.DrawPlain("VoskAndMirel", 1, 0, 210);
    c.DrawScaledFromCorner("title", 0, 118, 25, 0.7);
    c.DrawPlain("logo_zqvw", 0, 660, 520);
    cairo_t* cr = c.Context();
    const char* items[] = {"New game", "High scores", "Options", "Help", "Exit"};
    for (int i = 0; i < 5; ++i) {
        double y = 220 + i * 56;
        RoundedRectPath(cr, 330, y, 200, 40, 6);
        // Gradient coordinates are absolute, not relative to the button, so each button needs a
        // gradient of its own.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 40);
        AddStop(g, 0, Hex(0x2B5BA8));
        AddStop(g, 1, Hex(0x1F3B73));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference while the gradient is its source, so ours can be
        // dropped here.
        cairo_pattern_destroy(g);
        SetFont(cr, Face::Sans, 16);
        DrawText(cr, 430, y + 26, items[i], Align::Centre, Hex(0xE8EEF8));
    }
    c.DrawPlain("switch.glyph", 0, 560, 230);
    c.DrawPlain("switch.glyph", 1, 560, 280);
    c.DrawPlain("tab.glyph", 1, 560, 330);
    c.DrawPlain("tab.glyph", 0, 560, 370);
    c.DrawPlain("cursor", 1, cur.x, cur.y);
}

void HelpScene(SceneCanvas& c, int page, Point cur)
{
    c.Begin();
    DrawCosmos(c, 0.8);
    c.DrawPlain("VoskAndMirel", 1, 0, 210);
    c.DrawScaledFromCorner("title", 0, 118, 25, 0.7);
    c.DrawPlain(std::to_string(page) + ".help", 0, 260, 320);
    c.DrawPlain("cursor", 0, cur.x, cur.y);
}

void StageCompleteScene(SceneCanvas& c, int level)
{
    c.Begin();
    DrawCosmos(c, 0.5);
    c.DrawPlain("backgame", 0, 0, 281);
    c.DrawPlain("UpPanel", 0, 172, 0);
    c.DrawPlain("DownPanel", 0, 39, 500);
    // Mouth pattern 0 at 238 is what LevelScene shows at band 6, which matches the monster's band
    // in the next call.
    DrawHero(c, -137, 0, 238, {400, 300});
    DrawMonster(c, (level - 1) / 4 + 1, 6, {400, 300});
    c.DrawPlain(std::to_string(level) + "_el", 0, 50, 507);
    std::string t = std::string(kTargets[level - 1]) + ".LevelTarget";
    c.DrawPlain("particles", 0, 360, 330);
    c.DrawPlain(t, 3, 295, 283);
}

// Each level's five kinds side by side, in colour and in grey, at twice their size.
bool LevelKindsSheet(const std::string& path)
{
    // The extra 80 pixels are 60 for the level number and 20 between the colour and the grey half.
    const int cell = 96, w = cell * 10 + 80, h = cell * 16;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.09, 0.15, 0.29);
    cairo_paint(cr);
    for (int level = 1; level <= 16; ++level) {
        SetFont(cr, Face::SansBold, 16);
        DrawText(cr, 10, (level - 1) * cell + 54, std::to_string(level), Align::Left, Rgb{1, 1, 1});
        for (int i = 0; i < 5; ++i)
            for (int grey = 0; grey < 2; ++grey) {
                cairo_save(cr);
                // Colour cells start at x 60 and grey ones at 560; the third grey cell is at 60 +
                // 7 * 96 + 20 = 752.
                cairo_translate(cr, 60 + (i + grey * 5) * cell + grey * 20, (level - 1) * cell + 4);
                cairo_scale(cr, 2, 2);
                // The group gives the piece a transparent layer of its own, so its drawing
                // operators cannot act on the sheet's background.
                cairo_push_group(cr);
                DrawPiece(cr, (level - 1 + i) % 16, 0);
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
                if (grey) {
                    cairo_rectangle(cr, 0, 0, 44, 44);
                    // Takes the saturation of the grey source, which is zero, and keeps the
                    // luminosity below, so the brightness contrast between pieces survives. The
                    // restore brings back the normal operator.
                    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
                    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
                    cairo_fill(cr);
                }
                cairo_restore(cr);
            }
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// The four monsters in their seven moods, with the mouth where each mood band puts it.
bool MonsterMoods(SceneCanvas& c, const std::string& path)
{
    const int cw = 240, ch = 290;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw * 7, ch * 4);
    cairo_t* cr = cairo_create(s);
    for (int kind = 1; kind <= 4; ++kind)
        for (int band = 0; band < 7; ++band) {
            c.Begin();
            DrawCosmos(c, 0.3);
            c.DrawPlain("board", 0, 202, 120);
            DrawMonster(c, kind, band, {300, 300});
            // Shifts the frame so that its point (560, 140) meets the corner of the cell; the
            // rectangle then cuts out 240 x 290 around the monster. For kind 3 at band 2 the
            // offset is (-80, 440) and the corner (480, 580).
            cairo_set_source_surface(cr, c.Frame(), band * cw - 560, (kind - 1) * ch - 140);
            cairo_rectangle(cr, band * cw, (kind - 1) * ch, cw, ch);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool Save(SceneCanvas& c, const std::string& out, const std::string& name)
{
    return c.Save(out + "/" + name + ".png");
}

} // namespace

// One canvas serves all scenes, so patterns stay cached between them. A failed write clears ok,
// but the remaining scenes are still drawn.
bool DrawScenes(const std::vector<ArtPicture>& pictures, const std::string& out)
{
    SceneCanvas c(pictures);
    bool ok = LevelKindsSheet(out + "/level-kinds.png");
    ok &= MonsterMoods(c, out + "/monster-moods.png");
    for (int level : {1, 4, 5, 9, 13, 16}) {
        // The formula spreads the scenes over the bands: these levels get 3, 5, 1, 6, 4 and 6.
        LevelScene(c, level, (level * 3) % 7, false, {470, 330});
        ok &= Save(c, out, "level-" + std::to_string(level));
    }
    LevelScene(c, 1, 0, true, {300, 250});
    ok &= Save(c, out, "howtoplay");
    for (int level : {1, 5, 9, 13}) {
        StoryScene(c, level, {600, 420});
        ok &= Save(c, out, "story-" + std::to_string(level));
    }
    MenuScene(c, false, {420, 250});
    ok &= Save(c, out, "mainmenu");
    MenuScene(c, true, {420, 250});
    ok &= Save(c, out, "menu-back");
    HelpScene(c, 4, {700, 500});
    ok &= Save(c, out, "help");
    StageCompleteScene(c, 6);
    ok &= Save(c, out, "stagecomplete");
    c.Begin();
    c.DrawPlain("endgame", 0, 0, 0);
    ok &= Save(c, out, "endgame");
    c.Begin();
    for (const char* logo : {"logo", "logo_kxj"}) {
        c.Begin();
        // Centres the logo at (400, 280), a little above the middle of the frame. Dividing by 2.0
        // keeps the half pixel of odd sizes.
        c.DrawPlain(logo, 0, 400 - c.Width(logo) / 2.0, 280 - c.Height(logo) / 2.0);
        ok &= Save(c, out, logo);
    }
    return ok;
}

} // namespace vosk::assets::preview

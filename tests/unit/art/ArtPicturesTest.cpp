/*
 * Checks the drawn pictures that the asset build offers, first as records and then as rendered
 * pixels. The fixture fetches the list once for the whole suite and indexes it by name. Some tests
 * look up names the game relies on and compare archive and pattern count; others render patterns
 * and examine coverage, borders, opacity, repeatability and the fit of the hero's eyes. Nothing is
 * compared with stored images, so artwork may change as long as these rules hold.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RenderedPicture.h"
#include "assetc/ArtPicture.h"

using vosk::assets::AllPictures;
using vosk::assets::ArtPicture;
using vosk::test::Rendered;

namespace {

class ArtPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The list is built once for all tests in the suite. The vector must be complete before
        // the index is filled, and must not grow afterwards, because the index holds pointers to
        // its elements.
        pictures_ = new std::vector<ArtPicture>(AllPictures());
        for (const auto& p : *pictures_)
            byName_[p.name] = &p;
    }
    static void TearDownTestSuite()
    {
        delete pictures_;
        pictures_ = nullptr;
        // The pointers in the index lead into the vector just deleted, so they have to go with it.
        byName_.clear();
    }
    // Matches the exact spelling and returns null for an unknown name, so callers assert on the
    // result before using it.
    static const ArtPicture* Find(const std::string& name)
    {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

    static std::vector<ArtPicture>* pictures_;
    static std::map<std::string, const ArtPicture*> byName_;
};

std::vector<ArtPicture>* ArtPictures::pictures_ = nullptr;
std::map<std::string, const ArtPicture*> ArtPictures::byName_;

const char* const kPieces[16] = {"AquaPentagon", "FuchsiaCircle", "YellowHexagon", "RedCircle",
                           "GreenCircle", "SkyBlueRhomb", "LiteMaroonHexagon", "ClaretSquare",
                           "LimeHexagon", "OliveRhomb", "BlueHexagon", "OrangeTriangle",
                           "PurplePentagon", "SandCircle", "TealTriangle", "YellowSquare"};

struct Required {
    std::string name;
    const char* archive;
    // A lower bound: a picture may offer more patterns than the game uses.
    int patterns;
};

// Every picture the game looks up, with the archive it loads it from and the patterns it uses.
std::vector<Required> RequiredPictures()
{
    std::vector<Required> r;
    for (const char* p : kPieces)
        r.push_back({std::string(p) + ".piece", "data", 8});
    for (const char* b : {"clock", "money", "dinamit", "star", "flash", "energy_ball", "x2", "rainbow", "mix"})
        r.push_back({std::string(b) + ".bonus", "data", 8});
    // Gives sixteen names, from 1_1.LevelTarget to 4_4.LevelTarget.
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 4; ++i)
            r.push_back({std::to_string(s) + "_" + std::to_string(i) + ".LevelTarget", "data", 8});
    // Counts from 0 to 16 inclusive, so there are seventeen of these, unlike the numbered help
    // pictures, which start at 1.
    for (int n = 0; n <= 16; ++n)
        r.push_back({std::to_string(n) + "_el", "data", 1});
    for (int n = 1; n <= 13; ++n)
        r.push_back({std::to_string(n) + ".help", "gdata", 1});
    for (int k = 1; k <= 4; ++k) {
        r.push_back({"Monstr" + std::to_string(k) + ".head", "gdata", 1});
        r.push_back({"Monstr" + std::to_string(k) + ".eye", "gdata", 1});
    }
    const std::vector<Required> named = {
        {"podlogki", "data", 4},      {"board", "data", 1},        {"backgame", "data", 1},
        {"UpPanel", "data", 1},       {"DownPanel", "data", 1},    {"progressbar", "data", 1},
        {"cursor", "data", 2},        {"particles", "data", 1},    {"vosk.head", "gdata", 1},
        {"vosk.eye", "gdata", 1},     {"vosk.pupil", "gdata", 1},  {"vosk.mouth", "gdata", 7},
        {"monstr.mouth", "gdata", 7}, {"Cosmos", "gdata", 1},      {"back", "gdata", 1},
        {"title", "gdata", 1},        {"logo", "gdata", 1},        {"logo_kxj", "gdata", 1},
        {"logo_zqvw", "gdata", 1},    {"endgame", "gdata", 1},     {"VoskAndMirel", "gdata", 2},
        {"Planet.Speech", "gdata", 1}, {"Cave.Speech", "gdata", 1}, {"Room.Speech", "gdata", 1},
        {"Engine.Speech", "gdata", 1}, {"switch.glyph", "gdata", 2}, {"tab.glyph", "gdata", 2},
    };
    r.insert(r.end(), named.begin(), named.end());
    return r;
}

TEST_F(ArtPictures, EveryPictureTheGameNamesExistsWithItsArchiveAndPatterns)
{
    for (const Required& req : RequiredPictures()) {
        const ArtPicture* p = Find(req.name);
        // Stops the test at a missing picture, since the next lines read through the pointer.
        ASSERT_NE(p, nullptr) << req.name;
        EXPECT_EQ(p->archive, req.archive) << req.name;
        EXPECT_GE(p->patternCount, req.patterns) << req.name;
    }
}

TEST_F(ArtPictures, NamesAreUniqueIgnoringCaseAndRecordsAreWellFormed)
{
    std::set<std::string> seen;
    for (const auto& p : *pictures_) {
        std::string lower;
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (char c : p.name)
            lower += char(std::tolower(static_cast<unsigned char>(c)));
        // The insert reports false when the lower-case name is already there, so "Back" and "back"
        // count as duplicates.
        EXPECT_TRUE(seen.insert(lower).second) << "duplicate " << p.name;
        EXPECT_TRUE(p.archive == "data" || p.archive == "gdata") << p.name;
        EXPECT_GT(p.patternWidth, 0) << p.name;
        EXPECT_GT(p.patternHeight, 0) << p.name;
        EXPECT_GT(p.patternCount, 0) << p.name;
        // An empty draw function would fail only when the picture is rendered; here it is reported
        // with its name.
        EXPECT_TRUE(bool(p.draw)) << p.name;
    }
}

// Every pattern draws something, and the sprites that move about (pieces, icons, eyes, mouths,
// targets, particles) keep clear of their edges: nothing is cut off.
TEST_F(ArtPictures, PatternsDrawSomethingAndSpritesAreNotCutOff)
{
    // Picks the pictures held to the border rule. The size test demands something in front of the
    // suffix, so a picture named just ".eye" would not count. Heads and backgrounds are left out
    // and may reach their borders.
    auto free = [](const std::string& n) {
        for (const char* suffix : {".piece", ".bonus", ".LevelTarget", ".eye", ".mouth"})
            if (n.size() > std::string(suffix).size() && n.ends_with(suffix))
                return true;
        return n == "particles";
    };
    for (const auto& p : *pictures_)
        for (int i = 0; i < p.patternCount; ++i) {
            Rendered r(p, i);
            // Pixels are read only after the drawing succeeded; a failed surface would give
            // meaningless counts.
            ASSERT_EQ(r.Status(), CAIRO_STATUS_SUCCESS) << p.name << " " << i;
            int visible = 0, edge = 0;
            for (int y = 0; y < r.Height(); ++y)
                for (int x = 0; x < r.Width(); ++x) {
                    int a = r.Alpha(x, y);
                    visible += a > 0;
                    bool onEdge = x == 0 || y == 0 || x == r.Width() - 1 || y == r.Height() - 1;
                    // Keeps the strongest alpha found on the outermost rows and columns, so a
                    // single solid border pixel is enough to fail.
                    edge = std::max(edge, onEdge ? a : 0);
                }
            // More than a fiftieth of the area must show: a 100 by 100 pattern needs over 200
            // pixels with some alpha.
            EXPECT_GT(visible, r.Width() * r.Height() / 50) << p.name << " pattern " << i;
            if (free(p.name)) {
                // Alpha runs to 255, so a faint trace of up to 15 from soft edges is tolerated.
                EXPECT_LT(edge, 16) << p.name << " pattern " << i << " touches its edge";
            }
        }
}

// Full-screen pictures drawn with the opaque effect, and the turning background, leave no hole.
TEST_F(ArtPictures, BackgroundsAreOpaque)
{
    for (const char* name : {"back", "endgame", "Cosmos"}) {
        const ArtPicture* p = Find(name);
        ASSERT_NE(p, nullptr) << name;
        Rendered r(*p, 0);
        int holes = 0;
        // Sampling each third pixel both ways reads about a ninth of the picture, which keeps
        // large backgrounds quick to check; a gap narrower than the step can fall between samples.
        for (int y = 0; y < r.Height(); y += 3)
            for (int x = 0; x < r.Width(); x += 3)
                holes += r.Alpha(x, y) != 255;
        EXPECT_EQ(holes, 0) << name;
    }
}

TEST_F(ArtPictures, RenderingIsDeterministic)
{
    for (const auto& p : *pictures_) {
        // Two separate renders of the last pattern must match byte for byte. A draw routine that
        // used unseeded random numbers or state kept from an earlier call would differ.
        Rendered a(p, p.patternCount - 1), b(p, p.patternCount - 1);
        EXPECT_EQ(a.Bytes(), b.Bytes()) << p.name;
    }
}

// The game draws the hero's back eye and its white behind the head and the front eye on top:
// the head must leave the back socket open where the eye centres lie and show the front
// eye's white, and the white behind must cover the socket.
TEST_F(ArtPictures, HeroHeadFitsTheEyePositions)
{
    const ArtPicture* head = Find("vosk.head");
    const ArtPicture* white = Find("vosk.pupil");
    ASSERT_TRUE(head && white);
    // plain mode: X -137, Y 25, scale 0.55 about the picture's centre
    auto toHead = [&](double sx, double sy, int& ix, int& iy) {
        // Undoes the game's placement to turn a screen point into a picture pixel: take off the
        // position, measure from the centre, divide by the scale, add the centre back. For a
        // picture 400 wide, screen x 168 becomes 305, then 105 from the centre, 190.9 unscaled,
        // and pixel 391.
        ix = int(std::lround((sx + 137 - head->patternWidth / 2.0) / 0.55 + head->patternWidth / 2.0));
        iy = int(std::lround((sy - 25 - head->patternHeight / 2.0) / 0.55 + head->patternHeight / 2.0));
    };
    Rendered h(*head, 0);
    int x, y;
    toHead(168, 236, x, y);
    // The back eye is drawn behind the head, so it shows only where the head is fully transparent.
    EXPECT_EQ(h.Alpha(x, y), 0) << "back socket closed";
    toHead(168, 232, x, y);
    EXPECT_EQ(h.Alpha(x, y), 0) << "back socket too small for the eye's travel";
    toHead(144, 230, x, y);
    EXPECT_EQ(h.Alpha(x, y), 255);
    // Full alpha alone would also accept skin or outline at this point; the brightness test makes
    // sure it is white.
    EXPECT_GT(h.Luma(x, y), 200) << "front eye's white missing";
    // the white: X 149, Y 205, scale 0.5
    Rendered w(*white, 0);
    auto toWhite = [&](double sx, double sy, int& ix, int& iy) {
        // The same inverse for the white's own place and scale. Dividing by 0.5 doubles the
        // distance from the centre: for a picture 50 wide, screen x 168 is 19, then -6, then -12,
        // and pixel 13.
        ix = int(std::lround((sx - 149 - white->patternWidth / 2.0) / 0.5 + white->patternWidth / 2.0));
        iy = int(std::lround((sy - 205 - white->patternHeight / 2.0) / 0.5 + white->patternHeight / 2.0));
    };
    // The eye centre and four points around it, 6 to either side and 12 above and below. Naming
    // the pair type in the first entry settles the type of the whole list.
    for (auto [sx, sy] : {std::pair{168.0, 236.0}, {162.0, 236.0}, {174.0, 236.0}, {168.0, 224.0},
                          {168.0, 248.0}}) {
        toWhite(sx, sy, x, y);
        // A point outside the white means that it does not cover the socket, and it must be caught
        // before the pixel is read.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < w.Width() && y < w.Height()) << sx << "," << sy;
        EXPECT_EQ(w.Alpha(x, y), 255) << sx << "," << sy;
    }
}

// Mood pictures must differ from one mood to the next, or the faces would not change.
TEST_F(ArtPictures, MoodsAreDistinct)
{
    for (const char* name : {"vosk.mouth", "monstr.mouth"}) {
        const ArtPicture* p = Find(name);
        ASSERT_NE(p, nullptr);
        // Seven moods give six neighbouring pairs, and the bound keeps i + 1 at 6 or less. Moods
        // further apart are not compared.
        for (int i = 0; i + 1 < 7; ++i) {
            Rendered a(*p, i), b(*p, i + 1);
            EXPECT_NE(a.Bytes(), b.Bytes()) << name << " moods " << i << " and " << i + 1;
        }
    }
}

} // namespace

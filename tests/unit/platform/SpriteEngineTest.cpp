/*
 * Drives a sprite engine without a window and checks where sprites land, in which order they are
 * drawn and moved, and when they are freed. Sprites are spawned into the engine, which keeps them
 * sorted by depth; a sprite marked dead is only queued, and the engine's purge frees it, after the
 * current move pass if one is running. Probe sprites write each move, draw and free to a shared
 * log, and most order checks compare that log. References are checked to go empty once their
 * sprite is freed, even when its slot is used again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/SpriteRef.h"
#include "platform/TAnimatedSprite.h"
#include "platform/TAsphyreImages.h"
#include "platform/TSprite.h"
#include "platform/TSpriteEngine.h"

using namespace vosk;

namespace {

// Records what happens to it, so tests can see the order of moves and frees.
struct Probe : TSprite {
    // The log is borrowed and must outlive the sprite, whose destructor still writes to it. Null
    // turns logging off.
    Probe(TSpriteEngine& e, std::vector<std::string>* log, std::string name, int z = 0)
        : TSprite(e)
        , Log(log)
    {
        Name = std::move(name);
        SetZ(z);
    }
    ~Probe() override
    {
        if (Log)
            Log->push_back("free " + Name);
    }
    void Move(double) override
    {
        if (Log)
            Log->push_back("move " + Name);
        // Runs after the move is logged, so whatever the hook causes shows up later in the log
        // than the move itself.
        if (OnMove)
            OnMove(*this);
    }
    void Draw() override
    {
        if (Log)
            Log->push_back("draw " + Name);
    }
    std::vector<std::string>* Log;
    // Optional hook that lets a test spawn, kill or purge sprites from the middle of a move pass.
    std::function<void(Probe&)> OnMove;
};

class Sprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Eight patterns of 40 x 20 in a 160 x 40 image, four across and two down. The pixel data
        // stays empty, as these tests check only geometry.
        images.Add(std::make_unique<TAsphyreImage>("piece", 40, 20, 8, 160, 40, std::vector<uint8_t>()));
        engine.Images = &images;
    }
    // Names in list order, which is also drawing order: the first is furthest back, the last on
    // top.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < engine.Count(); ++i)
            names.push_back(engine.Items(i)->Name);
        return names;
    }
    std::vector<std::string> log; // outlives the engine: sprites log their own freeing
    // Declared before the engine, which keeps a pointer to it, so the list is destroyed after the
    // engine.
    TAsphyreImages images;
    TSpriteEngine engine;
};

// Compares the corners in the order given, top left, top right, bottom right, bottom left of the
// pattern. A flip or turn therefore shows as corners in other places, not merely as the same
// rectangle.
void ExpectQuad(const TPoint4& q, std::initializer_list<std::pair<float, float>> corners, const char* what)
{
    int i = 0;
    for (auto [x, y] : corners) {
        EXPECT_NEAR(q.P[i].X, x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(q.P[i].Y, y, 1e-3) << what << " corner " << i;
        ++i;
    }
}

} // namespace

// In mode 0, (X, Y) is the top left of the unscaled pattern, scaling keeps its centre and the
// angle is ignored. In mode 1, (X, Y) is the centre and the angle applies. A negative scale swaps
// corners and leaves the rectangle in place.
TEST_F(Sprites, DrawModesPlaceThePattern)
{
    struct Case {
        const char* what;
        int mode;
        float scaleX, scaleY, angle;
        std::initializer_list<std::pair<float, float>> corners; // TL, TR, BR, BL of the pattern
    };
    const float halfPi = std::numbers::pi_v<float> / 2;
    // Vertical flip: 40 x 0.75 = 30 with offset 5, and 20 x 0.75 = 15 with offset 2.5, rounded to
    // the even 2. So x runs from 105 to 135 and y from 52 to 67, and the top corners get 67.
    // Quarter turn: the top left lies at (-20, -10) from the centre, turns to (10, -20) and lands
    // on (110, 30).
    const Case cases[] = {
        { "plain", 0, 1, 1, 0, { { 100, 50 }, { 140, 50 }, { 140, 70 }, { 100, 70 } } },
        { "plain ignores the angle", 0, 1, 1, 1, { { 100, 50 }, { 140, 50 }, { 140, 70 }, { 100, 70 } } },
        { "plain half size keeps the centre", 0, 0.5f, 0.5f, 0, { { 110, 55 }, { 130, 55 }, { 130, 65 }, { 110, 65 } } },
        // 40 x 0.7 = 28 and 20 x 0.7 = 14; offsets (40 - 28) / 2 = 6 and 3.
        { "plain 0.7", 0, 0.7f, 0.7f, 0, { { 106, 53 }, { 134, 53 }, { 134, 67 }, { 106, 67 } } },
        // 40 x 0.55 = 22, offset 9; 20 x 0.55 = 11, offset 4.5 rounds to the even 4.
        { "plain rounds size and offset", 0, 0.55f, 0.55f, 0, { { 109, 54 }, { 131, 54 }, { 131, 65 }, { 109, 65 } } },
        { "plain double size", 0, 2, 2, 0, { { 80, 40 }, { 160, 40 }, { 160, 80 }, { 80, 80 } } },
        { "plain flipped vertically", 0, 0.75f, -0.75f, 0, { { 105, 67 }, { 135, 67 }, { 135, 52 }, { 105, 52 } } },
        { "plain flipped horizontally", 0, -1, 1, 0, { { 140, 50 }, { 100, 50 }, { 100, 70 }, { 140, 70 } } },
        { "rotated unturned: centre at (X, Y)", 1, 1, 1, 0, { { 80, 40 }, { 120, 40 }, { 120, 60 }, { 80, 60 } } },
        { "rotated scaled", 1, 0.5f, 1.1f, 0, { { 90, 39 }, { 110, 39 }, { 110, 61 }, { 90, 61 } } },
        // A quarter turn clockwise on screen: the top-left corner goes to the top-right.
        { "rotated quarter turn", 1, 1, 1, halfPi, { { 110, 30 }, { 110, 70 }, { 90, 70 }, { 90, 30 } } },
        { "rotated flipped", 1, 1, -1, 0, { { 80, 60 }, { 120, 60 }, { 120, 40 }, { 80, 40 } } },
    };
    TSprite& s = engine.Spawn<TSprite>();
    // The image was added as "piece", so the lookup must ignore case.
    s.SetImageName("PIECE");
    for (const Case& c : cases) {
        s.DrawMode = c.mode;
        s.ScaleX = c.scaleX;
        s.ScaleY = c.scaleY;
        s.Angle = c.angle;
        s.X = 100;
        s.Y = 50;
        TPoint4 q;
        ASSERT_TRUE(s.DrawQuad(q)) << c.what;
        ExpectQuad(q, c.corners, c.what);
    }
    s.ScaleX = s.ScaleY = 0;
    for (int mode : { 0, 1 }) {
        s.DrawMode = mode;
        TPoint4 q;
        EXPECT_FALSE(s.DrawQuad(q)) << "scale 0 shows nothing, mode " << mode;
    }
}

TEST_F(Sprites, ImageSizeFollowsTheImageList)
{
    TSprite& s = engine.Spawn<TSprite>();
    EXPECT_EQ(s.ImageWidth(), 0);
    // Naming an image that is not loaded is allowed: the width stays 0 and there is nothing to
    // draw until it arrives.
    s.SetImageName("later");
    EXPECT_EQ(s.ImageWidth(), 0);
    TPoint4 q;
    EXPECT_FALSE(s.DrawQuad(q));
    images.Add(std::make_unique<TAsphyreImage>("Later", 10, 12, 1, 10, 12, std::vector<uint8_t>()));
    EXPECT_EQ(s.ImageWidth(), 10) << "an image loaded after the sprite is found";
    // The same name in another case replaces the first image, so a sprite holding on to the old
    // pointer would read freed memory.
    images.Add(std::make_unique<TAsphyreImage>("later", 30, 12, 1, 30, 12, std::vector<uint8_t>()));
    EXPECT_EQ(s.ImageWidth(), 30) << "a replaced image is looked up again, not read freed";
    images.Remove("LATER");
    EXPECT_EQ(s.ImageWidth(), 0);
    EXPECT_EQ(s.Image(), nullptr);
}

TEST_F(Sprites, DepthOrderPutsEarlierCreatedOnTopAmongEqualDepths)
{
    engine.Spawn<Probe>(&log, "a", 10);
    engine.Spawn<Probe>(&log, "b", 0);
    engine.Spawn<Probe>(&log, "c", 10);
    engine.Spawn<Probe>(&log, "d", -5);
    engine.Spawn<Probe>(&log, "e", 10);
    // The list ascends by Z, and among equal depths the newest comes first. Of a, c and e at depth
    // 10 the order is therefore e, c, a, which draws a last and on top.
    EXPECT_EQ(Order(), (std::vector<std::string> { "d", "b", "e", "c", "a" })) << "drawn back to front";

    engine.Draw();
    EXPECT_EQ(log, (std::vector<std::string> { "draw d", "draw b", "draw e", "draw c", "draw a" }));

    // Kept as a pointer, because the index of the sprite changes with each SetZ that moves it.
    TSprite* c = engine.Items(3);
    c->SetZ(10);
    EXPECT_EQ(Order(), (std::vector<std::string> { "d", "b", "e", "c", "a" })) << "same Z: no change";
    c->SetZ(-10);
    EXPECT_EQ(Order(), (std::vector<std::string> { "c", "d", "b", "e", "a" }));
    c->SetZ(10);
    EXPECT_EQ(Order(), (std::vector<std::string> { "d", "b", "e", "c", "a" })) << "back among equals by creation";

    log.clear();
    for (int i = 0; i < engine.Count(); ++i)
        engine.Items(i)->Visible = engine.Items(i)->Name != "b";
    engine.Draw();
    EXPECT_EQ(log, (std::vector<std::string> { "draw d", "draw e", "draw c", "draw a" })) << "invisible sprites are skipped";
}

TEST_F(Sprites, DeadSpritesAreQueuedOnceFreedAtThePurgeAndNeverTouchedAgain)
{
    Probe& a = engine.Spawn<Probe>(&log, "a");
    Probe& b = engine.Spawn<Probe>(&log, "b");
    SpriteRef<Probe> refA(&a), refB(&b);
    // Noted now, since the sprite may not be asked once it is freed.
    const uint32_t slotA = a.SlotIndex();
    // Marks the sprite and queues it. The engine's own Dead, called further down, is the purge
    // that frees what is queued.
    a.Dead();
    a.Dead();
    EXPECT_TRUE(a.IsDead());
    EXPECT_TRUE(refA.Exists()) << "still there until the purge";
    EXPECT_FALSE(refA.Alive());
    engine.Move(0.001);
    EXPECT_EQ(log, (std::vector<std::string> { "move b", "move a" })) << "a dying sprite still moves until purged";

    log.clear();
    engine.Dead();
    EXPECT_EQ(log, (std::vector<std::string> { "free a" })) << "freed once although Dead was called twice";
    EXPECT_EQ(refA.Get(), nullptr);
    EXPECT_FALSE(refA);
    EXPECT_EQ(refB.Get(), &b);
    // A purge with nothing queued must neither free nor log anything; the log below gains just the
    // move of b.
    engine.Dead();
    engine.Move(0.001);
    EXPECT_EQ(log, (std::vector<std::string> { "free a", "move b" }));

    // A new sprite may reuse the freed slot; the old reference must not see it.
    Probe& c = engine.Spawn<Probe>(nullptr, "c");
    // Old and new sprite share a slot number, so a reference has to tell them apart by more than
    // that.
    EXPECT_EQ(c.SlotIndex(), slotA);
    EXPECT_EQ(refA.Get(), nullptr);
    EXPECT_EQ(engine.Count(), 2);
}

TEST_F(Sprites, SpritesCreatedDuringMoveWaitForTheNextPass)
{
    Probe& parent = engine.Spawn<Probe>(&log, "parent");
    parent.OnMove = [this](Probe& self) {
        // Depth 100 places the child behind the parent in the list, where the running pass would
        // still reach it if it did not leave new sprites out.
        engine.Spawn<Probe>(&log, "child", 100);
        // Without this the second pass would spawn another child.
        self.OnMove = nullptr;
    };
    engine.Move(0.001);
    EXPECT_EQ(log, (std::vector<std::string> { "move parent" }));
    EXPECT_EQ(engine.Count(), 2) << "joins the list at once";
    log.clear();
    engine.Move(0.001);
    EXPECT_EQ(log, (std::vector<std::string> { "move parent", "move child" }));
}

TEST_F(Sprites, PurgeAndClearFromInsideAMoveWaitForThePassToEnd)
{
    Probe& a = engine.Spawn<Probe>(&log, "a", 1);
    engine.Spawn<Probe>(&log, "b", 2);
    Probe& c = engine.Spawn<Probe>(&log, "c", 3);
    SpriteRef<Probe> refC(&c);
    // At depth 1, a moves first and marks both itself and c, then asks for a purge. Since c has
    // not had its turn yet, freeing it at once would leave the pass with a dead pointer; instead b
    // and c still move, and the frees follow.
    a.OnMove = [this, refC](Probe& self) {
        self.Dead();
        refC->Dead();
        engine.Dead();
    };
    engine.Move(0.001);
    EXPECT_EQ(log, (std::vector<std::string> { "move a", "move b", "move c", "free a", "free c" }));

    log.clear();
    // Depth 0 puts d ahead of the surviving b, so Clear is called while b still has its move to
    // come.
    Probe& d = engine.Spawn<Probe>(&log, "d", 0);
    d.OnMove = [this](Probe&) { engine.Clear(); };
    engine.Move(0.001);
    EXPECT_EQ(log, (std::vector<std::string> { "move d", "move b", "free d", "free b" }));
    EXPECT_EQ(engine.Count(), 0);
}

TEST_F(Sprites, AnimationAdvancesBySpeedTimesMoveCount)
{
    TAnimatedSprite& s = engine.Spawn<TAnimatedSprite>();
    s.AnimCount = 8;
    s.AnimSpeed = 200;
    // Each move adds 200 x 0.001 = 0.2, so four bring the position to 0.8, still pattern 0 as the
    // fraction is dropped. The fifth reaches 1.
    for (int i = 0; i < 4; ++i)
        s.Move(0.001);
    EXPECT_NEAR(s.AnimPos, 0.8, 1e-9);
    EXPECT_EQ(s.PatternIndex(), 0);
    s.Move(0.001);
    EXPECT_EQ(s.PatternIndex(), 1);
    s.Move(0.0);
    EXPECT_EQ(s.PatternIndex(), 1) << "a move count of 0 does not advance";

    s.AnimPos = 7.5;
    // 7.5 + 200 x 0.005 = 8.5, and less the 8 patterns that leaves 0.5.
    s.Move(0.005);
    EXPECT_NEAR(s.AnimPos, 0.5, 1e-9) << "looped: wraps within AnimCount";
    EXPECT_EQ(s.PatternIndex(), 0);

    s.AnimStart = 8;
    s.AnimLooped = false;
    s.AnimPos = 6;
    // 6 + 200 x 0.01 = 8 would pass the last position, 7. The pattern stops there, counted from
    // AnimStart: 8 + 7 = 15.
    s.Move(0.01);
    EXPECT_EQ(s.PatternIndex(), 15) << "not looped: stops at the last pattern";
    s.Move(0.01);
    EXPECT_EQ(s.PatternIndex(), 15);

    s.DoAnimate = false;
    s.SetPatternIndex(3);
    // A move count of 1 would advance the position by 200, so a pattern that stays at 3 shows the
    // animation is really off.
    s.Move(1);
    EXPECT_EQ(s.PatternIndex(), 3) << "only while DoAnimate";
}

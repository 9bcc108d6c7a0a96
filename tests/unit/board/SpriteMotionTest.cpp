/*
 * Steps board sprites by hand and compares their places, angles, flags and pictures with fixed
 * figures. A sprite comes from its Create function with the fixture's Game(), flags such as
 * SlideIn, SlideOut and Flying start or report a phase, and one Move(0.001) is one tick. Tick
 * counts matter, because a slide ends on a tick of its own after the last moving step.
 * CurrentLevel, Form1->HelpPage and the mouse place feed some sprites at creation, so the tests
 * set them before calling Create.
 */
#include "BoardFixture.h"

#include <cmath>
#include <numbers>

#include "board/TCosmos.h"
#include "board/TCursor.h"
#include "board/TElement.h"
#include "board/THelpWnd.h"
#include "board/TLevelTarget.h"
#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"
#include "board/TPanel.h"
#include "board/TSpeechPicture.h"
#include "board/TVosk.h"
#include "board/TVoskEye.h"
#include "board/TVoskMouth.h"
#include "board/TVoskPupil.h"
#include "board/Tmonster.h"

namespace vosk::test {
namespace {

constexpr double Pi = std::numbers::pi;

class MotionTest : public BoardTest { };

struct TPanelCase {
    const char* Image;
    float X, Y;       // as the screens create it
    float StartY;
    int StepsIn;      // moving steps of the slide in
    float BeforeSnap; // Y after them
    float RestY;
    int StepsOut;     // moving steps of a slide out requested at rest (0: it does not slide out)
    float OutY;
};

TEST_F(MotionTest, PanelsSlideInSnapAndSlideOutToTheFigures)
{
    // BeforeSnap lies just past RestY in the direction of travel: UpPanel comes down from -150 to
    // 1.2 and is put back to 0, while board comes up from 620 to 117.8 and is put at 120. The next
    // tick makes that correction and clears SlideIn.
    const TPanelCase cases[] = {
        { "UpPanel", 172, 0, -150, 27, 1.2f, 0, 0, 0 },
        { "DownPanel", 39, 500, 650, 27, 498.8f, 500, 39, 804.2f },
        { "board", 202, 120, 620, 54, 117.8f, 120, 54, 622.2f },
    };
    for (const TPanelCase& c : cases) {
        SCOPED_TRACE(c.Image);
        TPanel& panel = TPanel::Create(Game(), c.Image, c.X, c.Y);
        EXPECT_EQ(panel.Y, c.StartY);
        EXPECT_EQ(panel.X, c.X);
        for (int i = 0; i < c.StepsIn; ++i)
            panel.Move(0.001);
        EXPECT_NEAR(panel.Y, c.BeforeSnap, 1e-3);
        EXPECT_TRUE(panel.SlideIn);
        panel.Move(0.001);
        EXPECT_EQ(panel.Y, c.RestY);
        EXPECT_FALSE(panel.SlideIn);
        panel.Move(0.001); // at rest the speed becomes 4
        panel.SlideOut = true;
        // The slide out takes 4 px on its first step and 0.2 px more on each following one. For
        // DownPanel that is 39 * 4 + 0.2 * 741 = 304.2, which takes Y from 500 to 804.2; for board
        // 54 steps give 502.2, from 120 to 622.2.
        for (int i = 0; i < c.StepsOut; ++i)
            panel.Move(0.001);
        // The first extra tick ends the slide and the second shows that the panel then stays where
        // it is.
        panel.Move(0.001);
        panel.Move(0.001);
        // A row with StepsOut 0 must remain at RestY although SlideOut was set, and the check
        // after this one leaves the flag itself open for such a row.
        EXPECT_NEAR(panel.Y, c.StepsOut ? c.OutY : c.RestY, 1e-3);
        EXPECT_FALSE(panel.SlideOut && c.StepsOut);
    }
    EXPECT_EQ(TPanel::Create(Game(), "board", 202, 120).Z(), -45);
    EXPECT_EQ(TPanel::Create(Game(), "DownPanel", 39, 500).Z(), -40);
    EXPECT_EQ(TPanel::Create(Game(), "UpPanel", 172, 0).Z(), -50);
    // This picture has no slide: it stands at the Y given to Create at once, and a tick leaves it
    // there.
    TPanel& back = TPanel::Create(Game(), "backgame", 0, 281);
    EXPECT_EQ(back.Z(), -50);
    back.Move(0.001);
    EXPECT_EQ(back.Y, 281);
}

TEST_F(MotionTest, SlideOutRequestedDuringTheSlideInFollowsItAtItsSpeed)
{
    TPanel& board = TPanel::Create(Game(), "board", 202, 120);
    // With both flags set the slide in runs to its end first, and the slide out begins on the very
    // next tick. The panel table above puts an idle tick between the two, so only this test covers
    // the direct change from one to the other.
    board.SlideOut = true;
    while (board.SlideIn)
        board.Move(0.001);
    EXPECT_EQ(board.Y, 120);
    board.Move(0.001);
    EXPECT_EQ(board.Y, 124); // the speed the slide in left: 4
}

TEST_F(MotionTest, HeroSlidesInSnapsAndSlidesOut)
{
    TVosk& hero = TVosk::Create(Game());
    TVoskEye& front = *hero.Eye1.Get();
    TVoskEye& back = *hero.Eye2.Get();
    EXPECT_EQ(front.Z(), 15);
    EXPECT_EQ(back.Z(), -3);
    EXPECT_EQ(hero.Pupil.Get()->Z(), -10);
    EXPECT_EQ(hero.Mouth.Get()->PatternIndex(), 6);
    // After 42 steps the hero is 0.75 px from its rest place. The 43rd puts it at exactly -137 and
    // clears SlideIn, so only then is X compared without a tolerance.
    for (int i = 0; i < 42; ++i)
        hero.Move(0.001);
    EXPECT_NEAR(hero.X, -137.75f, 1e-4);
    EXPECT_TRUE(HeroSliding());
    EXPECT_NEAR(front.X, hero.X + 281, 1e-4);
    EXPECT_NEAR(back.X, hero.X + 305, 1e-4);
    hero.Move(0.001);
    EXPECT_EQ(hero.X, -137);
    EXPECT_FALSE(hero.SlideIn);
    EXPECT_TRUE(HeroSliding()); // still set on the tick the slide ends
    // HeroSliding() outlasts SlideIn by one tick, so whatever waits for it resumes one Move after
    // the hero has settled.
    hero.Move(0.001);
    EXPECT_FALSE(HeroSliding());
    // The centres use the same offsets from the hero as the eyes did during the slide: -137 + 281
    // = 144 and -137 + 305 = 168.
    EXPECT_EQ(front.CentreX, 144);
    EXPECT_EQ(back.CentreX, 168);
    EXPECT_EQ(hero.Mouth.Get()->X, -137 + 213);
    EXPECT_EQ(hero.Pupil.Get()->X, -137 + 286);
    hero.SlideOut = true;
    int steps = 0;
    while (hero.SlideOut) {
        hero.Move(0.001);
        ++steps;
    }
    // The figures fit a first step of 2 px that grows by 0.25 px per step: 43 * 2 + 0.25 * 903 =
    // 311.75, which takes X from -137 to -448.75.
    EXPECT_EQ(steps, 44); // 43 moving steps and the one that ends the slide
    EXPECT_NEAR(hero.X, -448.75f, 1e-4);

    // The eyes, pupil and mouth are sprites with their own dead state, so the hero has to pass its
    // death on to all four.
    hero.Dead();
    EXPECT_TRUE(front.IsDead());
    EXPECT_TRUE(back.IsDead());
    EXPECT_TRUE(hero.Pupil.Get()->IsDead());
    EXPECT_TRUE(hero.Mouth.Get()->IsDead());
}

TEST_F(MotionTest, MonsterSlidesCarryingItsEyesAndMouth)
{
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        Tmonster& monster = Tmonster::Create(Game(), kind);
        // The parts are attached before the first Move so that they are carried over the whole
        // slide. The checks compare distances covered, so no offset per kind has to be known.
        monster.Eye2 = &TMonsterEye::Create(Game(), kind, 0);
        monster.Eye1 = &TMonsterEye::Create(Game(), kind, 1);
        monster.Mouth = &TMonsterMouth::Create(Game(), kind);
        const float start = monster.X;
        const float eye = monster.Eye1.Get()->CentreX, mouth = monster.Mouth.Get()->X;
        int steps = 0;
        while (monster.SlideIn) {
            monster.Move(0.001);
            ++steps;
        }
        const float moved = monster.X - start;
        EXPECT_LE(monster.X, start - 300);
        EXPECT_NEAR(monster.Eye1.Get()->CentreX - eye, moved, 1e-3);
        EXPECT_NEAR(monster.Mouth.Get()->X - mouth, moved, 1e-3);
        // The slide in leaves Speed at 2 and the slide out of kind 1 starts from it: 44 * 2 + 0.25
        // * 946 = 324.5, from 400.25 to 724.75. The step counts take one off for the tick that
        // ends each slide.
        EXPECT_FLOAT_EQ(monster.Speed, 2);
        if (kind == 1) {
            EXPECT_EQ(steps - 1, 43);
            EXPECT_NEAR(monster.X, 400.25f, 1e-3);
            monster.SlideOut = true;
            steps = 0;
            while (monster.SlideOut) {
                monster.Move(0.001);
                ++steps;
            }
            EXPECT_EQ(steps - 1, 44);
            EXPECT_NEAR(monster.X, 724.75f, 1e-3);
        }
    }
}

TEST_F(MotionTest, HeroEyeFollowsTheCursorOnItsEllipse)
{
    TVoskEye& eye = TVoskEye::Create(Game(), 1);
    eye.CentreX = 144;
    eye.CentreY = 230;
    struct TCase {
        float CX, CY;
        float X, Y, Angle;
    };
    // The ellipse reaches 3 px to each side and 5 px up and down, so a far cursor puts the eye at
    // 144 ± 3 or 230 ± 5. Y grows downwards, which makes the angle positive below the centre and
    // negative above it.
    const TCase cases[] = {
        { 145, 231, 144, 230, 0 },                  // inside the threshold: on the centre
        { 400, 230, 147, 230, 0 },                  // far right
        { 0, 230, 141, 230, float(Pi) },            // far left
        { 144.2f, 400, 144, 235, float(Pi / 2) },   // straight below, rounded x on the centre
        { 143.8f, 0, 144, 225, float(-Pi / 2) },    // straight above
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CX << ", " << c.CY);
        // LookAt takes its slope from where the eye is now, so each row starts at the centre;
        // otherwise the result of the row before would bend the angle.
        eye.X = 144;
        eye.Y = 230;
        eye.LookAt(c.CX, c.CY);
        EXPECT_NEAR(eye.X, c.X, 1e-4);
        EXPECT_NEAR(eye.Y, c.Y, 1e-4);
        EXPECT_NEAR(eye.Angle, c.Angle, 1e-6);
    }
    // A diagonal look uses the slope from the eye's current place.
    eye.X = 144;
    eye.Y = 230;
    // The cursor is 100 px away on both axes, so the slope is 1 and the angle Pi / 4, and the eye
    // lands at about (146.12, 233.54).
    eye.LookAt(244, 330);
    EXPECT_NEAR(eye.Angle, Pi / 4, 1e-6);
    EXPECT_NEAR(eye.X, 144 + 3 * std::cos(Pi / 4), 1e-4);
    EXPECT_NEAR(eye.Y, 230 + 5 * std::sin(Pi / 4), 1e-4);
    // The cursor exactly on the eye while the eye is away from its ellipse (the centre has
    // just been moved): the slope is undefined and the eye keeps its angle.
    const float angle = eye.Angle;
    eye.X = 200;
    eye.Y = 260;
    eye.LookAt(200, 260);
    EXPECT_EQ(eye.Angle, angle);
    // The place is still worked out from the kept angle, so the eye returns from (200, 260) to its
    // ellipse.
    EXPECT_NEAR(eye.X, 144 + 3 * std::cos(angle), 1e-4);
}

TEST_F(MotionTest, HeroEyesWaitWhileTheHeroSlides)
{
    TCursor& cursor = TCursor::Create(Game());
    Cursor = &cursor;
    TMouse::SetPos(700, 230);
    TVosk& hero = TVosk::Create(Game());
    TVoskEye& front = *hero.Eye1.Get();
    // The tick goes through Game(), so the eye does its own looking here instead of being told by
    // a LookAt call. While the hero slides, its angle stays 0.
    Game().Move(0.001);
    EXPECT_TRUE(HeroSliding());
    EXPECT_EQ(front.Y, 232);
    EXPECT_EQ(front.Angle, 0);
    // The hero needs 43 ticks to settle and one more to clear HeroSliding(). The 51 ticks made in
    // all leave a few for the eye to turn to the cursor.
    for (int i = 0; i < 50; ++i)
        Game().Move(0.001);
    EXPECT_FALSE(HeroSliding());
    EXPECT_NEAR(front.X, front.CentreX + 3, 1e-4);
    EXPECT_NEAR(front.Y, front.CentreY, 1e-3);
    Cursor = nullptr;
}

TEST_F(MotionTest, MonsterEyesLookTheOtherWayRoundAndKindTwoKeepsItsTurn)
{
    for (int kind : { 1, 2 }) {
        SCOPED_TRACE(kind);
        TMonsterEye& eye = TMonsterEye::Create(Game(), kind, 1);
        const float cx = eye.CentreX, cy = eye.CentreY;
        eye.X = cx;
        eye.Y = cy;
        eye.LookAt(cx + 300, cy);
        EXPECT_NEAR(eye.X, cx + eye.RadiusX, 1e-3);
        EXPECT_NEAR(eye.Y, cy, 1e-3);
        // A monster eye's angle is half a turn from the hero's for the same look: right gives Pi
        // instead of 0, and below gives -Pi / 2 instead of Pi / 2. Kind 2 adds a further quarter
        // turn, so right becomes 3 * Pi / 2 and below becomes 0.
        EXPECT_NEAR(eye.Angle, kind == 2 ? 3 * Pi / 2 : Pi, 1e-6);
        eye.LookAt(cx - 300, cy);
        EXPECT_NEAR(eye.X, cx - eye.RadiusX, 1e-3);
        EXPECT_NEAR(eye.Angle, kind == 2 ? Pi / 2 : 0, 1e-6);
        // Straight below: the whole-number centre x meets the rounded cursor x.
        eye.X = cx;
        eye.Y = cy;
        eye.LookAt(cx, cy + 300);
        EXPECT_NEAR(eye.Y, cy + eye.RadiusY, 1e-3);
        EXPECT_NEAR(eye.Angle, kind == 2 ? 0 : -Pi / 2, 1e-6);
        eye.LookAt(cx, cy - 300);
        EXPECT_NEAR(eye.Y, cy - eye.RadiusY, 1e-3);
        EXPECT_NEAR(eye.Angle, kind == 2 ? Pi : Pi / 2, 1e-6);
        // Close to the centre: on the centre; kind 2 keeps its angle, the others reset.
        const float before = eye.Angle;
        eye.LookAt(cx + 1, cy + 1);
        EXPECT_EQ(eye.X, cx);
        EXPECT_EQ(eye.Y, cy);
        EXPECT_EQ(eye.Angle, kind == 2 ? before : 0.0f);
    }
    // The threshold lies at q = 4.5 (radius 7: 14.85 px straight right).
    TMonsterEye& eye = TMonsterEye::Create(Game(), 4, 1);
    // Here q is the square of the distance divided by the radius: 14.8 px gives 219.04 / 49 = 4.47
    // and keeps the eye centred, while 14.9 px gives 222.01 / 49 = 4.53 and moves it.
    eye.LookAt(eye.CentreX + 14.8f, eye.CentreY);
    EXPECT_EQ(eye.X, eye.CentreX);
    eye.LookAt(eye.CentreX + 14.9f, eye.CentreY);
    EXPECT_NE(eye.X, eye.CentreX);
}

TEST_F(MotionTest, LevelTargetPlacesItselfAndFliesToTheMiddleThenToTheMap)
{
    // CurrentLevel is set before each Create because the picture and place come from it. The place
    // is (385, 56) plus the level's nudge: level 5 adds nothing, and level 3 adds (1, -10), which
    // gives (386, 46).
    CurrentLevel = 5;
    TLevelTarget& five = TLevelTarget::Create(Game());
    EXPECT_EQ(five.X, 385);
    EXPECT_EQ(five.Y, 56);
    EXPECT_EQ(five.ImageName(), "3_1.LevelTarget");
    CurrentLevel = 3;
    TLevelTarget& target = TLevelTarget::Create(Game());
    EXPECT_EQ(target.X, 386);
    EXPECT_EQ(target.Y, 46);
    EXPECT_EQ(target.ImageName(), "1_2.LevelTarget");
    EXPECT_EQ(target.Z(), 50);

    TElement& map = TElement::Create(Game(), 2, 55, 507);
    Form1->MapElement = &map;
    target.ScaleX = target.ScaleY = 1;
    target.DoAnimate = true;
    target.Flying = true;
    target.TargetX = 295;
    target.TargetY = 283;
    int ticks = 0;
    // The cap of 1000 ticks turns a target that does not arrive into a failed check instead of an
    // endless loop.
    while (target.Flying && ticks < 1000) {
        target.Move(0.001);
        ++ticks;
    }
    EXPECT_EQ(target.X, 295);
    EXPECT_EQ(target.Y, 283);
    const float speed = target.Speed;
    // Speed starts at 3 and gains 0.1 on each tick of the flight, so a flight of 50 ticks would
    // leave it at 8.
    EXPECT_NEAR(speed, 3 + 0.1f * ticks, 1e-3);

    target.TargetX = 40;
    target.TargetY = 530;
    // With ToMap set the flight ends with the target's death close to the goal, not with a landing
    // on it. By then the map element has changed from 2_el to the picture of CurrentLevel, 3_el.
    target.ToMap = true;
    target.Flying = true;
    ticks = 0;
    while (!target.IsDead() && ticks < 1000) {
        target.Move(0.001);
        ++ticks;
    }
    ASSERT_TRUE(target.IsDead());
    EXPECT_LT(std::fabs(target.X - 40), 40);
    EXPECT_LT(std::fabs(target.Y - 530), 40);
    EXPECT_FALSE(target.X == 40 && target.Y == 530);
    EXPECT_EQ(map.ImageName(), "3_el");
    // Drops the reference set above, so the form no longer points at the element made for this
    // test.
    Form1->MapElement.Reset();
}

TEST_F(MotionTest, LevelTargetNudgeTable)
{
    // All three tables are indexed by level - 1. Picture names do not follow level order: level 3
    // has 1_2, level 5 has 3_1 and level 13 has 2_4. Level 17, past the end, gives an empty name.
    const int dx[] = { 2, 2, 1, 2, 0, 1, 2, 2, 2, 2, 1, 0, -1, 3, 2, 2 };
    const int dy[] = { -2, -3, -10, -2, 0, -2, -2, -3, -1, -1, -2, -1, -2, -3, -3, -3 };
    const char* names[] = { "1_1", "1_3", "1_2", "1_4", "3_1", "3_2", "3_3", "3_4", "4_1", "4_2", "4_3",
        "4_4", "2_4", "2_2", "2_3", "2_1" };
    for (int level = 1; level <= 16; ++level) {
        EXPECT_EQ(TLevelTarget::NudgeX(level), dx[level - 1]);
        EXPECT_EQ(TLevelTarget::NudgeY(level), dy[level - 1]);
        EXPECT_EQ(TLevelTarget::ImageNameOfLevel(level), std::string(names[level - 1]) + ".LevelTarget");
    }
    EXPECT_EQ(TLevelTarget::ImageNameOfLevel(17), "");
}

TEST_F(MotionTest, ClearedLayerFliesAcceleratingAndLandsOnTheGauge)
{
    Level().LayersTotal = 4;
    Level().LayersCleared = 1;
    TLayer& layer = TLayer::Create(Game(), 2, 2);
    const TPoint2 p = TGameEngine::CellToScreen(2, 2);
    EXPECT_EQ(layer.X, p.X + 20);
    EXPECT_EQ(layer.Y, p.Y + 21);
    EXPECT_EQ(layer.Z(), 0);
    layer.Move(0.001);
    EXPECT_EQ(layer.X, p.X + 20); // resting
    layer.Flying = true;
    // The first flying tick raises Z and turns the layer without moving it, because speed grows
    // from zero. Tick n then covers 0.2 * (n - 1) px: 0.2 on tick 2 and 0.8 on tick 5.
    layer.Move(0.001);
    EXPECT_EQ(layer.Z(), 20);
    EXPECT_EQ(layer.X, p.X + 20); // the first flying tick moves 0 px
    EXPECT_NEAR(layer.Angle, 0.09f, 1e-6);
    float x = layer.X, y = layer.Y;
    for (int n = 2; n <= 5; ++n) {
        layer.Move(0.001);
        EXPECT_NEAR(std::hypot(layer.X - x, layer.Y - y), 0.2 * (n - 1), 1e-4) << "tick " << n;
        x = layer.X;
        y = layer.Y;
    }
    while (!layer.Arrived)
        layer.Move(0.001);
    // Landing takes two ticks. The first sets Arrived within 6 px of (550, 535); the next plays
    // the sound, sets the gauge and kills the layer. A further Move on the dead layer must not
    // play the sound again.
    EXPECT_LT(std::hypot(550 - layer.X, 535 - layer.Y), 6);
    EXPECT_FALSE(layer.IsDead());
    EXPECT_EQ(SoundCount("layerexplode"), 0);
    layer.Move(0.001);
    EXPECT_TRUE(layer.IsDead());
    EXPECT_EQ(SoundCount("layerexplode"), 1);
    EXPECT_FLOAT_EQ(Level().GaugeValue, 27.5f);
    layer.Move(0.001);
    EXPECT_EQ(SoundCount("layerexplode"), 1);
}

TEST_F(MotionTest, EveryStartCellLandsAndOnlyTheOneThatMissesThePointLandsByPassingIt)
{
    Level().LayersTotal = 64;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            TLayer& layer = TLayer::Create(Game(), x, y);
            layer.Flying = true;
            int ticks = 0;
            while (!layer.Arrived && ticks < 2000) {
                layer.Move(0.001);
                ++ticks;
            }
            ASSERT_TRUE(layer.Arrived);
            const double d = std::hypot(550 - layer.X, 535 - layer.Y);
            // The step has grown so long by the end that a layer can jump over the 6 px circle
            // around the goal. That happens from cell (2, 0) alone, which must still land, less
            // than 20 px away.
            if (x == 2 && y == 0)
                EXPECT_GE(d, 6);
            else
                EXPECT_LT(d, 6);
            EXPECT_LT(d, 20);
        }
    // Four levels in a row share a pattern, as (level - 1) / 4 in whole numbers: level 4 gives 0,
    // level 5 gives 1, level 12 gives 2 and level 16 gives 3.
    EXPECT_EQ(TLayer::PatternOfLevel(4), 0);
    EXPECT_EQ(TLayer::PatternOfLevel(5), 1);
    EXPECT_EQ(TLayer::PatternOfLevel(12), 2);
    EXPECT_EQ(TLayer::PatternOfLevel(16), 3);
}

TEST_F(MotionTest, SmallPictures)
{
    TCosmos& cosmos = TCosmos::Create(Game());
    for (int i = 0; i < 100; ++i)
        cosmos.Move(0.001);
    // Each tick turns the picture by 0.00025, so 100 ticks make 0.025.
    EXPECT_NEAR(cosmos.Angle, 0.025, 1e-5);
    EXPECT_EQ(cosmos.Z(), -55);
    EXPECT_EQ(cosmos.DrawMode, 1);

    TElement& map = TElement::Create(Game(), 4, 55, 507);
    EXPECT_EQ(map.ImageName(), "4_el");
    EXPECT_EQ(map.X, 50);
    EXPECT_EQ(map.Y, 507);
    // A stage past 16 is ignored and the old picture stays, while 16 itself is accepted.
    map.SetStage(17);
    EXPECT_EQ(map.ImageName(), "4_el");
    map.SetStage(16);
    EXPECT_EQ(map.ImageName(), "16_el");

    Form1->HelpPage = 10;
    EXPECT_EQ(THelpWnd::Create(Game()).ImageName(), "10.help");

    TMouse::SetPos(123, 456);
    TCursor& cursor = TCursor::Create(Game());
    EXPECT_EQ(cursor.X, 123);
    TMouse::SetPos(7, 9);
    cursor.Move(0.001);
    EXPECT_EQ(cursor.X, 7);
    EXPECT_EQ(cursor.Y, 9);
    EXPECT_EQ(cursor.Z(), 1000);

    // A speech picture exists for the first level of each group of four. Another level, such as 2,
    // still gives an object, but with no picture name, at (0, 0) and at full scale.
    const std::tuple<int, const char*, float, float, float> speech[] = { { 1, "Planet.Speech", 97, 52, 0.4f },
        { 5, "Cave.Speech", 197, 102, 0.6f }, { 9, "Room.Speech", 197, 70, 0.5f },
        { 13, "Engine.Speech", 102, -30, 0.3f }, { 2, "", 0, 0, 1 } };
    for (auto [level, image, x, y, scale] : speech) {
        CurrentLevel = uint8_t(level);
        TSpeechPicture& picture = TSpeechPicture::Create(Game());
        EXPECT_EQ(picture.ImageName(), image);
        EXPECT_EQ(picture.X, x);
        EXPECT_EQ(picture.Y, y);
        EXPECT_EQ(picture.ScaleX, scale);
    }
}

TEST_F(MotionTest, HudTimeText)
{
    // Minutes are written without padding and seconds with two digits: 65 is one minute and 5
    // seconds, "1:05". The last case, 3599, is 59 * 60 + 59.
    const std::pair<int, const char*> cases[] = { { 65, "1:05" }, { 600, "10:00" }, { 9, "0:09" },
        { 0, "0:00" }, { 59, "0:59" }, { 60, "1:00" }, { 3599, "59:59" } };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(TGameEngine::TimeText(seconds), text);
}

} // namespace
} // namespace vosk::test

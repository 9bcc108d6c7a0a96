/*
 * Checks the simulation of a single particle system: emission, the order of random draws, ageing,
 * motion, colour, capacity and the list handed to the canvas. Tests start from calm settings,
 * change the few values they need, and then either let Update emit or call Emit and overwrite the
 * particle by hand. Two global seeds feed the random values, so the fixture resets them before
 * each test. Live particles are kept oldest first, and many checks rely on that order. An Age of
 * -1 marks a system that isn't emitting.
 */
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "app/Random.h"
#include "particles/RandomFloat.h"
#include "particles/TXParticleSystem.h"

using namespace vosk;

namespace {

// Long-lived, slow particles and no emission: a base each test changes what it needs in.
TParticleSettings Calm()
{
    TParticleSettings s;
    s.Duration = 100;
    s.LifeMin = s.LifeMax = 1000;
    s.MiddleFraction = 0.5f;
    s.SizeStart = s.SizeMiddle = s.SizeEnd = 1;
    s.ColorStart = s.ColorMiddle = s.ColorEnd = 0xFFFFFFFFu;
    // A negative end keeps the pattern fixed at PatternStart.
    s.PatternEnd = -1;
    s.BlendEffect = 1282;
    return s;
}

TParticleSettings Emitting(int32_t rate)
{
    TParticleSettings s = Calm();
    s.EmissionRate = rate;
    return s;
}

// The seeds are globals that outlive a test. Zeroing them makes each result independent of which
// tests ran before.
struct SystemTest : testing::Test {
    void SetUp() override
    {
        ParticleSeed = 0;
        RandSeed = 0;
    }
    TXParticleSystem system { 5000 };
};

// Lists the float fields by hand, so a new field of TParticle has to be added here to be checked.
bool AllFinite(const TParticle& p)
{
    const float v[] = { p.Pattern, p.PatternRate, p.X, p.Y, p.BirthOffsetX, p.BirthOffsetY, p.VelocityX,
        p.VelocityY, p.Gravity, p.RadialAccel, p.TangentialAccel, p.Rotation, p.RotationRate, p.Size,
        p.SizeRate, p.Color.R, p.Color.G, p.Color.B, p.Color.A, p.ColorRate.R, p.ColorRate.G,
        p.ColorRate.B, p.ColorRate.A, p.Age, p.MiddleTime, p.Life };
    for (float f : v) {
        if (!std::isfinite(f))
            return false;
    }
    return true;
}

// An idle system without particles already counts as finished, and it starts with one spawn point
// at the origin, so it can emit without further setup.
TEST_F(SystemTest, NewSystemIsIdleWithOneSpawnPoint)
{
    EXPECT_EQ(system.Capacity(), 5000);
    EXPECT_EQ(system.AliveCount(), 0);
    EXPECT_EQ(system.Age(), -1.0f);
    EXPECT_EQ(system.Settings().ToBytes(), (std::array<uint8_t, 136> {}));
    ASSERT_EQ(system.SpawnPoints().size(), 1u);
    EXPECT_EQ(system.SpawnPoints()[0].X, 0);
    EXPECT_EQ(system.Image(), nullptr);
    EXPECT_TRUE(system.Finished());
}

// Each step adds rate times time to the carried remainder, emits the rounded sum and carries the
// difference. A rate of 3 over 0.5 gives 1.5, which rounds to 2 and carries -0.5; a rate of 5
// gives 2.5, which also rounds to 2 but carries 0.5. A negative rate emits nothing and leaves no
// debt behind.
TEST_F(SystemTest, EmissionRoundsHalvesToEvenAndCarriesTheRest)
{
    struct Case {
        int32_t rate;
        float dt;
        int emitted;
        float carried;
    } cases[] = {
        { 1, 0.5f, 0, 0.5f },  // Sum 0.5
        { 3, 0.5f, 2, -0.5f }, // Sum 1.5
        { 5, 0.5f, 2, 0.5f },  // Sum 2.5
        { 7, 0.5f, 4, -0.5f }, // Sum 3.5
        { -4, 0.5f, 0, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate);
        // A new system for each case, so no remainder leaks in from the one before.
        TXParticleSystem s(100);
        s.SetSettings(Emitting(c.rate));
        s.Start();
        s.Update(c.dt);
        EXPECT_EQ(s.AliveCount(), c.emitted);
        EXPECT_EQ(s.EmitRemainder(), c.carried);
    }

    // The carried half joins the next step: 0.5 + 0.5 = 1 emits one.
    TXParticleSystem s(100);
    s.SetSettings(Emitting(1));
    s.Start();
    s.Update(0.5f);
    s.Update(0.5f);
    EXPECT_EQ(s.AliveCount(), 1);
    EXPECT_EQ(s.EmitRemainder(), 0.0f);
}

// The remainder is taken from the number wanted, not from the number that fitted: 12.5 less 12
// leaves 0.5. Otherwise a full system would save up particles and release them in a burst once
// room appears.
TEST_F(SystemTest, EmissionStopsAtCapacityButCarriesTheWholeRemainder)
{
    TXParticleSystem s(3);
    s.SetSettings(Emitting(10));
    s.Start();
    s.Update(1.25f); // Sum 12.5: twelve wanted, three fit
    EXPECT_EQ(s.AliveCount(), 3);
    EXPECT_EQ(s.EmitRemainder(), 0.5f);
    s.Update(1.0f);
    EXPECT_EQ(s.AliveCount(), 3);

    // Direct emission into a full system does nothing.
    uint32_t seed = ParticleSeed;
    // The capacity test comes before any random draw, so a refused emission leaves the sequence as
    // it was.
    s.Emit(0, 0);
    EXPECT_EQ(s.AliveCount(), 3);
    EXPECT_EQ(ParticleSeed, seed);
}

TEST_F(SystemTest, TheStepThatEndsTheDurationEmitsNothing)
{
    TParticleSettings st = Emitting(10);
    st.Duration = 1;
    system.SetSettings(st);
    system.Start();
    system.Update(0.5f);
    EXPECT_EQ(system.AliveCount(), 5);
    EXPECT_EQ(system.Age(), 0.5f);
    system.Update(0.5f);
    EXPECT_EQ(system.Age(), -1.0f);
    EXPECT_EQ(system.AliveCount(), 5);
}

TEST_F(SystemTest, StartNeedsADurationAndASpawnPoint)
{
    TParticleSettings st = Emitting(100);
    st.Duration = 0;
    system.SetSettings(st);
    system.Start();
    EXPECT_EQ(system.Age(), -1.0f);
    system.Update(1);
    EXPECT_EQ(system.AliveCount(), 0);
    EXPECT_TRUE(system.Finished());

    st.Duration = 5;
    system.SetSettings(st);
    system.ClearSpawnPoints();
    system.Start();
    EXPECT_EQ(system.Age(), -1.0f);
    // Direct emission needs a spawn point as well, even though it doesn't depend on Start.
    system.Emit(0, 0);
    EXPECT_EQ(system.AliveCount(), 0);

    // The return value is the index of the new point, 0 again after the list was cleared.
    EXPECT_EQ(system.AddSpawnPoint({ 3, 4 }), 0);
    system.Start();
    EXPECT_EQ(system.Age(), 0.0f);
    system.Update(2);
    // Starting again restarts the duration but keeps the particles.
    system.Start();
    EXPECT_EQ(system.Age(), 0.0f);
    EXPECT_EQ(system.AliveCount(), 200);
}

TEST_F(SystemTest, StopDropsOrKeepsTheParticles)
{
    system.SetSettings(Emitting(10));
    system.Start();
    system.Update(1);
    ASSERT_EQ(system.AliveCount(), 10);

    system.Stop(false);
    EXPECT_EQ(system.Age(), -1.0f);
    system.Update(1);
    EXPECT_EQ(system.AliveCount(), 10);
    // Particles born during a step end it at age 0, so only the second update has aged them.
    EXPECT_EQ(system.LiveParticles()[0].Age, 1.0f);
    EXPECT_FALSE(system.Finished());

    system.Stop(true);
    EXPECT_EQ(system.AliveCount(), 0);
    EXPECT_TRUE(system.Finished());
}

// Repeats the random draws outside the system and compares them with the particle's fields.
// Adding, dropping or reordering a draw shifts all later ones and changes the look of every effect
// for a given seed.
TEST_F(SystemTest, EachParticleDrawsItsValuesInOrder)
{
    // Ranges that turn each draw into something visible in the particle.
    TParticleSettings st = Calm();
    // A draw is a whole number from 0 to 65535, scaled to its range. With a range of exactly 65535
    // starting at 0, the field equals the raw draw.
    st.LifeMin = 0;
    st.LifeMax = 65535;
    st.Spread = 1;
    st.SpeedMax = 65535;
    st.GravityMax = 65535;
    st.RadialAccelMax = 65535;
    st.TangentialAccelMax = 65535;
    st.SizeStart = 0;
    st.SizeMiddle = 65535;
    st.SizeVariation = 1;
    st.RotationMiddle = 65535;
    st.RotationVariation = 1;
    st.ColorStart = 0;
    st.ColorMiddle = 0xFFFFFFFFu;
    st.ColorVariation = 1;
    st.AlphaVariation = 1;
    st.PatternStart = 2;
    st.PatternEnd = 6;
    system.SetSettings(st);
    // These join the default point at the origin, making three points at X 0, 1000 and 2000.
    system.AddSpawnPoints(std::vector<TPoint2i> { { 1000, 0 }, { 2000, 0 } });
    system.X = 65535; // moved from (0, 0) since the last update

    const uint32_t particleStart = 777, globalStart = 4242;
    ParticleSeed = particleStart;
    RandSeed = globalStart;
    system.Emit(0, 0);
    ASSERT_EQ(system.AliveCount(), 1);
    const TParticle& p = system.LiveParticles()[0];

    uint32_t seed = particleStart;
    // Advances a local copy of the particle generator and returns its upper 16 bits, as the system
    // is expected to do.
    auto k = [&] {
        seed = seed * 214013u + 2531011u;
        return double(seed >> 16);
    };
    // The order of these thirteen calls is the order under test. Declarators are evaluated left to
    // right, so the lines can't be rearranged or merged freely.
    const double life = k(), t = k() / 65535, jitterX = -1 + 2 * k() / 65535, jitterY = -1 + 2 * k() / 65535;
    const double spread = k() / 65535 - 0.5, speed = k(), gravity = k(), radial = k(), tangential = k();
    const double size = k(), rotation = k(), c = k() / 65535, a = k() / 65535;
    const uint32_t globalAfter = globalStart * 134775813u + 1u;
    // Multiplying by the number of points and keeping the upper 32 bits maps the seed to 0, 1 or
    // 2. Here the seed becomes 488348379, which selects point 0.
    const int spawn = int((uint64_t(globalAfter) * 3u) >> 32);

    EXPECT_EQ(ParticleSeed, seed) << "thirteen draws from the particle generator";
    EXPECT_EQ(RandSeed, globalAfter) << "one draw from the shared generator";
    EXPECT_FLOAT_EQ(p.Life, float(life));
    EXPECT_FLOAT_EQ(p.MiddleTime, float(life * 0.5));
    // The birth place lies at fraction t of the path from the previous to the current position,
    // plus the spawn point and a jitter of up to 1 on each axis.
    EXPECT_NEAR(p.X, 65535 * t + 1000 * spawn + jitterX, 0.01);
    EXPECT_NEAR(p.Y, jitterY, 1e-5);
    EXPECT_FLOAT_EQ(p.BirthOffsetX, system.X - p.X);
    EXPECT_FLOAT_EQ(p.BirthOffsetY, -p.Y);
    // The arguments are swapped on purpose: velocity is the sine of the angle on X and its cosine
    // on Y, so angle 0 points along +Y.
    EXPECT_NEAR(std::atan2(p.VelocityX, p.VelocityY), spread, 1e-6);
    EXPECT_NEAR(std::hypot(p.VelocityX, p.VelocityY), speed, 0.01);
    EXPECT_FLOAT_EQ(p.Gravity, float(gravity));
    EXPECT_FLOAT_EQ(p.RadialAccel, float(radial));
    EXPECT_FLOAT_EQ(p.TangentialAccel, float(tangential));
    EXPECT_FLOAT_EQ(p.Size, float(size));
    // The first rate leads to the middle value, so it divides by the middle time, half the life
    // here, and not by the whole life.
    EXPECT_FLOAT_EQ(p.SizeRate, float((65535 - size) / (life * 0.5)));
    EXPECT_FLOAT_EQ(p.Rotation, float(rotation));
    EXPECT_FLOAT_EQ(p.RotationRate, float((65535 - rotation) / (life * 0.5)));
    // Red, green and blue share one draw, which keeps the variation on the line between the two
    // colours; alpha has its own.
    EXPECT_FLOAT_EQ(p.Color.R, float(255 * c));
    EXPECT_FLOAT_EQ(p.Color.B, float(255 * c));
    EXPECT_FLOAT_EQ(p.Color.A, float(255 * a));
    EXPECT_NEAR(p.ColorRate.G, (255 - 255 * c) / (life * 0.5), 1e-6);
    EXPECT_EQ(p.Pattern, 2.0f);
    // The pattern runs from 2 to 6 over the whole life, regardless of the middle time.
    EXPECT_FLOAT_EQ(p.PatternRate, float(4 / life));
    EXPECT_EQ(p.Age, 0.0f);
}

TEST_F(SystemTest, PatternStaysFixedWhenTheEndIsNegativeOrTheSame)
{
    for (int32_t end : { -1, 3 }) {
        TParticleSettings st = Calm();
        st.PatternStart = 3;
        st.PatternEnd = end;
        TXParticleSystem s(10);
        s.SetSettings(st);
        s.Emit(0, 0);
        s.Update(1);
        EXPECT_EQ(s.LiveParticles()[0].Pattern, 3.0f) << "end " << end;
    }
}

// Survivors close the gaps without changing places. Drawing follows this order, so filling a hole
// with the last particle would make overlapping particles jump in front of each other. A particle
// whose age equals its life is already dead.
TEST_F(SystemTest, DeadParticlesLeaveWithoutMovingAndSurvivorsKeepTheirOrder)
{
    system.SetSettings(Calm());
    for (int i = 0; i < 4; ++i)
        system.Emit(0, 0);
    const float lives[] = { 10, 0.5f, 20, 1 };
    for (int i = 0; i < 4; ++i)
        system.LiveParticles()[size_t(i)].Life = lives[i];
    system.Update(1); // the second and the fourth reach their lives
    ASSERT_EQ(system.AliveCount(), 2);
    EXPECT_EQ(system.LiveParticles()[0].Life, 10.0f);
    EXPECT_EQ(system.LiveParticles()[1].Life, 20.0f);
}

// The switch happens in the step where the old age is below the middle time and the new one
// reaches it. From 0.9 a step of 0.2 brings the size to 1.1 at the old rate; the new rate is then
// (3 - 1.1) / 1 = 1.9. Colour differs: it takes its new rate first, so red is already at 51.
TEST_F(SystemTest, CrossingTheMiddleTimeSwitchesToTheEndValues)
{
    struct Case {
        float age, dt;
        bool crosses;
    } cases[] = {
        { 0.9f, 0.2f, true },
        { 0.5f, 0.2f, false },
        { 0.75f, 0.25f, true }, // lands exactly on the middle time
        { 1.0f, 0.25f, false }, // was already on it: crossed in an earlier step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age);
        TParticleSettings st = Calm();
        st.SizeEnd = 3;
        st.RotationEnd = 2;
        st.ColorEnd = 0xFF0000FFu;
        TXParticleSystem s(4);
        s.SetSettings(st);
        s.Emit(0, 0);
        TParticle& p = s.LiveParticles()[0];
        p.Age = c.age;
        p.MiddleTime = 1;
        p.Life = 2;
        p.Size = 1;
        p.SizeRate = 0.5f;
        p.Rotation = 0;
        p.RotationRate = 0;
        p.Color = { 0, 0, 0, 0 };
        p.ColorRate = { 0, 0, 0, 0 };
        s.Update(c.dt);
        const TParticle& q = s.LiveParticles()[0];
        const float size = 1 + 0.5f * c.dt; // the old rate still moves this step
        EXPECT_FLOAT_EQ(q.Size, size);
        if (c.crosses) {
            // Life less middle time, 2 - 1, and not less the age at which the crossing was
            // noticed.
            const float rest = 1;
            EXPECT_FLOAT_EQ(q.SizeRate, (3 - size) / rest);
            EXPECT_FLOAT_EQ(q.RotationRate, 2 / rest);
            // The colour moves at its new rate in the same step.
            EXPECT_FLOAT_EQ(q.ColorRate.R, 255 / rest);
            EXPECT_FLOAT_EQ(q.Color.R, 255 * c.dt);
            EXPECT_FLOAT_EQ(q.Color.A, 255 * c.dt);
            EXPECT_EQ(q.Color.G, 0.0f);
        } else {
            EXPECT_EQ(q.SizeRate, 0.5f);
            EXPECT_EQ(q.Color.R, 0.0f);
        }
    }
}

// The middle time equals the life, so the step that would cross it also kills the particle. Size
// heads from 1 to 2 at rate 1 throughout, and the end size of 100 has no influence.
TEST_F(SystemTest, MiddleFractionOfOneOrMoreNeverUsesTheEndValues)
{
    TParticleSettings st = Calm();
    st.LifeMin = st.LifeMax = 1;
    st.MiddleFraction = 1;
    st.SizeMiddle = 2;
    st.SizeEnd = 100;
    system.SetSettings(st);
    system.Emit(0, 0);
    ASSERT_EQ(system.LiveParticles()[0].SizeRate, 1.0f);
    for (int i = 0; i < 9; ++i) {
        system.Update(0.1f);
        ASSERT_EQ(system.AliveCount(), 1);
        EXPECT_EQ(system.LiveParticles()[0].SizeRate, 1.0f);
    }
    system.Update(0.2f);
    EXPECT_EQ(system.AliveCount(), 0);
}

// With no time before the middle, a rate toward the middle value would divide by zero. The
// particle skips that stage and spreads the way to the end values over its whole life: size from 1
// to 3 in 2 gives rate 1.
TEST_F(SystemTest, MiddleFractionZeroHeadsForTheEndValuesWithoutDividingByZero)
{
    TParticleSettings st = Calm();
    st.LifeMin = st.LifeMax = 2;
    st.MiddleFraction = 0;
    st.SizeStart = 1;
    st.SizeMiddle = 5;
    st.SizeEnd = 3;
    st.ColorStart = 0xFF000000u;
    st.ColorMiddle = 0xFF0000FFu;
    st.ColorEnd = 0x00000000u;
    system.SetSettings(st);
    system.Emit(0, 0);
    const TParticle& p = system.LiveParticles()[0];
    ASSERT_TRUE(AllFinite(p));
    EXPECT_FLOAT_EQ(p.SizeRate, (3 - p.Size) / 2);
    EXPECT_FLOAT_EQ(p.ColorRate.A, -255.0f / 2);
    for (int i = 0; i < 19; ++i)
        system.Update(0.1f);
    ASSERT_EQ(system.AliveCount(), 1);
    EXPECT_TRUE(AllFinite(system.LiveParticles()[0]));
    // After 19 steps the age is 1.9, so a twentieth of the way remains: 3 - 2 * 0.05 = 2.9.
    EXPECT_NEAR(system.LiveParticles()[0].Size, 3 - (3 - 1) * 0.05, 1e-4);
}

// Red would reach 260 and stops at 255, and green would fall to -10 and stops at 0. Alpha has a
// lower ceiling: it would also reach 260 but stops at 254.
TEST_F(SystemTest, ColourIsClampedAfterEveryStep)
{
    system.SetSettings(Calm());
    system.Emit(0, 0);
    TParticle& p = system.LiveParticles()[0];
    p.Color = { 250, 10, 250, 250 };
    p.ColorRate = { 100, -200, 0, 100 };
    system.Update(0.1f);
    const TColorF c = system.LiveParticles()[0].Color;
    EXPECT_EQ(c.R, 255.0f);
    EXPECT_EQ(c.G, 0.0f);
    EXPECT_EQ(c.B, 250.0f);
    EXPECT_EQ(c.A, 254.0f);
}

// Direction 0 sends particles along +Y. In relative mode the angle is measured against the
// emitter's own movement, and a move along +X turns the same setting to -Y.
TEST_F(SystemTest, RelativeEmissionFollowsTheEmittersMovement)
{
    for (bool relative : { true, false }) {
        SCOPED_TRACE(relative ? "relative" : "absolute");
        TParticleSettings st = Emitting(1);
        st.Relative = relative ? 1 : 0;
        st.SpeedMin = st.SpeedMax = 5;
        TXParticleSystem s(10);
        s.SetSettings(st);
        s.MoveTo({ 100, 100 }, false);
        s.Start();
        s.X = 110; // written directly, as a trail's holder does
        s.Update(1);
        ASSERT_EQ(s.AliveCount(), 1);
        const TParticle& p = s.LiveParticles()[0];
        EXPECT_NEAR(p.VelocityX, 0, 1e-5);
        EXPECT_NEAR(p.VelocityY, relative ? -5 : 5, 1e-5);
        // Born on the path the emitter moved along.
        EXPECT_GE(p.X, 99.0f);
        EXPECT_LE(p.X, 111.0f);
        EXPECT_EQ(s.PrevX(), 110.0f);
    }
}

// Each case places a particle by hand and advances it once from rest, so the resulting velocity is
// the acceleration alone. Position uses the new velocity in the same step: with 2 of radial
// acceleration, X goes from 51 to 51.2.
TEST_F(SystemTest, RadialAndTangentialAccelerationFollowTheBirthPoint)
{
    struct Case {
        float x, radial, tangential, gravity;
        float vx, vy;
    } cases[] = {
        { 51, 2, 0, 0, 2, 0 },    // pushed away from the birth point, along +X
        { 51, -2, 0, 0, -2, 0 },  // pulled back
        { 51, 0, 3, 0, 0, 3 },    // at right angles: along +Y
        { 51, 0, 0, 1, 0, 1 },    // gravity along +Y
        { 50, 2, 3, 1, 0, 1 },    // on the birth point: no radial direction, gravity only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " radial " << c.radial << " tangential " << c.tangential);
        TXParticleSystem s(4);
        s.SetSettings(Calm());
        s.MoveTo({ 50, 50 }, false);
        s.Emit(0, 0);
        TParticle& p = s.LiveParticles()[0];
        p.X = c.x;
        p.Y = 50;
        // The offset points from the particle back to its birth centre. It has to be rewritten
        // together with X, or the radial direction would belong to the old place.
        p.BirthOffsetX = 50 - c.x;
        p.BirthOffsetY = 0;
        p.VelocityX = p.VelocityY = 0;
        p.RadialAccel = c.radial;
        p.TangentialAccel = c.tangential;
        p.Gravity = c.gravity;
        s.Update(0.1f); // the factor 10: one unit of acceleration adds one unit of speed
        const TParticle& q = s.LiveParticles()[0];
        EXPECT_NEAR(q.VelocityX, c.vx, 1e-5);
        EXPECT_NEAR(q.VelocityY, c.vy, 1e-5);
        EXPECT_NEAR(q.X, c.x + c.vx * 0.1f, 1e-5);
        EXPECT_TRUE(AllFinite(q));
    }
}

// Moving an idle system carries its previous position along, so the first step sees no path and
// the particles stay within the jitter of the new place.
TEST_F(SystemTest, MovingAnIdleSystemDoesNotStreak)
{
    system.SetSettings(Emitting(50));
    system.MoveTo({ 300, 200 }, false);
    system.Start();
    system.Update(1);
    ASSERT_EQ(system.AliveCount(), 50);
    for (const TParticle& p : system.LiveParticles()) {
        EXPECT_NEAR(p.X, 300, 1.0001);
        EXPECT_NEAR(p.Y, 200, 1.0001);
    }
}

// While the system emits, MoveTo leaves the previous position behind so that the next step fills
// the gap. The fifty new particles then lie between 0 and 300, and the bounds of 100 and 200 show
// that they are spread out rather than gathered at one end.
TEST_F(SystemTest, MovingAnEmittingSystemSpreadsAlongThePath)
{
    system.SetSettings(Emitting(50));
    system.Start();
    system.Update(1); // 50 particles around (0, 0)
    system.MoveTo({ 300, 0 }, false);
    EXPECT_EQ(system.PrevX(), 0.0f);
    system.Update(1);
    ASSERT_EQ(system.AliveCount(), 100);
    float lo = 1e9f, hi = -1e9f;
    // New particles are appended, so the first fifty belong to the update before the move.
    for (const TParticle& p : system.LiveParticles().subspan(50)) {
        lo = std::min(lo, p.X);
        hi = std::max(hi, p.X);
    }
    EXPECT_LT(lo, 100.0f);
    EXPECT_GT(hi, 200.0f);
    // The first ones stayed where they were born.
    EXPECT_NEAR(system.LiveParticles()[0].X, 0, 1.5);
}

// With the flag set, the previous position moves by the same amount as the particles. The next
// emission therefore starts at the new place instead of drawing a trail to it.
TEST_F(SystemTest, MovingWithTheParticlesTranslatesTheWholeEffect)
{
    system.SetSettings(Emitting(5));
    system.Start();
    system.Update(1);
    std::vector<TParticle> before(system.LiveParticles().begin(), system.LiveParticles().end());
    system.MoveBy({ 10, -20 }, true);
    EXPECT_EQ(system.X, 10.0f);
    EXPECT_EQ(system.PrevX(), 10.0f);
    EXPECT_EQ(system.PrevY(), -20.0f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system.LiveParticles()[i].X, before[i].X + 10);
        EXPECT_EQ(system.LiveParticles()[i].Y, before[i].Y - 20);
    }
}

// The oldest sit at the front, so cutting the list keeps them. Raising the capacity again makes
// room but doesn't bring the dropped ones back.
TEST_F(SystemTest, ShrinkingTheCapacityDropsTheNewest)
{
    system.SetSettings(Emitting(10));
    system.Start();
    system.Update(1);
    system.SetCapacity(4);
    EXPECT_EQ(system.Capacity(), 4);
    EXPECT_EQ(system.AliveCount(), 4);
    system.Update(1);
    EXPECT_EQ(system.AliveCount(), 4);
    system.SetCapacity(8);
    EXPECT_EQ(system.AliveCount(), 4);
}

TEST_F(SystemTest, LoadFromBytes)
{
    TParticleSettings st = Calm();
    std::array<uint8_t, 136> bytes = st.ToBytes();
    EXPECT_TRUE(system.LoadFromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(system.Settings().ToBytes(), bytes);

    // A short record: the rest is zero.
    EXPECT_TRUE(system.LoadFromBytes(bytes.data(), 24));
    EXPECT_EQ(system.Settings().Duration, 100.0f);
    EXPECT_EQ(system.Settings().LifeMin, 0.0f);

    // A refused load leaves the earlier settings in place.
    EXPECT_FALSE(system.LoadFromBytes(nullptr, 0));
    EXPECT_EQ(system.Settings().Duration, 100.0f);
}

// Fills the record with infinities, NaN and huge numbers that would spoil sums and divisions. The
// fraction of 1e-30 is aimed at the rates, where it would give a divisor close to zero.
TEST_F(SystemTest, BrokenRecordValuesNeverReachAParticleAsNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    TParticleSettings st = Emitting(1000);
    st.Duration = inf;
    st.LifeMin = 0;
    st.LifeMax = inf;
    st.Direction = nan;
    st.SpeedMax = 3e38f;
    st.RadialAccelMax = inf;
    st.TangentialAccelMin = -inf;
    st.GravityMax = 3e38f;
    st.SizeMiddle = inf;
    st.SizeVariation = 3e38f;
    st.RotationEnd = nan;
    st.MiddleFraction = 1e-30f;
    st.ColorVariation = nan;
    system.SetSettings(st);
    system.Start();
    for (int i = 0; i < 50; ++i) {
        system.Update(0.05f);
        for (const TParticle& p : system.LiveParticles())
            ASSERT_TRUE(AllFinite(p)) << "step " << i;
    }
    // Without live particles the loop above would have checked nothing and passed.
    EXPECT_GT(system.AliveCount(), 0);
    // The record itself is kept as it was given.
    EXPECT_TRUE(std::isnan(system.Settings().Direction));
}

// Drawing ----------------------------------------------------------------------------------

std::vector<TParticleDraw> Drawn(const TXParticleSystem& s, int offsetX = 0, int offsetY = 0)
{
    // Collects what would be drawn without needing a canvas or an image; the pattern size is
    // passed as 16 x 16.
    std::vector<TParticleDraw> out;
    s.ForEachDrawn(offsetX, offsetY, 16, 16, [&](const TParticleDraw& d) { out.push_back(d); });
    return out;
}

TEST_F(SystemTest, DrawsOldestFirstUnlessNewestFirstIsSet)
{
    for (bool newestFirst : { false, true }) {
        TParticleSettings st = Calm();
        st.DrawNewestFirst = newestFirst ? 1 : 0;
        TXParticleSystem s(8);
        s.SetSettings(st);
        for (int i = 0; i < 3; ++i) {
            s.Emit(0, 0);
            s.LiveParticles()[size_t(i)].X = float(10 * (i + 1));
        }
        std::vector<TParticleDraw> d = Drawn(s);
        ASSERT_EQ(d.size(), 3u);
        // Indexed by the flag: row 0 is oldest first, row 1 newest first.
        const float expected[2][3] = { { 10, 20, 30 }, { 30, 20, 10 } };
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d[size_t(i)].X, expected[newestFirst][i]) << (newestFirst ? "newest first" : "oldest first");
    }
}

// The margin is one whole pattern on each side, so with 16 pixels and an 800 x 600 frame X may run
// from -16 to 816 and Y from -16 to 616. Positions on the limit are still drawn.
TEST_F(SystemTest, ParticlesWhollyOffTheFrameAreSkipped)
{
    struct Case {
        float x, y;
        int offsetX;
        bool drawn;
    } cases[] = {
        { -16, 300, 0, true }, { -16.5f, 300, 0, false }, { 816, 300, 0, true }, { 816.5f, 300, 0, false },
        { 400, -16, 0, true }, { 400, -16.5f, 0, false }, { 400, 616, 0, true }, { 400, 616.5f, 0, false },
        { 0, 300, -16, true }, { 0, 300, -17, false }, // the offset counts before the test
    };
    for (const Case& c : cases) {
        TXParticleSystem s(2);
        s.SetSettings(Calm());
        s.Emit(0, 0);
        s.LiveParticles()[0].X = c.x;
        s.LiveParticles()[0].Y = c.y;
        s.LiveParticles()[0].Size = 100; // scale does not enter the test
        EXPECT_EQ(Drawn(s, c.offsetX).size(), c.drawn ? 1u : 0u) << c.x << ", " << c.y << " offset " << c.offsetX;
    }
}

// The offset moves only the drawn position, here from (100, 200) to (105, 195). The pattern loses
// its fraction, so 2.9 selects pattern 2.
TEST_F(SystemTest, DrawHandsTheParticlesLooksToTheCanvas)
{
    TXParticleSystem s(2);
    s.SetSettings(Calm());
    s.Emit(0, 0);
    TParticle& p = s.LiveParticles()[0];
    p.X = 100;
    p.Y = 200;
    p.Rotation = 0.75f;
    p.Size = 1.5f;
    p.Pattern = 2.9f;
    p.Color = { 255, 127.5f, 0, 128.5f };
    std::vector<TParticleDraw> d = Drawn(s, 5, -5);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].X, 105.0f);
    EXPECT_EQ(d[0].Y, 195.0f);
    EXPECT_EQ(d[0].Angle, 0.75f);
    EXPECT_EQ(d[0].Scale, 1.5f);
    EXPECT_EQ(d[0].Pattern, 2);
    // Alpha sits in the top byte and red in the lowest. Halves round to even, so both 127.5 and
    // 128.5 become 128, or 0x80.
    EXPECT_EQ(d[0].Color, 0x800080FFu);
    EXPECT_EQ(d[0].Effect, 1282);

    p.Pattern = -0.5f; // truncated toward zero
    EXPECT_EQ(Drawn(s)[0].Pattern, 0);
}

// Stands in for the real canvas and counts calls. Draw needs nothing from it but a DrawRotated
// that takes these arguments.
struct RecordingCanvas {
    int draws = 0;
    void DrawRotated(TAsphyreImage*, float, float, float, float, uint32_t, int, int) { ++draws; }
};

// The particle is well inside the frame, so the missing image is what keeps it from being drawn.
TEST_F(SystemTest, NoImageDrawsNothing)
{
    system.SetSettings(Calm());
    system.Emit(0, 0);
    system.MoveTo({ 400, 300 }, true);
    RecordingCanvas canvas;
    system.Draw(canvas, 0, 0);
    EXPECT_EQ(canvas.draws, 0);
}

} // namespace

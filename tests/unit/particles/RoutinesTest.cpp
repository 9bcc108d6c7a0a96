/*
 * Pins the particle code's numeric routines to exact results: random draws, float colour channels,
 * 2D vectors and the turning of an object towards a point. The random tests share the global
 * ParticleSeed, which a draw both reads and advances, so each of them sets it before drawing. The
 * colour and vector tests mostly run tables of inputs, including NaN, infinities and zero-length
 * vectors, and compare whole results. Together they fix rounding, channel order and sign
 * conventions that callers would otherwise have to guess.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "particles/RandomFloat.h"
#include "particles/SmoothColorUnit.h"
#include "particles/Vectors2.h"
#include "particles/XObjects.h"

using namespace vosk;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// EXPECT_FLOAT_EQ tolerates four units in the last place and treats -0 and 0 as equal, but a NaN
// channel fails against anything.
void ExpectColor(TColorF c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.R, r);
    EXPECT_FLOAT_EQ(c.G, g);
    EXPECT_FLOAT_EQ(c.B, b);
    EXPECT_FLOAT_EQ(c.A, a);
}

TEST(RandomFloat, FirstValuesFromSeedZero)
{
    ParticleSeed = 0;
    // One step from seed 0 gives the state 2531011, whose upper 16 bits are 38; the range 0 to
    // 65535 returns that number unscaled.
    for (float k : { 38.0f, 7719.0f, 54006.0f, 2437.0f, 41623.0f })
        EXPECT_EQ(RandomFloat(0, 65535), k);
    ParticleSeed = 0;
    EXPECT_EQ(RandomFloat(0, 1), float(38.0 / 65535.0));
}

TEST(RandomFloat, BoundsInEitherOrderAndEmptyRangeStillAdvance)
{
    ParticleSeed = 12345;
    float forward = RandomFloat(1, 5);
    // Kept to show below that an empty range uses up one step as well, so later draws do not shift
    // when a range shrinks to a point.
    uint32_t after = ParticleSeed;
    ParticleSeed = 12345;
    EXPECT_EQ(RandomFloat(5, 1), forward);
    EXPECT_GE(forward, 1.0f);
    EXPECT_LE(forward, 5.0f);

    ParticleSeed = 12345;
    EXPECT_EQ(RandomFloat(2, 2), 2.0f);
    EXPECT_EQ(ParticleSeed, after);
}

TEST(RandomFloat, BothEndsAreReachable)
{
    // The seed whose next step lands on a given state: invert the multiplier modulo 2^32.
    uint32_t inverse = 214013u;
    // Newton's iteration: an odd number is its own inverse modulo 8, so the start is right in 3
    // bits, and each pass doubles that to 6, 12, 24 and past 32.
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    // Undoes state = seed * 214013 + 2531011; unsigned wraparound keeps this exact modulo 2^32.
    auto seedBefore = [&](uint32_t state) { return (state - 2531011u) * inverse; };

    ParticleSeed = seedBefore(0x0000FFFFu); // K = 0
    EXPECT_EQ(RandomFloat(-3, 7), -3.0f);
    ParticleSeed = seedBefore(0xFFFF0000u); // K = 65535
    EXPECT_EQ(RandomFloat(-3, 7), 7.0f);
    // The same state with the bounds swapped still gives 7, so the largest K means the larger
    // bound, not the second argument.
    ParticleSeed = seedBefore(0xFFFF0000u);
    EXPECT_EQ(RandomFloat(7, -3), 7.0f);
}

TEST(ColorRoutines, Clamp)
{
    // Alpha has its own upper rule: exactly 255 stays, but 255.5, 300 and infinity become 254,
    // while the colour channels stop at 255. NaN becomes 0.
    struct Case {
        TColorF in;
        TColorF out;
    } cases[] = {
        { { 300, -3, 255, 255 }, { 255, 0, 255, 255 } },
        { { 0, 0, 0, 255.5f }, { 0, 0, 0, 254 } },
        { { NaN, 12.5f, -0.0f, 300 }, { 0, 12.5f, 0, 254 } },
        { { Inf, -Inf, 256, Inf }, { 255, 0, 255, 254 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.R << " " << c.in.G << " " << c.in.B << " " << c.in.A);
        TColorF r = ColorClamp(c.in);
        ExpectColor(r, c.out.R, c.out.G, c.out.B, c.out.A);
        TColorF m = ColorMake(c.in.R, c.in.G, c.in.B, c.in.A, true);
        ExpectColor(m, c.out.R, c.out.G, c.out.B, c.out.A);
    }
    ExpectColor(ColorMake(300, -3, 1, 2, false), 300, -3, 1, 2);
}

TEST(ColorRoutines, Pack)
{
    // R is the lowest byte and A the highest. In the unclamped row 300 is 0x12C and leaves 0x2C,
    // and -1 leaves 0xFF.
    struct Case {
        TColorF in;
        uint32_t out;
    } cases[] = {
        { { 255, 0, 0, 255 }, 0xFF0000FFu },
        { { 127.5f, 128.5f, 0.5f, 1.5f }, 0x02008080u }, // halves go to even
        { { 1, 2, 3, 4 }, 0x04030201u },
        { { 256, 300, -1, 0 }, 0x00FF2C00u },            // unclamped channels keep their low 8 bits
        { { NaN, Inf, 0, 0 }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorPack(c.in), c.out) << c.in.R << " " << c.in.G << " " << c.in.B << " " << c.in.A;
}

TEST(ColorRoutines, StepFillAddMul)
{
    // A step is (target - start) / count per channel: 255 / 10 = 25.5 here, and (0 - 100) / 5 =
    // -20 for green below.
    ExpectColor(ColorStep({ 0, 0, 0, 0 }, 0xFF0000FFu, 10), 25.5f, 0, 0, 25.5f);
    ExpectColor(ColorStep({ 255, 100, 0, 255 }, 0x00000000u, 5), -51, -20, 0, -51);
    ExpectColor(ColorFill(0.25f), 0.25f, 0.25f, 0.25f, 0.25f);
    // Sums are not clamped: green reaches 256 and blue falls to -2.
    ExpectColor(ColorAdd({ 1, 2, 3, 4 }, { 250, 254, -5, 0 }), 251, 256, -2, 4);
    ExpectColor(ColorMul({ 1, 2, 3, 4 }, { 2, 0.5f, -1, 0 }), 2, 1, -3, 0);
    ExpectColor(ColorUnpack(0x80402010u), 0x10, 0x20, 0x40, 0x80);
}

TEST(VectorRoutines, AngleOf)
{
    const double pi = std::numbers::pi;
    struct Case {
        TVector2 a, b;
        double angle;
    } cases[] = {
        { { 0, 0 }, { 0, 1 }, pi / 2 },
        { { 0, 0 }, { -1, 0 }, pi },
        { { 0, 0 }, { 0, 0 }, 0 },
        { { 0, 0 }, { 1, 0 }, 0 },
        { { 5, 5 }, { 5, 4 }, -pi / 2 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleOf(c.a, c.b), c.angle, 1e-12) << c.b.X << "," << c.b.Y;
}

TEST(VectorRoutines, ArithmeticAndNormalize)
{
    TVector2 n = VecNormalize({ 3, 4 });
    EXPECT_FLOAT_EQ(n.X, 0.6f);
    EXPECT_FLOAT_EQ(n.Y, 0.8f);
    EXPECT_DOUBLE_EQ(VecLength({ 3, 4 }), 5.0);

    // A zero vector has no direction and must come back as zero, not as the NaN of 0 / 0.
    TVector2 zero = VecNormalize({ 0, 0 });
    EXPECT_EQ(zero.X, 0.0f);
    EXPECT_EQ(zero.Y, 0.0f);

    // Too long for a float's square: the length is taken in double precision.
    TVector2 big = VecNormalize({ 3e30f, 4e30f });
    EXPECT_FLOAT_EQ(big.X, 0.6f);
    EXPECT_FLOAT_EQ(big.Y, 0.8f);

    TVector2 s = VecScale({ 1, -2 }, 2.5);
    EXPECT_FLOAT_EQ(s.X, 2.5f);
    EXPECT_FLOAT_EQ(s.Y, -5.0f);
    // The result is the first point minus the second: 1 - 4 = -3.
    TVector2 d = PointDiff({ 1, 2 }, { 4, 8 });
    EXPECT_FLOAT_EQ(d.X, -3);
    EXPECT_FLOAT_EQ(d.Y, -6);
    TVector2 sum = VecAdd({ 1, 2 }, { 4, 8 });
    EXPECT_FLOAT_EQ(sum.X, 5);
    EXPECT_FLOAT_EQ(sum.Y, 10);
}

class TestObject : public TXObject {
public:
    void Update(float) override { }
};

TEST(XObject, StartsEmptyAndAngleToTurnsIt)
{
    TestObject o;
    EXPECT_TRUE(o.Name.empty());
    EXPECT_EQ(o.X, 0.0f);
    EXPECT_EQ(o.Y, 0.0f);
    EXPECT_EQ(o.Angle, 0.0f);

    o.X = 10;
    o.Y = 10;
    // AngleTo also stores the angle in a float, and the returned double carries that rounding, so
    // the expected value passes through float too.
    EXPECT_DOUBLE_EQ(o.AngleTo(10, 20), double(float(std::numbers::pi / 2)));
    EXPECT_FLOAT_EQ(o.Angle, float(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(float(o.AngleTo(0, 10)), float(std::numbers::pi));
    EXPECT_FLOAT_EQ(o.Angle, float(std::numbers::pi));
}

} // namespace

/*
 * Pins the binary layout of a particle template: 136 bytes, little-endian, with reserved bytes
 * carried through unchanged. One test builds a record byte by byte, parses it, compares each field
 * and writes it back; the other feeds records that are too long, too short or absent. Moving a
 * field in the settings type breaks the first test.
 */
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "particles/TParticleSettings.h"

using namespace vosk;

namespace {

// Writes the lowest byte first, whatever the host's byte order: 0xFF5070FF becomes FF 70 50 FF.
// The vector must already reach offset + 4.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(v >> (8 * i));
}

void PutF32(std::vector<uint8_t>& bytes, size_t offset, float v)
{
    PutU32(bytes, offset, std::bit_cast<uint32_t>(v));
}

TEST(ParticleSettings, FieldsAtTheirOffsets)
{
    std::vector<uint8_t> b(136, 0);
    PutU32(b, 0, uint32_t(-7));
    PutU32(b, 4, 12);
    b[8] = 0xAA; // reserved bytes are carried as they are
    PutU32(b, 12, 1282);
    PutU32(b, 16, 450);
    const float floats[] = { 0.08f, 0.3f, 0.65f, 1.5f, 6.28f };
    // Five floats in a row take offsets 20 to 36.
    for (size_t i = 0; i < 5; ++i)
        PutF32(b, 20 + 4 * i, floats[i]);
    b[40] = 2;
    b[43] = 0x55;
    // Sixteen floats fill offsets 44 to 104, each with its own value from 0.5 to 15.5, so two
    // swapped fields can't go unnoticed.
    for (size_t i = 0; i < 16; ++i)
        PutF32(b, 44 + 4 * i, float(i) + 0.5f);
    PutU32(b, 108, 0xFF5070FFu);
    PutU32(b, 112, 0xC02838F0u);
    PutU32(b, 116, 0x00101870u);
    PutF32(b, 120, 0.4f);
    PutF32(b, 124, 0.2f);
    PutF32(b, 128, 0.35f);
    b[132] = 1;
    b[135] = 0x77;

    TParticleSettings s = TParticleSettings::FromBytes(b.data(), b.size());
    EXPECT_EQ(s.PatternStart, -7);
    EXPECT_EQ(s.PatternEnd, 12);
    EXPECT_EQ(s.Reserved8[0], 0xAA);
    EXPECT_EQ(s.BlendEffect, 1282);
    EXPECT_EQ(s.EmissionRate, 450);
    EXPECT_EQ(s.Duration, 0.08f);
    EXPECT_EQ(s.LifeMin, 0.3f);
    EXPECT_EQ(s.LifeMax, 0.65f);
    EXPECT_EQ(s.Direction, 1.5f);
    EXPECT_EQ(s.Spread, 6.28f);
    EXPECT_EQ(s.Relative, 2);
    EXPECT_EQ(s.Reserved41[2], 0x55);
    // The order here is the order in the record; it must match the loop that wrote the values.
    const float* span[] = { &s.SpeedMin, &s.SpeedMax, &s.GravityMin, &s.GravityMax, &s.RadialAccelMin,
        &s.RadialAccelMax, &s.TangentialAccelMin, &s.TangentialAccelMax, &s.SizeStart, &s.SizeMiddle,
        &s.SizeEnd, &s.SizeVariation, &s.RotationStart, &s.RotationMiddle, &s.RotationEnd,
        &s.RotationVariation };
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(*span[i], float(i) + 0.5f) << "float field at offset " << 44 + 4 * i;
    EXPECT_EQ(s.ColorStart, 0xFF5070FFu);
    EXPECT_EQ(s.ColorMiddle, 0xC02838F0u);
    EXPECT_EQ(s.ColorEnd, 0x00101870u);
    EXPECT_EQ(s.ColorVariation, 0.4f);
    EXPECT_EQ(s.AlphaVariation, 0.2f);
    EXPECT_EQ(s.MiddleFraction, 0.35f);
    EXPECT_EQ(s.DrawNewestFirst, 1);
    EXPECT_EQ(s.Reserved133[2], 0x77);

    std::array<uint8_t, 136> back = s.ToBytes();
    EXPECT_TRUE(std::equal(back.begin(), back.end(), b.begin()));
}

TEST(ParticleSettings, ShortAndLongRecords)
{
    std::vector<uint8_t> b(200, 0xFF);
    // Only the first 136 bytes count.
    TParticleSettings full = TParticleSettings::FromBytes(b.data(), b.size());
    EXPECT_EQ(full.ColorEnd, 0xFFFFFFFFu);
    EXPECT_EQ(full.DrawNewestFirst, 0xFF);

    // A short record: what it lacks reads as zero.
    TParticleSettings part = TParticleSettings::FromBytes(b.data(), 18);
    EXPECT_EQ(part.PatternStart, -1);
    EXPECT_EQ(part.EmissionRate, int32_t(0x0000FFFF));
    EXPECT_EQ(part.Duration, 0.0f);
    EXPECT_EQ(part.ColorStart, 0u);

    TParticleSettings none = TParticleSettings::FromBytes(nullptr, 0);
    EXPECT_EQ(none.ToBytes(), (std::array<uint8_t, 136> {}));
}

} // namespace

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vosk {

// The particle template record (".pss"): 136 bytes, little-endian. Fields are kept exactly
// as stored, reserved bytes included; FromBytes and ToBytes convert field by field, so the
// record reads the same on any host.
struct TParticleSettings {
    static constexpr size_t RecordSize = 136;

    int32_t PatternStart = 0;
    int32_t PatternEnd = 0; // negative or equal to PatternStart: the pattern stays fixed
    uint8_t Reserved8[4] = {};
    int32_t BlendEffect = 0;
    int32_t EmissionRate = 0;
    float Duration = 0;
    float LifeMin = 0;
    float LifeMax = 0;
    float Direction = 0; // 0 moves along +Y, pi/2 along +X
    float Spread = 0;
    uint8_t Relative = 0; // non-zero: the emission angle follows the emitter's movement
    uint8_t Reserved41[3] = {};
    float SpeedMin = 0;
    float SpeedMax = 0;
    float GravityMin = 0;
    float GravityMax = 0;
    float RadialAccelMin = 0;
    float RadialAccelMax = 0;
    float TangentialAccelMin = 0;
    float TangentialAccelMax = 0;
    float SizeStart = 0;
    float SizeMiddle = 0;
    float SizeEnd = 0;
    float SizeVariation = 0;
    float RotationStart = 0;
    float RotationMiddle = 0;
    float RotationEnd = 0;
    float RotationVariation = 0;
    uint32_t ColorStart = 0;
    uint32_t ColorMiddle = 0;
    uint32_t ColorEnd = 0;
    float ColorVariation = 0;
    float AlphaVariation = 0;
    float MiddleFraction = 0;
    uint8_t DrawNewestFirst = 0;
    uint8_t Reserved133[3] = {};

    // The first Size bytes (at most 136) of a record; bytes a short record lacks read as 0.
    static TParticleSettings FromBytes(const uint8_t* data, size_t size);
    std::array<uint8_t, RecordSize> ToBytes() const;

    bool operator==(const TParticleSettings&) const = default;
};

static_assert(sizeof(TParticleSettings) == TParticleSettings::RecordSize);
static_assert(offsetof(TParticleSettings, BlendEffect) == 12);
static_assert(offsetof(TParticleSettings, Relative) == 40);
static_assert(offsetof(TParticleSettings, SpeedMin) == 44);
static_assert(offsetof(TParticleSettings, ColorStart) == 108);
static_assert(offsetof(TParticleSettings, MiddleFraction) == 128);
static_assert(offsetof(TParticleSettings, DrawNewestFirst) == 132);

} // namespace vosk

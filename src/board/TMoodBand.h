#pragma once

#include <cstdint>

namespace vosk {

// What a band of the level's progress does to the faces of the hero and the monster.
// Keep marks a position that the band leaves as it is.
struct TMoodBand {
    static constexpr float Keep = -100000;

    uint8_t FromPercent, ToPercent;
    uint8_t HeroPattern;
    float HeroMouthY;
    uint8_t MonsterPattern;
    float Kind1X, Kind1Y; // monster kind 1 mouth
    float Kind2X, Kind2Y; // monster kind 2 mouth
    float Kind4X;         // monster kind 4 mouth; kind 3 changes only its pattern

    // The band of a progress percentage (0 to 100; above 100 counts as 100).
    static const TMoodBand& Of(int percent);
    // Sets the mouths of Hero and Monster, those that are alive, for a progress percentage.
    static void Apply(int percent);
};

} // namespace vosk

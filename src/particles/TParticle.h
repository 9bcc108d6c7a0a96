#pragma once

#include "particles/SmoothColorUnit.h"

namespace vosk {

// One live particle of a system.
struct TParticle {
    float Pattern = 0; // the pattern drawn is this truncated toward zero
    float PatternRate = 0;
    float X = 0;
    float Y = 0;
    // The emitter's position at birth minus the particle's birth position: the radial origin
    // relative to the emitter.
    float BirthOffsetX = 0;
    float BirthOffsetY = 0;
    float VelocityX = 0;
    float VelocityY = 0;
    float Gravity = 0;
    float RadialAccel = 0;
    float TangentialAccel = 0;
    float Rotation = 0;
    float RotationRate = 0;
    float Size = 0;
    float SizeRate = 0;
    TColorF Color;
    TColorF ColorRate;
    float Age = 0;
    float MiddleTime = 0;
    float Life = 0;
};

} // namespace vosk

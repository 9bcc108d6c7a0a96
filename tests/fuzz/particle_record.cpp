// Arbitrary template records (0 to 200 bytes) drive a particle system through starts, moves,
// updates and draws; no record may crash it or put NaN into a live particle.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "particles/TXParticleSystem.h"

using namespace vosk;

namespace {

void Check(bool ok, const char* what, int step)
{
    if (ok)
        return;
    std::fprintf(stderr, "particle_record: %s at step %d\n", what, step);
    std::abort();
}

bool NoNaN(const TParticle& p)
{
    const float v[] = { p.Pattern, p.PatternRate, p.X, p.Y, p.BirthOffsetX, p.BirthOffsetY, p.VelocityX,
        p.VelocityY, p.Gravity, p.RadialAccel, p.TangentialAccel, p.Rotation, p.RotationRate, p.Size,
        p.SizeRate, p.Color.R, p.Color.G, p.Color.B, p.Color.A, p.ColorRate.R, p.ColorRate.G,
        p.ColorRate.B, p.ColorRate.A, p.Age, p.MiddleTime, p.Life };
    for (float f : v) {
        if (std::isnan(f))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200)
        size = 200;
    // A small capacity keeps runs short while still reaching the full-system paths.
    TXParticleSystem system(300);
    system.LoadFromBytes(data, size);
    // Bytes past the record, when there are any, pick extra spawn points.
    for (size_t i = TParticleSettings::RecordSize; i + 1 < size; i += 2)
        system.AddSpawnPoint({ int8_t(data[i]), int8_t(data[i + 1]) });
    system.MoveTo({ 400, 300 }, false);
    system.Start();

    const float steps[] = { 0.01f, 0.01f, 0.0f, 0.5f, 0.001f };
    for (int step = 0; step < 60; ++step) {
        if (step == 20)
            system.MoveBy({ 35, -12 }, false);
        if (step == 30)
            system.MoveBy({ -5, 7 }, true);
        if (step == 40)
            system.Stop(false);
        if (step == 45)
            system.Start();
        system.X += float(step % 3) - 1;
        system.Update(steps[step % 5]);
        Check(system.AliveCount() >= 0 && system.AliveCount() <= system.Capacity(), "live count out of range", step);
        for (const TParticle& p : system.LiveParticles())
            Check(NoNaN(p), "NaN in a live particle", step);
        int drawn = 0;
        system.ForEachDrawn(0, 0, 16, 16, [&](const TParticleDraw& d) {
            Check(!std::isnan(d.X) && !std::isnan(d.Y) && !std::isnan(d.Angle) && !std::isnan(d.Scale), "NaN drawn", step);
            ++drawn;
        });
        Check(drawn <= system.AliveCount(), "more draws than particles", step);
    }
    system.Stop(true);
    Check(system.AliveCount() == 0, "Stop(true) kept particles", 60);
    return 0;
}

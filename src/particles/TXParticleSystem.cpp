/*
 * Simulates one particle emitter. Start opens emission; each Update then ages the emitter, moves
 * the live particles, drops those whose life is over and emits new ones between the emitter's
 * previous and current position. Live particles fill the front of m_particles, up to m_aliveCount,
 * in order of birth. A negative m_age means that nothing is emitted, while particles already born
 * live on. The simulation reads m_run, a bounded copy of the settings; m_settings keeps them as
 * given.
 */
#include "particles/TXParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "app/Random.h"
#include "particles/RandomFloat.h"

namespace vosk {

namespace {

// Bounds of every float a record feeds to the simulation. Real templates stay far inside
// them; they only keep broken records from overflowing a particle to infinity or NaN.
constexpr float SettingLimit = 1.0e6f;
// Spans of time shorter than this count as none: a rate over them would be unbounded.
constexpr float MinSpan = 1.0e-6f;

float Tame(float v)
{
    // Tested first because std::clamp would hand a NaN back unchanged.
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -SettingLimit, SettingLimit);
}

TParticleSettings TameSettings(const TParticleSettings& s)
{
    TParticleSettings r = s;
    // Lists every float field of the record; a new one must be added here too, or it reaches the
    // simulation unbounded.
    for (float* f : { &r.Duration, &r.LifeMin, &r.LifeMax, &r.Direction, &r.Spread, &r.SpeedMin,
             &r.SpeedMax, &r.GravityMin, &r.GravityMax, &r.RadialAccelMin, &r.RadialAccelMax,
             &r.TangentialAccelMin, &r.TangentialAccelMax, &r.SizeStart, &r.SizeMiddle, &r.SizeEnd,
             &r.SizeVariation, &r.RotationStart, &r.RotationMiddle, &r.RotationEnd,
             &r.RotationVariation, &r.ColorVariation, &r.AlphaVariation, &r.MiddleFraction })
        *f = Tame(*f);
    return r;
}

} // namespace

TXParticleSystem::TXParticleSystem(int capacity)
{
    SetCapacity(capacity);
    ClearSettings();
    // Start and Emit do nothing without a spawn point, so a new system gets one at the emitter
    // itself.
    m_spawnPoints.push_back({ 0, 0 });
}

// The manager hands the same object out again, so whatever an earlier use changed must be set back
// here, or it would leak into the next effect.
void TXParticleSystem::Reset(int capacity)
{
    Name.clear();
    X = 0;
    Y = 0;
    Angle = 0;
    m_image = nullptr;
    m_aliveCount = 0;
    SetCapacity(capacity);
    ClearSettings();
    m_spawnPoints.assign(1, TPoint2i { 0, 0 });
    m_age = -1;
    m_emitRemainder = 0;
    m_prevX = 0;
    m_prevY = 0;
    m_serial = 0;
}

void TXParticleSystem::SetCapacity(int capacity)
{
    capacity = std::max(capacity, 0);
    if (capacity == Capacity())
        return;
    m_particles.resize(size_t(capacity));
    // Records past the end no longer exist; the live count must not point at them.
    m_aliveCount = std::min(m_aliveCount, capacity);
}

bool TXParticleSystem::SetSettings(const TParticleSettings& settings)
{
    m_settings = settings;
    m_run = TameSettings(settings);
    return true;
}

void TXParticleSystem::ClearSettings()
{
    SetSettings(TParticleSettings {});
}

bool TXParticleSystem::LoadFromBytes(const uint8_t* data, size_t size)
{
    if (!data)
        return false;
    SetSettings(TParticleSettings::FromBytes(data, size));
    return size > 0;
}

int TXParticleSystem::AddSpawnPoint(TPoint2i point)
{
    m_spawnPoints.push_back(point);
    return int(m_spawnPoints.size()) - 1;
}

void TXParticleSystem::AddSpawnPoints(std::span<const TPoint2i> points)
{
    for (TPoint2i p : points)
        AddSpawnPoint(p);
}

void TXParticleSystem::Start()
{
    if (m_spawnPoints.empty())
        return;
    // Starting a running system begins its duration again and leaves its live particles alone. A
    // duration of 0 or less emits nothing.
    m_age = m_run.Duration > 0 ? 0.0f : -1.0f;
}

void TXParticleSystem::Stop(bool dropParticles)
{
    m_age = -1;
    if (dropParticles)
        m_aliveCount = 0;
}

void TXParticleSystem::MoveBy(TVector2 delta, bool moveParticles)
{
    if (moveParticles) {
        for (TParticle& p : LiveParticles()) {
            p.X += delta.X;
            p.Y += delta.Y;
        }
        // The previous position shifts too, so the next particles are not spread along this move.
        m_prevX += delta.X;
        m_prevY += delta.Y;
    } else if (m_age >= 0) {
        // The next update spreads its new particles along the move.
        m_prevX = X;
        m_prevY = Y;
    } else {
        // A later start must not streak from the old place.
        m_prevX = X + delta.X;
        m_prevY = Y + delta.Y;
    }
    X += delta.X;
    Y += delta.Y;
}

void TXParticleSystem::MoveTo(TVector2 position, bool moveParticles)
{
    MoveBy(PointDiff(position, { X, Y }), moveParticles);
}

void TXParticleSystem::Update(float dt)
{
    DoUpdate(dt);
}

void TXParticleSystem::DoUpdate(float dt)
{
    const TParticleSettings& s = m_run;

    // The emitter ages before it emits, so the step that reaches Duration emits nothing: with
    // Duration 1 and dt 0.25, three steps emit and the fourth ends it.
    if (m_age >= 0) {
        m_age += dt;
        if (m_age >= s.Duration)
            m_age = -1;
    }

    // Accelerations count tenfold: gravity 5 with dt 0.1 adds 5 to VelocityY.
    const float accelStep = 10 * dt;
    const TColorF dtFill = ColorFill(dt);
    const int count = std::min(m_aliveCount, Capacity());
    int write = 0;
    for (int read = 0; read < count; ++read) {
        TParticle& p = m_particles[size_t(read)];
        const float previousAge = p.Age;
        p.Age += dt;
        if (p.Age >= p.Life)
            continue;
        // Open on one side so that the change happens once: with the middle at 0.5, ages 0.4 to
        // 0.5 cross it and 0.5 to 0.6 do not. A middle time of 0 is not crossed at all, which is
        // why Emit aims such particles at the end values directly.
        const bool crossesMiddle = previousAge < p.MiddleTime && p.MiddleTime <= p.Age;

        // The origin follows the emitter. At birth it is the birth point mirrored through the
        // emitter: emitter at 100, born at 90, offset 10, origin 110. A positive RadialAccel thus
        // pushes the particle to the left, away from both.
        const TVector2 origin { X + p.BirthOffsetX, Y + p.BirthOffsetY };
        const TVector2 u = VecNormalize(VecSub({ p.X, p.Y }, origin));
        p.VelocityX += (u.X * p.RadialAccel - u.Y * p.TangentialAccel) * accelStep;
        p.VelocityY += (u.Y * p.RadialAccel + u.X * p.TangentialAccel) * accelStep + p.Gravity * accelStep;
        p.X += p.VelocityX * dt;
        p.Y += p.VelocityY * dt;

        p.Rotation += p.RotationRate * dt;
        p.Size += p.SizeRate * dt;
        p.Pattern += p.PatternRate * dt;

        if (crossesMiddle) {
            const float rest = p.Life - p.MiddleTime;
            if (rest >= MinSpan) {
                // Worked out from the values actually reached, so that step errors of the first
                // half do not carry over: size 10 with SizeEnd 4 and 2 left gives -3.
                p.RotationRate = (s.RotationEnd - p.Rotation) / rest;
                p.SizeRate = (s.SizeEnd - p.Size) / rest;
                p.ColorRate = ColorStep(p.Color, s.ColorEnd, rest);
            } else {
                p.RotationRate = 0;
                p.SizeRate = 0;
                p.ColorRate = ColorFill(0);
            }
        }
        // A colour rate set just above already counts in this step; the new size and rotation
        // rates begin with the next.
        p.Color = ColorClamp(ColorAdd(p.Color, ColorMul(dtFill, p.ColorRate)));

        // Survivors close up in their order.
        if (write != read)
            m_particles[size_t(write)] = p;
        ++write;
    }
    m_aliveCount = write;

    if (m_age >= 0) {
        const float sum = float(s.EmissionRate) * dt + m_emitRemainder;
        const float n = std::nearbyint(sum);
        // The remainder can be negative and evens out later: rate 6 with dt 0.25 gives 1.5, so 2
        // are emitted and -0.5 is kept; the next step has 1.0 and emits 1.
        m_emitRemainder = sum - n;
        // Emission stops at capacity; the remainder above is still taken from the whole count.
        const float room = float(Capacity() - m_aliveCount);
        // Cut to the free room while still a float, so that the conversion to int cannot overflow.
        const int emit = n > 0 ? int(std::min(n, room)) : 0;
        for (int i = 0; i < emit; ++i)
            Emit(0, 0);
    }

    // Updated after emission, since Emit needs the old position to spread the new particles.
    m_prevX = X;
    m_prevY = Y;
}

void TXParticleSystem::Emit(int offsetX, int offsetY)
{
    if (m_aliveCount >= Capacity() || m_spawnPoints.empty())
        return;
    const TParticleSettings& s = m_run;
    // The slot may still hold a dead particle, so every field has to be set below.
    TParticle& p = m_particles[size_t(m_aliveCount)];

    p.Age = 0;
    p.Life = RandomFloat(s.LifeMin, s.LifeMax);
    p.MiddleTime = p.Life * s.MiddleFraction;

    // These draws advance one shared seed, so adding or reordering them changes all particles that
    // follow.
    const float t = RandomFloat(0, 1);
    p.X = m_prevX + (X - m_prevX) * t;
    p.Y = m_prevY + (Y - m_prevY) * t;

    const TPoint2i spawn = m_spawnPoints[size_t(Random(int32_t(m_spawnPoints.size())))];
    p.X = p.X + float(offsetX) + float(spawn.X) + RandomFloat(-1, 1);
    p.Y = p.Y + float(offsetY) + float(spawn.Y) + RandomFloat(-1, 1);
    p.BirthOffsetX = X - p.X;
    p.BirthOffsetY = Y - p.Y;

    // Spread is centred on Direction: 0 with a spread of 1 gives -0.5 to 0.5.
    float angle = s.Direction + RandomFloat(0, s.Spread) - s.Spread / 2;
    if (s.Relative)
        angle += float(AngleOf({ X, Y }, { m_prevX, m_prevY }));
    const float speed = RandomFloat(s.SpeedMin, s.SpeedMax);
    p.VelocityX = std::sin(angle) * speed;
    p.VelocityY = std::cos(angle) * speed;

    p.Gravity = RandomFloat(s.GravityMin, s.GravityMax);
    p.RadialAccel = RandomFloat(s.RadialAccelMin, s.RadialAccelMax);
    p.TangentialAccel = RandomFloat(s.TangentialAccelMin, s.TangentialAccelMax);

    // The variation is the share of the way to the middle value that birth may cover: start 10,
    // middle 20 and variation 0.5 give 10 to 15.
    p.Size = RandomFloat(s.SizeStart, s.SizeStart + (s.SizeMiddle - s.SizeStart) * s.SizeVariation);
    p.Rotation = RandomFloat(s.RotationStart, s.RotationStart + (s.RotationMiddle - s.RotationStart) * s.RotationVariation);

    p.Pattern = float(s.PatternStart);
    // Timed to reach PatternEnd at the end of life: 0 to 8 over a life of 2 gives 4. Subtracting
    // as doubles avoids integer overflow.
    p.PatternRate = (s.PatternEnd < 0 || s.PatternEnd == s.PatternStart || p.Life < MinSpan)
        ? 0.0f
        : float((double(s.PatternEnd) - double(s.PatternStart)) / p.Life);

    const TColorF start = ColorUnpack(s.ColorStart);
    const TColorF middle = ColorUnpack(s.ColorMiddle);
    // R, G and B share one factor, which keeps the hue between the two colours; alpha has its own.
    const float c = RandomFloat(0, s.ColorVariation);
    const float a = RandomFloat(0, s.AlphaVariation);
    p.Color = ColorMake(start.R + (middle.R - start.R) * c, start.G + (middle.G - start.G) * c,
        start.B + (middle.B - start.B) * c, start.A + (middle.A - start.A) * a, true);

    if (p.MiddleTime >= MinSpan) {
        p.SizeRate = (s.SizeMiddle - p.Size) / p.MiddleTime;
        p.RotationRate = (s.RotationMiddle - p.Rotation) / p.MiddleTime;
        p.ColorRate = ColorStep(p.Color, s.ColorMiddle, p.MiddleTime);
    } else if (p.Life >= MinSpan) {
        // No time to the middle: the middle is the birth, so head for the end values at once.
        p.SizeRate = (s.SizeEnd - p.Size) / p.Life;
        p.RotationRate = (s.RotationEnd - p.Rotation) / p.Life;
        p.ColorRate = ColorStep(p.Color, s.ColorEnd, p.Life);
    } else {
        p.SizeRate = 0;
        p.RotationRate = 0;
        p.ColorRate = ColorFill(0);
    }

    ++m_aliveCount;
}

} // namespace vosk

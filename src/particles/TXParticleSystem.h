#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "particles/SmoothColorUnit.h"
#include "particles/TParticle.h"
#include "particles/TParticleSettings.h"
#include "particles/Vectors2.h"
#include "particles/XObjects.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

// One particle to hand to the canvas.
struct TParticleDraw {
    float X = 0;
    float Y = 0;
    float Angle = 0;
    float Scale = 0;
    uint32_t Color = 0;
    int Pattern = 0;
    int Effect = 0;
};

// One emitter: a position (X, Y of the base), a settings record and the particles it has
// emitted, the first AliveCount() of a fixed array, oldest first. Times are in the unit of
// the step given to Update.
class TXParticleSystem : public TXObject {
public:
    static constexpr int FrameWidth = 800;
    static constexpr int FrameHeight = 600;

    explicit TXParticleSystem(int capacity);
    ~TXParticleSystem() override = default;

    // Shrinking below the live count drops the newest particles.
    void SetCapacity(int capacity);
    // Back to the state of a system just constructed with Capacity, keeping the particle
    // records' storage when the capacity is the same (a finished system handed out again).
    void Reset(int capacity);
    int Capacity() const { return int(m_particles.size()); }

    bool SetSettings(const TParticleSettings& settings);
    void ClearSettings();
    const TParticleSettings& Settings() const { return m_settings; }

    // Reads a template: up to 136 bytes; a shorter record leaves the rest zero. False when
    // there is no data or it is empty.
    bool LoadFromBytes(const uint8_t* data, size_t size);
    // Reads the record Key of an archive (anything with ReadStream(key, bytes)); false, with
    // the settings untouched, when the record cannot be read.
    template <class Archive>
    bool LoadFromArchive(Archive& archive, std::string_view key)
    {
        std::vector<uint8_t> bytes;
        if (!archive.ReadStream(key, bytes))
            return false;
        return LoadFromBytes(bytes.data(), bytes.size());
    }

    TAsphyreImage* Image() const { return m_image; }
    void SetImage(TAsphyreImage* image) { m_image = image; }

    int AddSpawnPoint(TPoint2i point);
    void AddSpawnPoints(std::span<const TPoint2i> points);
    void ClearSpawnPoints() { m_spawnPoints.clear(); }
    const std::vector<TPoint2i>& SpawnPoints() const { return m_spawnPoints; }

    void Start();
    void Stop(bool dropParticles);
    // -1 while idle, else the time the system has been emitting.
    float Age() const { return m_age; }
    bool Emitting() const { return m_age >= 0; }
    bool Finished() const { return m_age < 0 && m_aliveCount == 0; }

    void MoveBy(TVector2 delta, bool moveParticles);
    void MoveTo(TVector2 position, bool moveParticles);

    void Update(float dt) override;
    // Emits one particle at the emitter's path plus the offset; nothing when full or when
    // there is no spawn point.
    void Emit(int offsetX, int offsetY);

    int AliveCount() const { return m_aliveCount; }
    std::span<TParticle> LiveParticles() { return { m_particles.data(), size_t(m_aliveCount) }; }
    std::span<const TParticle> LiveParticles() const { return { m_particles.data(), size_t(m_aliveCount) }; }
    float EmitRemainder() const { return m_emitRemainder; }
    float PrevX() const { return m_prevX; }
    float PrevY() const { return m_prevY; }

    // Calls Fn(const TParticleDraw&) for every particle in drawing order, skipping those that
    // lie wholly off the frame by the half-pattern test (HalfWidth, HalfHeight).
    template <class Fn>
    void ForEachDrawn(int offsetX, int offsetY, int halfWidth, int halfHeight, Fn&& fn) const;

    // Draws every live particle shifted by the offset through Canvas.DrawRotated.
    template <class Canvas>
    void Draw(Canvas& canvas, int offsetX, int offsetY) const
    {
        if (m_aliveCount == 0 || !m_image)
            return;
        TAsphyreImage* image = m_image;
        TPoint2i size = image->PatternSize();
        ForEachDrawn(offsetX, offsetY, size.X / 2, size.Y / 2, [&](const TParticleDraw& d) {
            canvas.DrawRotated(image, d.X, d.Y, d.Angle, d.Scale, d.Color, d.Pattern, d.Effect);
        });
    }

    // Identifies the system to holders that may outlive it (see TXParticleManager::FindSystem).
    uint32_t Serial() const { return m_serial; }
    void SetSerial(uint32_t serial) { m_serial = serial; }

private:
    void DoUpdate(float dt);
    static int DrawnPattern(float pattern);

    TAsphyreImage* m_image = nullptr;
    std::vector<TParticle> m_particles;
    TParticleSettings m_settings;
    // The settings as the simulation reads them: every float finite and within a sane range,
    // so no record can put NaN or infinity into a particle.
    TParticleSettings m_run;
    std::vector<TPoint2i> m_spawnPoints;
    float m_age = -1;
    float m_emitRemainder = 0;
    float m_prevX = 0;
    float m_prevY = 0;
    int m_aliveCount = 0;
    uint32_t m_serial = 0;
};

inline int TXParticleSystem::DrawnPattern(float pattern)
{
    if (!(std::fabs(pattern) < 2.0e9f))
        return 0;
    return int(pattern);
}

template <class Fn>
void TXParticleSystem::ForEachDrawn(int offsetX, int offsetY, int halfWidth, int halfHeight, Fn&& fn) const
{
    const int count = m_aliveCount;
    const bool newestFirst = m_settings.DrawNewestFirst != 0;
    const float w = float(halfWidth), h = float(halfHeight);
    for (int n = 0; n < count; ++n) {
        const TParticle& p = m_particles[size_t(newestFirst ? count - 1 - n : n)];
        TParticleDraw d;
        d.X = float(offsetX) + p.X;
        d.Y = float(offsetY) + p.Y;
        if (d.X + w < 0 || d.Y + h < 0 || d.X - w > float(FrameWidth) || d.Y - h > float(FrameHeight))
            continue;
        d.Angle = p.Rotation;
        d.Scale = p.Size;
        d.Color = ColorPack(p.Color);
        d.Pattern = DrawnPattern(p.Pattern);
        d.Effect = m_settings.BlendEffect;
        fn(d);
    }
}

} // namespace vosk

/*
 * Converts a particle template between its struct and its 136-byte record. Transfer names the
 * fields once in record order and runs either with a reader that fills the struct or with a writer
 * that fills the bytes. Both keep a running position, so the order and width of Transfer's calls
 * are the record's layout.
 */
#include "particles/TParticleSettings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace vosk {

namespace {

// Takes values one after another from a buffer it does not own. It checks no bounds: the buffer
// must hold as many bytes as the calls consume, which FromBytes ensures with a full-size array.
class TRecordReader {
public:
    explicit TRecordReader(const uint8_t* bytes) : m_bytes(bytes) { }

    uint32_t U32()
    {
        const uint8_t* p = m_bytes + m_pos;
        m_pos += 4;
        // Put together byte by byte, so host byte order and alignment do not matter: bytes 1, 2,
        // 0, 0 give 513.
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    int32_t I32() { return int32_t(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    uint8_t U8() { return m_bytes[m_pos++]; }
    void Bytes(uint8_t* out, size_t n)
    {
        std::memcpy(out, m_bytes + m_pos, n);
        m_pos += n;
    }

private:
    const uint8_t* m_bytes;
    size_t m_pos = 0;
};

class TRecordWriter {
public:
    explicit TRecordWriter(uint8_t* bytes) : m_bytes(bytes) { }

    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[m_pos++] = uint8_t(v >> (8 * i));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void U8(uint8_t v) { m_bytes[m_pos++] = v; }
    void Bytes(const uint8_t* in, size_t n)
    {
        std::memcpy(m_bytes + m_pos, in, n);
        m_pos += n;
    }

private:
    uint8_t* m_bytes;
    size_t m_pos = 0;
};

// One list of the fields in record order serves both directions.
template <class Io, class Settings>
void Transfer(Io& io, Settings& s)
{
    // A const Settings selects writing, as in ToBytes; a mutable one selects reading. The branch
    // must be chosen at compile time, because the reader's I32 takes no argument and the writer's
    // returns nothing.
    auto i32 = [&](auto& field) {
        if constexpr (std::is_const_v<Settings>)
            io.I32(field);
        else
            field = io.I32();
    };
    auto u32 = [&](auto& field) {
        if constexpr (std::is_const_v<Settings>)
            io.U32(field);
        else
            field = io.U32();
    };
    auto f32 = [&](auto& field) {
        if constexpr (std::is_const_v<Settings>)
            io.F32(field);
        else
            field = io.F32();
    };
    auto u8 = [&](auto& field) {
        if constexpr (std::is_const_v<Settings>)
            io.U8(field);
        else
            field = io.U8();
    };
    i32(s.PatternStart);
    i32(s.PatternEnd);
    io.Bytes(s.Reserved8, sizeof s.Reserved8);
    i32(s.BlendEffect);
    i32(s.EmissionRate);
    f32(s.Duration);
    f32(s.LifeMin);
    f32(s.LifeMax);
    f32(s.Direction);
    f32(s.Spread);
    // One byte at offset 40; the three reserved bytes after it bring SpeedMin to 44.
    u8(s.Relative);
    io.Bytes(s.Reserved41, sizeof s.Reserved41);
    f32(s.SpeedMin);
    f32(s.SpeedMax);
    f32(s.GravityMin);
    f32(s.GravityMax);
    f32(s.RadialAccelMin);
    f32(s.RadialAccelMax);
    f32(s.TangentialAccelMin);
    f32(s.TangentialAccelMax);
    f32(s.SizeStart);
    f32(s.SizeMiddle);
    f32(s.SizeEnd);
    f32(s.SizeVariation);
    f32(s.RotationStart);
    f32(s.RotationMiddle);
    f32(s.RotationEnd);
    f32(s.RotationVariation);
    u32(s.ColorStart);
    u32(s.ColorMiddle);
    u32(s.ColorEnd);
    f32(s.ColorVariation);
    f32(s.AlphaVariation);
    f32(s.MiddleFraction);
    u8(s.DrawNewestFirst);
    io.Bytes(s.Reserved133, sizeof s.Reserved133);
}

} // namespace

TParticleSettings TParticleSettings::FromBytes(const uint8_t* data, size_t size)
{
    // The zero fill supplies what a short record lacks: with size 100, RotationEnd and the fields
    // after it read as 0. Null data gives an all-zero record.
    std::array<uint8_t, RecordSize> bytes {};
    if (data)
        std::memcpy(bytes.data(), data, std::min(size, RecordSize));
    TParticleSettings s;
    TRecordReader reader(bytes.data());
    Transfer(reader, s);
    return s;
}

std::array<uint8_t, TParticleSettings::RecordSize> TParticleSettings::ToBytes() const
{
    std::array<uint8_t, RecordSize> bytes {};
    TRecordWriter writer(bytes.data());
    Transfer(writer, *this);
    return bytes;
}

} // namespace vosk

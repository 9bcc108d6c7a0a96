/*
 * Compiles a text template into a fixed binary record by way of one table. Parse cuts the text
 * into lines and looks each name up in Fields; the matching entry's type decides how the value is
 * read, and its offset where the bytes go. The line number of each field is kept, which catches
 * duplicates at once and missing fields at the end. The first problem stops the work with false
 * and a message in m_error.
 */
#include "assetc/ParticleTemplate.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace vosk::assets {

namespace {

enum class FieldType { Int32, UInt32, Single, Byte };

// Ties a field's name in the text to its place in the record. The type also fixes how many bytes
// are written there: one for Byte, four for the others.
struct Field {
    const char* Name;
    size_t Offset;
    FieldType Type;
};

// The record's layout; the gaps (8..11, 41..43, 133..135) are reserved and stay zero.
constexpr Field Fields[] = {
    { "PatternStart", 0, FieldType::Int32 },
    { "PatternEnd", 4, FieldType::Int32 },
    { "BlendEffect", 12, FieldType::Int32 },
    { "EmissionRate", 16, FieldType::Int32 },
    { "Duration", 20, FieldType::Single },
    { "LifeMin", 24, FieldType::Single },
    { "LifeMax", 28, FieldType::Single },
    { "Direction", 32, FieldType::Single },
    { "Spread", 36, FieldType::Single },
    { "Relative", 40, FieldType::Byte },
    { "SpeedMin", 44, FieldType::Single },
    { "SpeedMax", 48, FieldType::Single },
    { "GravityMin", 52, FieldType::Single },
    { "GravityMax", 56, FieldType::Single },
    { "RadialAccelMin", 60, FieldType::Single },
    { "RadialAccelMax", 64, FieldType::Single },
    { "TangentialAccelMin", 68, FieldType::Single },
    { "TangentialAccelMax", 72, FieldType::Single },
    { "SizeStart", 76, FieldType::Single },
    { "SizeMiddle", 80, FieldType::Single },
    { "SizeEnd", 84, FieldType::Single },
    { "SizeVariation", 88, FieldType::Single },
    { "RotationStart", 92, FieldType::Single },
    { "RotationMiddle", 96, FieldType::Single },
    { "RotationEnd", 100, FieldType::Single },
    { "RotationVariation", 104, FieldType::Single },
    { "ColorStart", 108, FieldType::UInt32 },
    { "ColorMiddle", 112, FieldType::UInt32 },
    { "ColorEnd", 116, FieldType::UInt32 },
    { "ColorVariation", 120, FieldType::Single },
    { "AlphaVariation", 124, FieldType::Single },
    { "MiddleFraction", 128, FieldType::Single },
    { "DrawNewestFirst", 132, FieldType::Byte },
};

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Writes the low byte first by shifting, whatever the host's byte order: 0x11223344 becomes 44 33
// 22 11.
void Put32(ParticleTemplate::Record& r, size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        r[offset + i] = uint8_t(v >> (8 * i));
}

// from_chars takes no leading blank or plus sign, and the end test refuses leftovers such as the
// 'x' of '12x'.
bool ParseInteger(std::string_view text, int64_t& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSingle(std::string_view text, float& out)
{
    bool degrees = false;
    // The length test leaves a bare 'deg' whole, so it fails as a number below. '90deg' becomes 90
    // and then about 1.5708 radians; '90 deg' fails because the blank stays.
    if (text.size() > 3 && text.substr(text.size() - 3) == "deg") {
        degrees = true;
        text.remove_suffix(3);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts 'inf' and 'nan', hence the finite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    if (degrees)
        value = value * std::numbers::pi / 180.0;
    out = float(value);
    return true;
}

} // namespace

bool ParticleTemplate::Fail(const std::string& fileName, int line, const std::string& reason)
{
    m_error = fileName + ":" + std::to_string(line) + ": " + reason;
    return false;
}

// Starts from a zeroed record, so the reserved bytes stay zero and nothing carries over from an
// earlier call. After a failure the record may be partly filled; Bytes holds a full template only
// after true.
bool ParticleTemplate::Parse(std::string_view text, const std::string& fileName)
{
    m_record.fill(0);
    m_error.clear();
    // Holds the line where each field was given; lines count from 1, so 0 means not yet.
    std::vector<int> seenAt(std::size(Fields), 0);

    int lineNumber = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The last line may lack a newline: eol is then npos, the line is all that is left and the
        // text becomes empty.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++lineNumber;

        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty())
            continue;

        size_t gap = line.find_first_of(" \t");
        if (gap == std::string_view::npos)
            return Fail(fileName, lineNumber, "field '" + std::string(line) + "' has no value");
        std::string_view name = line.substr(0, gap);
        std::string_view value = Trim(line.substr(gap));

        size_t index = 0;
        while (index < std::size(Fields) && name != Fields[index].Name)
            ++index;
        if (index == std::size(Fields))
            return Fail(fileName, lineNumber, "unknown field '" + std::string(name) + "'");
        if (seenAt[index] != 0)
            return Fail(fileName, lineNumber,
                "field '" + std::string(name) + "' already given on line " + std::to_string(seenAt[index]));
        seenAt[index] = lineNumber;

        const Field& field = Fields[index];
        auto bad = [&](const char* what) {
            return Fail(fileName, lineNumber,
                "field '" + std::string(name) + "' needs " + what + ", got '" + std::string(value) + "'");
        };
        switch (field.Type) {
        case FieldType::Int32: {
            int64_t v = 0;
            // Read in 64 bits so that a number beyond the 32-bit range is seen here and not
            // wrapped.
            if (!ParseInteger(value, v) || v < INT32_MIN || v > INT32_MAX)
                return bad("a 32-bit integer");
            Put32(m_record, field.Offset, uint32_t(int32_t(v)));
            break;
        }
        case FieldType::UInt32: {
            int64_t v = 0;
            bool ok = false;
            // Wants a dollar sign and exactly eight hex digits. '$80FF0000' is stored as 00 00 FF
            // 80, which is red, green, blue, alpha in memory.
            if (value.size() == 9 && value.front() == '$') {
                uint32_t hex = 0;
                auto [end, ec] = std::from_chars(value.data() + 1, value.data() + value.size(), hex, 16);
                ok = ec == std::errc() && end == value.data() + value.size();
                v = hex;
            }
            if (!ok)
                return bad("a colour written $AABBGGRR");
            Put32(m_record, field.Offset, uint32_t(v));
            break;
        }
        case FieldType::Single: {
            float v = 0;
            if (!ParseSingle(value, v))
                return bad("a number (angles may end in 'deg')");
            // Stores the float's own bits: 1.0 is 0x3F800000, written as 00 00 80 3F.
            Put32(m_record, field.Offset, std::bit_cast<uint32_t>(v));
            break;
        }
        case FieldType::Byte:
            if (value == "1" || value == "true")
                m_record[field.Offset] = 1;
            else if (value == "0" || value == "false")
                m_record[field.Offset] = 0;
            else
                return bad("0, 1, true or false");
            break;
        }
    }

    // Gathers all missing names into one message, which carries the number of the last line read,
    // or 0 for an empty text.
    std::string missing;
    for (size_t i = 0; i < std::size(Fields); ++i)
        if (seenAt[i] == 0)
            missing += (missing.empty() ? "" : ", ") + std::string(Fields[i].Name);
    if (!missing.empty())
        return Fail(fileName, lineNumber, "missing field(s): " + missing);
    return true;
}

} // namespace vosk::assets

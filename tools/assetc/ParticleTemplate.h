#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosk::assets {

// Compiles a particle template written as text, one "Field value" per line, into the
// game's 136-byte settings record (little-endian). Every field must be given exactly once;
// reserved bytes are zero. Angles may carry a "deg" suffix, colours are $AABBGGRR.
class ParticleTemplate {
public:
    static constexpr size_t RecordSize = 136;
    using Record = std::array<uint8_t, RecordSize>;

    // False with Error() set to "file:line: reason" when the text is not a complete template.
    bool Parse(std::string_view text, const std::string& fileName);

    const Record& Bytes() const { return m_record; }
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& fileName, int line, const std::string& reason);

    Record m_record {};
    std::string m_error;
};

} // namespace vosk::assets

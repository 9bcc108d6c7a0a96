#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TASDb.h"
#include "platform/TAsphyreFont.h"

namespace vosk {

// Builds a resource archive (docs/archive-format.md). Records keep the order they were added
// in, and the same records always give the same bytes. Faults in what was added (a repeated
// key, a pattern that does not fit its texture) are reported by Save, naming the record.
class ArchiveWriter {
public:
    // Visible width and height 0 mean the whole pattern.
    void AddImage(const std::string& key, int patternW, int patternH, int patternCount, int textureW, int textureH,
        const std::vector<uint8_t>& rgba, int visibleW = 0, int visibleH = 0);
    void AddFont(const std::string& key, int lineHeight, int ascent, const std::array<TGlyph, 256>& glyphs,
        int atlasW, int atlasH, const std::vector<uint8_t>& coverage);
    void AddRaw(const std::string& key, std::vector<uint8_t> bytes);

    int RecordCount() const { return int(m_records.size()); }
    void Clear() { m_records.clear(); }

    // The whole archive as bytes; false with Error set when a record is unsound.
    bool Build(std::vector<uint8_t>& out, std::string& error) const;
    // Writes the archive through a temporary file, so a failed write leaves an old file intact.
    bool Save(const std::string& path, std::string& error) const;

private:
    struct Entry {
        RecordKind Kind;
        std::string Key;
        std::vector<uint8_t> Bytes;
        std::string Fault; // set when the record could not be encoded
    };
    std::vector<Entry> m_records;
};

} // namespace vosk

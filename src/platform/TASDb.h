#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vosk {

// Kinds of archive records (see docs/archive-format.md).
enum class RecordKind : uint8_t {
    Image = 1,
    Font = 2,
    Raw = 3,
};

struct TASDbRecord {
    RecordKind Kind = RecordKind::Raw;
    std::string Key;
    uint32_t Offset = 0;     // of the compressed bytes, from the start of the file
    uint32_t StoredSize = 0; // compressed size
    uint32_t Size = 0;       // uncompressed size
    uint32_t Crc32 = 0;      // of the uncompressed bytes
};

// A read-only resource archive: named, zlib-compressed records. Keys ignore case.
// Open() reads and checks the whole index; a record's bytes are checked when read.
class TASDb {
public:
    TASDb() = default;
    explicit TASDb(std::string fileName) : m_fileName(std::move(fileName)) { }

    std::string FileName() const { return m_fileName; }
    void SetFileName(std::string fileName);

    // Reads the index. False with LastError naming the file and what is wrong.
    bool Open();
    // The same checks on an archive already in memory (FileName still names it in errors).
    bool OpenBytes(std::vector<uint8_t> bytes);
    bool IsOpen() const { return m_open; }
    void Close();

    int RecordCount() const { return int(m_records.size()); }
    std::string RecordKey(int index) const; // empty when out of range
    const TASDbRecord& Record(int index) const { return m_records[index]; }
    int IndexOf(std::string_view key) const; // -1 when missing

    // Reads and inflates one record; false (LastError set) when missing, truncated or corrupt.
    bool ReadStream(std::string_view key, std::vector<uint8_t>& out);
    bool ReadRecord(int index, std::vector<uint8_t>& out);

    const std::string& LastError() const { return m_lastError; }

private:
    bool Fail(std::string message);

    std::string m_fileName;
    bool m_open = false;
    std::vector<uint8_t> m_bytes; // the whole file, read at Open
    std::vector<TASDbRecord> m_records;
    std::string m_lastError;
};

} // namespace vosk

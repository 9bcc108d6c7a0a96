/*
 * Loads a whole archive into memory, proves its index sound, and inflates single records on
 * demand. The path from a file checks the first 16 bytes, reads the rest, and hands everything to
 * the in-memory path, which checks the header again, parses the index and only then replaces the
 * object's state. Record bytes stay compressed until asked for, and the reading code relies on the
 * offsets and sizes having passed those index checks. Failures return false and leave a message in
 * the shared last-error string.
 */
#include "platform/TASDb.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

#include <zlib.h>

#include "platform/FileRead.h"
#include "platform/NameKey.h"

namespace vosk {

namespace {

constexpr uint32_t MaxRecords = 65536;
constexpr uint32_t MaxRecordSize = 64u << 20;
constexpr size_t HeaderSize = 16;

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Assembles the value low byte first whatever the host's byte order or the pointer's alignment:
// bytes 10 01 00 00 (hex) give 0x110, or 272. The caller must have four readable bytes.
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Folds A to Z only and leaves other bytes as they are, so the result does not depend on the
// locale.
std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// What is wrong with an archive as far as its header and size tell; empty when nothing is.
// Checked before the rest of the file is read, so that a large file that is no archive costs
// its first bytes only.
std::string HeaderProblem(std::span<const uint8_t> head, uint64_t fileSize)
{
    if (head.size() < HeaderSize || fileSize < HeaderSize)
        return "file too short for an archive header (" + std::to_string(fileSize) + " bytes)";
    const uint8_t* p = head.data();
    if (std::memcmp(p, "VZQV", 4) != 0)
        return "not an archive (bad magic)";
    if (uint16_t version = Read16(p + 4); version != 1)
        return "unsupported archive version " + std::to_string(version);
    if (uint16_t flags = Read16(p + 6); flags != 0)
        return "unsupported archive flags " + std::to_string(flags);
    const uint32_t count = Read32(p + 8);
    const uint32_t indexSize = Read32(p + 12);
    if (count > MaxRecords)
        return "record count " + std::to_string(count) + " exceeds the limit of " + std::to_string(MaxRecords);
    // The length check above guarantees fileSize is at least HeaderSize, so this subtraction
    // cannot wrap.
    if (indexSize > fileSize - HeaderSize)
        return "index size " + std::to_string(indexSize) + " runs past the end of the file";
    // The smallest entry is 18 bytes (one-byte key).
    if (uint64_t(count) * 18 > indexSize)
        return "record count " + std::to_string(count) + " does not fit the index of " + std::to_string(indexSize) + " bytes";
    return {};
}

std::string RecordName(int index, std::string_view key)
{
    return "record " + std::to_string(index) + " \"" + std::string(key) + "\"";
}

} // namespace

void TASDb::SetFileName(std::string fileName)
{
    Close();
    m_fileName = std::move(fileName);
}

// Also gives the archive's memory back, which clear() alone would not do. References obtained from
// Record() dangle afterwards. The last error is left as it was.
void TASDb::Close()
{
    m_open = false;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_records.clear();
}

// Returns false so that a failing check can record its message and leave in one statement.
bool TASDb::Fail(std::string message)
{
    m_lastError = m_fileName + ": " + message;
    return false;
}

bool TASDb::Open()
{
    Close();
    m_lastError.clear();
    // A folder, FIFO or device in the archive's place is refused here, before a byte is read.
    TFileReader file;
    std::string error;
    // The reader's message is stored as it stands, without the file name prefix that Fail adds.
    if (file.Open(m_fileName, FileLimits::ArchiveFile, &error) != FileReadResult::Ok) {
        m_lastError = error;
        return false;
    }
    std::array<uint8_t, HeaderSize> head {};
    size_t got = 0;
    if (!file.ReadFully(head, got, &error)) {
        m_lastError = error;
        return false;
    }
    // Only the bytes really read are passed on, so a short file is reported as such rather than
    // judged by the zeros filling the rest of head.
    if (std::string problem = HeaderProblem(std::span(head).first(got), file.Size()); !problem.empty())
        return Fail(problem);
    std::vector<uint8_t> bytes(size_t(file.Size()));
    // The reader has already moved past the header, so it is copied in rather than read twice. The
    // copy fits because HeaderProblem has refused sizes below 16.
    std::copy(head.begin(), head.end(), bytes.begin());
    size_t rest = 0;
    if (!file.ReadFully(std::span(bytes).subspan(HeaderSize), rest, &error)) {
        m_lastError = error;
        return false;
    }
    // Fewer bytes may arrive than the size announced; cutting the buffer to what came makes the
    // later bounds checks use real data.
    bytes.resize(HeaderSize + rest);
    return OpenBytes(std::move(bytes));
}

// Everything is built in locals and moved into the members at the end, so a failed check leaves
// the archive closed and never half loaded.
bool TASDb::OpenBytes(std::vector<uint8_t> bytes)
{
    Close();
    m_lastError.clear();

    if (std::string problem = HeaderProblem(bytes, bytes.size()); !problem.empty())
        return Fail(problem);
    const uint32_t count = Read32(bytes.data() + 8);
    const uint32_t indexSize = Read32(bytes.data() + 12);

    const size_t indexEnd = HeaderSize + indexSize;
    std::vector<TASDbRecord> records;
    records.reserve(count);
    std::unordered_set<std::string> keys;
    keys.reserve(count);
    size_t pos = HeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // pos never passes indexEnd, because each advance is checked first; that keeps these
        // unsigned subtractions from wrapping.
        if (indexEnd - pos < 2)
            return Fail("index entry " + std::to_string(i) + " runs past the end of the index");
        const uint8_t kind = bytes[pos];
        const uint8_t keyLength = bytes[pos + 1];
        pos += 2;
        if (keyLength == 0)
            return Fail("record " + std::to_string(i) + " has an empty key");
        // The key is followed by four 32-bit fields, 16 bytes together.
        if (indexEnd - pos < size_t(keyLength) + 16)
            return Fail("index entry " + std::to_string(i) + " runs past the end of the index");
        TASDbRecord rec;
        rec.Key.assign(reinterpret_cast<const char*>(&bytes[pos]), keyLength);
        pos += keyLength;
        if (rec.Key.find('\0') != std::string::npos)
            return Fail(RecordName(int(i), "") + ": key holds a NUL byte");
        if (kind < 1 || kind > 3)
            return Fail(RecordName(int(i), rec.Key) + ": unknown kind " + std::to_string(kind));
        rec.Kind = RecordKind(kind);
        rec.Offset = Read32(&bytes[pos]);
        rec.StoredSize = Read32(&bytes[pos + 4]);
        rec.Size = Read32(&bytes[pos + 8]);
        rec.Crc32 = Read32(&bytes[pos + 12]);
        pos += 16;
        // Keys are compared folded, so "Logo" after "LOGO" is refused; otherwise a lookup by name
        // could reach only one of them.
        if (!keys.insert(LowerAscii(rec.Key)).second)
            return Fail(RecordName(int(i), rec.Key) + ": key repeats an earlier one (ignoring case)");
        if (rec.Size > MaxRecordSize)
            return Fail(RecordName(int(i), rec.Key) + ": size " + std::to_string(rec.Size) + " exceeds 64 MiB");
        // The order matters: Offset is known to be within the file before it is subtracted. In a
        // 100-byte file, offset 90 with 10 stored bytes passes and with 11 fails.
        if (rec.Offset < indexEnd || rec.Offset > bytes.size() || rec.StoredSize > bytes.size() - rec.Offset)
            return Fail(RecordName(int(i), rec.Key) + ": bytes at " + std::to_string(rec.Offset) + "+"
                + std::to_string(rec.StoredSize) + " lie outside the record area of the file");
        records.push_back(std::move(rec));
    }
    if (pos != indexEnd)
        return Fail("index holds " + std::to_string(indexEnd - pos) + " bytes after its last entry");

    // Positions are sorted instead of the records, so record numbers keep the index's order. Once
    // sorted by offset, comparing neighbours is enough to find an overlap.
    std::vector<uint32_t> order(records.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return records[a].Offset != records[b].Offset ? records[a].Offset < records[b].Offset : a < b;
    });
    for (size_t i = 1; i < order.size(); ++i) {
        const TASDbRecord& prev = records[order[i - 1]];
        const TASDbRecord& cur = records[order[i]];
        // Summed in 64 bits, since two 32-bit values may overflow. Bytes 100+50 may be followed by
        // a record at 150, but not at 140.
        if (uint64_t(prev.Offset) + prev.StoredSize > cur.Offset)
            return Fail(RecordName(int(order[i]), cur.Key) + ": overlaps " + RecordName(int(order[i - 1]), prev.Key));
    }

    m_bytes = std::move(bytes);
    m_records = std::move(records);
    m_open = true;
    return true;
}

std::string TASDb::RecordKey(int index) const
{
    if (index < 0 || index >= int(m_records.size()))
        return {};
    return m_records[index].Key;
}

int TASDb::IndexOf(std::string_view key) const
{
    for (size_t i = 0; i < m_records.size(); ++i)
        if (NameKeyEqual {}(m_records[i].Key, key))
            return int(i);
    return -1;
}

// When the archive is closed or the key is missing, out keeps its old contents; ReadRecord clears
// it first.
bool TASDb::ReadStream(std::string_view key, std::vector<uint8_t>& out)
{
    if (!m_open)
        return Fail("archive is not open");
    int index = IndexOf(key);
    if (index < 0)
        return Fail("no record \"" + std::string(key) + "\"");
    return ReadRecord(index, out);
}

bool TASDb::ReadRecord(int index, std::vector<uint8_t>& out)
{
    out.clear();
    if (!m_open)
        return Fail("archive is not open");
    if (index < 0 || index >= int(m_records.size()))
        return Fail("no record " + std::to_string(index));
    const TASDbRecord& rec = m_records[index];
    // The index check capped Size at 64 MiB, which bounds this allocation.
    out.resize(rec.Size);

    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        return Fail(RecordName(index, rec.Key) + ": cannot start zlib");
    zs.next_in = const_cast<Bytef*>(m_bytes.data() + rec.Offset);
    zs.avail_in = rec.StoredSize;
    // One spare byte so that a stream longer than its size shows up as output, not as a stall.
    uint8_t spare = 0;
    zs.next_out = out.empty() ? &spare : out.data();
    zs.avail_out = rec.Size;
    // An empty record has no room for output, so the first call is skipped and its result set to
    // lead straight into the spare-byte step.
    int rc = rec.Size ? inflate(&zs, Z_FINISH) : Z_BUF_ERROR;
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
        zs.next_out = &spare;
        zs.avail_out = 1;
        // With Size 100, a stream of exactly 100 bytes ends here with the spare unused, while one
        // of 101 fills it. A still longer stream does not reach its end, and is caught below by
        // produced being 101.
        rc = inflate(&zs, Z_FINISH);
        if (rc == Z_STREAM_END && zs.avail_out == 0) {
            inflateEnd(&zs);
            out.clear();
            return Fail(RecordName(index, rec.Key) + ": inflates to more than its size of " + std::to_string(rec.Size) + " bytes");
        }
    }
    const uLong produced = zs.total_out;
    const uInt leftIn = zs.avail_in;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        // Z_NEED_DICT means the stream wants a preset dictionary, and none is ever supplied here.
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT)
            return Fail(RecordName(index, rec.Key) + ": corrupt compressed data");
        if (produced > rec.Size)
            return Fail(RecordName(index, rec.Key) + ": inflates to more than its size of " + std::to_string(rec.Size) + " bytes");
        return Fail(RecordName(index, rec.Key) + ": compressed data is truncated");
    }
    if (produced != rec.Size) {
        out.clear();
        return Fail(RecordName(index, rec.Key) + ": inflates to " + std::to_string(produced) + " bytes, not its size of "
            + std::to_string(rec.Size));
    }
    if (leftIn != 0) {
        out.clear();
        return Fail(RecordName(index, rec.Key) + ": " + std::to_string(leftIn) + " stray bytes after the compressed data");
    }
    // The checksum covers the inflated bytes. For an empty record it is 0, so the index must store
    // 0 for it.
    const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), out.data(), uInt(out.size())));
    if (crc != rec.Crc32) {
        out.clear();
        return Fail(RecordName(index, rec.Key) + ": crc32 mismatch");
    }
    return true;
}

} // namespace vosk

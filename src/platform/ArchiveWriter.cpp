/*
 * Collects image, font and raw records in memory and lays them out as one archive: a 16-byte
 * header, an index with one entry per record, then the zlib-packed payloads in the same order.
 * Images and fonts are checked and encoded when added, but a fault is only stored with the record.
 * Build turns the first fault it meets into an error, and packs every payload before it writes the
 * header, because the index needs the final sizes. Save runs Build and puts the result on disk.
 */
#include "platform/ArchiveWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include <zlib.h>

#include "platform/ArchivePayload.h"

namespace vosk {

namespace {

// Writes the low byte first whatever the machine's byte order: 0x0102 goes out as 02 01. Bits
// above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Folds ASCII letters only, independent of the locale. Other bytes stay as they are, so two keys
// that differ in the case of an accented letter count as different.
std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

} // namespace

void ArchiveWriter::AddImage(const std::string& key, int patternW, int patternH, int patternCount, int textureW,
    int textureH, const std::vector<uint8_t>& rgba, int visibleW, int visibleH)
{
    ImagePayload im;
    im.PatternWidth = patternW;
    im.PatternHeight = patternH;
    im.PatternCount = patternCount;
    im.VisibleWidth = visibleW ? visibleW : patternW;
    im.VisibleHeight = visibleH ? visibleH : patternH;
    im.TextureWidth = textureW;
    im.TextureHeight = textureH;
    im.Rgba = rgba;
    // A record that fails the check still takes its place in the list, with no bytes. Record
    // numbers in errors therefore match the order of adding.
    Entry e { RecordKind::Image, key, {}, CheckImagePayload(im) };
    if (e.Fault.empty())
        e.Bytes = EncodeImagePayload(im);
    m_records.push_back(std::move(e));
}

void ArchiveWriter::AddFont(const std::string& key, int lineHeight, int ascent, const std::array<TGlyph, 256>& glyphs,
    int atlasW, int atlasH, const std::vector<uint8_t>& coverage)
{
    FontPayload f;
    f.LineHeight = lineHeight;
    f.Ascent = ascent;
    f.AtlasWidth = atlasW;
    f.AtlasHeight = atlasH;
    f.Glyphs = glyphs;
    f.Coverage = coverage;
    Entry e { RecordKind::Font, key, {}, CheckFontPayload(f) };
    if (e.Fault.empty())
        e.Bytes = EncodeFontPayload(f);
    m_records.push_back(std::move(e));
}

void ArchiveWriter::AddRaw(const std::string& key, std::vector<uint8_t> bytes)
{
    // Raw bytes have no format to check, so the fault stays empty; the key and size limits are
    // applied in Build.
    m_records.push_back(Entry { RecordKind::Raw, key, std::move(bytes), {} });
}

bool ArchiveWriter::Build(std::vector<uint8_t>& out, std::string& error) const
{
    out.clear();
    if (m_records.size() > 65536) {
        error = "too many records (" + std::to_string(m_records.size()) + ", at most 65536)";
        return false;
    }
    // Maps each folded key to the record that used it first, so the error can name both: "Hero" as
    // record 0 and "HERO" as record 2 reports that 2 repeats 0.
    std::unordered_map<std::string, size_t> seen;
    std::vector<std::vector<uint8_t>> packed(m_records.size());
    std::vector<uint32_t> crcs(m_records.size());
    uint32_t indexSize = 0;
    for (size_t i = 0; i < m_records.size(); ++i) {
        const Entry& e = m_records[i];
        const std::string name = "record " + std::to_string(i) + " \"" + e.Key + "\"";
        if (!e.Fault.empty()) {
            error = name + ": " + e.Fault;
            return false;
        }
        // The index stores the key length in a single byte, hence the limit of 255.
        if (e.Key.empty() || e.Key.size() > 255 || e.Key.find('\0') != std::string::npos) {
            error = name + ": a key must be 1 to 255 bytes without NUL";
            return false;
        }
        auto [it, fresh] = seen.emplace(Lower(e.Key), i);
        if (!fresh) {
            error = name + ": key repeats record " + std::to_string(it->second) + " (keys ignore case)";
            return false;
        }
        if (e.Bytes.size() > (64u << 20)) {
            error = name + ": " + std::to_string(e.Bytes.size()) + " bytes exceed the 64 MiB limit";
            return false;
        }
        // compressBound gives the worst-case size. compress2 takes bound as the capacity and
        // overwrites it with the size actually used, which the second resize needs.
        uLongf bound = compressBound(uLong(e.Bytes.size()));
        packed[i].resize(bound);
        if (compress2(packed[i].data(), &bound, e.Bytes.data(), uLong(e.Bytes.size()), 9) != Z_OK) {
            error = name + ": zlib could not compress it";
            return false;
        }
        packed[i].resize(bound);
        // The checksum covers the unpacked bytes, so it can verify the result of inflating.
        crcs[i] = uint32_t(crc32(crc32(0, nullptr, 0), e.Bytes.data(), uInt(e.Bytes.size())));
        // Must match what the index loop below writes: kind byte, length byte, key and four 32-bit
        // numbers. A 5-byte key takes 2 + 5 + 16 = 23 bytes.
        indexSize += uint32_t(2 + e.Key.size() + 16);
    }

    out.insert(out.end(), { 'V', 'Z', 'Q', 'V' });
    Put16(out, 1);
    Put16(out, 0);
    Put32(out, uint32_t(m_records.size()));
    Put32(out, indexSize);
    // Payloads start right behind the index: one record with a 5-byte key puts the first at 16 +
    // 23 = 39. The sum is 64-bit so that passing the 32-bit range is noticed before the offset is
    // narrowed.
    uint64_t offset = 16 + uint64_t(indexSize);
    for (size_t i = 0; i < m_records.size(); ++i) {
        const Entry& e = m_records[i];
        if (offset + packed[i].size() > 0xFFFFFFFFull) {
            error = "archive grows past 4 GiB";
            return false;
        }
        out.push_back(uint8_t(e.Kind));
        out.push_back(uint8_t(e.Key.size()));
        out.insert(out.end(), e.Key.begin(), e.Key.end());
        Put32(out, uint32_t(offset));
        Put32(out, uint32_t(packed[i].size()));
        Put32(out, uint32_t(e.Bytes.size()));
        Put32(out, crcs[i]);
        offset += packed[i].size();
    }
    // Offsets were summed in this order with no gaps, so nothing may be reordered or padded here.
    for (const auto& p : packed)
        out.insert(out.end(), p.begin(), p.end());
    return true;
}

bool ArchiveWriter::Save(const std::string& path, std::string& error) const
{
    std::vector<uint8_t> bytes;
    if (!Build(bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    // Lies beside the target, so the rename stays within one directory and needs no copying.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": cannot create " + temp;
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            error = path + ": cannot write " + temp;
            return false;
        }
    }
    // With an error code the rename does not throw, so the temporary file can be removed and the
    // failure returned like the others.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        error = path + ": cannot replace the file: " + ec.message();
        return false;
    }
    return true;
}

} // namespace vosk

/*
 * Turns a Song into the bytes of an Extended Module, built wholly in memory and returned. WriteXm
 * appends strictly front to back: module header and order table, then the patterns, then each
 * instrument followed at once by its sample header and sample data. PackPattern encodes a pattern
 * into its own buffer first, because the packed size has to be written ahead of the cells. Nothing
 * is patched afterwards, so the size constants must match the fields written after them.
 */
#include "Song.h"

#include <stdexcept>

namespace vosk::soundc {

namespace {

// Appends little-endian fields to a vector it refers to but does not own. It keeps no position, so
// WriteXm can also insert into the same vector directly between calls.
class Bytes {
public:
    explicit Bytes(std::vector<std::uint8_t>& out) : m_out(out) { }
    void U8(unsigned v) { m_out.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
    void U16(unsigned v) { U8(v); U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
    // Always writes exactly width bytes: longer text is cut, shorter text is filled with pad, and
    // no terminator is added. This keeps the fields behind it at fixed offsets.
    void Text(const std::string& text, size_t width, char pad = '\0')
    {
        for (size_t i = 0; i < width; ++i)
            m_out.push_back(static_cast<std::uint8_t>(i < text.size() ? text[i] : pad));
    }
    void Zeros(size_t count) { m_out.insert(m_out.end(), count, 0); }

private:
    std::vector<std::uint8_t>& m_out;
};

std::vector<std::uint8_t> PackPattern(const Song& song, const Pattern& pattern)
{
    std::vector<std::uint8_t> packed;
    for (const Cell& cell : pattern.Cells) {
        // The high bit marks a packed cell and the low five bits tell which fields follow. Note 49
        // with instrument 1 and nothing else becomes 83 31 01 in hex; an empty cell is the single
        // byte 80.
        std::uint8_t mask = 0x80;
        if (cell.Note) mask |= 0x01;
        if (cell.Instrument) mask |= 0x02;
        if (cell.Volume) mask |= 0x04;
        if (cell.Effect) mask |= 0x08;
        if (cell.Param) mask |= 0x10;
        if (mask == 0x9F) {
            // All five present: the unpacked form is shorter by one byte.
            packed.insert(packed.end(), { cell.Note, cell.Instrument, cell.Volume, cell.Effect, cell.Param });
            continue;
        }
        packed.push_back(mask);
        if (cell.Note) packed.push_back(cell.Note);
        if (cell.Instrument) packed.push_back(cell.Instrument);
        if (cell.Volume) packed.push_back(cell.Volume);
        if (cell.Effect) packed.push_back(cell.Effect);
        if (cell.Param) packed.push_back(cell.Param);
    }
    (void)song;
    return packed;
}

} // namespace

std::vector<std::uint8_t> WriteXm(const Song& song)
{
    std::vector<std::uint8_t> data;
    Bytes out(data);
    out.Text("Extended Module: ", 17);
    out.Text(song.Title, 20, ' ');
    out.U8(0x1A);
    out.Text("Vosk Adrift soundc", 20, ' ');
    out.U16(0x0104);
    // Header size counted from this field itself: 4 bytes, eight 16-bit values and the 256-byte
    // order table, 4 + 16 + 256 = 276.
    out.U32(276);
    out.U16(static_cast<unsigned>(song.Order.size()));
    out.U16(static_cast<unsigned>(song.Restart));
    out.U16(static_cast<unsigned>(song.Channels));
    out.U16(static_cast<unsigned>(song.Patterns.size()));
    out.U16(static_cast<unsigned>(song.Instruments.size()));
    out.U16(1); // linear frequency table
    out.U16(static_cast<unsigned>(song.Speed));
    out.U16(static_cast<unsigned>(song.Bpm));
    for (size_t i = 0; i < 256; ++i)
        out.U8(i < song.Order.size() ? static_cast<unsigned>(song.Order[i]) : 0);

    for (const Pattern& pattern : song.Patterns) {
        std::vector<std::uint8_t> packed = PackPattern(song, pattern);
        // The size field below has 16 bits, so a larger pattern would be written with a wrapped
        // length.
        if (packed.size() > 0xFFFF)
            throw std::runtime_error("pattern '" + pattern.Name + "' is too large");
        // Pattern header length, including this field: 4 + 1 + 2 + 2 = 9.
        out.U32(9);
        out.U8(0);
        out.U16(static_cast<unsigned>(pattern.Rows));
        out.U16(static_cast<unsigned>(packed.size()));
        data.insert(data.end(), packed.begin(), packed.end());
    }

    for (const Instrument& instrument : song.Instruments) {
        // Instrument header length from this field up to the sample header. Adding or dropping a
        // byte in between must change it too.
        out.U32(263);
        out.Text(instrument.Name, 22);
        out.U8(0);
        out.U16(1);
        out.U32(40);
        out.Zeros(96); // every note plays sample 0
        // All 12 point slots are written, 4 bytes each, with zeros in the unused ones, so the
        // block stays 48 bytes.
        for (size_t i = 0; i < 12; ++i) {
            bool used = i < instrument.Envelope.size();
            out.U16(used ? static_cast<unsigned>(instrument.Envelope[i].Tick) : 0);
            out.U16(used ? static_cast<unsigned>(instrument.Envelope[i].Level) : 0);
        }
        out.Zeros(48); // no panning envelope
        out.U8(static_cast<unsigned>(instrument.Envelope.size()));
        out.U8(0);
        out.U8(instrument.SustainPoint >= 0 ? static_cast<unsigned>(instrument.SustainPoint) : 0);
        out.U8(0);
        out.U8(0);
        out.Zeros(3);
        // Bit 0 switches the volume envelope on, bit 1 its sustain point. A negative SustainPoint
        // leaves bit 1 clear, so the 0 written for it above has no effect.
        unsigned envelopeType = instrument.Envelope.empty() ? 0 : 1;
        if (instrument.SustainPoint >= 0)
            envelopeType |= 2;
        out.U8(envelopeType);
        out.U8(0);
        out.U8(static_cast<unsigned>(instrument.VibratoType));
        out.U8(static_cast<unsigned>(instrument.VibratoSweep));
        out.U8(static_cast<unsigned>(instrument.VibratoDepth));
        out.U8(static_cast<unsigned>(instrument.VibratoRate));
        out.U16(static_cast<unsigned>(instrument.Fadeout));
        out.Zeros(22);

        // Sample header; lengths and loops count bytes of 16-bit data.
        out.U32(static_cast<std::uint32_t>(instrument.Sample.size() * 2));
        out.U32(instrument.LoopStart * 2);
        out.U32(instrument.LoopLength * 2);
        out.U8(static_cast<unsigned>(instrument.Volume));
        // Signed values go out as two's complement bytes: -16 becomes F0.
        out.U8(static_cast<unsigned>(static_cast<std::uint8_t>(static_cast<std::int8_t>(instrument.Finetune))));
        // Bit 4 marks 16-bit data; bit 0 selects a forward loop, set only when the loop has a
        // length.
        out.U8((instrument.LoopLength > 0 ? 1u : 0u) | 0x10u);
        out.U8(static_cast<unsigned>(instrument.Pan));
        out.U8(static_cast<unsigned>(static_cast<std::uint8_t>(static_cast<std::int8_t>(instrument.RelativeNote))));
        out.U8(0);
        out.Text(instrument.Name, 22);
        // Samples are stored as differences from the one before, starting from 0: 100, 300, 250
        // gives 100, 200, -50. The subtraction wraps at 16 bits, and a reader adding with the same
        // wrap gets the exact value back.
        std::int16_t previous = 0;
        for (std::int16_t s : instrument.Sample) {
            out.U16(static_cast<std::uint16_t>(static_cast<std::uint16_t>(s) - static_cast<std::uint16_t>(previous)));
            previous = s;
        }
    }
    return data;
}

} // namespace vosk::soundc

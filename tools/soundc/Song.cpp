/*
 * Reads a line-based song description into a Song, and renders an instrument's layers into a tuned
 * 16-bit sample. ParseSong tracks which block the current line belongs to and passes layer lines
 * to ParseLayerLine and row tokens to PlaceToken. Instruments and copied patterns must be defined
 * before they are used, while order names are looked up once all lines are read. Any mistake ends
 * parsing through an exception. RenderSample is a separate step on one parsed instrument.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace vosk::soundc {

namespace {

// Being noreturn, it lets FindInstrument end in a call to it without a return value. Checks on the
// song as a whole pass 0, as they belong to no single line.
[[noreturn]] void Fail(int line, const std::string& message)
{
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

// The whole text must be a number: "12x" stops at the x and fails, and so does an empty piece such
// as the one after the slash in "C-5/".
int Integer(const std::string& text, int line)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end)
        Fail(line, "'" + text + "' is not a whole number");
    return static_cast<int>(value);
}

double Real(const std::string& text, int line)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end)
        Fail(line, "'" + text + "' is not a number");
    return value;
}

// The count leaves out the key itself. Surplus words pass, so a caller that minds them must check
// for itself.
void Need(const std::vector<std::string>& words, size_t count, int line)
{
    if (words.size() < count + 1)
        Fail(line, "'" + words[0] + "' needs " + std::to_string(count) + " value(s)");
}

// Returns the position plus one, because 0 stands for no instrument in a Cell. With duplicate
// names the first one wins.
int FindInstrument(const Song& song, const std::string& name, int line)
{
    for (size_t i = 0; i < song.Instruments.size(); ++i) {
        if (song.Instruments[i].Name == name)
            return static_cast<int>(i) + 1;
    }
    Fail(line, "no instrument '" + name + "'");
}

// One row token: NOTE[@instrument][!volume][/rows], "." for nothing, "-" for key off.
void PlaceToken(Song& song, Pattern& pattern, int channel, int defaultInstrument,
    const std::string& token, int& row, int line)
{
    // Suffixes come off from the right, so their order in the token matters. "C-5@lead!48/4" gives
    // 4 rows, then volume 48, then the instrument lead, and leaves "C-5" as the head.
    std::string head = token;
    int rows = 1;
    size_t slash = head.find('/');
    if (slash != std::string::npos) {
        rows = Integer(head.substr(slash + 1), line);
        head = head.substr(0, slash);
        if (rows < 1)
            Fail(line, "a token lasts at least one row");
    }
    int volume = -1;
    size_t bang = head.find('!');
    if (bang != std::string::npos) {
        volume = Integer(head.substr(bang + 1), line);
        head = head.substr(0, bang);
        if (volume < 0 || volume > 64)
            Fail(line, "volume must lie in 0..64");
    }
    int instrument = defaultInstrument;
    size_t at = head.find('@');
    if (at != std::string::npos) {
        instrument = FindInstrument(song, head.substr(at + 1), line);
        head = head.substr(0, at);
    }
    // With rows at least 1, this also keeps the cell index below inside the pattern.
    if (row + rows > pattern.Rows)
        Fail(line, "channel " + std::to_string(channel + 1) + " runs past the pattern's "
            + std::to_string(pattern.Rows) + " rows");
    // Cells lie row by row: with 8 channels, row 2 and channel index 3 give cell 2 * 8 + 3 = 19.
    Cell& cell = pattern.Cells[static_cast<size_t>(row * song.Channels + channel)];
    if (head == "-") {
        cell.Note = 97;
    } else if (head != ".") {
        int note = NoteNumber(head);
        if (note < 0 || note > 95)
            Fail(line, "'" + head + "' is not a note");
        if (instrument <= 0)
            Fail(line, "note '" + head + "' without an instrument");
        // Stored one higher, as 0 means no note: C-5 is note 60 and becomes 61.
        cell.Note = static_cast<std::uint8_t>(note + 1);
        cell.Instrument = static_cast<std::uint8_t>(instrument);
    }
    // Applies to "." and "-" as well, so ".!32" sets only a volume, 0x30. Volume 0 is stored as
    // 0x10 and stays distinct from no volume.
    if (volume >= 0)
        cell.Volume = static_cast<std::uint8_t>(0x10 + volume);
    // Only the first of the rows gets a cell; the others keep what they held. The caller's cursor
    // moves, so the next token starts right after.
    row += rows;
}

} // namespace

// The block starts as Song and never returns to it, so title, speed, bpm, channels and restart
// must precede the first instrument or pattern. The keys instrument, pattern and order are tested
// first and work in any block.
Song ParseSong(const std::string& text)
{
    Song song;
    std::istringstream in(text);
    std::string rawLine;
    int line = 0;
    enum class Block { Song, Instrument, Pattern } block = Block::Song;
    Layer* layer = nullptr;
    // The next row to fill for each channel of the current pattern. It outlives a line, so a
    // second line for the same channel carries on where the first stopped.
    std::vector<int> cursor;
    // Tells whether a channel already had a line in the current pattern; its first line clears the
    // cells copied from another pattern.
    std::vector<bool> touched;
    std::vector<std::string> orderNames;
    int restartLine = 0;

    while (std::getline(in, rawLine)) {
        ++line;
        std::vector<std::string> words = SplitWords(rawLine);
        if (words.empty())
            continue;
        const std::string& key = words[0];

        if (key == "instrument") {
            Need(words, 1, line);
            song.Instruments.emplace_back();
            song.Instruments.back().Name = words[1];
            block = Block::Instrument;
            // Until the next "layer" line, keys set the instrument itself. Clearing the pointer
            // also keeps it from reaching into the previous instrument.
            layer = nullptr;
            continue;
        }
        if (key == "pattern") {
            Need(words, 2, line);
            Pattern pattern;
            pattern.Name = words[1];
            pattern.Rows = Integer(words[2], line);
            if (pattern.Rows < 1 || pattern.Rows > 256)
                Fail(line, "a pattern has 1 to 256 rows");
            // Sized by the channel count in force now, which is why that count must be settled
            // before the patterns.
            pattern.Cells.assign(static_cast<size_t>(pattern.Rows * song.Channels), Cell {});
            if (words.size() == 5 && words[3] == "from") {
                // The new pattern is not in the list yet, so it cannot name itself as source.
                auto source = std::find_if(song.Patterns.begin(), song.Patterns.end(),
                    [&](const Pattern& p) { return p.Name == words[4]; });
                if (source == song.Patterns.end())
                    Fail(line, "no pattern '" + words[4] + "' to copy");
                if (source->Rows != pattern.Rows)
                    Fail(line, "a copy keeps the row count of its source");
                pattern.Cells = source->Cells;
            } else if (words.size() != 3) {
                Fail(line, "pattern <name> <rows> [from <pattern>]");
            }
            song.Patterns.push_back(std::move(pattern));
            // Both lists start over with each pattern, so rows are counted from its top.
            cursor.assign(static_cast<size_t>(song.Channels), 0);
            touched.assign(static_cast<size_t>(song.Channels), false);
            block = Block::Pattern;
            continue;
        }

        if (key == "order") {
            // The order list may close the file, after the patterns.
            orderNames.insert(orderNames.end(), words.begin() + 1, words.end());
            // The block stays as it was, so channel lines may go on after an order line. Several
            // order lines add up to one list.
            continue;
        }
        if (block == Block::Song) {
            if (key == "title") {
                song.Title = rawLine.substr(rawLine.find("title") + 6);
            } else if (key == "speed") {
                Need(words, 1, line);
                song.Speed = Integer(words[1], line);
            } else if (key == "bpm") {
                Need(words, 1, line);
                song.Bpm = Integer(words[1], line);
            } else if (key == "channels") {
                Need(words, 1, line);
                song.Channels = Integer(words[1], line);
                if (song.Channels < 1 || song.Channels > 32 || !song.Patterns.empty())
                    Fail(line, "1 to 32 channels, set before the patterns");
            } else if (key == "restart") {
                Need(words, 1, line);
                song.Restart = Integer(words[1], line);
                // Kept for the error message, since the range can be checked only when the order
                // list is complete.
                restartLine = line;
            } else {
                Fail(line, "unknown song key '" + key + "'");
            }
            continue;
        }

        if (block == Block::Instrument) {
            Instrument& instrument = song.Instruments.back();
            if (key == "layer" && words.size() == 1) {
                instrument.Layers.emplace_back();
                layer = &instrument.Layers.back();
                continue;
            }
            if (layer) {
                std::string error;
                // Here "1x" is the frequency whose cycle lasts exactly PitchedPeriod samples,
                // which the whole-cycle trimming and looping in RenderSample rely on.
                if (!ParseLayerLine(*layer, words, static_cast<double>(SampleRate) / PitchedPeriod, error))
                    Fail(line, error);
                continue;
            }
            if (key == "length") {
                Need(words, 1, line);
                instrument.Length = Real(words[1], line);
            } else if (key == "pitched") {
                instrument.Pitched = true;
            } else if (key == "loop") {
                Need(words, 1, line);
                // A loop implies a pitched instrument, because it is counted in whole cycles.
                instrument.Pitched = true;
                instrument.LoopCycles = Integer(words[1], line);
            } else if (key == "base") {
                Need(words, 1, line);
                instrument.BaseNote = NoteNumber(words[1]);
                if (instrument.BaseNote < 0)
                    Fail(line, "'" + words[1] + "' is not a note");
            } else if (key == "volume") {
                Need(words, 1, line);
                // Out-of-range values are pulled to the nearest limit here, whereas a volume in a
                // row token is refused.
                instrument.Volume = std::clamp(Integer(words[1], line), 0, 64);
            } else if (key == "pan") {
                Need(words, 1, line);
                instrument.Pan = std::clamp(Integer(words[1], line), 0, 255);
            } else if (key == "env") {
                // Points and a sustain may share the line: "0:64 10:32 sustain 1 40:0" adds three
                // points and sustains on the one at tick 10, counting from zero. Further env lines
                // append, and ticks must keep rising across them.
                for (size_t i = 1; i < words.size(); ++i) {
                    if (words[i] == "sustain" && i + 1 < words.size()) {
                        instrument.SustainPoint = Integer(words[++i], line);
                        continue;
                    }
                    size_t colon = words[i].find(':');
                    if (colon == std::string::npos)
                        Fail(line, "envelope points are tick:level");
                    EnvelopePoint point { Integer(words[i].substr(0, colon), line),
                        Integer(words[i].substr(colon + 1), line) };
                    if (point.Level < 0 || point.Level > 64
                        || (!instrument.Envelope.empty() && point.Tick <= instrument.Envelope.back().Tick))
                        Fail(line, "envelope ticks rise and levels lie in 0..64");
                    instrument.Envelope.push_back(point);
                }
                if (instrument.Envelope.size() > 12)
                    Fail(line, "at most 12 envelope points");
            } else if (key == "sustain") {
                Need(words, 1, line);
                instrument.SustainPoint = Integer(words[1], line);
            } else if (key == "fadeout") {
                Need(words, 1, line);
                instrument.Fadeout = std::clamp(Integer(words[1], line), 0, 4095);
            } else if (key == "autovibrato") {
                Need(words, 4, line);
                instrument.VibratoType = Integer(words[1], line);
                instrument.VibratoSweep = Integer(words[2], line);
                instrument.VibratoDepth = Integer(words[3], line);
                instrument.VibratoRate = Integer(words[4], line);
            } else {
                Fail(line, "unknown instrument key '" + key + "' (layer keys follow 'layer')");
            }
            continue;
        }

        // A channel line of a pattern: <channel> <instrument or -> <tokens...>
        Pattern& pattern = song.Patterns.back();
        Need(words, 1, line);
        // Channels count from 1 in the text and from 0 in the cells.
        int channel = Integer(key, line) - 1;
        if (channel < 0 || channel >= song.Channels)
            Fail(line, "no channel " + key);
        // With "-" the line has no default instrument, so each note on it must name its own with
        // "@".
        int instrument = words[1] == "-" ? 0 : FindInstrument(song, words[1], line);
        // In a pattern made with "from", naming a channel replaces its whole copied part, while
        // channels without a line keep the copy. Later lines for the channel must not clear again,
        // or they would wipe the earlier ones.
        if (!touched[static_cast<size_t>(channel)]) {
            touched[static_cast<size_t>(channel)] = true;
            for (int row = 0; row < pattern.Rows; ++row)
                pattern.Cells[static_cast<size_t>(row * song.Channels + channel)] = Cell {};
        }
        for (size_t i = 2; i < words.size(); ++i)
            PlaceToken(song, pattern, channel, instrument, words[i], cursor[static_cast<size_t>(channel)], line);
    }

    // Names become indexes into Patterns. If two patterns share a name, the first is played.
    for (const std::string& name : orderNames) {
        auto found = std::find_if(song.Patterns.begin(), song.Patterns.end(),
            [&](const Pattern& p) { return p.Name == name; });
        if (found == song.Patterns.end())
            Fail(0, "order names an unknown pattern '" + name + "'");
        song.Order.push_back(static_cast<int>(found - song.Patterns.begin()));
    }
    if (song.Order.empty() || song.Order.size() > 256)
        Fail(0, "the order list needs 1 to 256 entries");
    // Restart is a position in the order list, counted from zero, not a pattern number.
    if (song.Restart < 0 || song.Restart >= static_cast<int>(song.Order.size()))
        Fail(restartLine, "restart lies outside the order list");
    if (song.Instruments.empty() || song.Instruments.size() > 128)
        Fail(0, "1 to 128 instruments");
    for (const Instrument& instrument : song.Instruments) {
        if (instrument.Layers.empty())
            Fail(0, "instrument '" + instrument.Name + "' has no layer");
        // The default of -1 passes as no sustain; with an empty envelope any index from 0 up
        // fails.
        if (instrument.SustainPoint >= static_cast<int>(instrument.Envelope.size()))
            Fail(0, "instrument '" + instrument.Name + "': sustain names no envelope point");
    }
    return song;
}

// Mixes the layers, trims, loops or fades, levels and converts them, then works out the tuning.
// The length must be final before the loop is placed, since the loop is measured back from the
// end.
void RenderSample(Instrument& instrument)
{
    std::vector<float> signal;
    for (const Layer& layer : instrument.Layers)
        RenderLayer(layer, signal);
    size_t length = static_cast<size_t>(std::lround(instrument.Length * SampleRate));
    // Whole cycles only, and none past the rendered sound, or the loop would hold silence.
    if (instrument.Pitched)
        length = std::min(length, signal.size()) / PitchedPeriod * PitchedPeriod;
    // At least one period remains, so the sample is never empty and the fade below never divides
    // by zero.
    signal.resize(std::max<size_t>(length, PitchedPeriod), 0.0f);

    // The loop is the tail of the sample: 4 cycles in 22000 samples give length 400 and start
    // 21600. A loop longer than the sample shrinks to all of it.
    if (instrument.LoopCycles > 0) {
        instrument.LoopLength = static_cast<std::uint32_t>(
            std::min<size_t>(static_cast<size_t>(instrument.LoopCycles) * PitchedPeriod, signal.size()));
        instrument.LoopStart = static_cast<std::uint32_t>(signal.size()) - instrument.LoopLength;
    } else {
        // Without a loop the end is ramped down to zero over up to 220 samples, so it does not
        // stop with a click.
        const size_t fade = std::min<size_t>(signal.size(), 220);
        for (size_t i = 0; i < fade; ++i)
            signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float peak = 0;
    for (float s : signal)
        peak = std::max(peak, std::fabs(s));
    // Layer gains therefore matter only relative to each other within the instrument. The 0.95
    // also keeps the conversion below within 16 bits without clamping.
    if (peak > 0) {
        for (float& s : signal)
            s *= 0.95f / peak;
    }
    instrument.Sample.resize(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        instrument.Sample[i] = static_cast<std::int16_t>(std::lround(signal[i] * 32767.0f));

    // With linear frequencies the note n (C-0 = 0) plays at 8363 * 2^((n + relative - 48) / 12
    // + finetune / 1536) Hz; choose relative and finetune so the base note plays as rendered.
    double baseNote = instrument.Pitched ? 57.0 : instrument.BaseNote; // pitched: A-4 = 440 Hz
    // A cycle of 100 samples sounds at 440 Hz when played at 44000 samples per second, whatever
    // SampleRate is.
    double rate = instrument.Pitched ? 440.0 * PitchedPeriod : SampleRate;
    // For a pitched instrument this is 12 * log2(44000 / 8363) - 9, about 19.745. It rounds to
    // relative note 20, and the remaining -0.255 of a semitone becomes finetune -33.
    double semitones = 12.0 * std::log2(rate / 8363.0) - (baseNote - 48.0);
    instrument.RelativeNote = static_cast<int>(std::lround(semitones));
    instrument.Finetune = std::clamp(static_cast<int>(std::lround((semitones - instrument.RelativeNote) * 128.0)), -128, 127);
}

} // namespace vosk::soundc

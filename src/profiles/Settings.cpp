#include "profiles/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "app/TForm1.h"
#include "app/TextCodec.h"
#include "platform/TAsphyreCanvas.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"
#include "profiles/TConfigFile.h"

namespace vosk {

void ResetHighScores()
{
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            HighScores[r].Rank[d] = std::to_string(r);
            HighScores[r].Name[d] = "Anonymous";
            HighScores[r].Score[d] = std::to_string((11 - r) * 100);
        }
    }
}

namespace {

constexpr int VolumeMax = 250;

std::string Filled(std::string text, size_t multiple)
{
    while (text.size() % multiple != 0)
        text += '%';
    return text;
}

void StripFill(std::string& text)
{
    while (!text.empty() && text.back() == '%')
        text.pop_back();
}

std::string EncodeFilled(const std::string& text, size_t multiple)
{
    return TextCodec::Encode(Filled(text, multiple));
}

std::string EncodeNumber(int32_t value)
{
    return EncodeFilled(std::to_string(value), 10);
}

// Country and the current player name: the value itself loses its fill once written.
std::string EncodeTrimmed(std::string& value)
{
    if (value.empty())
        return {};
    std::string line = EncodeFilled(value, 5);
    StripFill(value);
    return line;
}

std::optional<int32_t> ParseInt(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// How much of a line the reader takes: its value at the longest the game writes, filled. The
// rest of a longer line is passed over, so a damaged file cannot blow a name up to megabytes
// (which every frame would then draw and every save write back).
struct TLineKind {
    size_t FilledBytes; // a multiple of 5: 8 code characters per 5 bytes
    size_t MaxValue;    // bytes of the value once the fill is gone
};
constexpr TLineKind SwitchLine { 5, 5 };    // "false"
constexpr TLineKind NumberLine { 20, 11 };  // "-2147483648" filled to 10
constexpr TLineKind NameLine { 20, 16 };    // a name of the edit boxes' 16 characters, filled to 5 or 10
constexpr TLineKind CountryLine { 25, 24 }; // the country box's 24 characters, filled to 5
constexpr TLineKind ScoreLine { 15, 11 };   // a score's decimal text, filled to 5

// The encoded lines as an indexed block: past the end every line is empty.
class TLineReader {
public:
    explicit TLineReader(const std::vector<std::string>& lines) : m_lines(lines) { }
    size_t Count() const { return m_lines.size(); }

    std::string Decoded(size_t i, TLineKind kind) const
    {
        if (i >= m_lines.size())
            return {};
        // Characters outside the alphabet carry nothing, so only code characters are counted.
        std::string code;
        const size_t most = kind.FilledBytes / 5 * 8;
        for (char c : m_lines[i]) {
            if (code.size() == most)
                break;
            if (c != '\0' && std::strchr(TextCodec::CodeAlphabet, c))
                code += c;
        }
        return TextCodec::Decode(code);
    }
    static std::string Stripped(std::string text, TLineKind kind)
    {
        // Cut first: a value must never end in fill, or the next save and load would change it.
        if (text.size() > kind.MaxValue)
            text.resize(kind.MaxValue);
        StripFill(text);
        return text;
    }
    std::string Value(size_t i, TLineKind kind) const { return Stripped(Decoded(i, kind), kind); }
    std::optional<int32_t> Number(size_t i) const { return ParseInt(Value(i, NumberLine)); }
    void Number(size_t i, int32_t& target) const
    {
        if (auto value = Number(i))
            target = *value;
    }

private:
    const std::vector<std::string>& m_lines;
};

// Line indices (from 0) of the blocks after the high-score tables.
constexpr size_t PlayerCountLine = 66;
constexpr size_t PlayerIndexLine = 67;
constexpr size_t FirstNameLine = 68;
constexpr size_t FixedLines = 69; // the 68 fixed lines and the key-count line

// The key codes the game can bind: the keyboard handlers see codes 0 to 255 only.
constexpr int32_t MaxKeyCode = 255;

bool IsKeyCount(std::optional<int32_t> value) { return value && *value >= 0 && *value <= MaxKeyCodes; }
bool IsKeyCode(std::optional<int32_t> value) { return value && *value >= 0 && *value <= MaxKeyCode; }

// A line the game could have written as a profile name: printable text that is not a number.
bool LooksLikeName(const TLineReader& in, size_t line)
{
    const std::string value = in.Value(line, NameLine);
    if (value.empty() || in.Number(line))
        return false;
    return std::all_of(value.begin(), value.end(), [](char c) { return c >= 32 && c <= 126; });
}

// How many profile-name lines the file holds. The file is 69 + names + keys lines long and
// the key-count line follows the names, so the length and the lines themselves tell where the
// names end even when the count line or the key-count line is damaged. In order:
//  1. the count line, when the key-count line it points to holds a key count that fits the
//     file (the file as the game writes it; lines after the last code are ignored);
//  2. the count line, when the lines after the key-count line it points to are few enough to
//     be its codes and that line, though damaged, can be neither a name nor a key code;
//  3. the first place where a key-count line makes the file exactly its length;
//  4. the count line, when the lines after the key-count line it points to are few enough to
//     be its codes (a damaged key count that reads as a key code or a name);
//  5. with no count line to go by, the first place within ten names where a line is no name
//     (a number, or damaged) and the lines after it can be its codes;
//  6. the count line as it reads when it is 0 to 10 (a file cut short), else the name lines
//     the file holds, at most ten.
// So a key code or a name is taken as a count only where the count line cannot be right.
size_t ProfileNameLines(const TLineReader& in)
{
    const size_t length = in.Count();
    // The lines after the key-count line that follows `names` names, when they can all be
    // key codes; none when the file ends before that key-count line.
    auto codesAfter = [&](size_t names) -> std::optional<size_t> {
        if (FirstNameLine + names >= length || length - FirstNameLine - names - 1 > size_t(MaxKeyCodes))
            return std::nullopt;
        return length - FirstNameLine - names - 1;
    };
    std::optional<size_t> claim;
    if (const auto read = in.Number(PlayerCountLine); read && *read >= 0)
        claim = size_t(*read);

    if (claim && FirstNameLine + *claim < length) {
        const auto keys = in.Number(FirstNameLine + *claim);
        if (IsKeyCount(keys) && FixedLines + *claim + size_t(*keys) <= length)
            return *claim;
        if (codesAfter(*claim) && !IsKeyCode(keys) && !LooksLikeName(in, FirstNameLine + *claim))
            return *claim;
    }
    for (size_t names = 0; FirstNameLine + names < length; ++names) {
        if (const auto keys = in.Number(FirstNameLine + names); keys && codesAfter(names) == size_t(*keys))
            return names;
    }
    if (claim && codesAfter(*claim))
        return *claim;
    for (size_t names = 0; names <= size_t(MaxPlayers) && FirstNameLine + names < length; ++names) {
        if (!LooksLikeName(in, FirstNameLine + names) && codesAfter(names))
            return names;
    }
    if (claim && *claim <= size_t(MaxPlayers))
        return *claim;
    return length > FirstNameLine ? std::min<size_t>(length - FirstNameLine, MaxPlayers) : 0;
}

// How many key codes follow the key-count line: the count when it is one the game writes
// (codes past a cut keep their defaults); when it is damaged, the lines after it.
std::optional<size_t> KeyCodeLines(const TLineReader& in, size_t keyCountLine)
{
    if (const auto keys = in.Number(keyCountLine); IsKeyCount(keys))
        return size_t(*keys);
    if (keyCountLine >= in.Count())
        return std::nullopt;
    return std::min<size_t>(in.Count() - keyCountLine - 1, MaxKeyCodes);
}

} // namespace

std::vector<std::string> BuildConfigLines()
{
    std::vector<std::string> lines;
    lines.push_back(TextCodec::Encode(UseFullScreen ? "true" : "false"));
    lines.push_back(TextCodec::Encode(UseAntialias ? "true" : "false"));
    lines.push_back(EncodeNumber(MusicVolume));
    lines.push_back(EncodeNumber(EffectsVolume));
    lines.push_back(EncodeTrimmed(Country));
    lines.push_back(EncodeTrimmed(PlayerName));
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            lines.push_back(EncodeFilled(HighScores[r].Name[d], 5));
            lines.push_back(EncodeFilled(HighScores[r].Score[d], 5));
        }
    }
    const int32_t count = std::clamp<int32_t>(PlayerCount, 0, MaxPlayers);
    lines.push_back(EncodeNumber(count));
    lines.push_back(EncodeNumber(PlayerIndex));
    for (int k = 0; k < count; ++k)
        lines.push_back(EncodeFilled(Players[k], 10));
    const int32_t keys = std::clamp<int32_t>(KeyCount, 0, MaxKeyCodes);
    lines.push_back(EncodeNumber(keys));
    for (int k = 0; k < keys; ++k)
        lines.push_back(EncodeNumber(KeyCodes[k]));
    return lines;
}

void ApplyConfigLines(const std::vector<std::string>& lines)
{
    const TLineReader in(lines);
    // Only the exact text "false" turns a switch off; "true" decodes with a zero byte in front.
    UseFullScreen = in.Decoded(0, SwitchLine) != "false";
    UseAntialias = in.Decoded(1, SwitchLine) != "false";
    in.Number(2, MusicVolume);
    in.Number(3, EffectsVolume);
    // The sound library takes 0 to 250; the options screen steps within that range only.
    MusicVolume = std::clamp<int32_t>(MusicVolume, 0, VolumeMax);
    EffectsVolume = std::clamp<int32_t>(EffectsVolume, 0, VolumeMax);
    Country = in.Value(4, CountryLine);
    PlayerName = in.Value(5, NameLine);
    size_t line = 6;
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            // The decoded text decides: a name of fill alone is written as its fill and comes
            // back empty; only an empty line keeps the reset entry.
            if (std::string name = in.Decoded(line++, NameLine); !name.empty())
                HighScores[r].Name[d] = TLineReader::Stripped(name, NameLine);
            if (std::string score = in.Decoded(line++, ScoreLine); !score.empty())
                HighScores[r].Score[d] = TLineReader::Stripped(score, ScoreLine);
        }
    }

    const size_t names = ProfileNameLines(in);
    for (auto& name : Players)
        name.clear();
    for (size_t k = 0; k < names && k < size_t(MaxPlayers); ++k)
        Players[int(k)] = in.Value(FirstNameLine + k, NameLine);
    PlayerCount = int32_t(std::min<size_t>(names, MaxPlayers));
    int32_t index = PlayerIndex;
    in.Number(PlayerIndexLine, index);
    PlayerIndex = (index >= 0 && index < PlayerCount) ? index : 0;

    const size_t keyCountLine = FirstNameLine + names;
    if (const auto keys = KeyCodeLines(in, keyCountLine))
        KeyCount = int32_t(*keys);
    for (int32_t k = 0; k < KeyCount; ++k) {
        // Codes the keyboard never sends would take a key out of the free sets for nothing.
        if (const auto code = in.Number(keyCountLine + 1 + size_t(k)); IsKeyCode(code))
            KeyCodes[k] = uint16_t(*code);
    }
}

namespace {

TConfigFile& ConfigFile()
{
    static TConfigFile file;
    return file;
}

} // namespace

bool SaveConfigTo(const std::string& path)
{
    std::string text;
    for (const auto& line : BuildConfigLines())
        text += line + "\r\n";
    return ConfigFile().Write(path, text);
}

bool LoadConfigFrom(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ConfigFile().Read(path, lines))
        return false;
    ApplyConfigLines(lines);
    return true;
}

void LoadConfig()
{
    LoadPortalSettings();
    TConfigFile::RemoveLeftovers(ConfigFileName);
    LoadConfigFrom(ConfigFileName);
}

void SaveConfig()
{
    if (Form1) {
        UseFullScreen = !Form1->Device.Windowed();
        if (Form1->MyCanvas)
            UseAntialias = Form1->MyCanvas->Antialias();
    }
    // The game goes on either way (the failure is said with its reason); the player's changes
    // stay in memory until the next save.
    SaveConfigTo(ConfigFileName);
}

} // namespace vosk

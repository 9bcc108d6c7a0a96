#include "profiles/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/TForm1.h"
#include "app/TextCodec.h"
#include "platform/TAsphyreCanvas.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"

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

// Reads the encoded lines in order; past the end every line is empty.
class TLineReader {
public:
    explicit TLineReader(const std::vector<std::string>& lines) : m_lines(lines) { }
    bool AtEnd() const { return m_next >= m_lines.size(); }
    std::string Decoded()
    {
        if (AtEnd())
            return {};
        return TextCodec::Decode(m_lines[m_next++]);
    }
    std::string Value()
    {
        std::string text = Decoded();
        StripFill(text);
        return text;
    }
    void Number(int32_t& target)
    {
        if (auto value = ParseInt(Value()))
            target = *value;
    }

private:
    const std::vector<std::string>& m_lines;
    size_t m_next = 0;
};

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
    TLineReader in(lines);
    // Only the exact text "false" turns a switch off; "true" decodes with a zero byte in front.
    UseFullScreen = in.Decoded() != "false";
    UseAntialias = in.Decoded() != "false";
    in.Number(MusicVolume);
    in.Number(EffectsVolume);
    MusicVolume = std::clamp<int32_t>(MusicVolume, 0, VolumeMax);
    EffectsVolume = std::clamp<int32_t>(EffectsVolume, 0, VolumeMax);
    Country = in.Value();
    PlayerName = in.Value();
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            if (std::string name = in.Value(); !name.empty())
                HighScores[r].Name[d] = name;
            if (std::string score = in.Value(); !score.empty())
                HighScores[r].Score[d] = score;
        }
    }

    int32_t count = PlayerCount;
    int32_t index = PlayerIndex;
    in.Number(count);
    in.Number(index);
    // A damaged count may claim more names than the table holds: those lines are passed over
    // so that the key lines after them are still found.
    count = std::max<int32_t>(count, 0);
    for (auto& name : Players)
        name.clear();
    for (int32_t k = 0; k < count && !in.AtEnd(); ++k) {
        std::string name = in.Value();
        if (k < MaxPlayers)
            Players[k] = name;
    }
    PlayerCount = std::min<int32_t>(count, MaxPlayers);
    PlayerIndex = (index >= 0 && index < PlayerCount) ? index : 0;

    int32_t keys = KeyCount;
    in.Number(keys);
    keys = std::max<int32_t>(keys, 0);
    for (int32_t k = 0; k < keys && !in.AtEnd(); ++k) {
        int32_t code = k < MaxKeyCodes ? KeyCodes[k] : 0;
        in.Number(code);
        if (k < MaxKeyCodes && code >= 0 && code <= 0xFFFF)
            KeyCodes[k] = uint16_t(code);
    }
    KeyCount = std::min<int32_t>(keys, MaxKeyCodes);
}

bool SaveConfigTo(const std::string& path)
{
    const std::vector<std::string> lines = BuildConfigLines();
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const auto& line : lines)
            out << line << "\r\n";
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool LoadConfigFrom(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<std::string> lines;
    std::string line;
    // The format is about a hundred lines; a damaged file may be any size.
    constexpr size_t MaxLines = 100000;
    while (lines.size() < MaxLines && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    if (in.bad())
        return false;
    ApplyConfigLines(lines);
    return true;
}

void LoadConfig()
{
    LoadPortalSettings();
    LoadConfigFrom(ConfigFileName);
}

void SaveConfig()
{
    if (Form1) {
        UseFullScreen = !Form1->Device.Windowed();
        if (Form1->MyCanvas)
            UseAntialias = Form1->MyCanvas->Antialias();
    }
    // The game goes on either way; the player's changes stay in memory until the next save.
    if (!SaveConfigTo(ConfigFileName))
        std::fprintf(stderr, "Vosk Adrift: cannot write %s in the working directory\n", ConfigFileName);
}

} // namespace vosk

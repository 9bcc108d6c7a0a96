// Harness commands of the menu screens: expect-menu (GUI states, options, volumes, songs,
// the help page, the click sounds heard), sounds-reset and profile-defaults, and the "menus"
// dump section.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/TForm1.h"
#include "board/THelpWnd.h"
#include "board/TGameEngine.h"
#include "board/TMenuSprite.h"
#include "harness/HarnessCommands.h"
#include "harness/THarness.h"
#include "platform/Sound.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiGauge.h"
#include "profiles/ProfileState.h"

namespace vosk {

namespace {

// The effects asked for since the last sounds-reset; nothing is recorded before the first.
std::vector<std::string> HeardSounds;

bool ControlValue(const std::string& rest, double& value)
{
    const size_t dot = rest.rfind('.');
    if (dot == std::string::npos || !Form1)
        return false;
    TGuiControl* control = Form1->GuiBase->FindControl(rest.substr(0, dot));
    if (!control)
        return false;
    const std::string what = rest.substr(dot + 1);
    if (what == "Enabled")
        value = control->Enabled ? 1 : 0;
    else if (what == "Visible")
        value = control->Visible ? 1 : 0;
    else if (what == "Showing")
        value = control->IsShowing() ? 1 : 0;
    else if (what == "Focused")
        value = control->IsFocused() ? 1 : 0;
    else if (auto* gauge = dynamic_cast<TGuiGauge*>(control); gauge && what == "Theta")
        value = gauge->Theta;
    else if (auto* button = dynamic_cast<TGuiButton*>(control); button && what == "Glyph") {
        // The three glyphs agree when the screen set them; -1 shows that they do not.
        const bool same = button->NormalGlyph == button->ClickedGlyph && button->NormalGlyph == button->DisabledGlyph;
        value = same ? button->NormalGlyph : -1;
    } else
        return false;
    return true;
}

bool SongValue(const std::string& rest, double& value)
{
    const std::pair<const char*, FMUSIC_MODULE*> songs[] = { { "menu", MenuMusic }, { "level", LevelMusic },
        { "score", ScoreMusic } };
    for (auto [name, song] : songs) {
        const std::string prefix = std::string(name) + ".";
        if (rest.rfind(prefix, 0) != 0)
            continue;
        const std::string what = rest.substr(prefix.size());
        if (what == "Playing")
            value = FMUSIC_IsPlaying(song) ? 1 : 0;
        else if (what == "Volume")
            value = FMUSIC_GetMasterVolume(song);
        else
            return false;
        return true;
    }
    return false;
}

// control.NAME.Enabled|Visible|Showing|Focused|Theta|Glyph, music.menu|level|score.Playing|Volume,
// sounds.NAME (plays since sounds-reset), sprites.NAME (live sprites of that name), or one of the named values below.
bool MenuValue(const std::string& path, double& value)
{
    if (path.rfind("control.", 0) == 0)
        return ControlValue(path.substr(8), value);
    if (path.rfind("music.", 0) == 0)
        return SongValue(path.substr(6), value);
    if (path.rfind("sounds.", 0) == 0) {
        const std::string name = path.substr(7);
        int n = 0;
        for (const std::string& heard : HeardSounds)
            n += heard == name;
        value = n;
        return true;
    }
    if (path.rfind("sprites.", 0) == 0) {
        const std::string name = path.substr(8);
        int n = 0;
        for (int i = 0; Engine && i < Engine->Count(); ++i)
            n += Engine->Items(i)->Name == name && !Engine->Items(i)->IsDead();
        value = n;
        return true;
    }
    if (!Form1)
        return false;
    TForm1& form = *Form1;
    const THelpWnd* help = HelpWnd.Get();
    const std::pair<const char*, double> values[] = {
        { "MusicVolume", MusicVolume },
        { "EffectsVolume", EffectsVolume },
        { "UseFullScreen", UseFullScreen ? 1 : 0 },
        { "UseAntialias", UseAntialias ? 1 : 0 },
        { "Windowed", form.Device.Windowed() ? 1 : 0 },
        { "CanvasAntialias", form.MyCanvas && form.MyCanvas->Antialias() ? 1 : 0 },
        { "WindowFrameX", WindowFrameX },
        { "WindowFrameY", WindowFrameY },
        { "HelpPage", form.HelpPage },
        { "HelpPageShown", help && !help->IsDead() ? std::stod(help->ImageName()) : 0 },
        { "FrameCount", form.FrameCount },
        { "ShowEndGame", form.ShowEndGame ? 1 : 0 },
        { "ScoreTableView", ScoreTableView },
        { "CountryLength", double(Country.size()) },
        { "LogoAlpha", form.LogoSprite.Alive() ? form.LogoSprite->Alpha() : -1 },
    };
    for (auto [name, v] : values)
        if (path == name) {
            value = v;
            return true;
        }
    return false;
}

// expect-menu PATH OP VALUE
bool CmdExpectMenu(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    double got = 0;
    if (args.size() != 3 || !MenuValue(args[0], got)) {
        error = "expected expect-menu PATH OP VALUE with PATH control.NAME.Enabled|Visible|Showing|"
                "Focused|Theta|Glyph, music.menu|level|score.Playing|Volume, sounds.NAME, sprites.NAME, "
                "MusicVolume, "
                "EffectsVolume, UseFullScreen, UseAntialias, Windowed, CanvasAntialias, WindowFrameX, "
                "WindowFrameY, HelpPage, HelpPageShown, FrameCount, ShowEndGame, ScoreTableView, "
                "CountryLength or LogoAlpha";
        return false;
    }
    double want = 0;
    try {
        want = std::stod(args[2]);
    } catch (...) {
        error = "VALUE must be a number";
        return false;
    }
    bool held = false;
    if (!CompareValues(got, args[1], want, held)) {
        error = "OP must be one of == != < <= > >=";
        return false;
    }
    if (!held) {
        std::ostringstream what;
        what << args[0] << " is " << got << ", expected " << args[1] << " " << args[2];
        h.Expectation(what.str());
    }
    return true;
}

// sounds-reset: forgets the effects heard so far and records those asked for from now on.
bool CmdSoundsReset(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (!args.empty()) {
        error = "expected sounds-reset";
        return false;
    }
    HeardSounds.clear();
    h.Form().SoundRecorder = &HeardSounds;
    return true;
}

// The settings file of the game directory as the script found it; put back when the harness
// ends, so that what the game writes while a script runs does not reach the next script.
class TSettingsKeeper {
public:
    void Keep()
    {
        if (m_kept)
            return;
        m_kept = true;
        m_path = std::filesystem::absolute(FileName);
        std::ifstream in(m_path, std::ios::binary);
        if (in)
            m_content = std::string(std::istreambuf_iterator<char>(in), {});
    }
    ~TSettingsKeeper()
    {
        if (!m_kept)
            return;
        std::error_code error;
        if (!m_content) {
            std::filesystem::remove(m_path, error);
            return;
        }
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << *m_content;
    }

private:
    static constexpr const char* FileName = "Config.cfg";
    bool m_kept = false;
    std::filesystem::path m_path;
    std::optional<std::string> m_content;
};
TSettingsKeeper SettingsKeeper;

// profile-defaults [PLAYER]: the first-run options in place of what the settings file gave,
// with PLAYER as the only profile when given, so that a script does not depend on what an
// earlier run left in the game directory; the settings file is put back as it was when the
// harness ends. Run it during the logo sequence.
bool CmdProfileDefaults(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() > 1) {
        error = "expected profile-defaults [PLAYER]";
        return false;
    }
    SettingsKeeper.Keep();
    SetProfileDefaults();
    if (!args.empty()) {
        Players[0] = args[0];
        PlayerCount = 1;
        PlayerIndex = 0;
        PlayerName = args[0];
    }
    for (FMUSIC_MODULE* song : { MenuMusic, LevelMusic, ScoreMusic })
        FMUSIC_SetMasterVolume(song, MusicVolume);
    if (h.Form().MyCanvas)
        h.Form().MyCanvas->SetAntialias(UseAntialias);
    return true;
}

std::string MenusSection()
{
    std::ostringstream out;
    out << "{\"MusicVolume\":" << MusicVolume << ",\"EffectsVolume\":" << EffectsVolume
        << ",\"UseFullScreen\":" << (UseFullScreen ? 1 : 0) << ",\"UseAntialias\":" << (UseAntialias ? 1 : 0)
        << ",\"Country\":" << JsonQuote(Country) << ",\"HelpPage\":" << (Form1 ? Form1->HelpPage : 0)
        << ",\"Heard\":[";
    for (size_t i = 0; i < HeardSounds.size(); ++i)
        out << (i ? "," : "") << JsonQuote(HeardSounds[i]);
    out << "]}";
    return out.str();
}

const bool Registered = [] {
    RegisterHarnessCommand("expect-menu", CmdExpectMenu);
    RegisterHarnessCommand("sounds-reset", CmdSoundsReset);
    RegisterHarnessCommand("profile-defaults", CmdProfileDefaults);
    RegisterDumpSection("menus", MenusSection);
    return true;
}();

} // namespace

} // namespace vosk

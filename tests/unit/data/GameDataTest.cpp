// Checks the built game data (VOSK_GAME_DIR/Data) against the names, pattern counts and
// controls the game looks up, and that the particle templates behave at the game's steps.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assetc/StoryCompiler.h"
#include "particles/TParticleSettings.h"
#include "particles/TXParticleSystem.h"
#include "platform/ArchivePayload.h"
#include "platform/TASDb.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiButton.h"
#include "screens/TGuiEdit.h"

namespace vosk {
namespace {

const std::string DataDir = std::string(VOSK_GAME_DIR) + "/Data/";

// Keeps the three archives open for a whole suite, since opening them for each test would repeat
// the work. Tests reach records by key through Read and ReadImage and do not need to know which
// archive holds them.
class GameData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* name : { "data.zqv", "gdata.zqv", "data1.zqv" }) {
            auto archive = std::make_unique<TASDb>(DataDir + name);
            ASSERT_TRUE(archive->Open()) << archive->LastError();
            // An archive joins the list only after it has opened, so the lookups deal with open
            // ones alone. The list order is also the search order.
            Archives().push_back(std::move(archive));
        }
    }
    // The fixture derived from this one inherits both suite functions and opens the archives again
    // for its own suite. Without the clear, that second run would add them to a list that already
    // holds them.
    static void TearDownTestSuite() { Archives().clear(); }
    static std::vector<std::unique_ptr<TASDb>>& Archives()
    {
        static std::vector<std::unique_ptr<TASDb>> archives;
        return archives;
    }

    // The record of that key and kind in the first archive that has it; false when none.
    static bool Read(const std::string& key, RecordKind kind, std::vector<uint8_t>& bytes)
    {
        // A key found with another kind does not end the search, as a later archive may hold it
        // with the kind wanted. Once the kind fits, the result of reading that record is final,
        // even when it is a failure.
        for (auto& archive : Archives()) {
            int index = archive->IndexOf(key);
            if (index >= 0 && archive->Record(index).Kind == kind)
                return archive->ReadRecord(index, bytes);
        }
        return false;
    }
    static bool ReadImage(const std::string& key, ImagePayload& image)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // A false result covers both an absent record and one that does not decode; the decoder's
        // error text is dropped.
        return Read(key, RecordKind::Image, bytes) && DecodeImagePayload(bytes, image, error);
    }
};

struct ImageName {
    std::string Name;
    int Patterns;
    bool AtLeast; // the game uses the first Patterns patterns; more do no harm
};

std::vector<ImageName> GameImages()
{
    // Names are put together the way the records are keyed, such as "3_2.LevelTarget" for stage 3
    // part 2. Pieces, bonuses and targets need exactly 8 patterns, so a ninth would fail as surely
    // as a missing one.
    std::vector<ImageName> names;
    for (const char* piece : { "AquaPentagon", "FuchsiaCircle", "YellowHexagon", "RedCircle", "GreenCircle",
             "SkyBlueRhomb", "LiteMaroonHexagon", "ClaretSquare", "LimeHexagon", "OliveRhomb", "BlueHexagon",
             "OrangeTriangle", "PurplePentagon", "SandCircle", "TealTriangle", "YellowSquare" })
        names.push_back({ std::string(piece) + ".piece", 8, false });
    for (const char* bonus : { "clock", "money", "dinamit", "star", "flash", "energy_ball", "x2", "rainbow", "mix" })
        names.push_back({ std::string(bonus) + ".bonus", 8, false });
    for (int stage = 1; stage <= 4; ++stage)
        for (int part = 1; part <= 4; ++part)
            names.push_back({ std::to_string(stage) + "_" + std::to_string(part) + ".LevelTarget", 8, false });
    // The map pictures start at 0 and give 17 names, while the help pages and monsters count from
    // 1.
    for (int map = 0; map <= 16; ++map)
        names.push_back({ std::to_string(map) + "_el", 1, true });
    for (int page = 1; page <= 13; ++page)
        names.push_back({ std::to_string(page) + ".help", 1, true });
    for (int monster = 1; monster <= 4; ++monster) {
        names.push_back({ "Monstr" + std::to_string(monster) + ".head", 1, true });
        names.push_back({ "Monstr" + std::to_string(monster) + ".eye", 1, true });
    }
    const ImageName others[] = {
        { "podlogki", 4, false }, // one floor tile per stage
        { "vosk.head", 1, true }, { "vosk.eye", 1, true }, { "vosk.pupil", 1, true },
        { "vosk.mouth", 7, false }, { "monstr.mouth", 7, false }, // seven moods
        { "Planet.Speech", 1, true }, { "Cave.Speech", 1, true }, { "Room.Speech", 1, true },
        { "Engine.Speech", 1, true },
        { "board", 1, true }, { "backgame", 1, true }, { "UpPanel", 1, true }, { "DownPanel", 1, true },
        { "Cosmos", 1, true }, { "back", 1, true }, { "title", 1, true }, { "logo", 1, true },
        { "logo_kxj", 1, true }, { "logo_zqvw", 1, true }, { "endgame", 1, true },
        { "VoskAndMirel", 2, true }, // pattern 1 is the one drawn
        { "progressbar", 1, true }, { "cursor", 2, true }, // normal and pressed
        { "particles", 1, true },
    };
    names.insert(names.end(), std::begin(others), std::end(others));
    return names;
}

TEST_F(GameData, EveryImageTheGameNamesIsThereWithItsPatterns)
{
    for (const ImageName& wanted : GameImages()) {
        SCOPED_TRACE(wanted.Name);
        ImagePayload image;
        // A missing image is recorded and the loop goes on, so a single run lists every absent
        // name instead of stopping at the first.
        if (!ReadImage(wanted.Name, image)) {
            ADD_FAILURE() << "no image " << wanted.Name << " in the archives";
            continue;
        }
        if (wanted.AtLeast)
            EXPECT_GE(image.PatternCount, wanted.Patterns);
        else
            EXPECT_EQ(image.PatternCount, wanted.Patterns);
    }
}

TEST_F(GameData, FullScreenPicturesCoverTheFrame)
{
    for (const char* name : { "back", "endgame" }) {
        SCOPED_TRACE(name);
        ImagePayload image;
        // The size asked for is that of one pattern, not of the whole image, and it has to fill
        // the frame of 800 by 600.
        ASSERT_TRUE(ReadImage(name, image));
        EXPECT_GE(image.PatternWidth, 800);
        EXPECT_GE(image.PatternHeight, 600);
    }
}

TEST_F(GameData, FontsHoldEveryCharacterWithSoundMetrics)
{
    struct Font {
        const char* Name;
        bool Counts; // shows numbers that count up or down
    };
    const Font fonts[] = { { "Verdana11", true }, { "Verdana16", false }, { "VerdanaIB[Aa]16_time", true },
        { "zagolovki", false }, { "sharetext", true }, { "gui_button", false }, { "gui_label", false },
        { "gui_small", false }, { "gui_heading", false }, { "gui_story", false }, { "gui_list", false },
        { "gui_edit", false }, { "gui_score", true } };
    for (auto [name, counts] : fonts) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes;
        FontPayload font;
        std::string error;
        ASSERT_TRUE(Read(name, RecordKind::Font, bytes)) << "no font " << name;
        ASSERT_TRUE(DecodeFontPayload(bytes, font, error)) << error;
        EXPECT_GT(font.Ascent, 0);
        // An ascent smaller than the line height leaves room below the baseline for descenders.
        EXPECT_LT(font.Ascent, font.LineHeight);
        // Covers the codes 32 to 126 and 160 to 255, which is 95 + 96 = 191 glyphs. The range from
        // 127 to 159 holds control codes and is skipped.
        for (int code = 32; code < 256; ++code) {
            if (code > 126 && code < 160)
                continue;
            const TGlyph& g = font.Glyphs[code];
            ASSERT_TRUE(g.Present) << "code " << code;
            EXPECT_GT(g.Advance, 0) << "code " << code;
            // The glyph lies within the line, give or take the accents' and descenders' overhang.
            EXPECT_GE(g.OffsetY + font.LineHeight / 4, 0) << "code " << code;
            // A quarter of the line height is allowed on both sides. With a line of 16 px a glyph
            // may start 4 px above the line and end at 20 px at the lowest.
            EXPECT_LE(g.OffsetY + g.H, font.LineHeight + font.LineHeight / 4) << "code " << code;
        }
        // A space draws nothing yet still has to move the pen, which the advance check in the loop
        // has covered. The non-breaking space, code 160, must move it just as far.
        EXPECT_EQ(font.Glyphs[' '].W, 0);
        EXPECT_GT(font.Glyphs['W'].Advance, font.Glyphs['i'].Advance);
        EXPECT_EQ(font.Glyphs[160].Advance, font.Glyphs[' '].Advance);
        // Digits share one width, so counting numbers do not jitter.
        for (char d = '1'; d <= '9' && counts; ++d)
            EXPECT_EQ(font.Glyphs[uint8_t(d)].Advance, font.Glyphs['0'].Advance);
    }
}

// A template's system run at a fixed step; returns the steps until it finished (or the cap),
// with the most particles alive at once.
struct SimulatedRun {
    // Steps equals the cap when the system did not finish before it, unless it finished on that
    // very step. StillEmitting separates an endless effect from a burst whose last particles are
    // still fading.
    int Steps = 0;
    int PeakAlive = 0;
    bool StillEmitting = false;
};
SimulatedRun Simulate(const TParticleSettings& settings, float step, int maxSteps)
{
    // The capacity of 5000 lies far above the peaks accepted below, so the limits in the tests
    // decide and not the size of the pool.
    TXParticleSystem system(5000);
    system.SetSettings(settings);
    system.MoveTo({ 400, 300 }, false);
    system.Start();
    SimulatedRun run;
    while (run.Steps < maxSteps) {
        system.Update(step);
        ++run.Steps;
        // The peak is taken after every update and before the check for the end, so the last step
        // counts as well.
        run.PeakAlive = std::max(run.PeakAlive, system.AliveCount());
        if (system.Finished())
            break;
    }
    run.StillEmitting = system.Emitting();
    return run;
}

TEST_F(GameData, ParticleTemplatesAreSoundAndTunedToTheGamesSteps)
{
    ImagePayload particles;
    EXPECT_TRUE(ReadImage("particles", particles)) << "no image particles";
    // The lower bound of 1 keeps the range checks on pattern numbers usable when the particle
    // image has no patterns. Its absence was only recorded above, so the templates are still
    // examined.
    const int patterns = std::max(particles.PatternCount, 1);

    struct Case {
        const char* Key;
        float Step;    // particle time per frame where the effect plays
        int MaxFrames; // the burst must be over by then: bursts pile up during cascades
    };
    // 120 frames of 0.01 make 1.2 units of particle time, within which a burst must have emitted
    // everything and lost its last particle.
    const Case cases[] = {
        { "explode-red.pss", 0.01f, 120 },
        { "explode-blue.pss", 0.01f, 120 },
        { "Layer_landing.pss", 0.01f, 120 },
    };
    // Returns false only when no record of that name is found. A record of the wrong size is
    // reported as a failure but still goes on to FromBytes with its real size.
    auto load = [&](const char* key, TParticleSettings& s) {
        std::vector<uint8_t> bytes;
        if (!Read(key, RecordKind::Raw, bytes))
            return false;
        EXPECT_EQ(bytes.size(), TParticleSettings::RecordSize) << key;
        s = TParticleSettings::FromBytes(bytes.data(), bytes.size());
        return true;
    };
    auto sane = [&](const char* key, const TParticleSettings& s) {
        SCOPED_TRACE(key);
        EXPECT_GT(s.Duration, 0);
        EXPECT_GT(s.EmissionRate, 0);
        EXPECT_GT(s.LifeMin, 0);
        EXPECT_GE(s.LifeMax, s.LifeMin);
        // The middle of a particle's life must lie strictly between its ends, so that both the
        // part before it and the part after it have a length above zero.
        EXPECT_GT(s.MiddleFraction, 0);
        EXPECT_LT(s.MiddleFraction, 1);
        EXPECT_GT(s.SizeStart, 0);
        EXPECT_GE(s.PatternStart, 0);
        EXPECT_LT(s.PatternStart, patterns);
        // PatternEnd has no lower bound here, unlike PatternStart, so a template may carry -1 in
        // it.
        EXPECT_LT(s.PatternEnd, patterns);
        EXPECT_TRUE(s.BlendEffect == 1 || s.BlendEffect == 1282 || s.BlendEffect == 1284) << s.BlendEffect;
        // The top byte of a colour is its alpha, so 0xFF112233 starts opaque and 0x00778899 would
        // start with nothing to see.
        EXPECT_GT(s.ColorStart >> 24, 0u) << "born invisible";
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        TParticleSettings s;
        ASSERT_TRUE(load(c.Key, s)) << "no template " << c.Key;
        sane(c.Key, s);
        // The cap is far above MaxFrames, so it only stops an effect that does not end. Such a run
        // comes back with 10000 steps and fails the next check.
        SimulatedRun run = Simulate(s, c.Step, 10000);
        EXPECT_LE(run.Steps, c.MaxFrames);
        EXPECT_GE(run.PeakAlive, 10) << "too faint to see";
        EXPECT_LE(run.PeakAlive, 200) << "too heavy for a cascade of bursts";
    }

    // The level target's trail follows it through both flights and the wait in between: the
    // stage-complete screen can take a full score count-up plus the level time moving into
    // the score, well over a thousand frames, and the trail must still be there.
    TParticleSettings trail;
    ASSERT_TRUE(load("LevTar_Flying.pss", trail));
    sane("LevTar_Flying.pss", trail);
    // Here the cap is the purpose: after 1500 frames, 15 units of particle time, the trail must
    // still be emitting. An endless effect needs an upper bound on its particles too, since they
    // could otherwise pile up for as long as it runs.
    SimulatedRun flight = Simulate(trail, 0.01f, 1500);
    EXPECT_TRUE(flight.StillEmitting);
    EXPECT_GE(flight.PeakAlive, 20);
    EXPECT_LE(flight.PeakAlive, 1000);
}

TEST_F(GameData, StoryHasEveryPageInThePanelsLayout)
{
    // Binary mode hands the bytes over unchanged, so the compiler sees the line ends that are
    // really in the file.
    std::ifstream in(DataDir + "story.txt", std::ios::binary);
    ASSERT_TRUE(in) << "no story.txt";
    std::stringstream text;
    text << in.rdbuf();
    assets::StoryCompiler story;
    // The built story goes through the checks used for its sources, so the layout rules are stated
    // once, in the compiler. The lines below add what those rules cannot know, the words
    // themselves.
    ASSERT_TRUE(story.Parse(text.str(), "story.txt")) << story.Error();
    ASSERT_TRUE(story.Check()) << story.Error();
    EXPECT_EQ(story.Pages().size(), 8u);

    std::map<std::pair<int, int>, std::array<std::string, 9>> pages;
    for (const auto& page : story.Pages())
        pages[{ page.Level, page.Number }] = page.Lines;
    // A page that is absent from the map would appear here as nine empty lines and fail the
    // comparisons. The reference stays valid during the later lookup, because inserting into a
    // std::map does not move its entries.
    const auto& meeting = pages[{ 1, 2 }];
    EXPECT_EQ(meeting[0], "of the manning hole");
    EXPECT_TRUE(meeting[3].ends_with("Mir-")) << meeting[3];
    EXPECT_TRUE(meeting[4].starts_with("el")) << meeting[4];
    // The name may stand on any line of the first page, so the loop gathers one answer over all
    // nine.
    bool vosk = false;
    for (const auto& line : pages[{ 1, 1 }])
        vosk = vosk || line.find("Vosk") != std::string::npos;
    EXPECT_TRUE(vosk) << "the hero introduces himself";
}

// Every form the screens show and the controls each finds on it, with their classes.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& ScreenControls()
{
    // The table is built by a lambda on the first call and kept, so callers can hold the returned
    // reference for as long as the program runs.
    static const auto table = [] {
        std::map<std::string, std::vector<std::pair<std::string, std::string>>> t;
        auto buttons = [&](const std::string& form, std::initializer_list<const char*> names) {
            for (const char* n : names)
                t[form].push_back({ n, "TGuiButton" });
        };
        auto add = [&](const std::string& form, const std::string& name, const char* cls) {
            t[form].push_back({ name, cls });
        };
        add("scr_mainmenu", "hello", "TGuiLabel");
        buttons("scr_mainmenu", { "b_mainmenu_startgame", "b_mainmenu_highscore", "b_mainmenu_options",
                                    "b_mainmenu_help", "b_mainmenu_exit", "b_mainmenu_presshere", "b_mainmenu_logo" });
        add("scr_entername", "edit_name1", "TGuiEdit");
        buttons("scr_entername", { "b_entername_create" });
        add("scr_create", "edit_name", "TGuiEdit");
        buttons("scr_create", { "b_create_create" });
        add("scr_change", "players", "TGuiListBox");
        buttons("scr_change", { "b_change_back", "b_change_delete", "b_change_create" });
        add("scr_delete", "delete_name", "TGuiLabel");
        buttons("scr_delete", { "b_delete_yes", "b_delete_no" });
        buttons("scr_options", { "b_options_sound", "b_options_graphics", "b_options_back" });
        add("scr_sound", "bar_music", "TGuiGauge");
        add("scr_sound", "bar_fx", "TGuiGauge");
        buttons("scr_sound",
            { "b_sound_musicmin", "b_sound_musicmax", "b_sound_fxmin", "b_sound_fxmax", "b_sound_back" });
        buttons("scr_graphics", { "b_fullscreen", "b_antialias", "b_graphics_back" });
        // Ten rows of three labels each, from n1, name1 and score1 to n10, name10 and score10.
        for (int i = 1; i <= 10; ++i)
            for (const char* prefix : { "n", "name", "score" })
                add("scr_highscore", prefix + std::to_string(i), "TGuiLabel");
        for (const char* title : { "t1", "t2", "t3" })
            add("scr_highscore", title, "TGuiLabel");
        buttons("scr_highscore", { "b_highscore_back", "b_highscore_view", "b_highscore_clear", "b_highscore_easy",
                                     "b_highscore_medium", "b_highscore_hard" });
        buttons("scr_clear", { "b_clear_yes", "b_clear_no" });
        buttons("scr_choosedif", { "b_choosedif_easy", "b_choosedif_medium", "b_choosedif_hard", "b_choosedif_back" });
        buttons("scr_exitgame", { "b_exit_yes", "b_exit_no" });
        buttons("scr_help", { "b_help_previous", "b_help_next", "b_help_back" });
        buttons("scr_LevelMix", { "b_Mix" });
        buttons("scr_exittomm", { "b_exitmm_yes", "b_exitmm_no" });
        buttons("scr_howtoplay", { "b_howtoplay_start", "b_howtoplay_next", "b_howtoplay_previous" });
        add("scr_stagecomplete", "sc_score", "TGuiLabel");
        buttons("scr_stagecomplete", { "b_stagecomplete_next" });
        // The bare lookup creates an entry with an empty list. The form is thereby checked for its
        // presence, place and hidden state although no control on it is looked for.
        t["scr_gameover"];
        add("scr_yourscoreis", "yourscore", "TGuiLabel");
        buttons("scr_yourscoreis", { "b_yourscore_next" });
        add("scr_ycountry", "e_ycountry", "TGuiEdit");
        buttons("scr_ycountry", { "b_ycountry_next" });
        buttons("scr_sendscore", { "b_sendscore_yes", "b_sendscore_no" });
        for (int i = 1; i <= 9; ++i)
            add("scr_SpeechPanel", "Speech_Label" + std::to_string(i), "TGuiLabel");
        buttons("scr_SpeechPanel", { "b_SpeechPanel_Next", "b_SpeechPanel_Skip" });
        return t;
    }();
    return table;
}

// Adds the loaded forms to the open archives. Each test gets its own m_gui and loads the file
// afresh, so no test sees controls changed by another.
class UiFile : public GameData {
protected:
    void SetUp() override
    {
        // The edit class is registered before the file is loaded, because the forms contain
        // controls of that class and the tests expect to find them as TGuiEdit.
        TGuiEdit::Register();
        ASSERT_TRUE(m_gui.Taskbar().LoadFromFile(DataDir + "gfx.zqv"));
    }
    TGuiBase m_gui;
};

TEST_F(UiFile, EveryScreenFindsItsControlsOnItsOwnForm)
{
    for (const auto& [formName, controls] : ScreenControls()) {
        SCOPED_TRACE(formName);
        TGuiControl* form = m_gui.FindControl(formName);
        ASSERT_NE(form, nullptr) << "no form " << formName;
        EXPECT_EQ(form->Parent(), &m_gui.Taskbar()) << "a screen's form stands at the top";
        EXPECT_FALSE(form->Visible) << "forms start hidden; their screens show them";
        for (const auto& [name, cls] : controls) {
            TGuiControl* control = m_gui.FindControl(name);
            // The search starts from the whole interface and goes by name alone, so it could also
            // return a control that sits on another form. The walk up the parents below is what
            // proves that this one belongs here.
            ASSERT_NE(control, nullptr) << "no control " << name;
            EXPECT_STREQ(control->ClassName(), cls.c_str()) << name;
            bool onForm = false;
            // Climbs until the form is met or the parents run out, so a control nested in a panel
            // on the form counts as being on it.
            for (TGuiControl* p = control->Parent(); p && !onForm; p = p->Parent())
                onForm = p == form;
            EXPECT_TRUE(onForm) << name << " is not on " << formName;
        }
    }
}

// Controls clipped by their form or the frame would be cut or unreachable.
TEST_F(UiFile, ControlsLieInsideTheirFormsAndTheFrame)
{
    // Visits the whole tree with a stack of its own. The taskbar is the starting point and hands
    // over its children, but it is not measured itself.
    std::vector<TGuiControl*> stack { &m_gui.Taskbar() };
    while (!stack.empty()) {
        TGuiControl* control = stack.back();
        stack.pop_back();
        for (int i = 0; i < control->ChildCount(); ++i)
            stack.push_back(control->Child(i));
        if (control == &m_gui.Taskbar())
            continue;
        TRect r = control->GetScreenRect();
        TGuiControl* parent = control->Parent();
        // The story panel waits off screen at Left 800 and slides in; measure it in place.
        int shift = 0;
        // The climb starts at the control itself, so the panel and everything on it get the same
        // shift. With the panel at 800 that is 222 - 800 = -578, which brings a control at 810 to
        // 232.
        for (TGuiControl* p = control; p; p = p->Parent())
            if (p->Name == "scr_SpeechPanel")
                shift = 222 - p->GetScreenRect().Left;
        SCOPED_TRACE(control->Name);
        EXPECT_GE(r.Left + shift, 0);
        EXPECT_GE(r.Top, 0);
        EXPECT_LE(r.Right + shift, 800);
        EXPECT_LE(r.Bottom, 600);
        // Both rectangles are taken without the shift, since it would move them equally and change
        // nothing in the comparison. A form that stands directly on the taskbar has only the frame
        // to fit into.
        if (parent != &m_gui.Taskbar()) {
            TRect p = parent->GetScreenRect();
            EXPECT_TRUE(r.Left >= p.Left && r.Top >= p.Top && r.Right <= p.Right && r.Bottom <= p.Bottom)
                << control->Name << " sticks out of " << parent->Name;
        }
    }
}

TEST_F(UiFile, OnOffButtonsAndTabsHaveTwoPatternGlyphs)
{
    for (const char* name : { "b_fullscreen", "b_antialias", "b_highscore_easy", "b_highscore_medium",
             "b_highscore_hard" }) {
        SCOPED_TRACE(name);
        // The cast gives null for a control that is not found as well as for one of another class,
        // so the next check covers both.
        auto* button = dynamic_cast<TGuiButton*>(m_gui.FindControl(name));
        ASSERT_NE(button, nullptr);
        ImagePayload glyph;
        // The glyph's name comes from the loaded form and its picture from the archives, so this
        // fails when the two were built out of step. Two patterns are the least that can show two
        // states.
        ASSERT_TRUE(ReadImage(button->ImageName, glyph)) << "no glyph image '" << button->ImageName << "'";
        EXPECT_GE(glyph.PatternCount, 2);
    }
}

} // namespace
} // namespace vosk

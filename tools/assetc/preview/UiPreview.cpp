// vosk-uipreview GAMEDIR OUTDIR: draws each screen's form over the pictures the game puts
// behind it, through the game's own canvas and GUI, headless, and writes one PNG a screen.
// A maintainer's check of the UI layout against the art; it runs no game logic.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assetc/StoryCompiler.h"
#include "particles/TXParticleSystem.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImage.h"
#include "platform/TAsphyreImages.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiLabel.h"
#include "platform/gui/TGuiListBox.h"
#include "screens/TGuiEdit.h"

using namespace vosk;

namespace {

// Sets up the device, pictures, fonts and GUI once, then takes a series of shots that share them
// through one Preview. Each shot makes a single form visible, renders one frame of backdrop, GUI
// and overlay, hides the form again and saves the frame. main has to keep the order of the setup:
// archives are loaded while the device initialises, then the GUI is attached, then the forms are
// loaded. Texts and positions given to controls stay set for later shots, so each is set just
// before the shot that needs it. A failed setup ends the run, while a failed shot only turns the
// exit status to 1.
struct Preview {
    TAsphyreDevice Device;
    TAsphyreImages Images;
    TAsphyreFonts Fonts;
    TGuiBase Gui;
    // Kept open after start-up because the particle templates are looked up in them later.
    std::vector<TASDb> Archives;

    TAsphyreCanvas& Canvas() { return Device.Canvas(); }
    TAsphyreImage* Image(const char* name) { return Images.Image(name); }

    // A picture that no archive holds is left out without a message, so a gap in a shot can mean a
    // misspelt name.
    void Draw(const char* name, float x, float y, int pattern = 0, int effect = EffectBlend)
    {
        if (TAsphyreImage* image = Image(name))
            Canvas().Draw(image, x, y, pattern, effect);
    }
    // The sprites' plain mode: top-left at (x, y) unscaled, a scale shrinks it about the centre.
    void DrawPlain(const char* name, float x, float y, float scale, int pattern = 0)
    {
        TAsphyreImage* image = Image(name);
        if (!image)
            return;
        TPoint2i size = image->PatternSize();
        // Half of what the scale takes away goes on each side. A 100 pixel wide pattern at scale
        // 0.5 starts 25 pixels further right and is 50 wide, so its centre stays at x + 50.
        float ox = size.X * (1 - scale) / 2, oy = size.Y * (1 - scale) / 2;
        Canvas().DrawScaled(image, x + ox, y + oy, scale, scale, pattern, ColorWhite, EffectBlend);
    }
    void Cosmos()
    {
        if (TAsphyreImage* image = Image("Cosmos"))
            Canvas().DrawRotated(image, 410, 180, 0, 1.0f, 1.1f, ColorWhite, 0, EffectOpaque);
    }
    // Later pictures cover earlier ones, so the full backdrop comes first, either the still "back"
    // picture or Cosmos, and the title last.
    void MenuBackdrop(bool back)
    {
        if (back)
            Draw("back", 0, 0, 0, EffectOpaque);
        else
            Cosmos();
        Draw("VoskAndMirel", 0, 210, 1);
        DrawPlain("title", 118, 25, 0.7f);
    }
    // The order is the stacking order: the panels and the board lie over the background.
    void LevelBackdrop()
    {
        Cosmos();
        Draw("backgame", 0, 281);
        Draw("UpPanel", 172, 0);
        Draw("board", 202, 120);
        Draw("DownPanel", 39, 500);
    }

    // Reports a missing control and returns null, so callers must test the result.
    TGuiControl* Find(const std::string& name)
    {
        TGuiControl* c = Gui.FindControl(name);
        if (!c)
            std::fprintf(stderr, "vosk-uipreview: no control %s\n", name.c_str());
        return c;
    }
    void SetText(const std::string& name, const std::string& text)
    {
        // The cast gives null for a missing control and for one that is not a label, and both are
        // left alone; only the missing one has been reported, by Find.
        if (auto* label = dynamic_cast<TGuiLabel*>(Find(name)))
            label->SetText(text);
    }

    // One picture: the backdrop, the form shown on top, then what the game draws over the GUI.
    bool Shot(const std::string& path, const std::string& form, const std::function<void()>& under,
        const std::function<void()>& over = {})
    {
        TGuiControl* f = Find(form);
        if (!f)
            return false;
        f->SetVisible(true);
        f->BringToFront();
        // The handler refers to this call's own parameters, so it is good only until Shot returns.
        // The frame has to be rendered inside this call, and each shot installs its own handler
        // first.
        Device.OnRender = [&] {
            under();
            Gui.Draw();
            // The overlay is optional, and calling an empty std::function would throw.
            if (over)
                over();
        };
        Device.Render(0, true);
        Device.PresentFrame();
        // Hidden before the save is tried, so a failed save cannot leave this form showing in the
        // next shot.
        f->SetVisible(false);
        if (!Device.SaveScreenshot(path)) {
            std::fprintf(stderr, "vosk-uipreview: cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    }
};

// Returns false only when the file cannot be opened.
bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vosk-uipreview GAMEDIR OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1], out = std::string(argv[2]) + "/";
    // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
    // when its video part starts, so it must be set before Initialize.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    Preview p;
    p.Device.VSync = false;
    p.Device.OnInitialize = [&](bool& success) {
        // A failing archive does not stop the loop, so one run reports every archive that cannot
        // be loaded.
        for (const char* name : { "data.zqv", "gdata.zqv", "data1.zqv" }) {
            TASDb& archive = p.Archives.emplace_back(dir + "/Data/" + name);
            if (!archive.Open() || !p.Images.LoadFromArchive(archive) || !p.Fonts.LoadFromArchive(archive)) {
                std::fprintf(stderr, "vosk-uipreview: %s\n", archive.LastError().c_str());
                success = false;
            }
        }
    };
    // Room for all three archives, made before the handler above adds them, so that emplace_back
    // does not move an archive that is already open. Raise the number together with the list of
    // names.
    p.Archives.reserve(3);
    if (!p.Device.Initialize()) {
        std::fprintf(stderr, "vosk-uipreview: %s\n", p.Device.LastError().c_str());
        return 1;
    }
    p.Gui.Attach(&p.Canvas(), &p.Images, &p.Fonts);
    // The edit control's class is registered before the form file is loaded on the next line.
    TGuiEdit::Register();
    if (!p.Gui.Taskbar().LoadFromFile(dir + "/Data/gfx.zqv"))
        return 1;

    bool ok = true;
    // Makes a backdrop to pass to Shot. The flag is captured by value because it is a parameter of
    // this lambda and is gone by the time the backdrop is drawn.
    auto menu = [&](bool back) { return [&p, back] { p.MenuBackdrop(back); }; };

    p.SetText("hello", "Hello, Vosk!");
    // The &= operator on bool evaluates its right side even when ok is already false, so one
    // failed shot does not keep the others from being taken.
    ok &= p.Shot(out + "mainmenu.png", "scr_mainmenu", [&] {
        p.MenuBackdrop(false);
        p.Draw("logo_zqvw", 660, 520);
    });
    if (auto* list = dynamic_cast<TGuiListBox*>(p.Find("players"))) {
        list->Items = { "Vosk", "Mirel", "Captain Long Name" };
        list->SetItemIndex(1);
    }
    p.SetText("delete_name", "Mirel");
    // The file name is the form's name without its four-character "scr_", so "scr_options" becomes
    // options.png.
    for (const char* form : { "scr_entername", "scr_create", "scr_change", "scr_delete", "scr_options", "scr_sound",
             "scr_graphics", "scr_highscore", "scr_clear", "scr_choosedif", "scr_exitgame" })
        ok &= p.Shot(out + std::string(form).substr(4) + ".png", form, menu(true));
    // The help picture is passed as the overlay because it belongs on top of the form, not behind
    // it.
    ok &= p.Shot(out + "help.png", "scr_help", menu(false), [&] { p.Draw("1.help", 260, 320); });

    auto level = [&] { p.LevelBackdrop(); };
    // The heads-up texts over the lower panel, each centred on its x, in the game's red.
    auto hud = [&] {
        struct Text {
            const char* Font;
            const char* Value;
            float CentreX, Y;
        };
        const Text texts[] = { { "Verdana11", "12345", 279, 551 }, { "Verdana16", "16", 207, 548 },
            { "VerdanaIB[Aa]16_time", "10:05", 395, 539 } };
        // Half the text's width is taken off the centre: a text 40 wide centred on 279 starts at
        // 259. A font that was not loaded is skipped.
        for (const Text& t : texts)
            if (TAsphyreFont* font = p.Fonts.Font(t.Font))
                font->TextOut(p.Canvas(), t.Value, t.CentreX - font->TextWidth(t.Value) / 2, t.Y, 0xFF0000FF, 0xFF0000FF);
        p.DrawPlain("1_1.LevelTarget", 385 - 64, 56 - 56, 0.78f);
        p.Draw("0_el", 50, 507);
    };
    // The heads-up parts are drawn as part of the backdrop, so the form lies over them.
    ok &= p.Shot(out + "levelmix.png", "scr_LevelMix", [&] { p.LevelBackdrop(); hud(); });
    ok &= p.Shot(out + "exittomm.png", "scr_exittomm", level);
    ok &= p.Shot(out + "howtoplay.png", "scr_howtoplay", level, [&] { p.Draw("2.help", 248, 208); });
    p.SetText("sc_score", "12345");
    // This backdrop has neither board nor upper panel, only the space background and the lower
    // panel.
    ok &= p.Shot(out + "stagecomplete.png", "scr_stagecomplete", [&] { p.Cosmos(); p.Draw("DownPanel", 39, 500); },
        [&] { p.Draw("1_1.LevelTarget", 295, 283); });
    ok &= p.Shot(out + "gameover.png", "scr_gameover", level);
    p.SetText("yourscore", "12345");
    auto endgame = [&] { p.Draw("endgame", 0, 0, 0, EffectOpaque); };
    ok &= p.Shot(out + "yourscore.png", "scr_yourscoreis", endgame);
    ok &= p.Shot(out + "ycountry.png", "scr_ycountry", endgame);
    ok &= p.Shot(out + "sendscore.png", "scr_sendscore", endgame);

    // The particle effects over a level, each at a moment of its life: bursts of removed
    // pieces a few frames apart, a landing on the gauge, and the target's trail on its way.
    {
        struct Effect {
            const char* Key;
            float X, Y;
            int Frames;
            float MoveX, MoveY; // per frame, for the trail
        };
        const Effect effects[] = {
            { "explode-blue.pss", 266, 182, 6, 0, 0 }, { "explode-blue.pss", 310, 182, 14, 0, 0 },
            { "explode-blue.pss", 354, 182, 24, 0, 0 }, { "explode-red.pss", 442, 270, 8, 0, 0 },
            { "explode-red.pss", 442, 402, 30, 0, 0 }, { "Layer_landing.pss", 550, 550, 12, 0, 0 },
            { "LevTar_Flying.pss", 440, 80, 60, -2.0f, 4.0f },
        };
        std::vector<std::unique_ptr<TXParticleSystem>> systems;
        for (const Effect& e : effects) {
            auto system = std::make_unique<TXParticleSystem>(5000);
            bool loaded = false;
            // Once one archive has supplied the template the rest are not asked, so the first in
            // loading order wins.
            for (TASDb& archive : p.Archives)
                loaded = loaded || system->LoadFromArchive(archive, e.Key);
            // A missing template fails the run but the picture is still made with the other
            // effects.
            if (!loaded) {
                std::fprintf(stderr, "vosk-uipreview: no particle template %s\n", e.Key);
                ok = false;
                continue;
            }
            system->SetImage(p.Image("particles"));
            system->MoveTo({ e.X, e.Y }, false);
            system->Start();
            // Each effect is aged here, before the shot, since the shot draws a single frame. The
            // trail takes 60 steps of (-2, 4), which carry it from (440, 80) to (320, 320), and 60
            // updates of 0.01 add up to 0.6.
            for (int frame = 0; frame < e.Frames; ++frame) {
                system->X += e.MoveX;
                system->Y += e.MoveY;
                system->Update(0.01f);
            }
            systems.push_back(std::move(system));
        }
        ok &= p.Shot(out + "particles.png", "scr_LevelMix", level, [&] {
            for (auto& system : systems)
                system->Draw(p.Canvas(), 0, 0);
        });
    }

    // The story panel at rest, each page with its labels placed as the story screen places them.
    std::string text;
    assets::StoryCompiler story;
    if (!ReadText(dir + "/Data/story.txt", text) || !story.Parse(text, "story.txt")) {
        std::fprintf(stderr, "vosk-uipreview: no story: %s\n", story.Error().c_str());
        return 1;
    }
    // Labels 1 to Moved get the left edge Left to make room for the picture; the rest keep their
    // normal edge. A null Picture means a page of text only, whose position and scale are not
    // used.
    struct Place {
        int Level, Page, Moved, Left;
        const char* Picture;
        float X, Y, Scale;
    };
    const Place places[] = {
        { 1, 1, 0, 0, nullptr, 0, 0, 0 },
        { 1, 2, 7, 290, "Planet.Speech", 97, 52, 0.4f },
        { 5, 1, 7, 290, "Cave.Speech", 197, 102, 0.6f },
        { 5, 2, 0, 0, nullptr, 0, 0, 0 },
        { 9, 1, 0, 0, nullptr, 0, 0, 0 },
        { 9, 2, 7, 198, "Room.Speech", 197, 70, 0.5f },
        { 13, 1, 8, 205, "Engine.Speech", 102, -30, 0.3f },
        { 13, 2, 0, 0, nullptr, 0, 0, 0 },
    };
    TGuiControl* panel = p.Find("scr_SpeechPanel");
    TGuiControl* last = p.Find("Speech_Label9");
    if (!panel || !last)
        return 1;
    // Part 0 is the left edge, as the label calls below show by passing left positions.
    panel->SetBoundsPart(0, 222);
    // Read before any label is moved. Label 9 can serve as the model because Moved is at most 8,
    // so it never leaves its normal place.
    const int normalLeft = last->Left();
    for (const Place& place : places) {
        for (const auto& page : story.Pages()) {
            if (page.Level != place.Level || page.Number != place.Page)
                continue;
            // For page 2 of level 9 Moved is 7, so labels 1 to 7 go to 198 and labels 8 and 9 to
            // the normal edge. All nine are set for each page, which undoes the shifts of the page
            // before.
            for (int i = 1; i <= 9; ++i) {
                const std::string name = "Speech_Label" + std::to_string(i);
                if (TGuiControl* label = p.Find(name))
                    label->SetBoundsPart(0, i <= place.Moved ? place.Left : normalLeft);
                // Labels count from 1 and lines from 0, and a page must have nine lines.
                p.SetText(name, page.Lines[i - 1]);
            }
        }
        const std::string file = "story" + std::to_string(place.Level) + "_" + std::to_string(place.Page) + ".png";
        // Before a scene the board is not there: level 1 has not built it yet, and stage
        // complete slid it out.
        auto scene = [&] {
            p.Cosmos();
            p.Draw("backgame", 0, 281);
            p.Draw("UpPanel", 172, 0);
            p.Draw("DownPanel", 39, 500);
        };
        // The speech picture is drawn over the panel, in the space the moved labels leave.
        ok &= p.Shot(out + file, "scr_SpeechPanel", scene, [&] {
            if (place.Picture)
                p.DrawPlain(place.Picture, place.X, place.Y, place.Scale);
        });
    }
    return ok ? 0 : 1;
}

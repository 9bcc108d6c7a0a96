/*
 * Runs the game's form: start-up and shut-down, the frame loop, input, sound and the score store.
 * FormCreate brings up the device, whose callback loads the archives, and then the UI, sound,
 * settings and sprite engine, with later steps using what earlier ones set up. TimerTimer hands
 * the current state to RenderScreen, while DeviceRender runs the draw steps listed for that state.
 * Keys and mouse events go to the topmost message box if one is up, otherwise to the GUI and,
 * during a level, the board. FormDestroy takes it all down again, with the device last.
 */
#include "app/TForm1.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <exception>

#include <SDL.h>

#include "app/DrawTable.h"
#include "app/GameFolder.h"
#include "app/LevelInfo.h"
#include "app/Random.h"
#include "app/TextCodec.h"
#include "board/Board.h"
#include "board/TCursor.h"
#include "board/TGameEngine.h"
#include "board/THelpWnd.h"
#include "board/TLevelTarget.h"
#include "board/TSpeechPicture.h"
#include "particles/TXParticleManager.h"
#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TApplication.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiMessageBox.h"
#include "profiles/ProfileState.h"
#include "profiles/Settings.h"
#include "screens/GameState.h"
#include "screens/LinkOpening.h"
#include "screens/ScreenRoutines.h"
#include "screens/Share.h"
#include "screens/TGuiEdit.h"


namespace vosk {

TForm1* Form1 = nullptr;
TApplication* Application = nullptr;
// Engine and ShareScreen are borrowed pointers: the form's m_engine and m_shareScreen own the
// objects. FormDestroy clears both before it destroys what they point at.
TGameEngine* Engine = nullptr;
TCursor* Cursor = nullptr;
TShareScreen* ShareScreen = nullptr;
int32_t WindowFrameX = 0;
int32_t WindowFrameY = 0;
FMUSIC_MODULE* MenuMusic = nullptr;
FMUSIC_MODULE* LevelMusic = nullptr;
FMUSIC_MODULE* ScoreMusic = nullptr;

namespace {

struct TSoundFile {
    const char* Name;
    const char* File;
};

// The order ties each row to a slot: LoadSounds opens row i into Sounds[i] and PlaySound looks a
// name up by the same index. Sounds must therefore have no more slots than this table has rows.
constexpr TSoundFile SoundFiles[9] = {
    { "check", "Sounds/check.wav" },
    { "lineready", "Sounds/lineready.wav" },
    { "startlevel", "Sounds/startlevel.wav" },
    { "gameover", "Sounds/gameover.wav" },
    { "stagecomplete", "Sounds/stagecomplete.wav" },
    { "layerexplode", "Sounds/layerexplode.wav" },
    { "exchangefail", "Sounds/exchangefail.wav" },
    { "timeending", "Sounds/timeending.wav" },
    { "bonustaken", "Sounds/bonustaken.wav" },
};

// Directions come in opposite pairs, 1 with 2 and 3 with 4. Another value gives 0, which
// BoardClick reads in MoveDir as a cell at rest.
constexpr uint8_t OppositeDir(uint8_t dir)
{
    switch (dir) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

} // namespace

TForm1::TForm1()
    : GuiBase(std::make_unique<TGuiBase>())
    , Players(vosk::Players)
    , HighScores(vosk::HighScores)
    , Engine(vosk::Engine)
    , Cursor(vosk::Cursor)
    , FreeCharKeys(m_freeKeys.Chars)
    , FreeSpecialKeys(m_freeKeys.Special)
{
    Device.Width = 800;
    Device.Height = 600;
    Device.VSync = true;
    Device.Caption = "Vosk Adrift";
    Device.OnInitialize = [this](bool& success) { DeviceInitialize(success); };
    Device.OnRender = [this] { DeviceRender(); };
    Timer.MaxFPS = 100;
    // The timer stays off until DeviceInitialize has loaded all the archives, so no timer frame
    // runs on half-loaded images or fonts.
    Timer.Enabled = false;
    Timer.OnTimer = [this] { TimerTimer(); };
    Timer1.Interval = 1000;
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

TForm1::~TForm1()
{
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void TForm1::FormCreate()
{
    GameState = gsExitToMenu;

    // 1. The device, whose initialisation loads the archives.
    if (!Device.Initialize()) {
        // m_initError is preferred because DeviceInitialize fills it with the reason an archive
        // failed. It is empty when the device failed for a reason of its own, and then the
        // device's error is shown.
        FailStart(m_initError.empty() ? Device.LastError() : m_initError);
        return;
    }

    // 2, 3. The UI file and the button handlers. Without the UI the screens have no controls,
    // and a game that can be neither played nor left is no game: that start fails too.
    if (!LoadUi())
        return;
    BindMenuHandlers();

    // 4. The sound library; without an audio device the game runs silent.
    FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
    FSOUND_SetDriver(0);
    FSOUND_SetMixer(FSOUND_MIXER_QUALITY_AUTODETECT);
    // Output, driver and mixer are chosen before this call because FMOD takes those settings only
    // before it starts. It asks for 44100 Hz and 64 software channels.
    FSOUND_Init(44100, 64, 0);

    // 5 to 8. Key sets, defaults, the settings file, the bound keys.
    m_freeKeys.Reset();
    FreeKeys = &m_freeKeys;
    // The defaults come before LoadConfig so that what the file sets wins. TakeBoundKeys comes
    // last because it reads KeyCodes.
    SetProfileDefaults();
    SetScore(0);
    LoadConfig();
    TakeBoundKeys();

    // 9, 10. The window and the canvas.
    WindowFrameX = 12;
    WindowFrameY = 25;
    PlaceWindow();
    if (MyCanvas)
        MyCanvas->SetAntialias(UseAntialias);

    // 11. The game's sprite engine.
    m_engine = std::make_unique<TGameEngine>();
    Engine = static_cast<TGameEngine*>(m_engine.get());
    Engine->Fonts = &Fonts;
    m_engine->Images = &Images;
    m_engine->Canvas = MyCanvas;

    // 12 to 15.
    if (PlayerIndex >= 0 && PlayerIndex < MaxPlayers)
        PlayerName = vosk::Players[PlayerIndex];
    // Needs the sound library started and the settings loaded, since StartMusic applies
    // MusicVolume to the songs.
    StartMusic();
    LoadSounds();
    EnterScreen(gsLogo);

    // 16 to 20.
    SDL_ShowCursor(SDL_DISABLE);
    CreateParticles();
    // The cursor is spawned by the engine, so m_engine must exist by now. FormDestroy clears this
    // pointer before it resets the engine.
    Cursor = &m_engine->Spawn<TCursor>();
    Randomize();
    m_shareScreen = std::make_unique<TShareScreen>();
    ShareScreen = m_shareScreen.get();
    ShareScreen->Load(&Fonts);

    // From here on FormDestroy also frees the songs and sound streams and closes the sound
    // library. After a failed start the flag is still false and that part is skipped.
    m_created = true;
    // The handler captures this form, so FormDestroy takes it back before the form's parts go.
    SetInGameMessageBox([this](const std::string& caption, const std::string& text) {
        return ShowMessageBox(caption, text);
    });
}

void TForm1::FailStart(const std::string& why)
{
    // DeviceInitialize may already have switched the timer on, as when the archives load but the
    // UI file does not. It must stop before the device is finalized.
    Timer.Enabled = false;
    if (!why.empty())
        ReportProblem("%s", why.c_str());
    // The half-made window goes first: the system's box then stands alone, and shows in a
    // process that a signal ends with the game.
    Device.Finalize();
    ShowMessage("Vosk Adrift", FailedStartText(DataFolders));
}

bool TForm1::LoadUi()
{
    static const char* const UiFile = "Data/gfx.zqv";
    // MyCanvas, Images and Fonts are ready here because DeviceInitialize filled them in during
    // Device.Initialize.
    GuiBase->Attach(MyCanvas, &Images, &Fonts);
    // The edit box lives outside the GUI layer; registering it here also keeps its code linked.
    TGuiEdit::Register();
    TGuiTaskbar& taskbar = GuiBase->Taskbar();
    if (taskbar.LoadFromFile(UiFile))
        return true;
    // The taskbar has said why the file did not load; this says what that means.
    FailStart(std::string(UiFile) + ": the game has no controls without its UI file");
    return false;
}

// Called back from Device.Initialize. It works through the loads in order and stops at the first
// failure, leaving the reason in m_initError for FormCreate. The timer is enabled only if every
// load succeeded.
void TForm1::DeviceInitialize(bool& success)
{
    MyCanvas = &Device.Canvas();
    m_initError.clear();
    struct TLoad {
        bool Images;
        TASDb* Source;
    };
    // Images and fonts are separate passes over the first two archives, while the third is read
    // for fonts alone. The IsOpen test below lets the second pass reuse an archive that the first
    // has opened.
    const TLoad loads[5] = {
        { true, &Archive }, { false, &Archive }, { true, &Archive2 }, { false, &Archive2 },
        { false, &Archive3 },
    };
    success = true;
    for (const TLoad& load : loads) {
        // Whatever goes wrong inside a load, even an exception from below, is a broken archive
        // and takes the failed-start path with its reason.
        try {
            if (!load.Source->IsOpen() && !load.Source->Open()) {
                m_initError = load.Source->LastError();
                success = false;
                break;
            }
            const bool loaded = load.Images ? Images.LoadFromArchive(*load.Source)
                                            : Fonts.LoadFromArchive(*load.Source);
            if (!loaded) {
                m_initError = load.Images ? Images.LastError() : Fonts.LastError();
                success = false;
                break;
            }
        } catch (const std::exception& e) {
            m_initError = load.Source->FileName() + ": " + e.what();
            success = false;
            break;
        }
    }
    Timer.Enabled = success;
}

// Strikes the keys that are already bound off the free-key sets. A code below 256 found in
// SpecialKeySet leaves the special set. Other codes are cut to their low byte, raised to upper
// case and looked up as characters: 0x0141 becomes 0x41, 'A', and so does a 0x61 that is not a
// special key.
void TForm1::TakeBoundKeys()
{
    const TKeySet& special = SpecialKeySet;
    const TKeySet& chars = CharKeySet;
    for (int i = 0; i < KeyCount && i < MaxKeyCodes; ++i) {
        const uint16_t k = KeyCodes[i];
        if (k < 256 && special.test(k)) {
            FreeSpecialKeys.reset(k);
            continue;
        }
        uint8_t c = uint8_t(k & 0xFF);
        if (c >= 'a' && c <= 'z')
            c = uint8_t(c - 'a' + 'A');
        if (chars.test(c))
            FreeCharKeys.reset(c);
    }
}

void TForm1::PlaceWindow()
{
    SDL_Window* window = Device.Window();
    if (!window)
        return;
    if (!Device.Windowed()) {
        SDL_SetWindowPosition(window, 0, 0);
        return;
    }
    Device.CentreWindow();
}

void TForm1::StartMusic()
{
    MenuMusic = FMUSIC_LoadSong("Sounds/1.xm");
    LevelMusic = FMUSIC_LoadSong("Sounds/2.xm");
    ScoreMusic = FMUSIC_LoadSong("Sounds/3.xm");
    for (FMUSIC_MODULE* song : { MenuMusic, LevelMusic, ScoreMusic }) {
        FMUSIC_SetMasterVolume(song, MusicVolume);
        FMUSIC_SetLooping(song, true);
    }
    FMUSIC_PlaySong(MenuMusic);
}

void TForm1::CreateParticles()
{
    // This global is a plain owning pointer, deleted in FormDestroy. DrawParticles returns early
    // while it is null, so frames before this point draw no particles.
    ParticleManager = new TXParticleManager();
    ParticleManager->Canvas = MyCanvas;
    ParticleManager->Image = Images.Image("particles");
    ParticleManager->LoadTemplates(Archive);
    ParticleManager->LoadTemplates(Archive2);
}

// Answers whether the window may close now, which is so only on the exit screen once its countdown
// is 0. Elsewhere a close request moves the game one screen on and returns false: a level or a
// pause goes to gsExitToMenu, the menu screens listed go to gsExitGame. States not listed ignore
// the request.
bool TForm1::FormCloseQuery()
{
    bool canClose = false;
    switch (GameState) {
    case gsExitScreen:
        // A form that never built its exit screen has no countdown to wait for.
        canClose = !ShareScreen || ShareScreen->Countdown == 0;
        break;
    case gsLevel:
        EnterScreen(gsExitToMenu);
        break;
    case gsPause:
        // The pause is left first, so its screen is taken down before the next one is entered.
        LeaveScreen(gsPause);
        EnterScreen(gsExitToMenu);
        break;
    case gsMainMenu:
    case gsHelp:
    case gsOptions:
    case gsHighScore:
    case gsClearScores:
    case gsChooseDifficulty:
    case gsChangePlayer:
    case gsDeletePlayer:
    case gsSound:
    case gsGraphics:
        LeaveScreen(GameState);
        EnterScreen(gsExitGame);
        break;
    default:
        break;
    }
    return canClose;
}

void TForm1::FormClose()
{
    SaveConfig();
    OpenPlayUrl(Device.Window());
    if (Application)
        Application->Terminate();
}

void TForm1::FormQuit()
{
    // A signal or a logout: the settings are kept, nothing is opened on a desktop that is
    // going away.
    SaveConfig();
    if (Application)
        Application->Terminate();
}

void TForm1::FormDestroy()
{
    // The destructor calls this too, so the flag makes a second call do nothing after an explicit
    // one.
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_messageBoxes.clear();
    if (m_created) {
        SetInGameMessageBox(nullptr);
        // Songs and streams are freed before FSOUND_Close shuts down the library they belong to.
        FMUSIC_FreeSong(MenuMusic);
        FMUSIC_FreeSong(LevelMusic);
        FMUSIC_FreeSong(ScoreMusic);
        MenuMusic = LevelMusic = ScoreMusic = nullptr;
        for (TSoundSlot& slot : Sounds) {
            FSOUND_Stream_Close(slot.Stream);
            slot = {};
        }
        FSOUND_Close();
    }
    delete ParticleManager;
    ParticleManager = nullptr;
    // What holds textures goes before the renderer does.
    if (FreeKeys == &m_freeKeys)
        FreeKeys = nullptr;
    // The controls go while the canvas, images and fonts they were attached to still exist. Only
    // then does the GUI drop its pointers to those.
    GuiBase->Taskbar().ClearChildren();
    GuiBase->Attach(nullptr, nullptr, nullptr);
    Cursor = nullptr;
    Engine = nullptr;
    m_engine.reset();
    // The global is cleared only if it still points at this form's own screen. FreeKeys above is
    // treated the same way.
    if (ShareScreen == m_shareScreen.get())
        ShareScreen = nullptr;
    m_shareScreen.reset();
    Fonts.Clear();
    Images.Clear();
    Device.Finalize();
    MyCanvas = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frame loop and the one-second clock

void TForm1::TimerTimer()
{
    // RenderScreen runs before the flags are cleared, so a key release recorded by FormKeyUp can
    // be seen by the screen's next frame and does not carry over into the one after.
    RenderScreen(GameState);
    if (TGuiMessageBox* box = TopBox())
        box->Update();
    ClearKeyReleased();
}

void TForm1::DeviceRender()
{
    // A LastFrameTick of 0 means no frame has been drawn yet, and the first step is 0. Later steps
    // are capped at 0.001: a frame 16 ms after the last would give 0.016 but moves things by
    // 0.001. The unsigned difference stays right when the tick count wraps round.
    if (LastFrameTick != 0) {
        const uint32_t elapsed = GetTickCount() - LastFrameTick;
        m_dt = float(elapsed) * 0.001f;
        if (m_dt > 0.001f)
            m_dt = 0.001f;
    } else {
        m_dt = 0;
    }
    LastFrameTick = GetTickCount();

    for (TDrawStep step : DrawStepsFor(GameState, ShowEndGame)) {
        if (DrawRecorder)
            DrawRecorder->push_back(step);
        // The boxes that are up lie over the whole screen, under the cursor alone.
        if (step == TDrawStep::Cursor)
            for (const auto& box : m_messageBoxes)
                box->Draw();
        RunDrawStep(step);
    }
}

// Runs a box and returns true once it has been answered. False means there is no application or
// canvas to show it with, so nothing was shown. While the game is ending it returns true at once
// without a box.
bool TForm1::ShowMessageBox(const std::string& caption, const std::string& text)
{
    if (!Application || !MyCanvas)
        return false;
    // A game that is ending shows nothing more.
    if (Application->Terminated())
        return true;
    // A box shown from inside another's loop stands over it, and is answered first.
    m_messageBoxes.push_back(std::make_unique<TGuiMessageBox>(caption, text));
    // The vector holds pointers, so this reference stays good if a nested call adds another box
    // and the vector reallocates. Nested boxes are popped before control returns here, which makes
    // the last element this box again.
    TGuiMessageBox& box = *m_messageBoxes.back();
    box.Attach(MyCanvas, &Images, &Fonts);
    // Tells the new box where the pointer already is, since no move event need come before the
    // first click.
    box.MouseMove(TMouse::X(), TMouse::Y(), 0);
    Application->RunModal([&box] { return box.Answered(); });
    m_messageBoxes.pop_back();
    // What is under it now learns where the pointer went meanwhile.
    if (TGuiMessageBox* under = TopBox())
        under->MouseMove(TMouse::X(), TMouse::Y(), 0);
    else
        GuiBase->MouseMove(TMouse::X(), TMouse::Y(), TMouseButton::mbLeft, 0);
    return true;
}

TGuiMessageBox* TForm1::TopBox() const
{
    return m_messageBoxes.empty() ? nullptr : m_messageBoxes.back().get();
}

// Advances all particles by step and draws them if asked. A system named "dontpaint" is advanced
// like the others but never drawn here.
void TForm1::DrawParticles(float step, bool draw)
{
    if (!ParticleManager)
        return;
    ParticleManager->Update(step);
    if (!draw || !MyCanvas)
        return;
    for (int i = 0; i < ParticleManager->Count(); ++i) {
        auto* system = ParticleManager->Items(i);
        if (system && system->Name != "dontpaint")
            system->Draw(*MyCanvas, 0, 0);
    }
}

void TForm1::RunDrawStep(TDrawStep step)
{
    switch (step) {
    case TDrawStep::MoveDt:
        if (m_engine)
            m_engine->Move(m_dt);
        break;
    case TDrawStep::MoveFixed:
        if (m_engine)
            m_engine->Move(0.001);
        break;
    case TDrawStep::Purge:
        if (m_engine)
            m_engine->Dead();
        break;
    case TDrawStep::Sprites:
        if (Engine)
            Engine->DrawHud();
        break;
    case TDrawStep::Bar: {
        // Levels stops the program on an index out of range, so the level number is tested before
        // it is used. Timer1Timer has the same test.
        if (CurrentLevel < 1 || CurrentLevel > LevelCount || !MyCanvas)
            break;
        const float g = Levels[CurrentLevel].GaugeValue;
        TAsphyreImage* image = Images.Image("progressbar");
        if (image && g > 0) {
            // The left edge stays at 495 and the right edge follows the gauge: a value of 55 ends
            // the bar at 550, the full 110 at 605.
            const TPoint4 quad { { { 495, 540 }, { 495 + g, 540 }, { 495 + g, 564 }, { 495, 564 } } };
            MyCanvas->TexMap(image, quad, Color4(ColorWhite), 0, EffectBlend);
        }
        break;
    }
    case TDrawStep::Title:
        if (MyCanvas)
            MyCanvas->DrawScaled(Images.Image("title"), 118, 25, 0.7f, 0.7f, 0, ColorWhite, EffectBlend);
        break;
    case TDrawStep::LogoZqvw:
        if (MyCanvas)
            MyCanvas->Draw(Images.Image("logo_zqvw"), 660, 520, 0, EffectBlend);
        break;
    case TDrawStep::Gui:
        GuiBase->Draw();
        break;
    case TDrawStep::CursorMove:
        if (Cursor)
            Cursor->Move(0.001);
        break;
    case TDrawStep::Cursor:
        if (Cursor)
            Cursor->Draw();
        break;
    case TDrawStep::ParticlesLevel:
        // m_dt is at most 0.001, so this step reaches at most 0.01, the fixed step used by the
        // other particle cases.
        DrawParticles(10 * m_dt, true);
        break;
    case TDrawStep::ParticlesFixed:
        DrawParticles(0.01f, true);
        break;
    case TDrawStep::ParticlesUpdateOnly:
        DrawParticles(0.01f, false);
        break;
    case TDrawStep::PauseText:
        if (TAsphyreFont* font = Fonts.Font("zagolovki"); font && MyCanvas) {
            // A dark rim under the red word keeps it legible over red and pink pieces.
            constexpr TColor Rim = 0xE0200C0C;
            constexpr int Offsets[8][2] = { { -2, 0 }, { 2, 0 }, { 0, -2 }, { 0, 2 }, { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
            for (const auto& offset : Offsets)
                font->TextOut(*MyCanvas, "PAUSE", 350.0f + offset[0], 290.0f + offset[1], Rim, Rim);
            font->TextOut(*MyCanvas, "PAUSE", 350, 290, 0xFF1721FC, 0xFF1721FC);
        }
        break;
    case TDrawStep::EndGame:
        if (MyCanvas)
            MyCanvas->Draw(Images.Image("endgame"), 0, 0, 0, EffectOpaque);
        break;
    case TDrawStep::HowToPlayPage: {
        // Page 0 shows "2.help" and page 1 shows "3.help". For another value the pointer stays
        // null and nothing is drawn.
        const char* page = HowToPlayPage == 0 ? "2.help" : HowToPlayPage == 1 ? "3.help" : nullptr;
        if (page && MyCanvas)
            MyCanvas->Draw(Images.Image(page), 248, 208, 0, EffectBlend);
        break;
    }
    case TDrawStep::HelpAgain:
        if (HelpWnd.Alive())
            HelpWnd->Draw();
        break;
    case TDrawStep::SpeechAgain: {
        const TGuiControl* panel = GuiBase->FindControl("scr_SpeechPanel");
        // The picture is redrawn only while the panel is visible and stands exactly at 222. At any
        // other position this step leaves it alone.
        if (panel && panel->Left() == 222 && panel->Visible && SpeechPicture.Alive())
            SpeechPicture->Draw();
        break;
    }
    case TDrawStep::LevelTarget:
        if (LevelTargetSprite.Alive() && LevelTargetSprite->Name == "LevelTarget") {
            // The trail is drawn before the target so that the target lies on top of it.
            if (LevelTargetSprite->HasTrail && MyCanvas)
                if (TXParticleSystem* trail = LevelTargetSprite->Trail())
                    trail->Draw(*MyCanvas, 0, 0);
            LevelTargetSprite->Draw();
        }
        break;
    case TDrawStep::ShareUpdate:
        if (ShareScreen)
            ShareScreen->Update();
        break;
    case TDrawStep::ShareDraw:
        if (ShareScreen && MyCanvas)
            ShareScreen->Draw(*MyCanvas, Fonts);
        break;
    }
}

// Fires once a second and counts down the current level's time. At 3 seconds left the scr_LevelMix
// form is hidden. From 10 down, each tick plays a sound and changes the clock font's scale, 1.2 on
// even seconds and 1.0 on odd ones. The tick from 1 to 0 still counts as such a second; the next
// one finds 0, stops the timer and sets TimeOut. On the exit screen the same timer drives
// ShareScreen.
void TForm1::Timer1Timer()
{
    if (GameState == gsLevel) {
        if (CurrentLevel < 1 || CurrentLevel > LevelCount)
            return;
        int32_t& t = Levels[CurrentLevel].TimeLeft;
        if (t > 0) {
            --t;
            if (t == 3)
                if (TGuiControl* form = GuiBase->FindControl("scr_LevelMix")) {
                    form->SetVisible(false);
                    form->SendToBack();
                }
            if (t <= 10) {
                PlaySound("timeending");
                if (TAsphyreFont* font = Fonts.Font("VerdanaIB[Aa]16_time"))
                    font->Scale = t % 2 == 0 ? 1.2f : 1.0f;
            }
        } else {
            Timer1.SetEnabled(false);
            if (Engine)
                Engine->TimeOut = 1;
        }
    } else if (GameState == gsExitScreen && ShareScreen) {
        ShareScreen->Tick();
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void TForm1::FormKeyDown(uint16_t key, uint8_t shift)
{
    if (TGuiMessageBox* box = TopBox()) {
        box->KeyDown(key, shift);
        return;
    }
    GuiBase->KeyDown(key, shift);
}

void TForm1::FormKeyUp(uint16_t key, uint8_t shift)
{
    // The box's keys are no screen's: the screen behind never sees them released.
    if (TGuiMessageBox* box = TopBox()) {
        box->KeyUp(key, shift);
        return;
    }
    // The limit keeps the index within the byte-sized key codes. A larger code is not recorded but
    // still reaches the GUI.
    if (key <= 255)
        KeyReleased[key] = true;
    GuiBase->KeyUp(key, shift);
}

void TForm1::FormKeyPress(char ch)
{
    if (!TopBox())
        GuiBase->KeyPress(ch);
}

void TForm1::ClearKeyReleased()
{
    KeyReleased.fill(false);
}

void TForm1::FormMouseDown(TMouseButton button, uint8_t shift, int x, int y)
{
    // Pattern 1 is shown while a button is held and 0 after release. This comes before the box
    // test because the cursor is drawn above the boxes and must react there too.
    if (Cursor)
        Cursor->SetPatternIndex(1);
    if (TGuiMessageBox* box = TopBox()) {
        box->MouseDown(x, y, button, shift);
        return;
    }
    GuiBase->MouseDown(x, y, button, shift);
}

void TForm1::FormMouseUp(TMouseButton button, uint8_t shift, int x, int y)
{
    if (Cursor)
        Cursor->SetPatternIndex(0);
    if (TGuiMessageBox* box = TopBox()) {
        box->MouseUp(x, y, button, shift);
        return;
    }
    if (GameState == gsExitScreen && ShareScreen)
        ShareScreen->MouseRelease();
    // The board is served before the GUI. If a GUI handler entered gsLevel first, the same click
    // would also land on the new board.
    if (GameState == gsLevel && Engine && Engine->TakesClicks())
        BoardClick();
    GuiBase->MouseUp(x, y, button, shift);
}

void TForm1::FormMouseMove(uint8_t shift, int x, int y)
{
    if (TGuiMessageBox* box = TopBox()) {
        box->MouseMove(x, y, shift);
        return;
    }
    GuiBase->MouseMove(x, y, TMouseButton::mbLeft, shift);
}

void TForm1::FormMinimize()
{
    if (GameState == gsLevel)
        EnterScreen(gsPause);
}

// Handles a click on the hovered cell, skipping cells that are removed or moving. With nothing
// selected, the cell becomes the selection. If GetSwapDirection accepts it with the selected cell,
// the swap starts. Otherwise every selection is cleared, and the clicked cell does not become the
// new one.
void TForm1::BoardClick()
{
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            TBoardCell& c = Board[x][y];
            if (c.Removed || c.MoveDir != 0 || !c.Hovered)
                continue;
            uint8_t sx = 0, sy = 0;
            if (!Engine->FindSelected(sx, sy)) {
                Engine->SelectState = 1;
                c.Selected = 1;
                return;
            }
            if (TGameEngine::GetSwapDirection(x, y, sx, sy, Engine->SwapDir)) {
                // SelectState 2 or more means a swap is already under way, so no second one is
                // started.
                if (Engine->SelectState >= 2)
                    continue;
                TBoardCell& s = Board[sx][sy];
                Engine->SelectState = 2;
                c.Selected = 1;
                // The two cells move towards each other: if SwapDir is 1, the clicked cell gets 1
                // and the selected cell gets 2. The directions and both positions are also kept in
                // Engine, apart from the cells themselves.
                c.MoveDir = Engine->SwapDir;
                s.MoveDir = OppositeDir(Engine->SwapDir);
                Engine->SelectedDir = s.MoveDir;
                Engine->ClickedDir = c.MoveDir;
                Engine->ClickedX = uint8_t(x);
                Engine->ClickedY = uint8_t(y);
                Engine->SelectedX = sx;
                Engine->SelectedY = sy;
                return;
            }
            for (auto& column : Board)
                for (TBoardCell& cell : column)
                    cell.Selected = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sound

void TForm1::LoadSounds()
{
    for (size_t i = 0; i < Sounds.size(); ++i) {
        Sounds[i].Stream = FSOUND_Stream_Open(SoundFiles[i].File, FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO, 0, 0);
        Sounds[i].Channel = -1;
        Sounds[i].Playing = false;
    }
}

// Plays a sound by its table name, with one channel per sound: if the slot is marked as playing,
// its stream is stopped and started afresh. A name not in the table makes no sound, though
// SoundRecorder, when set, still receives it.
void TForm1::PlaySound(const std::string& name)
{
    if (SoundRecorder)
        SoundRecorder->push_back(name);
    for (size_t i = 0; i < Sounds.size(); ++i) {
        if (name != SoundFiles[i].Name)
            continue;
        TSoundSlot& slot = Sounds[i];
        if (slot.Playing) {
            FSOUND_Stream_Stop(slot.Stream);
            slot.Channel = -1;
            slot.Playing = false;
        }
        slot.Channel = FSOUND_Stream_Play(FSOUND_FREE, slot.Stream);
        slot.Playing = slot.Channel >= 0;
        // The volume belongs to the channel, whose number is known only after the stream has been
        // started.
        FSOUND_SetVolume(slot.Channel, EffectsVolume);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Level records and the score store

void TForm1::InitLevels()
{
    for (int level = 1; level <= LevelCount; ++level) {
        TLevelInfo& info = Levels[level];
        // Five consecutive kinds starting at level - 1, wrapping after 15: level 1 gets 0 to 4,
        // level 14 gets 13, 14, 15, 0, 1.
        for (int k = 0; k < 5; ++k)
            info.PieceKinds[k] = uint8_t((level - 1 + k) % 16);
        // The highest level gives 4 x 16 = 64, well within the byte.
        info.LayersTotal = uint8_t(4 * level);
        info.LayersCleared = 0;
        info.ProgressPercent = 0;
        info.GaugeValue = 0;
        // By level 16 the times have grown to 240 seconds on easy, 180 on medium and 120 for the
        // rest.
        switch (Difficulty) {
        case 0: info.TimeLeft = 60 + 12 * (level - 1); break;
        case 1: info.TimeLeft = 30 + 10 * (level - 1); break;
        default: info.TimeLeft = 15 + 7 * (level - 1); break;
        }
    }
}

// The score is stored as its digits padded with '%' to a multiple of ten, encoded. Both ways
// run in the frame loop (the HUD reads it every frame), so they build no string.
void TForm1::SetScore(int32_t score)
{
    // Twenty characters are enough for any score: the longest int32_t, -2147483648, takes 11 and
    // is padded to 20.
    std::array<char, 20> text {};
    const size_t digits = size_t(std::to_chars(text.data(), text.data() + text.size(), score).ptr - text.data());
    // Rounds up to the next multiple of ten: 1250 has 4 digits, (4 + 9) / 10 * 10 is 10, and the
    // text becomes "1250%%%%%%".
    const size_t length = (digits + 9) / 10 * 10;
    std::fill(text.begin() + std::ptrdiff_t(digits), text.begin() + std::ptrdiff_t(length), '%');
    std::array<char, 32> code {};
    const size_t n = TextCodec::EncodeInto({ text.data(), length }, code);
    EncodedScore.assign(code.data(), n);
}

int32_t TForm1::GetScore() const
{
    std::array<char, 32> text {};
    // The minimum keeps n inside the buffer, whatever length DecodeInto returns. The loop below
    // then strips the padding from the end.
    size_t n = std::min(TextCodec::DecodeInto(EncodedScore, text), text.size());
    while (n > 0 && text[n - 1] == '%')
        --n;
    int32_t value = 0;
    // If the text is empty or holds no valid number, from_chars leaves value as it was and the
    // score reads as 0.
    std::from_chars(text.data(), text.data() + n, value);
    return value;
}

} // namespace vosk

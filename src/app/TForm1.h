#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/RangeArray.h"
#include "app/TSoundSlot.h"
#include "platform/Input.h"
#include "platform/SpriteRef.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImages.h"
#include "platform/TAsphyreTimer.h"
#include "platform/TIdHTTP.h"
#include "platform/TSpriteEngine.h"
#include "platform/TTimer.h"
#include "platform/gui/TGuiBase.h"
#include "profiles/THighScoreRow.h"
#include "screens/KeySets.h"

namespace vosk {

class TApplication;
class TAsphyreCanvas;
class TCursor;
class TElement;
class TGameEngine;
class TGuiMessageBox;
class TMenuSprite;
class TShareScreen;
class TXParticleManager;
struct FMUSIC_MODULE;
enum class TDrawStep : uint8_t;

// The game's single window and root object: owns the framework components, carries the
// running game's state in its fields and receives every event that drives the game.
class TForm1 : public TFormEvents {
public:
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Components, in declaration order.
    TAsphyreDevice Device;
    TAsphyreTimer Timer;
    TAsphyreCanvas* MyCanvas = nullptr; // the device's canvas, set once the device is up
    TAsphyreImages Images;
    TAsphyreFonts Fonts;
    TASDb Archive { "Data/data.zqv" };
    std::unique_ptr<TGuiBase> GuiBase;
    TIdHTTP IdHTTP1;
    TTimer Timer1;
    TASDb Archive2 { "Data/gdata.zqv" };
    TASDb Archive3 { "Data/data1.zqv" };

    // Fields, in declaration order. Players, HighScores, Engine and Cursor are the globals of
    // the same names (the profile code and the sprites reach them without the form).
    std::array<bool, 256> KeyReleased {};
    TRangeArray<std::string, 0, 9>& Players;
    int32_t HelpPage = 0;
    int32_t HelpPageLimit = 0;
    uint8_t SpeechPage = 0;
    uint8_t SpeechPageCount = 0;
    TRangeArray<THighScoreRow, 1, 10>& HighScores;
    std::array<TSoundSlot, 9> Sounds {};
    TGameEngine*& Engine;
    TCursor*& Cursor;
    TKeySet& FreeCharKeys;    // the key-capture boxes' FreeKeys holder, by its two sets
    TKeySet& FreeSpecialKeys;
    SpriteRef<TMenuSprite> LogoSprite;
    int32_t FrameCount = 0;
    float SlideSpeed = 0;
    bool PanelArrived = false;
    bool PageShown = false;
    bool Quitting = false;
    uint16_t LevelTimeShown = 0;
    bool ShowEndGame = false;
    std::string EncodedScore;
    int32_t HowToPlayPage = 0;
    SpriteRef<TElement> MapElement;
    bool HeroSliding = false;

    // The system millisecond count at the previous render; 0 before the first.
    uint32_t LastFrameTick = 0;
    // When set, DeviceRender appends every drawing step it runs (for tests and the harness).
    std::vector<TDrawStep>* DrawRecorder = nullptr;
    // When set, PlaySound appends every name it is asked for (for tests and the harness).
    std::vector<std::string>* SoundRecorder = nullptr;

    // Start-up, device, close and shut-down.
    void FormCreate();
    void DeviceInitialize(bool& success);
    bool FormCloseQuery() override;
    void FormClose() override;
    void FormQuit() override;
    void FormDestroy();
    // True once FormCreate ran to its end; false when the device failed.
    bool Created() const { return m_created; }
    // The folders looked in for the game's data before start-up (ChooseGameFolder), which a
    // failed start names; empty: the working directory alone.
    std::vector<std::filesystem::path> DataFolders;
    // The game's sprite engine by its base (Engine is the same object once the board is in).
    TSpriteEngine* SpriteEngine() const { return m_engine.get(); }

    // The frame event, the device's render event and the one-second clock.
    void TimerTimer();
    void DeviceRender();
    void Timer1Timer();
    // The frame time step of the current render (seconds, 0 or 0.001).
    float FrameStep() const { return m_dt; }

    // Input.
    void FormKeyDown(uint16_t key, uint8_t shift) override;
    void FormKeyUp(uint16_t key, uint8_t shift) override;
    void FormKeyPress(char ch) override;
    void FormMouseDown(TMouseButton button, uint8_t shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, uint8_t shift, int x, int y) override;
    void FormMouseMove(uint8_t shift, int x, int y) override;
    void FormMinimize() override;
    void ClearKeyReleased();

    // Sound.
    void PlaySound(const std::string& name);
    void LoadSounds();

    // Level records and the score store.
    void InitLevels();
    void SetScore(int32_t score);
    int32_t GetScore() const;

    // The game's own message box over the screen it is on: held here until answered, while
    // the frame loop runs on nested (a modal box); it takes every key and click meanwhile. A
    // desktop quit closes it and ends the game once the caller has returned. False, with
    // nothing shown, when there is no frame loop to show it in.
    bool ShowMessageBox(const std::string& caption, const std::string& text);
    // The box that is up (the top one), or null.
    const TGuiMessageBox* MessageBox() const { return TopBox(); }

    // Start-up step 8: the first KeyCount bound keys leave the free sets.
    void TakeBoundKeys();
    // A window, frame included, in the middle of its desktop (halves to the even neighbour);
    // full screen at the origin.
    void PlaceWindow();

private:
    // The failed start: the reason on stderr, the error box, and nothing more runs.
    void FailStart(const std::string& why);
    bool LoadUi();
    void StartMusic();
    void CreateParticles();
    void BoardClick();
    void RunDrawStep(TDrawStep step);
    void DrawParticles(float step, bool draw);
    TGuiMessageBox* TopBox() const;

    TFreeKeys m_freeKeys;
    std::unique_ptr<TSpriteEngine> m_engine; // the game engine, held by its base
    std::unique_ptr<TShareScreen> m_shareScreen; // kept to the end, like the engine
    std::vector<std::unique_ptr<TGuiMessageBox>> m_messageBoxes; // the last is on top
    std::string m_initError;

    bool m_created = false;
    bool m_destroyed = false;
    float m_dt = 0;
};

extern TForm1* Form1;
extern TApplication* Application;

// Long-lived objects created at start-up.
extern TGameEngine* Engine;
extern TCursor* Cursor;
extern TXParticleManager* ParticleManager;
extern TShareScreen* ShareScreen; // null until start-up builds the exit screen

// Offsets of the client area inside the window (0 in full screen).
extern int32_t WindowFrameX;
extern int32_t WindowFrameY;

// The three looping songs.
extern FMUSIC_MODULE* MenuMusic;
extern FMUSIC_MODULE* LevelMusic;
extern FMUSIC_MODULE* ScoreMusic;

} // namespace vosk

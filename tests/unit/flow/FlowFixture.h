#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelInfo.h"
#include "app/Random.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/TGameEngine.h"
#include "board/TLevelTarget.h"
#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"
#include "board/TPanel.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "platform/TSprite.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiLabel.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"
#include "screens/TGuiEdit.h"

namespace vosk::test {

// The flow screens on a main form that was never started: no device (frames are not drawn and
// sprites move only when a test moves them), the game's own UI file, a sprite engine of our
// own and every sound the form is asked for recorded.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_form = std::make_unique<TForm1>();
        Form1 = m_form.get();
        m_engine = std::make_unique<TGameEngine>();
        Engine = m_engine.get();
        Form1->SoundRecorder = &Sounds;
        m_engine->SoundRecorder = &Sounds;
        TGuiEdit::Register();
        const std::string ui = std::string(VOSK_GAME_DIR) + "/Data/gfx.zqv";
        ASSERT_TRUE(Form1->GuiBase->Taskbar().LoadFromFile(ui)) << "cannot load " << ui;
        CurrentLevel = 2;
        Difficulty = 0;
        RandSeed = 777;
        Form1->InitLevels();
        Form1->SetScore(0);
        for (auto& column : Board)
            for (auto& cell : column)
                cell = TBoardCell {};
        GameState = gsLevel;
    }

    void TearDown() override
    {
        Form1->Timer1.SetEnabled(false);
        m_engine.reset();
        Engine = nullptr;
        Form1 = nullptr;
        m_form.reset();
    }

    TGameEngine& Game() { return *m_engine; }
    TForm1& Form() { return *m_form; }
    TLevelInfo& Level() { return Levels[CurrentLevel]; }

    // One frame of the current screen, then the key flags cleared, as the frame event does.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            RenderScreen(GameState);
            Form1->ClearKeyReleased();
        }
    }

    // A level running with its board filled, as after the story panel: the hero and the two
    // frame panels in place, the level entered and its intro run (on level 1 how-to-play is
    // then open over it).
    void StartLevel(int level)
    {
        CurrentLevel = uint8_t(level);
        if (!Hero.Alive()) {
            Hero = &TVosk::Create(Game());
            DownPanel = &TPanel::Create(Game(), "DownPanel", 39, 500);
            UpPanel = &TPanel::Create(Game(), "UpPanel", 172, 0);
        }
        GameState = gsSpeech;
        EnterLevel();
        BoardPanel->SlideIn = false;
        if (Monster.Alive())
            Monster->SlideIn = false;
        Frame(81);
        ASSERT_EQ(Form1->FrameCount, 81);
    }

    // A key released before the next frame.
    void Release(uint8_t key) { Form1->KeyReleased[key] = true; }

    TGuiControl* Control(const std::string& name) { return Form1->GuiBase->FindControl(name); }
    bool Shown(const std::string& name)
    {
        TGuiControl* c = Control(name);
        return c && c->Visible;
    }
    std::string Text(const std::string& label)
    {
        auto* l = dynamic_cast<TGuiLabel*>(Control(label));
        return l ? l->Text : "<no label>";
    }

    int CountNamed(const std::string& name)
    {
        int n = 0;
        for (int i = 0; i < Game().Count(); ++i)
            if (Game().Items(i)->Name == name && !Game().Items(i)->IsDead())
                ++n;
        return n;
    }
    int LiveSprites()
    {
        int n = 0;
        for (int i = 0; i < Game().Count(); ++i)
            n += !Game().Items(i)->IsDead();
        return n;
    }

    int SoundCount(const std::string& name) const
    {
        return int(std::count(Sounds.begin(), Sounds.end(), name));
    }

    std::vector<std::string> Sounds;

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TGameEngine> m_engine;
};

} // namespace vosk::test

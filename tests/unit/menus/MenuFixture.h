#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "board/TGameEngine.h"
#include "platform/TSprite.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiControl.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"
#include "screens/TGuiEdit.h"

namespace vosk::test {

// The menu screens on a main form that was never started: no device (frames are not drawn),
// the game's own UI file with every button bound, a sprite engine of our own, the first-run
// options and every sound the form is asked for recorded. The working directory is the test
// area's own, where the settings file and link files are looked for.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDir = std::filesystem::current_path();
        std::filesystem::current_path(VOSK_TEST_TMP);
        std::filesystem::remove("Config.cfg");
        m_form = std::make_unique<TForm1>();
        Form1 = m_form.get();
        m_engine = std::make_unique<TGameEngine>();
        Engine = m_engine.get();
        Form1->SoundRecorder = &Sounds;
        TGuiEdit::Register();
        const std::string ui = std::string(VOSK_SOURCE_DIR) + "/assets/ui/gfx.json";
        ASSERT_TRUE(Form1->GuiBase->Taskbar().LoadFromFile(ui)) << "cannot load " << ui;
        BindMenuHandlers();
        SetProfileDefaults();
        GameState = gsLogo;
    }

    void TearDown() override
    {
        m_engine.reset();
        Engine = nullptr;
        Form1 = nullptr;
        m_form.reset();
        std::filesystem::current_path(m_previousDir);
    }

    TForm1& Form() { return *m_form; }
    TGameEngine& Game() { return *m_engine; }

    // One frame of the current screen, then the key flags cleared, as the frame event does.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            RenderScreen(GameState);
            Form1->ClearKeyReleased();
        }
    }
    // A key released before the next frame.
    void Release(uint8_t key) { Form1->KeyReleased[key] = true; }

    template<typename T = TGuiControl>
    T* Control(const std::string& name)
    {
        auto* c = dynamic_cast<T*>(Form1->GuiBase->FindControl(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A click on a button, as the GUI delivers it.
    void Click(const std::string& name)
    {
        if (TGuiControl* c = Control(name))
            c->Click();
    }
    bool Enabled(const std::string& name)
    {
        TGuiControl* c = Control(name);
        return c && c->Enabled;
    }
    bool Shown(const std::string& name)
    {
        TGuiControl* c = Control(name);
        return c && c->Visible;
    }

    int CountNamed(const std::string& name)
    {
        int n = 0;
        for (int i = 0; i < Game().Count(); ++i)
            n += Game().Items(i)->Name == name && !Game().Items(i)->IsDead();
        return n;
    }
    int Clicks() const { return int(std::count(Sounds.begin(), Sounds.end(), "check")); }

    std::vector<std::string> Sounds;

private:
    std::filesystem::path m_previousDir;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TGameEngine> m_engine;
};

} // namespace vosk::test

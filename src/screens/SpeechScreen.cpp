/*
 * Runs the story shown before a level: a panel slides in from the right, then pages of text, some
 * with a picture, lead on to gsLevel. EnterSpeech resets the counters and flags kept in Form1, and
 * RenderSpeech reads them each frame to move the panel and to call ShowPage once it has arrived.
 * PageShown ties the steps together: ShowPage sets it, and the Next button clears it so that the
 * following frame fills in the next page. LeaveSpeech empties the labels and hides the panel again
 * for the next visit.
 */
#include <cmath>
#include <string>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/TGameEngine.h"
#include "board/TPanel.h"
#include "board/TSpeechPicture.h"
#include "board/TVosk.h"
#include "board/TVoskMouth.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiLabel.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"
#include "screens/TStoryPage.h"
#include "screens/TStoryText.h"

namespace vosk {

namespace {

constexpr int PanelRestLeft = 222;
constexpr int PanelHiddenLeft = 800;

TGuiControl* Control(const char* name)
{
    return Form1 ? Form1->GuiBase->FindControl(name) : nullptr;
}

TGuiLabel* SpeechLabel(int n)
{
    const std::string name = "Speech_Label" + std::to_string(n);
    return dynamic_cast<TGuiLabel*>(Control(name.c_str()));
}

void SetNextCaption(const char* caption)
{
    if (auto* next = dynamic_cast<TGuiButton*>(Control("b_SpeechPanel_Next")))
        next->Caption = caption;
}

// Marks only a live picture named "Speech" as dead, but drops the reference in every case, so
// ShowPage starts from an empty one.
void KillSpeechPicture()
{
    TSpeechPicture* picture = SpeechPicture.Get();
    if (picture && !picture->IsDead() && picture->Name == "Speech")
        picture->Dead();
    SpeechPicture.Reset();
}

// Label 9 is the yardstick for the normal position: LeaveSpeech moves labels 1 to 8 back to it but
// not label 9 itself. A layout that moved label 9 would shift the yardstick too.
int NormalLabelLeft()
{
    TGuiLabel* last = SpeechLabel(9);
    return last ? last->GetBoundsPart(0) : 0;
}

void ShowPage(int level, int page)
{
    const TStoryPage* layout = TStoryPage::Of(level, page);
    // Returning here leaves PageShown false, so RenderSpeech asks for the page again on the next
    // frame.
    if (!layout)
        return;
    if (layout->Picture && Engine)
        SpeechPicture = &TSpeechPicture::Create(*Engine);
    Form1->PageShown = true;
    const int left = layout->MoveLeft == TStoryPage::NormalLeft ? NormalLabelLeft() : layout->MoveLeft;
    for (int n = 1; n <= layout->MovedLabels; ++n)
        if (TGuiLabel* label = SpeechLabel(n))
            label->SetBoundsPart(0, left);
    const TStoryText::TPageLines* lines = TStoryText::Game().Page(level, page);
    // All nine labels are written, not just those with text, so no line of the page before stays
    // on screen.
    for (int n = 1; n <= 9; ++n) {
        TGuiLabel* label = SpeechLabel(n);
        if (!label)
            continue;
        label->SetText(lines && n <= layout->TextLabels ? (*lines)[size_t(n - 1)] : std::string());
    }
}

} // namespace

void EnterSpeech()
{
    Form1->FrameCount = 0;
    Form1->SlideSpeed = 0;
    if (Engine)
        Engine->Dead();
    if (CurrentLevel == 1 && Engine) {
        Hero = &TVosk::Create(*Engine);
        TPanel::Create(*Engine, "backgame", 0, 281);
        DownPanel = &TPanel::Create(*Engine, "DownPanel", 39, 500);
        UpPanel = &TPanel::Create(*Engine, "UpPanel", 172, 0);
    }
    GameState = gsSpeech;
    if (TGuiControl* panel = Control("scr_SpeechPanel")) {
        panel->SetBoundsPart(0, PanelHiddenLeft);
        panel->SetVisible(true);
        panel->BringToFront();
    }
    SetNextCaption("Next");
    Form1->PanelArrived = false;
    Form1->PageShown = false;
    Form1->SpeechPageCount = 2;
    Form1->SpeechPage = 1;
}

void RenderSpeech()
{
    TForm1& form = *Form1;
    const int f = form.FrameCount;
    // The mouth shows pattern 0 up to frame 33, pattern 1 up to 67 and pattern 2 up to 100. Frame
    // 101 changes nothing, and the counter then restarts at 1.
    if (f < 101)
        if (TVosk* hero = Hero.Get())
            if (TVoskMouth* mouth = hero->Mouth.Get())
                mouth->SetPatternIndex(f < 34 ? 0 : f < 68 ? 1 : 2);

    if (TGuiControl* panel = Control("scr_SpeechPanel")) {
        int left = panel->GetBoundsPart(0);
        if (left > PanelRestLeft) {
            // The slide speeds up by 0.4 a frame and moves in whole pixels: speeds 0, 0.4, 0.8,
            // 1.2 and 1.6 move the panel 0, 0, 1, 1 and 2, from 800 to 796.
            left -= int(std::nearbyint(form.SlideSpeed));
            panel->SetBoundsPart(0, left);
            form.SlideSpeed += 0.4f;
        }
        // A fast last step can overshoot, so the panel is set to exactly 222; the test for showing
        // the page compares for equality.
        if (left <= PanelRestLeft && !form.PanelArrived) {
            left = PanelRestLeft;
            panel->SetBoundsPart(0, left);
            form.PanelArrived = true;
        }
        if (!form.PageShown && left == PanelRestLeft && form.PanelArrived)
            ShowPage(CurrentLevel, form.SpeechPage);
    }

    // Esc and Enter in one frame start the level once: Enter is only read while the story
    // panel is still the screen.
    if (form.KeyReleased[27])
        b_SpeechPanel_SkipClick();
    if (GameState == gsSpeech && form.KeyReleased[13])
        b_SpeechPanel_NextClick();

    form.Device.Render(0, true);
    form.Device.PresentFrame();

    if (form.FrameCount >= 101)
        form.FrameCount = 0;
    ++form.FrameCount;
}

void LeaveSpeech()
{
    KillSpeechPicture();
    if (Engine)
        Engine->Dead();
    Form1->PageShown = false;
    const int left = NormalLabelLeft();
    for (int n = 1; n <= 9; ++n) {
        if (TGuiLabel* label = SpeechLabel(n)) {
            if (n <= 8)
                label->SetBoundsPart(0, left);
            label->SetText(std::string());
        }
    }
    if (TGuiControl* panel = Control("scr_SpeechPanel")) {
        panel->SetBoundsPart(0, PanelHiddenLeft);
        panel->SetVisible(false);
        panel->SendToBack();
    }
}

void b_SpeechPanel_NextClick()
{
    Form1->PlaySound("check");
    KillSpeechPicture();
    // The panel has already arrived, so the new page appears without another slide. The caption
    // turns to "Play" on reaching the last page, where the next click starts the level.
    if (Form1->SpeechPage < Form1->SpeechPageCount) {
        ++Form1->SpeechPage;
        if (Form1->SpeechPage == Form1->SpeechPageCount)
            SetNextCaption("Play");
        Form1->PageShown = false;
    } else {
        EnterScreen(gsLevel);
    }
}

void b_SpeechPanel_SkipClick()
{
    Form1->PlaySound("check");
    EnterScreen(gsLevel);
}

} // namespace vosk

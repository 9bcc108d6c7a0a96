#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/TButton.h"

namespace vosk {

class TAsphyreCanvas;
class TAsphyreFonts;
class TAsphyreImage;

// The exit screen: a full-screen picture, a row of link buttons, an exit button and a countdown,
// all configured by "wdata/config.ini". Until the countdown has run out the exit button is drawn
// disabled and closing the window is refused. A missing or incomplete configuration leaves the
// screen invalid, and the program then closes as soon as the screen is entered.
class TShareScreen {
public:
    static constexpr const char* ConfigFile = "wdata/config.ini";

    TShareScreen();
    ~TShareScreen();
    TShareScreen(const TShareScreen&) = delete;
    TShareScreen& operator=(const TShareScreen&) = delete;

    bool Valid = true;
    int32_t ButtonCount = 0;
    TButton* Buttons = nullptr; // first of the list through TButton::Next
    std::string BackgroundFile;
    int32_t Countdown = 0;
    bool FixedTextSize = false;
    int32_t TextSize = 0;
    int32_t CountdownX = 0;
    int32_t CountdownY = 0;
    uint32_t CountdownColor = 0;
    int32_t ClickDelay = 4;

    // Reads the configuration; false only when the file is missing. Every failed check clears
    // Valid silently. Sizes the countdown font "sharetext" of Fonts when given.
    bool Load(TAsphyreFonts* fonts);
    bool Load(TAsphyreFonts* fonts, const std::string& configFile);

    TButton* AddButton(const TShareRect& hoverRect, const TShareRect& normalRect, const TShareRect& disabledRect,
        const std::string& normalImageFile, const std::string& hoverImageFile,
        const std::string& disabledImageFile, const std::string& command);

    // Per frame, Update first: the hover tests and the click delay, then the picture.
    void Update();
    void Draw(TAsphyreCanvas& canvas, TAsphyreFonts& fonts);
    // Enables the exit button at 0, else draws the number.
    void DrawCountdown(TAsphyreCanvas& canvas, TAsphyreFonts& fonts);
    // The exit button turns enabled once the countdown is 0 (part of DrawCountdown).
    void EnableExitAtZero();

    // The one-second clock: one step down, never below 0.
    void Tick();
    // A released mouse button: the first hovered button in list order is clicked, once the
    // click delay has run out. True when a button took the click.
    bool MouseRelease();

    const TAsphyreImage* Background() const { return m_background.get(); }

    // A file named by the configuration: a non-empty name of an existing file, relative names
    // taken from the working directory. Backslashes are taken as folder breaks.
    static bool IsExistingFile(const std::string& name);
    static std::string DiskName(const std::string& name);

private:
    void ReadInts(int32_t* values, int count);
    std::string ReadLine();
    std::string ReadFileLine();
    bool NextLine(std::string& line);
    void SizeFont(TAsphyreFonts* fonts);

    std::vector<std::unique_ptr<TButton>> m_owned;
    TButton* m_last = nullptr;
    std::unique_ptr<TAsphyreImage> m_background;
    std::string m_text; // the configuration file while Load reads it
    size_t m_next = 0;  // where its next line starts
};

} // namespace vosk

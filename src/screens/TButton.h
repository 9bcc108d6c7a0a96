#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vosk {

class TAsphyreCanvas;
class TAsphyreImage;

// A rectangle as the exit screen keeps it: X, Y, Height, Width (its file gives X Y Width Height).
struct TShareRect {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Height = 0;
    int32_t Width = 0;
};

// One button of the exit screen, drawn straight on the canvas (not a GUI control). Link buttons
// open their Command file; the button whose Command is "exit" asks the window to close.
class TButton {
public:
    TButton(const TShareRect& hoverRect, const TShareRect& normalRect, const TShareRect& disabledRect,
        std::string normalImageFile, std::string hoverImageFile, std::string disabledImageFile,
        std::string command);
    ~TButton();
    TButton(const TButton&) = delete;
    TButton& operator=(const TButton&) = delete;

    bool Hover = false;
    bool Enabled = false;
    bool Visible = true;
    TButton* Next = nullptr; // the list is owned by the exit screen
    TShareRect HoverRect;
    TShareRect NormalRect;
    TShareRect DisabledRect;
    std::string Command;
    std::string HoverImageFile;
    std::string NormalImageFile;
    std::string DisabledImageFile;

    bool IsExit() const { return Command == "exit"; }

    // Hover from the pointer's position in window pixels; edges count as inside.
    void HitTest();
    void HitTestAt(int x, int y);

    // Which picture the current state shows, and where.
    enum class TFace : uint8_t { Normal, Hover, Disabled };
    TFace Face() const;
    const std::string& FaceFile(TFace face) const;
    const TShareRect& FaceRect(TFace face) const;

    // The picture of the current state at its place, cut to NormalRect's size.
    void Draw(TAsphyreCanvas& canvas);
    // The picture drawn last (what a face whose file fails to load keeps showing); may be null.
    const TAsphyreImage* Picture() const { return m_picture; }

    // Runs the command: "exit" asks the main form to close, anything else is opened as a link file.
    void Click();

private:
    // Each face's file is decoded once, on its first draw; a file that fails stays failed, so a
    // broken picture is not read from disk again every frame.
    struct TFaceImage {
        bool Tried = false;
        std::unique_ptr<TAsphyreImage> Image;
    };
    TFaceImage m_faces[3];
    TAsphyreImage* m_picture = nullptr;
};

} // namespace vosk

/*
 * Draws a picture button in one of three faces and runs its command when clicked. HitTest sets
 * Hover, Face turns Hover and Enabled into a face, and Draw loads that face's file on first use
 * and paints it at that face's rectangle. HitTest should therefore run before Draw for the picture
 * to follow the pointer.
 */
#include "screens/TButton.h"

#include "app/TForm1.h"
#include "platform/Input.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreImage.h"
#include "screens/FormClose.h"
#include "screens/LinkOpening.h"
#include "screens/SharePicture.h"

namespace vosk {

TButton::TButton(const TShareRect& hoverRect, const TShareRect& normalRect, const TShareRect& disabledRect,
    std::string normalImageFile, std::string hoverImageFile, std::string disabledImageFile, std::string command)
    : HoverRect(hoverRect)
    , NormalRect(normalRect)
    , DisabledRect(disabledRect)
    , Command(std::move(command))
    , HoverImageFile(std::move(hoverImageFile))
    , NormalImageFile(std::move(normalImageFile))
    , DisabledImageFile(std::move(disabledImageFile))
{
    // The exit button starts disabled and link buttons start enabled. Command is already set here,
    // so IsExit can be asked.
    Enabled = !IsExit();
}

TButton::~TButton() = default;

void TButton::HitTest()
{
    // The pointer arrives in client pixels of the 800 x 600 picture already, in a window and in
    // full screen alike, so the window's position and frame need no subtracting here.
    HitTestAt(TMouse::X(), TMouse::Y());
}

void TButton::HitTestAt(int x, int y)
{
    // The area tested is NormalRect whichever face shows. The 64-bit sums keep X + Width from
    // overflowing.
    const int64_t left = NormalRect.X, top = NormalRect.Y;
    Hover = left <= x && x <= left + NormalRect.Width && top <= y && y <= top + NormalRect.Height;
}

TButton::TFace TButton::Face() const
{
    if (Enabled)
        return Hover ? TFace::Hover : TFace::Normal;
    // Only the exit button has a disabled look; a disabled link button keeps its normal face.
    return IsExit() ? TFace::Disabled : TFace::Normal;
}

const std::string& TButton::FaceFile(TFace face) const
{
    switch (face) {
    case TFace::Hover: return HoverImageFile;
    case TFace::Disabled: return DisabledImageFile;
    case TFace::Normal: break;
    }
    return NormalImageFile;
}

const TShareRect& TButton::FaceRect(TFace face) const
{
    switch (face) {
    case TFace::Hover: return HoverRect;
    case TFace::Disabled: return DisabledRect;
    case TFace::Normal: break;
    }
    return NormalRect;
}

void TButton::Draw(TAsphyreCanvas& canvas)
{
    if (!Visible)
        return;
    const TFace face = Face();
    TFaceImage& slot = m_faces[int(face)];
    if (!slot.Tried) {
        slot.Tried = true;
        slot.Image = LoadSharePicture(FaceFile(face), NormalRect.Width, NormalRect.Height);
    }
    // m_picture points into m_faces, whose images are loaded once and then kept, so it stays
    // valid. After a failed load the earlier picture is drawn, but at the new face's position.
    if (slot.Image)
        m_picture = slot.Image.get();
    if (!m_picture)
        return;
    const TShareRect& at = FaceRect(face);
    canvas.Draw(m_picture, float(at.X), float(at.Y), 0, EffectBlend);
}

void TButton::Click()
{
    if (IsExit()) {
        RequestFormClose();
        return;
    }
    OpenLinkFile(Form1 ? Form1->Device.Window() : nullptr, Command);
}

} // namespace vosk

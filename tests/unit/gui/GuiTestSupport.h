#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImage.h"
#include "platform/gui/TGuiBase.h"
#include "screens/TGuiEdit.h"

namespace vosk::test {

// A font whose every printable character is a solid block advancing by Advance pixels, so
// that text metrics are easy to work out by hand.
inline std::unique_ptr<TAsphyreFont> MakeBlockFont(const std::string& name, int advance = 8, int lineHeight = 16)
{
    std::array<TGlyph, 256> glyphs {};
    for (int c = 32; c <= 126; ++c) {
        TGlyph& g = glyphs[c];
        g.Present = true;
        g.X = 0;
        g.Y = 0;
        g.W = c == ' ' ? 0 : uint8_t(advance - 2);
        g.H = c == ' ' ? 0 : uint8_t(lineHeight - 4);
        g.OffsetX = 1;
        g.OffsetY = 2;
        g.Advance = uint8_t(advance);
    }
    const int aw = 16, ah = 32;
    std::vector<uint8_t> rgba(size_t(aw * ah * 4), 255);
    auto atlas = std::make_unique<TAsphyreImage>(name + ".atlas", aw, ah, 1, aw, ah, std::move(rgba));
    return std::make_unique<TAsphyreFont>(name, lineHeight, lineHeight - 4, glyphs, std::move(atlas));
}

// A GUI with the block font "mono" (8 px a character, 16 px high) and no canvas.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGuiEdit::Register();
        Fonts.Add(MakeBlockFont("mono"));
        Gui.Attach(nullptr, nullptr, &Fonts);
    }

    bool Load(const std::string& json)
    {
        testing::internal::CaptureStderr();
        bool ok = Gui.Taskbar().LoadFromText(json, "test.ui");
        LastStderr = testing::internal::GetCapturedStderr();
        return ok;
    }

    template <class T = TGuiControl>
    T* Find(const std::string& name)
    {
        auto* c = dynamic_cast<T*>(Gui.FindControl(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    void Click(TGuiControl* c, int dx = 2, int dy = 2)
    {
        TRect r = c->GetScreenRect();
        Gui.MouseDown(r.Left + dx, r.Top + dy, TMouseButton::mbLeft, 0);
        Gui.MouseUp(r.Left + dx, r.Top + dy, TMouseButton::mbLeft, 0);
    }

    TAsphyreFonts Fonts;
    TGuiBase Gui;
    std::string LastStderr;
};

} // namespace vosk::test

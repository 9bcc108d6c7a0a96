// Feeds arbitrary bytes to the UI file loader, then drives the GUI it built: a corrupt file
// must never crash, and a file that loads must survive input, ticks and drawing.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImage.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiLoader.h"
#include "screens/KeySets.h"
#include "screens/TGuiEdit.h"

using namespace vosk;

namespace {

std::unique_ptr<TAsphyreFont> BlockFont(const char* name)
{
    std::array<TGlyph, 256> glyphs {};
    for (int c = 32; c < 256; ++c)
        glyphs[c] = { true, 0, 0, 6, 12, 1, 2, 8 };
    std::vector<uint8_t> rgba(8 * 16 * 4, 255);
    return std::make_unique<TAsphyreFont>(name, 16, 12, glyphs,
        std::make_unique<TAsphyreImage>(std::string(name) + ".atlas", 8, 16, 1, 8, 16, std::move(rgba)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TAsphyreFonts* fonts = [] {
        TGuiEdit::Register();
        auto* f = new TAsphyreFonts;
        f->Add(BlockFont("mono"));
        return f;
    }();
    static TFreeKeys freeKeys;
    FreeKeys = &freeKeys;
    freeKeys.Reset();

    TAsphyreCanvas canvas; // no renderer: drawing is queued and dropped
    TGuiBase gui;
    gui.Attach(&canvas, nullptr, fonts);
    TGuiLoader loader;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!loader.Load(text, gui.Taskbar())) {
        gui.Taskbar().ClearChildren();
        return 0;
    }
    // Walk the picture on a coarse grid with every kind of event.
    for (int y = 0; y < 600; y += 37)
        for (int x = 0; x < 800; x += 53) {
            gui.MouseMove(x, y, TMouseButton::mbLeft, 0);
            gui.MouseDown(x, y, TMouseButton::mbLeft, 0);
            gui.KeyDown(uint16_t((x * 7 + y) & 0x1FF), uint8_t(y & ssCtrl));
            gui.KeyPress(char(x ^ y));
            gui.KeyDown(VK::End, 0);
            gui.KeyDown(VK::Back, 0);
            gui.MouseUp(x, y, TMouseButton::mbLeft, 0);
        }
    gui.Update();
    gui.Draw();
    FreeKeys = nullptr;
    return 0;
}

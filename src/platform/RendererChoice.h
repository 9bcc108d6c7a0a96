#pragma once

#include <string>

namespace vosk {

// Which of SDL's renderers the device asks for, and why. Where the only OpenGL is a software
// rasteriser, SDL's own software renderer (with the canvas's mended paths) is two to four times
// cheaper than OpenGL through that rasteriser; a real GPU is used wherever there is one.
struct TRendererChoice {
    bool Software = false;
    std::string Reason;
};

// True for the OpenGL renderer strings of Mesa's and others' software rasterisers (llvmpipe,
// softpipe, swrast, the "Software Rasterizer" of Apple's and Microsoft's drivers).
bool IsSoftwareRasterizer(const std::string& glRenderer);

// Decides before the window is made. Headless runs always take the software renderer; an
// SDL_RENDER_DRIVER set by the user is obeyed; otherwise a hidden window asks OpenGL for its
// renderer string. SDL's video must be started.
TRendererChoice ChooseRenderer(bool headless);

// Prints the choice on standard error, once per run however often the device starts.
void ReportRenderer(const std::string& renderer, const std::string& reason);

} // namespace vosk

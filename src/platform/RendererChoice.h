#pragma once

#include <memory>
#include <string>

namespace vosk {

class TChildAnswer;

// Which of SDL's renderers the device asks for, and why. Where the only OpenGL is a software
// rasteriser, SDL's own software renderer (with the canvas's own paths) is two to four times
// cheaper than OpenGL through that rasteriser; a real GPU is used wherever there is one.
struct TRendererChoice {
    bool Software = false;
    std::string Reason;
};

// True for the OpenGL renderer strings of Mesa's and others' software rasterisers (llvmpipe,
// softpipe, swrast, the "Software Rasterizer" of Apple's and Microsoft's drivers).
bool IsSoftwareRasterizer(const std::string& glRenderer);

// The choice, made before the device makes its renderer. Headless runs always take the software
// renderer; an SDL_RENDER_DRIVER set by the user is obeyed; otherwise the renderer string of the
// OpenGL that a hidden window gets decides. That string is asked for in a short-lived child
// process (TChildAnswer), so that no OpenGL driver is ever loaded into the game only to be asked:
// Mesa, once loaded, stays, with its threads (32 in all with llvmpipe) and some 60 MB.
//
// The child must not share this process's display connection, so Start comes before SDL's video
// starts here; the device then starts its video and makes its window while the child works, and
// Choose, before the renderer is made, waits for the child at most TimeoutMs (a child that is
// late or fails counts as no OpenGL at all). The child is reaped, and killed when late, whatever
// happens.
class TRendererProbe {
public:
    static constexpr int TimeoutMs = 3000;

    TRendererProbe();
    ~TRendererProbe();
    TRendererProbe(const TRendererProbe&) = delete;
    TRendererProbe& operator=(const TRendererProbe&) = delete;

    // Starts the child when the choice needs one. SDL's video must not run yet.
    void Start(bool headless);
    TRendererChoice Choose(bool headless);

private:
    std::unique_ptr<TChildAnswer> m_child;
};

// Prints the choice on standard error, once per run however often the device starts.
void ReportRenderer(const std::string& renderer, const std::string& reason);

} // namespace vosk

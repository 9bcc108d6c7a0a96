#include "platform/TAsphyreDevice.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "platform/PictureFile.h"
#include "platform/RendererChoice.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

namespace {
bool IsHeadlessDriver(const char* name)
{
    return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}
} // namespace

void CentredClientOrigin(int screenW, int screenH, int clientW, int clientH, int top, int left, int bottom,
    int right, int& x, int& y)
{
    const double outerW = clientW + left + right;
    const double outerH = clientH + top + bottom;
    // Halves go to the even neighbour, as the default rounding mode does.
    x = int(std::nearbyint(screenW / 2.0 - outerW / 2.0)) + left;
    y = int(std::nearbyint(screenH / 2.0 - outerH / 2.0)) + top;
}

TAsphyreDevice::TAsphyreDevice()
    : m_canvas(std::make_unique<TAsphyreCanvas>())
{
}

TAsphyreDevice::~TAsphyreDevice()
{
    Finalize();
}

bool TAsphyreDevice::Headless()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) && IsHeadlessDriver(SDL_GetCurrentVideoDriver()))
        return true;
    return IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"));
}

bool TAsphyreDevice::Initialize()
{
    Finalize();
    m_lastError.clear();
    // Closing the window is a request the form may refuse; it must not turn into a quit as well.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The renderer is chosen before it is made; the OpenGL probe's child process starts before
    // SDL's video does here, and works while the window is made (RendererChoice.h).
    TRendererProbe probe;
    probe.Start(Headless());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_lastError = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        m_ownsVideo = true;
    }
    m_window = SDL_CreateWindow(Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
        m_windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!m_window) {
        m_lastError = std::string("cannot open the window: ") + SDL_GetError();
        Finalize();
        return false;
    }
    TRendererChoice choice = probe.Choose(Headless());
    if (!choice.Software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (VSync)
            flags |= SDL_RENDERER_PRESENTVSYNC;
        m_renderer = SDL_CreateRenderer(m_window, -1, flags);
        if (!m_renderer)
            choice.Reason += "; no accelerated renderer could be made";
    }
    if (!m_renderer) {
        if (!CreateSoftware()) {
            m_lastError = std::string("cannot create a renderer: ") + SDL_GetError();
            Finalize();
            return false;
        }
    } else {
        m_screen = m_renderer;
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
        if (!m_target) {
            m_lastError = std::string("cannot create the frame texture: ") + SDL_GetError();
            Finalize();
            return false;
        }
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(m_renderer, &info);
    ReportRenderer(info.name ? info.name : "unknown", choice.Reason);
    if (m_target)
        SDL_SetTextureScaleMode(m_target, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_canvas->Attach(m_renderer, m_frame);

    bool success = true;
    if (OnInitialize)
        OnInitialize(success);
    if (!success) {
        m_lastError = "the initialisation handler failed";
        return false;
    }
    return true;
}

// The software renderer draws into a surface of ours rather than into a render target, so
// the canvas can lay pictures on it in memory between SDL's own draws; presenting copies it
// straight into the window's own surface.
bool TAsphyreDevice::CreateSoftware()
{
    // The window's surface must not be a texture of a software OpenGL: that costs milliseconds
    // a frame over Mesa's threads for the same picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* window = SDL_GetWindowSurface(m_window);
    if (!window)
        return false;
    m_frame = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_frame)
        return false;
    // The picture's bytes go to the window as they are: seen in the window's own format (alpha
    // unused there), SDL's copy to the window is a plain copy rather than a conversion of every
    // pixel.
    const Uint32 format = window->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    m_shown = SDL_CreateRGBSurfaceWithFormatFrom(m_frame->pixels, Width, Height, 32, m_frame->pitch, format);
    if (!m_shown)
        return false;
    m_renderer = SDL_CreateSoftwareRenderer(m_frame);
    return m_renderer != nullptr;
}

// The picture into the window's surface, scaled with the aspect kept when the window is not
// 800 x 600 (full screen), and the surface shown.
void TAsphyreDevice::PresentSurface()
{
    SDL_Surface* window = SDL_GetWindowSurface(m_window);
    if (!window)
        return;
    SDL_Rect dst;
    LetterBox(window->w, window->h, dst.x, dst.y, dst.w, dst.h);
    if (dst.w == Width && dst.h == Height) {
        SDL_BlitSurface(m_shown, nullptr, window, &dst);
    } else {
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0)); // letterbox bars
        if (window->format->format != m_shown->format->format || SDL_SoftStretchLinear(m_shown, nullptr, window, &dst) != 0)
            SDL_BlitScaled(m_shown, nullptr, window, &dst);
    }
    SDL_UpdateWindowSurface(m_window);
}

void TAsphyreDevice::Finalize()
{
    if (m_canvas)
        m_canvas->Attach(nullptr);
    if (m_target) {
        SDL_DestroyTexture(m_target);
        m_target = nullptr;
    }
    if (m_renderer) {
        TAsphyreImage::RendererDestroyed();
        SDL_DestroyRenderer(m_renderer);
    }
    m_renderer = nullptr;
    m_screen = nullptr;
    SDL_FreeSurface(m_shown); // m_frame's pixels, so before m_frame; SDL takes null
    m_shown = nullptr;
    SDL_FreeSurface(m_frame);
    m_frame = nullptr;
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_ownsVideo = false;
    }
}

void TAsphyreDevice::Render(TColor color, bool clear)
{
    if (!m_renderer)
        return;
    if (!m_frame)
        SDL_SetRenderTarget(m_renderer, m_target);
    m_canvas->BeginFrame();
    if (clear)
        m_canvas->Clear(color);
    if (OnRender)
        OnRender();
    m_canvas->Flush();
}

void TAsphyreDevice::LetterBox(int outW, int outH, int& x, int& y, int& w, int& h) const
{
    if (outW * Height <= outH * Width) {
        w = outW;
        h = outW * Height / Width;
    } else {
        h = outH;
        w = outH * Width / Height;
    }
    x = (outW - w) / 2;
    y = (outH - h) / 2;
}

void TAsphyreDevice::PresentFrame()
{
    if (!m_renderer)
        return;
    m_canvas->Flush();
    if (m_frame) {
        SDL_RenderFlush(m_renderer);
        PresentSurface();
        m_canvas->BeginScene();
        return;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    int outW = Width, outH = Height;
    SDL_GetRendererOutputSize(m_screen, &outW, &outH);
    SDL_Rect dst;
    LetterBox(outW, outH, dst.x, dst.y, dst.w, dst.h);
    SDL_RenderSetClipRect(m_screen, nullptr);
    if (dst.x > 0 || dst.y > 0 || dst.w < outW || dst.h < outH) { // letterbox bars
        SDL_SetRenderDrawColor(m_screen, 0, 0, 0, 255);
        SDL_RenderClear(m_screen);
    }
    SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_screen, m_target, nullptr, &dst);
    SDL_RenderPresent(m_screen);
    // Anything drawn outside Render (there should be nothing) still lands in the picture.
    SDL_SetRenderTarget(m_renderer, m_target);
    m_canvas->BeginScene();
}

void TAsphyreDevice::SetWindowed(bool windowed)
{
    if (windowed == m_windowed)
        return;
    // SDL keeps the pointer's place in the window across the switch by moving it; the player's
    // pointer should stay where it is on the desktop instead, as it does for any other window.
    // Headless drivers have no pointer of their own to keep.
    const bool pointerInside = m_window && !Headless() && SDL_GetMouseFocus() == m_window;
    int desktopX = 0, desktopY = 0;
    if (pointerInside) {
        int wx = 0, wy = 0;
        SDL_GetMouseState(&desktopX, &desktopY);
        SDL_GetWindowPosition(m_window, &wx, &wy);
        desktopX += wx;
        desktopY += wy;
    }
    if (m_window && SDL_SetWindowFullscreen(m_window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        m_lastError = std::string("cannot switch the display mode: ") + SDL_GetError();
        return;
    }
    m_windowed = windowed;
    m_placePending = false;
    if (!m_window)
        return;
    if (windowed) {
        SDL_SetWindowSize(m_window, Width, Height);
        SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Motion still queued was measured against the old size; mapped with the new one it would
    // put the cursor somewhere the pointer never was.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    if (pointerInside && SDL_WarpMouseGlobal(desktopX, desktopY) != 0) {
        // Drivers without a desktop pointer only know the window's.
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(m_window, &wx, &wy);
        SDL_WarpMouseInWindow(m_window, desktopX - wx, desktopY - wy);
    }
}

void TAsphyreDevice::CentreWindow()
{
    m_placePending = false;
    if (!m_window || !m_windowed)
        return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    CentredClientOrigin(mode.w, mode.h, w, h, top, left, bottom, right, x, y);
    SDL_SetWindowPosition(m_window, x, y);
    // Headless drivers and window managers without frames never report a border; the window
    // then simply stays where it is now.
    m_placePending = top == 0 && left == 0 && bottom == 0 && right == 0;
}

void TAsphyreDevice::WindowEvent()
{
    if (!m_placePending || !m_window)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        return;
    if (top || left || bottom || right)
        CentreWindow();
}

bool TAsphyreDevice::ReadPixels(std::vector<uint8_t>& rgba) const
{
    if (!m_renderer || (!m_frame && !m_target))
        return false;
    m_canvas->Flush();
    rgba.resize(size_t(Width) * size_t(Height) * 4);
    bool ok = false;
    if (m_frame) {
        ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), Width * 4) == 0;
    } else {
        SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
        SDL_SetRenderTarget(m_renderer, m_target);
        ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), Width * 4) == 0;
        SDL_SetRenderTarget(m_renderer, previous);
        if (previous == m_target)
            m_canvas->BeginScene();
    }
    if (!ok)
        return false;
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

bool TAsphyreDevice::SaveScreenshot(const std::string& path) const
{
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba))
        return false;
    std::string error;
    return WritePngFile(path, Width, Height, rgba.data(), error);
}

void TAsphyreDevice::WindowToClient(int wx, int wy, int& cx, int& cy) const
{
    int ww = Width, wh = Height;
    if (m_window)
        SDL_GetWindowSize(m_window, &ww, &wh);
    if (ww == Width && wh == Height) {
        cx = wx;
        cy = wy;
        return;
    }
    int x, y, w, h;
    LetterBox(ww, wh, x, y, w, h);
    cx = w > 0 ? (wx - x) * Width / w : wx;
    cy = h > 0 ? (wy - y) * Height / h : wy;
}

} // namespace vosk

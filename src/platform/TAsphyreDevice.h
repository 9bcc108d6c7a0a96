#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CanvasTypes.h"
#include "platform/Color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vosk {

class TAsphyreCanvas;

// The top-left corner of the client area of a window centred on a screen by its outer size: the
// client size plus the frame's borders. Halves go to the even neighbour.
void CentredClientOrigin(int screenW, int screenH, int clientW, int clientH, int top, int left, int bottom,
    int right, int& x, int& y);

// The window and its renderer. The picture is always 800 x 600; in full screen it is scaled
// with its aspect kept. Headless, or where the only OpenGL is a software rasteriser, it uses
// SDL's software renderer (the choice is in RendererChoice.h). There the picture is a surface
// of our own that the game's renderer draws into and the canvas may write straight into; the
// window's own renderer only shows it.
class TAsphyreDevice {
public:
    TAsphyreDevice();
    ~TAsphyreDevice();
    TAsphyreDevice(const TAsphyreDevice&) = delete;
    TAsphyreDevice& operator=(const TAsphyreDevice&) = delete;

    int Width = FrameWidth;
    int Height = FrameHeight;
    bool VSync = true;
    std::string Caption = "Vosk Adrift";

    // Fired from inside Initialize once the window and renderer exist; set success false to fail.
    std::function<void(bool& success)> OnInitialize;
    // Fired from inside Render between the begin and the end of the scene.
    std::function<void()> OnRender;

    // Opens the window and renderer, then fires OnInitialize. False when either fails.
    bool Initialize();
    void Finalize();
    bool Initialized() const { return m_renderer != nullptr; }
    const std::string& LastError() const { return m_lastError; }

    // Clears to Color when Clear is set, fires OnRender, and ends the scene (flushes the canvas).
    void Render(TColor color, bool clear);
    // Shows the rendered frame.
    void PresentFrame();

    bool Windowed() const { return m_windowed; }
    // Switches between a window and full screen. The pointer keeps its place on the desktop and
    // pointer motion queued before the switch is dropped: it was measured against the old size.
    void SetWindowed(bool windowed);

    // Centres the window on its display by its size with the frame. A window manager publishes
    // the frame some time after the window is mapped or leaves full screen, and until then SDL
    // reports every border as 0; the window is then placed by its client size and placed once
    // more by WindowEvent as soon as the borders are known. Nothing moves it after that, so a
    // window the player has moved stays where it is.
    void CentreWindow();
    // Every window event from the event pump comes through here.
    void WindowEvent();

    // Reads the last presented frame as RGBA rows, 800 x 600.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    // Writes the last presented frame as PNG.
    bool SaveScreenshot(const std::string& path) const;

    // Converts window pixels to picture pixels (full-screen letterboxing undone).
    void WindowToClient(int wx, int wy, int& cx, int& cy) const;

    TAsphyreCanvas& Canvas() { return *m_canvas; }
    SDL_Window* Window() const { return m_window; }
    // The renderer the game draws with (and creates its textures on).
    SDL_Renderer* Renderer() const { return m_renderer; }
    // The 800 x 600 picture in memory on the software renderer, null on others.
    SDL_Surface* Frame() const { return m_frame; }
    static bool Headless(); // SDL runs with the offscreen or dummy video driver

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr; // the game's
    SDL_Renderer* m_screen = nullptr;   // the window's: m_renderer itself, null with m_frame
    SDL_Surface* m_frame = nullptr;     // the picture itself, on the software renderer
    SDL_Surface* m_shown = nullptr;     // m_frame's pixels seen in the window surface's format
    // The 800 x 600 picture copied scaled to the window: a render target of m_renderer (not
    // with m_frame).
    SDL_Texture* m_target = nullptr;
    bool CreateSoftware();
    void PresentSurface();
    void LetterBox(int outW, int outH, int& x, int& y, int& w, int& h) const;

    std::unique_ptr<TAsphyreCanvas> m_canvas;
    bool m_windowed = true;
    bool m_placePending = false; // centred without the frame, which is not known yet
    bool m_ownsVideo = false;
    std::string m_lastError;
};

} // namespace vosk

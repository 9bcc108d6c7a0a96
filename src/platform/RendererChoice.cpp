#include "platform/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "platform/Diagnostics.h"

namespace vosk {

bool IsSoftwareRasterizer(const std::string& glRenderer)
{
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : { "llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer" })
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

namespace {

// The renderer string of the OpenGL a hidden window gets; empty when there is none.
std::string OpenGLRenderer()
{
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe)
        return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(GlRenderer))
                name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

} // namespace

TRendererChoice ChooseRenderer(bool headless)
{
    if (headless)
        return { true, "headless" };
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && *driver) {
        const bool software = SDL_strcasecmp(driver, "software") == 0;
        return { software, std::string("SDL_RENDER_DRIVER is ") + driver };
    }
    const std::string gl = OpenGLRenderer();
    if (gl.empty())
        return { false, "no OpenGL renderer string; trying SDL's accelerated renderers" };
    if (IsSoftwareRasterizer(gl))
        return { true, "the only OpenGL is \"" + gl + "\", a software rasteriser" };
    return { false, "OpenGL runs on \"" + gl + "\"" };
}

void ReportRenderer(const std::string& renderer, const std::string& reason)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    ReportProblem("drawing with SDL's %s renderer (%s)", renderer.c_str(), reason.c_str());
}

} // namespace vosk

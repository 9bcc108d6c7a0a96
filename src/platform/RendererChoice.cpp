/*
 * Picks between SDL's software renderer and its accelerated ones, and keeps the reason in words
 * for the log. Start and Choose test the headless flag and the user's driver in the same way, so a
 * child is started only when its answer could matter. Choose turns that answer into the final
 * flag, and with no usable answer it falls back to the accelerated renderers.
 */
#include "platform/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "platform/ChildAnswer.h"
#include "platform/Diagnostics.h"

namespace vosk {

bool IsSoftwareRasterizer(const std::string& glRenderer)
{
    // The names below are lower case, so the string is lowered first: "Mesa llvmpipe" matches
    // "llvmpipe". Taking unsigned char keeps std::tolower defined for bytes above 127.
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : { "llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer" })
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

namespace {

// The SDL_RENDER_DRIVER the user set, or null.
const char* NamedDriver()
{
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    // A variable set to nothing counts as not set.
    return driver && *driver ? driver : nullptr;
}

// In the child: the renderer string of the OpenGL a hidden window gets; empty when there is none.
// Nothing is cleaned up: the child ends right after.
std::string AskOpenGL()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {};
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe)
        return {};
    // This also makes the context current, which glGetString needs.
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    if (!context)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

} // namespace

// Defined here, where TChildAnswer is complete, because the unique_ptr must be able to delete it.
TRendererProbe::TRendererProbe() = default;
TRendererProbe::~TRendererProbe() = default;

void TRendererProbe::Start(bool headless)
{
    if (headless || NamedDriver() || SDL_WasInit(SDL_INIT_VIDEO))
        return;
    m_child = std::make_unique<TChildAnswer>(AskOpenGL);
}

TRendererChoice TRendererProbe::Choose(bool headless)
{
    if (headless)
        return { true, "headless" };
    if (const char* driver = NamedDriver()) {
        // Any other name, such as "opengl", gives false.
        const bool software = SDL_strcasecmp(driver, "software") == 0;
        return { software, std::string("SDL_RENDER_DRIVER is ") + driver };
    }
    if (!m_child)
        return { false, "SDL's video was started before the OpenGL probe could be; trying SDL's accelerated renderers" };
    const std::string gl = m_child->Answer(TimeoutMs);
    m_child.reset();
    if (gl.empty())
        return { false, "no OpenGL renderer string; trying SDL's accelerated renderers" };
    if (IsSoftwareRasterizer(gl))
        return { true, "the only OpenGL is \"" + gl + "\", a software rasteriser" };
    return { false, "OpenGL runs on \"" + gl + "\"" };
}

void ReportRenderer(const std::string& renderer, const std::string& reason)
{
    // Later calls print nothing, even with another renderer or reason.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    ReportProblem("drawing with SDL's %s renderer (%s)", renderer.c_str(), reason.c_str());
}

} // namespace vosk

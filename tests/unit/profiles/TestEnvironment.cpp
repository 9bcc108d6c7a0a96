#include <cstdlib>

// Every test of this binary runs headless and silent.
namespace {
const bool HeadlessSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();
} // namespace

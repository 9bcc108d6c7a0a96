// vosk-harness [--dir GAMEDIR] [--out OUTDIR] SCRIPT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "harness/THarness.h"
#include "harness/TSandbox.h"
#include "platform/Clock.h"

namespace {

// Returns 2, the exit code main also uses when the sandbox cannot be set up.
int Usage()
{
    std::fprintf(stderr, "usage: vosk-harness [--dir GAMEDIR] [--out OUTDIR] SCRIPT\n");
    return 2;
}

// The first `seed` of the script, so that everything after start-up is reproducible.
uint32_t FirstSeed(const std::string& script)
{
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find_first_not_of(" \t");
        // Leading blanks are allowed: in "  seed 42" the word starts at 2 and the number is read
        // from 7, giving 42.
        if (at != std::string::npos && line.compare(at, 5, "seed ") == 0)
            return uint32_t(std::strtoul(line.c_str() + at + 5, nullptr, 10));
    }
    // An unreadable script or one without a seed line also gets a fixed seed, so the run stays
    // repeatable.
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const auto started = std::chrono::steady_clock::now();
    std::string gameDir = VOSK_GAME_DIR;
    std::string outDir = ".";
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last, without its value, fails this test and ends in the usage
        // message through the '-' branch.
        if (arg == "--dir" && i + 1 < argc)
            gameDir = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (script.empty())
            script = arg;
        else
            return Usage();
    }
    if (script.empty())
        return Usage();

    std::error_code error;
    // Script and output paths are made absolute here because the later change of working directory
    // would give relative ones another meaning.
    const fs::path scriptPath = fs::absolute(script, error);
    fs::create_directories(outDir, error);
    const fs::path outPath = fs::absolute(outDir, error);
    vosk::TSandbox sandbox;
    std::string sandboxError;
    // Create fills sandboxError whenever it returns false, so an empty text below means that
    // gameDir itself was not a directory.
    if (!fs::is_directory(gameDir, error) || !sandbox.Create(gameDir, sandboxError)) {
        std::fprintf(stderr, "vosk-harness: cannot run in %s: %s\n", gameDir.c_str(),
            sandboxError.empty() ? "no such directory" : sandboxError.c_str());
        return 2;
    }
    fs::current_path(sandbox.Path(), error);
    if (error) {
        std::fprintf(stderr, "vosk-harness: cannot enter %s: %s\n", sandbox.Path().c_str(), error.message().c_str());
        return 2;
    }

    // Set before the harness starts, since SDL reads these variables when its subsystems come up;
    // the 1 replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vosk::Clock::UseVirtual();

    int result = 0;
    {
        vosk::THarness harness(outPath.string());
        if (!harness.Start(FirstSeed(scriptPath.string()))) {
            std::printf("FAIL: the game did not start\n");
            return 1;
        }
        // One frame runs before the script, so the printed time covers everything from entering
        // main to the end of that frame.
        harness.RunFrame();
        const auto firstFrame = std::chrono::steady_clock::now();
        std::printf("start-up: %.1f ms to the first frame\n",
            std::chrono::duration<double, std::milli>(firstFrame - started).count());
        result = harness.RunScript(scriptPath.string());
    }
    return result;
}

/*
 * Checks how drawing in software or on a GPU is settled: by the renderer's name, by a probe, and
 * by a child process that is asked a question. A probe is started and then asked to choose, with
 * the same headless flag in both calls. The child runs its function in a process of its own, and
 * Answer waits for the result up to a limit. Process ids are kept so that a test can see that no
 * child outlives its answer or its owner. SDL_RENDER_DRIVER belongs to the whole process, so the
 * test that sets it also removes it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/ChildAnswer.h"
#include "platform/RendererChoice.h"

using namespace vosk;

// Letter case must not matter, as SWRAST shows, and "LLVM" alone proves nothing: the Radeon driver
// names it too. An empty name counts as no software rasteriser.
TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "Gallium 0.4 on softpipe", true },
        { "Mesa DRI Intel(R) HD Graphics (SWRAST)", true },
        { "Apple Software Renderer", true },
        { "GDI Generic Software Rasterizer", true },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false },
        { "NVIDIA GeForce GTX 1060/PCIe/SSE2", false },
        { "virgl", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

// Headless runs and a renderer the user names need no probe.
TEST(RendererChoice, HeadlessRunsAndNamedDriversNeedNoProbe)
{
    TRendererProbe headless;
    headless.Start(true);
    const TRendererChoice choice = headless.Choose(true);
    EXPECT_TRUE(choice.Software);
    EXPECT_FALSE(choice.Reason.empty());

    setenv("SDL_RENDER_DRIVER", "software", 1);
    TRendererProbe named;
    named.Start(false);
    EXPECT_TRUE(named.Choose(false).Software);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    // The same probe now gives the other result without a new Start, so the variable is read when
    // the choice is made.
    EXPECT_FALSE(named.Choose(false).Software);
    unsetenv("SDL_RENDER_DRIVER");
}

namespace {

// Whether Pid is still a process of ours, running or waiting to be reaped.
bool Exists(pid_t pid)
{
    // Signal 0 is not delivered, only checked, and it still succeeds for a child that has ended
    // but is not reaped. The test for a positive pid matters because kill treats 0 and -1 as
    // groups of processes.
    return pid > 0 && kill(pid, 0) == 0;
}

} // namespace

// The probe's child: its answer comes back; one that fails, crashes, hangs or says too much
// gives none, in no more than the time allowed; and none is ever left behind, asked or not.
TEST(RendererChoice, TheChildAnswersOrIsStoppedAndAlwaysReaped)
{
    using Clock = std::chrono::steady_clock;
    const struct {
        const char* what;
        std::function<std::string()> ask;
        std::string answer;
        bool late;
    } cases[] = {
        { "an answer", [] { return std::string("llvmpipe (LLVM 15.0.6, 256 bits)"); }, "llvmpipe (LLVM 15.0.6, 256 bits)", false },
        { "an empty answer", [] { return std::string(); }, "", false },
        { "a child that says more than an answer", [] { return std::string(TChildAnswer::MaxAnswer + 1, 'x'); }, "", false },
        { "a child that throws", []() -> std::string { throw 1; }, "", false },
        { "a child that crashes", []() -> std::string {
              std::fputs("a crash's noise, not the game's\n", stderr);
              std::raise(SIGKILL);
              return "never";
          }, "", false },
        { "a child that hangs", []() -> std::string {
              // pause returns after a handled signal, so the loop keeps the child hanging until it
              // is killed.
              for (;;)
                  pause();
          }, "", true },
    };
    for (const auto& c : cases) {
        TChildAnswer child(c.ask);
        ASSERT_TRUE(child.Started()) << c.what;
        // Taken before the answer, while the child is still there to be named.
        const pid_t pid = child.Child();
        const auto started = Clock::now();
        EXPECT_EQ(child.Answer(300), c.answer) << c.what;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        if (c.late) {
            // Ten milliseconds under the limit of 300, as slack for timers and for the cast, which
            // rounds down.
            EXPECT_GE(waited, 290) << c.what;
        }
        EXPECT_LT(waited, 2000) << c.what;
        EXPECT_FALSE(Exists(pid)) << c.what << ": left behind";
        // An answer is handed out once: even the first case, which had one, gives an empty string
        // now.
        EXPECT_EQ(child.Answer(300), "") << c.what << ": asked twice";
    }
    // Never asked: gone with its owner.
    pid_t pid = -1;
    {
        TChildAnswer child([]() -> std::string {
            for (;;)
                pause();
        });
        pid = child.Child();
        EXPECT_TRUE(Exists(pid));
    }
    EXPECT_FALSE(Exists(pid)) << "left behind by its owner";
}

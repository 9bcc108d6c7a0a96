/*
 * Checks how renderer names are sorted into software rasterisers and graphics hardware, and that a
 * headless run gets the software renderer along with a stated reason.
 */
#include <gtest/gtest.h>

#include "platform/RendererChoice.h"

using namespace vosk;

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus)
{
    // The word LLVM alone must not decide: it stands in the llvmpipe name and in the Radeon one.
    // SWRAST in capitals has to be recognised too.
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

TEST(RendererChoice, HeadlessRunsTakeTheSoftwareRenderer)
{
    const TRendererChoice choice = ChooseRenderer(true);
    EXPECT_TRUE(choice.Software);
    EXPECT_FALSE(choice.Reason.empty());
}

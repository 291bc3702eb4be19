#include "QelSoftwareRenderer.h"

#include <gtest/gtest.h>

// Renderer texts as real drivers report them: only Mesa's processor rasterisers count, so that a
// GPU keeps its draws.
TEST(QelSoftwareRendererTest, OnlyLlvmpipeAndSoftpipeDrawOnTheProcessor)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "softpipe", true },
        { "Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true },
        { "NVIDIA GeForce RTX 3060/PCIe/SSE2", false },
        { "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "virgl", false },
        { "", false },
        { nullptr, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QelRendererNameIsSoftware(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

/*
 * Feeds vendor and renderer strings to the GPU identification and compares the vendor, family,
 * model and model number it returns. The table shows that vendor and family are settled
 * separately, as an unknown vendor can still come with a known family, and that naming the model
 * takes a closer match than naming the family. A renderer that fails the closer match keeps its
 * family but gets the unknown model and number 0. No GL driver is involved.
 */
#include "QelIdentifyGPU.h"

#include <gtest/gtest.h>

namespace {

// The two input strings and the identity they should give. Either string may be null, which counts
// as unknown.
struct SGpuCase {
    const char* vendor;
    const char* renderer;
    SQelGpuIdentity expected;
};

} // namespace

// Vendor and renderer texts as real drivers report them.
TEST(QelIdentifyGPUTest, NamesVendorFamilyModelAndNumber)
{
    // Trailing text decides many of the models. "Adreno (TM) 530" ends in its number and is
    // matched, while "Adreno (TM) 640 v2" does not and keeps the family alone. "Mali-400 MP" has a
    // model of its own, yet "Mali-T760 MP8" is unknown although "Mali-G76 MC4" is accepted. A
    // known model can still have number 0, as for the plain "Intel(R) HD Graphics" or the Rogue
    // Han. UHD is not taken for HD.
    const SGpuCase cases[] = {
        { "Qualcomm", "Adreno (TM) 530", { QelVendorQualcomm, QelFamilyAdreno, QelModelAdreno, 530 } },
        { "Qualcomm", "Adreno 330", { QelVendorQualcomm, QelFamilyAdreno, QelModelAdreno, 330 } },
        { "Qualcomm", "Adreno (TM) 640 v2", { QelVendorQualcomm, QelFamilyAdreno, QelModelUnknown, 0 } },
        { "ARM", "Mali-T760", { QelVendorARM, QelFamilyMali, QelModelMaliT, 760 } },
        { "ARM", "Mali-G76 MC4", { QelVendorARM, QelFamilyMali, QelModelMaliG, 76 } },
        { "ARM", "Mali-400 MP", { QelVendorARM, QelFamilyMali, QelModelMaliMP, 400 } },
        { "ARM", "Mali-450", { QelVendorARM, QelFamilyMali, QelModelMali, 450 } },
        { "ARM", "Mali-T760 MP8", { QelVendorARM, QelFamilyMali, QelModelUnknown, 0 } },
        { "Imagination Technologies", "PowerVR SGX 544MP",
            { QelVendorImagination, QelFamilyPowerVR, QelModelPowerVRSGXMP, 544 } },
        { "Imagination Technologies", "PowerVR SGX 543MP2",
            { QelVendorImagination, QelFamilyPowerVR, QelModelPowerVRSGXMP2, 543 } },
        { "Imagination Technologies", "PowerVR SGX 540",
            { QelVendorImagination, QelFamilyPowerVR, QelModelPowerVRSGX, 540 } },
        { "Imagination Technologies", "PowerVR SGX 54x",
            { QelVendorImagination, QelFamilyPowerVR, QelModelUnknown, 0 } },
        { "Imagination Technologies", "PowerVR Rogue Han",
            { QelVendorImagination, QelFamilyPowerVR, QelModelPowerVRRogueHan, 0 } },
        { "Imagination Technologies", "PowerVR Rogue Hood",
            { QelVendorImagination, QelFamilyPowerVR, QelModelPowerVRRogueHood, 0 } },
        { "Imagination Technologies", "PowerVR Rogue G6430",
            { QelVendorImagination, QelFamilyPowerVR, QelModelPowerVRRogueG, 6430 } },
        { "Intel", "Intel(R) HD Graphics 620", { QelVendorIntel, QelFamilyIntelHD, QelModelIntelHD, 620 } },
        { "Intel Open Source Technology Center", "Intel HD Graphics 4000",
            { QelVendorIntel, QelFamilyIntelHD, QelModelIntelHD, 4000 } },
        { "Intel", "Intel(R) HD Graphics", { QelVendorIntel, QelFamilyIntelHD, QelModelIntelHD, 0 } },
        { "Intel", "Intel(R) UHD Graphics 620", { QelVendorIntel, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "NVIDIA Corporation", "NVIDIA Tegra 3", { QelVendorNVIDIA, QelFamilyTegra, QelModelTegra, 0 } },
        { "NVIDIA Corporation", "NVIDIA GeForce RTX 3070/PCIe/SSE2",
            { QelVendorNVIDIA, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "Vivante Corporation", "Vivante GC1000", { QelVendorVivante, QelFamilyVivante, QelModelVivanteGC, 1000 } },
        { "Vivante Corporation", "Vivante GC2000+", { QelVendorVivante, QelFamilyVivante, QelModelVivanteGC, 2000 } },
        { "Broadcom", "VideoCore IV HW", { QelVendorBroadcom, QelFamilyVideoCore, QelModelVideoCoreIV, 0 } },
        { "Broadcom", "V3D 4.2", { QelVendorBroadcom, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "ATI Technologies Inc.", "AMD Radeon RX 580", { QelVendorAMD, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "Mesa/X.org", "llvmpipe (LLVM 15.0.6, 256 bits)",
            { QelVendorUnknown, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
            { QelVendorIntel, QelFamilyUnknown, QelModelUnknown, 0 } },
        // NVIDIA counts only at the start; later words fall through to the other rules.
        { "Mesa / NVIDIA port", "NV136", { QelVendorUnknown, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "X.Org / NVIDIA via AMD", "", { QelVendorAMD, QelFamilyUnknown, QelModelUnknown, 0 } },
        // The vendor tests and the series letter are case-sensitive; the renderer's words are not.
        { "nvidia", "mali-t760", { QelVendorUnknown, QelFamilyMali, QelModelUnknown, 0 } },
        { "arm", "MALI-T760", { QelVendorUnknown, QelFamilyMali, QelModelMaliT, 760 } },
        { nullptr, nullptr, { QelVendorUnknown, QelFamilyUnknown, QelModelUnknown, 0 } },
        { "Qualcomm", "- -", { QelVendorQualcomm, QelFamilyUnknown, QelModelUnknown, 0 } },
    };
    for (const SGpuCase& c : cases) {
        const SQelGpuIdentity gpu = QelIdentifyGPU(c.vendor, c.renderer);
        // A std::string must not be built from a null pointer, so null inputs are spelled out. The
        // label names the failing pair, since all cases share these checks.
        const std::string label
            = std::string(c.vendor ? c.vendor : "null") + " / " + (c.renderer ? c.renderer : "null");
        // The fields are compared one by one, so a failure shows which part of the identity is
        // wrong and the others are still checked.
        EXPECT_EQ(gpu.vendorId, c.expected.vendorId) << label;
        EXPECT_EQ(gpu.rendererFamily, c.expected.rendererFamily) << label;
        EXPECT_EQ(gpu.rendererModel, c.expected.rendererModel) << label;
        EXPECT_EQ(gpu.modelNumber, c.expected.modelNumber) << label;
    }
}

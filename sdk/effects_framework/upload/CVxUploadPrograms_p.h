#pragma once

#include "CQelPipelineState.h"

#include <array>
#include <cstdint>

// The programs that convert uploaded planes to RGBA in one draw.
enum EVxUploadProgram : int {
    VxUploadYuv420P,
    VxUploadYuv420P10,
    VxUploadYuvA420P,
    VxUploadYuy2,
    VxUploadNV12,
    VxUploadYuvP010,
    // Shuffles of packed RGB texels: from RGBA, BGRA and ARGB, each as is and premultiplied, then
    // from one channel.
    VxUploadShuffleFromRGBA,
    VxUploadShuffleFromRGBAPremultiply,
    VxUploadShuffleFromBGRA,
    VxUploadShuffleFromBGRAPremultiply,
    VxUploadShuffleFromARGB,
    VxUploadShuffleFromARGBPremultiply,
    VxUploadShuffleFromR,
    // HDR video to display light, each without and with the HDR10+ curve.
    VxUploadYuv420PWithHDR,
    VxUploadYuv420PWithHDRPlus,
    VxUploadYuv420P10WithHDR,
    VxUploadYuv420P10WithHDRPlus,
    VxUploadNV12WithHDR,
    VxUploadNV12WithHDRPlus,
    VxUploadYuvP010WithHDR,
    VxUploadYuvP010WithHDRPlus,
    VxUploadProgramCount,
};

// Render target variants: 0 RGBA8 (GPU frames of pixel format 13), 1 RGBA16F (14).
enum EVxUploadVariant : int { VxUploadVariantRGBA8 = 0, VxUploadVariantRGBA16F = 1 };

// Textures a program samples, each with one coordinate per vertex after the position.
std::int32_t VxUploadProgramPlaneCount(EVxUploadProgram program);
// The HDR programs take their HDR block at binding 1 and the HDR10+ lookup texture at 2, so their
// planes start at binding 3; the others' planes start at 1.
bool VxUploadProgramIsHdr(EVxUploadProgram program);
bool VxUploadProgramIsHdrPlus(EVxUploadProgram program);

// The upload programs of one context, each built on first use and kept until Release. Lives on the
// rendering thread of that context.
class CVxUploadPrograms {
public:
    // Null when the program cannot be built in the current context.
    CQelGraphicsPipelineState* Get(EVxUploadProgram program, EVxUploadVariant variant);
    void Release();

private:
    std::array<std::array<CVxRefPtr<CQelGraphicsPipelineState>, 2>, VxUploadProgramCount> m_pipelines;
};

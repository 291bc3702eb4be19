/*
 * Maps each upload program to its shader stages and plane count, and builds the pipelines on
 * demand. Get looks in a cache with one slot per program and target format; on a miss it loads the
 * two stages, adds a vertex layout derived from the plane count and keeps the result. The plane
 * count also drives the vertices and texture bindings that the uploader prepares, and a program's
 * place in the enum tells whether it is HDR or HDR10+.
 */
#include "CVxUploadPrograms_p.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelVertexLayout.h"

namespace {

struct SProgramFiles {
    const char* vertex;
    const char* fragment;
    std::int32_t planes;
};

// NV12 reads its chroma from red and alpha where two-channel textures are luminance-alpha.
constexpr const char* kNV12LuminanceAlpha = "UploadNV12_ra.frag.zvc";

// Indexed by EVxUploadProgram, so the order is binding: HDR programs come last, in pairs of plain
// and HDR10+, and each premultiplying shuffle follows its plain one. The uploader reaches the
// second of a pair by adding 1.
constexpr SProgramFiles kPrograms[VxUploadProgramCount] = {
    { "UploadYuv420P.vert.zvc", "UploadYuv420P.frag.zvc", 3 },
    { "UploadYuv420P.vert.zvc", "UploadYuv420P10.frag.zvc", 3 },
    { "UploadYuvA420P.vert.zvc", "UploadYuvA420P.frag.zvc", 4 },
    { "HostGpuCopierCommon.vert.zvc", "UploadYuy2.frag.zvc", 1 },
    { "UploadNV12.vert.zvc", "UploadNV12_rg.frag.zvc", 2 },
    { "UploadNV12.vert.zvc", "UploadYuvP010_rg.frag.zvc", 2 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromRGBA.frag.zvc", 1 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromRGBAPremultiply.frag.zvc", 1 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromBGRA.frag.zvc", 1 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromBGRAPremultiply.frag.zvc", 1 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromARGB.frag.zvc", 1 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromARGBPremultiply.frag.zvc", 1 },
    { "HostGpuCopierCommon.vert.zvc", "ShuffleFromR.frag.zvc", 1 },
    { "UploadYuv420P.vert.zvc", "UploadYuv420PWithHDR.frag.zvc", 3 },
    { "UploadYuv420P.vert.zvc", "UploadYuv420PWithHDRPlus.frag.zvc", 3 },
    { "UploadYuv420P.vert.zvc", "UploadYuv420P10WithHDR.frag.zvc", 3 },
    { "UploadYuv420P.vert.zvc", "UploadYuv420P10WithHDRPlus.frag.zvc", 3 },
    { "UploadNV12.vert.zvc", "UploadNV12WithHDR_rg.frag.zvc", 2 },
    { "UploadNV12.vert.zvc", "UploadNV12PWithHDRPlus_rg.frag.zvc", 2 },
    { "UploadNV12.vert.zvc", "UploadYuvP010WithHDR.frag.zvc", 2 },
    { "UploadNV12.vert.zvc", "UploadYuvP010PWithHDRPlus.frag.zvc", 2 },
};

// A position, then one coordinate per plane: two floats each, at locations 0, 1, ...
SQelVertexLayout vertexLayout(std::int32_t planes)
{
    SQelVertexLayout layout;
    // Must match the vertices that the uploader's Draw packs: with 3 planes the stride is 32 bytes
    // and the attributes sit at 0, 8, 16 and 24. Five attributes cover a position and the largest
    // plane count, 4.
    const SQelVertexBinding binding { (1 + planes) * 8, QelStepPerVertex, 1 };
    SQelVertexAttribute attributes[5];
    for (std::int32_t i = 0; i <= planes; ++i)
        attributes[i] = { 1, i * 8, 0, i, -1 };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(attributes, attributes + planes + 1);
    return layout;
}

SQelShaderStage uploadStage(const char* file, std::int32_t slot)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(file), slot, 0);
}

} // namespace

std::int32_t VxUploadProgramPlaneCount(EVxUploadProgram program)
{
    return kPrograms[program].planes;
}

bool VxUploadProgramIsHdr(EVxUploadProgram program)
{
    return program >= VxUploadYuv420PWithHDR;
}

bool VxUploadProgramIsHdrPlus(EVxUploadProgram program)
{
    // Pairs start at the first HDR program, so an odd distance from it marks HDR10+: distance 2 is
    // YUV420P10 with plain HDR, 3 its HDR10+ form.
    return VxUploadProgramIsHdr(program) && (program - VxUploadYuv420PWithHDR) % 2 == 1;
}

// The cache keeps its reference and the caller only borrows the pointer, which may go stale after
// Release.
CQelGraphicsPipelineState* CVxUploadPrograms::Get(EVxUploadProgram program, EVxUploadVariant variant)
{
    CVxRefPtr<CQelGraphicsPipelineState>& pipeline = m_pipelines[program][variant];
    if (pipeline && pipeline->IsValid())
        return pipeline.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    const SProgramFiles& files = kPrograms[program];
    const bool luminanceAlpha = !context->IsTextureFormatSupported(QelFormatRG8);
    // The HDR NV12 stages read red and green only, so they have no luminance-alpha form.
    if (luminanceAlpha && (program == VxUploadNV12WithHDR || program == VxUploadNV12WithHDRPlus))
        return nullptr;
    const char* fragment = program == VxUploadNV12 && luminanceAlpha ? kNV12LuminanceAlpha : files.fragment;
    // The target's colour format is part of the pipeline, which is why each variant has its own
    // slot.
    SQelGraphicsPipelineDesc desc(
        SQelRenderTargetLayout(variant == VxUploadVariantRGBA8 ? QelFormatRGBA8 : QelFormatRGBA16F, -1, 0));
    desc.SetShaderStage(uploadStage(files.vertex, QelSlotVertex));
    desc.SetShaderStage(uploadStage(fragment, QelSlotFragment));
    desc.SetVertexLayout(vertexLayout(files.planes));
    pipeline.reset(context->CreateGraphicsPipelineState(&desc));
    if (pipeline && pipeline->IsValid())
        return pipeline.get();
    // Empties the slot after a failed build, so the failure is not remembered and the next call
    // tries again.
    pipeline.reset();
    return nullptr;
}

void CVxUploadPrograms::Release()
{
    for (auto& variants : m_pipelines) {
        for (auto& pipeline : variants)
            pipeline.reset();
    }
}

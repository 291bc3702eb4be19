/*
 * Builds and caches the GPU objects that the draw methods share: layer pipelines, source image
 * pipelines, uniform blocks and samplers. Each is made on first request, which needs a current
 * CQelContext, and is then found again by its key or by a computed index. The caches treat failure
 * differently: layer pipelines remember it, while source image pipelines and samplers are tried
 * again. Pointers returned here are borrowed, so callers must not release them.
 */
#include "CVxStoryboard3D.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelResourceBinding.h"
#include "VxBlendModes.h"

#include <array>
#include <vector>

namespace {

// Vertex and fragment block sizes of pass kinds 0 to 17; other kinds take kind 0's.
constexpr std::array<std::array<std::int32_t, 2>, 18> kStoryboard3DBlockSizes { {
    { 112, 20 },
    { 300, 20 },
    { 112, 20 },
    { 224, 136 },
    { 180, 324 },
    { 412, 136 },
    { 224, 136 },
    { 180, 324 },
    { 224, 240 },
    { 180, 232 },
    { 412, 240 },
    { 224, 240 },
    { 180, 232 },
    { 112, 20 },
    { 112, 20 },
    { 112, 112 },
    { 300, 300 },
    { 112, 112 },
} };

// These two counts fix the sampler index: 10 slots times 3 codes for each of two directions gives
// 90 combinations, which the array in m_defaults has to hold.
constexpr std::int32_t kStoryboard3DSceneTextureSlots = 10;
constexpr std::int32_t kStoryboard3DWrapCodes = 3;

} // namespace

const SVxStoryboard3DProgramPair& CVxStoryboard3D::GetProgram(
    EVxStoryboard3DProgramVariant variant, const SVxStoryboard3DProgramKey& key)
{
    // Each variant has its own map, so a key need not name the variant.
    auto& cache = m_programs[std::size_t(variant)];
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const SVxStoryboard3DProgramSource& source = VxStoryboard3DProgramSource(variant);
    SVxStoryboard3DProgramPair pair;
    // The first pipeline culls back faces and the second front faces. Everything else in the pair
    // is equal, so callers choose by index.
    pair.pipelines[0] = CreateLayerPipeline(key, QelCullBack, source);
    pair.pipelines[1] = CreateLayerPipeline(key, QelCullFront, source);
    // A failed build is kept too: it is not tried again every frame.
    return cache.emplace(key, std::move(pair)).first->second;
}

CVxRefPtr<CQelGraphicsPipelineState> CVxStoryboard3D::CreateLayerPipeline(
    const SVxStoryboard3DProgramKey& key, std::int32_t cullMode, const SVxStoryboard3DProgramSource& source)
{
    // A current context must exist when a key is first requested: GetProgram stores the empty
    // result too, and the key would then stay without a pipeline.
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return {};
    // A negative colour format is a depth-only pass: the shadow maps'.
    const bool colour = key.colorFormat >= 0;
    // The layout must describe the target exactly as it is bound: no colour entry for a depth-only
    // pass, and -1 in place of a depth format when there is no depth test.
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(
        colour ? std::vector<std::int32_t> { key.colorFormat } : std::vector<std::int32_t> {},
        key.depthTest ? m_caps.depthFormat(key.multisample) : -1, key.multisample ? m_caps.multisampleTargetFlag() : 0u));
    desc.sampleCount = key.multisample ? m_sampleCount : 1;
    desc.SetShaderStage(LoadQelShaderStage(CVxString::fromLatin1(source.vertexShader), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString::fromLatin1(source.fragmentShader), QelSlotFragment, 0));
    // Blending belongs to a colour target, so a depth-only pass has none to set.
    if (colour) {
        SQelBlendState blend;
        FillBlendStateForMode(key.blendMode, &blend);
        desc.SetBlendState(0, blend);
    }
    desc.topology = key.topology;
    desc.cullMode = cullMode;
    desc.clockwiseFrontFaces = false;
    desc.slopeScaledDepthBias = key.polygonOffsetFactor;
    // The cast drops the fraction, so units of 1.5 become a bias of 1 and units of 0.5 have no
    // effect.
    desc.depthBias = std::int32_t(key.polygonOffsetUnits);
    desc.SetVertexLayout(VxStoryboard3DVertexLayout(source.layout, key.vertexStreams));
    if (key.depthTest) {
        desc.depthTest = true;
        desc.depthWrite = true;
        // Equal depth passes, so a later surface at the same depth is drawn over the earlier one.
        desc.depthCompare = QelCompareLessOrEqual;
    }
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return {};
    return pipeline;
}

CQelGraphicsPipelineState* CVxStoryboard3D::GetSrcImageProgram(bool halfFloat, bool multisample)
{
    // The four pipelines sit at 0 to 3: half float adds 2 and multisampling adds 1. Half float
    // without multisampling is therefore at 2.
    CVxRefPtr<CQelGraphicsPipelineState>& program
        = m_srcImagePrograms[std::size_t(halfFloat ? 2 : 0) + std::size_t(multisample ? 1 : 0)];
    if (program)
        return program.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    // The unlit layer shaders are reused with the quad layout. There is no depth format and no
    // culling, so the image shows whichever way its quad faces.
    const SVxStoryboard3DProgramSource& source = VxStoryboard3DProgramSource(VxStoryboard3DNoShading);
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(
        halfFloat ? QelFormatRGBA16F : QelFormatRGBA8, -1, multisample ? m_caps.multisampleTargetFlag() : 0u));
    desc.sampleCount = multisample ? m_sampleCount : 1;
    desc.SetShaderStage(LoadQelShaderStage(CVxString::fromLatin1(source.vertexShader), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString::fromLatin1(source.fragmentShader), QelSlotFragment, 0));
    desc.topology = QelTriangleStrip;
    desc.cullMode = QelCullNone;
    desc.SetVertexLayout(VxStoryboard3DVertexLayout(VxStoryboard3DLayoutQuad, 0));
    CVxRefPtr<CQelGraphicsPipelineState> made(context->CreateGraphicsPipelineState(&desc));
    // Only a valid pipeline is stored. After a failure the slot stays empty, null is returned and
    // the next call builds again.
    if (made && made->IsValid())
        program = std::move(made);
    return program.get();
}

std::int32_t CVxStoryboard3D::UniformBlockSize(std::int32_t passKind, std::int32_t stage)
{
    // A kind outside the table falls back to row 0 and does not read past the end: kind 9 gives
    // 180 bytes for the vertex stage, kind 18 gives 112.
    const std::size_t row = passKind >= 0 && std::size_t(passKind) < kStoryboard3DBlockSizes.size()
        ? std::size_t(passKind)
        : 0;
    // A stage other than the vertex stage gets the fragment size.
    return kStoryboard3DBlockSizes[row][stage == QelStageMaskVertex ? 0 : 1];
}

CQelBuffer* CVxStoryboard3D::GetUniformBuffer(std::int32_t passKind, std::int32_t stage)
{
    // The block is chosen by size alone, so kinds with equal sizes, such as 9 and 12, make the
    // same request.
    return m_uniformBuffers.AcquireBlock(UniformBlockSize(passKind, stage));
}

void CVxStoryboard3D::WriteBicubicPatch(CQelStd140Writer* writer, const std::array<CVxVector3D, 4>& endPoints,
    const std::array<CVxVector3D, 4>& backwardPoints, const std::array<CVxVector3D, 4>& forwardPoints)
{
    // The order is end point, backward point, forward point, corner by corner. The twelve vec3
    // values start 16 bytes apart under std140, so a patch at an aligned offset takes 11 * 16 + 12
    // = 188 bytes.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        for (const CVxVector3D* point : { &endPoints[corner], &backwardPoints[corner], &forwardPoints[corner] }) {
            const float xyz[3] = { point->x, point->y, point->z };
            writer->WriteVec3(xyz);
        }
    }
}

CQelSampler* CVxStoryboard3D::GetSceneTextureSampler(std::int32_t textureSlot, std::int32_t wrapS, std::int32_t wrapT)
{
    // The range check protects the index below: a code of 3 would run into the entries of another
    // combination or past the last one.
    if (textureSlot < 0 || textureSlot >= kStoryboard3DSceneTextureSlots || wrapS < 0
        || wrapS >= kStoryboard3DWrapCodes || wrapT < 0 || wrapT >= kStoryboard3DWrapCodes)
        return nullptr;
    // Slot 4 with wrapS 2 and wrapT 1 gives 4 + 10 + 60 = 74. The highest index is 9 + 20 + 60 =
    // 89.
    CVxRefPtr<CQelSampler>& sampler = m_defaults.sceneTextureSamplers[std::size_t(
        textureSlot + kStoryboard3DSceneTextureSlots * wrapT + kStoryboard3DSceneTextureSlots * kStoryboard3DWrapCodes * wrapS)];
    if (sampler)
        return sampler.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    // A null sampler leaves the entry empty, so the next call asks the context again.
    sampler.reset(context->GetSampler(std::uint32_t(textureSlot), QelFilterLinear, QelFilterLinear, QelMipNone, wrapS,
        wrapT, QelWrapClampToEdge, 0));
    return sampler.get();
}

/*
 * Sets up what a text track's panel and textured quads are drawn with, and builds their pipelines
 * when they are asked for. Create makes the text render resources first, since their context is
 * what the rounded rectangle's index buffer and the pipelines are made from. The Ensure methods go
 * through Pipeline, which asks a table and hands it Build to fill an empty slot.
 */
#include "CVxTextTrackDrawResources.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxTextBackground.h"
#include "VxTextPipelineParts_p.h"

#include <vector>

namespace {

constexpr std::int32_t kKeptBuffers = 16;

struct STrackProgram {
    const char* name;
    std::int32_t topology;
};

// Indexed by program in Build, so the rows must stay in the order of EVxTextTrackProgram's values.
const STrackProgram kTrackPrograms[] = {
    { "StoryboardDrawShape", QelTriangleStrip },
    { "StoryboardDrawSmoothColor", QelTriangleList },
};

} // namespace

std::unique_ptr<CVxTextTrackDrawResources> CVxTextTrackDrawResources::Create(
    IVxVideoEffectResourceManager* host, int maxTextureSize)
{
    std::unique_ptr<CVxTextRenderResources> text = CVxTextRenderResources::Create(host, maxTextureSize);
    if (!text || !text->context())
        return nullptr;
    std::unique_ptr<CVxTextTrackDrawResources> resources(new CVxTextTrackDrawResources(std::move(text)));
    // The same rim point count sizes the mesh buffers in the constructor; the two must agree, and
    // the vertices must stay countable in 16-bit indices.
    const std::vector<std::uint16_t> indices = BuildRoundedRectIndices(RoundedRectRimPointCount());
    const std::int32_t bytes = std::int32_t(indices.size() * sizeof(std::uint16_t));
    resources->m_roundedRectIndices = VxCreateDynamicBuffer(resources->context(), QelBufferIndex, bytes);
    if (!resources->m_roundedRectIndices || !resources->m_roundedRectIndices->UploadData(0, indices.data(), bytes))
        return nullptr;
    return resources;
}

CVxTextTrackDrawResources::CVxTextTrackDrawResources(std::unique_ptr<CVxTextRenderResources> textResources)
    : m_textResources(std::move(textResources))
    , m_uniformBuffers(VxCreateTextUniformBufferRecycler())
    , m_vertexBuffers(VxCreateTextVertexBufferRecycler())
    , m_meshBuffers(std::make_unique<CVxBufferRecycler>(
          std::int32_t(RoundedRectVertexCount(RoundedRectRimPointCount()) * 16), QelBufferVertex, kKeptBuffers))
{
}

CVxTextTrackDrawResources::~CVxTextTrackDrawResources()
{
    // Runs before the members are destroyed, so the pipelines go while the text resources and
    // buffers still exist.
    m_pipelines.Clear();
}

bool CVxTextTrackDrawResources::PrecompilePipelines()
{
    bool built = m_textResources->glyphLayerRenderer().PrecompilePipelines();
    for (const int blendMode : { 0, 1 }) {
        // The Ensure call stands on the left of the and, so one failed pipeline does not keep the
        // remaining ones from being built.
        built = EnsureShapePipeline(blendMode, 0) && built;
        built = EnsureSmoothColorPipeline(blendMode, 0) && built;
    }
    return built;
}

bool CVxTextTrackDrawResources::EnsureShapePipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextTrackShapeProgram, blendMode, targetKind) != nullptr;
}

bool CVxTextTrackDrawResources::EnsureSmoothColorPipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextTrackSmoothColorProgram, blendMode, targetKind) != nullptr;
}

CQelGraphicsPipelineState* CVxTextTrackDrawResources::Pipeline(std::int32_t program, int blendMode, int targetKind)
{
    return m_pipelines.Get(program, blendMode, targetKind,
        [this](std::int32_t p, int mode, int kind) { return Build(p, mode, kind); });
}

CVxRefPtr<CQelGraphicsPipelineState> CVxTextTrackDrawResources::Build(
    std::int32_t program, int blendMode, int targetKind) const
{
    const STrackProgram& p = kTrackPrograms[program];
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(targetKind == 1 ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    // Yields the flags the fragment shader is loaded with, so it has to come before that stage.
    const std::int32_t fragmentFlags = VxApplyTextBlendMode(desc, blendMode);
    desc.SetShaderStage(VxLoadTextShaderStage(p.name, ".vert.zvc", QelSlotVertex, 0));
    desc.SetShaderStage(VxLoadTextShaderStage(p.name, ".frag.zvc", QelSlotFragment, fragmentFlags));
    desc.topology = p.topology;
    desc.SetVertexLayout(VxTextVertexLayout(2));
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context()->CreateGraphicsPipelineState(&desc));
    // An object that exists but is not valid counts as a failure too; the empty reference makes
    // the Ensure methods report false.
    if (!pipeline || !pipeline->IsValid())
        return {};
    return pipeline;
}

/*
 * Draws the strokes of a line stroking info over a filled background in one indexed draw.
 * RenderEffect has the context load the info named by the parameters, takes its mesh set and
 * passes it to Draw, which fills the output, has Upload bring the buffers up to date and records
 * the pass. The uniforms carry the line colour, pixel size and widths, so changing those needs no
 * new meshes. When a step fails, the input is shown instead and the render reports failure.
 */
#include "CVxLineStrokingEffect_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cstddef>

namespace {

// The block that Draw writes: a vec4 (16 bytes), a vec2 (8) and two floats (4 each). In that order
// std140 adds no padding, so it comes to 16 + 8 + 4 + 4 = 32.
constexpr std::int32_t kLineStrokingUniformBytes = 32;
// Index buffers grow in blocks of 3072 indices.
constexpr std::int32_t kStrokeIndexGrowthStep = 3072 * 4;
// Vertex buffers are made to the size of the meshes.
constexpr std::int32_t kStrokeVertexGrowthStep = 1;
// How far a fringe vertex lies outside its stroke's edge, in pixels.
constexpr float kFringePixels = 0.75f;

SQelVertexLayout strokeVertexLayout()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { std::int32_t(sizeof(SVxLineStrokingVertex)), QelStepPerVertex, 1 };
    // Formats 1 and 3 are two and four floats.
    const SQelVertexAttribute attributes[] = {
        { 1, std::int32_t(offsetof(SVxLineStrokingVertex, pos)), 0, 0, -1 },
        { 1, std::int32_t(offsetof(SVxLineStrokingVertex, posOffset)), 0, 1, -1 },
        { 1, std::int32_t(offsetof(SVxLineStrokingVertex, posNormal)), 0, 2, -1 },
        { 3, std::int32_t(offsetof(SVxLineStrokingVertex, color)), 0, 3, -1 },
    };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

SVxGpuPassProgram lineStrokingProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "LineStroking.vert.zvc";
    program.fragmentShader = "LineStroking.frag.zvc";
    program.vertexLayout = strokeVertexLayout();
    program.blend.enable = true;
    program.topology = QelTriangleList;
    return program;
}

std::array<float, 4> premultipliedColor(IVxEffectSettings* settings, std::int32_t id)
{
    float rgba[4] = { 0, 0, 0, 0 };
    settings->GetColorParam(id, rgba);
    return { rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3], rgba[3] };
}

} // namespace

CVxLineStrokingEffect::CVxLineStrokingEffect()
    : m_pipelines(lineStrokingProgram())
    , m_indices(QelBufferIndex, QelMemoryDynamic, kStrokeIndexGrowthStep)
    , m_vertices(QelBufferVertex, QelMemoryDynamic, kStrokeVertexGrowthStep)
    , m_caches { std::make_shared<CVxLineStrokingDescriptionCache>(), std::make_shared<CVxLineStrokingMeshCache>() }
{
}

bool CVxLineStrokingEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return settings->GetStringParam(100).isEmpty() && settings->GetStringParam(200).isEmpty();
}

VxResult CVxLineStrokingEffect::InitGpuObjects(CQelContext&)
{
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kLineStrokingUniformBytes);
    return VxResultSuccess;
}

void CVxLineStrokingEffect::PrepareRenderObjects()
{
    // Variant 0 is the one for outputs that are not half float; RenderEffect ensures variant 1
    // when it meets one that is.
    m_pipelines.Ensure(0);
}

void CVxLineStrokingEffect::ReleaseRenderer()
{
    m_pipelines.Release();
    m_uniforms.reset();
    m_indices.Release();
    m_vertices.Release();
    // This records what the buffers held, so it is dropped with them, which also gives up the
    // share in the mesh set.
    m_uploaded.reset();
}

VxResult CVxLineStrokingEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    auto* state = static_cast<CVxLineStrokingContext*>(context);
    if (state) {
        const CVxString path = settings->GetStringParam(100);
        // A path wins over a text: parameter 200 is read only while parameter 100 is empty.
        if (!path.isEmpty())
            state->UpdateFromFile(m_caches, path);
        else
            state->UpdateFromString(m_caches, settings->GetStringParam(200));
    }
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    const std::shared_ptr<const CVxLineStrokingMeshSet> meshes = state ? state->meshSet() : nullptr;
    // Tested from left to right, so Draw runs only with meshes, a pipeline and a uniform buffer.
    if (!meshes || !m_pipelines.Get(variant) || !m_uniforms || !Draw(meshes, settings, output)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxLineStrokingEffect::Upload(const std::shared_ptr<const CVxLineStrokingMeshSet>& meshes)
{
    const CQelBuffer* indicesBefore = m_indices.Get();
    const CQelBuffer* verticesBefore = m_vertices.Get();
    const std::uint32_t indexBytes = std::uint32_t(meshes->indices().size() * sizeof(std::uint32_t));
    const std::uint32_t vertexBytes = std::uint32_t(meshes->vertices().size() * sizeof(SVxLineStrokingVertex));
    if (!m_indices.Reserve(indexBytes, false) || !m_vertices.Reserve(vertexBytes, false)) {
        // Forgetting the set makes the next successful call upload again, even for the same
        // meshes.
        m_uploaded.reset();
        return false;
    }
    // The buffers still hold the set when neither was made anew.
    if (meshes == m_uploaded && m_indices.Get() == indicesBefore && m_vertices.Get() == verticesBefore)
        return true;
    m_indices.Get()->UploadData(0, meshes->indices().data(), std::int32_t(indexBytes));
    m_vertices.Get()->UploadData(0, meshes->vertices().data(), std::int32_t(vertexBytes));
    // Holding a share keeps the set alive, so no later set can have the same address and pass for
    // it in the comparison above.
    m_uploaded = meshes;
    return true;
}

bool CVxLineStrokingEffect::Draw(const std::shared_ptr<const CVxLineStrokingMeshSet>& meshes, IVxEffectSettings* settings, IVxVideoFrame* output)
{
    const std::array<float, 4> background = premultipliedColor(settings, 400);
    VxFillGpuFrame(output, background.data());
    // An info without drawable strokes is a success that shows the background alone.
    if (meshes->indices().empty())
        return true;
    if (!Upload(meshes))
        return false;

    const SVxImagePosition position = VxFramePosition(output);
    // A zero size would also mean a division by zero in the pixel size below.
    if (!output->GetTexture() || position.width == 0 || position.height == 0)
        return false;
    const std::array<float, 4> lineColor = premultipliedColor(settings, 300);
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec4(lineColor.data());
            // Clip space is 2 units across, so one pixel of an output 1000 pixels wide is 0.002.
            const float pixelSize[2] = { 2.0f / float(position.width), 2.0f / float(position.height) };
            writer.WriteVec2(pixelSize);
            // The declared range of -1 to 1 reaches the shader as -0.8 to 0.8.
            writer.WriteFloat(float(settings->GetFloatParam(500)) * 0.8f);
            writer.WriteFloat(kFringePixels);
        }))
        return false;
    SVxGpuDraw draw { m_pipelines.Get(std::uint32_t(IsHalfFloatGpuFrame(output))), m_vertices.Get(),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()) } };
    draw.indices = m_indices.Get();
    draw.indexCount = std::uint32_t(meshes->indices().size());
    return VxRecordGpuPassOver(output->GetTexture(), position.width, position.height, { draw });
}

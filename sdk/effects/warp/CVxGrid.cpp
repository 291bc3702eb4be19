/*
 * Draws the input as a lattice of lines or points seen by a fixed camera. GetOutputGeometry uses
 * the same camera to grow the output to where a raised corner lands. RenderEffect first calls
 * Pipeline, which also makes the uniform buffer and writes the camera into it once, then
 * EnsureLattice, which rebuilds the vertices only when the mode, size or kind of input changes.
 * ReleaseCachedResources drops the lattice alone; ReleaseRenderer drops the pipelines and uniforms
 * too.
 */
#include "CVxGrid_p.h"

#include "CQelContext.h"
#include "CVxMatrix4x4.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxGridLattice_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxRectF.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kFeatureVertexTextures = 31;
// The camera's three 64-byte matrices take 192 bytes; two floats written for each draw follow at
// bytes 192 and 196.
constexpr std::int32_t kGridUniformBytes = 200;
constexpr std::int32_t kCameraBytes = 192;
constexpr float kHalfCanvas = 4096 / 2;

constexpr std::int32_t kGridAmplitude = 100;
constexpr std::int32_t kGridMode = 200;
constexpr std::uint32_t kPointMode = 2;

SVxGpuPassProgram GridProgram(std::int32_t topology)
{
    SVxGpuPassProgram program;
    program.vertexShader = "Grid.vert.zvc";
    program.fragmentShader = "Grid.frag.zvc";
    // A vertex is five floats, 20 bytes; the second attribute starts after the first three, at
    // byte 12.
    const SQelVertexBinding binding { 20, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 2, 0, 0, 0, -1 }, { 1, 12, 0, 1, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    program.topology = topology;
    return program;
}

// The camera two and a half units in front of the lattice, looking at its centre.
CVxMatrix4x4 View()
{
    CVxMatrix4x4 view;
    // The eye stands at z = 2.4 with y up. GetOutputGeometry and the uniform block both take this
    // matrix, so a change moves the picture and the grown output together.
    view.lookAt({ 0, 0, 2.4f }, { 0, 0, 0 }, { 0, 1, 0 });
    return view;
}

CVxMatrix4x4 Projection()
{
    CVxMatrix4x4 projection;
    // The aspect is 1 whatever the frame's shape; GetOutputGeometry brings in width and height
    // when it scales its offsets.
    projection.perspective(45, 1, 0.1f, 10000);
    return projection;
}

} // namespace

CVxGrid::CVxGrid()
    : m_linePipelines(GridProgram(QelLineList))
    , m_pointPipelines(GridProgram(QelPointList))
{
}

bool CVxGrid::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t,
    std::uint32_t* passIndex)
{
    *passIndex = 0;
    const CQelContext* context = CQelContext::GetCurrent();
    // Without a current context the feature cannot be asked for, so the input passes through.
    if (!context)
        return true;
    // The input is bound to the vertex stage as well as the fragment stage, so the lattice cannot
    // be drawn without this feature.
    if (context->IsFeatureSupported(kFeatureVertexTextures))
        return false;
    CVxMessageLogger().error("Texture access from vertex shader is not supported!");
    return true;
}

VxResult CVxGrid::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const float amplitude = float(settings->GetFloatParam(kGridAmplitude));
    const auto reach = [amplitude](const SVxInputGeometry& input, SVxRectF& grown) {
        // Where the raised corner of the lattice lands, past the frame's edge.
        const CVxVector3D corner = (Projection() * View()).map(CVxVector3D { 1, 1, amplitude });
        // What the ratio has beyond 1 becomes the growth on each side. A ratio of 1.1 on a frame
        // 1000 wide at proxy scale 1/2 gives 0.1 * 1000 * 2 = 200 on the left and again on the
        // right. A ratio below 1 gives a negative offset, which draws the edges in.
        const float sx = std::fabs(corner.x / corner.z) - 1;
        const float sy = std::fabs(corner.y / corner.z) - 1;
        const float inverse = float(input.proxyScale.den) / float(input.proxyScale.num);
        const float c = sx * float(input.imagePosition.width) * inverse;
        const float e = sy * float(input.imagePosition.height) * inverse;
        VxOffsetRectF(input.displayRect, -c, c, -e, e, grown);
        // No edge may grow further than 2048 from the centre, so the box is at most 4096 wide and
        // high.
        grown.left = std::max(grown.left, -kHalfCanvas);
        grown.bottom = std::max(grown.bottom, -kHalfCanvas);
        grown.right = std::min(grown.right, kHalfCanvas);
        grown.top = std::min(grown.top, kHalfCanvas);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, reach))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxGrid::InitGpuObjects(CQelContext&)
{
    return VxResultSuccess;
}

void CVxGrid::PrepareRenderObjects()
{
    const CQelContext* context = CQelContext::GetCurrent();
    // The condition is that of IsPassThrough, so nothing is built where the effect cannot draw.
    // The line pipeline for ordinary targets is prepared, and the uniform buffer with it; the
    // others wait for their first use.
    if (context && context->IsFeatureSupported(kFeatureVertexTextures))
        Pipeline(false, true);
}

void CVxGrid::ReleaseRenderer()
{
    ReleaseCachedResources();
    m_linePipelines.Release();
    m_pointPipelines.Release();
    // With the buffer gone, the next Pipeline call makes a new one and writes the camera again.
    m_uniforms.reset();
}

void CVxGrid::ReleaseCachedResources()
{
    m_vertices.reset();
    m_indices.reset();
    // This flag alone forces a rebuild, so m_mode, m_width and m_height may keep their old values.
    // m_uniforms stays, as its camera is written only when the buffer is made.
    m_latticeBuilt = false;
    m_uploaded = false;
    m_indexCount = 0;
}

// Picks the pipeline by topology and target format and, on the first call, makes the uniform
// buffer they all share. The context's correction matrix is read at that moment and stays in use
// until ReleaseRenderer; without one the identity is written.
CQelGraphicsPipelineState* CVxGrid::Pipeline(bool halfFloat, bool lines)
{
    CVxGpuPipelineVariants& pipelines = lines ? m_linePipelines : m_pointPipelines;
    pipelines.Ensure(halfFloat ? 1 : 0);
    if (!m_uniforms) {
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kGridUniformBytes);
        const CQelContext* context = CQelContext::GetCurrent();
        const CVxMatrix4x4* correction = context ? context->GetCorrectionMatrix() : nullptr;
        const CVxMatrix4x4 identity;
        if (m_uniforms) {
            SQelBufferMapping mapping(m_uniforms.get(), 0, kCameraBytes);
            if (mapping.Data()) {
                CQelStd140Writer writer(mapping.Data());
                writer.WriteMat4(View().constData());
                writer.WriteMat4(Projection().constData());
                writer.WriteMat4((correction ? *correction : identity).constData());
            }
        }
    }
    return pipelines.Get(halfFloat ? 1 : 0);
}

// Keeps the buffers while the mode, the output size and the uploaded flag stay the same: going
// from 1920 by 1080 to 960 by 540 rebuilds both. If either buffer cannot be made, m_latticeBuilt
// stays false and the next call tries again.
bool CVxGrid::EnsureLattice(std::uint32_t mode, IVxVideoFrame* output, bool uploaded)
{
    const SVxImagePosition position = VxFramePosition(output);
    if (m_latticeBuilt && m_mode == mode && m_uploaded == uploaded && m_width == position.width
        && m_height == position.height)
        return true;
    const SVxGridLattice lattice = VxGridLattice(mode, position.width, position.height, uploaded);
    m_vertices = VxCreateStaticBuffer(QelBufferVertex, lattice.vertices.data(), lattice.vertices.size() * sizeof(float));
    m_indices = VxCreateStaticBuffer(
        QelBufferIndex, lattice.indices.data(), lattice.indices.size() * sizeof(std::uint32_t));
    m_latticeBuilt = m_vertices && m_indices;
    m_mode = mode;
    m_uploaded = uploaded;
    m_width = position.width;
    m_height = position.height;
    m_indexCount = std::uint32_t(lattice.indices.size());
    return m_latticeBuilt;
}

VxResult CVxGrid::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t mode = settings->GetMenuParam(kGridMode);
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    const bool lines = mode != kPointMode;
    CQelGraphicsPipelineState* pipeline = Pipeline(IsHalfFloatGpuFrame(output), lines);
    // Order matters here: Pipeline makes m_uniforms, so it has to run before this test, and
    // EnsureLattice stands last so that no lattice is built when something else is lacking.
    if (!pipeline || !input || !target || !m_uniforms || !EnsureLattice(mode, output, !VxIsRendered(input))) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    {
        // Covers the last 8 bytes only, since the camera in the first 192 is not written again.
        // The braces end the mapping before the draw is recorded.
        SQelBufferMapping mapping(m_uniforms.get(), kCameraBytes, kGridUniformBytes - kCameraBytes);
        if (mapping.Data()) {
            CQelStd140Writer writer(mapping.Data());
            writer.WriteFloat(float(settings->GetFloatParam(kGridAmplitude)));
            writer.WriteFloat(lines ? 1.0f : 2.0f);
        }
    }
    const CVxRefPtr<CQelSampler> sampler = VxTakeClampSampler(0, QelFilterNearest);
    SVxGpuDraw draw { pipeline, m_vertices.get(), {}, m_indices.get(), m_indexCount };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_uniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(
        1, QelStageMaskVertex | QelStageMaskFragment, input, sampler.get()));
    const SVxImagePosition position = VxFramePosition(output);
    VxRecordGpuPass(target, position.width, position.height, { draw }, true);
    return VxResultSuccess;
}

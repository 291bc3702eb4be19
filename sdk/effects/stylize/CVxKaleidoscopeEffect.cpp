/*
 * Draws a kaleidoscope in up to two GPU passes over a copy of the input. RenderEffect first picks
 * the pipeline variant and the wrap sampler, then has RenderInner draw the re-framed picture into
 * an intermediate frame if the settings change anything. The derived class turns the frame size
 * and settings into a mesh, and RenderMirror draws that mesh from the intermediate or from the
 * input itself. Pipelines, samplers and buffers are kept between renders and dropped together in
 * ReleaseRenderer.
 */
#include "CVxKaleidoscopeEffect_p.h"

#include "CQelContext.h"
#include "CVxTransform.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxFrameGeometry.h"
#include "SVxImagePosition.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxPixelFormat.h"
#include "VxProxyFactor_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <cstring>

namespace {

// Four vertices of four floats each, at four bytes a float.
constexpr std::int32_t kInnerQuadBytes = 64;
constexpr std::int32_t kMeshGrowthStep = 128;

SVxGpuPassProgram innerProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "KaleidoRadial.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

SVxGpuPassProgram mirrorProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "Kaleido.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    // The mesh comes as indexed separate triangles, whereas the inner quad keeps the pass's
    // default topology.
    program.topology = QelTriangleList;
    return program;
}

} // namespace

// Zoom must not be zero, as it is divided by here. With zoom 2, no turn, no shift and aspect 1.6,
// the top-left corner (-0.8, 0.5) maps back to (-1.6, 1.0), which gives u = -0.5; the right edge
// gives u = 1.5. The picture then fills the middle half of the frame and the sampler's wrap mode
// supplies the rest.
std::array<float, 16> VxKaleidoInnerQuad(const SVxKaleidoInner& inner, float aspect, bool bottomUp)
{
    // Applied to a point: scaled first, then turned, then shifted.
    CVxTransform m;
    m.translate(inner.shiftX, inner.shiftY);
    if (std::fabs(inner.rotation) > 0.001f)
        m.rotate(inner.rotation);
    m.scale(1.0f / inner.zoom, 1.0f / inner.zoom);
    // The quad's positions stay fixed and its texture coordinates move, so each output corner is
    // taken backwards through the transform to find where it samples.
    const CVxTransform back = m.inverted();
    // Corners top-left, bottom-left, top-right, bottom-right, in clip space and in the normalised
    // frame (y = 0.5 at the top), as the strip draws them.
    const float corners[4][4] = { { -1, 1, -aspect / 2, 0.5f }, { -1, -1, -aspect / 2, -0.5f },
        { 1, 1, aspect / 2, 0.5f }, { 1, -1, aspect / 2, -0.5f } };
    std::array<float, 16> quad {};
    for (std::size_t i = 0; i < 4; ++i) {
        const CVxPointF p = back.map(CVxPointF { corners[i][2], corners[i][3] });
        const float v = p.y + 0.5f;
        quad[i * 4] = corners[i][0];
        quad[i * 4 + 1] = corners[i][1];
        quad[i * 4 + 2] = (p.x + aspect / 2.0f) / aspect;
        // p.y + 0.5 is 1 at the top of the picture, which suits rows stored bottom-up; top-down
        // rows need it reversed.
        quad[i * 4 + 3] = bottomUp ? v : 1.0f - v;
    }
    return quad;
}

// The derived class passes its own parameter ids, so the shared passes can read the settings
// whatever numbering each effect uses.
CVxKaleidoscopeEffect::CVxKaleidoscopeEffect(SInnerParamIds ids)
    : m_ids(ids)
    , m_innerPipelines(innerProgram())
    , m_mirrorPipelines(mirrorProgram())
    , m_meshIndices(QelBufferIndex, QelMemoryStatic, kMeshGrowthStep)
    , m_meshVertices(QelBufferVertex, QelMemoryDynamic, kMeshGrowthStep)
{
}

VxResult CVxKaleidoscopeEffect::InitGpuObjects(CQelContext& context)
{
    m_quadVertices = VxCreateDynamicBuffer(QelBufferVertex, kInnerQuadBytes);
    // Remembered for WrapSampler, which chooses a slot by it on each render.
    m_fullNonPowerOfTwo = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
    return VxResultSuccess;
}

// Variant 0 is prepared ahead of the first frame; RenderEffect ensures variant 1 when the output
// is half-float.
void CVxKaleidoscopeEffect::PrepareRenderObjects()
{
    m_innerPipelines.Ensure(0);
    m_mirrorPipelines.Ensure(0);
}

void CVxKaleidoscopeEffect::ReleaseRenderer()
{
    m_innerPipelines.Release();
    m_mirrorPipelines.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_wrapSamplers)
        sampler.reset();
    m_quadVertices.reset();
    m_meshIndices.Release();
    m_meshVertices.Release();
}

// Samplers are made on first use and kept one per slot: 0 clamps, 1 mirrors, 2 repeats. A mode of
// 3 or more falls back to slot 0, which also keeps the array index in range. The result is null if
// the slot is still empty and no context is current.
CQelSampler* CVxKaleidoscopeEffect::WrapSampler(std::uint32_t mode)
{
    // Without full non-power-of-two support only clamping is sure to work.
    const std::uint32_t slot = m_fullNonPowerOfTwo && mode < 3 ? mode : 0;
    CVxRefPtr<CQelSampler>& sampler = m_wrapSamplers[slot];
    CQelContext* context = CQelContext::GetCurrent();
    if (!sampler && context) {
        const std::int32_t wrap = slot == 1 ? QelWrapMirroredRepeat : slot == 2 ? QelWrapRepeat : QelWrapClampToEdge;
        sampler = CVxRefPtr<CQelSampler>(
            context->GetSampler(0, QelFilterLinear, QelFilterLinear, QelMipNone, wrap, wrap, QelWrapClampToEdge, 0));
    }
    return sampler.get();
}

VxResult CVxKaleidoscopeEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    CopyGpuVideoFrame(inputs[0], output, resourceManager());
    // The variant, 1 for half-float and 0 otherwise, selects both pipelines and also the
    // intermediate's pixel format, so the two passes keep the output's precision.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_innerPipelines.Ensure(variant);
    m_mirrorPipelines.Ensure(variant);
    if (!m_innerPipelines.Get(variant) || !m_mirrorPipelines.Get(variant))
        return VxResultSuccess;
    SVxFrameGeometry geometry = VxFrameGeometryOf(output);
    // The intermediate is allocated from this geometry and must not carry the output's display
    // rotation.
    geometry.displayRotation = 0;
    CQelSampler* sampler = WrapSampler(settings->GetMenuParam(m_ids.wrapMode));
    // An inner pass that neither zooms, turns nor shifts would only copy the input: the mirror pass
    // then reads the input itself, through the same sampler.
    IVxVideoFrame* source = inputs[0];
    CVxComPtr<IVxVideoFrame> intermediate;
    // Zoom and shifts are compared exactly, but the turn has the same 0.001 threshold as
    // VxKaleidoInnerQuad, so a turn too small to alter the quad does not cause a pass by itself.
    const bool reframed = settings->GetFloatParam(m_ids.zoom) != 1.0
        || std::fabs(float(settings->GetFloatParam(m_ids.rotation))) > 0.001f || settings->GetFloatParam(m_ids.shiftX) != 0.0
        || settings->GetFloatParam(m_ids.shiftY) != 0.0;
    if (reframed) {
        const int format = variant ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
        if (VxAllocateGpuFrame(resourceManager(), format, geometry, &intermediate) < 0 || !intermediate)
            return VxResultSuccess;
        RenderInner(variant, inputs[0], intermediate.get(), settings, sampler);
        // A borrowed pointer: intermediate holds the reference until the method returns, after the
        // mirror pass is recorded.
        source = intermediate.get();
    }
    const SVxKaleidoFrame frame { geometry.position.width, geometry.position.height,
        VxProxyFactor(geometry.proxyScale) };
    SVxKaleidoMesh mesh = BuildMesh(frame, settings);
    // The meshes read rows bottom-up, as a drawn frame stores them.
    if (source->GetTexture() && source->GetTexture()->IsFlipped() != 1) {
        // Only the sampled row changes, for example v = 0.25 becomes 0.75; the vertex positions
        // stay as built.
        for (SVxKaleidoVertex& vertex : mesh.vertices)
            vertex.v = 1.0f - vertex.v;
    }
    RenderMirror(variant, mesh, source, output, sampler);
    return VxResultSuccess;
}

void CVxKaleidoscopeEffect::RenderInner(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* target,
    IVxEffectSettings* settings, CQelSampler* sampler)
{
    CQelTexture* source = input->GetTexture();
    SVxImagePosition position {};
    // Square pixels and full scale are assumed unless the getters below write something else.
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    if (!source || !m_quadVertices || input->GetImagePosition(&position) < 0 || position.width == 0
        || position.height == 0)
        return;
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    // For 720 by 576 pixels with a 16:15 pixel aspect this is 1.333, the width of the normalised
    // frame whose height is 1.
    const float displayAspect = float(aspect.num) / float(aspect.den) * float(position.width) / float(position.height);
    const SVxRectF rect = VxImageRectWithAspect(position, aspect, proxy);
    // Shifts are turned from the image rectangle's units into the normalised frame's: 192 across a
    // rectangle 1920 wide is a tenth of the aspect. The height is top minus bottom, with y growing
    // upwards.
    const SVxKaleidoInner inner { float(settings->GetFloatParam(m_ids.zoom)),
        float(settings->GetFloatParam(m_ids.rotation)),
        float(settings->GetFloatParam(m_ids.shiftX)) / (rect.right - rect.left) * displayAspect,
        float(settings->GetFloatParam(m_ids.shiftY)) / (rect.top - rect.bottom) };
    const std::array<float, 16> quad = VxKaleidoInnerQuad(inner, displayAspect, source->IsFlipped() == 1);
    {
        // The enclosing block destroys the mapping before the pass that reads the buffer is
        // recorded.
        SQelBufferMapping mapping(m_quadVertices.get(), 0, kInnerQuadBytes);
        if (!mapping.Data())
            return;
        std::memcpy(mapping.Data(), quad.data(), kInnerQuadBytes);
    }
    // The wrap mode's sampler continues the picture beyond its edges.
    SVxGpuDraw draw { m_innerPipelines.Get(variant), m_quadVertices.get(), {} };
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source, sampler));
    VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

void CVxKaleidoscopeEffect::RenderMirror(std::uint32_t variant, const SVxKaleidoMesh& mesh, IVxVideoFrame* source,
    IVxVideoFrame* output, CQelSampler* sampler)
{
    SVxImagePosition position {};
    // An empty mesh draws nothing and leaves the copied input as the result.
    if (mesh.indices.empty() || output->GetImagePosition(&position) < 0)
        return;
    const std::uint32_t vertexBytes = std::uint32_t(mesh.vertices.size() * sizeof(SVxKaleidoVertex));
    const std::uint32_t indexBytes = std::uint32_t(mesh.indices.size() * sizeof(std::uint32_t));
    // Both buffers must be large enough before either upload; 12 triangles, for instance, need 36
    // indices or 144 bytes.
    if (!m_meshVertices.Reserve(vertexBytes, false) || !m_meshIndices.Reserve(indexBytes, false))
        return;
    m_meshVertices.Get()->UploadData(0, mesh.vertices.data(), std::int32_t(vertexBytes));
    m_meshIndices.Get()->UploadData(0, mesh.indices.data(), std::int32_t(indexBytes));
    SVxGpuDraw draw { m_mirrorPipelines.Get(variant), m_meshVertices.Get(), {} };
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source->GetTexture(), sampler));
    draw.indices = m_meshIndices.Get();
    draw.indexCount = std::uint32_t(mesh.indices.size());
    // This pass draws over the existing contents, because the copy made by RenderEffect has to
    // show wherever no triangle lands.
    VxRecordGpuPassOver(output->GetTexture(), position.width, position.height, { draw });
}

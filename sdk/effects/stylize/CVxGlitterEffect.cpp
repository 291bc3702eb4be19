/*
 * Renders in a fixed order: RenderEffect picks the pipeline variant, RenderSparkles has
 * RenderGlitterMap fill a quarter-size map, copies the input to the output, then turns the map
 * into a mesh on the CPU and draws it over that copy. m_mesh carries the result of
 * BuildGlitterMesh to RenderApplyPass, so the two must run in that order within one frame.
 * m_uniforms is shared by the map pass and the apply pass, each writing it before recording its
 * draw. A failing step returns false up to RenderEffect, which turns that into the fallback
 * picture and the failure code.
 */
#include "CVxGlitterEffect_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxImagePlanes.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxDownloadVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxSubEffectStep_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Sized for the larger of its two uses: the apply pass writes a 4 x 4 float matrix, 16 * 4 = 64
// bytes, while the map pass needs 16.
constexpr std::int32_t kGlitterUniformBytes = 64;
constexpr std::uint32_t kSpriteCacheLimit = 100;
constexpr std::uint32_t kVertexBlockBytes = 1024;
constexpr std::uint32_t kIndexBlockBytes = 6144 * sizeof(std::uint32_t);

float quantityOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(200));
}

SVxGpuPassProgram quadProgram(const char* vertexShader, const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// Sprites add their colour weighed by the frame's alpha, so that transparent pixels stay bare.
SVxGpuPassProgram applyProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "GlitterApply.vert.zvc";
    program.fragmentShader = "GlitterApply.frag.zvc";
    const SQelVertexBinding binding { std::int32_t(SVxGlitterMesh::kVertexFloats * sizeof(float)), QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 0, 16, 0, 2, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    program.topology = QelTriangleList;
    program.blend.enable = true;
    // The result is source * destination alpha + destination, for colour and alpha alike. Over a
    // pixel of alpha 0.5 a sprite value of 0.4 adds 0.2; over alpha 0 it adds nothing, so that
    // alpha stays 0 as well.
    program.blend.colorSrcFactor = program.blend.alphaSrcFactor = QelBlendDstAlpha;
    program.blend.colorDstFactor = program.blend.alphaDstFactor = QelBlendOne;
    return program;
}

std::uint32_t roundUp(std::size_t bytes, std::uint32_t block)
{
    return std::uint32_t((bytes + block - 1) / block * block);
}

// A dynamic buffer of at least the bytes, grown in whole blocks, holding them.
bool upload(CVxRefPtr<CQelBuffer>* buffer, std::uint32_t usage, const void* data, std::size_t bytes, std::uint32_t block)
{
    // Counting at least one byte makes empty data ask for one block instead of a zero-size buffer.
    // A buffer that is already large enough is kept, so it does not shrink: once 1500 bytes have
    // made it 2048, 900 bytes reuse it.
    const std::uint32_t size = roundUp(std::max<std::size_t>(bytes, 1), block);
    if (!*buffer || std::uint32_t((*buffer)->GetSize()) < size)
        *buffer = VxCreateDynamicBuffer(usage, std::int32_t(size));
    return *buffer && (*buffer)->UploadData(0, data, std::uint32_t(bytes));
}

} // namespace

CVxGlitterEffect::CVxGlitterEffect()
    : m_luma(quadProgram("DrawIdentityTexture2DCommon.vert.zvc", "GlitterLuma.frag.zvc"))
    , m_glitter(quadProgram("Glitter.vert.zvc", "Glitter.frag.zvc"))
    , m_apply(applyProgram())
{
}

bool CVxGlitterEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // The absolute value and the small margin also catch a quantity that is zero but for rounding.
    // passIndex is written only when the frame passes through.
    const bool still = std::fabs(quantityOf(settings)) <= 0.00001f;
    if (still)
        *passIndex = 0;
    return still;
}

void CVxGlitterEffect::PrepareRenderObjects()
{
    // Variant 0 serves outputs that are not half float. Variant 1 is left to RenderEffect, which
    // ensures whichever variant the output needs.
    m_luma.Ensure(0);
    m_glitter.Ensure(0);
    m_apply.Ensure(0);
}

VxResult CVxGlitterEffect::InitGpuObjects(CQelContext&)
{
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kGlitterUniformBytes);
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_images = std::make_unique<CVxImageTextureCache>(resourceManager(), kSpriteCacheLimit);
    return VxResultSuccess;
}

// Also drops the vertex and index buffers, which InitGpuObjects does not make again: upload
// creates them when the next mesh is drawn.
void CVxGlitterEffect::ReleaseRenderer()
{
    m_luma.Release();
    m_glitter.Release();
    m_apply.Release();
    m_uniforms.reset();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_images.reset();
    m_vertices.reset();
    m_indices.reset();
}

void CVxGlitterEffect::ReleaseCachedResources()
{
    // The cache exists only between InitGpuObjects and ReleaseRenderer, so a call outside that
    // span finds nothing to clear.
    if (m_images)
        m_images->Clear();
}

// Returns null for an empty path, before the cache exists, or when the image cannot be had. A path
// missing from the cache clears it before loading, so changing the sprite drops the former image,
// and going back to it loads it again.
CVxRefPtr<CQelTexture> CVxGlitterEffect::SpriteOf(const CVxString& path)
{
    CVxRefPtr<CQelTexture> texture;
    if (path.isEmpty() || !m_images || m_images->Lookup(path, &texture, nullptr, nullptr))
        return texture;
    m_images->Clear();
    m_images->GetTexture(path, &texture, nullptr);
    return texture;
}

VxResult CVxGlitterEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_luma.Ensure(variant);
    m_glitter.Ensure(variant);
    m_apply.Ensure(variant);
    const bool ready = m_luma.Get(variant) && m_glitter.Get(variant) && m_apply.Get(variant) && m_uniforms;
    if (ready && RenderSparkles(variant, inputs[0], output, settings))
        return VxResultSuccess;
    VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultFailure;
}

bool CVxGlitterEffect::RenderSparkles(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    // Integer division drops the remainder, and the floor of 1 keeps tiny frames drawable: 1920 x
    // 1080 gives 480 x 270, while a width of 3 gives 0 and is raised to 1.
    const std::uint32_t quarterWidth = std::max(position.width / 4, 1u);
    const std::uint32_t quarterHeight = std::max(position.height / 4, 1u);
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    output->GetPixelAspectRatio(&aspect);
    output->GetProxyScale(&proxy);
    const int format = IsHalfFloatGpuFrame(output) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> map;
    VxAllocateGpuFrame(resourceManager(), format, { quarterWidth, quarterHeight, 0, 0 }, aspect, proxy, &map);
    if (!map || !RenderGlitterMap(variant, input, map.get(), settings))
        return false;
    // Copied only once the map exists, and before the steps that may return early with success:
    // from here on the output holds the plain frame, and the apply pass adds to it.
    CopyGpuVideoFrame(input, output, resourceManager());
    // A sprite image that cannot be had leaves the frame as it is.
    const CVxRefPtr<CQelTexture> sprite = SpriteOf(settings->GetStringParam(100));
    if (!sprite)
        return true;
    // A map that cannot be read back draws no sparkle rather than an older frame's.
    if (!BuildGlitterMesh(map.get(), float(settings->GetFloatParam(400))) || m_mesh.indices.empty())
        return true;
    return RenderApplyPass(variant, sprite.get(), output);
}

bool CVxGlitterEffect::RenderGlitterMap(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* map, IVxEffectSettings* settings)
{
    const SVxImagePosition quarter = VxFramePosition(map);
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    map->GetPixelAspectRatio(&aspect);
    map->GetProxyScale(&proxy);
    CVxComPtr<IVxVideoFrame> half;
    CVxComPtr<IVxVideoFrame> smoothed;
    CVxComPtr<IVxVideoFrame> luma;
    // Twice the quarter size rather than half the input, so that the second step is exactly 2 to
    // 1: an input 1923 wide has a quarter of 480 and an intermediate of 960, not 961.
    VxAllocateGpuFrame(resourceManager(), IsHalfFloatGpuFrame(input) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8,
        { 2 * quarter.width, 2 * quarter.height, 0, 0 }, aspect, proxy, &half);
    VxAllocateIntermediateFrame(resourceManager(), map, &smoothed);
    VxAllocateIntermediateFrame(resourceManager(), map, &luma);
    // Filtered twice on the way down to a quarter, so that noise does not glitter.
    const CVxComPtr<IVxVideoEffect> bilateral
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "bilateral filter");
    const auto smoothing = [](IVxEffectSettings* step) {
        step->SetFloatParam(100, 1.0);
        step->SetFloatParam(200, 8.0);
        step->SetIntParam(300, 3);
    };
    CQelBuffer* quad = luma ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, smoothed->GetTexture()) : nullptr;
    if (!half || !smoothed || !luma || !quad || !VxRenderSubEffectStep(bilateral.get(), input, half.get(), smoothing)
        || !VxRenderSubEffectStep(bilateral.get(), half.get(), smoothed.get(), smoothing))
        return false;
    const SVxGpuDraw lumaDraw { m_luma.Get(variant), quad,
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, smoothed->GetTexture(), m_nearestSampler.get()) } };
    if (!VxRecordGpuPass(luma->GetTexture(), quarter.width, quarter.height, { lumaDraw }, false))
        return false;

    const float quantity = quantityOf(settings);
    const float step[2] = { 1.0f / float(quarter.width), 1.0f / float(quarter.height) };
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec2(step);
            // Falls in a straight line from 1 to 0.2 as the quantity rises from 0 to 1: a quantity
            // of 0.5 gives 0.1 + 0.5 = 0.6.
            writer.WriteFloat(quantity * 0.2f + (1.0f - quantity));
            writer.WriteFloat(float(settings->GetFloatParam(300)));
        }))
        return false;
    const SVxGpuDraw glitterDraw { m_glitter.Get(variant),
        VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, luma->GetTexture()),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, luma->GetTexture(), m_nearestSampler.get()),
        } };
    return glitterDraw.vertices && VxRecordGpuPass(map->GetTexture(), quarter.width, quarter.height, { glitterDraw }, false);
}

bool CVxGlitterEffect::BuildGlitterMesh(IVxVideoFrame* map, float glitterSize)
{
    // Cleared before the first possible failure, so that a frame whose map cannot be read does not
    // keep the previous frame's sprites.
    m_mesh.vertices.clear();
    m_mesh.indices.clear();
    IVxVideoFrame* madeHost = nullptr;
    if (ConvertVideoFrameFormat(map, resourceManager(), VxPixelFormatRGBA, &madeHost) < 0 || !madeHost)
        return false;
    const CVxComPtr<IVxVideoFrame> host(madeHost);
    SVxImagePlanes planes;
    if (host->GetHostPlanes(&planes) < 0 || !planes.data[0])
        return false;
    const SVxImagePosition position = VxFramePosition(host.get());
    VxBuildGlitterMesh(planes.data[0], position.width, position.height, std::uint32_t(planes.lineSize[0]), glitterSize, &m_mesh);
    return true;
}

bool CVxGlitterEffect::RenderApplyPass(std::uint32_t variant, CQelTexture* sprite, IVxVideoFrame* output)
{
    // The OpenGL back end's clip space needs no correction.
    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    // Each step must succeed before the draw is built. The matrix overwrites the values
    // RenderGlitterMap left in m_uniforms, which is possible because the map has already been
    // rendered and read back.
    if (!upload(&m_vertices, QelBufferVertex, m_mesh.vertices.data(), m_mesh.vertices.size() * sizeof(float),
            kVertexBlockBytes)
        || !upload(&m_indices, QelBufferIndex, m_mesh.indices.data(), m_mesh.indices.size() * sizeof(std::uint32_t),
            kIndexBlockBytes)
        || !VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) { writer.WriteMat4(identity); })
        || !output->GetTexture())
        return false;
    SVxGpuDraw draw { m_apply.Get(variant), m_vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, sprite, m_linearSampler.get()),
        } };
    draw.indices = m_indices.get();
    // The count comes from the mesh, not from the buffer, which is rounded up to whole blocks and
    // may still hold indices of an earlier, larger mesh past the end.
    draw.indexCount = std::uint32_t(m_mesh.indices.size());
    const SVxImagePosition position = VxFramePosition(output);
    return VxRecordGpuPassOver(output->GetTexture(), position.width, position.height, { draw });
}

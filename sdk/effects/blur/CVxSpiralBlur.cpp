/*
 * Turns the input about a centre into a frame of its own, then smears that frame along arcs about
 * the same centre. The blur angle decides the route through RenderEffect: one arc pass straight
 * into the output, or a chain of passes at half size that is scaled up or composed with the turned
 * frame at the end. The passes share the uniform buffers and samplers made by InitGpuObjects,
 * which also settles whether mipmaps can be used. Pipelines are ensured before any pass asks for
 * them, and the passes rely on that.
 */
#include "CVxSpiralBlur_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CVxMatrix4x4.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxFrameGeometry.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxProxyFactor_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxRectF.h"
#include "VxStrengthPassThrough_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Three vec2 values and five scalars: 24 + 20 bytes. The size has to follow what RenderArcPass
// writes.
constexpr std::int32_t kArcUniformBytes = 44;
// One vec2 and four scalars: 8 + 16 bytes, as written by RenderCompose.
constexpr std::int32_t kComposeUniformBytes = 24;
// Four vertices of four floats each, a position and a texture coordinate.
constexpr std::int32_t kRotatedVertexBytes = 64;
// A 4x4 matrix of 64 bytes and one float after it.
constexpr std::int32_t kRotatedUniformBytes = 68;
// Explicit-level sampling in shaders.
constexpr std::int32_t kFeatureExplicitLod = 30;

SVxGpuPassProgram passProgram(const char* vertex, const char* fragment)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertex;
    program.fragmentShader = fragment;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

constexpr const char* kCommonVertex = "DrawIdentityTexture2DCommon.vert.zvc";
constexpr const char* kMipmapVertex = "SpiralBlurMipmap.vert.zvc";

// The values are matched to the struct by position, so their order must follow its fields. Menu
// value 0 of parameter 800 means that the centre is given in NDC.
SVxSpiralArcInput arcInput(IVxEffectSettings* settings)
{
    return { float(settings->GetFloatParam(100)), float(settings->GetFloatParam(200)),
        settings->GetMenuParam(800) == 0, float(settings->GetFloatParam(300)), settings->GetBooleanParam(600) };
}

} // namespace

CVxSpiralBlur::CVxSpiralBlur()
    : m_arc8(passProgram(kCommonVertex, "SpiralBlurSampleCount8.frag.zvc"))
    , m_arc16(passProgram(kCommonVertex, "SpiralBlurSampleCount16.frag.zvc"))
    , m_mipmap8(passProgram(kMipmapVertex, "SpiralBlurMipmap8.frag.zvc"))
    , m_mipmap16(passProgram(kMipmapVertex, "SpiralBlurMipmap16.frag.zvc"))
    , m_compose(passProgram(kCommonVertex, "SpiralBlurCompose.frag.zvc"))
{
}

// Either missing strength is enough. The radius counts even with the full-screen switch on, so a
// zero radius passes the input through there too.
bool CVxSpiralBlur::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    return VxPassesThroughWithoutStrength(float(settings->GetFloatParam(400)), passIndex)
        || VxPassesThroughWithoutStrength(float(settings->GetFloatParam(300)), passIndex);
}

VxResult CVxSpiralBlur::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // The base class fills in all three results; below, only the position is widened, while the
    // aspect ratio and the proxy scale stay as it set them.
    const VxResult result = CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
    if (result < 0 || inputs.empty() || settings->GetForceIdenticalPosition())
        return result;
    const SVxInputGeometry& input = inputs.front();
    const float proxy = VxProxyFactor(input.proxyScale);
    const float radius = float(settings->GetFloatParam(300));
    const bool fullScreen = settings->GetBooleanParam(600);
    // The full-screen blur takes no notice of the radius, so a small one stops the growth only
    // when that switch is off.
    if (!fullScreen && radius * proxy < 0.1f)
        return result;
    const SVxRectF rect = VxImageRectWithAspect(input.imagePosition, input.pixelAspectRatio, input.proxyScale);
    float cx = float(settings->GetFloatParam(100));
    float cy = float(settings->GetFloatParam(200));
    // NDC centres are scaled by the frame's own full-resolution size, as the passes read them.
    if (settings->GetMenuParam(800) == 0) {
        // With a rectangle 1920 wide and 1080 high, a centre of (0.5, 0.5) becomes (480, 270). The
        // top is the larger y here, which keeps the height positive.
        cx *= (rect.right - rect.left) * 0.5f;
        cy *= (rect.top - rect.bottom) * 0.5f;
    }
    float reach = radius;
    // Over the whole frame the smear can carry the farthest corner all the way round, so that
    // corner's distance is the reach. For a 1920 by 1080 frame centred on the origin, with the
    // blur centre there too, it is about 1101.
    if (fullScreen) {
        reach = 0.0f;
        for (const float x : { rect.left, rect.right }) {
            for (const float y : { rect.top, rect.bottom })
                reach = std::max(reach, std::hypot(x - cx, y - cy));
        }
    }
    // The union keeps the whole input when the disc is smaller or lies to one side. In a frame
    // reaching from -960 to 960, a radius of 200 about x = 900 moves the right edge to 1100 and
    // leaves the left one alone.
    const SVxRectF disc { cx - reach, cy + reach, cx + reach, cy - reach };
    SVxRectF grown {};
    VxUniteRectF(rect, disc, grown);
    *position = VxImagePositionFromRectF(grown, input.pixelAspectRatio, input.proxyScale);
    return result;
}

VxResult CVxSpiralBlur::InitGpuObjects(CQelContext& context)
{
    // PrepareRenderObjects and RenderEffect both read this flag, so it has to be settled before
    // either runs.
    m_explicitLod = context.IsFeatureSupported(kFeatureExplicitLod);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    // Mirrored repeat on frames of arbitrary size needs full non-power-of-two support. Without it
    // the sampler clamps, and the corners uncovered by the turn show stretched edge pixels instead
    // of mirrored copies.
    const std::int32_t wrap
        = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo) ? QelWrapMirroredRepeat : QelWrapClampToEdge;
    m_wrappingSampler = CVxRefPtr<CQelSampler>(
        context.GetSampler(0, QelFilterLinear, QelFilterLinear, QelMipNone, wrap, wrap, QelWrapClampToEdge, 0));
    // Dropped first so that a sampler from an earlier context does not stay behind when this one
    // lacks the feature.
    m_trilinearSampler.reset();
    if (m_explicitLod) {
        m_trilinearSampler = CVxRefPtr<CQelSampler>(context.GetSampler(0, QelFilterLinear, QelFilterLinear,
            QelMipLinear, QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    m_arcUniforms = VxCreateDynamicBuffer(QelBufferUniform, kArcUniformBytes);
    m_composeUniforms = VxCreateDynamicBuffer(QelBufferUniform, kComposeUniformBytes);
    m_rotatedVertices = VxCreateDynamicBuffer(QelBufferVertex, kRotatedVertexBytes);
    m_rotatedUniforms = VxCreateDynamicBuffer(QelBufferUniform, kRotatedUniformBytes);
    return VxResultSuccess;
}

// Prepares the 8-tap programs for variant 0 only. The 16-tap ones and the half-float variants wait
// until RenderEffect first needs them.
void CVxSpiralBlur::PrepareRenderObjects()
{
    if (Programs())
        Programs()->GetPlainProgram(0);
    m_arc8.Ensure(0);
    m_compose.Ensure(0);
    if (m_explicitLod)
        m_mipmap8.Ensure(0);
}

void CVxSpiralBlur::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants* pipelines : { &m_arc8, &m_arc16, &m_mipmap8, &m_mipmap16, &m_compose })
        pipelines->Release();
    m_linearSampler.reset();
    m_wrappingSampler.reset();
    m_trilinearSampler.reset();
    m_arcUniforms.reset();
    m_composeUniforms.reset();
    m_rotatedVertices.reset();
    m_rotatedUniforms.reset();
}

// Null when there is no resource manager or it has no programs. RenderEffect tests for that before
// any pass runs, so RenderRotatedInput and RenderCompose use the result directly.
CVxSharedDrawPrograms* CVxSpiralBlur::Programs() const
{
    return resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
}

// Any count other than 16 selects the 8-tap programs. RenderEffect ensures the set chosen here,
// and RenderArcPass must ask with the same two arguments to get a pipeline that has been made.
CVxGpuPipelineVariants& CVxSpiralBlur::ArcPipelines(std::uint32_t taps, bool mipmapped)
{
    if (mipmapped)
        return taps == 16 ? m_mipmap16 : m_mipmap8;
    return taps == 16 ? m_arc16 : m_arc8;
}

VxResult CVxSpiralBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const SVxSpiralBlurPlan plan = VxSpiralBlurPlan(float(settings->GetFloatParam(400)));
    const bool mipmapped = m_explicitLod && settings->GetBooleanParam(700);
    CVxGpuPipelineVariants& arcs = ArcPipelines(plan.taps, mipmapped);
    // The shared programs are numbered differently from this effect's own variants: half float is
    // 2 there and 1 here.
    const SVxDrawProgramEntry* plain = Programs() ? Programs()->GetPlainProgram(variant ? 2 : 0) : nullptr;
    arcs.Ensure(variant);
    m_compose.Ensure(variant);
    if (!plain || !plain->pipeline || !arcs.Get(variant) || !m_compose.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }

    SVxFrameGeometry geometry = VxFrameGeometryOf(output);
    geometry.displayRotation = 0;
    // A frame that cannot be had leaves the input showing, with the allocator's answer.
    CVxComPtr<IVxVideoFrame> rotated;
    VxResult result = VxAllocateGpuFrame(resourceManager(), output->GetPixelFormat(), geometry, &rotated);
    SVxFrameGeometry half = geometry;
    // Halving rounds down, so 1921 becomes 960, and the floor of 1 keeps a side of one pixel from
    // vanishing.
    half.position.width = std::max(geometry.position.width / 2, 1u);
    half.position.height = std::max(geometry.position.height / 2, 1u);
    CVxComPtr<IVxVideoFrame> level;
    // Tried only after the first allocation succeeded, so that one test below covers both and
    // returns the first error.
    if (result >= 0)
        result = VxAllocateGpuFrame(resourceManager(), output->GetPixelFormat(), half, &level);
    if (result < 0) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return result;
    }
    // Frames and stages are all there: from here on the output is drawn.
    if (!RenderRotatedInput(variant, inputs[0], rotated.get(), settings)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    const SVxSpiralArcInput arc = arcInput(settings);
    // A single arc is drawn at full size straight into the output, with no scaling down and no
    // compose step.
    if (!plan.halfResolution) {
        RenderArcPass(variant, rotated.get(), output, arc, plan.arcs.front(), plan.taps, 1.0f, mipmapped);
        return VxResultSuccess;
    }
    // The linear sampler does the averaging: for even sizes each half-size pixel is read at the
    // middle of a 2 by 2 block.
    VxDrawCopy(Programs(), rotated->GetTexture(), level->GetTexture(), half.position.width, half.position.height,
        variant, m_linearSampler.get());
    // Each arc smears the result of the one before, so the tap counts multiply: two passes of 8
    // taps combine up to 64 positions. A pass cannot read the texture it draws into, hence a fresh
    // frame for each arc, which then becomes the next source.
    for (const float angle : plan.arcs) {
        CVxComPtr<IVxVideoFrame> next;
        // The chain keeps its precision: a half-float level is followed by a half-float one, and
        // anything else by 8-bit RGBA.
        const int format = IsHalfFloatGpuFrame(level.get()) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
        result = VxAllocateGpuFrame(resourceManager(), format, half, &next);
        if (result < 0) {
            VxShowInputInstead(inputs[0], output, resourceManager());
            return result;
        }
        // The scale of 2 tells the uniforms that the source is half size; the full-resolution
        // passes give 1.
        RenderArcPass(variant, level.get(), next.get(), arc, angle, plan.taps, 2.0f, mipmapped);
        level = next;
    }
    const float radius = float(settings->GetFloatParam(300));
    // The compose step is left out for a full-screen blur, and also when the radius is larger than
    // both sides of the output. At 1920 by 1080 a radius of 2000 takes the plain copy, while 1500
    // exceeds only the height and is composed.
    if (arc.fullScreen || (radius > float(geometry.position.width) && radius > float(geometry.position.height))) {
        VxDrawCopy(Programs(), level->GetTexture(), output->GetTexture(), geometry.position.width,
            geometry.position.height, variant, m_linearSampler.get());
    } else {
        RenderCompose(variant, rotated.get(), level.get(), output, arc);
    }
    return VxResultSuccess;
}

// Draws the input, turned about the centre, into the target through the shared plain program with
// its own quad and matrix. False means that a resource was missing or the pass was not recorded,
// and the caller then shows the input.
bool CVxSpiralBlur::RenderRotatedInput(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* target, IVxEffectSettings* settings)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* source = input->GetTexture();
    const SVxDrawProgramEntry* plain = Programs()->GetPlainProgram(variant ? 2 : 0);
    if (!context || !source || !m_rotatedVertices || !m_rotatedUniforms)
        return false;
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    const SVxImagePosition position = VxFramePosition(input);
    const SVxRectF r = VxImageRectWithAspect(position, aspect, proxy);
    // Five times the frame, so that the turned frame's corners are filled by mirrored copies.
    const bool bottomUp = source->IsFlipped() == 1;
    // Coordinates from -2 to 3 span five copies, matching the quad's five-fold size. On a frame
    // from -960 to 960 the quad runs from -4800 to 4800, so x = -960 gets coordinate 0 and x = 960
    // gets 1: the picture itself keeps its place. A flipped texture swaps the two vertical ends.
    const float top = bottomUp ? 3.0f : -2.0f;
    const float bottom = bottomUp ? -2.0f : 3.0f;
    const float vertices[16] = { 5 * r.left, 5 * r.top, -2, top, 5 * r.left, 5 * r.bottom, -2, bottom, 5 * r.right,
        5 * r.top, 3, top, 5 * r.right, 5 * r.bottom, 3, bottom };
    {
        SQelBufferMapping mapping(m_rotatedVertices.get(), 0, kRotatedVertexBytes);
        if (!mapping.Data())
            return false;
        std::memcpy(mapping.Data(), vertices, kRotatedVertexBytes);
    }
    CVxMatrix4x4 mvp;
    // The projection covers only the frame's own rectangle, so the outer copies stay out of view
    // until the turn brings them in.
    mvp.ortho(r.left, r.right, r.bottom, r.top, -1.0f, 1.0f);
    const float turn = float(settings->GetFloatParam(500));
    if (std::fabs(turn) > 0.00001f) {
        float cx = float(settings->GetFloatParam(100));
        float cy = float(settings->GetFloatParam(200));
        // A centre not in NDC is divided by half the full-resolution size. For a proxy 960 wide at
        // a factor of 0.5 that half is 960, so 480 becomes 0.5, and both units share the code
        // below.
        if (settings->GetMenuParam(800) != 0) {
            cx /= float(position.width) / VxProxyFactorOf(input) * 0.5f;
            cy /= float(position.height) / VxProxyFactorOf(input) * 0.5f;
        }
        const float tx = (r.right - r.left) * 0.5f * cx;
        const float ty = (r.top - r.bottom) * 0.5f * cy;
        // The last call acts on the vertices first: the centre moves to the origin, the turn is
        // made, and the centre moves back. This happens in aspect-corrected units before the
        // projection, so the picture is not sheared.
        mvp.translate(tx, ty);
        mvp.rotate(turn, 0.0f, 0.0f, 1.0f);
        mvp.translate(-tx, -ty);
    }
    // Multiplied from the left, so the context's correction applies after the projection.
    if (const CVxMatrix4x4* correction = context->GetCorrectionMatrix(); correction && !correction->isIdentity())
        mvp = *correction * mvp;
    VxWriteUniforms(m_rotatedUniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteMat4(mvp.constData());
        writer.WriteFloat(1.0f);
    });
    SVxGpuDraw draw { plain->pipeline.get(), m_rotatedVertices.get(), {} };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(
        0, QelStageMaskVertex | QelStageMaskFragment, m_rotatedUniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_wrappingSampler.get()));
    const SVxImagePosition to = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), to.width, to.height, { draw }, false);
}

void CVxSpiralBlur::RenderArcPass(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target,
    const SVxSpiralArcInput& arc, float angle, std::uint32_t taps, float scale, bool mipmapped)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = source->GetTexture();
    if (!context || !texture || !Programs())
        return;
    const SVxImagePosition from = VxFramePosition(source);
    const SVxImagePosition to = VxFramePosition(target);
    const SVxSpiralArcUniforms block
        = VxSpiralArcUniforms(arc, from.width, from.height, VxProxyFactorOf(source), scale, texture->IsFlipped() == 1, angle, taps);
    // The order of the writes is the layout of the shader's block. With the three vec2 values
    // first, the scalars follow from byte 24 without padding.
    VxWriteUniforms(m_arcUniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteVec2(block.center);
        writer.WriteVec2(block.blurRadians);
        writer.WriteVec2(block.firstRadians);
        writer.WriteInt(block.sampleCount);
        writer.WriteFloat(block.width);
        writer.WriteFloat(block.height);
        writer.WriteFloat(block.radius);
        writer.WriteInt(block.fullScreen);
    });
    CQelTexture* sampled = texture;
    CQelSampler* sampler = m_linearSampler.get();
    CVxRefPtr<CQelTexture> mipmaps;
    if (mipmapped) {
        // A mipmapped copy of the source, its levels made before the pass reads them.
        mipmaps = CVxRefPtr<CQelTexture>(context->CreateTexture(
            texture->GetFormat(), texture->GetSize(), 1, QelTextureRenderTarget | QelTextureMipmapped));
        if (!mipmaps)
            return;
        SVxRational aspect { 1, 1 };
        source->GetPixelAspectRatio(&aspect);
        const CVxComPtr<CVxQelTextureVideoFrameWrapper> wrapper(new CVxQelTextureVideoFrameWrapper(
            mipmaps.get(), source->GetPixelFormat(), from, aspect, { 1, 1 }, 0));
        // The copy has to come before the mipmaps are generated, since the coarser levels are
        // derived from the base level. The wrapper is there to present the bare texture as a frame
        // that can be copied into.
        CopyGpuVideoFrame(source, wrapper.get(), resourceManager());
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        if (!commands)
            return;
        commands->BeginBlitPass(0);
        commands->GenerateMipmap(mipmaps.get());
        commands->EndBlitPass();
        commands->Commit();
        sampled = mipmaps.get();
        // This sampler exists only with explicit-level support, and RenderEffect asks for mipmaps
        // only then.
        sampler = m_trilinearSampler.get();
    }
    SVxGpuDraw draw { ArcPipelines(taps, mipmapped).Get(variant), VxStandardQuad(Programs(), variant, sampled), {} };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_arcUniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, sampled, sampler));
    VxRecordGpuPass(target->GetTexture(), to.width, to.height, { draw }, false);
}

void CVxSpiralBlur::RenderCompose(std::uint32_t variant, IVxVideoFrame* rotated, IVxVideoFrame* blurred,
    IVxVideoFrame* output, const SVxSpiralArcInput& arc)
{
    CQelTexture* turned = rotated->GetTexture();
    if (!turned || !blurred->GetTexture())
        return;
    const SVxImagePosition from = VxFramePosition(rotated);
    // Only the centre, size, radius and full-screen fields are used below, so the angle of 0 and
    // the 2 taps do not reach the shader. The scale is 1 because the full-size turned frame is the
    // reference.
    const SVxSpiralArcUniforms block
        = VxSpiralArcUniforms(arc, from.width, from.height, VxProxyFactorOf(rotated), 1.0f, turned->IsFlipped() == 1, 0.0f, 2);
    VxWriteUniforms(m_composeUniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteVec2(block.center);
        writer.WriteFloat(block.width);
        writer.WriteFloat(block.height);
        writer.WriteFloat(block.radius);
        writer.WriteInt(block.fullScreen);
    });
    SVxGpuDraw draw { m_compose.Get(variant), VxStandardQuad(Programs(), variant, turned), {} };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_composeUniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, turned, m_linearSampler.get()));
    // The blurred frame is half the size of the turned one, and the linear sampler smooths it as
    // it is enlarged.
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, blurred->GetTexture(), m_linearSampler.get()));
    const SVxImagePosition to = VxFramePosition(output);
    VxRecordGpuPass(output->GetTexture(), to.width, to.height, { draw }, false);
}

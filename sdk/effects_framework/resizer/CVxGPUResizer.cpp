/*
 * Draws one input frame into an output frame as a textured quad, or copies texels when the picture
 * is only shifted by whole pixels. RenderEffect refuses one rotation case and hands over to
 * Resize, which first tries the copy, then picks a shader program, gets projection and quad from
 * ComputeTransform, packs the uniforms and issues a single draw. The samplers that draw uses are
 * made by InitRenderer and dropped by ReleaseRenderer, so rendering belongs between the two. The
 * helpers at the top decide whether the geometry allows a copy or nearest sampling.
 */
#include "CVxGPUResizer_p.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "CVxMessageLogger.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SQelResourceBinding.h"
#include "SVxImagePosition.h"
#include "VxCopyTextureWindow.h"
#include "VxDrawProgramEntry_p.h"
#include "VxFrameHdrProperties.h"
#include "VxGpuResizerFlags.h"
#include "VxGpuResizerSettings_p.h"
#include "VxMipmappedFrameCopy_p.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <array>

namespace {

// The centre counts as well as the size: two 1280 by 720 pictures with different centres are not
// equal.
bool positionsEqual(const SVxImagePosition& a, const SVxImagePosition& b)
{
    return a.width == b.width && a.height == b.height && a.centerX == b.centerX && a.centerY == b.centerY;
}

// The same display rotation, scale, position, proxy scale and pixel aspect ratio: the picture is
// copied texel for texel.
bool sameGeometry(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    if (input->GetDisplayRotation() != output->GetDisplayRotation())
        return false;
    // Null settings count as scale 1.
    if (settings && settings->GetFloatParam(VxGpuResizerScaleParam) != 1.0)
        return false;
    SVxImagePosition inputPosition {};
    SVxImagePosition outputPosition {};
    // The ratios start at 1/1 because the results of the getters are not checked here, so a value
    // that is not written still compares as a plain ratio.
    SVxRational inputProxy { 1, 1 };
    SVxRational outputProxy { 1, 1 };
    SVxRational inputAspect { 1, 1 };
    SVxRational outputAspect { 1, 1 };
    input->GetImagePosition(&inputPosition);
    output->GetImagePosition(&outputPosition);
    input->GetProxyScale(&inputProxy);
    output->GetProxyScale(&outputProxy);
    input->GetPixelAspectRatio(&inputAspect);
    output->GetPixelAspectRatio(&outputAspect);
    return positionsEqual(inputPosition, outputPosition) && VxRationalEquals(inputProxy, outputProxy)
        && VxRationalEquals(inputAspect, outputAspect);
}

// Where the output's top-left pixel lies in the input, in whole pixels, when a pixel-exact draw would
// only move the picture: scale 1, no mirror, and the same display rotation, pixel aspect ratio and
// proxy scale (image positions are whole pixels, so the move is too).
bool wholePixelMove(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, std::int32_t renderFlags,
    std::int64_t* dx, std::int64_t* dy)
{
    // Fit mode rescales by display aspect, so it is excluded even when the sizes would happen to
    // match.
    if ((renderFlags & VxGpuResizerFitMode) || input->GetDisplayRotation() != output->GetDisplayRotation()
        || GpuResizerFloat(settings, VxGpuResizerScaleParam, 1.0f) != 1.0f
        || GpuResizerBoolean(settings, VxGpuResizerMirrorParam))
        return false;
    SVxRational inputProxy { 1, 1 };
    SVxRational outputProxy { 1, 1 };
    SVxRational inputAspect { 1, 1 };
    SVxRational outputAspect { 1, 1 };
    SVxImagePosition inputPosition {};
    SVxImagePosition outputPosition {};
    input->GetProxyScale(&inputProxy);
    output->GetProxyScale(&outputProxy);
    input->GetPixelAspectRatio(&inputAspect);
    output->GetPixelAspectRatio(&outputAspect);
    // Without both positions the move cannot be worked out, and the caller falls back to the draw.
    if (!VxRationalEquals(inputProxy, outputProxy) || !VxRationalEquals(inputAspect, outputAspect)
        || input->GetImagePosition(&inputPosition) < 0 || output->GetImagePosition(&outputPosition) < 0)
        return false;
    const SVxRect from = VxImageRectFromPosition(inputPosition);
    // Display coordinates grow upwards while texel rows grow downwards, hence the opposite order
    // of subtraction for dy. An input with left -960 and top 540 and an output with left -640 and
    // top 360 give dx 320 and dy 180: the output starts 320 texels in and 180 down.
    const SVxRect to = VxImageRectFromPosition(outputPosition);
    *dx = std::int64_t(to.left) - from.left;
    *dy = std::int64_t(from.top) - to.top;
    return true;
}

// The picture moved by whole pixels: one texture copy of the part that lands on the output, the
// rest cleared to nothing, as the draw would leave it.
VxResult copyMoved(CQelTexture* source, CQelTexture* target, std::int64_t dx, std::int64_t dy)
{
    const SQelSize from = source->GetSize();
    const SQelSize to = target->GetSize();
    // The overlap is held in target texels, and adding dx or dy gives source texels. A 1280 by 720
    // source on a 1920 by 1080 target with dx -320 and dy -180 gives left 320, top 180, right 1600
    // and bottom 900, so the whole source lands there from its texel 0, 0.
    const std::int64_t left = std::max<std::int64_t>(0, -dx);
    const std::int64_t top = std::max<std::int64_t>(0, -dy);
    const std::int64_t right = std::min<std::int64_t>(to.width, from.width - dx);
    const std::int64_t bottom = std::min<std::int64_t>(to.height, from.height - dy);
    SVxTexelWindow window;
    // left + dx equals the larger of dx and 0, and top + dy likewise, so the unsigned casts never
    // meet a negative number.
    if (right > left && bottom > top)
        window = { std::uint32_t(left + dx), std::uint32_t(top + dy), std::uint32_t(right - left),
            std::uint32_t(bottom - top) };
    return VxCopyTextureWindow(source, window, target, std::uint32_t(left), std::uint32_t(top)) ? VxResultSuccess
                                                                                                : VxResultFailure;
}

// Needs a current context. The one filter serves both shrinking and enlarging, and clamping to the
// edge keeps samples at the border from wrapping to the opposite side.
CQelSampler* contextSampler(std::uint32_t slot, std::int32_t filter, std::int32_t mipFilter)
{
    return CQelContext::GetCurrent()->GetSampler(
        slot, filter, filter, mipFilter, QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0);
}

} // namespace

CVxGPUResizer::CVxGPUResizer() = default;

CVxGPUResizer::~CVxGPUResizer() = default;

void CVxGPUResizer::PrepareRenderObjects()
{
    // Missing programs are passed over quietly here; Resize repeats the test and reports the
    // failure.
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    if (!programs)
        return;
    programs->GetPlainProgram(0);
    programs->GetPlainProgram(1);
}

VxResult CVxGPUResizer::InitRenderer()
{
    // The samplers are fetched only once the base is ready, so a failed start leaves them null.
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base != VxResultSuccess)
        return base;
    m_nearest.reset(contextSampler(0, QelFilterNearest, QelMipNone));
    m_linear.reset(contextSampler(0, QelFilterLinear, QelMipNone));
    m_trilinear.reset(contextSampler(0, QelFilterLinear, QelMipLinear));
    m_curve.reset(contextSampler(1, QelFilterLinear, QelMipNone));
    return VxResultSuccess;
}

void CVxGPUResizer::ReleaseRenderer()
{
    m_nearest.reset();
    m_linear.reset();
    m_trilinear.reset();
    m_curve.reset();
}

bool CVxGPUResizer::AcceptsRotatedInputs()
{
    // ComputeTransform turns the picture by the difference of the two display rotations, so inputs
    // need no upright copy first.
    return true;
}

VxResult CVxGPUResizer::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t renderFlags)
{
    // Only the step from zero to non-zero is refused; a rotated input may go to an upright output
    // or to another rotation.
    if (inputs[0]->GetDisplayRotation() == 0 && output->GetDisplayRotation() != 0) {
        CVxMessageLogger().error("You can't change image's display rotaton to a from zero to a non-zero value!");
        return VxResultInvalidArgument;
    }
    return Resize(inputs[0], output, settings, renderFlags);
}

VxResult CVxGPUResizer::Resize(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, std::int32_t renderFlags)
{
    CQelContext* context = CQelContext::GetCurrent();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    CQelTexture* targetTexture = output->GetTexture();
    // All of these are needed by both the copy and the draw, so the test comes before either.
    if (!context || !programs || !input->GetTexture() || !targetTexture)
        return VxResultFailure;

    const SVxFrameHdrProperties hdr = VxReadFrameHdrProperties(input);
    const bool hdrInput = hdr.transfer != 0;
    const bool tonemapToSdr = !VxIsHalfFloatPixelFormat(output->GetPixelFormat());
    // After these lines a non-null curve texture implies an HDR input with a record, which the
    // uniform block further down relies on.
    CQelTexture* toneMapping = hdr.record ? m_toneMapping.Get(*hdr.record) : nullptr;
    if (!hdrInput)
        toneMapping = nullptr;

    std::array<float, 4> background {};
    if (settings)
        settings->GetColorParam(VxGpuResizerBackgroundParam, background.data());
    // Any non-zero component counts, even a colour whose alpha is 0.
    const bool backgroundVisible = std::any_of(background.begin(), background.end(), [](float c) { return c != 0; });
    // A picture that is only moved, untouched by gain, opacity, background or HDR conversion, is
    // copied, which costs a software renderer a fraction of the draw.
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    // The formats must match because a texel copy does not convert. A missing correction matrix
    // counts as identity, while a real one would change the picture and so forces the draw.
    if (!hdrInput && !backgroundVisible && GpuResizerFloat(settings, VxGpuResizerOpacityParam, 1.0f) == 1.0f
        && input->GetTexture()->GetFormat() == targetTexture->GetFormat() && (!correction || correction->isIdentity())
        && wholePixelMove(input, output, settings, renderFlags, &dx, &dy))
        return copyMoved(input->GetTexture(), targetTexture, dx, dy);

    // Bit 1 stands for a half float output and bit 0 for a visible background: with
    // IsHalfFloatGpuFrame giving 1, a background makes variant 3, and none makes 2.
    const std::uint32_t variant = std::uint32_t(2 * IsHalfFloatGpuFrame(output) + (backgroundVisible ? 1 : 0));
    const SVxDrawProgramEntry* entry
        = hdrInput ? programs->GetHdrProgram(variant, toneMapping != nullptr) : programs->GetRgbGainProgram(variant);
    if (!entry->pipeline || !entry->pipeline->IsValid())
        return VxResultFailure;

    const bool same = sameGeometry(input, output, settings);
    // With equal geometry each texel maps to one pixel, so smaller levels would never be sampled.
    const bool mipmapped = (renderFlags & VxGpuResizerBuildMipmaps) && !same;
    // Holds the copy until the draw has been issued, since source is only a raw pointer to it.
    CVxRefPtr<CQelTexture> mipmappedSource;
    if (mipmapped) {
        mipmappedSource = VxMipmappedFrameCopy(input, resourceManager());
        if (!mipmappedSource)
            return VxResultFailure;
    }
    CQelTexture* source = mipmapped ? mipmappedSource.get() : input->GetTexture();

    CVxMatrix4x4 projection;
    SVxRectF quad {};
    ComputeTransform(input, output, settings, renderFlags, &projection, &quad);
    // Multiplying from the left applies the correction after the projection, to the already
    // projected coordinates.
    if (correction && !correction->isIdentity())
        projection = *correction * projection;

    const bool halfFloatOutput = IsHalfFloatGpuFrame(output) != 0;
    const float gain = settings && halfFloatOutput ? settings->GetSdrToHdrRgbGain() : 1.0f;
    // The write order is the layout the shader reads: the matrix fills bytes 0 to 63, opacity sits
    // at 64 and gain at 68. The HDR programs get no gain, so their block ends after 68 bytes
    // instead of 72.
    CQelStd140Writer writer;
    writer.WriteMat4(projection.constData());
    writer.WriteFloat(GpuResizerFloat(settings, VxGpuResizerOpacityParam, 1.0f));
    if (!hdrInput)
        writer.WriteFloat(input->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? 1.0f : gain);
    // Each vertex is x, y, u, v. For an unflipped texture the top edge gets v 0 and the bottom
    // edge v 1; a flipped one swaps them.
    const float t = source->IsFlipped() ? 1.0f : 0.0f;
    const float vertices[16] = { quad.left, quad.top, 0, t, quad.left, quad.bottom, 0, 1 - t, quad.right, quad.top, 1,
        t, quad.right, quad.bottom, 1, 1 - t };

    SVxEntryDraw draw;
    draw.entry = entry;
    draw.target = targetTexture;
    // With equal geometry and no background the clear is skipped, counting on the quad to cover
    // the output.
    draw.clear = !same || backgroundVisible;
    // The background takes the same gain as the settings give the picture.
    draw.clearColor = VxPremultipliedClearColor(background.data(), gain);
    draw.generateMipmaps = mipmapped ? source : nullptr;
    draw.uniforms = writer.Data();
    draw.uniformSize = std::int32_t(writer.Offset() - writer.BaseOffset());
    draw.vertices = vertices;
    draw.vertexSize = std::int32_t(sizeof(vertices));
    CQelSampler* sampler = mipmapped ? m_trilinear.get() : same ? m_nearest.get() : m_linear.get();
    // Declared outside the branch because the binding keeps only a raw pointer, and the buffer
    // must last until the draw call.
    CVxRefPtr<CQelBuffer> hdrUniforms;
    if (hdrInput) {
        hdrUniforms = CVxSharedDrawPrograms::FillHdrUniforms(
            hdr.transfer, hdr.Info(), toneMapping ? hdr.record.get() : nullptr, tonemapToSdr);
        if (!hdrUniforms)
            return VxResultFailure;
        draw.bindings.push_back(SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, hdrUniforms.get()));
        if (toneMapping)
            draw.bindings.push_back(
                SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, toneMapping, m_curve.get()));
    }
    // The picture stays at binding 3 for HDR even when binding 2 is left out for want of a curve.
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(hdrInput ? 3 : 1, QelStageMaskFragment, source, sampler));
    // The draw structure points at the local vertices and uniforms, so it cannot be kept past this
    // call.
    return VxDrawProgramEntry(draw);
}

#include "CVxPixelMotionBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxFrameGeometry.h"
#include "SVxImagePosition.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cstring>

namespace {

// The blur's texel step and four corner motions (five vec2); the padded copy's u0, u1, v0, v1 and
// opacity fit in the same bytes.
constexpr std::int32_t kPixelMotionUniformBytes = 40;

SVxGpuPassProgram quadProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxPixelMotionBlur::CVxPixelMotionBlur()
    : m_copyPipelines(quadProgram("PixelMotionBlurCopy.frag.zvc"))
    , m_blurPipelines(quadProgram("PixelMotionBlur.frag.zvc"))
{
}

VxResult CVxPixelMotionBlur::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    if (inputs.empty() || !settings) {
        return CVxBuiltinGpuEffect::GetOutputGeometry(
            inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
    }
    const SVxInputGeometry& input = inputs[0];
    const SVxRectF placed = VxPixelMotionOutputRect(VxPixelMotionParams(settings), input.displayRect);
    *position = VxImagePositionFromRectF(placed, input.pixelAspectRatio, input.proxyScale);
    *pixelAspectRatio = input.pixelAspectRatio;
    *proxyScale = input.proxyScale;
    return VxResultSuccess;
}

VxResult CVxPixelMotionBlur::InitGpuObjects(CQelContext&)
{
    m_copySampler = VxTakeClampSampler(0, QelFilterLinear);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kPixelMotionUniformBytes);
    return VxResultSuccess;
}

void CVxPixelMotionBlur::PrepareRenderObjects()
{
    m_copyPipelines.Ensure(0);
    m_blurPipelines.Ensure(0);
}

void CVxPixelMotionBlur::ReleaseRenderer()
{
    m_copyPipelines.Release();
    m_blurPipelines.Release();
    m_copySampler.reset();
    m_uniforms.reset();
}

VxResult CVxPixelMotionBlur::NewFrame(
    IVxVideoFrame* input, IVxVideoFrame* output, const SVxImagePosition& position, CVxComPtr<IVxVideoFrame>* frame)
{
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    const int format = IsHalfFloatGpuFrame(output) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    return VxAllocateGpuFrame(resourceManager(), format, position, aspect, proxy, frame);
}

VxResult CVxPixelMotionBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    if (!CQelContext::GetCurrent())
        return VxResultFailure;
    const SVxPixelMotionParams params = VxPixelMotionParams(settings);
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_copyPipelines.Ensure(variant);
    m_blurPipelines.Ensure(variant);
    // Where nothing can be drawn the output shows the input when it lies where the input does;
    // elsewhere a copy would misplace it, and the output stays empty.
    const auto undrawn = [&](VxResult result) {
        if (VxSameFrameGeometry(VxFrameGeometryOf(inputs[0]), VxFrameGeometryOf(output)))
            VxShowInputInstead(inputs[0], output, resourceManager());
        else
            VxClearGpuFrame(output);
        return result < 0 ? result : VxResultFailure;
    };
    if (!m_copyPipelines.Get(variant) || !m_blurPipelines.Get(variant) || !m_uniforms || !VxHasDrawPrograms(resourceManager()))
        return undrawn(VxResultFailure);

    IVxVideoFrame* input = inputs[0];
    const SVxImagePosition inputPosition = VxFramePosition(input);
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    const SVxRectF rect = VxImageRectWithAspect(inputPosition, aspect, proxy);
    const SVxMotionTransforms transforms = VxMotionTransforms(params);
    const SVxCornerMotions motions = VxCornerMotions(params, transforms, rect);
    if (!motions.moving) {
        CVxComPtr<IVxVideoFrame> copy;
        const VxResult allocated = NewFrame(input, output, inputPosition, &copy);
        if (allocated < 0 || !copy)
            return undrawn(allocated);
        if (!DrawPaddedCopy(input, copy.get(), { 0, 1, 0, 1 }, params.opacity))
            return undrawn(VxResultFailure);
        return PlaceWithTransform(copy.get(), params, output) < 0 ? undrawn(VxResultFailure) : VxResultSuccess;
    }

    const SVxRectF padded = VxMotionPaddedRect(rect, motions);
    const SVxImagePosition paddedPosition = VxImagePositionFromRectF(padded, aspect, proxy);
    const SVxCornerMotions paddedMotions = VxCornerMotions(params, transforms, padded);
    CVxComPtr<IVxVideoFrame> copy;
    CVxComPtr<IVxVideoFrame> blurred;
    for (CVxComPtr<IVxVideoFrame>* frame : { &copy, &blurred }) {
        const VxResult allocated = NewFrame(input, output, paddedPosition, frame);
        if (allocated < 0 || !*frame)
            return undrawn(allocated);
    }
    // The margins as shares of the padded frame; a rendered input's rows run from the bottom.
    const float w = float(paddedPosition.width);
    const float h = float(paddedPosition.height);
    const float left = rect.left - padded.left;
    const float right = padded.right - rect.right;
    const float bottom = rect.bottom - padded.bottom;
    const float top = padded.top - rect.top;
    const bool rendered = input->GetTexture() && VxIsRendered(input->GetTexture());
    const std::array<float, 4> window { left / w, 1 - right / w, (rendered ? bottom : top) / h,
        1 - (rendered ? top : bottom) / h };
    if (!DrawPaddedCopy(input, copy.get(), window, params.opacity)
        || !DrawBlur(copy.get(), paddedMotions, blurred.get()))
        return undrawn(VxResultFailure);
    return PlaceWithTransform(blurred.get(), params, output) < 0 ? undrawn(VxResultFailure) : VxResultSuccess;
}

bool CVxPixelMotionBlur::DrawPaddedCopy(
    IVxVideoFrame* source, IVxVideoFrame* target, const std::array<float, 4>& window, float opacity)
{
    CQelTexture* texture = source->GetTexture();
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(target));
    CQelBuffer* quad = texture ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, texture) : nullptr;
    if (!quad || !target->GetTexture())
        return false;
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            for (const float bound : window)
                writer.WriteFloat(bound);
            writer.WriteFloat(opacity);
        }))
        return false;
    const SVxGpuDraw draw { m_copyPipelines.Get(variant), quad,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_copySampler.get()) } };
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, true);
}

bool CVxPixelMotionBlur::DrawBlur(IVxVideoFrame* copy, const SVxCornerMotions& motions, IVxVideoFrame* target)
{
    const SVxImagePosition position = VxFramePosition(target);
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(target));
    CQelTexture* copyTexture = copy->GetTexture();
    CQelBuffer* quad
        = copyTexture ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, copyTexture) : nullptr;
    if (!quad || !target->GetTexture() || position.width == 0 || position.height == 0)
        return false;
    const float w = float(position.width);
    const float h = float(position.height);
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            const float unitStep[2] = { 1 / w, 1 / h };
            writer.WriteVec2(unitStep);
            // In texture units, as the copy's texture coordinates run.
            for (const auto& corner : motions.motions) {
                const float motion[2] = { corner[0] / w, corner[1] / h };
                writer.WriteVec2(motion);
            }
        }))
        return false;
    const SVxGpuDraw draw { m_blurPipelines.Get(variant), quad,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, copyTexture, m_copySampler.get()) } };
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

VxResult CVxPixelMotionBlur::PlaceWithTransform(IVxVideoFrame* frame, const SVxPixelMotionParams& params, IVxVideoFrame* output)
{
    const CVxComPtr<IVxVideoEffect> transform
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "gpu_transform2d");
    IVxEffectSettings* made = nullptr;
    if (transform)
        transform->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> placement(made);
    if (!placement)
        return VxResultFailure;
    const SVxClipTransform& t = params.current;
    placement->SetFloatParam(100, t.scaleX);
    placement->SetFloatParam(200, t.scaleY);
    placement->SetFloatParam(300, t.rotation);
    placement->SetFloatParam(400, t.anchorX);
    placement->SetFloatParam(500, t.anchorY);
    placement->SetFloatParam(600, t.transX);
    placement->SetFloatParam(700, t.transY);
    placement->SetFloatParam(800, params.opacity);
    placement->SetBooleanParam(2400, params.refImageCenter);
    IVxVideoFrame* inputs[] = { frame };
    return transform->Render(inputs, 1, output, placement.get(), nullptr, 0);
}

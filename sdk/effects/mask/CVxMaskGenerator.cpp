#include "CVxMaskGenerator_p.h"

#include "CVxMaskGeneratorContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"

namespace {

// This effect's parameters and the shape mask's that take them.
constexpr std::int32_t kGeneratorRegions = 200;
constexpr std::int32_t kGeneratorFeather = 100;
constexpr std::int32_t kGeneratorKeepRgb = 300;
constexpr std::int32_t kGeneratorInverse = 400;
constexpr std::int32_t kGeneratorCoordinates = 500;
constexpr std::int32_t kGeneratorCompensation = 600;
constexpr std::int32_t kGeneratorText = 700;
constexpr std::int32_t kGeneratorFixedFeather = 800;
constexpr std::int32_t kShapeMaskFixedFeather = 700;
constexpr std::int32_t kGeneratorIsCaption = 1000;
// The storyboard's "Description String", "No Background" and "Is Caption".
constexpr std::int32_t kStoryboardText = 110;
constexpr std::int32_t kStoryboardNoBackground = 300;
constexpr std::int32_t kStoryboardIsCaption = 500;

CVxRefPtr<CVxRefCountedObjBase> RegionsOf(IVxEffectSettings* settings)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(kGeneratorRegions, &object);
    return CVxRefPtr<CVxRefCountedObjBase>(object);
}

} // namespace

bool CVxMaskGenerator::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return !RegionsOf(settings) && settings->GetStringParam(kGeneratorText).isEmpty();
}

SVxGpuPassProgram CVxMaskGenerator::OverlayProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "CopyTexture2DCommon.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    // colour = mask x (1 - mask alpha) + input x mask alpha; alpha = mask alpha.
    program.blend.enable = true;
    program.blend.colorSrcFactor = QelBlendOneMinusSrcAlpha;
    program.blend.colorDstFactor = QelBlendSrcAlpha;
    program.blend.alphaSrcFactor = QelBlendOne;
    program.blend.alphaDstFactor = QelBlendZero;
    return program;
}

VxResult CVxMaskGenerator::InitGpuObjects(CQelContext&)
{
    m_sampler = VxTakeClampSampler(0, QelFilterLinear);
    m_storyboard = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "storyboard");
    m_shapeMask = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "shape mask");
    return m_storyboard && m_shapeMask ? VxResultSuccess : VxResultFailure;
}

void CVxMaskGenerator::ReleaseRenderer()
{
    m_overlay.Release();
    m_sampler.reset();
    m_storyboard.reset();
    m_shapeMask.reset();
}

CVxComPtr<IVxEffectSettings> CVxMaskGenerator::StoryboardSettings(IVxEffectSettings* settings)
{
    IVxEffectSettings* made = nullptr;
    if (!m_storyboard || m_storyboard->CreateEffectSettings(&made) < 0 || !made)
        return {};
    const CVxComPtr<IVxEffectSettings> storyboard(made);
    storyboard->SetStringParam(kStoryboardText, settings->GetStringParam(kGeneratorText));
    storyboard->SetBooleanParam(kStoryboardNoBackground, true);
    storyboard->SetBooleanParam(kStoryboardIsCaption, settings->GetBooleanParam(kGeneratorIsCaption));
    return storyboard;
}

void CVxMaskGenerator::InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag)
{
    auto* own = dynamic_cast<CVxMaskGeneratorContext*>(context);
    IVxEffectContext* storyboardContext = own ? own->StoryboardContext(m_storyboard.get()) : nullptr;
    const CVxComPtr<IVxEffectSettings> storyboard = settings ? StoryboardSettings(settings) : nullptr;
    if (storyboardContext && storyboard)
        m_storyboard->InitEffectContext(storyboardContext, storyboard.get(), value, flag);
}

VxResult CVxMaskGenerator::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    if (settings->GetStringParam(kGeneratorText).isEmpty()) {
        RenderShapeMask(inputs[0], output, settings);
        return VxResultSuccess;
    }
    const std::uint32_t variant = output->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? 1 : 0;
    if (!m_overlay.Ensure(variant) || !m_overlay.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    RenderTextMask(inputs[0], output, settings, context);
    return VxResultSuccess;
}

void CVxMaskGenerator::RenderTextMask(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, IVxEffectContext* context)
{
    // Whatever is missing below, the output shows the input rather than what it held.
    CopyGpuVideoFrame(input, output, resourceManager());
    const CVxComPtr<IVxEffectSettings> storyboard = StoryboardSettings(settings);
    auto* own = dynamic_cast<CVxMaskGeneratorContext*>(context);
    IVxEffectContext* storyboardContext = own ? own->StoryboardContext(m_storyboard.get()) : nullptr;
    CVxComPtr<IVxVideoFrame> mask;
    if (!storyboard || !storyboardContext || VxAllocateIntermediateFrame(resourceManager(), output, &mask) < 0)
        return;
    std::int64_t times[3] = { INT64_MIN, INT64_MIN, INT64_MIN };
    settings->GetTimes(&times[0], &times[1], &times[2]);
    storyboard->SetTimes(times[0], times[1], times[2]);
    IVxVideoFrame* inputs[] = { input };
    if (m_storyboard->Render(inputs, 1, mask.get(), storyboard.get(), storyboardContext, 0) < 0)
        return;
    const std::uint32_t variant = output->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? 1 : 0;
    CQelTexture* maskTexture = mask->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, maskTexture);
    if (!quad || !m_sampler)
        return;
    SVxGpuDraw draw;
    draw.pipeline = m_overlay.Get(variant);
    draw.vertices = quad;
    draw.bindings = { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, maskTexture, m_sampler.get()) };
    const SVxImagePosition position = VxFramePosition(output);
    VxRecordGpuPassOver(output->GetTexture(), position.width, position.height, { draw });
}

void CVxMaskGenerator::RenderShapeMask(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    IVxEffectSettings* made = nullptr;
    if (m_shapeMask->CreateEffectSettings(&made) < 0 || !made) {
        CopyGpuVideoFrame(input, output, resourceManager());
        return;
    }
    const CVxComPtr<IVxEffectSettings> mask(made);
    mask->SetObjectParam(kGeneratorRegions, RegionsOf(settings).get());
    for (const std::int32_t id : { kGeneratorKeepRgb, kGeneratorInverse, kGeneratorCompensation })
        mask->SetBooleanParam(id, settings->GetBooleanParam(id));
    mask->SetStringParam(kGeneratorCoordinates, settings->GetStringParam(kGeneratorCoordinates));
    mask->SetFloatParam(kGeneratorFeather, settings->GetFloatParam(kGeneratorFeather));
    mask->SetBooleanParam(kShapeMaskFixedFeather, settings->GetBooleanParam(kGeneratorFixedFeather));
    IVxVideoFrame* inputs[] = { input };
    // A mask without regions passes its input on; the output must still show it.
    std::uint32_t passIndex = 0;
    if (m_shapeMask->IsPassThrough(inputs, 1, mask.get(), nullptr, 0, &passIndex)) {
        CopyGpuVideoFrame(input, output, resourceManager());
        return;
    }
    m_shapeMask->Render(inputs, 1, output, mask.get(), nullptr, 0);
}

/*
 * Fills the part of a clip that a segmentation mask marks with a colour or a picture, by chaining
 * sub-effects fetched by name. A render draws the mask into an intermediate frame, chooses the
 * fill, and lets the blend put clip, fill and mask together in the output. The sub-effects, their
 * settings and the segmentation context are kept from frame to frame, so values that vary are
 * written again on each render. InitGpuObjects must have run first, because the image cache is
 * made there and nowhere else. When a step before the blend fails, the input is shown in the
 * output instead.
 */
#include "CVxSegmentationBackgroundFill_p.h"

#include "CVxQelTextureVideoFrameWrapper.h"
#include "CVxSegmentationContext_p.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"

namespace {

constexpr std::uint32_t kBackgroundFillImageLimit = 8;

// A null effect and a failed creation both give an empty pointer, so the caller has one thing to
// test.
CVxComPtr<IVxEffectSettings> backgroundFillSettingsOf(IVxVideoEffect* effect)
{
    IVxEffectSettings* made = nullptr;
    if (!effect || effect->CreateEffectSettings(&made) < 0)
        return {};
    return CVxComPtr<IVxEffectSettings>(made);
}

// The sub-effect when it is held, else fetched; its settings made when missing.
bool backgroundFillEnsure(IVxVideoEffect* parent, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag,
    const char* name, CVxComPtr<IVxVideoEffect>* effect, CVxComPtr<IVxEffectSettings>* settings)
{
    // Effect and settings are tested separately: if the settings could not be made, the next call
    // keeps the effect already fetched and tries the settings alone.
    if (!*effect)
        *effect = VxBuiltinSubEffect(parent, manager, creationFlag, name);
    if (*effect && !*settings)
        *settings = backgroundFillSettingsOf(effect->get());
    return *effect && *settings;
}

} // namespace

CVxSegmentationBackgroundFill::CVxSegmentationBackgroundFill() = default;

CVxSegmentationBackgroundFill::~CVxSegmentationBackgroundFill() = default;

bool CVxSegmentationBackgroundFill::EnsureSegmentation()
{
    // Must be read before the call below, which fills in the settings; afterwards new and old ones
    // look alike.
    const bool fresh = !m_segmentationSettings;
    if (!backgroundFillEnsure(
            videoEffect(), resourceManager(), creationFlag(), "segmentation", &m_segmentation, &m_segmentationSettings))
        return false;
    // The segmentation draws the inverted mask itself: the region to fill.
    if (fresh) {
        // Set once per settings object. 200 and 300 then stay true, while 100 and 400 are starting
        // values that RenderEffect overwrites on every frame.
        m_segmentationSettings->SetMenuParam(100, 0);
        m_segmentationSettings->SetBooleanParam(200, true);
        m_segmentationSettings->SetBooleanParam(300, true);
        m_segmentationSettings->SetIntParam(400, 0);
    }
    // Tested apart from the settings, so a context that could not be made is tried again on the
    // next call without repeating the fixed parameters.
    if (!m_segmentationContext) {
        IVxEffectContext* made = nullptr;
        if (m_segmentation->CreateEffectContext(false, &made) >= 0)
            m_segmentationContext.reset(made);
    }
    return bool(m_segmentationContext);
}

bool CVxSegmentationBackgroundFill::EnsureBlend()
{
    return backgroundFillEnsure(
        videoEffect(), resourceManager(), creationFlag(), "blend with mask", &m_blend, &m_blendSettings);
}

bool CVxSegmentationBackgroundFill::EnsureResizer()
{
    return backgroundFillEnsure(
        videoEffect(), resourceManager(), creationFlag(), "gpu_resizer", &m_resizer, &m_resizerSettings);
}

bool CVxSegmentationBackgroundFill::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // Parameter 400 is also what RenderEffect hands to the segmentation, so the model asked about
    // here is the one a render would need.
    return !m_modelNotice.modelLoaded(
        name(), creationFlag() != 0, VxDetectionModel::ofSegmentType(settings->GetMenuParam(400)));
}

VxResult CVxSegmentationBackgroundFill::InitGpuObjects(CQelContext&)
{
    // Stops at the first sub-effect that cannot be had. Those already fetched stay in their
    // members, and a later attempt picks them up.
    const bool ready = EnsureResizer() && EnsureSegmentation() && EnsureBlend();
    if (!ready)
        return VxResultFailure;
    m_images = std::make_unique<CVxImageTextureCache>(resourceManager(), kBackgroundFillImageLimit);
    return VxResultSuccess;
}

// Clearing the segmentation settings also makes EnsureSegmentation write its fixed parameters
// again. RenderEffect can fetch the sub-effects anew but not the image cache, so InitGpuObjects
// has to run again before the next fill.
void CVxSegmentationBackgroundFill::ReleaseRenderer()
{
    m_resizer.reset();
    m_resizerSettings.reset();
    m_segmentation.reset();
    m_segmentationSettings.reset();
    m_segmentationContext.reset();
    m_blend.reset();
    m_blendSettings.reset();
    m_images.reset();
}

VxResult CVxSegmentationBackgroundFill::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    IVxVideoFrame* input = inputs[0];
    // The output always holds a picture: the input where nothing can be filled.
    const auto showInput = [&](VxResult result) {
        VxShowInputInstead(input, output, resourceManager());
        return result;
    };
    // The resizer is not asked for here, since a colour fill or a picture kept at its size works
    // without it being used.
    if (!EnsureSegmentation() || !EnsureBlend() || !m_images)
        return showInput(VxResultFailure);
    // The numbering differs between the two effects: 400 here is 100 there, and 500 here is 400
    // there.
    m_segmentationSettings->SetMenuParam(100, settings->GetMenuParam(400));
    m_segmentationSettings->SetIntParam(400, settings->GetIntParam(500));

    CVxComPtr<IVxVideoFrame> mask;
    const VxResult allocated = VxAllocateIntermediateFrame(resourceManager(), output, &mask);
    if (allocated < 0)
        return showInput(allocated);
    // A null context and one of another class both end up as a null detection frame.
    auto* held = dynamic_cast<CVxSegmentationContext*>(context);
    const CVxComPtr<IVxVideoFrame> detectionFrame = held ? held->DetectionFrame() : CVxComPtr<IVxVideoFrame>();
    IVxDetectionDataConsumer* consumer = nullptr;
    if (m_segmentationContext->QueryInterface(IID_IVxSegmentationDetectionData, reinterpret_cast<void**>(&consumer))
            >= 0
        && consumer) {
        const CVxComPtr<IVxDetectionDataConsumer> handOn(consumer);
        // Called with a null frame too: the context outlives the render, and skipping the call
        // would leave it with whatever the previous render handed over.
        consumer->SetDetectionData(detectionFrame.get());
    }
    IVxVideoFrame* segmentationInputs[] = { input };
    // A segmentation that finds no mask leaves a copy of the clip in the mask frame, which must
    // not be read as a mask: the clip shows as it is.
    if (m_segmentation->Render(
            segmentationInputs, 1, mask.get(), m_segmentationSettings.get(), m_segmentationContext.get(), 0)
        < 0)
        return showInput(VxResultSuccess);

    // The blend shows its foreground where its mask is one: inverting the region to fill keeps the
    // clip inside the person and the fill outside.
    m_blendSettings->SetBooleanParam(200, true);
    // Used by the blend when no picture is set, and by the resizer when a picture is fitted.
    float colour[4] = {};
    settings->GetColorParam(300, colour);
    const CVxString path = settings->GetStringParam(100);
    if (path.isEmpty()) {
        m_blendSettings->SetBooleanParam(100, true);
        m_blendSettings->SetColorParam(300, colour);
        // The first slot takes the picture in the other branch; here the clip fills it, so the
        // blend gets three inputs either way.
        IVxVideoFrame* blendInputs[] = { input, input, mask.get() };
        m_blend->Render(blendInputs, 3, output, m_blendSettings.get(), nullptr, 0);
        return VxResultSuccess;
    }

    // The blend settings persist, so after a colour fill this would still be true and the picture
    // would not be used.
    m_blendSettings->SetBooleanParam(100, false);
    CVxRefPtr<CQelTexture> texture;
    if (!m_images->GetTexture(path, &texture, nullptr) || !texture)
        return showInput(VxResultFailure);
    CVxComPtr<IVxVideoFrame> background(new CVxQelTextureVideoFrameWrapper(
        texture.get(), texture->GetFormat() == QelFormatRGBA16F ? 14 : 13, { 1, 1 }, { 1, 1 }, 0));
    if (!EnsureResizer())
        return showInput(VxResultFailure);
    // Zero fits the picture to the frame through the resizer; any other value passes it to the
    // blend as it is.
    if (settings->GetIntParam(200) == 0) {
        CVxComPtr<IVxVideoFrame> fitted;
        const VxResult made = VxAllocateIntermediateFrame(resourceManager(), output, &fitted);
        if (made < 0)
            return showInput(made);
        m_resizerSettings->SetColorParam(400, colour);
        IVxVideoFrame* resizerInputs[] = { background.get() };
        m_resizer->Render(resizerInputs, 1, fitted.get(), m_resizerSettings.get(), nullptr, 0);
        background = fitted;
    }
    IVxVideoFrame* blendInputs[] = { background.get(), input, mask.get() };
    m_blend->Render(blendInputs, 3, output, m_blendSettings.get(), nullptr, 0);
    return VxResultSuccess;
}

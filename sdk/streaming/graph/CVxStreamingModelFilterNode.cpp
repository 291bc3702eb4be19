/*
 * Renders one effect that the timeline model attaches to a clip, track or item. Control runs from
 * the model's plan, through the effect lookup and its checks, to settings, the draw, the strength
 * blend and last the region mask. Most failures on the way hand input 0 on unchanged, while a null
 * result means that there is no frame at all. Subclasses steer the path through virtual hooks,
 * which have to be called in this order because later ones receive what earlier ones filled. The
 * hooks before and after a frame take a shorter form of the same path and draw nothing.
 */
#include "CVxStreamingModelFilterNode_p.h"

#include "CVxEngineTimeline.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingVideoGraph.h"
#include "CVxVarLengthArray.h"
#include "IVxVideoGraphProcessor.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPixelFormat.h"
#include "VxRenderVideoEffect.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// Request flags that ask captions and animated stickers to render their seek form.
constexpr std::int32_t kSeekCaptionFlag = 0x2;
constexpr std::int32_t kSeekStickerFlag = 0x4;
constexpr std::int32_t kCaptionSeekParam = 600;
constexpr std::int32_t kStickerSeekParam = 1100;
// Equal to the tolerance in ApplyEffectStrength, and it has to stay so: a strength taken as full
// here but not there would blend an in-place draw with an input it has already painted over. For
// example, 0.9995 counts as full and 0.99 does not.
constexpr float kUnitTolerance = 0.001f;

using CInputFrames = CVxVarLengthArray<IVxVideoFrame*, 32>;

// Collects borrowed pointers in input order. An input without a frame keeps its null entry, so the
// other frames stay at their own indexes.
void collectInputs(const CVxBaseStreamingGraphNode& node, CInputFrames* frames)
{
    frames->resize(int(node.InputCount()));
    for (std::uint32_t i = 0; i < node.InputCount(); ++i)
        (*frames)[int(i)] = node.InputFrame(i);
}

// Strength, fade and mask ask for work after the effect's own draw.
bool asksForMoreWork(IVxEffectSettings* settings)
{
    // Null settings mean no further work, which agrees with RenderWithSettings: it returns the
    // plain draw when there are no settings to read.
    return settings
        && (std::fabs(settings->GetFilterIntensity() - 1.0f) >= kUnitTolerance || settings->GetRenderFlag1()
            || settings->GetRegionEnabled());
}

} // namespace

CVxStreamingModelFilterNode::CVxStreamingModelFilterNode(
    CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName, std::int64_t filterId)
    : CVxStreamingEffectNode(graph, inputCount, std::move(effectName))
    , m_filterId(filterId)
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::PassThrough() const
{
    return VxRetainVideoFrame(InputFrame(0));
}

// An effect that cannot draw leaves its input as it was, and says why once for its instance.
CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::Render()
{
    // Without a model there is not even a plan, so the result is null here and not input 0 as in
    // the failures below.
    if (!HasModel()) {
        if (const char* message = MissingModelMessage(VxFilterRenderStep))
            CVxMessageLogger().error("%s", message);
        return nullptr;
    }
    SVxFilterRenderPlan plan;
    if (!ReadPlan(&plan))
        return PassThrough();
    IVxVideoGraphProcessor* processor = Graph()->Processor();
    // The filter's instance identifies both the effect to fetch and the log entry, so two filters
    // using the same effect name are told apart. The plan holds the instance for the whole render.
    const void* owner = plan.info.instance.get();
    const CVxComPtr<IVxVideoEffect> effect = processor->getOrCreateEffectOf(owner, EffectName());
    SVxEffectInfo effectInfo;
    if (!VxReadEffectInfo(effect.get(), &effectInfo))
        return PassThrough();
    if (VxNeedsEffectObject(effectInfo) && !plan.info.effectObject)
        return PassThrough();
    // The count is widened to a signed 64-bit value before the comparison. An effect that needs 2
    // inputs on a node with 1 logs the shortage and passes input 0 through.
    if (std::int64_t(InputCount()) < effectInfo.minInputCount) {
        processor->logOnceFor(owner,
            std::string("Video effect ") + EffectName().constData() + " needs "
                + std::to_string(effectInfo.minInputCount) + " inputs");
        return PassThrough();
    }
    // Tested after the checks above, so no blank frame is made for an effect that cannot draw.
    // From here on input 0 has a frame, which OutputResolution and the strength and mask steps
    // depend on.
    if (!InputFrame(0)) {
        if (!plan.drawsOverBlankFrame)
            return nullptr;
        CVxComPtr<IVxVideoFrame> blank = processor->makeBlackFrame(Graph()->Resolution(), VxPixelFormatTextureRGBA8);
        if (!blank)
            return nullptr;
        ReplaceInputFrame(0, std::move(blank));
    }
    CVxComPtr<IVxVideoFrame> output = RenderWithSettings(effect.get(), effectInfo, plan);
    if (!output) {
        processor->logOnceFor(owner, std::string("Failed to render video effect ") + EffectName().constData());
        return PassThrough();
    }
    return output;
}

// Null when the effect could not draw.
CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::RenderWithSettings(
    IVxVideoEffect* effect, const SVxEffectInfo& effectInfo, const SVxFilterRenderPlan& plan)
{
    bool passThrough = false;
    CVxComPtr<IVxEffectSettings> settings = PrepareSettings(effect, effectInfo, plan, &passThrough);
    if (passThrough)
        return PassThrough();
    // Null settings are normal for an effect that takes none. For one that does, they mean the
    // settings could not be made, and Render reports a failed draw.
    if (VxTakesSettings(effectInfo) && !settings)
        return nullptr;
    PrepareEffectObject(plan);
    const SVxVideoResolution resolution = OutputResolution(plan);
    // The gain travels in the settings, so an effect that takes none gets them here just for this.
    // Having settings also opens the way to the strength and mask steps below.
    if (AnyInputIsHalfFloat()) {
        if (!settings)
            settings = VxNewEffectSettings(effect);
        if (settings)
            settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    }
    CVxComPtr<IVxVideoFrame> output;
    // A replaced render is final even when its output is null, in which case Render logs the
    // failure and passes input 0 through.
    if (RenderReplaced(effect, settings.get(), plan, &output))
        return output;
    output = RenderEffect(effect, settings.get(), plan, resolution);
    // Strength and mask both weigh the result against input 0, which makes sense only for a node
    // with a single input. With two inputs the draw is returned as it is.
    if (InputCount() != 1 || !settings || !output)
        return output;
    // Strength comes before the mask, so the mask receives the faded frame and the area outside
    // the region still shows the plain input.
    output = ApplyEffectStrength(
        InputFrame(0), output, effect, settings->GetFilterIntensity(), settings->GetRenderFlag1());
    if (!settings->GetRegionEnabled())
        return output;
    CVxComPtr<IVxVideoFrame> masked
        = ApplyEffectMask(InputFrame(0), output, effect, plan.info.instance.get(), settings.get());
    return masked ? masked : output;
}

// Null without a pass-through for an effect that takes no settings; *passThrough when the model
// refused to fill them.
CVxComPtr<IVxEffectSettings> CVxStreamingModelFilterNode::PrepareSettings(
    IVxVideoEffect* effect, const SVxEffectInfo& effectInfo, const SVxFilterRenderPlan& plan, bool* passThrough)
{
    if (!VxTakesSettings(effectInfo))
        return nullptr;
    CVxComPtr<IVxEffectSettings> settings = VxNewEffectSettings(effect);
    if (!settings)
        return nullptr;
    const SVxFilterWindow& window = plan.window;
    settings->SetTimes(window.renderTime, window.start, window.end);
    if (plan.setsAspectRatioIndex) {
        settings->SetAspectRatioKind(plan.aspectRatioFromInput ? VxAspectRatioIndexOfFrame(InputFrame(0))
                                                               : VxAspectRatioIndexOfTimeline(Graph()->Timeline()));
    }
    // A refusal and failed settings both return null, so the flag tells them apart: a refusal
    // shows the input quietly, the other is logged as a failed draw.
    if (!FillSettings(settings.get())) {
        *passThrough = true;
        return nullptr;
    }
    // Outside a seek the flags count as 0, so playback does not ask for the seek form. The
    // parameters are set after the model's fill, which therefore cannot overwrite them. With flags
    // 0x2, a caption gets its parameter and a sticker gets none.
    const std::int32_t flags = Graph()->IsSeek() ? Graph()->RequestFlags() : 0;
    if (plan.info.caption && (flags & kSeekCaptionFlag))
        settings->SetBooleanParam(kCaptionSeekParam, true);
    if (plan.info.sticker && (flags & kSeekStickerFlag))
        settings->SetBooleanParam(kStickerSeekParam, true);
    AfterSettingsFilled(settings.get(), plan);
    return settings;
}

SVxVideoResolution CVxStreamingModelFilterNode::OutputResolution(const SVxFilterRenderPlan& plan) const
{
    SVxVideoResolution resolution
        = VxResolutionForProxyAttribute(Graph()->Resolution(), Graph()->Timeline(), plan.proxyScaleAttribute);
    // At input size the graph's width, height, pixel aspect ratio and proxy scale are all replaced
    // by those of input 0, so the proxy attribute then has no effect on them.
    if (!plan.atInputSize)
        return resolution;
    IVxVideoFrame* input = InputFrame(0);
    SVxImagePosition position {};
    input->GetImagePosition(&position);
    resolution.width = int(position.width);
    resolution.height = int(position.height);
    input->GetPixelAspectRatio(&resolution.pixelAspectRatio);
    input->GetProxyScale(&resolution.proxyScale);
    return resolution;
}

CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::RenderEffect(IVxVideoEffect* effect, IVxEffectSettings* settings,
    const SVxFilterRenderPlan& plan, const SVxVideoResolution& resolution)
{
    CInputFrames inputs;
    collectInputs(*this, &inputs);
    IVxEffectContext* object = plan.info.effectObject.get();
    // A draw over the input in place leaves nothing to blend or mask with afterwards, so one that
    // asks for strength, fade or a mask draws into a frame of its own.
    const bool captionDraw = plan.info.caption || plan.info.sticker;
    IVxVideoFrame* target = nullptr;
    // The order of the tests matters: joining a group is tried only for a caption or sticker that
    // needs no later blend, and a successful join supplies the target to draw into.
    if (captionDraw && !asksForMoreWork(settings)
        && Graph()->TryJoinInPlaceGroup(effect, InputFrame(0), settings, object, resolution, &target)) {
        const SVxDefaultGeometry geometry = VxDefaultGeometryOf(resolution);
        const bool drawn = RenderVideoEffectToFrame(effect, inputs.data(), std::uint32_t(inputs.size()), settings,
                               object, 1, &geometry, target)
            >= 0;
        return drawn ? VxRetainVideoFrame(target) : nullptr;
    }
    // A draw that stays outside the group commits it first, so the caption draws gathered so far
    // are not left pending behind this one.
    Graph()->CommitInPlaceGroup();
    return VxRenderEffectFrame(
        effect, inputs.data(), std::uint32_t(inputs.size()), settings, object, 0, resolution, plan.geometryMode);
}

bool CVxStreamingModelFilterNode::AnyInputIsHalfFloat() const
{
    for (std::uint32_t i = 0; i < InputCount(); ++i) {
        if (IsHalfFloatGpuFrame(InputFrame(i)))
            return true;
    }
    return false;
}

// Uses the same instance and name as Render to fetch the effect. Unlike Render it does not look at
// the inputs, set an aspect ratio or apply seek flags, and after the model check it gives up
// without logging.
void CVxStreamingModelFilterNode::RunEffectHook(EVxFilterStep step)
{
    if (!HasModel()) {
        if (const char* message = MissingModelMessage(step))
            CVxMessageLogger().error("%s", message);
        return;
    }
    SVxFilterRenderPlan plan;
    if (!ReadPlan(&plan))
        return;
    const CVxComPtr<IVxVideoEffect> effect
        = Graph()->Processor()->getOrCreateEffectOf(plan.info.instance.get(), EffectName());
    SVxEffectInfo effectInfo;
    if (!VxReadEffectInfo(effect.get(), &effectInfo))
        return;
    if (VxNeedsEffectObject(effectInfo) && !plan.info.effectObject)
        return;
    CVxComPtr<IVxEffectSettings> settings;
    if (VxTakesSettings(effectInfo)) {
        settings = VxNewEffectSettings(effect.get());
        if (!settings)
            return;
        settings->SetTimes(plan.window.renderTime, plan.window.start, plan.window.end);
        if (!FillSettings(settings.get()))
            return;
    }
    // Any step other than the pre-render one ends in PostRender, so callers should pass only the
    // two hook steps.
    if (step == VxFilterPreRenderStep)
        effect->PreRender(settings.get(), plan.info.effectObject.get());
    else
        effect->PostRender(settings.get(), plan.info.effectObject.get());
}

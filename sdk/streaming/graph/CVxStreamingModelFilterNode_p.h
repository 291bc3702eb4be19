#pragma once

#include "CVxStreamingEffectNode_p.h"
#include "CVxVariant.h"
#include "SVxEffectQueryInfo.h"
#include "SVxVideoResolution.h"
#include "VxGraphModelReads_p.h"

class IVxEffectSettings;
class IVxVideoEffect;

// What one render of a model filter reads before the effect is asked for: the filter's record and
// window, and how its kind renders.
struct SVxFilterRenderPlan {
    SVxEffectQueryInfo info;
    SVxFilterWindow window;
    // Track filters and timeline items draw over a blank frame when input 0 has none.
    bool drawsOverBlankFrame = false;
    bool setsAspectRatioIndex = false;
    // The index comes from the input frame instead of the timeline.
    bool aspectRatioFromInput = false;
    // The output has the input frame's size, aspect ratio and proxy scale.
    bool atInputSize = false;
    // May name another proxy scale for the output (invalid: none).
    CVxVariant proxyScaleAttribute;
    std::uint32_t geometryMode = 0;
};

// The shared render of the nodes that apply one effect the timeline model attaches to something:
// clip filters, track filters and timeline items (timeline effects, captions, stickers). Each
// kind answers the hooks from its own model callback; the render, the strength, the region mask
// and the in-place groups of caption draws are common.
class CVxStreamingModelFilterNode : public CVxStreamingEffectNode {
public:
    CVxComPtr<IVxVideoFrame> Render() override;

protected:
    CVxStreamingModelFilterNode(
        CVxStreamingVideoGraph* graph, std::uint32_t inputCount, CVxByteArray effectName, std::int64_t filterId);

    enum EVxFilterStep : std::int32_t { VxFilterRenderStep, VxFilterPreRenderStep, VxFilterPostRenderStep };

    std::int64_t FilterId() const { return m_filterId; }

    // The model callback the node reads through exists.
    virtual bool HasModel() const = 0;
    // What is logged when it does not, for the step; null for nothing.
    virtual const char* MissingModelMessage(EVxFilterStep step) const = 0;
    // Reads the record and the window at the graph's time; false passes input 0 through.
    virtual bool ReadPlan(SVxFilterRenderPlan* plan) = 0;
    // The model fills the parameter values for the window's time; false passes input 0 through.
    virtual bool FillSettings(IVxEffectSettings* settings) = 0;
    // Before the render, what the filter's effect object must be given.
    virtual void PrepareEffectObject(const SVxFilterRenderPlan&) { }
    virtual void AfterSettingsFilled(IVxEffectSettings*, const SVxFilterRenderPlan&) { }
    // In place of the render, strength and mask steps: true when the node rendered its own way.
    virtual bool RenderReplaced(
        IVxVideoEffect*, IVxEffectSettings*, const SVxFilterRenderPlan&, CVxComPtr<IVxVideoFrame>*)
    {
        return false;
    }

    // The effect's hook before or after the frame, with the filter's settings at the window's time.
    void RunEffectHook(EVxFilterStep step);
    CVxComPtr<IVxVideoFrame> PassThrough() const;

    // The processed frame at the filter's strength: blended with the input through "video fade"
    // unless the strength is 1 and the fade flag clear.
    CVxComPtr<IVxVideoFrame> ApplyEffectStrength(IVxVideoFrame* input, const CVxComPtr<IVxVideoFrame>& processed,
        IVxVideoEffect* effect, float strength, bool fadeFlag);
    CVxComPtr<IVxVideoFrame> FadeWithInput(
        IVxVideoFrame* input, IVxVideoFrame* processed, IVxVideoEffect* effect, float strength, bool fadeFlag);
    // The processed frame inside the filter's region mask, the input outside it; null when the mask
    // cannot be drawn.
    CVxComPtr<IVxVideoFrame> ApplyEffectMask(IVxVideoFrame* input, const CVxComPtr<IVxVideoFrame>& processed,
        IVxVideoEffect* effect, CVxAppFxInstance* instance, IVxEffectSettings* settings);

private:
    CVxComPtr<IVxVideoFrame> RenderWithSettings(
        IVxVideoEffect* effect, const SVxEffectInfo& effectInfo, const SVxFilterRenderPlan& plan);
    CVxComPtr<IVxEffectSettings> PrepareSettings(
        IVxVideoEffect* effect, const SVxEffectInfo& effectInfo, const SVxFilterRenderPlan& plan, bool* passThrough);
    SVxVideoResolution OutputResolution(const SVxFilterRenderPlan& plan) const;
    CVxComPtr<IVxVideoFrame> RenderEffect(IVxVideoEffect* effect, IVxEffectSettings* settings,
        const SVxFilterRenderPlan& plan, const SVxVideoResolution& resolution);
    bool DrawMask(IVxVideoFrame* input, IVxVideoFrame* mask, IVxEffectSettings* settings, CVxAppFxInstance* instance,
        CVxRefCountedObjBase* regions);
    bool AnyInputIsHalfFloat() const;

    const std::int64_t m_filterId;
};

#include "CVxStreamingFilterNode_p.h"

#include "CVxEngineClip.h"
#include "CVxStreamingVideoGraph.h"
#include "IVxARSceneContext.h"
#include "IVxCustomGpuVideoEffectContext.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxVideoFrame.h"
#include "SVxClipCallback.h"
#include "VxGraphEffectCalls_p.h"

#include <cstring>

namespace {

// The effects whose contexts take the detection results of their clip's frame, by name.
const IID* detectionInterfaceOf(const CVxByteArray& name)
{
    struct SConsumer {
        const char* name;
        const IID* iid;
    };
    static const SConsumer consumers[] = {
        { "segmentation", &IID_IVxSegmentationDetectionData },
        { "segmentation background fill", &IID_IVxSegmentationBackgroundFillDetectionData },
        { "graph renderer", &IID_IVxGraphRendererDetectionData },
    };
    for (const SConsumer& consumer : consumers) {
        if (std::strcmp(name.constData(), consumer.name) == 0)
            return consumer.iid;
    }
    return nullptr;
}

// Its renderer is the caller's and stays; the results go to the renderer as the user object.
void giveCustomGpuDetectionData(IVxEffectContext* object, IUnknown* data)
{
    IVxCustomGpuVideoEffectContext* context = nullptr;
    if (!object || object->QueryInterface(IID_IVxCustomGpuVideoEffectContext, reinterpret_cast<void**>(&context)) < 0
        || !context)
        return;
    const CVxComPtr<IVxCustomGpuVideoEffectContext> held(context);
    context->SetUserObject(data);
}

// The frame of the results (anything that answers IID_IVxVideoFrame) is the one the scene detects
// on; anything else clears it.
void giveARSceneDetectionFrame(IVxEffectContext* object, IUnknown* data)
{
    IVxARSceneContext* context = nullptr;
    if (!object || object->QueryInterface(IID_IVxARSceneContext, reinterpret_cast<void**>(&context)) < 0 || !context)
        return;
    const CVxComPtr<IVxARSceneContext> held(context);
    IVxVideoFrame* frame = nullptr;
    if (data && data->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&frame)) < 0)
        frame = nullptr;
    const CVxComPtr<IVxVideoFrame> heldFrame(frame);
    context->SetDetectionFrame(frame);
}

} // namespace

CVxStreamingFilterNode::CVxStreamingFilterNode(CVxStreamingVideoGraph* graph, std::uint32_t inputCount,
    CVxByteArray effectName, CVxEngineClip* clip, std::int64_t filterId)
    : CVxStreamingModelFilterNode(graph, inputCount, std::move(effectName), filterId)
    , m_clip(clip)
{
}

bool CVxStreamingFilterNode::HasModel() const
{
    return m_clip->clipCallback;
}

const char* CVxStreamingFilterNode::MissingModelMessage(EVxFilterStep step) const
{
    if (step == VxFilterPreRenderStep)
        return "PreRender() : Clip Callback is missing!";
    if (step == VxFilterPostRenderStep)
        return "PostRender() : Clip Callback is missing!";
    return nullptr;
}

bool CVxStreamingFilterNode::ReadPlan(SVxFilterRenderPlan* plan)
{
    if (!m_clip->clipCallback->getFilterInfo(FilterId(), &plan->info, true)
        || !VxClipFilterWindow(*m_clip, plan->info, Graph()->StreamTime(), &plan->window))
        return false;
    const bool originalRender = VxClipAttribute(*m_clip, "videoclip-original-render").toBool();
    plan->atInputSize = originalRender || plan->info.raw;
    plan->setsAspectRatioIndex = true;
    plan->aspectRatioFromInput = plan->atInputSize;
    plan->proxyScaleAttribute = VxClipAttribute(*m_clip, "videoclip-proxy-scale");
    // A raw filter works inside the clip's own picture and keeps its size: a turn or zoom is cut to
    // the picture, which the placement after it then fits, where the grown bounds of the turned
    // picture would be fitted smaller with empty corners. Masks and crops in the picture's own
    // coordinates rely on that.
    const bool keepsInputSize = plan->info.raw && !originalRender;
    plan->geometryMode = !keepsInputSize && (plan->atInputSize || Graph()->IsVariantSizeMode())
        ? kVxGeometryOfEffect
        : kVxGeometryOfResolution;
    return true;
}

bool CVxStreamingFilterNode::FillSettings(IVxEffectSettings* settings)
{
    return m_clip->clipCallback->applyFilterSettings(FilterId(), settings, true);
}

void CVxStreamingFilterNode::PrepareEffectObject(const SVxFilterRenderPlan& plan)
{
    if (std::strcmp(EffectName().constData(), "custom gpu") == 0)
        giveCustomGpuDetectionData(plan.info.effectObject.get(), DetectionData());
    else if (std::strcmp(EffectName().constData(), "ar scene") == 0)
        giveARSceneDetectionFrame(plan.info.effectObject.get(), DetectionData());
    else if (const IID* iid = detectionInterfaceOf(EffectName()))
        VxGiveDetectionData(plan.info.effectObject.get(), *iid, DetectionData());
}

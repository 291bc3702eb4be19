#include "CVxStreamingGraphCompositorNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "CVxVarLengthArray.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxVideoGraphProcessor.h"
#include "VxGraphEffectCalls_p.h"
#include "VxVideoEffectHelpers.h"

#include <utility>

namespace {

constexpr std::int32_t kDescriptionParam = 200;
constexpr std::int32_t kResourceFolderParam = 300;

using CTrackFrames = CVxVarLengthArray<IVxVideoFrame*, 128>;

} // namespace

CVxStreamingGraphCompositorNode::CVxStreamingGraphCompositorNode(
    CVxStreamingVideoGraph* graph, SVxGraphCompositorSetup setup, std::vector<std::int32_t> trackNumbers)
    : CVxStreamingEffectNode(graph, std::uint32_t(trackNumbers.size()), "graph renderer")
    , m_setup(std::move(setup))
    , m_trackNumbers(std::move(trackNumbers))
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingGraphCompositorNode::Render()
{
    const CVxComPtr<IVxVideoEffect> effect = Graph()->Processor()->getOrCreateEffect(EffectName());
    SVxEffectInfo info;
    if (!VxReadEffectInfo(effect.get(), &info))
        return nullptr;
    // Entry k holds the layer of track k. Track numbers rise with the inputs; one that does not
    // just takes the next entry.
    CTrackFrames frames;
    bool halfFloat = false;
    std::int32_t previous = -1;
    for (std::uint32_t i = 0; i < InputCount(); ++i) {
        const std::int32_t track = m_trackNumbers[i];
        const int gap = track > previous + 1 ? track - previous - 1 : 0;
        const int first = frames.size();
        frames.resize(first + gap + 1);
        for (int k = first; k < first + gap; ++k)
            frames[k] = nullptr;
        frames[first + gap] = InputFrame(i);
        halfFloat = halfFloat || IsHalfFloatGpuFrame(InputFrame(i));
        previous = track;
    }
    if (info.maxInputCount < frames.size())
        return nullptr;
    const CVxComPtr<IVxEffectSettings> settings = VxNewEffectSettings(effect.get());
    if (!settings)
        return nullptr;
    settings->SetStringParam(kDescriptionParam, m_setup.description);
    settings->SetStringParam(kResourceFolderParam, m_setup.resourceFolder);
    if (halfFloat)
        settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    settings->SetTimes(Graph()->StreamTime(), m_setup.start, m_setup.end);
    IVxEffectContext* object = m_setup.effectObject.get();
    VxGiveDetectionData(object, IID_IVxGraphRendererDetectionData, DetectionData());
    const std::uint32_t geometryMode
        = Graph()->IsVariantSizeMode() ? kVxGeometryOfVariantCompositor : kVxGeometryOfCompositor;
    return VxRenderEffectFrame(effect.get(), frames.size() ? frames.data() : nullptr, std::uint32_t(frames.size()),
        settings.get(), object, 0, Graph()->Resolution(), geometryMode);
}

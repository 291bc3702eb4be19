#include "CVxStreamingCompositorNode_p.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingVideoGraph.h"
#include "CVxVarLengthArray.h"
#include "IVxVideoGraphProcessor.h"
#include "VxGraphEffectCalls_p.h"
#include "VxVideoEffectHelpers.h"

#include <limits>
#include <utility>

namespace {

constexpr std::int32_t kBlendModesParam = -100;
constexpr std::int32_t kOpacitiesParam = -200;

} // namespace

CVxStreamingCompositorNode::CVxStreamingCompositorNode(
    CVxStreamingVideoGraph* graph, std::uint32_t inputCount, std::vector<std::int32_t> blendModes)
    : CVxStreamingEffectNode(graph, inputCount, "gpu_compositor")
    , m_blendModes(std::move(blendModes))
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingCompositorNode::Render()
{
    const bool variantSize = Graph()->IsVariantSizeMode();
    if (variantSize && InputCount() == 1) {
        IVxVideoFrame* only = InputFrame(0);
        if (!only)
            return nullptr;
        if (VxFrameMatchesResolution(only, Graph()->Resolution()))
            return VxRetainVideoFrame(only);
    }
    const CVxComPtr<IVxVideoEffect> effect = Graph()->Processor()->getOrCreateEffect(EffectName());
    SVxEffectInfo info;
    if (!VxReadEffectInfo(effect.get(), &info))
        return nullptr;
    const int inputs = int(InputCount());
    CVxVarLengthArray<IVxVideoFrame*, 32> frames(inputs);
    CVxVarLengthArray<float, 32> opacities(inputs);
    CVxVarLengthArray<std::uint32_t, 32> modes(inputs);
    int frameCount = 0;
    int modeCount = 0;
    bool halfFloat = false;
    for (std::uint32_t i = 0; i < InputCount(); ++i) {
        IVxVideoFrame* frame = InputFrame(i);
        if (!frame)
            continue;
        frames[frameCount] = frame;
        opacities[frameCount++] = 1.0f;
        if (i < m_blendModes.size())
            modes[modeCount++] = std::uint32_t(m_blendModes[i]);
        halfFloat = halfFloat || IsHalfFloatGpuFrame(frame);
    }
    if (frameCount == 0)
        return nullptr;
    if (frameCount > info.maxInputCount) {
        CVxMessageLogger().error("Exceed input frame count limit of compositor!");
        return nullptr;
    }
    CVxComPtr<IVxEffectSettings> settings;
    if (modeCount > 0)
        settings = VxNewEffectSettings(effect.get());
    if (settings) {
        if (halfFloat)
            settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
        settings->SetTimes(Graph()->StreamTime(), 0, std::numeric_limits<std::int64_t>::max());
        settings->SetIntArrayParam(kBlendModesParam, modes.data(), std::uint32_t(modeCount));
        settings->SetFloatArrayParam(kOpacitiesParam, opacities.data(), std::uint32_t(frameCount));
    }
    const std::uint32_t geometryMode = variantSize ? kVxGeometryOfVariantCompositor : kVxGeometryOfCompositor;
    return VxRenderEffectFrame(effect.get(), frames.data(), std::uint32_t(frameCount), settings.get(), nullptr, 0,
        Graph()->Resolution(), geometryMode);
}

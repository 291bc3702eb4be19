#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "CVxGraphEffectManager.h"
#include "CVxGraphRendererData.h"
#include "CVxGraphSourcePictures.h"

#include <memory>

class CVxGraphEffectNode;
class CVxGraphRendererContext;
struct SVxGraphRenderState;
struct SVxGraphTime;

// "graph renderer": loads the graph its parameters name into its context, reads the pictures of the
// source nodes, and renders the effect nodes the default output pin depends on through their graph
// effects, each needed pin once per frame, into the output.
//
// Lives on the rendering thread of its resource manager; the caches, the blank frame and the graph
// effect manager are made and released there.
class CVxGraphRenderer : public CVxBaseGPUVideoEffect {
public:
    CVxGraphRenderer();

    // The bytes the use's CAF frames take: each animation the CAF cache already knows, its frames
    // cached as it goes until the cache is full. Nothing with flags bit 0. Summed in 64 bits and
    // capped at the largest 32-bit value, so that long animations cannot wrap to a small sum.
    std::int32_t EstimateResourceMemory(IVxEffectContext* context, IVxEffectSettings* settings, std::int32_t flags);

protected:
    ~CVxGraphRenderer() override;

    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    // Prepares every effect node for the use's time.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    void ReleaseCachedResources() override;

private:
    // The use's graph loaded into its context; null without one. changed (may be null) tells
    // whether the graph was replaced.
    CVxGraph* Load(CVxGraphRendererContext& context, IVxEffectSettings& settings, bool* changed);
    CVxString ResourcePrefix(const CVxGraphRendererContext& context, IVxEffectSettings& settings) const;
    // Counts the consumers of every connected output pin and reads the source pictures; false when
    // the frame cannot be drawn.
    bool StartFrame(
        SVxGraphRenderState& state, IVxEffectSettings& settings, IVxVideoFrame* const* inputs, std::uint32_t count);

    // Pin evaluation (CVxGraphRenderer_pins.cpp).
    // An effect node's inputs, evaluated, and whether it renders at the frame's time; an empty
    // node is logged.
    struct SNodeCall {
        std::vector<CVxComPtr<IVxVideoFrame>> inputs;
        std::vector<const SVxGraphPin*> consumed;
        double localTime = -1;
        bool renders = false;
    };
    SNodeCall StartNode(SVxGraphRenderState& state, const CVxGraphEffectNode& node);
    void RenderDefaultPin(SVxGraphRenderState& state, IVxVideoFrame* output);
    CVxComPtr<IVxVideoFrame> EvaluatePin(SVxGraphRenderState& state, const SVxGraphPin& pin);
    // The node's inputs, evaluating the pins they read first; consumed gets the entries read.
    std::vector<CVxComPtr<IVxVideoFrame>> NodeInputs(
        SVxGraphRenderState& state, const CVxGraphNode& node, std::vector<const SVxGraphPin*>* consumed);
    SVxGraphNodeRenderInfo NodeRenderInfo(const SVxGraphRenderState& state, double localTime) const;
    // The input list a graph effect gets: one null input for a node without slots, null inputs as
    // the blank frame unless the wrapped effect takes null inputs.
    std::vector<IVxVideoFrame*> EffectInputs(
        SVxGraphRenderState& state, CVxGraphParamSet* paramSet, const std::vector<CVxComPtr<IVxVideoFrame>>& inputs);
    static void ReleaseConsumed(SVxGraphRenderState& state, const std::vector<const SVxGraphPin*>& consumed);
    // The transparent frame of the state's size and format, kept for later frames; null when it
    // cannot be made.
    IVxVideoFrame* BlankFrame(const SVxGraphRenderState& state);

    CVxRefPtr<CVxGraphRendererData> m_data;
    std::unique_ptr<CVxGraphEffectManager> m_effects;
    std::unique_ptr<CVxGraphSourcePictures> m_pictures;
    CVxComPtr<IVxVideoFrame> m_blankFrame;
    std::int32_t m_blankFormat = 0;
};

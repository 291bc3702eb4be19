#pragma once

#include "CVxStreamingEffectNode_p.h"

#include <vector>

// Stacks its inputs through "gpu_compositor", input 0 at the bottom, each with its blend mode.
class CVxStreamingCompositorNode : public CVxStreamingEffectNode {
public:
    // Blend modes in input order; inputs beyond the list take the effect's default.
    CVxStreamingCompositorNode(
        CVxStreamingVideoGraph* graph, std::uint32_t inputCount, std::vector<std::int32_t> blendModes);

    std::int32_t GetKind() const override { return VxGraphNodeKindCompositor; }
    CVxComPtr<IVxVideoFrame> Render() override;

    const std::vector<std::int32_t>& BlendModes() const { return m_blendModes; }

private:
    const std::vector<std::int32_t> m_blendModes;
};

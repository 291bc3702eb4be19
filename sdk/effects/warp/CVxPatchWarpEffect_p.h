#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxPatchWarpMesh_p.h"

#include <functional>
#include <vector>

// The shape of the corner pin and the mesh warp: their patch mesh made with the renderer, the 8-bit
// pipelines of their vertex stages prepared (both cullings, with and without anti-aliasing), and the
// draw of one stage's patch.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPatchWarpEffect : public CVxBuiltinGpuEffect {
protected:
    CVxPatchWarpEffect(std::uint32_t cells, std::int32_t uniformSize, std::vector<const char*> stages);

    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;

    // The stage's patch over input 0, anti-aliased when asked and the device can; write fills the
    // uniform block, whose mapping ends before the draw. Without the input's texture, the block or
    // the pipelines the output shows the input instead and the answer is VxResultFailure.
    VxResult DrawPatch(const char* stage, IVxVideoFrame* input, IVxVideoFrame* output, bool antialias,
        const std::function<void(unsigned char* block)>& write);

private:
    CVxPatchWarpMesh m_mesh;
    const std::vector<const char*> m_stages;
};

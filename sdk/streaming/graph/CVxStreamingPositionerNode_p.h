#pragma once

#include "CVxStreamingEffectNode_p.h"

class CVxEngineClip;
class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;
struct SVxVideoResolution;

// Places a clip's frame in the output frame: through the clip's own positioning effect when it has
// one that can draw, by the clip's image motion or region of interest for images and ROI clips, else fitted by
// the clip's placement values.
class CVxStreamingPositionerNode : public CVxStreamingEffectNode {
public:
    CVxStreamingPositionerNode(CVxStreamingVideoGraph* graph, CVxEngineClip* clip);

    std::int32_t GetKind() const override { return VxGraphNodeKindClipFilter; }
    CVxComPtr<IVxVideoFrame> Render() override;

private:
    // Null when the effect cannot draw.
    CVxComPtr<IVxVideoFrame> RenderOwnPositioner(std::int64_t filterId, const SVxVideoResolution& resolution);
    CVxComPtr<IVxVideoFrame> PlaceByImageMotion(const SVxVideoResolution& resolution,
        IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator);
    CVxComPtr<IVxVideoFrame> FitByPlacement(const SVxVideoResolution& resolution,
        IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator);

    CVxEngineClip* const m_clip;
};

#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "multi shots": the frame repeated in a grid of up to three by three tiles, each showing the middle
// of the picture cropped to the tile's shape, so nothing is stretched.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMultiShots : public CVxSinglePassGpuEffect {
public:
    CVxMultiShots();

protected:
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};

// The window [left, right] x [top, bottom] of the picture that each tile of h across and n down shows.
struct SVxMultiShotsCrop {
    float top;
    float bottom;
    float left;
    float right;
};
SVxMultiShotsCrop VxMultiShotsCrop(std::int32_t across, std::int32_t down);

#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "mosaic": square cells of one colour each, the mean of the cell's two opposite corners. A cell is
// "Unit Size" of the output's width wide; "Align Center" moves the grid so that one cell is centred
// horizontally. Rows are counted from the picture's bottom edge in both row orders.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMosaicEffect : public CVxSinglePassGpuEffect {
public:
    CVxMosaicEffect();

protected:
    // Cells of (nearly) no size are the input itself.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};

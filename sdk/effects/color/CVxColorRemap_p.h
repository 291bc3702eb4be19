#pragma once

#include "CVxCurveTableCache_p.h"
#include "CVxSinglePassGpuEffect_p.h"

// "color remap": levels and tone curves for all channels together and per channel, folded into one
// 256-texel table per frame and applied after a saturation change in one draw; half-float colours
// beyond 1 are extended from the table's ends.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxColorRemap : public CVxSinglePassGpuEffect {
public:
    CVxColorRemap();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
    // Builds and uploads this frame's table.
    void AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings) override;

private:
    CVxCurveTableCache m_curves;
    CVxRefPtr<CQelSampler> m_tableSampler;
    CVxRefPtr<CQelTexture> m_table;
};

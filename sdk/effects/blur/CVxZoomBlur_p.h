#pragma once

#include "CVxStreakBlur_p.h"

// "zoom blur": every pixel streaked towards a centre ("Center X", "Center Y" from -1 to 1, up
// positive) over a length that grows with its distance from it ("Length" at half the frame's
// width), in 16 taps; with "Mipmap" the taps blend the two smallest of the levels "gpu_resizer"
// makes from the input at halved sizes.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxZoomBlur : public CVxStreakBlur {
public:
    CVxZoomBlur();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    bool RenderDirect(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings) override;
    bool RenderMipmapped(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings) override;

private:
    bool WriteUniforms(IVxEffectSettings* settings, const CQelTexture* centreTexture, IVxVideoFrame* output,
        float length, float interpolation);

    CVxRefPtr<CQelBuffer> m_uniforms;
};

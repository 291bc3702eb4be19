#pragma once

#include "CVxStreakBlur_p.h"

#include <array>

// "dir blur": the frame smeared along one direction ("Angle", counter-clockwise from rightwards)
// over "Length" pixels: 16 even taps in one pass, or with "Mipmap" 15 Gaussian-weighted taps over
// the blend of the two smallest levels of a chain that halves the frame along the direction.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxDirBlur : public CVxStreakBlur {
public:
    CVxDirBlur();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    bool RenderDirect(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings) override;
    bool RenderMipmapped(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings) override;

private:
    // Level k - 1 drawn smaller into level k with the shared copy program.
    bool RenderDownscaleCopy(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target);

    CVxRefPtr<CQelBuffer> m_directUniforms;
    CVxRefPtr<CQelBuffer> m_mipmapUniforms;
};

#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxMatrix4x4.h"
#include "VxGpuPass_p.h"

// "panoramic mapping": a flat picture (input 1) laid "over" an equirectangular 360-degree panorama
// (input 0). Every panorama pixel inside the receiving rectangle is turned into its direction on
// the sphere, into the frame of the flat picture placed by polar angle, azimuth and roll, and reads
// the picture there. A scale divisor of 0 draws no picture.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxPanoramicMapping : public CVxBuiltinGpuEffect {
public:
    CVxPanoramicMapping();

    // The rotation that brings the picture's centre to the viewing axis: polar angle and azimuth in
    // degrees, then the roll about the viewing axis when it exceeds a thousandth of a degree.
    static CVxMatrix4x4 NormalizationMatrix(float polarAngle, float azimuth, float roll);

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool Draw(std::uint32_t variant, IVxVideoFrame* const* inputs, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
};

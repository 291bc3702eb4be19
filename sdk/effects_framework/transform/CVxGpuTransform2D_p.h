#pragma once

#include "CQelSampler.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxMatrix4x4.h"
#include "CVxTransform.h"
#include "SVxRect.h"

#include <array>

class CQelTexture;

// "gpu_transform2d": draws one GPU frame after a 2D transform about an anchor (scale, rotations
// about z and, without perspective, about x and y, translation), with a transform of the texture
// coordinates inside the picture, edges feathered by half a pixel, a background colour and an
// optional clip region. Lives on the rendering thread of its resource manager, with that thread's
// QELA context current.
class CVxGpuTransform2D : public CVxBaseGPUVideoEffect {
public:
    CVxGpuTransform2D();
    ~CVxGpuTransform2D() override;

    // Multiplies the model transform of the settings into matrix, for a picture whose display
    // rectangle is rect.
    static void BuildModelMatrix(IVxEffectSettings* settings, const SVxRectF& rect, CVxMatrix4x4* matrix);
    // The transform of texture coordinates (v from the bottom) for a picture of display rectangle
    // rect whose texture stores its rows as bottomUp says.
    static CVxTransform BuildTextureTransform(IVxEffectSettings* settings, const SVxRectF& rect, bool bottomUp);

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void PrepareRenderObjects() override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // By wrap mode (0 clamp, 1 mirrored repeat, 2 repeat), without and with mipmaps.
    std::array<std::array<CVxRefPtr<CQelSampler>, 2>, 3> m_samplers;
};

#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"
#include "VxSkinSquares_p.h"

#include <array>

class CVxSkinColorAdjustContext;

// "skin color": the skin of a face re-toned. The skin colour is measured once per context from two
// squares on the cheeks placed by the face's 106 landmarks (two squares reduced to one pixel each on
// the GPU and read back), then either "lut" runs by name with one of the built-in tables or a pass
// of its own pulls the colours near the skin towards a gamma curve. In automatic mode the district's
// reference tone nearest the skin chooses; in manual mode the selected colour does.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSkinColorAdjust : public CVxBuiltinGpuEffect {
public:
    CVxSkinColorAdjust();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The skin colour into the context (grey when no face can be measured); the allocator's or
    // read-back's failure otherwise.
    VxResult MeasureSkinColour(
        IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, CVxSkinColorAdjustContext* context);
    // One square of the input stretched over a square frame through the luma band.
    bool RenderSampleSquare(std::uint32_t variant, IVxVideoFrame* input, const SVxSkinSquare& square,
        const SVxImagePosition& frame, IVxVideoFrame* target);
    VxResult RenderSkinAdjust(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
        const CVxSkinColorAdjustContext& context);
    bool DrawAdjustPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, int style,
        float scaleFactor, const CVxSkinColorAdjustContext& context);
    // "lut" with the table at the strength from the input into the output.
    bool RenderTable(IVxVideoFrame* input, IVxVideoFrame* output, const char* path, double strength);

    CVxGpuPipelineVariants m_samplePipelines;
    CVxGpuPipelineVariants m_adjustPipelines;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_sampleQuad;
    CVxRefPtr<CQelBuffer> m_adjustUniforms;
};

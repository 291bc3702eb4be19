#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "basic cc": a primary colour corrector on each pixel's straight Y'UV colour: saturation, a
// colour-balance shift of the chroma, a gain and an offset per channel and a contrast around mid
// grey. Its tone mode adds a shadows, a midtones and a highlights set to the master set, each
// weighted by the pixel's luma through the tone-weight texture.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBasicCC : public CVxSinglePassGpuEffect {
public:
    CVxBasicCC();

protected:
    // Tone mode always renders; otherwise only values away from their defaults do (hues alone
    // shift nothing).
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    std::size_t StageFor(IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
    void AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings) override;

private:
    CVxRefPtr<CQelSampler> m_toneWeightSampler;
    CVxRefPtr<CQelTexture> m_toneWeights;
};

// The chroma shift (U, V) of a balance hue in degrees at the strength.
void VxBalanceShift(float hue, float strength, float uv[2]);

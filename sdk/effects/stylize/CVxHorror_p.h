#pragma once

#include "CVxSinglePassGpuEffect_p.h"

#include <array>
#include <cstdint>

// "horror": a black-ink drawing over the input's own colours. Very dark pixels, strong edges and a
// hatching of small threshold patterns in the darker cells of a checkerboard become opaque black;
// the rest keeps the input. No parameters; the pattern texture is built once per renderer start.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxHorror : public CVxSinglePassGpuEffect {
public:
    CVxHorror();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    // A pattern texture that cannot be made leaves the input showing and fails the frame.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
    void AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings) override;

private:
    // Made once per renderer start; false without a context or memory for it.
    bool EnsurePattern();


    CVxRefPtr<CQelSampler> m_patternSampler;
    CVxRefPtr<CQelTexture> m_pattern;
};

// The six 6 x 6 threshold patterns side by side, 36 x 6 grey RGBA texels, row 0 first.
constexpr std::uint32_t kVxHorrorPatternWidth = 36;
constexpr std::uint32_t kVxHorrorPatternHeight = 6;
std::array<std::uint8_t, kVxHorrorPatternWidth * kVxHorrorPatternHeight * 4> VxHorrorPatternTexels();

/*
 * Supplies the shaders, uniforms and sampling choice of a single-pass effect; WriteUniforms leaves
 * the size comparison in m_inputResized for InputSampling to read.
 */
#include "CVxXYDerivative_p.h"

#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"

namespace {

// A vec2 of 8 bytes and an int of 4, in the order WriteUniforms writes them.
constexpr std::int32_t kXYDerivativeUniformBytes = 12;

} // namespace

// Without a pipeline or the host's draw programs the input shows and the frame fails.
CVxXYDerivative::CVxXYDerivative()
    : CVxSinglePassGpuEffect({ { "XYDerivative.frag.zvc", kXYDerivativeUniformBytes, nullptr, "XYDerivative.vert.zvc" } },
        VxResultFailure)
{
}

SVxInputSampling CVxXYDerivative::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    SVxInputSampling sampling;
    if (m_inputResized)
        sampling.filter = QelFilterLinear;
    return sampling;
}

void CVxXYDerivative::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings*)
{
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    SVxImagePosition inputPosition {};
    input->GetImagePosition(&inputPosition);
    m_inputResized = inputPosition.width != position.width || inputPosition.height != position.height;
    // One output pixel in texture coordinates, such as 1 / 1920; an empty side gives 0 instead of
    // a division by zero.
    const float step[2] = { position.width > 0 ? 1.0f / float(position.width) : 0.0f,
        position.height > 0 ? 1.0f / float(position.height) : 0.0f };
    // An input without a texture counts as uploaded.
    const bool uploaded = !input->GetTexture() || input->GetTexture()->IsFlipped() != 1;
    writer.WriteVec2(step);
    writer.WriteInt(uploaded ? 1 : 0);
}

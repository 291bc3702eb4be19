/*
 * Adds one lookup texture of threshold patterns to a single-pass effect and leaves the drawing
 * itself to the base class. RenderEffect makes sure the texture exists before it calls the base,
 * so AddBindings can bind m_pattern without a test of its own. WriteUniforms gives the shader the
 * size of a pixel and of a pattern cell in texture units. The texture is made on first use and
 * dropped in ReleaseRenderer, after which the next frame builds it again.
 */
#include "CVxHorror_p.h"

#include "CQelContext.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "SVxImagePosition.h"
#include "VxUndrawnOutput_p.h"

#include <algorithm>

namespace {

// Two vec2 values of 8 bytes each, as WriteUniforms writes them.
constexpr std::int32_t kHorrorUniformBytes = 16;

// Pattern by pattern, row 0 first, columns left to right.
constexpr std::uint8_t kPatterns[6][6][6] = {
    { { 128, 128, 179, 179, 204, 204 }, { 128, 77, 77, 77, 77, 204 }, { 77, 77, 77, 77, 77, 128 },
        { 77, 51, 77, 77, 128, 77 }, { 77, 26, 26, 77, 77, 77 }, { 51, 26, 51, 77, 77, 128 } },
    { { 153, 153, 128, 128, 128, 153 }, { 128, 128, 128, 102, 128, 153 }, { 102, 77, 77, 102, 128, 179 },
        { 51, 26, 26, 77, 128, 128 }, { 51, 51, 77, 128, 128, 179 }, { 128, 128, 128, 128, 128, 179 } },
    { { 153, 77, 26, 51, 26, 26 }, { 153, 77, 51, 51, 51, 77 }, { 153, 77, 77, 77, 77, 102 },
        { 153, 77, 77, 102, 77, 204 }, { 153, 102, 102, 102, 102, 204 }, { 153, 153, 102, 102, 204, 204 } },
    { { 204, 128, 128, 179, 179, 204 }, { 102, 102, 102, 102, 102, 102 }, { 102, 102, 102, 102, 102, 102 },
        { 102, 102, 51, 51, 77, 51 }, { 102, 102, 77, 26, 26, 51 }, { 102, 128, 77, 51, 26, 51 } },
    { { 229, 77, 26, 51, 26, 26 }, { 153, 77, 51, 51, 51, 77 }, { 128, 77, 77, 77, 77, 102 },
        { 128, 77, 77, 102, 77, 204 }, { 153, 102, 102, 102, 102, 128 }, { 153, 153, 204, 204, 229, 229 } },
    { { 255, 153, 153, 128, 179, 179 }, { 255, 128, 51, 51, 77, 179 }, { 153, 102, 102, 26, 26, 128 },
        { 153, 128, 102, 26, 26, 128 }, { 179, 153, 77, 102, 77, 128 }, { 255, 204, 102, 102, 204, 204 } },
};

} // namespace

std::array<std::uint8_t, kVxHorrorPatternWidth * kVxHorrorPatternHeight * 4> VxHorrorPatternTexels()
{
    std::array<std::uint8_t, kVxHorrorPatternWidth * kVxHorrorPatternHeight * 4> texels {};
    for (std::uint32_t k = 0; k < 6; ++k) {
        for (std::uint32_t row = 0; row < 6; ++row) {
            for (std::uint32_t column = 0; column < 6; ++column) {
                // The six patterns share each texture row, so pattern k starts at column 6 * k.
                // For k = 2, row 1, column 3 the texel is 36 + 12 + 3 = 51, at byte 204.
                std::uint8_t* texel = &texels[(row * kVxHorrorPatternWidth + 6 * k + column) * 4];
                std::fill(texel, texel + 3, kPatterns[k][row][column]);
                texel[3] = 255;
            }
        }
    }
    return texels;
}

CVxHorror::CVxHorror()
    : CVxSinglePassGpuEffect(
          std::vector<SVxSinglePassStage> { { "Horror.frag.zvc", kHorrorUniformBytes, nullptr, "Horror.vert.zvc" } },
          VxResultFailure)
{
}

VxResult CVxHorror::InitGpuObjects(CQelContext& context)
{
    // Nearest filtering keeps each threshold as it is; linear filtering would mix neighbouring
    // texels, also across the border between two patterns.
    m_patternSampler = VxTakeClampSampler(1, QelFilterNearest);
    return CVxSinglePassGpuEffect::InitGpuObjects(context);
}

void CVxHorror::ReleaseRenderer()
{
    m_pattern.reset();
    m_patternSampler.reset();
    CVxSinglePassGpuEffect::ReleaseRenderer();
}

void CVxHorror::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings*)
{
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    const float width = float(position.width);
    const float height = float(position.height);
    // One pattern cell, in pixels of this frame.
    const float cell = float(std::min(position.width, position.height)) * (1.0f / 180.0f);
    const float step[2] = { 1.0f / width, 1.0f / height };
    // A negative height tells the shader the input's rows run bottom-up.
    const float rows = input->GetTexture()->IsFlipped() == 1 ? -1.0f : 1.0f;
    // In a 1920 x 1080 frame a cell is 1080 / 180 = 6 pixels, which gives 6 / 1920 = 0.003125
    // across and 6 / 1080, about 0.0056, down. Dividing by each side separately keeps the cell
    // square in pixels.
    const float patternSize[2] = { cell / width, rows * cell / height };
    writer.WriteVec2(step);
    writer.WriteVec2(patternSize);
}

bool CVxHorror::EnsurePattern()
{
    CQelContext* context = CQelContext::GetCurrent();
    // An existing texture is used without further work. Without a current context there is nothing
    // to make one with, and the null m_pattern makes the result false.
    if (m_pattern || !context)
        return bool(m_pattern);
    CVxRefPtr<CQelTexture> pattern(context->CreateTexture(
        QelFormatRGBA8, { std::int32_t(kVxHorrorPatternWidth), std::int32_t(kVxHorrorPatternHeight) }, 1, 0));
    const auto texels = VxHorrorPatternTexels();
    // m_pattern is set only after the upload has succeeded. Otherwise the texture goes with the
    // local reference, and the next frame tries again.
    if (pattern
        && context->UploadTextureImage(pattern.get(), texels.data(), kVxHorrorPatternWidth * 4, 0, 0,
            kVxHorrorPatternWidth, kVxHorrorPatternHeight, 0, 0))
        m_pattern = pattern;
    return bool(m_pattern);
}

VxResult CVxHorror::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    if (!EnsurePattern()) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return CVxSinglePassGpuEffect::RenderEffect(inputs, count, output, settings, context, renderFlags);
}

void CVxHorror::AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings*)
{
    bindings.push_back(
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, m_pattern.get(), m_patternSampler.get()));
}

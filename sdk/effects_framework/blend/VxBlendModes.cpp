/*
 * Maps blend mode numbers to fixed-function factors or to an advanced blend equation.
 * FillBlendStateForMode starts from premultiplied source-over, adjusts the colour part for a few
 * modes, and finally asks the current context whether it can blend with an advanced mode's
 * equation.
 */
#include "VxBlendModes.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"

namespace {

// The advanced equation of each mode, -1 for the fixed-function modes.
constexpr std::int32_t kAdvancedEquations[20]
    = { -1, -1, 0, -1, -1, -1, -1, 2, 5, 11, 3, 4, 1, 7, 6, 12, 14, 13, 15, 8 };

// Equation 0 is valid, being that of mode 2, so callers must compare with -1 and not test for
// zero.
std::int32_t advancedEquation(std::int32_t mode)
{
    return mode >= 0 && mode < 20 ? kAdvancedEquations[mode] : -1;
}

} // namespace

bool IsAdvancedBlendMode(std::int32_t mode)
{
    return advancedEquation(mode) != -1;
}

bool VxBlendModeNeedsShader(const CQelContext* context, std::int32_t mode)
{
    const std::int32_t equation = advancedEquation(mode);
    // A null context counts as one that lacks the equation.
    return equation != -1 && !(context && context->IsAdvancedBlendModeSupported(equation, nullptr));
}

CQelContext* FillBlendStateForMode(std::int32_t mode, SQelBlendState* state)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!state)
        return context;
    state->colorSrcFactor = QelBlendOne;
    state->colorDstFactor = QelBlendOneMinusSrcAlpha;
    state->colorOperation = QelBlendAdd;
    state->alphaSrcFactor = QelBlendOne;
    state->alphaDstFactor = QelBlendOneMinusSrcAlpha;
    state->alphaOperation = QelBlendAdd;
    if (mode < 0 || mode > 19)
        return context;
    state->enable = mode != 0;
    switch (mode) {
    // Destination minus source: 0.75 under 0.25 gives 0.5.
    case 3:
        state->colorDstFactor = QelBlendOne;
        state->colorOperation = QelBlendReverseSubtract;
        break;
    // s + d * (1 - s): 0.5 over 0.5 gives 0.75.
    case 4:
        state->colorDstFactor = QelBlendOneMinusSrcColor;
        break;
    case 5:
        state->colorDstFactor = QelBlendOne;
        break;
    // s * (1 - d) + d * (1 - s): 1 over 1 gives 0, and 1 over 0 gives 1.
    case 6:
        state->colorSrcFactor = QelBlendOneMinusDstColor;
        state->colorDstFactor = QelBlendOneMinusSrcColor;
        break;
    default:
        break;
    }
    // The remaining modes return here with advancedEquation as the caller passed it.
    if (!IsAdvancedBlendMode(mode))
        return context;
    // Without the equation the fragment shader does the blending and writes the result.
    if (VxBlendModeNeedsShader(context, mode)) {
        state->enable = false;
        state->advancedEquation = -1;
        return context;
    }
    state->advancedEquation = advancedEquation(mode);
    return context;
}

std::int32_t QelRgbaRenderFormatFor(std::int32_t textureFormat)
{
    return textureFormat >= QelFormatRGBA16 && textureFormat <= QelFormatR32F ? QelFormatRGBA16F : QelFormatRGBA8;
}

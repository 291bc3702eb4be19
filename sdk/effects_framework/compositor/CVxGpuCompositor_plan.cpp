/*
 * Turns the inputs and settings into the state that DrawBatches walks through: the output's
 * geometry and projection, then batches in stacking order with the background first. A bad mode is
 * rejected before anything is drawn; the only drawing done here copies a layer that shares its
 * frame with an in-place output.
 */
#include "CVxGpuCompositor_p.h"

#include "CQelContext.h"
#include "CVxGpuCompositorDesc_p.h"
#include "IVxEffectSettings.h"
#include "SVxInputGeometry.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>

namespace {

// Modes and opacities of every input: the settings' array elements, then 0 and 1.
void readLayerParams(
    IVxEffectSettings* settings, std::uint32_t count, std::vector<std::int32_t>* modes, std::vector<float>* opacities)
{
    // Short arrays leave defaults at the end: three inputs with the mode array {5} get 5, 0, 0.
    // Elements past the input count are ignored.
    modes->assign(count, 0);
    opacities->assign(count, 1.0f);
    if (!settings)
        return;
    const std::uint32_t modeCount = std::min(count, settings->GetIntArrayCount(kVxCompositorModesParam));
    for (std::uint32_t i = 0; i < modeCount; ++i)
        (*modes)[i] = std::int32_t(settings->GetIntArrayElement(kVxCompositorModesParam, i));
    const std::uint32_t opacityCount = std::min(count, settings->GetFloatArrayCount(kVxCompositorOpacitiesParam));
    for (std::uint32_t i = 0; i < opacityCount; ++i)
        (*opacities)[i] = settings->GetFloatArrayElement(kVxCompositorOpacitiesParam, i);
}

} // namespace

VxResult CVxGpuCompositor::PlanBatches(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, SVxCompositorState* state)
{
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(output);
    state->position = geometry.imagePosition;
    state->pixelAspectRatio = geometry.pixelAspectRatio;
    state->proxyScale = geometry.proxyScale;
    state->displayRect = geometry.displayRect;
    CVxMatrix4x4 projection;
    projection.ortho(
        state->displayRect.left, state->displayRect.right, state->displayRect.bottom, state->displayRect.top, -1, 1);
    // The correction is multiplied from the left, so it acts on the projected position; a current
    // context is required.
    state->mvp = *CQelContext::GetCurrent()->GetCorrectionMatrix() * projection;
    state->pixelFormat = output->GetPixelFormat();
    state->halfFloat = IsHalfFloatGpuFrame(output);
    state->normalFactor = state->pixelFormat == VxPixelFormatTextureRGBA16F ? 0.2f : 1.0f;
    if (settings)
        state->rgbGain = settings->GetSdrToHdrRgbGain();

    std::vector<std::int32_t> modes;
    std::vector<float> opacities;
    readLayerParams(settings, count, &modes, &opacities);
    // The background's mode is never read: it is drawn as it is.
    for (std::uint32_t i = 1; i < count; ++i) {
        // The records found here stay cached, so the lookup in the batch loop can use its result
        // without a test.
        if (!GetBlendMode(modes[i], state->halfFloat))
            return VxResultInvalidArgument;
    }

    // The first input is read unconditionally: there has to be at least one.
    state->inPlace = output == inputs[0];
    SVxCompositorBatch background;
    background.holdsBackground = true;
    background.layers.push_back({ VxRetainFrame(inputs[0]), 0, opacities[0], true });
    state->batches.push_back(std::move(background));
    for (std::uint32_t i = 1; i < count; ++i) {
        CVxComPtr<IVxVideoFrame> layer = VxRetainFrame(inputs[i]);
        // A layer cannot be read from the frame it is drawn into.
        if (state->inPlace && inputs[i] == inputs[0]) {
            const VxResult made = NewFrame(*state, &layer);
            if (made < 0)
                return made;
            // Copied with opacity and gain 1, as both are applied when the layer itself is drawn.
            const VxResult copied = DrawLayerCopy(inputs[i], layer.get(), 1.0f, 1.0f, true, *state);
            if (copied < 0)
                return copied;
        }
        const bool fixedFunction = !GetBlendMode(modes[i], state->halfFloat)->twoTexture;
        // Only neighbours are merged, which keeps the stacking order: layers of the kinds fixed,
        // shader, shader, fixed fall into runs of one, two and one.
        if (state->batches.back().fixedFunction != fixedFunction)
            state->batches.emplace_back();
        SVxCompositorBatch& open = state->batches.back();
        open.fixedFunction = fixedFunction;
        open.layers.push_back({ std::move(layer), modes[i], opacities[i], false });
    }
    // The search runs from the top, so the first hit is the last shader batch, the one that may
    // write the output.
    for (auto batch = state->batches.rbegin(); batch != state->batches.rend(); ++batch) {
        if (batch->fixedFunction)
            continue;
        batch->lastShaderBatch = true;
        state->hasShaderBatch = true;
        break;
    }
    return VxResultSuccess;
}

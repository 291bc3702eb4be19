/*
 * Draws one frame of the avatar in three steps: gather the state, choose the frame to draw over,
 * then hand both to the 3D sub-effect. The state struct is filled once and only read afterwards.
 * Without a usable context or background the output is cleared and the render fails; without a
 * character to show, the background alone is copied.
 */
#include "CVxCustomAvatarContext_p.h"
#include "CVxCustomAvatar_p.h"

#include "IVxEffectSettings.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxMatrixParam.h"
#include "VxPixelFormat.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <limits>

namespace {

constexpr float kVisibleBackground = 0.01f;

} // namespace

VxResult CVxCustomAvatar::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    // Cheap once loaded; it comes before the state is collected so that the alignment and
    // operation tables are there to be used.
    m_resources.load();
    CVxCustomAvatarContext* avatar = dynamic_cast<CVxCustomAvatarContext*>(context);
    SRenderState state;
    if (avatar)
        CollectRenderState(settings, avatar, output, &state);
    // PrepareBackground dereferences the state's context, so it is called only when the cast
    // succeeded.
    const CVxComPtr<IVxVideoFrame> background = avatar ? PrepareBackground(inputs[0], state) : nullptr;
    if (!background) {
        // Nothing to draw over: an output left as it was would show an older picture.
        VxClearGpuFrame(output);
        return VxResultFailure;
    }
    RenderAvatar(background.get(), output, state);
    return VxResultSuccess;
}

CVxComPtr<IVxVideoFrame> CVxCustomAvatar::PrepareBackground(IVxVideoFrame* input, const SRenderState& state)
{
    // The input stays when a backdrop part is loaded or the colour is nearly transparent: alpha
    // 0.005 keeps it, alpha 0.5 without a backdrop does not.
    const bool inputShows = state.context->hasBackdrop() || !(state.backgroundColor[3] > kVisibleBackground);
    if (inputShows && !state.noBackground)
        return VxHeldFrame(input);
    // Keeps the input's precision, so a half-float input does not fall to 8 bits per channel.
    const int format = IsHalfFloatGpuFrame(input) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    CVxComPtr<IVxVideoFrame> frame;
    if (VxAllocateGpuFrame(resourceManager(), format, state.geometry, state.pixelAspectRatio, state.proxyScale, &frame)
        < 0)
        return nullptr;
    const float transparent[4] = { 0, 0, 0, 0 };
    VxFillGpuFrame(frame.get(), state.noBackground ? transparent : state.backgroundColor);
    return frame;
}

void CVxCustomAvatar::RenderAvatar(IVxVideoFrame* background, IVxVideoFrame* output, const SRenderState& state)
{
    // Tracking is on and the body is not fixed, but there is no face to place the character by.
    const bool placedWithoutFace = state.faceTracking && !state.bodyFixed && state.faceIndex < 0;
    CVxComPtr<IVxEffectSettings> settings;
    // The order matters: settings are made only when there is a face or none is needed, and a
    // description to draw. Failing any of these, the picture still passes through.
    if (placedWithoutFace || state.context->descriptionText().isEmpty() || !(settings = SceneSettings(state.context))) {
        CopyGpuVideoFrame(background, output, resourceManager());
        return;
    }
    settings->SetPosition3DParam(600, state.upVector);
    settings->SetBooleanParam(250, true);
    settings->SetBooleanParam(1000, state.faceTracking && !state.bodyFixed);
    settings->SetIntParam(1050, state.faceIndex);
    settings->SetFloatParam(1100, state.fieldOfView);
    settings->SetObjectParam(1900, state.boneOps.get());
    settings->SetObjectParam(1800, state.textures.get());
    settings->SetTimes(state.time, 0, std::numeric_limits<std::int64_t>::min());
    // Alignment, pose and expression mean something only with a face; index 0 is already a valid
    // one.
    if (state.faceIndex >= 0) {
        VxSetMatrixParam(settings.get(), -1000, state.alignment);
        VxSetMatrixParam(settings.get(), -1100, state.facePose);
        settings->SetObjectParam(1500, state.morphing.get());
    }
    m_storyboard->Render(&background, 1, output, settings.get(), state.context->sceneContext(), 0);
}

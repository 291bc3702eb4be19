/*
 * Prepares a custom avatar for rendering by turning its settings into a scene for a storyboard3d
 * sub-effect. The part and material registries, the lights, the camera and the sub-effect live
 * here and are lent to a context through Sources. The context's update has to run before its scene
 * is loaded or its render state is used, because it decides the merged description and may create
 * the scene context. CollectRenderState then gathers frame geometry, tracking values, bone
 * operations and tints into one state record.
 */
#include "CVxCustomAvatar_p.h"

#include "CVxCustomAvatarContext_p.h"
#include "IVxEffectSettings.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCustomAvatarBoneOperations_p.h"
#include "VxCustomAvatarSceneSettings_p.h"
#include "VxIntermediateFrame_p.h"

namespace {

constexpr std::int32_t kFacePoseParam = -1000;

// Gives null for a null context or one of another class, which LoadContextResources takes as
// nothing to load.
CVxCustomAvatarContext* avatarContextOf(IVxEffectContext* context)
{
    return dynamic_cast<CVxCustomAvatarContext*>(context);
}

// Orientation 1 gives (1, 0, 0) and 3 gives (-1, 0, 0); a value outside 0 to 3, such as 5, is
// treated as 0 and gives (0, 1, 0).
void upVectorOf(std::int32_t orientation, float up[3])
{
    static const float kUp[4][3] = { { 0, 1, 0 }, { 1, 0, 0 }, { 0, -1, 0 }, { -1, 0, 0 } };
    const float* chosen = kUp[orientation >= 0 && orientation < 4 ? orientation : 0];
    up[0] = chosen[0];
    up[1] = chosen[1];
    up[2] = chosen[2];
}

} // namespace

CVxCustomAvatar::CVxCustomAvatar() = default;

CVxCustomAvatar::~CVxCustomAvatar() = default;

// String parameter 100 alone decides this; passIndex is written only when the answer is true.
bool CVxCustomAvatar::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    const bool through = settings->GetStringParam(100).isEmpty();
    if (through)
        *passIndex = 0;
    return through;
}

VxResult CVxCustomAvatar::InitGpuObjects(CQelContext&)
{
    m_storyboard = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "storyboard3d");
    return m_storyboard ? VxResultSuccess : VxResultFailure;
}

void CVxCustomAvatar::ReleaseRenderer()
{
    m_storyboard.reset();
}

// The pointers are borrowed from this object, and the storyboard is null before InitGpuObjects or
// after ReleaseRenderer unless LoadContextResources has made one.
SVxCustomAvatarSources CVxCustomAvatar::Sources()
{
    return { &m_parts, &m_materials, m_storyboard.get(), m_resources.lights(), m_resources.camera() };
}

CVxComPtr<IVxEffectSettings> CVxCustomAvatar::SceneSettings(CVxCustomAvatarContext* context)
{
    CVxComPtr<IVxEffectSettings> settings = VxCustomAvatarSceneSettings(m_storyboard.get(), context->descriptionText());
    if (!settings)
        return settings;
    // The description and the combined materials are both read from the context here, so update
    // must already have run for these settings.
    settings->SetObjectParam(1700, context->combinedMaterials());
    settings->SetBooleanParam(2100, false);
    return settings;
}

VxResult CVxCustomAvatar::LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value)
{
    CVxCustomAvatarContext* avatar = avatarContextOf(context);
    if (!avatar || !settings)
        return VxResultSuccess;
    // Loading can come while no renderer is set up, so the sub-effect is made on demand.
    if (!m_storyboard)
        m_storyboard = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "storyboard3d");
    // The order matters: the resources load before Sources takes their lights and camera, and
    // update runs before the scene context is read, since it may create it.
    m_resources.load();
    avatar->update(Sources(), settings);
    // Without parts there is no scene, and nothing to load.
    const CVxComPtr<IVxEffectSettings> scene = avatar->sceneContext() ? SceneSettings(avatar) : nullptr;
    if (!scene)
        return VxResultSuccess;
    return m_storyboard->LoadContextResources(avatar->sceneContext(), scene.get(), value);
}

void CVxCustomAvatar::ReleaseCachedResources()
{
    if (m_storyboard)
        m_storyboard->ReleaseCachedResources();
}

void CVxCustomAvatar::CollectRenderState(
    IVxEffectSettings* settings, CVxCustomAvatarContext* context, IVxVideoFrame* output, SRenderState* state)
{
    bool changed = false;
    // Runs first because everything the scene draws from the context depends on it, and because
    // changed decides whether the caches below are dropped.
    context->update(Sources(), settings, &changed);
    // New parts name other models and textures: what the scene cached for the old ones goes.
    if (changed && context->GetCreationFlag())
        ReleaseCachedResources();
    state->context = context;
    state->geometry = VxFramePosition(output);
    output->GetPixelAspectRatio(&state->pixelAspectRatio);
    output->GetProxyScale(&state->proxyScale);
    settings->GetTimes(&state->time, nullptr, nullptr);
    state->faceTracking = settings->GetBooleanParam(4100);
    state->bodyFixed = settings->GetBooleanParam(4200);
    state->noBackground = settings->GetBooleanParam(4300);
    state->orientation = settings->GetIntParam(4400);
    upVectorOf(state->orientation, state->upVector);
    state->faceIndex = settings->GetIntParam(3700);
    state->fieldOfView = float(settings->GetFloatParam(3800));
    state->alignment = m_resources.alignment();
    float pose[16];
    // When the range cannot be read, facePose keeps the value the caller passed in.
    if (settings->GetFloatArrayRange(kFacePoseParam, 0, 16, pose)) {
        // Column-major in the parameter; the matrix takes its values row by row.
        state->facePose = CVxMatrix4x4(pose).transposed();
    }
    // Built before the tracking block, which passes these same operations on for eye closing and
    // head pose.
    state->boneOps
        = VxBuildCustomAvatarBoneOperations(settings, m_resources.floatOperations(), m_resources.enumOperations());
    if (state->faceTracking) {
        CVxRefCountedObjBase* object = nullptr;
        settings->GetObjectParam(3900, &object);
        // Takes over the count that came with the object, so it is given back at the end of the
        // block.
        const CVxRefPtr<CVxRefCountedObjBase> held(object);
        // Needs a count of its own because held drops the other one; an object of another kind
        // leaves the morphing null.
        state->morphing = VxShareRef(dynamic_cast<CVxStoryboard3DMorphingInfo*>(object));
        VxApplyEyeClosing(state->boneOps.get(), state->morphing.get());
        // The head pose needs a fixed body and a face index of at least 0; with tracking off,
        // neither it nor the morphing is applied.
        if (state->bodyFixed && state->faceIndex >= 0)
            VxApplyHeadPose(state->boneOps.get(), state->orientation, state->facePose);
    }
    state->textures = VxBuildCustomAvatarTints(settings, state->backgroundColor);
}

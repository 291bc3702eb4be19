// Loading ahead of the first frame what the sub-effects of a scene and of the parameters will
// need, through each effect context the scene context keeps for them.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect2D.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneEffectParticle.h"
#include "CVxARSceneSourceEffects.h"
#include "IVxEffectSettings.h"

#include <cmath>

// Hands sub-effects the settings they will be drawn with, so that they can load their resources
// early. The parameters come first (makeup, skin colour, avatar), then the entries of the loaded
// description; settings are made for each and given to the matching sub-effect once per context in
// the list. A null list or a sub-effect that does not exist is passed over silently. Settings that
// cannot be made for a parameter end the whole preload, while for an entry they only skip that
// entry. The caller gets success in every case.
void CVxARScene::PreloadFor(
    const std::vector<CVxComPtr<IVxEffectContext>>* contexts, ESubEffect kind, IVxEffectSettings* settings, void* value)
{
    if (!contexts || !m_subEffects[kind])
        return;
    for (const CVxComPtr<IVxEffectContext>& context : *contexts)
        m_subEffects[kind]->LoadContextResources(context.get(), settings, value);
}

VxResult CVxARScene::LoadContextResources(IVxEffectContext* effectContext, IVxEffectSettings* settings, void* value)
{
    auto* context = dynamic_cast<CVxARSceneContext*>(effectContext);
    if (!context || !settings)
        return VxResultSuccess;
    // Must come before the rest: the description pointer, the scene path and the entries below are
    // all read from the context after this load.
    context->loadDescription(this, settings->GetStringParam(200));
    const CVxARSceneDescription* description = context->description();
    SVxARSceneFrameState state;
    state.settings = settings;
    state.sceneContext = context;
    state.scenePath = context->descriptionFolder() + CVxString("/");

    const auto preloadBuiltin = [&](std::int32_t builtinKind, ESubEffect kind, CVxComPtr<IVxEffectSettings> made) {
        // Comes before the list is read, because this call makes sure that the contexts of the
        // kind exist.
        AttachBuiltinKind(context, builtinKind, !description);
        if (made)
            PreloadFor(context->internalContexts(builtinKind), kind, made.get(), value);
        return bool(made);
    };
    // The size of the value counts, not its sign: -0.5 passes the test, 0 and 0.000001 do not.
    if (std::abs(settings->GetFloatParam(11500)) > 1e-5) {
        CVxComPtr<IVxEffectSettings> makeup;
        SetupMakeupSettings(state, -1, &makeup);
        if (!preloadBuiltin(CVxARSceneContext::kMakeup, Makeup, makeup))
            return VxResultSuccess;
    }
    if (std::abs(settings->GetFloatParam(4400)) > 1e-5
        && !preloadBuiltin(CVxARSceneContext::kSkinColor, SkinColor, CreateSubEffectSettings(SkinColor)))
        return VxResultSuccess;
    if (settings->GetBooleanParam(5100)) {
        CVxComPtr<IVxEffectSettings> avatar;
        SetupCustomAvatarSettings(&state, -1, &avatar);
        if (!preloadBuiltin(CVxARSceneContext::kCustomAvatar, CustomAvatar, avatar))
            return VxResultSuccess;
    }
    if (!description)
        return VxResultSuccess;
    for (const std::unique_ptr<CVxARSceneEffect>& entry : description->effects()) {
        // The context keeps one list per entry, looked up by the entry's address.
        const CVxARSceneContext::ContextList* contexts = context->subEffectContexts(entry.get());
        if (!contexts)
            continue;
        CVxComPtr<IVxEffectSettings> made;
        ESubEffect kind = Storyboard;
        switch (entry->kind) {
        case EVxARSceneEffectKind::Effect2D:
            made = StoryboardSettingsFor(state, static_cast<const CVxARSceneEffect2D&>(*entry));
            break;
        case EVxARSceneEffectKind::Effect3D:
            kind = Storyboard3D;
            SetupStoryboard3DSettings(
                description, static_cast<const CVxARSceneEffect3D&>(*entry), nullptr, -1, state.scenePath, &made);
            break;
        case EVxARSceneEffectKind::Particle: {
            kind = Particle;
            made = CreateSubEffectSettings(Storyboard);
            const auto& particles = static_cast<const CVxARSceneEffectParticle&>(*entry);
            // Only the source under key 0 is used. If it is missing or empty, no path is set, but
            // the settings are still handed on.
            const auto upright = particles.sources.find(0);
            if (made && upright != particles.sources.end() && !upright->second.isEmpty())
                made->SetStringParam(100, state.scenePath + upright->second);
            break;
        }
        case EVxARSceneEffectKind::Distortion:
        case EVxARSceneEffectKind::FaceMeshExt: {
            const auto& described = static_cast<const CVxARSceneSourceEffect&>(*entry);
            // No detection has run at this point, so a face with the id -1 takes the place of a
            // real one.
            SVxFaceDetection noFace;
            noFace.id = -1;
            if (entry->kind == EVxARSceneEffectKind::Distortion) {
                kind = GeneralWarp;
                SetupGeneralWarpSettings(described.source, nullptr, noFace, settings->GetBooleanParam(3350), &made);
            } else {
                kind = FaceMeshExternal;
                SetupFaceMeshExternalSettings(
                    described.source, nullptr, noFace, settings->GetBooleanParam(20000), &made);
            }
            break;
        }
        // This continue belongs to the loop, not to the switch: entries of other kinds are left
        // out here.
        default:
            continue;
        }
        if (made)
            PreloadFor(contexts, kind, made.get(), value);
    }
    return VxResultSuccess;
}

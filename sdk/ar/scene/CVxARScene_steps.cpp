// The render step of each kind of scene entry. Every step writes its target completely: when it
// cannot draw, the source is copied into it.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect2D.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneSourceEffects.h"
#include "IVxEffectSettings.h"

namespace {

// The first effect context of a list, or null.
IVxEffectContext* firstContextOf(const CVxARSceneContext::ContextList* contexts)
{
    return contexts && !contexts->empty() ? contexts->front().get() : nullptr;
}

// An entry counts as active unless the scene context holds a state for this target that is marked
// disabled. Without a context, or without a recorded state, the answer is true, so an entry nobody
// has switched draws by default.
bool isStateActive(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, std::int32_t targetId)
{
    const SVxARSceneEffectState* entryState
        = state.sceneContext ? state.sceneContext->effectState(entry.name, targetId) : nullptr;
    return !entryState || !entryState->disabled;
}

} // namespace

// Filters this frame's detected hands or faces by the entry's state for each id. The ids keep the
// order of the detection, which is also the order in which RenderTargetChain draws them; the list
// is empty when nothing is detected or everything is disabled.
std::vector<std::int32_t> CVxARScene::ActiveTargets(
    const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, bool hands)
{
    std::vector<std::int32_t> ids;
    if (hands) {
        for (const SVxHandDetection& hand : state.detection.hands)
            if (isStateActive(state, entry, hand.id))
                ids.push_back(hand.id);
    } else {
        for (const SVxFaceDetection& face : state.detection.faces)
            if (isStateActive(state, entry, face.id))
                ids.push_back(face.id);
    }
    return ids;
}

// Decides where an entry draws. For an entry without regions it returns true and leaves
// regionFrame as it was, so the caller draws straight into target. False means that the temporary
// frame could not be made and target already holds the source, so the caller must simply return.
bool CVxARScene::MakeRegionFrame(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry,
    IVxVideoFrame* source, IVxVideoFrame* target, CVxComPtr<IVxVideoFrame>* regionFrame)
{
    if (!entry.regional)
        return true;
    *regionFrame = AllocateFrameLike(state);
    if (*regionFrame)
        return true;
    Copy(source, target);
    return false;
}

// Draws step after step, each on the result of the one before. With three steps, source goes to
// temporary A, A to temporary B, and B to end; with one step, source goes straight to end. No
// temporary is needed for the last step. With zero steps end is not written, so callers rule out
// an empty list first.
bool CVxARScene::RenderChain(const SVxARSceneFrameState& state, ESubEffect kind, IVxEffectContext* context,
    std::size_t steps, const std::function<CVxComPtr<IVxEffectSettings>(std::size_t)>& settingsAt,
    IVxVideoFrame* source, IVxVideoFrame* end)
{
    IVxVideoFrame* current = source;
    CVxComPtr<IVxVideoFrame> held; // the last temporary frame, while it is the current one
    for (std::size_t i = 0; i < steps; ++i) {
        const bool last = i + 1 == steps;
        const CVxComPtr<IVxEffectSettings> settings = settingsAt(i);
        if (!settings) {
            // The end frame must still receive the picture drawn so far.
            if (last)
                Copy(current, end);
            // A skipped middle step leaves current alone, so the next step draws on the same
            // picture as if this one were not in the list.
            continue;
        }
        CVxComPtr<IVxVideoFrame> temporary = last ? CVxComPtr<IVxVideoFrame>() : AllocateFrameLike(state);
        // Returning false here leaves end without a picture; both callers answer it by copying the
        // source into the target.
        if (!last && !temporary)
            return false;
        IVxVideoFrame* destination = last ? end : temporary.get();
        // A step that fails passes its input on unchanged, so one bad target does not lose what
        // the earlier ones drew.
        if (m_subEffects[kind]->Render(&current, 1, destination, settings.get(), context, 0) < 0)
            Copy(current, destination);
        current = destination;
        // This assignment releases the previous temporary, which the render above was still
        // reading through current. It must therefore come after the render, and the new frame must
        // stay held because current is only a raw pointer to it.
        held = temporary;
    }
    return true;
}

// The common path of entries drawn once for each target: it picks the frame to draw into, runs
// RenderChain over the target ids and, for a regional entry, blends the result back. settingsFor
// may return null for a target, which then adds nothing to the picture.
void CVxARScene::RenderTargetChain(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, ESubEffect kind,
    IVxEffectContext* context, const std::vector<std::int32_t>& targets,
    const std::function<CVxComPtr<IVxEffectSettings>(std::int32_t)>& settingsFor, IVxVideoFrame* source,
    IVxVideoFrame* target)
{
    if (targets.empty() || !context) {
        Copy(source, target);
        return;
    }
    CVxComPtr<IVxVideoFrame> regionFrame;
    if (!MakeRegionFrame(state, entry, source, target, &regionFrame))
        return;
    // Turns the chain's step index back into a target id and sets the entry's time for that very
    // target, since two faces can be at different points of the same effect.
    const auto settingsAt = [&](std::size_t i) {
        CVxComPtr<IVxEffectSettings> settings = settingsFor(targets[i]);
        if (settings)
            ApplyEntryTime(&entry, targets[i], state, settings.get());
        return settings;
    };
    if (!RenderChain(
            state, kind, context, targets.size(), settingsAt, source, regionFrame ? regionFrame.get() : target)) {
        // This also serves a regional entry: its half-finished region frame is dropped, and the
        // target gets the plain source.
        Copy(source, target);
        return;
    }
    // The chain has drawn over the whole region frame, so the untouched source is needed as well
    // to fill the picture outside the regions.
    if (regionFrame)
        BlendThroughRegion(state, entry.regions, entry.regionalFeatherWidth, source, regionFrame.get(), target);
}

// The counterpart of RenderTargetChain for effects that belong to no scene entry: it takes every
// detected face, with no state check, entry time or regions. The builder is a member function that
// fills the settings for one face.
void CVxARScene::RenderFaceChain(const SVxARSceneFrameState& state, ESubEffect kind, FaceSettingsBuilder builder,
    IVxVideoFrame* source, IVxVideoFrame* target)
{
    const std::vector<SVxFaceDetection>& faces = state.detection.faces;
    IVxEffectContext* made = nullptr;
    // The faces are tested first, so a frame without any creates no effect context.
    if (faces.empty() || m_subEffects[kind]->CreateEffectContext(creationFlag() != 0, &made) < 0) {
        Copy(source, target);
        return;
    }
    // Takes over the reference that CreateEffectContext returned. The context lives for this call
    // only and is shared by all faces of the frame.
    const CVxComPtr<IVxEffectContext> context(made);
    const auto settingsAt = [&](std::size_t i) {
        CVxComPtr<IVxEffectSettings> settings;
        (this->*builder)(state, faces[i], &settings);
        return settings;
    };
    if (!RenderChain(state, kind, context.get(), faces.size(), settingsAt, source, target))
        Copy(source, target);
}

void CVxARScene::RenderMakeup(
    const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target)
{
    const auto settingsFor = [&](std::int32_t faceId) {
        CVxComPtr<IVxEffectSettings> settings;
        SetupMakeupSettings(state, faceId, &settings);
        return settings;
    };
    RenderTargetChain(state, entry, Makeup,
        firstContextOf(state.sceneContext->internalContexts(CVxARSceneContext::kMakeup)),
        ActiveTargets(state, entry, false), settingsFor, source, target);
}

// Draws a distortion or an external face mesh, which differ only in sub-effect, settings builder
// and option flag. The same distortion test picks all three, so they have to change together.
void CVxARScene::RenderSourceEntry(const SVxARSceneFrameState& state, const CVxARSceneSourceEffect& entry,
    IVxVideoFrame* source, IVxVideoFrame* target)
{
    const bool distortion = entry.kind == EVxARSceneEffectKind::Distortion;
    const auto settingsFor = [&](std::int32_t faceId) {
        CVxComPtr<IVxEffectSettings> settings;
        // The chain hands over only an id, while the builders need the whole detection record, so
        // the face is looked up again. If no face had the id, settings would stay null and the
        // chain would pass over it.
        for (const SVxFaceDetection& face : state.detection.faces) {
            if (face.id != faceId)
                continue;
            if (distortion)
                SetupGeneralWarpSettings(entry.source, &state, face, state.distortionOption, &settings);
            else
                SetupFaceMeshExternalSettings(entry.source, &state, face, state.faceMeshExternalOption, &settings);
            break;
        }
        return settings;
    };
    RenderTargetChain(state, entry, distortion ? GeneralWarp : FaceMeshExternal,
        firstContextOf(state.sceneContext->subEffectContexts(&entry)), ActiveTargets(state, entry, false), settingsFor,
        source, target);
}

void CVxARScene::Render3D(
    const SVxARSceneFrameState& state, const CVxARSceneEffect3D& entry, IVxVideoFrame* source, IVxVideoFrame* target)
{
    const std::int32_t targetKind = entry.targetObjectType();
    // Kind 0 draws on faces and kind 1 on hands; any other kind leaves the picture as it is.
    if (targetKind != 0 && targetKind != 1) {
        Copy(source, target);
        return;
    }
    const CVxARSceneDescription* description = state.sceneContext->description();
    const auto settingsFor = [&](std::int32_t targetId) {
        CVxComPtr<IVxEffectSettings> settings;
        SetupStoryboard3DSettings(description, entry, &state, targetId, state.scenePath, &settings);
        return settings;
    };
    RenderTargetChain(state, entry, Storyboard3D, firstContextOf(state.sceneContext->subEffectContexts(&entry)),
        ActiveTargets(state, entry, targetKind == 1), settingsFor, source, target);
}

void CVxARScene::RenderCustomAvatar(
    const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target)
{
    const auto settingsFor = [&](std::int32_t faceId) {
        CVxComPtr<IVxEffectSettings> settings;
        SetupCustomAvatarSettings(&state, faceId, &settings);
        return settings;
    };
    RenderTargetChain(state, entry, CustomAvatar,
        firstContextOf(state.sceneContext->internalContexts(CVxARSceneContext::kCustomAvatar)),
        ActiveTargets(state, entry, false), settingsFor, source, target);
}

// Draws the avatar on the detected faces when it follows them and there are some; otherwise it is
// drawn once, with -1 in place of a face id.
void CVxARScene::RenderCustomAvatarEntry(
    const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target)
{
    // The callback hears the preload state on every call, even when the avatar sub-effect is
    // absent and only a copy follows.
    if (IVxARSceneCallback* callback = RefreshSceneCallback(state.sceneContext))
        callback->onCustomAvatarReady(state.sceneContext->isCustomAvatarPreloaded());
    if (!m_subEffects[CustomAvatar]) {
        Copy(source, target);
        return;
    }
    if (state.avatarFollowsFace && !state.detection.faces.empty()) {
        RenderCustomAvatar(state, entry, source, target);
        return;
    }
    IVxEffectContext* context = firstContextOf(state.sceneContext->internalContexts(CVxARSceneContext::kCustomAvatar));
    CVxComPtr<IVxEffectSettings> settings;
    if (context)
        SetupCustomAvatarSettings(&state, -1, &settings);
    if (!settings) {
        Copy(source, target);
        return;
    }
    // Uses the same -1 as the settings above, so the time is that of the entry without a target.
    ApplyEntryTime(&entry, -1, state, settings.get());
    m_subEffects[CustomAvatar]->Render(&source, 1, target, settings.get(), context, 0);
}

void CVxARScene::RenderSkinColor(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target)
{
    IVxEffectContext* context = firstContextOf(state.sceneContext->internalContexts(CVxARSceneContext::kSkinColor));
    if (state.detection.faces.empty() || !context) {
        Copy(source, target);
        return;
    }
    CVxARSceneContext* sceneContext = state.sceneContext;
    // The refresh request is taken only when the settings builder calls this, so a frame that
    // returned early above leaves it pending.
    const auto takeRefresh = [sceneContext] { return sceneContext->detectionSettings().takeSkinColorRequest(); };
    for (std::size_t i = 0; i < state.detection.faces.size(); ++i) {
        CVxComPtr<IVxEffectSettings> settings;
        SetupSkinColorSettings(state, takeRefresh, &settings);
        if (settings)
            m_subEffects[SkinColor]->Render(&source, 1, target, settings.get(), context, 0);
        else if (i + 1 == state.detection.faces.size())
            Copy(source, target);
    }
}

CVxComPtr<IVxEffectSettings> CVxARScene::StoryboardSettingsFor(
    const SVxARSceneFrameState& state, const CVxARSceneEffect2D& entry) const
{
    CVxComPtr<IVxEffectSettings> settings = CreateSubEffectSettings(Storyboard);
    if (settings) {
        // Plain joining is enough, because scenePath already ends with a slash.
        settings->SetStringParam(100, state.scenePath + entry.source);
        settings->SetBooleanParam(300, entry.noBackground);
    }
    return settings;
}

// Unlike the 3D entries, a 2D entry is drawn once for the frame and not once per target. Detected
// targets affect only its time.
void CVxARScene::Render2D(
    const SVxARSceneFrameState& state, const CVxARSceneEffect2D& entry, IVxVideoFrame* source, IVxVideoFrame* target)
{
    const CVxARSceneContext::ContextList* contexts = state.sceneContext->subEffectContexts(&entry);
    const CVxComPtr<IVxEffectSettings> settings
        = contexts && !contexts->empty() ? StoryboardSettingsFor(state, entry) : CVxComPtr<IVxEffectSettings>();
    if (!settings) {
        Copy(source, target);
        return;
    }
    // With per-target control the first active target sets the time: for active faces 7 and 9 it
    // is 7. With none active, or without that control, it stays -1.
    std::int32_t timeTarget = -1;
    if (entry.isPerTargetStateControl()) {
        const std::vector<std::int32_t> active = ActiveTargets(state, entry, entry.targetObjectType() != 0);
        if (!active.empty())
            timeTarget = active.front();
    }
    ApplyEntryTime(&entry, timeTarget, state, settings.get());
    CVxComPtr<IVxVideoFrame> regionFrame;
    if (!MakeRegionFrame(state, entry, source, target, &regionFrame))
        return;
    IVxVideoFrame* destination = regionFrame ? regionFrame.get() : target;
    // Tells the sub-effect that input and output are the same frame. It compares source with
    // target, not with the region frame.
    const std::int32_t inPlace = source == target ? 1 : 0;
    for (const CVxComPtr<IVxEffectContext>& context : *contexts)
        m_subEffects[Storyboard]->Render(&source, 1, destination, settings.get(), context.get(), inPlace);
    if (regionFrame)
        BlendThroughRegion(state, entry.regions, entry.regionalFeatherWidth, source, regionFrame.get(), target);
}

void CVxARScene::RenderShapeBeautification(
    const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target)
{
    RenderFaceChain(state, SpecificWarp, &CVxARScene::SetupSpecificWarpSettings, source, target);
}

void CVxARScene::RenderFaceMeshInternal(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target)
{
    RenderFaceChain(state, FaceMeshInternal, &CVxARScene::SetupFaceMeshInternalSettings, source, target);
}

// Without the mask option the beautified picture goes straight to target. With it, the picture
// goes to a temporary frame and is blended over the source through a human mask. Paths that end in
// a copy may still return an error, so the result tells whether beauty was drawn, with one
// exception at the blend.
VxResult CVxARScene::RenderBeauty(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target)
{
    CVxComPtr<IVxEffectSettings> settings;
    SetupBeautySettings(state, &settings);
    const CVxComPtr<IVxVideoFrame> beautified = settings ? AllocateFrameLike(state) : CVxComPtr<IVxVideoFrame>();
    if (!beautified) {
        Copy(source, target);
        return VxResultNullPointer;
    }
    if (!state.beautyInMask)
        return m_subEffects[Beauty]->Render(&source, 1, target, settings.get(), nullptr, 0);
    // The masked path needs a face; without one the source is kept and the result is a failure,
    // although the target is complete.
    if (state.detection.faces.empty()
        || m_subEffects[Beauty]->Render(&source, 1, beautified.get(), settings.get(), nullptr, 0) < 0) {
        Copy(source, target);
        return VxResultFailure;
    }
    CVxComPtr<IVxEffectSettings> maskSettings;
    SetupHumanMaskSettings(state, &maskSettings);
    const CVxComPtr<IVxVideoFrame> mask = maskSettings ? AllocateFrameLike(state) : CVxComPtr<IVxVideoFrame>();
    if (!mask) {
        Copy(source, target);
        return VxResultNullPointer;
    }
    if (m_subEffects[HumanMask]->Render(&source, 1, mask.get(), maskSettings.get(), nullptr, 0) < 0) {
        Copy(source, target);
        return VxResultFailure;
    }
    // Missing blend settings count as success here, unlike missing beauty or mask settings.
    const CVxComPtr<IVxEffectSettings> blend = CreateSubEffectSettings(BlendWithMask);
    if (!blend) {
        Copy(source, target);
        return VxResultSuccess;
    }
    // The order is what the blend gets as its inputs: the original first, then the beautified
    // picture, then the mask.
    IVxVideoFrame* inputs[3] = { source, beautified.get(), mask.get() };
    return m_subEffects[BlendWithMask]->Render(inputs, 3, target, blend.get(), nullptr, 0);
}

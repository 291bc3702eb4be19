// One frame of "ar scene": the frame state, detection, the beauty family of the parameters, and
// then either the scene's entries or the fixed pipeline of the parameters.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect2D.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneEffectParticle.h"
#include "CVxARSceneSourceEffects.h"
#include "CVxARSceneWorkingImage.h"
#include "CVxElapsedTimer.h"
#include "CVxHumanDetectorManager.h"
#include "IVxEffectSettings.h"

#include <algorithm>

namespace {

// Draws one frame in a fixed order: fill the frame state, start the detection, wait for it, report
// the faces, evaluate the events, then draw. Beauty, advanced beauty and the lookup table run
// first, followed by the entries of the description or, if it has none, by a fixed list of steps.
// The frame state carries switches, clock and detected faces to the steps, and the working image
// carries the latest picture from one step to the next. A step that gets no frame ends the drawing
// with the latest picture copied to the output.
constexpr std::int32_t kSceneDescriptionFile = 200;
constexpr std::int32_t kSingleBufferMode = 250;
constexpr std::int32_t kFaceCameraFovy = 270;
constexpr std::int32_t kBeautyEffect = 300;
constexpr std::int32_t kBeautyShape = 1500;
// The preload reads 3350 as a bare number, as it does 200, 5100 and 20000, so a change here has to
// be made there too.
constexpr std::int32_t kDistortionNoCache = 3350;
constexpr std::int32_t kLutPath = 3400;
constexpr std::int32_t kLutIntensity = 3500;
constexpr std::int32_t kForceDetect = 3600;
constexpr std::int32_t kForceNoDetect = 3650;
constexpr std::int32_t kOutputFaceData = 3700;
constexpr std::int32_t kUseFaceExtraInfo = 4000;
constexpr std::int32_t kDetectionRoi = 4150;
constexpr std::int32_t kBeautyFaceOnly = 4200;
constexpr std::int32_t kSkinColorEnable = 4300;
constexpr std::int32_t kAdvancedBeautyEnable = 4900;
constexpr std::int32_t kCustomAvatarEnabled = 5100;
constexpr std::int32_t kAvatarFaceTracking = 5200;
constexpr std::int32_t kAvatarBodyFixed = 5300;
constexpr std::int32_t kFaceMeshInternalEnabled = 15400;
constexpr std::int32_t kFaceMeshNoCache = 20000;

bool lutApplies(IVxEffectSettings* settings)
{
    // Both a path and an intensity above 0.001 are needed; zero and negative intensities count as
    // off.
    return !settings->GetStringParam(kLutPath).isEmpty() && settings->GetFloatParam(kLutIntensity) > 0.001;
}

// The scene's entries that the frame draws; null without a description or with no entries.
const std::vector<std::unique_ptr<CVxARSceneEffect>>* sceneEntriesOf(const CVxARSceneContext* context)
{
    const CVxARSceneDescription* description = context->description();
    // An empty list gives null as well, so a description without entries ends up in the fixed
    // pipeline.
    return description && !description->effects().empty() ? &description->effects() : nullptr;
}

} // namespace

// Answers true when nothing in the settings asks for work, and then names input 0 as the picture
// to pass on. Skin colour, avatar and forced detection count by their switch alone, while beauty,
// shape, face mesh and advanced beauty must also be effective.
bool CVxARScene::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, std::uint32_t* passIndex)
{
    // Forced detection draws nothing, yet it rules out a pass-through, because the detection and
    // the face report are part of RenderEffect.
    const bool drawsNothing = settings->GetStringParam(kSceneDescriptionFile).isEmpty()
        && !(settings->GetBooleanParam(kBeautyEffect) && IsBeautyEffective(settings))
        && !(settings->GetBooleanParam(kBeautyShape) && IsShapeWarpEffective(settings))
        && !(settings->GetBooleanParam(kFaceMeshInternalEnabled) && IsFaceMeshEffective(settings))
        && !settings->GetBooleanParam(kSkinColorEnable)
        && !(settings->GetBooleanParam(kAdvancedBeautyEnable) && IsAdvancedBeautyEffective(settings))
        && !settings->GetBooleanParam(kForceDetect) && !IsMakeupEffective(settings)
        && !settings->GetBooleanParam(kCustomAvatarEnabled) && !lutApplies(settings);
    if (!drawsNothing)
        return false;
    if (passIndex)
        *passIndex = 0;
    if (!VxDetectionModelLoaded(creationFlag() != 0, VxDetectionModel::Faces))
        m_modelNotice.report(name());
    // The description path is known to be empty here, so the context gets the same path that
    // PrepareFrameState would give it for these settings.
    if (auto* scene = dynamic_cast<CVxARSceneContext*>(context))
        scene->loadDescription(this, CVxString());
    return true;
}

// The contexts of the kind are ensured in both cases, the default effect only without a
// description. RenderFixedPipeline asks for that default effect later and leaves out makeup or
// avatar when there is none.
void CVxARScene::AttachBuiltinKind(CVxARSceneContext* context, std::int32_t kind, bool withoutDescription)
{
    if (withoutDescription)
        context->ensureDefaultEffect(kind);
    context->ensureInternalContexts(this, kind);
}

// Fills the state in an order that matters: the picture's geometry before the regions, the
// description before all that depends on it, and the switches before the detection needs worked
// out from them.
void CVxARScene::PrepareFrameState(
    IVxVideoFrame* output, IVxEffectSettings* settings, CVxARSceneContext* context, SVxARSceneFrameState* state)
{
    output->GetImagePosition(&state->imagePosition);
    output->GetPixelAspectRatio(&state->pixelAspectRatio);
    output->GetProxyScale(&state->proxyScale);
    state->imageRect = VxImageRectWithAspect(state->imagePosition, state->pixelAspectRatio, state->proxyScale);
    state->settings = settings;
    const CVxString descriptionFile = settings->GetStringParam(kSceneDescriptionFile);
    const bool noDescriptionFile = descriptionFile.isEmpty();
    bool reloaded = false;
    context->loadDescription(this, descriptionFile, &reloaded);
    // The caches are dropped only when a description was really reloaded from a non-empty path and
    // the context has its creation flag set.
    if (reloaded && !noDescriptionFile && context->GetCreationFlag())
        DropSceneCaches();
    state->fieldOfView = float(settings->GetFloatParam(kFaceCameraFovy));
    state->sceneContext = context;
    state->audioPlayer = m_audioPlayer.get();
    state->pixelFormat = output->GetPixelFormat();

    std::int64_t times[3] {};
    settings->GetTimes(&times[0], &times[1], &times[2]);
    const std::int64_t now = times[0] - times[1];
    // A negative origin means that the clock has not started, so the first frame gets scene time
    // 0. With an origin of 2000000, a frame at 2500000 gets sceneTime 500000 and sceneTimeMs 500.
    // A later frame at 1000000 moves the origin there and starts again from 0.
    if (context->timeOrigin() < 0) {
        context->setTimeOrigin(now);
    } else if (now < context->timeOrigin()) {
        // The clock went back: the scene starts over from here.
        context->setTimeOrigin(now);
        context->restartEvents();
    }
    state->sceneTime = now - context->timeOrigin();
    // Cut to 32 bits, which hold about 24 days of milliseconds; ApplyEntryTime therefore takes its
    // differences in unsigned arithmetic.
    state->sceneTimeMs = std::int32_t(state->sceneTime / 1000);
    state->scenePath = context->descriptionFolder() + CVxString("/");

    state->extraFaceVertices = settings->GetBooleanParam(kUseFaceExtraInfo);
    state->customAvatarOn = settings->GetBooleanParam(kCustomAvatarEnabled);
    // Attached outside the block below, since a custom avatar makes this an avatar scene and that
    // block is then usually skipped.
    if (state->customAvatarOn)
        AttachBuiltinKind(context, CVxARSceneContext::kCustomAvatar, noDescriptionFile);
    state->avatarFollowsFace = settings->GetBooleanParam(kAvatarFaceTracking);
    state->avatarSingleFace = settings->GetBooleanParam(kAvatarBodyFixed);

    // Read only after loadDescription above, which may have put another description in place.
    const CVxARSceneDescription* description = context->description();
    NoteThreeDNeeds(description, state);
    const bool avatarScene = (description && description->avatar()) || state->customAvatarOn;
    // True only with the creation flag set and while neither the 3D contexts nor the custom avatar
    // are reported as preloaded; one of the two is enough to end it.
    const bool stillPreloading
        = context->GetCreationFlag() && !context->areThreeDContextsPreloaded() && !context->isCustomAvatarPreloaded();
    // An avatar scene does not read the makeup, skin colour and beauty switches, except while it
    // is still preloading; until then the face is treated as in a scene without an avatar.
    if (!avatarScene || stillPreloading) {
        state->makeupOn = IsMakeupEffective(settings);
        state->skinColorOn = settings->GetBooleanParam(kSkinColorEnable);
        state->beautyOn = settings->GetBooleanParam(kBeautyEffect);
        state->shapeBeautificationOn = settings->GetBooleanParam(kBeautyShape);
        state->faceMeshOn = settings->GetBooleanParam(kFaceMeshInternalEnabled);
        state->advancedBeautyOn = settings->GetBooleanParam(kAdvancedBeautyEnable);
        state->beautyInMask = settings->GetBooleanParam(kBeautyFaceOnly);
        if (state->makeupOn)
            AttachBuiltinKind(context, CVxARSceneContext::kMakeup, noDescriptionFile);
        if (state->skinColorOn)
            AttachBuiltinKind(context, CVxARSceneContext::kSkinColor, noDescriptionFile);
    }
    // Added to the earlier value, so that a need noted before is not lost when makeup is off.
    state->faceVerticesNeeded = state->faceVerticesNeeded || state->makeupOn;
    state->distortionOption = settings->GetBooleanParam(kDistortionNoCache);
    state->faceMeshExternalOption = settings->GetBooleanParam(kFaceMeshNoCache);
    state->facesOnRequest = settings->GetBooleanParam(kForceDetect);
    state->facesOnRequestOff = settings->GetBooleanParam(kForceNoDetect);
    // The switch against detection cancels only the request made by the parameters. With both
    // switches set and makeup on, faces are still detected, because makeup cannot do without them.
    state->faceDetectionNeeded = state->shapeBeautificationOn || state->faceMeshOn || state->makeupOn
        || state->skinColorOn || state->beautyInMask || state->advancedBeautyOn
        || (state->customAvatarOn && state->avatarFollowsFace) || (state->facesOnRequest && !state->facesOnRequestOff)
        || (description && (description->faceDetection() || description->faceActionDetection()));
    state->handDetectionNeeded = description && (description->handDetection() || description->handActionDetection());
    state->detectionNeeded = state->faceDetectionNeeded || state->handDetectionNeeded;
    // Needs imagePosition from the start of this method, as the regions are limited to its width
    // and height.
    ParseRegions(settings->GetStringParam(kDetectionRoi), state);
}

bool CVxARScene::CanDetect(const SVxARSceneFrameState& state)
{
    // The scene is about faces: without their model it says so even when this frame asks for none.
    const bool selector = creationFlag() != 0;
    const bool faces = VxDetectionModelLoaded(selector, VxDetectionModel::Faces);
    // The hand model is asked for only when hands are needed, so a scene without them gives no
    // notice about it.
    const bool hands = state.handDetectionNeeded && VxDetectionModelLoaded(selector, VxDetectionModel::Hands);
    if (!faces || (state.handDetectionNeeded && !hands))
        m_modelNotice.report(name());
    // One usable detector is enough. With faces and hands both needed but only the face model
    // loaded, the notice is given and the answer is still true.
    return (state.faceDetectionNeeded && faces) || hands;
}

// Gathers what the detection needs from the host's settings and the context. A negative entry
// means that no detector was acquired; the setup is then returned without one being assigned, and
// the other fields are filled all the same.
SVxARSceneDetectionSetup CVxARScene::DetectionSetupFor(CVxARSceneContext* context)
{
    CVxARSceneDetectionSettings& host = context->detectionSettings();
    SVxARSceneDetectionSetup setup;
    const bool selector = creationFlag() != 0;
    const std::int32_t entry = host.acquireDetectorEntry(selector, false);
    if (entry >= 0) {
        // The host's feature flags choose which detector of the acquired entry is used.
        const int index = CVxHumanDetectorManager::detectorIndexForFeatures(std::uint64_t(host.detectionFlags()));
        setup.detector = CVxHumanDetectorManager::detectorFor(entry, index, selector, false);
    }
    setup.description = context->description();
    setup.hostIntSetting = host.detectorIntSetting();
    setup.hostFloatSetting = host.detectorFloatSetting();
    setup.hostFlags = { host.takeDetectorSwitch5Request(), host.detectorSwitch6(), host.detectorSwitch7() };
    setup.context = context;
    return setup;
}

// Gives the turn of the detection frame as 0 to 3 quarter turns, from its physical angle less its
// display rotation. A physical angle of 90 with rotation 0 gives 450, then 90, so 1. Mirrored, the
// angle runs the other way: 720 - 90 is 630, then 270, so 3.
std::int32_t CVxARScene::OrientationOf(IVxVideoFrame* detectionFrame)
{
    const std::int32_t physical = detectionFrame->GetProperty("phys-orient").toInt();
    const bool mirrored = detectionFrame->GetProperty("fliphorizontally").toBool();
    const std::int32_t rotation = detectionFrame->GetDisplayRotation();
    const std::int32_t angle = mirrored ? 720 - physical - 90 * rotation : physical - 90 * rotation + 360;
    // Quarter turns; any other angle counts as upright.
    const std::int32_t degrees = ((angle % 360) + 360) % 360;
    return degrees % 90 == 0 ? degrees / 90 : 0;
}

VxResult CVxARScene::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* effectContext, std::int32_t)
{
    CVxElapsedTimer clock;
    clock.start();
    auto* context = dynamic_cast<CVxARSceneContext*>(effectContext);
    IVxVideoFrame* input = inputs[0];
    if (!context) {
        // Without a scene context there is no clock, description or detection to work with, so the
        // input is shown as it is.
        Copy(input, output);
        return VxResultSuccess;
    }
    SVxARSceneFrameState state;
    PrepareFrameState(output, settings, context, &state);
    RememberContext(context);

    const bool singleBuffer = settings->GetBooleanParam(kSingleBufferMode);
    // CanDetect stands first on purpose: it gives the notice about a missing model even when this
    // frame needs no detection. The other way round, the && would skip the call.
    const bool detects = CanDetect(state) && state.detectionNeeded;
    CVxComPtr<IVxVideoFrame> detectionFrame;
    // Single buffer mode draws on the picture of the detection frame, so it needs that frame even
    // if nothing is detected.
    if (detects || singleBuffer)
        detectionFrame = context->detectionSettings().detectionFrame();
    if (singleBuffer && !detectionFrame) {
        Copy(input, output);
        return VxResultSuccess;
    }
    // The detection reads the state while this thread goes on; it is waited for before the
    // state's faces are used.
    if (detects && detectionFrame) {
        if (singleBuffer)
            RequestDetection(detectionFrame.get(), &state, DetectionSetupFor(context));
        else
            DetectHumans(detectionFrame.get(), &state, DetectionSetupFor(context));
    }
    if (detectionFrame) {
        state.orientation = OrientationOf(detectionFrame.get());
        detectionFrame->GetImagePosition(&state.detectionImagePosition);
        // An odd number of quarter turns between the two frames swaps width and height: rotations
        // 0 and 1 give 3, which is odd, while 3 and 1 give 6. The 4 keeps the sum positive; -1 % 2
        // is -1 and would miss the swap.
        if ((output->GetDisplayRotation() - detectionFrame->GetDisplayRotation() + 4) % 2 == 1)
            std::swap(state.detectionImagePosition.width, state.detectionImagePosition.height);
    }
    // Made before the wait, so that this work can go on while the detection runs.
    const CVxComPtr<IVxVideoFrame> singleBufferImage
        = singleBuffer ? MakeSingleBufferImage(detectionFrame.get(), state) : CVxComPtr<IVxVideoFrame>();
    WaitForDetection();
    // Depends on the need, not on a detector having run, so a listener is also called when the
    // model or the detection frame was missing.
    if (state.detectionNeeded)
        ReportFaces(state, context);
    // Not released before the wait above, because the detection may read the frame until then.
    detectionFrame.reset();

    SVxARSceneEventFrame eventFrame;
    eventFrame.time = state.sceneTimeMs;
    eventFrame.detection = &state.detection;
    // The event frame only points to this list and to the detection, so both must stay alive until
    // evaluateEvents returns.
    std::vector<std::int32_t> posed;
    for (const auto& pose : state.facePoses)
        posed.push_back(pose.first);
    eventFrame.posedFaceIds = &posed;
    // Has to follow the wait, since it reads the detected faces, and comes before the drawing,
    // where IsEntryTaken asks for the state of each named entry.
    context->evaluateEvents(eventFrame);

    // In this mode the landmarks are the result: the input goes out unchanged and no effect is
    // drawn.
    if (settings->GetBooleanParam(kOutputFaceData)) {
        DumpLandmarks(settings, state);
        Copy(input, output);
        return VxResultSuccess;
    }
    // Starts from the single buffer picture if there is one, otherwise from the input.
    CVxARSceneWorkingImage working(singleBufferImage ? singleBufferImage.get() : input);
    // When advance fails, the latest picture goes to the output and the frame ends, without the
    // later steps and without a render time report. The next two steps do the same.
    if (state.beautyOn && !working.advance(AllocateFrameLike(state), [&](IVxVideoFrame* from, IVxVideoFrame* to) {
            RenderBeauty(state, from, to);
        })) {
        Copy(working.current(), output);
        return VxResultSuccess;
    }
    if (state.advancedBeautyOn
        && !working.advance(AllocateFrameLike(state), [&](IVxVideoFrame* from, IVxVideoFrame* to) {
               CVxComPtr<IVxEffectSettings> advanced;
               // Without a face no settings are made and the picture is copied instead: the new
               // frame becomes the current one, so it must be filled either way.
               if (!state.detection.faces.empty())
                   SetupAdvancedBeautySettings(state, &advanced);
               if (advanced)
                   m_subEffects[AdvancedBeauty]->Render(&from, 1, to, advanced.get(), nullptr, 0);
               else
                   Copy(from, to);
           })) {
        Copy(working.current(), output);
        return VxResultSuccess;
    }
    if (lutApplies(settings) && !working.advance(AllocateFrameLike(state), [&](IVxVideoFrame* from, IVxVideoFrame* to) {
            const CVxComPtr<IVxEffectSettings> lut = CreateSubEffectSettings(Lut);
            // The target has to be filled here too, for the same reason as above.
            if (!lut) {
                Copy(from, to);
                return;
            }
            lut->SetStringParam(100, settings->GetStringParam(kLutPath));
            lut->SetFloatParam(200, settings->GetFloatParam(kLutIntensity));
            m_subEffects[Lut]->Render(&from, 1, to, lut.get(), nullptr, 0);
        })) {
        Copy(working.current(), output);
        return VxResultSuccess;
    }
    // Only the scene pipeline can turn this off, when it takes no entry or gets no frame; no
    // render time is reported then. The fixed pipeline counts as drawn even if it only copies.
    bool drawn = true;
    if (const auto* entries = sceneEntriesOf(context))
        drawn = RenderScenePipeline(state, *entries, &working, output);
    else
        RenderFixedPipeline(state, &working, output);
    IVxARSceneCallback* callback = drawn ? RefreshSceneCallback(context) : nullptr;
    // Nanoseconds become milliseconds: 4500000 gives 4.5. The clock started with the method, so
    // the wait for the detection is included.
    if (callback)
        callback->onRenderTime(float(clock.nsecsElapsed()) / 1e6f);
    return VxResultSuccess;
}

// Collects the steps before running any, because the last one can then draw straight into the
// output. With skin colour and face mesh on, skin colour goes to a new frame and the face mesh
// from there to the output. The order of the blocks below is the order of drawing.
void CVxARScene::RenderFixedPipeline(
    SVxARSceneFrameState& state, CVxARSceneWorkingImage* working, IVxVideoFrame* output)
{
    CVxARSceneContext* context = state.sceneContext;
    using Step = std::function<void(IVxVideoFrame*, IVxVideoFrame*)>;
    std::vector<Step> steps;
    if (state.skinColorOn)
        steps.push_back([&](IVxVideoFrame* from, IVxVideoFrame* to) { RenderSkinColor(state, from, to); });
    const CVxARSceneEffect* makeup = context->defaultEffect(CVxARSceneContext::kMakeup);
    if (state.makeupOn && makeup)
        steps.push_back(
            [&, makeup](IVxVideoFrame* from, IVxVideoFrame* to) { RenderMakeup(state, *makeup, from, to); });
    if (state.shapeBeautificationOn)
        steps.push_back([&](IVxVideoFrame* from, IVxVideoFrame* to) { RenderShapeBeautification(state, from, to); });
    if (state.faceMeshOn)
        steps.push_back([&](IVxVideoFrame* from, IVxVideoFrame* to) { RenderFaceMeshInternal(state, from, to); });
    const CVxARSceneEffect* avatar = context->defaultEffect(CVxARSceneContext::kCustomAvatar);
    if (state.customAvatarOn && avatar)
        steps.push_back(
            [&, avatar](IVxVideoFrame* from, IVxVideoFrame* to) { RenderCustomAvatarEntry(state, *avatar, from, to); });
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i + 1 == steps.size()) {
            steps[i](working->current(), output);
            return;
        }
        if (!working->advance(AllocateFrameLike(state), steps[i])) {
            Copy(working->current(), output);
            return;
        }
    }
    // Reached only without any step, as the loop returns at the last one.
    Copy(working->current(), output);
}

// Decides whether an entry is drawn in this frame. The built-in kinds follow the switches of the
// frame state and ignore the entry's name and state; the others depend on the state that the
// context keeps under their name.
bool CVxARScene::IsEntryTaken(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry)
{
    switch (entry.kind) {
    case EVxARSceneEffectKind::ShapeBeautification:
        return state.shapeBeautificationOn;
    case EVxARSceneEffectKind::Makeup:
        return state.makeupOn;
    case EVxARSceneEffectKind::SkinColor:
        return state.skinColorOn;
    case EVxARSceneEffectKind::CustomAvatar:
        return state.customAvatarOn;
    case EVxARSceneEffectKind::FaceMeshInt:
        return state.faceMeshOn;
    default:
        break;
    }
    // A nameless entry has no state to look up, so it is drawn in every frame.
    if (entry.name.isEmpty())
        return true;
    if (!entry.isPerTargetStateControl()) {
        // The id -1 stands for the state shared by all targets. A missing state counts as switched
        // off.
        const SVxARSceneEffectState* shared = state.sceneContext->effectState(entry.name, -1);
        return shared && !shared->disabled;
    }
    const auto activeFor = [&](std::int32_t id) {
        const SVxARSceneEffectState* own = state.sceneContext->effectState(entry.name, id);
        return own && !own->disabled;
    };
    // One detected face with an active state is enough to draw the entry. With no faces the answer
    // is false, and the same goes for hands below.
    if (entry.targetObjectType() == 0)
        return std::any_of(state.detection.faces.begin(), state.detection.faces.end(),
            [&](const SVxFaceDetection& face) { return activeFor(face.id); });
    if (entry.targetObjectType() == 1)
        return std::any_of(state.detection.hands.begin(), state.detection.hands.end(),
            [&](const SVxHandDetection& hand) { return activeFor(hand.id); });
    return false;
}

// In place means that RenderEntry may get the same frame as source and target, so what is already
// on it stays underneath.
bool CVxARScene::DrawsInPlace(const CVxARSceneEffect& entry)
{
    // A 2D layer cannot tell whether it covers its input, so it always draws on its own frame.
    return entry.kind == EVxARSceneEffectKind::Particle
        || (entry.kind == EVxARSceneEffectKind::SkinColor && entry.inplace);
}

// The casts trust the kind: an entry whose kind does not match its class would be read as the
// wrong type. For in-place entries source and target can be one frame.
void CVxARScene::RenderEntry(
    const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target)
{
    switch (entry.kind) {
    case EVxARSceneEffectKind::Effect2D:
        Render2D(state, static_cast<const CVxARSceneEffect2D&>(entry), source, target);
        break;
    case EVxARSceneEffectKind::Effect3D:
        Render3D(state, static_cast<const CVxARSceneEffect3D&>(entry), source, target);
        break;
    case EVxARSceneEffectKind::Particle:
        RenderParticles(state, static_cast<const CVxARSceneEffectParticle&>(entry), source, target);
        break;
    case EVxARSceneEffectKind::ShapeBeautification:
        RenderShapeBeautification(state, source, target);
        break;
    case EVxARSceneEffectKind::Distortion:
    case EVxARSceneEffectKind::FaceMeshExt:
        RenderSourceEntry(state, static_cast<const CVxARSceneSourceEffect&>(entry), source, target);
        break;
    case EVxARSceneEffectKind::Makeup:
        RenderMakeup(state, entry, source, target);
        break;
    case EVxARSceneEffectKind::SkinColor:
        RenderSkinColor(state, source, target);
        break;
    case EVxARSceneEffectKind::CustomAvatar:
        RenderCustomAvatarEntry(state, entry, source, target);
        break;
    case EVxARSceneEffectKind::FaceMeshInt:
        RenderFaceMeshInternal(state, source, target);
        break;
    }
}

// Draws the taken entries with as few frames as possible. For a 2D layer, particles, a 2D layer
// and particles, the first layer gets its own frame and the first particles draw on it; the second
// layer draws to the output and the last particles on top of that. Returns false when no entry is
// taken or a frame cannot be allocated.
bool CVxARScene::RenderScenePipeline(SVxARSceneFrameState& state,
    const std::vector<std::unique_ptr<CVxARSceneEffect>>& entries, CVxARSceneWorkingImage* working,
    IVxVideoFrame* output)
{
    std::vector<const CVxARSceneEffect*> taken;
    for (const std::unique_ptr<CVxARSceneEffect>& entry : entries)
        if (IsEntryTaken(state, *entry))
            taken.push_back(entry.get());
    if (taken.empty()) {
        Copy(working->current(), output);
        return false;
    }
    // The last entry that needs a frame of its own can use the output, since those after it draw
    // in place on top. It stays -1 when all entries draw in place.
    std::ptrdiff_t lastOwn = -1;
    for (std::size_t k = 0; k < taken.size(); ++k)
        if (!DrawsInPlace(*taken[k]))
            lastOwn = std::ptrdiff_t(k);
    IVxVideoFrame* input = working->current();
    for (std::size_t k = 0; k < taken.size(); ++k) {
        bool inPlace = DrawsInPlace(*taken[k]);
        // True at most once, as the current picture is no longer the input afterwards. If every
        // entry draws in place, the output itself serves as the shared copy and no frame is
        // allocated.
        if (inPlace && working->current() == input) {
            // The input is never drawn on: the in-place entries share one copy of it.
            CVxComPtr<IVxVideoFrame> copy = lastOwn == -1 ? CVxComPtr<IVxVideoFrame>() : AllocateFrameLike(state);
            if (lastOwn != -1 && !copy) {
                Copy(input, output);
                return false;
            }
            IVxVideoFrame* shared = copy ? copy.get() : output;
            Copy(input, shared);
            working->take(shared, copy);
        }
        CVxComPtr<IVxVideoFrame> own;
        IVxVideoFrame* target = nullptr;
        if (inPlace) {
            // By the time an in-place entry comes last, the output already is the current picture:
            // either the last own-frame entry drew there or the shared copy was made there.
            const bool last = k + 1 == taken.size();
            target = last ? output : working->current();
            inPlace = target == working->current();
        } else if (std::ptrdiff_t(k) == lastOwn) {
            target = output;
        } else {
            own = AllocateFrameLike(state);
            if (!own) {
                Copy(working->current(), output);
                return false;
            }
            target = own.get();
        }
        RenderEntry(state, *taken[k], working->current(), target);
        // An in-place entry leaves the current picture where it is; any other target becomes the
        // source of the next entry. For the output, the frame handed over is null.
        if (!inPlace)
            working->take(target, own);
    }
    return true;
}

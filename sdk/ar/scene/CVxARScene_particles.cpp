// The particle step of a scene entry, and the emitters that sit on the eyes or the mouth of each
// face and emit with its blinks or its mouth's opening.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "CVxARSceneEffectParticle.h"
#include "IVxEffectSettings.h"
#include "IVxParticleSystemEffectContext.h"

#include <algorithm>

namespace {

// Every other non-zero particleType is handled as a mouth emitter, since anchorOf and FollowFaces
// compare against this value alone.
constexpr std::int32_t kEyeParticles = 1;

// Gives an empty pointer for a null context, so callers test the result before using it.
CVxComPtr<IVxParticleSystemEffectContext> particleContextOf(IVxEffectContext* context)
{
    IVxParticleSystemEffectContext* particles = nullptr;
    if (context)
        context->QueryInterface(IID_IVxParticleSystemEffectContext, reinterpret_cast<void**>(&particles));
    return CVxComPtr<IVxParticleSystemEffectContext>(particles);
}

// With described false every emitter of the entry goes off; with true each returns to the entry's
// own enabled flag, so one the entry disables stays off.
void switchEmitters(IVxParticleSystemEffectContext* context, const CVxARSceneEffectParticle& entry, bool described)
{
    for (const SVxARSceneEmitterControl& emitter : entry.emitters)
        context->SetEmitterEnabled(emitter.name, described && emitter.enabled);
}

// Landmarks lie as x, y pairs, so index 74 reads floats 148 and 149 and needs at least 150 of
// them. A shorter list gives { 0, 0 }, which callers cannot tell from a real point in the image's
// corner.
std::array<float, 2> landmark(const SVxFaceDetection& face, std::size_t index)
{
    if (face.landmarks.size() < 2 * index + 2)
        return { 0, 0 };
    return { face.landmarks[2 * index], face.landmarks[2 * index + 1] };
}

// The emitter's anchor in pixels of the working image; an eye emitter placed neither left nor
// right sits between the eyes.
std::array<float, 2> anchorOf(const SVxFaceDetection& face, std::int32_t particleType, std::int32_t place)
{
    const auto mid = [](std::array<float, 2> a, std::array<float, 2> b) {
        return std::array<float, 2> { (a[0] + b[0]) / 2, (a[1] + b[1]) / 2 };
    };
    if (particleType == kEyeParticles) {
        if (place == 1)
            return landmark(face, 74);
        if (place == 2)
            return landmark(face, 77);
        return mid(landmark(face, 74), landmark(face, 77));
    }
    return mid(landmark(face, 98), landmark(face, 102));
}

} // namespace

// Fits the whole frame inside the canvas without distortion, as a letterbox does: one axis fills
// the canvas and the other shrinks by the ratio of the aspects.
std::array<float, 2> CVxARScene::MapToCanvas(
    std::array<float, 2> pixel, std::int32_t width, std::int32_t height, float canvasWidth, float canvasHeight)
{
    // The halves are integer divisions, so an odd width of 5 puts the origin at 2. The y
    // difference is reversed because pixels count downwards and the canvas upwards.
    const float x0 = pixel[0] - float(width / 2);
    const float y0 = float(height / 2) - pixel[1];
    // Without usable sizes the aspects cannot be divided, so the centred offset is returned in
    // pixels, unscaled.
    if (width < 1 || height < 1 || canvasWidth <= 0 || canvasHeight <= 0)
        return { x0, y0 };
    const float frameAspect = float(width) / float(height);
    const float canvasAspect = canvasWidth / canvasHeight;
    // A relatively wider frame fills the canvas width. For 1000x500 on a 100x100 canvas, pixel
    // (1000, 0) gives x = 0.5 * 100 = 50 and y = 100 * (1 / 2) * 0.5 = 25.
    if (frameAspect >= canvasAspect)
        return { x0 / float(width) * canvasWidth, canvasHeight * (canvasAspect / frameAspect) * (y0 / float(height)) };
    return { (frameAspect / canvasAspect) * (x0 / float(width)) * canvasWidth, canvasHeight * (y0 / float(height)) };
}

// The context itself serves the face whose id it carries, and each other face gets a child context
// found or made under its id.
void CVxARScene::FollowFaces(
    IVxParticleSystemEffectContext* context, const CVxARSceneEffectParticle& entry, const SVxARSceneFrameState& state)
{
    const std::int32_t width = state.imagePosition.width;
    const std::int32_t height = state.imagePosition.height;
    std::vector<std::int32_t> ids;
    for (const SVxFaceDetection& face : state.detection.faces) {
        ids.push_back(face.id);
        CVxComPtr<IVxParticleSystemEffectContext> own;
        if (context->GetId() == face.id) {
            // own releases its reference when the loop body ends. The context is only borrowed
            // from the caller, so it needs an extra one first.
            context->AddRef();
            own.reset(context);
        } else {
            IVxParticleSystemEffectContext* child = nullptr;
            if (!context->FindChild(face.id, &child) && !context->CreateChild(&child))
                break;
            own.reset(child);
            own->SetId(face.id);
        }
        const float action = face.faceActions[entry.particleType == kEyeParticles ? 0 : 1];
        for (const SVxARSceneEmitterControl& emitter : entry.emitters) {
            // The canvas is taken as the output's size: the context does not tell its own.
            const std::array<float, 2> position = MapToCanvas(
                anchorOf(face, entry.particleType, emitter.place), width, height, float(width), float(height));
            // With the canvas equal to the image both aspects match, and the mapping only
            // recentres: in 1280x720, pixel (0, 0) becomes (-640, 360).
            own->SetEmitterPosition(emitter.name, position.data());
            // A threshold below 1 keeps the divisor positive. When any of these conditions fails
            // the emitter's rate is left as it was.
            if (action > 0 && (emitter.type == 1 || emitter.type == 2) && emitter.threshold < 1) {
                // Type 1 grows with the action above the threshold, type 2 with the action below
                // it. For threshold 0.2, action 0.6, progress 2 and rateGain 1, type 1 gives 2 *
                // 0.4 / 0.8 + 1 = 2 and type 2 gives 0.
                const float excess = emitter.type == 2 ? emitter.threshold - action : action - emitter.threshold;
                own->SetEmitterRateScale(
                    emitter.name, emitter.progress * excess / (1 - emitter.threshold) + emitter.rateGain);
            }
        }
    }
    // The face this context followed is not in the frame: -1 marks it as following none, and its
    // emitters go off.
    const std::int32_t owner = context->GetId();
    if (owner >= 0 && std::find(ids.begin(), ids.end(), owner) == ids.end()) {
        context->SetId(-1);
        switchEmitters(context, entry, false);
    }
    context->KeepChildren(ids);
}

void CVxARScene::RenderParticles(const SVxARSceneFrameState& state, const CVxARSceneEffectParticle& entry,
    IVxVideoFrame* source, IVxVideoFrame* target)
{
    const CVxARSceneContext::ContextList* contexts
        = state.sceneContext ? state.sceneContext->subEffectContexts(&entry) : nullptr;
    if (!contexts || contexts->empty()) {
        Copy(source, target);
        return;
    }
    if (entry.particleType != 0 && state.detection.faces.empty()) {
        // The faces have gone: the contexts that followed one stop emitting.
        for (const CVxComPtr<IVxEffectContext>& context : *contexts) {
            const CVxComPtr<IVxParticleSystemEffectContext> particles = particleContextOf(context.get());
            if (!particles || particles->GetId() < 0)
                break;
            particles->SetId(-1);
            switchEmitters(particles.get(), entry, false);
        }
        Copy(source, target);
        return;
    }
    // operator[] inserts 0 for an entry not seen before, so its first render counts as turned even
    // at orientation 0, where 0 is compared with 1. The comparison must come before the store
    // below.
    const bool turned = m_particleOrientations[&entry] != state.orientation + 1;
    m_particleOrientations[&entry] = state.orientation + 1;
    const CVxComPtr<IVxEffectSettings> settings = CreateSubEffectSettings(Storyboard);
    if (!settings) {
        Copy(source, target);
        return;
    }
    // An orientation with no source, or an empty one, leaves the string parameter unset.
    const auto described = entry.sources.find(state.orientation);
    if (described != entry.sources.end() && !described->second.isEmpty())
        settings->SetStringParam(100, state.scenePath + described->second);
    ApplyEntryTime(&entry, -1, state, settings.get());
    const bool inPlace = source == target;
    CVxComPtr<IVxVideoFrame> regionFrame;
    // The source has already been copied into the target when this fails, so returning still
    // leaves a picture there.
    if (!MakeRegionFrame(state, entry, source, target, &regionFrame))
        return;
    IVxVideoFrame* destination = regionFrame ? regionFrame.get() : target;
    for (const CVxComPtr<IVxEffectContext>& context : *contexts) {
        const CVxComPtr<IVxParticleSystemEffectContext> particles = particleContextOf(context.get());
        // Positions and rates are set before the render call below that draws with them.
        if (particles && entry.particleType != 0)
            FollowFaces(particles.get(), entry, state);
        if (particles && turned)
            switchEmitters(particles.get(), entry, true);
        m_subEffects[Particle]->Render(&source, 1, destination, settings.get(), context.get(), inPlace ? 1 : 0);
    }
    // The contexts drew into the separate region frame, so target receives their result only here.
    if (regionFrame)
        BlendThroughRegion(state, entry.regions, entry.regionalFeatherWidth, source, regionFrame.get(), target);
}

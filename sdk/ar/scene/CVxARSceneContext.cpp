/*
 * Holds what one use of an AR scene keeps between frames: a description borrowed from the shared
 * registry, the contexts of its sub-effects, and the event, effect and animation state built from
 * it. loadDescription() swaps the scene by tearing the old one down before it acquires the next.
 * Internal contexts and default effects are made on demand by kind and outlive a scene change.
 * OnReset() rebuilds the state of the same scene, while OnCleanup() lets everything go, after
 * which loads and event calls do nothing.
 */
#include "CVxARSceneContext_p.h"

#include "CVxARSceneAudioPlayer.h"
#include "CVxARSceneBuiltinEffects.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneEffectParticle.h"
#include "CVxARSceneRegistry.h"
#include "CVxCustomAvatarContext_p.h"
#include "CVxFileInfo.h"
#include "CVxMakeupContext.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CQelContext.h"
#include "IVxARSceneEffectHost.h"
#include "IVxEffectSettings.h"
#include "IVxParticleSystemEffectContext.h"
#include "IVxVideoEffect.h"
#include "VxResolveStoryboardResource.h"

#include <limits>

namespace {

// The 'ar scene' effect's sub-effect that renders a description kind; null for kinds it has none for.
const char* subEffectNameOf(EVxARSceneEffectKind kind)
{
    // A null name is no error: createSubEffectContexts() then stores an empty list for the
    // sub-effect.
    switch (kind) {
    case EVxARSceneEffectKind::Effect2D:
        return "storyboard";
    case EVxARSceneEffectKind::Effect3D:
        return "storyboard3d";
    case EVxARSceneEffectKind::Particle:
        return "particle";
    case EVxARSceneEffectKind::Distortion:
        return "general warp";
    case EVxARSceneEffectKind::FaceMeshExt:
        return "face mesh external";
    default:
        return nullptr;
    }
}

// These kinds are reached through ensureInternalContexts(); subEffectNameOf() has no name for
// them.
const char* internalSubEffectNameOf(std::int32_t kind)
{
    switch (kind) {
    case CVxARSceneContext::kMakeup:
        return "makeup";
    case CVxARSceneContext::kSkinColor:
        return "skin color";
    case CVxARSceneContext::kCustomAvatar:
        return "custom avatar";
    default:
        return nullptr;
    }
}

// The effects are made without an owner, so code that receives one must not follow its owner
// pointer.
std::unique_ptr<CVxARSceneEffect> makeDefaultEffect(std::int32_t kind)
{
    switch (kind) {
    case CVxARSceneContext::kMakeup:
        return std::make_unique<CVxARSceneEffectMakeup>();
    case CVxARSceneContext::kSkinColor:
        return std::make_unique<CVxARSceneEffectSkinColor>();
    case CVxARSceneContext::kCustomAvatar:
        return std::make_unique<CVxARSceneEffectCustomAvatar>();
    default:
        return nullptr;
    }
}

CVxComPtr<IVxEffectContext> newContextOf(IVxVideoEffect* effect, bool creationFlag)
{
    // The returned pointer takes over the reference the call handed out. On a failure code the
    // pointer is dropped, whatever the call left in it.
    IVxEffectContext* made = nullptr;
    if (!effect || effect->CreateEffectContext(creationFlag, &made) < 0)
        made = nullptr;
    return CVxComPtr<IVxEffectContext>(made);
}

// A 3D sub-effect's render that evaluates without drawing.
constexpr std::int32_t kEvaluateOnlyRenderFlags = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kSceneFileParamId = 100;
constexpr std::int64_t kPrimingDuration = 1000000;

} // namespace

CVxARSceneContext::CVxARSceneContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
    , m_eventManager(std::make_unique<CVxARSceneEventManager>(this))
{
}

CVxARSceneContext::~CVxARSceneContext() = default;

VxResult CVxARSceneContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxARSceneContext))
        return VxGetInterface(static_cast<IVxARSceneContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxARSceneContext::SetDetectionFrame(IVxVideoFrame* frame)
{
    m_detectionSettings.setDetectionFrame(frame);
}

void CVxARSceneContext::SetDetectionFlags(std::int32_t flags)
{
    m_detectionSettings.setDetectionFlags(flags);
}

void CVxARSceneContext::SetStatusListener(IUnknown* listener)
{
    m_detectionSettings.setStatusListener(listener);
}

CVxComPtr<IVxARSceneCallback> CVxARSceneContext::callback() const
{
    // The listener is asked anew on each call, so a replaced one takes effect at once. One without
    // the callback interface gives null, just like no listener.
    const CVxComPtr<IUnknown> listener = m_detectionSettings.statusListener();
    IVxARSceneCallback* found = nullptr;
    if (!listener || listener->QueryInterface(IID_IVxARSceneCallback, reinterpret_cast<void**>(&found)) < 0)
        return CVxComPtr<IVxARSceneCallback>();
    return CVxComPtr<IVxARSceneCallback>(found);
}

void CVxARSceneContext::RequestDetectorSwitch5()
{
    m_detectionSettings.requestDetectorSwitch5();
}

void CVxARSceneContext::RequestSkinColorUpdate()
{
    m_detectionSettings.requestSkinColorUpdate();
}

void CVxARSceneContext::SetDetectorSwitch6(bool on)
{
    m_detectionSettings.setDetectorSwitch6(on);
}

void CVxARSceneContext::SetDetectorSwitch7(bool on)
{
    m_detectionSettings.setDetectorSwitch7(on);
}

void CVxARSceneContext::Refresh(std::int32_t flags)
{
    // The bits are independent: 1 asks for the scene again, 2 for the makeup, and 3 for both. The
    // scene request is only noted here; loadDescription() acts on it.
    if (flags & 1)
        m_detectionSettings.requestReload();
    if (!(flags & 2))
        return;
    CVxComPtr<CVxMakeupContext> makeup;
    {
        // The pointer is copied under the lock and used outside it. The copy keeps the makeup
        // context alive if OnCleanup() drops it meanwhile, and no foreign code runs with the lock
        // held.
        const std::lock_guard<std::mutex> lock(m_makeupLock);
        makeup = m_makeup;
    }
    if (makeup)
        makeup->requestReload();
}

void CVxARSceneContext::SetDetectorFloatSetting(float value)
{
    m_detectionSettings.setDetectorFloatSetting(value);
}

void CVxARSceneContext::SetDetectorIntSetting(std::int32_t value)
{
    m_detectionSettings.setDetectorIntSetting(value);
}

bool CVxARSceneContext::IsCapabilitySupported(std::int32_t capability)
{
    // Capability 0 is the only one answered by a query; every other number gives false.
    return capability == 0 && CQelContext::IsComputeShaderSupported();
}

void CVxARSceneContext::loadDescription(IVxARSceneEffectHost* effect, const CVxString& path, bool* changed)
{
    if (changed)
        *changed = false;
    // A released context holds nothing again: what it took now would never be given back.
    if (!m_eventManager)
        return;
    // The request is taken first, so it is used up even when the path differs too; left pending,
    // it would force a second load on the next call. The same path without a request returns here,
    // as does an empty path while nothing is loaded.
    if (!m_detectionSettings.takeReloadRequest() && path == m_descriptionPath)
        return;
    if (changed)
        *changed = true;
    // Nothing may use the description once it went back to the registry that gave it.
    m_eventManager->setDescription(nullptr);
    // Must run while m_registry is still the one that lent the description, because the assignment
    // below replaces it.
    releaseSubEffectContexts();
    m_audioPlayer = effect ? effect->audioPlayer() : nullptr;
    m_registry = effect ? effect->registry() : nullptr;
    m_timeOrigin = -1;
    // Stops the old scene's audio even when no new scene follows.
    if (m_audioPlayer)
        m_audioPlayer->setAudios({}, CVxString());
    m_effectStates.clear();
    m_animationRecords.clear();
    // m_descriptionPath is empty at this point. A call that failed for want of a registry is
    // therefore tried again with the same path.
    if (path.isEmpty() || !m_registry)
        return;

    m_description = acquireDescription(path);
    m_descriptionPath = path;
    // Needed before the contexts are made, since priming a 3D context resolves its scene file
    // against this folder.
    m_descriptionFolder = CVxFileInfo(path).path();
    createSubEffectContexts(effect);
    m_eventManager->setDescription(m_description);
    if (m_audioPlayer)
        m_audioPlayer->setAudios(m_description->audios(), m_descriptionFolder);
    m_effectStates.build(m_description);
    m_animationRecords.build(m_description);
}

// Never returns null, so callers use the result unchecked. The result carries one use, which
// releaseSubEffectContexts() gives back with put().
CVxARSceneDescription* CVxARSceneContext::acquireDescription(const CVxString& path)
{
    CVxSharedObjectRegistry<CVxARSceneDescription>& descriptions = m_registry->descriptions();
    // A description another use registered and gave back between the two steps is loaded again.
    for (;;) {
        if (CVxARSceneDescription* registered = descriptions.acquire(path))
            return registered;
        if (CVxARSceneDescription* added
            = descriptions.addOrAcquire(path, CVxARSceneDescription::load(m_registry, path)))
            return added;
    }
}

void CVxARSceneContext::createSubEffectContexts(IVxARSceneEffectHost* effect)
{
    for (const auto& sub : m_description->effects()) {
        if (m_subEffectContexts.count(sub.get()))
            continue;
        // The entry is made before the context, so a sub-effect whose context fails keeps an empty
        // list. Lookups can then tell it from an effect this scene does not have.
        ContextList& list = m_subEffectContexts[sub.get()];
        if (CVxComPtr<IVxEffectContext> context = createSubEffectContext(effect, *sub))
            list.push_back(std::move(context));
    }
}

CVxComPtr<IVxEffectContext> CVxARSceneContext::createSubEffectContext(
    IVxARSceneEffectHost* effect, const CVxARSceneEffect& sub)
{
    const char* name = subEffectNameOf(sub.kind);
    IVxVideoEffect* subEffect = name && effect ? effect->subEffect(name) : nullptr;
    // A missing name, host or sub-effect all arrive here as null and give a null context.
    CVxComPtr<IVxEffectContext> context = newContextOf(subEffect, GetCreationFlag());
    if (!context)
        return context;
    // Only a context made with the creation flag set is primed; others load their scene when first
    // rendered.
    if (sub.kind == EVxARSceneEffectKind::Effect3D && GetCreationFlag())
        primeThreeDContext(subEffect, context.get(), static_cast<const CVxARSceneEffect3D&>(sub));
    if (sub.kind == EVxARSceneEffectKind::Particle) {
        IVxParticleSystemEffectContext* system = nullptr;
        if (context->QueryInterface(IID_IVxParticleSystemEffectContext, reinterpret_cast<void**>(&system)) >= 0
            && system) {
            const CVxComPtr<IVxParticleSystemEffectContext> held(system);
            system->SetId(-1);
            // The switches are set once, when the context is made. Emitters the description does
            // not list are left as they are.
            for (const SVxARSceneEmitterControl& emitter : static_cast<const CVxARSceneEffectParticle&>(sub).emitters)
                system->SetEmitterEnabled(emitter.name, emitter.enabled);
        }
    }
    return context;
}

// A realtime use starts loading its scene at once: the render loads the description into the new
// context and asks for its preload without drawing.
void CVxARSceneContext::primeThreeDContext(
    IVxVideoEffect* effect, IVxEffectContext* context, const CVxARSceneEffect3D& sub)
{
    IVxEffectSettings* made = nullptr;
    // Priming is optional: without settings the caller keeps the context and its scene simply
    // loads later.
    if (effect->CreateEffectSettings(&made) < 0 || !made)
        return;
    const CVxComPtr<IVxEffectSettings> settings(made);
    settings->SetStringParam(kSceneFileParamId, VxResolveStoryboardResource({ m_descriptionFolder, false }, sub.source));
    settings->SetTimes(0, 0, kPrimingDuration);
    effect->Render(nullptr, 0, nullptr, settings.get(), context, kEvaluateOnlyRenderFlags);
}

// Contexts go first and the description last, because the map's keys point into the description. A
// description is only held together with the registry it came from, so m_registry needs no check.
// A second call finds nothing to release.
void CVxARSceneContext::releaseSubEffectContexts()
{
    for (auto& entry : m_subEffectContexts) {
        for (const CVxComPtr<IVxEffectContext>& context : entry.second)
            context->Cleanup(nullptr, nullptr, nullptr);
    }
    m_subEffectContexts.clear();
    if (m_description) {
        m_registry->descriptions().put(m_description);
        m_description = nullptr;
        // Cleared so that the same path is loaded again instead of being taken for unchanged.
        m_descriptionPath = CVxString();
    }
}

void CVxARSceneContext::ensureDefaultEffect(std::int32_t kind)
{
    // Made once per kind and then kept until cleanup. A kind without a default stores null, which
    // defaultEffect() returns just as it does for a kind never asked for.
    std::unique_ptr<CVxARSceneEffect>& effect = m_defaultEffects[kind];
    if (!effect)
        effect = makeDefaultEffect(kind);
}

const CVxARSceneEffect* CVxARSceneContext::defaultEffect(std::int32_t kind) const
{
    auto found = m_defaultEffects.find(kind);
    return found == m_defaultEffects.end() ? nullptr : found->second.get();
}

void CVxARSceneContext::ensureInternalContexts(IVxARSceneEffectHost* effect, std::int32_t kind)
{
    // An entry blocks another attempt even if its list is empty, so a context that could not be
    // made is not tried again each time. OnCleanup() clears the entries.
    if (m_internalContexts.count(kind))
        return;
    ContextList& list = m_internalContexts[kind];
    const char* name = internalSubEffectNameOf(kind);
    if (CVxComPtr<IVxEffectContext> context
        = newContextOf(name && effect ? effect->subEffect(name) : nullptr, GetCreationFlag()))
        list.push_back(std::move(context));
    if (kind != kMakeup || list.empty())
        return;
    // Takes a reference of its own beside the list's. Refresh() can then reach the makeup context
    // through m_makeup and its lock without touching m_internalContexts, which has none.
    const CVxComPtr<CVxMakeupContext> makeup = VxComRetain(dynamic_cast<CVxMakeupContext*>(list.front().get()));
    const std::lock_guard<std::mutex> lock(m_makeupLock);
    m_makeup = makeup;
}

const CVxARSceneContext::ContextList* CVxARSceneContext::subEffectContexts(const CVxARSceneEffect* effect) const
{
    // Null means the effect is not part of this scene; an empty list means that no context could
    // be made for it.
    auto found = m_subEffectContexts.find(effect);
    return found == m_subEffectContexts.end() ? nullptr : &found->second;
}

const CVxARSceneContext::ContextList* CVxARSceneContext::internalContexts(std::int32_t kind) const
{
    auto found = m_internalContexts.find(kind);
    return found == m_internalContexts.end() ? nullptr : &found->second;
}

bool CVxARSceneContext::areThreeDContextsPreloaded() const
{
    // With no scene there is nothing to be ready, so the answer is false; a scene without 3D
    // sub-effects gives true.
    if (!m_description)
        return false;
    for (const auto& sub : m_description->effects()) {
        if (sub->kind != EVxARSceneEffectKind::Effect3D)
            continue;
        const ContextList* list = subEffectContexts(sub.get());
        // A sub-effect without a context can never finish loading, so it is reported and left out
        // instead of holding up the scene. With one such and two preloaded ones the result is
        // true.
        if (!list || list->empty()) {
            CVxMessageLogger().warning("Invalid context for effect %s", sub->name.toUtf8().constData());
            continue;
        }
        const auto* scene = dynamic_cast<const CVxStoryboard3DEffectContext*>(list->front().get());
        // A context of another class counts as not preloaded.
        if (!scene || !scene->isPreloaded())
            return false;
    }
    return true;
}

bool CVxARSceneContext::isCustomAvatarPreloaded() const
{
    // Unlike in the 3D check, a missing context gives false here.
    const ContextList* list = internalContexts(kCustomAvatar);
    const auto* avatar
        = list && !list->empty() ? dynamic_cast<const CVxCustomAvatarContext*>(list->front().get()) : nullptr;
    return avatar && avatar->isScenePreloaded();
}

SVxARSceneEffectState* CVxARSceneContext::effectState(const CVxString& name, std::int32_t objectId)
{
    return m_effectStates.state(name, objectId);
}

void CVxARSceneContext::setEffectDisabled(
    const CVxString& name, const std::vector<std::int32_t>& objectIds, bool disabled, std::int32_t time)
{
    m_effectStates.setDisabled(name, objectIds, disabled, time);
}

void CVxARSceneContext::changeAnimation(const CVxString& effectName, const std::vector<std::int32_t>& objectIds,
    const CVxString& objectName, const CVxString& animationName, std::int32_t start)
{
    // Without a scene the request is dropped silently; the warning is kept for a name the loaded
    // scene lacks.
    if (!m_description)
        return;
    if (!m_animationRecords.change(effectName, objectIds, objectName, animationName, start))
        CVxMessageLogger().warning("Invalid effect3D name: %s", effectName.toUtf8().constData());
}

VxARSceneAnimationList* CVxARSceneContext::animationList(const CVxARSceneEffect3D* effect, std::int32_t objectId)
{
    // The list belongs to the records. The pointer holds until they are next built or cleared,
    // which a scene change, a reset and a cleanup all do.
    return m_animationRecords.list(effect, objectId);
}

void CVxARSceneContext::stopAllMusic()
{
    if (!m_description || !m_audioPlayer)
        return;
    // Sounds are passed along as well, but the player ignores names that are not music, so a sound
    // already playing is not stopped. The names come from the description, so this must run before
    // it is given back.
    for (const auto& audio : m_description->audios())
        m_audioPlayer->stopMusic(audio->name);
}

void CVxARSceneContext::evaluateEvents(const SVxARSceneEventFrame& frame)
{
    // The event manager is gone after OnCleanup(), and the call then does nothing.
    if (m_eventManager)
        m_eventManager->evaluateFrame(frame);
}

void CVxARSceneContext::restartEvents()
{
    if (m_eventManager)
        m_eventManager->restart();
}

template <typename Operation> void CVxARSceneContext::forEachContext(Operation operation)
{
    // The lists hold no null, since only contexts that were really made are added. The operation
    // must not add or remove contexts, which would upset the loops over both maps.
    for (auto& entry : m_subEffectContexts)
        for (const CVxComPtr<IVxEffectContext>& context : entry.second)
            operation(*context);
    for (auto& entry : m_internalContexts)
        for (const CVxComPtr<IVxEffectContext>& context : entry.second)
            operation(*context);
}

void CVxARSceneContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    stopAllMusic();
    forEachContext([&](IVxEffectContext& context) { context.Reset(argument1, argument2, argument3); });
    // Building again from the same description discards the changes made by setEffectDisabled()
    // and changeAnimation(). Without a scene the animation records just end up empty.
    m_effectStates.build(m_description);
    m_animationRecords.build(m_description);
    m_timeOrigin = -1;
}

void CVxARSceneContext::OnCleanup(void*, void*, void*)
{
    // Comes first because it needs the description, which the next call returns to the registry.
    stopAllMusic();
    releaseSubEffectContexts();
    for (auto& entry : m_internalContexts)
        for (const CVxComPtr<IVxEffectContext>& context : entry.second)
            context->Cleanup(nullptr, nullptr, nullptr);
    m_internalContexts.clear();
    CVxComPtr<CVxMakeupContext> makeup;
    {
        const std::lock_guard<std::mutex> lock(m_makeupLock);
        // Swapped out under the lock, so that the reference is released only when makeup leaves
        // scope, after the lock is free.
        makeup.swap(m_makeup);
    }
    // This is final: no method makes another manager, and loadDescription() takes its absence as
    // the sign of a released context.
    m_eventManager.reset();
    m_effectStates.clear();
    m_animationRecords.clear();
    m_defaultEffects.clear();
    m_detectionSettings.releaseDetectorEntry(true);
    m_detectionSettings.releaseDetectorEntry(false);
}

void CVxARSceneContext::OnReleaseCachedResources(void* argument1, void* argument2, void* argument3)
{
    // The contexts stay in their lists and the scene stays loaded; only what each context cached
    // is asked to go.
    forEachContext(
        [&](IVxEffectContext& context) { context.ReleaseCachedResources(argument1, argument2, argument3); });
}

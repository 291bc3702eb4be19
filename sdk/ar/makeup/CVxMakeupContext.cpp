/*
 * Keeps the makeup packages and the custom makeup of one effect use in step with its settings, and
 * answers the effect's reads from what is loaded. An update runs in a fixed order: a pending
 * reload empties the slots, the registry is settled, then the packages and last the custom makeup
 * are followed. Descriptions are borrowed from the registry and put back on unload, while the
 * contexts that draw their layers belong to this object and are keyed by layer address. A slot
 * therefore has to drop its contexts before it gives its description back.
 */
#include "CVxMakeupContext.h"

#include "CVxCustomMakeupDescription.h"
#include "CVxMakeupDescription.h"
#include "CVxMakeupDescriptionEffect.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxMakeupEffectLayer.h"
#include "CVxMakeupRegistry.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxMakeupLayerTypes.h"
#include "VxMakeupSubContexts.h"
#include "VxResolveStoryboardResource.h"

CVxMakeupContext::CVxMakeupContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

// The body runs before the members are destroyed, so m_registry still exists when the descriptions
// are put back. Passing false releases the contexts without calling Cleanup on them.
CVxMakeupContext::~CVxMakeupContext()
{
    // A context released without its one-time release still gives its descriptions back.
    unloadAll(false);
}

void CVxMakeupContext::UpdateFromSettings(IVxMakeupEffectHost* effect, IVxEffectSettings* settings)
{
    // Exclusive for the whole update: unloading can invalidate the layer sets and contexts that
    // readers hold as plain pointers.
    const std::unique_lock<std::shared_mutex> lock(m_lock);
    // An emptied slot has an empty path, so the comparison in loadPackage() sees a difference and
    // loads the package again even though the setting did not change.
    if (takeReloadRequest())
        unloadAll(true);
    useRegistry(effect);
    const SSubEffects subEffects { effect->SubEffect("storyboard3d"), effect->SubEffect("storyboard"),
        effect->SubEffect("general warp") };
    // The registry is null when the host's shared state is of another type; the custom makeup does
    // not need it and is still followed.
    if (m_registry)
        updatePackages(effect, settings, subEffects);
    updateCustomMakeup(settings, subEffects);
}

void CVxMakeupContext::updatePackages(
    IVxMakeupEffectHost* effect, IVxEffectSettings* settings, const SSubEffects& subEffects)
{
    const CVxString full = settings->GetStringParam(800);
    bool changed = false;
    if (!full.isEmpty()) {
        // The single-feature slots are emptied before the full package loads.
        // createLayerContexts() skips a feature that already has contexts, so the opposite order
        // would leave the full package without contexts for those features. The other branch
        // empties the compound slot first for the same reason.
        for (const SVxMakeupType& type : VxMakeupTypes())
            changed = loadPackage(type.packageSlot, CVxString(), subEffects) || changed;
        // loadPackage() stands on the left of || so that it runs even when an earlier slot has
        // already set changed.
        changed = loadPackage(kVxMakeupCompoundSlot, full, subEffects) || changed;
    } else {
        changed = loadPackage(kVxMakeupCompoundSlot, CVxString(), subEffects);
        for (const SVxMakeupType& type : VxMakeupTypes())
            changed = loadPackage(type.packageSlot, settings->GetStringParam(type.packageIdParam), subEffects) || changed;
    }
    if (changed && GetCreationFlag())
        effect->ClearSceneCaches();
}

bool CVxMakeupContext::takeReloadRequest()
{
    // Reading and clearing under one lock means that a request arriving afterwards is kept for the
    // next update, while several arriving before it lead to a single reload.
    const std::lock_guard<std::mutex> lock(m_reloadLock);
    const bool requested = m_reloadRequested;
    m_reloadRequested = false;
    return requested;
}

void CVxMakeupContext::requestReload()
{
    const std::lock_guard<std::mutex> lock(m_reloadLock);
    m_reloadRequested = true;
}

void CVxMakeupContext::useRegistry(IVxMakeupEffectHost* effect)
{
    const std::shared_ptr<CVxMakeupRegistry> registry = std::dynamic_pointer_cast<CVxMakeupRegistry>(
        effect->SharedState([] { return std::make_shared<CVxMakeupRegistry>(); }));
    // Going on from here with a null m_registry is harmless to unloadAll(): without a registry no
    // slot was ever filled, and unloadPackage() returns early for an empty slot.
    if (registry == m_registry)
        return;
    // Descriptions go back to the registry they came from.
    unloadAll(true);
    m_registry = registry;
}

bool CVxMakeupContext::loadPackage(std::int32_t slot, const CVxString& path, const SSubEffects& subEffects)
{
    // Also covers an empty slot asked for an empty path. With "a" loaded, "a" returns false here,
    // while "" unloads the slot and returns true.
    if (path == m_slots[std::size_t(slot)].path)
        return false;
    unloadPackage(slot, true);
    if (path.isEmpty())
        return true;
    CVxMakeupDescription* description = m_registry->descriptions().acquire(path);
    if (!description) {
        std::unique_ptr<CVxMakeupDescription> loaded = CVxMakeupDescription::load(m_registry.get(), path, slot);
        // Not read: the path stays unknown, so the next update tries again.
        if (!loaded)
            return true;
        description = m_registry->addOrAcquire(path, std::move(loaded));
    }
    if (description)
        adopt(slot, path, description, subEffects);
    return true;
}

void CVxMakeupContext::adopt(
    std::int32_t slot, const CVxString& path, CVxMakeupDescription* description, const SSubEffects& subEffects)
{
    // A registered description keeps the type of the slot it was first read for, so the same path
    // set on a different slot ends here. It is put back to balance the acquire, and the slot stays
    // empty.
    if (description->packageType() != slot) {
        m_registry->descriptions().put(description);
        CVxMessageLogger().warning() << "Mismatch for cached package type " << description->packageType() << " and "
                                     << slot;
        return;
    }
    // Path and description are stored together and cleared together, so a slot with a path has a
    // description too.
    m_slots[std::size_t(slot)] = { description, path, description->folder() };
    createLayerContexts(slot, subEffects);
}

void CVxMakeupContext::createLayerContexts(std::int32_t slot, const SSubEffects& subEffects)
{
    const SSlot& loaded = m_slots[std::size_t(slot)];
    for (const std::unique_ptr<CVxMakeupDescriptionEffect>& effect : loaded.description->effects()) {
        const std::int32_t index = CVxMakeupRegistry::layerIndex(effect->id());
        // The first loaded effect of a feature owns its contexts.
        if (index < 0 || !m_layerContexts[std::size_t(index)].empty())
            continue;
        for (const std::unique_ptr<CVxMakeupEffectLayer>& layer : effect->layers()) {
            // A layer without a context gets no entry, and layerContext() then returns null for
            // it.
            if (CVxComPtr<IVxEffectContext> context = createLayerContext(*layer, loaded.folder, subEffects))
                m_layerContexts[std::size_t(index)].emplace(layer.get(), std::move(context));
        }
    }
}

CVxComPtr<IVxEffectContext> CVxMakeupContext::createLayerContext(
    const CVxMakeupEffectLayer& layer, const CVxString& folder, const SSubEffects& subEffects)
{
    const bool realtime = GetCreationFlag();
    switch (layer.kind()) {
    case VxMakeupLayer3D: {
        // A scene outside its package is refused (and logged) by the resolver.
        const CVxString path = VxResolveStoryboardResource({ folder, false }, layer.source());
        return path.isEmpty() ? CVxComPtr<IVxEffectContext>()
                              : VxMakeMakeupSceneContext(subEffects.scene, realtime, path);
    }
    case VxMakeupLayer2D:
        return VxMakeMakeupSubContext(subEffects.storyboard, realtime);
    case VxMakeupLayerDistortion:
        return VxMakeMakeupSubContext(subEffects.warp, realtime);
    // Other kinds are given no context of their own.
    default:
        return {};
    }
}

void CVxMakeupContext::unloadPackage(std::int32_t slot, bool cleanUp)
{
    SSlot& loaded = m_slots[std::size_t(slot)];
    if (!loaded.description)
        return;
    for (const std::unique_ptr<CVxMakeupDescriptionEffect>& effect : loaded.description->effects()) {
        const std::int32_t index = CVxMakeupRegistry::layerIndex(effect->id());
        if (index < 0)
            continue;
        LayerContexts& contexts = m_layerContexts[std::size_t(index)];
        for (auto entry = contexts.begin(); entry != contexts.end();) {
            // Another slot's effect may own the contexts of this feature, as only the first one
            // loaded makes them. Only entries whose layer belongs to this effect are removed.
            if (entry->first->effect() != effect.get()) {
                ++entry;
                continue;
            }
            if (cleanUp)
                entry->second->Cleanup(nullptr, nullptr, nullptr);
            // erase() returns the entry after the removed one; incrementing the old iterator would
            // be invalid.
            entry = contexts.erase(entry);
        }
    }
    // The pointer is copied because resetting the slot clears it. The put comes last, since the
    // loop above still reads the description's effects and layers, which may not outlive it.
    CVxMakeupDescription* description = loaded.description;
    loaded = SSlot();
    m_registry->descriptions().put(description);
}

void CVxMakeupContext::unloadAll(bool cleanUp)
{
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot)
        unloadPackage(slot, cleanUp);
}

void CVxMakeupContext::updateCustomMakeup(IVxEffectSettings* settings, const SSubEffects& subEffects)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    // The description is rebuilt on every update, so a set obtained from CustomLayerSet() is good
    // only until the next one.
    m_custom.reset();
    // Without a value there is no custom makeup: the previous one must not stay on screen.
    if (const auto* info = dynamic_cast<const CVxMakeupEffectInfo*>(object)) {
        m_custom = std::make_unique<CVxCustomMakeupDescription>(*info);
        createCustomLayerContexts(subEffects);
    }
}

void CVxMakeupContext::createCustomLayerContexts(const SSubEffects& subEffects)
{
    for (const std::unique_ptr<CVxCustomMakeupEffect>& effect : m_custom->effects()) {
        const std::int32_t index = VxMakeupTypeIndexOf(effect->id());
        // Contexts are not dropped together with m_custom: one made by an earlier update is used
        // again.
        if (index < 0 || m_customContexts[std::size_t(index)])
            continue;
        for (const std::unique_ptr<CVxCustomMakeupEffectLayer>& layer : effect->layers()) {
            if (layer->kind() != VxCustomMakeupLayer3D)
                continue;
            // The scene follows from the feature's id alone, so one context serves the feature. If
            // none can be made, the next 3D layer of the effect tries again.
            CVxComPtr<IVxEffectContext> context
                = VxMakeMakeupSceneContext(subEffects.scene, GetCreationFlag(), VxMakeupTypeScene(effect->id()));
            if (context) {
                m_customContexts[std::size_t(index)] = std::move(context);
                break;
            }
        }
    }
}

bool CVxMakeupContext::HasPackage(std::int32_t slot)
{
    return slot >= 0 && slot < kSlotCount && m_slots[std::size_t(slot)].description;
}

const SVxMakeupPackageLayerSet* CVxMakeupContext::PackageLayerSet(std::int32_t slot, const CVxString& typeName)
{
    // HasPackage() checks the range as well, which keeps the index below within the array.
    if (!HasPackage(slot))
        return nullptr;
    const CVxMakeupDescriptionEffect* effect = m_slots[std::size_t(slot)].description->findEffect(typeName);
    return effect ? &effect->layerSet() : nullptr;
}

const SVxCustomMakeupLayerSet* CVxMakeupContext::CustomLayerSet(const CVxString& typeName)
{
    const CVxCustomMakeupEffect* effect = m_custom ? m_custom->findEffect(typeName) : nullptr;
    return effect ? &effect->layerSet() : nullptr;
}

// The view is recognised by its address, so it must be a reference into a set returned by
// PackageLayerSet(); a copy matches nothing and gives null.
IVxEffectContext* CVxMakeupContext::LayerContext(const SVxMakeupPackageLayer& layer)
{
    for (const SSlot& slot : m_slots) {
        if (!slot.description)
            continue;
        for (const std::unique_ptr<CVxMakeupDescriptionEffect>& effect : slot.description->effects()) {
            if (const CVxMakeupEffectLayer* found = effect->layerOf(layer))
                return layerContext(found);
        }
    }
    return nullptr;
}

// The layer is dereferenced to find its feature, so its description must still be loaded.
IVxEffectContext* CVxMakeupContext::layerContext(const CVxMakeupEffectLayer* layer) const
{
    const std::int32_t index = CVxMakeupRegistry::layerIndex(layer->effect()->id());
    if (index < 0)
        return nullptr;
    const LayerContexts& contexts = m_layerContexts[std::size_t(index)];
    const auto found = contexts.find(layer);
    return found == contexts.end() ? nullptr : found->second.get();
}

IVxEffectContext* CVxMakeupContext::CustomLayerContext(const CVxString& typeName)
{
    const std::int32_t index = VxMakeupTypeIndexOf(typeName);
    return index < 0 ? nullptr : m_customContexts[std::size_t(index)].get();
}

bool CVxMakeupContext::IsLipHidden(float value)
{
    // update() can change the switch, so it has its own mutex and does not depend on how the
    // caller holds m_lock.
    const std::lock_guard<std::mutex> lock(m_lipLock);
    return m_lipSwitch.update(value);
}

void CVxMakeupContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    for (const LayerContexts& contexts : m_layerContexts) {
        for (const auto& entry : contexts)
            entry.second->Reset(argument1, argument2, argument3);
    }
}

void CVxMakeupContext::OnCleanup(void*, void*, void*)
{
    // Emptying the slots also makes the next update load the packages afresh.
    unloadAll(true);
    for (const CVxComPtr<IVxEffectContext>& context : m_customContexts) {
        if (context)
            context->Cleanup(nullptr, nullptr, nullptr);
    }
    m_custom.reset();
}

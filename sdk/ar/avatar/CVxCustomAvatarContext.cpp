/*
 * Keeps a custom avatar's loaded parts and materials in step with its settings and merges them
 * into one scene description and one material set. On update, each slot whose path changed gives
 * its entry back to the shared registry and acquires another. Changed parts then rebuild the
 * description text, from which the nested storyboard context is created once and preloaded. Reset
 * and cleanup empty the slots, so that the next update fills them again from the paths.
 */
#include "CVxCustomAvatarContext_p.h"

#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3dAbstractor.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "VxCustomAvatarSceneSettings_p.h"
#include "VxSharedObjectUse_p.h"

#include <climits>

namespace {

// A negative render flag evaluates the scene, which starts its loading, and draws nothing.
constexpr std::int32_t kEvaluateOnly = INT_MIN;

// One use given back to the registry it came from; the slot is then empty.
template <typename Slot> void releaseSlot(Slot* slot)
{
    // An empty path marks the slot as unfilled, so followPaths sees a difference as soon as a path
    // is wanted here again.
    slot->path.clear();
    // An entry without a registry has nowhere to go back to and is just let go.
    if (slot->entry && slot->entry->cache)
        slot->entry->cache->put(slot->entry);
    slot->entry = nullptr;
}

// The slots follow the paths, each changed one given back and filled from the registry or by load;
// false when every slot held its path already.
template <typename Slots, typename Paths, typename Entry, typename Load>
bool followPaths(Slots* slots, const Paths& paths, CVxSharedObjectRegistry<Entry>* registry, Load load)
{
    // With slots holding a and b and paths a and c, slot 0 is left alone, b is given back, c is
    // acquired and the result is true. There must be at least as many slots as paths, as both are
    // indexed together.
    bool same = true;
    for (std::size_t slot = 0; slot < paths.size(); ++slot)
        same = same && paths[slot] == (*slots)[slot].path;
    if (same)
        return false;
    for (std::size_t slot = 0; slot < paths.size(); ++slot) {
        auto& held = (*slots)[slot];
        if (paths[slot] == held.path)
            continue;
        // Comes before the empty-path test, so clearing a path in the settings also gives the old
        // entry back.
        releaseSlot(&held);
        if (paths[slot].isEmpty() || !registry)
            continue;
        held.entry = VxAcquireOrAdd(registry, paths[slot], [&]() { return load(paths[slot], slot); });
        // The path is recorded only along with an entry; after a failed load it stays empty, and
        // this mismatch is what makes the next update try again.
        if (held.entry)
            held.path = paths[slot];
    }
    return true;
}

// A null scene counts as empty, so callers can pass a source they may not have.
bool holdsObjects(const CVxStoryboard3dAbstractor* scene)
{
    return scene && !scene->objects().empty();
}

} // namespace

CVxCustomAvatarContext::CVxCustomAvatarContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxCustomAvatarContext::~CVxCustomAvatarContext() = default;

void CVxCustomAvatarContext::update(const SVxCustomAvatarSources& sources, IVxEffectSettings* settings, bool* changed)
{
    // Returns without writing changed, so the caller has to initialise it.
    if (!settings)
        return;
    updateParts(sources, settings, changed);
    updateMaterials(sources, settings);
}

bool CVxCustomAvatarContext::isScenePreloaded() const
{
    // The casts are unchecked: they rely on the scene context coming only from the storyboard
    // effect in ensureSceneContext. A null context gives false.
    const auto* scene
        = static_cast<const CVxStoryboard3DEffectContext*>(static_cast<CVxBaseEffectContext*>(m_sceneContext.get()));
    return scene && scene->isPreloaded();
}

bool CVxCustomAvatarContext::hasBackdrop() const
{
    // A backdrop file that opened but holds no objects does not count as a backdrop.
    const SVxCustomAvatarDescriptionEntry* backdrop = m_parts[kVxCustomAvatarBackdropPart].entry;
    return backdrop && holdsObjects(backdrop->abstractor.get());
}

void CVxCustomAvatarContext::updateParts(
    const SVxCustomAvatarSources& sources, IVxEffectSettings* settings, bool* changed)
{
    if (changed)
        *changed = false;
    const bool followed = followPaths(
        &m_parts, VxReadCustomAvatarPartPaths(settings), sources.parts, [&](const CVxString& path, std::size_t slot) {
            // Every part but the camera part gives only its layers.
            auto made
                = createDescriptionEntry(sources.parts, path, std::int32_t(slot), slot != kVxCustomAvatarCameraPart);
            // A file that could not be opened is no part: the next update tries it again.
            if (made->abstractor->path().isEmpty())
                made.reset();
            return made;
        });
    if (!followed)
        return;
    if (changed)
        *changed = true;
    // The text has to be built first, because ensureSceneContext creates nothing while it is
    // empty. An existing scene context is kept, and the new text reaches it through the settings
    // of later calls.
    buildDescriptionText(sources);
    ensureSceneContext(sources.storyboard);
}

void CVxCustomAvatarContext::buildDescriptionText(const SVxCustomAvatarSources& sources)
{
    CVxStoryboard3dAbstractor merged;
    if (holdsObjects(sources.lights))
        merged.merge(sources.lights);
    // The shared camera is a fallback for when the camera slot has no entry, which includes a
    // camera file that failed to open.
    if (!m_parts[kVxCustomAvatarCameraPart].entry && holdsObjects(sources.camera))
        merged.merge(sources.camera);
    for (const PartSlot& part : m_parts) {
        if (part.entry)
            merged.merge(part.entry->abstractor.get());
    }
    // An empty scene gives empty text instead of the XML of a scene without objects, since
    // emptiness is what ensureSceneContext tests.
    m_descriptionText = merged.objects().empty() ? CVxByteArray() : merged.toXml();
}

void CVxCustomAvatarContext::ensureSceneContext(IVxVideoEffect* storyboard)
{
    // Creates the context at most once until OnCleanup drops it; later changes of parts reuse it.
    if (m_sceneContext || m_descriptionText.isEmpty() || !storyboard)
        return;
    IVxEffectContext* made = nullptr;
    // A failure leaves m_sceneContext empty, so the next change of parts tries again.
    if (storyboard->CreateEffectContext(GetCreationFlag(), &made) < 0 || !made)
        return;
    m_sceneContext.reset(made);
    // Only a context with a non-zero creation flag is preloaded; otherwise the new scene context
    // is left as created.
    if (!GetCreationFlag())
        return;
    const CVxComPtr<IVxEffectSettings> settings = VxCustomAvatarSceneSettings(storyboard, m_descriptionText);
    if (!settings)
        return;
    settings->SetTimes(0, 0, 1000000);
    // There are no input frames and no output, as the negative flag keeps the storyboard from
    // drawing. The context is kept whatever this call returns.
    storyboard->Render(nullptr, 0, nullptr, settings.get(), m_sceneContext.get(), kEvaluateOnly);
}

void CVxCustomAvatarContext::updateMaterials(const SVxCustomAvatarSources& sources, IVxEffectSettings* settings)
{
    const bool followed = followPaths(&m_materials, VxReadCustomAvatarMaterialPaths(settings), sources.materials,
        [&](const CVxString& path, std::size_t slot) {
            auto made = createMaterialEntry(sources.materials, path, std::int32_t(slot));
            // The path is set only for a file that was read and parsed.
            if (made->path.isEmpty())
                made.reset();
            return made;
        });
    if (!followed)
        return;
    rebuildCombinedMaterials();
}

void CVxCustomAvatarContext::rebuildCombinedMaterials()
{
    // Built as a new object and swapped in at the end, so whoever still holds the previous set
    // never sees it change halfway.
    CVxRefPtr<CVxStoryboard3DMaterialInfo> combined(new CVxStoryboard3DMaterialInfo());
    CVxStoryboard3DMaterialInfo::Materials& byName = combined->materials();
    for (const MaterialSlot& slot : m_materials) {
        if (!slot.entry || slot.entry->materials.empty())
            continue;
        // A file's materials go by its base name; of one name and index the lowest slot's stays.
        std::map<std::int32_t, SVxStoryboard3DMaterial>& named = byName[slot.entry->baseName];
        for (const auto& [index, material] : slot.entry->materials) {
            SVxStoryboard3DMaterial record;
            record.texts = { material.name, material.diffuseTexture, material.reflectionTexture, material.normalTexture,
                material.specularTexture };
            const float* colours[]
                = { material.diffuseColor, material.specularColor, material.ambientColor, material.emissiveColor };
            for (std::size_t i = 0; i < record.vectors.size(); ++i)
                record.vectors[i] = { colours[i][0], colours[i][1], colours[i][2], colours[i][3] };
            record.shininess = material.shininess;
            record.reflectivity = material.reflectivity;
            record.opacity = material.opacity;
            // emplace keeps what is there: if slots 0 and 2 both hold a file named skin with an
            // index 1, slot 0's material stays, while an index 3 found only in slot 2 is still
            // added.
            named.emplace(index, record);
        }
    }
    m_combinedMaterials = combined;
}

void CVxCustomAvatarContext::releaseParts()
{
    for (PartSlot& slot : m_parts)
        releaseSlot(&slot);
    // With the slots emptied, an update whose paths are all empty sees no change and rebuilds
    // nothing, so old text left here would live on.
    m_descriptionText = CVxByteArray();
}

void CVxCustomAvatarContext::releaseMaterials()
{
    for (MaterialSlot& slot : m_materials)
        releaseSlot(&slot);
    // Cleared for the same reason as the description text: an update without material paths would
    // not replace it.
    m_combinedMaterials.reset();
}

// The scene context is reset but kept, so the next update refills the slots without creating or
// preloading another.
void CVxCustomAvatarContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    if (m_sceneContext)
        m_sceneContext->Reset(argument1, argument2, argument3);
    releaseParts();
    releaseMaterials();
}

void CVxCustomAvatarContext::OnCleanup(void* argument1, void* argument2, void* argument3)
{
    if (m_sceneContext) {
        // Cleanup needs the live context, so it comes before the pointer is dropped; a later
        // change of parts can then create a new one.
        m_sceneContext->Cleanup(argument1, argument2, argument3);
        m_sceneContext.reset();
    }
    releaseParts();
    releaseMaterials();
}

void CVxCustomAvatarContext::OnReleaseCachedResources(void* argument1, void* argument2, void* argument3)
{
    // Only the scene's caches go. The slots keep their entries and paths, so the next update finds
    // nothing changed and reloads no files.
    if (m_sceneContext)
        m_sceneContext->ReleaseCachedResources(argument1, argument2, argument3);
}

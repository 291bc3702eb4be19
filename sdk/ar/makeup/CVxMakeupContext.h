#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxString.h"
#include "IVxMakeupContext.h"
#include "VxFaceGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

class CVxCustomMakeupDescription;
class CVxMakeupDescription;
class CVxMakeupEffectLayer;
class CVxMakeupRegistry;

// What one use of "makeup" keeps: the descriptions of its ten package slots (0 the full package, 1
// to 9 one feature's each), the sub-effect contexts that draw their layers, the custom makeup with
// one 3D scene context per feature, and the lip switch.
//
// Threads: the render thread of the use runs the update and the effect's reads, which its drivers
// may also update from their own threads under Lock(); requestReload may come from any thread.
class CVxMakeupContext : public CVxBaseEffectContext, public IVxMakeupContext {
public:
    static constexpr std::int32_t kSlotCount = 10;

    explicit CVxMakeupContext(IVxEffectDescriptor* descriptor);
    ~CVxMakeupContext() override;

    // Follows the package paths (800, 900 to 1700; a full package excludes the others) and the custom
    // makeup (100).
    void UpdateFromSettings(IVxMakeupEffectHost* effect, IVxEffectSettings* settings) override;
    std::shared_mutex& Lock() override { return m_lock; }
    bool HasPackage(std::int32_t slot) override;
    const SVxMakeupPackageLayerSet* PackageLayerSet(std::int32_t slot, const CVxString& typeName) override;
    bool HasCustomMakeup() override { return bool(m_custom); }
    const SVxCustomMakeupLayerSet* CustomLayerSet(const CVxString& typeName) override;
    IVxEffectContext* LayerContext(const SVxMakeupPackageLayer& layer) override;
    IVxEffectContext* CustomLayerContext(const CVxString& typeName) override;
    bool IsLipHidden(float value) override;

    // Every slot is loaded again at the next update. Any thread.
    void requestReload();

    // The package path of the slot; empty while it holds none.
    const CVxString& packagePath(std::int32_t slot) const { return m_slots[std::size_t(slot)].path; }
    // The context made for a layer of a loaded description, or null.
    IVxEffectContext* layerContext(const CVxMakeupEffectLayer* layer) const;

protected:
    // Forwarded to the layers' contexts.
    void OnReset(void* argument1, void* argument2, void* argument3) override;
    // Unloads every package and drops the custom makeup.
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;

private:
    struct SSlot {
        CVxMakeupDescription* description = nullptr;
        CVxString path;
        CVxString folder;
    };
    struct SSubEffects {
        IVxVideoEffect* scene = nullptr;
        IVxVideoEffect* storyboard = nullptr;
        IVxVideoEffect* warp = nullptr;
    };
    using LayerContexts = std::unordered_map<const CVxMakeupEffectLayer*, CVxComPtr<IVxEffectContext>>;

    bool takeReloadRequest();
    void useRegistry(IVxMakeupEffectHost* effect);
    // The ten slots, a full package excluding the others.
    void updatePackages(IVxMakeupEffectHost* effect, IVxEffectSettings* settings, const SSubEffects& subEffects);
    // Whether the slot changed.
    bool loadPackage(std::int32_t slot, const CVxString& path, const SSubEffects& subEffects);
    // Keeps a registered description of the slot's type; puts back one of another type.
    void adopt(std::int32_t slot, const CVxString& path, CVxMakeupDescription* description, const SSubEffects& subEffects);
    void createLayerContexts(std::int32_t slot, const SSubEffects& subEffects);
    CVxComPtr<IVxEffectContext> createLayerContext(
        const CVxMakeupEffectLayer& layer, const CVxString& folder, const SSubEffects& subEffects);
    void unloadPackage(std::int32_t slot, bool cleanUp);
    void unloadAll(bool cleanUp);
    void updateCustomMakeup(IVxEffectSettings* settings, const SSubEffects& subEffects);
    void createCustomLayerContexts(const SSubEffects& subEffects);

    std::shared_mutex m_lock;
    std::shared_ptr<CVxMakeupRegistry> m_registry;
    std::array<SSlot, kSlotCount> m_slots;
    std::array<LayerContexts, 9> m_layerContexts;
    std::unique_ptr<CVxCustomMakeupDescription> m_custom;
    std::array<CVxComPtr<IVxEffectContext>, 9> m_customContexts;
    std::mutex m_reloadLock;
    bool m_reloadRequested = false;
    std::mutex m_lipLock;
    SVxHysteresisSwitch m_lipSwitch { 0.55f, 0.65f, 0 };
};

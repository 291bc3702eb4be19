#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxByteArray.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "SVxCustomAvatarSources.h"
#include "VxCustomAvatarPartPaths_p.h"

#include <array>

class IVxEffectSettings;

// The state that one use of "custom avatar" keeps from render to render: thirteen part slots and ten
// material slots that follow the effect's path parameters, shared with the effect's other uses
// through its two registries; the parts merged into one "storyboard3d" description text; the
// materials merged into one value for the 3D sub-effect; and that sub-effect's context, made once.
//
// Used on the render thread of its effect; only isScenePreloaded may be asked from elsewhere.
class CVxCustomAvatarContext : public CVxBaseEffectContext {
public:
    explicit CVxCustomAvatarContext(IVxEffectDescriptor* descriptor);

    // Follows the settings' paths; *changed (when given) tells whether a part path changed.
    void update(const SVxCustomAvatarSources& sources, IVxEffectSettings* settings, bool* changed = nullptr);
    bool isScenePreloaded() const;

    const CVxByteArray& descriptionText() const { return m_descriptionText; }
    CVxStoryboard3DMaterialInfo* combinedMaterials() const { return m_combinedMaterials.get(); }
    IVxEffectContext* sceneContext() const { return m_sceneContext.get(); }
    // Whether the background part is loaded and holds something to draw.
    bool hasBackdrop() const;

protected:
    ~CVxCustomAvatarContext() override;

    void OnReset(void* argument1, void* argument2, void* argument3) override;
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    template <typename Entry> struct SSlot {
        CVxString path;
        Entry* entry = nullptr; // one use held in entry->cache
    };
    using PartSlot = SSlot<SVxCustomAvatarDescriptionEntry>;
    using MaterialSlot = SSlot<SVxCustomAvatarMaterialEntry>;

    void updateParts(const SVxCustomAvatarSources& sources, IVxEffectSettings* settings, bool* changed);
    void updateMaterials(const SVxCustomAvatarSources& sources, IVxEffectSettings* settings);
    void buildDescriptionText(const SVxCustomAvatarSources& sources);
    void ensureSceneContext(IVxVideoEffect* storyboard);
    void rebuildCombinedMaterials();
    void releaseParts();
    void releaseMaterials();

    std::array<PartSlot, kVxCustomAvatarPartCount> m_parts;
    std::array<MaterialSlot, kVxCustomAvatarMaterialCount> m_materials;
    CVxByteArray m_descriptionText;
    CVxRefPtr<CVxStoryboard3DMaterialInfo> m_combinedMaterials;
    CVxComPtr<IVxEffectContext> m_sceneContext;
};

#pragma once

#include "CVxStoryboard3dAbstractor.h"
#include "SVxCustomAvatarOperations.h"

#include <memory>

// The five files every custom avatar reads once from its folder (":/ar/customavatar" in the
// product): the alignment of the character's model, its camera and light attachments, and the two
// tables of shape operations. Read in that chain, each file only after every earlier one succeeded;
// while one fails, the next load starts the chain again from the alignment. Failures are logged.
// Used by one thread at a time.
class CVxCustomAvatarResources {
public:
    explicit CVxCustomAvatarResources(const CVxString& folder = CVxString(":/ar/customavatar"));

    // Nothing once every file was read.
    void load();
    bool loaded() const { return m_loaded; }

    const CVxMatrix4x4& alignment() const { return m_alignment; }
    const VxCustomAvatarFloatOperations& floatOperations() const { return m_floatOperations; }
    const VxCustomAvatarEnumOperations& enumOperations() const { return m_enumOperations; }
    // Null until read.
    CVxStoryboard3dAbstractor* lights() const { return m_lights.get(); }
    CVxStoryboard3dAbstractor* camera() const { return m_camera.get(); }

private:
    bool loadAlignment(const CVxString& path);
    template <typename Parse> bool loadOperations(const CVxString& path, Parse parse);

    CVxString m_folder;
    bool m_loaded = false;
    CVxMatrix4x4 m_alignment;
    VxCustomAvatarFloatOperations m_floatOperations;
    VxCustomAvatarEnumOperations m_enumOperations;
    std::unique_ptr<CVxStoryboard3dAbstractor> m_lights;
    std::unique_ptr<CVxStoryboard3dAbstractor> m_camera;
};

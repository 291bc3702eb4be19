#pragma once

#include "IVxFakeFaceSceneImporter.h"

// Imports the detector manager's fake-face models as model scenes, which the manager keeps and
// the 3D storyboard draws. Stateless, so one instance serves every manager and thread.
class CVx3DFakeFaceSceneImporter final : public IVxFakeFaceSceneImporter {
public:
    CVx3DModelScene* importScene(const CVxString& path, int importFlags) override;
    void destroyScene(CVx3DModelScene* scene) override;
};

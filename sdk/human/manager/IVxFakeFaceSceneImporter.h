#pragma once

#include "CVxString.h"

class CVx3DModelScene;

// Imports the fake-face 3D models for the detector manager. The 3D scene library sits above this
// one, so it implements this and installs it when its effect registers; until then no fake face
// imports.
class IVxFakeFaceSceneImporter {
public:
    // Null when the file does not import into a scene.
    virtual CVx3DModelScene* importScene(const CVxString& path, int importFlags) = 0;
    virtual void destroyScene(CVx3DModelScene* scene) = 0;

protected:
    ~IVxFakeFaceSceneImporter() = default;
};

// The importer the manager uses from now on; null removes it. Install before any fake face is
// asked for, and keep it alive while a manager holds its scenes.
void VxSetFakeFaceSceneImporter(IVxFakeFaceSceneImporter* importer);
IVxFakeFaceSceneImporter* VxFakeFaceSceneImporter();

#pragma once

#include "CVxAssetPackage.h"
#include "SVxCaptureSceneDescription.h"

#include <map>
#include <memory>

// A packaged capture scene (type 5): the scene built around a live capture, described per aspect
// ratio in "scene<suffix>.json". Ownership and threads as for every package: the descriptions are
// read and cached on the GUI thread without a lock.
class CVxCaptureSceneAssetPackage : public CVxAssetPackage {
public:
    CVxCaptureSceneAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);
    ~CVxCaptureSceneAssetPackage() override;

    // Own keys: "translation".
    int load(const CVxString& folder) override;

    // The description of the supported ratio nearest to the flag, read on first request and kept
    // while the package lives; null, after "Failed to load capture scene from <folder>", when it
    // cannot be read (and tried again next time).
    const SVxCaptureSceneDescription* getSceneDescription(int flag);

private:
    std::map<int, std::unique_ptr<SVxCaptureSceneDescription>> m_sceneDescriptions;
};

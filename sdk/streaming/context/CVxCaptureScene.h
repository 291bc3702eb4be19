#pragma once

#include "CVxString.h"
#include "SVxCaptureSceneResources.h"

#include <cstdint>
#include <map>
#include <memory>

class CVxCaptureSceneAssetPackage;
class CVxStreamingContextResources;

// The capture scene of the context's capture chain: an installed capture scene package whose
// description for the capture's aspect ratio becomes effect instances, made once per aspect-ratio
// code and kept as long as the scene. GUI thread only.
class CVxCaptureScene {
public:
    // resources (not owned, may be null) makes the instances and finds the package.
    CVxCaptureScene(CVxString packageId, CVxStreamingContextResources* resources);
    ~CVxCaptureScene();
    CVxCaptureScene(const CVxCaptureScene&) = delete;
    CVxCaptureScene& operator=(const CVxCaptureScene&) = delete;

    const CVxString& packageId() const { return m_packageId; }
    // The package's description for the code; null without resources or package (logged).
    const SVxCaptureSceneDescription* getSceneDescription(std::int32_t aspectRatioCode) const;
    // The instances for the code, built on the first request; null when there is no description.
    const SVxCaptureSceneResources* getResources(std::int32_t aspectRatioCode);
    // Fills out from the description, list by list; clips without a media file are left out
    // with "media file is missing!".
    void buildResources(const SVxCaptureSceneDescription& description, SVxCaptureSceneResources* out) const;

private:
    CVxCaptureSceneAssetPackage* findPackage() const;

    const CVxString m_packageId;
    CVxStreamingContextResources* const m_resources;
    std::map<std::int32_t, std::unique_ptr<SVxCaptureSceneResources>> m_cache;
};

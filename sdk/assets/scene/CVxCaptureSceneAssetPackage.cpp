#include "CVxCaptureSceneAssetPackage.h"

#include "CVxMessageLogger.h"
#include "VxAssetPackageType.h"

CVxCaptureSceneAssetPackage::CVxCaptureSceneAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeCaptureScene, status, uuid, id)
{
}

CVxCaptureSceneAssetPackage::~CVxCaptureSceneAssetPackage() = default;

int CVxCaptureSceneAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file ");
}

const SVxCaptureSceneDescription* CVxCaptureSceneAssetPackage::getSceneDescription(int flag)
{
    const int ratio = nearestSupportedAspectRatio(flag);
    const auto cached = m_sceneDescriptions.find(ratio);
    if (cached != m_sceneDescriptions.end())
        return cached->second.get();
    auto description = std::make_unique<SVxCaptureSceneDescription>();
    if (!description->read(folder(), ratio)) {
        CVxMessageLogger().error() << "Failed to load capture scene from " << folder();
        return nullptr;
    }
    return m_sceneDescriptions.emplace(ratio, std::move(description)).first->second.get();
}

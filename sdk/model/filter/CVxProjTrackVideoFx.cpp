/*
 * Points a packaged storyboard effect at the description file that fits the frame shape. There are
 * two routes: a change of aspect ratio asks the package manager for the path, while the engine's
 * index picks from the map stored by setPackage. Both write the same instance parameter, and both
 * first check that the effect is attached and already has a description file.
 */
#include "CVxProjTrackVideoFx.h"

#include "CVxAssetPackageManager.h"
#include "CVxVideoFxAssetPackage.h"
#include "IVxProjContextResources.h"
#include "VxPackagedVideoFx.h"

void CVxProjTrackVideoFx::setPackage(const CVxString& packageId, std::map<std::int32_t, CVxString> descriptionFiles)
{
    m_packageId = packageId;
    m_descriptionFiles = std::move(descriptionFiles);
}

bool CVxProjTrackVideoFx::usesPackagedDescription(bool alsoStoryboard3D) const
{
    if (isDetached() || !ownerTrack() || m_kind != 1 || m_packageId.isEmpty() || !m_instance)
        return false;
    const CVxByteArray name = getFxName();
    if (name != CVxByteArray("Storyboard") && !(alsoStoryboard3D && name == CVxByteArray("Storyboard 3D")))
        return false;
    return !m_instance->getStringParam("Description File").isEmpty();
}

void CVxProjTrackVideoFx::onAspectRatioChanged(int aspectRatioCode)
{
    if (!usesPackagedDescription(false))
        return;
    CVxAssetPackageManager* manager = contextResources()->assetPackageManager();
    CVxVideoFxAssetPackage* package = manager ? manager->getVideoFxPackage(m_packageId) : nullptr;
    // A package that is gone or not usable leaves the current description file in place.
    if (package && VxIsPackageUsable(*package))
        m_instance->setStringParam("Description File", package->descriptionFilePath(aspectRatioCode));
}

void CVxProjTrackVideoFx::applyAspectRatioIndex(std::int32_t index)
{
    if (index == m_lastAspectRatioIndex || !usesPackagedDescription(true))
        return;
    const auto file = m_descriptionFiles.find(index);
    // The index is not recorded here, so a later call with it searches again.
    if (file == m_descriptionFiles.end())
        return;
    // Remembering the index spares the instance a repeated write when the same index comes next.
    m_lastAspectRatioIndex = index;
    m_instance->setStringParam("Description File", file->second);
}

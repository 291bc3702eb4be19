/*
 * Finds an installed video effect package and turns it into a configured effect instance. Lookup
 * rejects unknown and unusable packages; creation makes the built-in effect the package names,
 * then fills in its parameters. The status test is shared with callers that already hold a
 * package.
 */
#include "VxPackagedVideoFx.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxVideoFxAssetPackage.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

bool VxIsPackageUsable(const CVxAssetPackage& package)
{
    return package.status() == CVxAssetPackage::StatusReady || package.status() == CVxAssetPackage::StatusUpgrading;
}

CVxVideoFxAssetPackage* VxFindPackagedVideoFx(IVxProjContextResources* resources, const CVxString& packageId)
{
    CVxAssetPackageManager* manager = resources ? resources->assetPackageManager() : nullptr;
    // Null resources, no manager and an empty id all end in the same null package, so they log the
    // same error as an unknown id.
    CVxVideoFxAssetPackage* package = manager && !packageId.isEmpty() ? manager->getVideoFxPackage(packageId) : nullptr;
    if (!package) {
        CVxMessageLogger().error() << "Invalid asset package id " << packageId;
        return nullptr;
    }
    if (!VxIsPackageUsable(*package)) {
        CVxMessageLogger().error() << "Packaged Video FX " << packageId << " was not in an usable status!";
        return nullptr;
    }
    return package;
}

CVxRefPtr<CVxAppFxInstance> VxCreatePackagedVideoFxInstance(
    IVxProjContextResources* resources, const CVxVideoFxAssetPackage& package, int aspectRatioCode)
{
    if (package.effectName().isEmpty()) {
        CVxMessageLogger().error() << "Packaged Video FX " << package.id() << " was not in an valid fx!";
        return nullptr;
    }
    // The resources are used unchecked here, unlike in the lookup, so the caller must pass a
    // non-null pointer.
    CVxRefPtr<CVxAppFxInstance> instance = resources->createVideoAppFx(package.effectName().toLatin1());
    if (!instance)
        return nullptr;
    VxSetPackageExpressionVariables(package, *instance);
    instance->setStringParam("Description File", package.descriptionFilePath(aspectRatioCode));
    instance->setBoolParam("No Background", package.noBackground());
    // Only this effect also gets a background colour: black with alpha 0 when the package wants no
    // background, otherwise black with alpha 1.
    if (package.effectName() == CVxString::fromLatin1("Storyboard 3D")) {
        const float opaque[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
        const float clear[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        instance->setColorParam("Background Color", package.noBackground() ? clear : opaque);
    }
    return instance;
}

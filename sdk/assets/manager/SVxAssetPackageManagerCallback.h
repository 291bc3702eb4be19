#pragma once

#include "CVxString.h"

// The application's view of finished asynchronous installations, called on the GUI thread by the
// asset package manager, which does not own it.
struct SVxAssetPackageManagerCallback {
    virtual ~SVxAssetPackageManagerCallback() = default;
    // packageId is the id text, packageFilePath the file given to the installation; error 0 means
    // the package is installed, anything else is a code of EVxAssetPackageResult.
    virtual void onAssetPackageInstallationFinished(
        const CVxString& packageId, const CVxString& packageFilePath, int assetType, int error)
        = 0;
};

#pragma once

#include "CVxString.h"

// The application's view of finished template and project packings, called on the GUI thread by
// the asset package manager, which does not own it.
struct SVxTemplatePackageCallback {
    virtual ~SVxTemplatePackageCallback() = default;
    // outputFilePath is the container written (or, on failure, the one that was to be written);
    // error 0 means it is complete, -1 that no container was written.
    virtual void onTemplatePackageGenerated(const CVxString& outputFilePath, int error) = 0;
};

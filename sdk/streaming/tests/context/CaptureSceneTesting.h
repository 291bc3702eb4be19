#pragma once

// Test-only: capture scene packages (and the caption and sticker packages laid over a capture)
// written by hand into an application data folder of the test's own, and still pictures for their
// clips and watermarks.

#include "CEnvironmentGuard.h"

#include <string>
#include <utility>
#include <vector>

class CVxAssetPackageManager;

class CCaptureScenePackages {
public:
    // Points the data folders below root; make it before the context's resources.
    explicit CCaptureScenePackages(const std::string& root);

    // Writes <manager's capture scene folder>/<id>/info.json supporting ratios ("16v9|9v16") and
    // the files given (name, contents); answers the package folder.
    std::string install(CVxAssetPackageManager* manager, const std::string& id, const std::string& ratios,
        const std::vector<std::pair<std::string, std::string>>& files) const;
    // Writes the files (name, contents) into <manager's folder of the asset type>/<id>; answers
    // the package folder.
    std::string installFiles(CVxAssetPackageManager* manager, int assetType, const std::string& id,
        const std::vector<std::pair<std::string, std::string>>& files) const;

private:
    CEnvironmentGuard m_environment;
};

// Saves a grey PNG of the size at path.
void writePicture(const std::string& path, int width, int height);

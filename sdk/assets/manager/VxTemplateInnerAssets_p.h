#pragma once

#include "CVxString.h"

#include <vector>

// The asset packages a template carries, one folder per type named as the type ("videofx",
// "captionstyle", ...) and counted by "innerAssetTotalCount" in its "info.json". Any thread.

struct SVxTemplateInnerAsset {
    CVxString packageFilePath;
    int assetType = 0;
};

// The type of an inner-asset folder name, compared with case; -1 for a folder that holds none.
int VxTemplateInnerAssetType(const CVxString& folderName);

// The package files in the inner-asset folders of templateFolder, in listing order; 0, or 7 when
// "info.json" is missing or unreadable or its count differs from the files found (logged).
int VxListTemplateInnerAssets(const CVxString& templateFolder, std::vector<SVxTemplateInnerAsset>& assets);

// The same files, whatever the count says; for removing them again.
std::vector<SVxTemplateInnerAsset> VxTemplateInnerAssetFiles(const CVxString& templateFolder);

#pragma once

#include "CVxAssetPackage.h"
#include "SVxThemeDescription.h"

#include <map>
#include <memory>

// A packaged theme (type 4), which dresses a whole timeline. Its meta data are the root element of
// its "theme.xml", the file that also holds its descriptions. Ownership and threads as for every
// package.
class CVxThemeAssetPackage : public CVxAssetPackage {
public:
    CVxThemeAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Reads the header of folder/theme.xml (readThemeMetaHeader): 8 when it cannot be opened.
    int load(const CVxString& folder) override;

    // The description for the supported ratio nearest to the requested one, read on its first
    // request with the effects of the lookup and kept; null (logged) when it cannot be read, and
    // read again on the next request.
    const SVxThemeDescription* getThemeDescription(int aspectRatio, const VxVideoFxDescriptorLookup& effects);

private:
    std::map<int, std::unique_ptr<SVxThemeDescription>> m_descriptions;
};

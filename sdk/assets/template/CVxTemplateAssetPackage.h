#pragma once

#include "CVxAssetPackage.h"
#include "SVxTemplateDesc.h"

#include <memory>

// A packaged template or project (types 13 and 22; the object carries 13 for both): "info.json"
// and one template file per supported ratio. The description of the current ratio is read on its
// first request and kept; used on the GUI thread.
class CVxTemplateAssetPackage : public CVxAssetPackage {
public:
    CVxTemplateAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);
    ~CVxTemplateAssetPackage() override;

    // Reads folder/info.json, with "defaultAspectRatio" as the current ratio.
    int load(const CVxString& folder) override;

    // Null (logged) when the current ratio's file cannot be read; the next request tries again.
    SVxTemplateDesc* getTemplateDesc();
    int currentAspectRatio() const { return m_currentAspectRatio; }

private:
    std::unique_ptr<SVxTemplateDesc> m_description;
    int m_currentAspectRatio = 1;
    CVxString m_resourceFolder;
};

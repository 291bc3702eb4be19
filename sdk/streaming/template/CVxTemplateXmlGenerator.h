#pragma once

#include "IVxTemplateXmlGenerator.h"

// The asset package manager's way to the template writer: the streaming context's resources
// install one when they make the manager. Keeps no state.
class CVxTemplateXmlGenerator final : public IVxTemplateXmlGenerator {
public:
    void generateTemplateXml(CVxAssetPackageManager& manager, CVxXmlStreamWriter& writer, CVxProjTimeline& timeline,
        const CVxString& outputFolder, bool isProject) override;
};

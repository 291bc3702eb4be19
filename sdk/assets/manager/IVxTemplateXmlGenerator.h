#pragma once

class CVxAssetPackageManager;
class CVxProjTimeline;
class CVxString;
class CVxXmlStreamWriter;

// What the manager asks of the layer that knows timelines when it writes one as a template: the
// "template" element of the timeline, written into writer; nested templates of timeline clips go
// back through the manager. The streaming context installs it.
class IVxTemplateXmlGenerator {
public:
    virtual void generateTemplateXml(CVxAssetPackageManager& manager, CVxXmlStreamWriter& writer,
        CVxProjTimeline& timeline, const CVxString& outputFolder, bool isProject)
        = 0;

protected:
    ~IVxTemplateXmlGenerator() = default;
};

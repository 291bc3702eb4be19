/*
 * Forwards the interface's call unchanged to the free function VxGenerateTemplateXml, which writes
 * the template document.
 */
#include "CVxTemplateXmlGenerator.h"

#include "VxGenerateTemplateXml.h"

void CVxTemplateXmlGenerator::generateTemplateXml(CVxAssetPackageManager& manager, CVxXmlStreamWriter& writer,
    CVxProjTimeline& timeline, const CVxString& outputFolder, bool isProject)
{
    VxGenerateTemplateXml(manager, writer, timeline, outputFolder, isProject);
}

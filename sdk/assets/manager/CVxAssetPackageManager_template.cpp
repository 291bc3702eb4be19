// The application's queries on installed templates.
#include "CVxAssetPackageManager.h"

#include "CVxByteArray.h"
#include "CVxDir.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxSaveFile.h"
#include "CVxTemplateAssetPackage.h"
#include "CVxUuid.h"
#include "CVxXmlStreamWriter.h"
#include "IVxTemplateXmlGenerator.h"
#include "VxPackageRatioClasses.h"

namespace {

// Turns a failed package lookup into one logged error and a null result, so that the queries below
// need a single test. The id is used for the message only.
SVxTemplateDesc* templateDescOf(CVxTemplateAssetPackage* package, const CVxString& templateId)
{
    if (!package) {
        CVxMessageLogger().error() << "template asset is null: " << templateId;
        return nullptr;
    }
    return package->getTemplateDesc();
}

} // namespace

bool CVxAssetPackageManager::changeTemplateAspectRatio(const CVxString& templateId, int aspectRatio)
{
    CVxTemplateAssetPackage* package = getTemplatePackage(templateId);
    // The ratio is a bit tested against a mask. With a mask of 5, which is 1 | 4, ratio 4 gives 4
    // and passes, while ratio 2 gives 0 and is refused. A missing package skips this test and is
    // reported by templateDescOf.
    if (package && !(package->supportedAspectRatios() & aspectRatio)) {
        CVxMessageLogger().error() << "invalid aspect ratio of template to change: " << aspectRatio;
        return false;
    }
    SVxTemplateDesc* desc = templateDescOf(package, templateId);
    return desc && desc->changeAspectRatio(aspectRatio);
}

bool CVxAssetPackageManager::getTemplateFootages(
    const CVxString& templateId, std::vector<SVxTemplateFootageDesc>& outFootages)
{
    const SVxTemplateDesc* desc = templateDescOf(getTemplatePackage(templateId), templateId);
    // On failure the caller's vector is left as it was; the caption queries below behave the same
    // way.
    if (!desc)
        return false;
    desc->getFootages(outFootages);
    return true;
}

bool CVxAssetPackageManager::getTemplateCaptions(
    const CVxString& templateId, std::vector<SVxTemplateCaptionDesc>& outCaptions)
{
    SVxTemplateDesc* desc = templateDescOf(getTemplatePackage(templateId), templateId);
    if (!desc)
        return false;
    desc->getCaptions(outCaptions);
    return true;
}

bool CVxAssetPackageManager::getTemplateCompoundCaptions(
    const CVxString& templateId, std::vector<SVxTemplateCompoundCaptionDesc>& outCaptions)
{
    SVxTemplateDesc* desc = templateDescOf(getTemplatePackage(templateId), templateId);
    if (!desc)
        return false;
    desc->getCompoundCaptions(outCaptions);
    return true;
}

// The XML is built completely in memory and only then written out. A failure before the commit
// therefore leaves an existing description in place.
bool CVxAssetPackageManager::writeTemplateDescription(
    CVxProjTimeline* timeline, const CVxString& filePath, bool isProject)
{
    if (!timeline) {
        CVxMessageLogger().error("input timeline is null");
        return false;
    }
    if (filePath.isEmpty()) {
        CVxMessageLogger().error("templateFilePath is empty");
        return false;
    }
    if (!m_templateXmlGenerator) {
        CVxMessageLogger().error("No template generator is installed");
        return false;
    }
    // The folder is created before the XML is generated, because the generator is handed it as its
    // output folder and the save file is opened in it.
    const CVxString folder = CVxFileInfo(filePath).absolutePath();
    if (!CVxDir::mkpath(folder)) {
        CVxMessageLogger().error("Failed to get root path");
        return false;
    }
    CVxByteArray bytes;
    {
        // The inner block ends the writer's life before bytes is read, so the writer no longer
        // refers to the buffer when it is saved.
        CVxXmlStreamWriter writer(&bytes);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        m_templateXmlGenerator->generateTemplateXml(*this, writer, *timeline, folder, isProject);
        writer.writeEndDocument();
    }
    // A template read meanwhile sees the old file or the new one, never a part.
    CVxSaveFile file(filePath);
    if (!file.open(CVxIODevice::WriteOnly)) {
        CVxMessageLogger().error() << "Failed to open file: " << filePath;
        return false;
    }
    // A short write stops the condition before commit is reached, so incomplete data never
    // replaces the file.
    if (file.write(bytes.constData(), bytes.size()) != bytes.size() || !file.commit()) {
        CVxMessageLogger().error("Failed to write data");
        return false;
    }
    return true;
}

bool CVxAssetPackageManager::exportTemplateInfo(
    CVxProjTimeline* timeline, int aspectRatio, const CVxString& templateIdOrFolder)
{
    return exportDescription(timeline, aspectRatio, templateIdOrFolder, false);
}

// Takes the same path as exportTemplateInfo, down to the file name; the flag changes the message
// for an empty id and is passed on to the generator.
bool CVxAssetPackageManager::exportProjectInfo(
    CVxProjTimeline* timeline, int aspectRatio, const CVxString& projectIdOrFolder)
{
    return exportDescription(timeline, aspectRatio, projectIdOrFolder, true);
}

bool CVxAssetPackageManager::exportDescription(
    CVxProjTimeline* timeline, int aspectRatio, const CVxString& idOrFolder, bool isProject)
{
    if (!timeline) {
        CVxMessageLogger().error("input timeline is null");
        return false;
    }
    if (idOrFolder.isEmpty()) {
        CVxMessageLogger().error(isProject ? "projectUuid is empty" : "templateUuid is empty");
        return false;
    }
    CVxString folder = idOrFolder;
    const CVxUuid uuid(idOrFolder);
    // Text that parses as a UUID is taken as an id and mapped to its work folder, the one
    // requestPackageGeneration packs. Other text is used unchanged as a folder path, and the
    // packing check does not apply to it.
    if (!uuid.isNull()) {
        // The worker is zipping that folder and removes it next.
        if (m_packingIds.count(uuid)) {
            CVxMessageLogger().error() << "template package is being generated: " << idOrFolder;
            return false;
        }
        folder = templateWorkFolder(idOrFolder);
    }
    // For an id the result is root/id/id/template, then the suffix for the ratio, then .xml. As
    // the ratio is part of the name, descriptions for several ratios can lie in one folder and be
    // packed together.
    const CVxString path
        = folder + CVxLatin1String("/template") + aspectRatioFileSuffix(aspectRatio) + CVxLatin1String(".xml");
    return writeTemplateDescription(timeline, path, isProject);
}

// The application's queries on installed templates.
#include "CVxAssetPackageManager.h"

#include "CVxMessageLogger.h"
#include "CVxTemplateAssetPackage.h"

namespace {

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

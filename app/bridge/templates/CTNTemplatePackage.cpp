#include "CTNTemplatePackage.h"

#include "CVxMessageLogger.h"

CTNTemplatePackage::CTNTemplatePackage(CVxAssetPackageManager* packageManager)
    : m_packageManager(packageManager)
{
}

bool CTNTemplatePackage::changeTemplateAspectRatio(const QString& templateId, int aspectRatioFlag)
{
    if (templateId.isEmpty() || !m_packageManager) {
        CVxMessageLogger().error("changeTemplateAspectRatio: no template or no package manager");
        return false;
    }
    // The manager installs no templates yet (it refuses their type), so none can be switched.
    CVxMessageLogger().error("changeTemplateAspectRatio: template %s is not installed (ratio %d)",
        templateId.toUtf8().constData(), aspectRatioFlag);
    return false;
}

#include "CTNTemplatePackage.h"

#include "CVxMessageLogger.h"

#include <QDir>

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

bool CTNTemplatePackage::generateTemplatePackage(
    const QString& innerAssetDir, const QString& templateId, const QString& outputPath)
{
    if (!m_packageManager) {
        CVxMessageLogger().error("package manager obj is not hasOk!");
        return false;
    }
    if (!QDir().mkpath(innerAssetDir.isEmpty() ? QStringLiteral(".") : innerAssetDir)) {
        CVxMessageLogger().error("generateTemplatePackage::mkpath failed!");
        return false;
    }
    if (templateId.isEmpty()) {
        CVxMessageLogger().error("generateTemplatePackage::templateId is empty!");
        return false;
    }
    if (outputPath.isEmpty()) {
        CVxMessageLogger().error("generateTemplatePackage::outputPath is empty!");
        return false;
    }
    if (!QDir().mkpath(outputPath)) {
        CVxMessageLogger().error("generateTemplatePackage::mkpath failed!");
        return false;
    }
    // The manager has no template package class yet, so it cannot write one.
    CVxMessageLogger().error("generateTemplatePackage: the SDK generates no template packages (%s)",
        templateId.toUtf8().constData());
    return false;
}

// Material packages installed for the editor through the SDK's asset package manager.
#include "CTNEngineManager.h"

#include "CTNTemplatePackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "VxAssetPackageResult.h"
#include "VxAssetType.h"
#include "VxPackageIds.h"

#include <QDebug>

QString CTNEngineManager::installAsset(const QString& packageFile, int assetType)
{
    if (packageFile.isEmpty() || !m_streamingContext)
        return QString();
    CVxAssetPackageManager* packages = m_streamingContext->getAssetPackageManager();
    if (!packages)
        return QString();
    CVxString packageId;
    const int result = packages->installAssetPackage(CVxString::fromQString(packageFile), assetType, true, &packageId);
    if (result != VxAssetPackageOk && result != VxAssetPackageAlreadyInstalled) {
        CVxMessageLogger().error("installAsset failed: %d %s", result, packageFile.toUtf8().constData());
        return QString();
    }
    return packageId.toQString();
}

std::optional<QString> CTNEngineManager::installTemplatePackage(const QString& packageFile, bool isProject)
{
    if (packageFile.isEmpty() || !m_streamingContext || !m_streamingContext->getAssetPackageManager())
        return std::nullopt;
    CVxAssetPackageManager* packages = m_streamingContext->getAssetPackageManager();
    const CVxString file = CVxString::fromQString(packageFile);
    const int assetType = isProject ? VxAssetTypeProject : VxAssetTypeTemplate;
    const char* what = isProject ? "installProjectAsset" : "installTemplateAsset";
    int result = packages->installAssetPackage(file, assetType, false);
    if (result == VxAssetPackageAlreadyInstalled && !isProject)
        return getPackageIdFromFilePath(file).toQString();
    if (result == VxAssetPackageAlreadyInstalled) {
        // A project is installed afresh: its package may have changed under the same id.
        unInstallAsset(getPackageIdFromFilePath(file).toQString(), assetType);
        result = packages->installAssetPackage(file, assetType, false);
    }
    if (result == VxAssetPackageOk || result == VxAssetPackageStarted)
        return QString();
    CVxMessageLogger().error("%s:errer:%d", what, result);
    return std::nullopt;
}

void CTNEngineManager::unInstallAsset(const QString& packageId, int assetType)
{
    if (packageId.isEmpty() || !m_streamingContext || !m_streamingContext->getAssetPackageManager())
        return;
    if (m_streamingContext->getAssetPackageManager()->uninstallAssetPackage(CVxString::fromQString(packageId), assetType)
        == VxAssetPackageOk)
        qDebug() << "UninstallAssetPackage success: " << packageId << " type: " << assetType;
}

CTNTemplatePackage* CTNEngineManager::getTemplatePackage()
{
    if (!m_templatePackage) {
        m_templatePackage = std::make_unique<CTNTemplatePackage>(
            m_streamingContext ? m_streamingContext->getAssetPackageManager() : nullptr);
    }
    return m_templatePackage.get();
}

namespace {

// The asset type of an inner asset's type name; names not listed install as video effects.
int innerAssetType(const QString& typeName)
{
    static const QHash<QString, int> types {
        { QStringLiteral("videofx"), 0 },
        { QStringLiteral("captionstyle"), 2 },
        { QStringLiteral("captioncontext"), 8 },
        { QStringLiteral("captionrenderer"), 9 },
        { QStringLiteral("captionanimation"), 10 },
        { QStringLiteral("captioninanimation"), 11 },
        { QStringLiteral("captionoutanimation"), 12 },
        { QStringLiteral("compoundcaption"), 7 },
        { QStringLiteral("animatedsticker"), 3 },
        { QStringLiteral("animatedstickeranimation"), 16 },
        { QStringLiteral("animatedstickerinanimation"), 17 },
        { QStringLiteral("animatedstickeroutanimation"), 18 },
        { QStringLiteral("videotransition"), 1 },
    };
    return types.value(typeName, 0);
}

} // namespace

bool CTNEngineManager::installAssetPackages(const std::vector<STNInnerAsset>& assets)
{
    for (const STNInnerAsset& asset : assets) {
        if (asset.uuid.isEmpty() || asset.strFilePath.isEmpty()
            || installAsset(asset.strFilePath, innerAssetType(asset.type)).isEmpty())
            qDebug() << "installAssetPackage error!" << asset.uuid;
    }
    return true;
}

// Material packages installed for the editor through the SDK's asset package manager.
#include "CTNEngineManager.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "VxAssetPackageResult.h"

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

// Material packages installed for the editor through the SDK's asset package manager.
#include "CTNEngineManager.h"

#include "CTNSDKCommonInterface.h"
#include "CTNTemplatePackage.h"
#include "CVxAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "TNInnerAssetTypes_p.h"
#include "TNSingleName.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxPackageIds.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Hands package files to the SDK's package manager and answers with ids and folders as Qt strings.
// The single-package calls share one pattern: they check the input and the streaming context
// first, then report failure as an empty result. The batch call at the end runs each asset through
// the step that installs it and copies its file into the effect cache. For effects and compound
// captions it also fills m_innerAssets, whether or not the install worked. The cache copy needs
// the install to come first, because the package id names its folder and the installed version
// names its file.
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

// Registers the font file with the streaming context and returns the string the registration
// gives. An empty path or no context yields an empty string.
QString CTNEngineManager::familyOfFontFile(const QString& path)
{
    if (path.isEmpty() || !m_streamingContext)
        return QString();
    return m_streamingContext->registerFontFile(CVxString::fromQString(path)).toQString();
}

// Three outcomes must be told apart: nullopt is a failure, an empty string means the install was
// accepted without an id to report, and a non-empty string is the id of a template that was
// already there.
std::optional<QString> CTNEngineManager::installTemplatePackage(const QString& packageFile, bool isProject)
{
    if (packageFile.isEmpty() || !m_streamingContext || !m_streamingContext->getAssetPackageManager())
        return std::nullopt;
    CVxAssetPackageManager* packages = m_streamingContext->getAssetPackageManager();
    const CVxString file = CVxString::fromQString(packageFile);
    if (QFileInfo(packageFile).fileName().section(QLatin1Char('.'), 0, 0).isEmpty())
        CVxMessageLogger().error("unInstallAsset:\xEF\xBC\x9A%s failed", packageFile.toUtf8().constData());
    const int assetType = isProject ? VxAssetTypeProject : VxAssetTypeTemplate;
    const char* what = isProject ? "installProjectAsset" : "installTemplateAsset";
    int result = packages->installAssetPackage(file, assetType, false);
    // Only a template stops here: the copy already installed is good enough, so its id is returned
    // and nothing is installed again.
    if (result == VxAssetPackageAlreadyInstalled && !isProject)
        return getPackageIdFromFilePath(file).toQString();
    if (result == VxAssetPackageAlreadyInstalled) {
        // A project is installed afresh: its package may have changed under the same id.
        unInstallAsset(getPackageIdFromFilePath(file).toQString(), assetType);
        // unInstallAsset returns nothing, so a removal that failed shows up only in the result of
        // this second install.
        result = packages->installAssetPackage(file, assetType, false);
    }
    // VxAssetPackageStarted counts as success too, so a package may not be ready for use yet when
    // the caller gets the empty string.
    if (result == VxAssetPackageOk || result == VxAssetPackageStarted)
        return QString();
    CVxMessageLogger().error("%s:errer:%d", what, result);
    return std::nullopt;
}

// Success is only logged; the caller is not told whether the package was removed.
void CTNEngineManager::unInstallAsset(const QString& packageId, int assetType)
{
    if (packageId.isEmpty() || !m_streamingContext || !m_streamingContext->getAssetPackageManager())
        return;
    if (m_streamingContext->getAssetPackageManager()->uninstallAssetPackage(
            CVxString::fromQString(packageId), assetType)
        == VxAssetPackageOk)
        qDebug() << "UninstallAssetPackage success: " << packageId << " type: " << assetType;
}

// The id alone finds the package, but the folder is given out only when the package is also of the
// type asked for. An id installed under another type gives an empty string, as an unknown id does.
QString CTNEngineManager::getAssetPackagePath(const QString& packageId, int assetType) const
{
    if (packageId.isEmpty() || !m_streamingContext || !m_streamingContext->getAssetPackageManager())
        return QString();
    const CVxAssetPackage* package
        = m_streamingContext->getAssetPackageManager()->getAssetPackageById(CVxString::fromQString(packageId));
    if (!package || package->type() != assetType)
        return QString();
    return package->folder().toQString();
}

QString CTNEngineManager::installedPackagesFolder(int assetType) const
{
    if (!m_streamingContext || !m_streamingContext->getAssetPackageManager())
        return QString();
    return m_streamingContext->getAssetPackageManager()->assetPackageDir(assetType).toQString();
}

// Created on the first call that finds a streaming context and kept by the manager, so callers
// must not delete it. Null as long as there has been no context.
CTNTemplatePackage* CTNEngineManager::getTemplatePackage()
{
    if (!m_templatePackage && m_streamingContext)
        m_templatePackage = std::make_unique<CTNTemplatePackage>(m_streamingContext);
    return m_templatePackage.get();
}

namespace {

// The installed package's file name: "<id>.<version>.<extension>" takes the version installed.
QString cachedPackageName(const QString& fileName, const CVxAssetPackage* installed)
{
    // With version 3 installed, "abc.1.ext" becomes "abc.3.ext". A name with more or fewer than
    // three parts, such as "my.abc.1.ext", is returned as it is.
    QStringList parts = fileName.split(QLatin1Char('.'));
    if (!installed || parts.size() != 3 || parts[1].toInt() == installed->version())
        return fileName;
    parts[1] = QString::number(installed->version());
    return parts.join(QLatin1Char('.'));
}

// "type-category-kind", each a number (0 when it is not one); -1 for an empty part, and all three
// -1 unless there are exactly three parts.
void readMaterialType(const QString& text, STNMaterialUrlInfo* entry)
{
    // "2-5-1" gives type 2, category 5, kind 1, and "2--x" gives 2, -1, 0. With any other number
    // of parts the entry is not touched and keeps the values it came with.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return;
    int* fields[] = { &entry->type, &entry->category, &entry->kind };
    for (int index = 0; index < 3; ++index)
        *fields[index] = parts[index].isEmpty() ? -1 : parts[index].toInt();
}

} // namespace

// Installing and caching are separate steps. Once the package is installed, a missing source file,
// cache folder or type name merely skips the copy and still returns true, while a copy that was
// tried and failed returns false with the package left installed.
bool CTNEngineManager::installAssetPackage(const STNInnerAssetInfo& asset)
{
    if (asset.uuid.isEmpty() || asset.strFilePath.isEmpty() || !m_streamingContext
        || !m_streamingContext->getAssetPackageManager())
        return false;
    const QString packageId = installAsset(asset.strFilePath, innerAssetType(asset.type));
    if (packageId.isEmpty()) {
        CVxMessageLogger().error("installAssetPackage::installAsset failed!");
        return false;
    }
    if (!QFile::exists(asset.strFilePath))
        return true;
    const QString cache = CTNSDKCommonInterface::getEffectCacheDir();
    if (cache.isEmpty() || asset.type.isEmpty())
        return true;
    // A type name or package id read from a downloaded project becomes a folder of the cache.
    if (!isSingleName(asset.type) || !isSingleName(packageId)) {
        CVxMessageLogger().error("installAssetPackage: not a folder name: %s", asset.type.toUtf8().constData());
        return false;
    }
    const QString folder = cache + QLatin1Char('/') + asset.type + QLatin1Char('/') + packageId;
    if (!QDir().mkpath(folder)) {
        CVxMessageLogger().error("installAssetPackage make dir failed!");
        return false;
    }
    // May be null; the file then keeps its own name in the cache.
    const CVxAssetPackage* installed
        = m_streamingContext->getAssetPackageManager()->getAssetPackageById(CVxString::fromQString(packageId));
    const QString target
        = folder + QLatin1Char('/') + cachedPackageName(QFileInfo(asset.strFilePath).fileName(), installed);
    // QFile::copy refuses to overwrite, so a copy left by an earlier install has to go first.
    QFile::remove(target);
    if (!QFile::copy(asset.strFilePath, target)) {
        CVxMessageLogger().error("installAssetPackage copy asset to effect dir failed!");
        return false;
    }
    return true;
}

// One failed package does not stop the rest, and the result is true regardless; failures appear
// only in the log. An empty list returns before the clear, so the entries of the previous batch
// stay.
bool CTNEngineManager::installAssetPackages(const std::vector<STNInnerAssetInfo>& assets)
{
    if (assets.empty())
        return true;
    m_innerAssets.clear();
    for (const STNInnerAssetInfo& asset : assets) {
        if (!installAssetPackage(asset))
            qDebug() << "installAssetPackage error!" << asset.uuid;
        // The project timeline's build reads what the effects and compound captions are.
        if (asset.type.compare(QLatin1String("videofx"), Qt::CaseInsensitive) == 0
            || asset.type.compare(QLatin1String("compoundcaption"), Qt::CaseInsensitive) == 0) {
            STNMaterialUrlInfo entry;
            entry.displayName = asset.extraData;
            readMaterialType(asset.effectType, &entry);
            m_innerAssets.insert(asset.uuid, entry);
        }
    }
    return true;
}

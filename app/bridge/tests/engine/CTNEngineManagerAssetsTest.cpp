// Material packages: installed synchronously, their id answered again for one installed already,
// nothing for what cannot be installed.
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplatePackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kVideoTransitionType = 1;
constexpr int kVideoFxType = 0;
const QString kPackageId = QStringLiteral("6B2C3D4E-1111-4F60-9BAC-123456789ABC");

using CTNEngineManagerAssetsTest = BridgeTest;

TEST_F(CTNEngineManagerAssetsTest, InstallsAPackageAndAnswersItsIdAgainOnceInstalled)
{
    QTemporaryDir folder;
    const QString package = writeMaterialPackage(folder.path(), kPackageId, kVideoTransitionType);
    ASSERT_FALSE(package.isEmpty());
    CTNEngineManager* bridge = CTNEngineManager::instance();
    EXPECT_EQ(bridge->installAsset(package, kVideoTransitionType), kPackageId);
    EXPECT_EQ(bridge->installAsset(package, kVideoTransitionType), kPackageId);
}

TEST_F(CTNEngineManagerAssetsTest, AnswersNothingForWhatCannotBeInstalled)
{
    QTemporaryDir folder;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    EXPECT_TRUE(bridge->installAsset(QString(), kVideoFxType).isEmpty());

    const QString notAContainer = folder.filePath(kPackageId + QStringLiteral(".pkg"));
    QFile file(notAContainer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no package here");
    file.close();
    EXPECT_TRUE(bridge->installAsset(notAContainer, kVideoFxType).isEmpty());
}

// The SDK installs no project or template packages yet: the caller hears that nothing started, so
// that it does not wait for an installation callback that never comes.
TEST_F(CTNEngineManagerAssetsTest, AProjectPackageThatCannotBeInstalledAnswersNothing)
{
    QTemporaryDir folder;
    const QString package = writeMaterialPackage(folder.path(), kPackageId, 22);
    ASSERT_FALSE(package.isEmpty());
    CTNEngineManager* bridge = CTNEngineManager::instance();
    EXPECT_FALSE(bridge->installTemplatePackage(QString(), true));
    EXPECT_FALSE(bridge->installTemplatePackage(package, true));
    EXPECT_FALSE(bridge->installTemplatePackage(package, false));
    EXPECT_FALSE(bridge->getTemplatePackage()->changeTemplateAspectRatio(kPackageId, 4));
    EXPECT_FALSE(bridge->getTemplatePackage()->changeTemplateAspectRatio(QString(), 1));
    // Nothing of it is installed, and nothing is removed.
    bridge->unInstallAsset(kPackageId, 22);
    bridge->unInstallAsset(QString(), 22);
}

// The inner assets of a template: each video effect or compound caption enters the table by its
// uuid, whatever its installation gives, with its display name and its "type-category-kind".
TEST_F(CTNEngineManagerAssetsTest, InnerVideoEffectsAndCompoundCaptionsEnterTheTable)
{
    struct Case {
        const char* uuid;
        const char* type;
        const char* materialType;
        bool listed;
        int type_, category, kind;
    };
    const Case cases[] = {
        { "A1", "videofx", "2-1-3", true, 2, 1, 3 },
        { "A2", "VideoFX", "2-2-0", true, 2, 2, 0 },
        { "A3", "compoundcaption", "2-1", true, -1, -1, -1 },
        { "A4", "videofx", "2--x", true, 2, -1, 0 },
        { "A5", "videofx", "1-2-3-4", true, -1, -1, -1 },
        { "A6", "captionstyle", "2-1-3", false, 0, 0, 0 },
        { "A7", "videotransition", "", false, 0, 0, 0 },
    };
    std::vector<STNInnerAsset> assets;
    for (const Case& c : cases) {
        STNInnerAsset asset;
        asset.uuid = QLatin1String(c.uuid);
        asset.type = QLatin1String(c.type);
        asset.effectType = QLatin1String(c.materialType);
        asset.extraData = QStringLiteral("name of ") + asset.uuid;
        asset.strFilePath = QStringLiteral("/nonexistent/") + asset.uuid + QStringLiteral(".1.pkg");
        assets.push_back(asset);
    }
    CTNEngineManager* bridge = CTNEngineManager::instance();
    EXPECT_TRUE(bridge->installAssetPackages(assets));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uuid);
        const auto entry = bridge->getInnerAssets().constFind(QLatin1String(c.uuid));
        ASSERT_EQ(entry != bridge->getInnerAssets().constEnd(), c.listed);
        if (!c.listed)
            continue;
        EXPECT_EQ(entry->displayName, QStringLiteral("name of ") + QLatin1String(c.uuid));
        EXPECT_EQ(entry->type, c.type_);
        EXPECT_EQ(entry->category, c.category);
        EXPECT_EQ(entry->kind, c.kind);
        EXPECT_TRUE(entry->id.isEmpty());
        EXPECT_TRUE(entry->packageUrl.isEmpty());
    }
    EXPECT_TRUE(log.contains("installAssetPackage::installAsset failed!"));

    // An empty list keeps the table; the next template's list replaces it.
    EXPECT_TRUE(bridge->installAssetPackages({}));
    EXPECT_EQ(bridge->getInnerAssets().size(), 5);
    EXPECT_TRUE(bridge->installAssetPackages({ assets.front() }));
    EXPECT_EQ(bridge->getInnerAssets().keys(), QStringList { QStringLiteral("A1") });
}

// A downloaded inner asset lands in the effect cache under its type and package id, its file name
// carrying the installed version when it has the "uuid.version.ext" form.
TEST_F(CTNEngineManagerAssetsTest, CopiesAnInstalledInnerAssetIntoTheEffectCache)
{
    struct Case {
        const char* id;
        const char* fileName;
        const char* copiedName;
    };
    const Case cases[] = {
        { "7C2C3D4E-1111-4F60-9BAC-123456789ABC", ".1.pkg", ".3.pkg" },
        { "8C2C3D4E-1111-4F60-9BAC-123456789ABC", ".1.2.pkg", ".1.2.pkg" },
        { "9C2C3D4E-1111-4F60-9BAC-123456789ABC", ".3.pkg", ".3.pkg" },
    };
    QTemporaryDir folder;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QString cache = CTNSDKCommonInterface::getEffectCacheDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString id = QLatin1String(c.id);
        const QString written = writeMaterialPackage(folder.path(), id, kVideoTransitionType, 3);
        const QString package = folder.filePath(id + QLatin1String(c.fileName));
        ASSERT_TRUE(QFile::rename(written, package));
        STNInnerAsset asset;
        asset.uuid = id;
        asset.type = QStringLiteral("videotransition");
        asset.strFilePath = package;
        EXPECT_TRUE(bridge->installAssetPackage(asset));
        const QString copied = cache + QStringLiteral("/videotransition/") + id + QLatin1Char('/') + id
            + QLatin1String(c.copiedName);
        EXPECT_TRUE(QFile::exists(copied)) << copied.toStdString();
        EXPECT_FALSE(bridge->getAssetPackagePath(id, kVideoTransitionType).isEmpty());
        EXPECT_TRUE(QDir(bridge->getAssetPackagePath(id, kVideoTransitionType)).exists());
        EXPECT_TRUE(bridge->getAssetPackagePath(id, kVideoFxType).isEmpty());
        bridge->unInstallAsset(id, kVideoTransitionType);
        EXPECT_TRUE(bridge->getAssetPackagePath(id, kVideoTransitionType).isEmpty());
    }
    QDir(cache).removeRecursively();
}

// The type names a folder of the cache: one that would leave it is refused, and nothing is copied.
TEST_F(CTNEngineManagerAssetsTest, RefusesATypeThatIsNoSingleFolderName)
{
    QTemporaryDir folder;
    const QString cache = CTNSDKCommonInterface::getEffectCacheDir();
    CTNEngineManager* bridge = CTNEngineManager::instance();
    for (const char* type : { "..", ".", "../../escaped", "a/b", "a\\b" }) {
        SCOPED_TRACE(type);
        STNInnerAsset asset;
        asset.uuid = kPackageId;
        asset.type = QLatin1String(type);
        asset.strFilePath = writeMaterialPackage(folder.path(), kPackageId, kVideoFxType);
        EXPECT_FALSE(bridge->installAssetPackage(asset));
        bridge->unInstallAsset(kPackageId, kVideoFxType);
    }
    EXPECT_TRUE(log.contains("installAssetPackage refused the folder"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(cache).dir().filePath(QStringLiteral("escaped"))));
    EXPECT_TRUE(QDir(cache).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    QDir(cache).removeRecursively();
}

} // namespace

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

// A project package starts installing; while it installs, a second request and the template
// queries answer nothing, so that no caller waits for a callback that never comes.
TEST_F(CTNEngineManagerAssetsTest, AProjectPackageStartsInstallingOnce)
{
    QTemporaryDir folder;
    const QString package = writeMaterialPackage(folder.path(), kPackageId, 22);
    ASSERT_FALSE(package.isEmpty());
    CTNEngineManager* bridge = CTNEngineManager::instance();
    EXPECT_FALSE(bridge->installTemplatePackage(QString(), true));
    EXPECT_TRUE(bridge->installTemplatePackage(package, true));
    EXPECT_FALSE(bridge->installTemplatePackage(package, false));
    EXPECT_FALSE(bridge->getTemplatePackage()->changeTemplateAspectRatio(kPackageId, 4));
    EXPECT_FALSE(bridge->getTemplatePackage()->changeTemplateAspectRatio(QString(), 1));
    bridge->unInstallAsset(QString(), 22);
}

// The package id is the file name up to its first dot: a file without one is logged, and the
// SDK refuses it.
TEST_F(CTNEngineManagerAssetsTest, ATemplateFileWithoutBaseNameIsLoggedAndRefused)
{
    QTemporaryDir folder;
    const QString package = folder.filePath(QStringLiteral(".7.template"));
    ASSERT_TRUE(QFile::copy(writeMaterialPackage(folder.path(), kPackageId, 13), package));
    EXPECT_FALSE(CTNEngineManager::instance()->installTemplatePackage(package, false));
    EXPECT_TRUE(log.contains("unInstallAsset:\xEF\xBC\x9A" + package.toStdString() + " failed"));
}

STNInnerAssetInfo innerAsset(const QString& uuid, const QString& type, const QString& file)
{
    STNInnerAssetInfo asset;
    asset.uuid = uuid;
    asset.type = type;
    asset.strFilePath = file;
    return asset;
}

// A downloaded project's effect is installed and kept in the effect cache, under its type and
// package id, named with the version that was installed (the package's info names none: 0).
TEST_F(CTNEngineManagerAssetsTest, AnInnerAssetIsCopiedIntoTheEffectCacheUnderItsInstalledVersion)
{
    QTemporaryDir folder;
    const QString written = writeMaterialPackage(folder.path(), kPackageId, kVideoFxType);
    ASSERT_FALSE(written.isEmpty());
    const QString downloaded = folder.filePath(kPackageId + QStringLiteral(".7.pkg"));
    ASSERT_TRUE(QFile::rename(written, downloaded));
    CTNEngineManager* bridge = CTNEngineManager::instance();
    ASSERT_TRUE(bridge->installAssetPackage(innerAsset(kPackageId, QStringLiteral("videofx"), downloaded)));
    const QString cached = CTNSDKCommonInterface::getEffectCacheDir() + QStringLiteral("/videofx/") + kPackageId
        + QLatin1Char('/') + kPackageId + QStringLiteral(".0.pkg");
    ASSERT_TRUE(QFile::exists(cached)) << cached.toStdString();
    QFile original(downloaded);
    QFile copy(cached);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());

    // Installed again over the old copy.
    EXPECT_TRUE(bridge->installAssetPackage(innerAsset(kPackageId, QStringLiteral("videofx"), downloaded)));
    EXPECT_TRUE(QFile::exists(cached));
}

// The type name comes from the downloaded project: one that is no plain folder name is refused
// before anything is written, and a record without id or file installs nothing.
TEST_F(CTNEngineManagerAssetsTest, AnInnerAssetWritesNothingOutsideTheEffectCache)
{
    QTemporaryDir folder;
    const QString package = writeMaterialPackage(folder.path(), kPackageId, kVideoFxType);
    ASSERT_FALSE(package.isEmpty());
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QString cache = CTNSDKCommonInterface::getEffectCacheDir();
    for (const QString& type : { QStringLiteral("../../escaped"), QStringLiteral(".."), QStringLiteral("."),
             QStringLiteral("a/b"), QStringLiteral("a\\b") }) {
        EXPECT_FALSE(bridge->installAssetPackage(innerAsset(kPackageId, type, package))) << type.toStdString();
        EXPECT_FALSE(QDir(cache + QStringLiteral("/../../escaped")).exists());
        EXPECT_FALSE(QDir(cache + QStringLiteral("/a")).exists());
    }
    EXPECT_FALSE(bridge->installAssetPackage(innerAsset(QString(), QStringLiteral("videofx"), package)));
    EXPECT_FALSE(bridge->installAssetPackage(innerAsset(kPackageId, QStringLiteral("videofx"), QString())));
}

// The table the project timeline's build reads: effects and compound captions (whatever the
// letter case, installed or not) with their display names and material types.
TEST_F(CTNEngineManagerAssetsTest, InstallingInnerAssetsListsTheEffectsAndCompoundCaptions)
{
    const struct {
        const char* uuid;
        const char* type;
        const char* materialType;
        bool listed;
        int fields[3];
    } cases[] = {
        { "A", "videofx", "2-1-5", true, { 2, 1, 5 } },
        { "B", "VideoFx", "2--x", true, { 2, -1, 0 } },
        { "C", "compoundcaption", "3-2", true, { -1, -1, -1 } },
        { "D", "captionstyle", "1-1-1", false, {} },
        { "E", "compoundCaption", "", true, { -1, -1, -1 } },
    };
    std::vector<STNInnerAssetInfo> assets;
    for (const auto& c : cases) {
        // Not downloaded: each install fails, and the walk goes on.
        STNInnerAssetInfo asset
            = innerAsset(QLatin1String(c.uuid), QLatin1String(c.type), QStringLiteral("/nowhere.pkg"));
        asset.extraData = QStringLiteral("name of ") + QLatin1String(c.uuid);
        asset.effectType = QLatin1String(c.materialType);
        assets.push_back(asset);
    }
    CTNEngineManager* bridge = CTNEngineManager::instance();
    EXPECT_TRUE(bridge->installAssetPackages(assets));
    const auto& table = bridge->getInnerAssets();
    for (const auto& c : cases) {
        const QString uuid = QLatin1String(c.uuid);
        ASSERT_EQ(table.contains(uuid), c.listed) << c.uuid;
        if (!c.listed)
            continue;
        const STNMaterialUrlInfo& entry = table.value(uuid);
        EXPECT_EQ(entry.displayName, QStringLiteral("name of ") + uuid);
        EXPECT_EQ(entry.type, c.fields[0]) << c.uuid;
        EXPECT_EQ(entry.category, c.fields[1]) << c.uuid;
        EXPECT_EQ(entry.kind, c.fields[2]) << c.uuid;
    }
    // An empty list keeps the table; the next list replaces it.
    EXPECT_TRUE(bridge->installAssetPackages({}));
    EXPECT_EQ(table.size(), 4);
    EXPECT_TRUE(bridge->installAssetPackages({ assets[3] }));
    EXPECT_TRUE(table.isEmpty());
}

// A downloaded inner asset lands in the effect cache under its type and package id, its file name
// carrying the installed version when it has the "uuid.version.ext" form.
TEST_F(CTNEngineManagerAssetsTest, TheCachedCopyTakesTheInstalledVersionAndThePackageItsFolder)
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
        STNInnerAssetInfo asset;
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

} // namespace

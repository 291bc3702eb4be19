// Material packages: installed synchronously, their id answered again for one installed already,
// nothing for what cannot be installed.
#include "BridgeTesting.h"
#include "CTNTemplatePackage.h"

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

} // namespace

// Material packages: installed synchronously, their id answered again for one installed already,
// nothing for what cannot be installed.
#include "BridgeTesting.h"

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

} // namespace

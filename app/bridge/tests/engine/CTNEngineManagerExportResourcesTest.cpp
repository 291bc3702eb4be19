// What the exports gather behind a timeline: the folders of installed packages by their type
// names, the pictures of built-in effects and the draft's own footage files.
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "TNProInfoFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString kDraftId = QStringLiteral("0F0F0F0F-0000-4000-8000-00000000A113");

class CTNEngineManagerExportResourcesTest : public BridgeTest {
protected:
    void TearDown() override
    {
        QDir(draftFolder()).removeRecursively();
        BridgeTest::TearDown();
    }
    static QString draftFolder() { return CTNSDKCommonInterface::getProjectsDir() + QLatin1Char('/') + kDraftId; }
};

STNFootageInfo footage(const char* id, const char* type, const QString& localFile, const char* expectedName)
{
    STNFootageInfo slot;
    slot.id = QLatin1String(id);
    slot.url = QStringLiteral("https://host/") + slot.id;
    slot.type = QLatin1String(type);
    slot.strFilePath = localFile;
    slot.extraData = QLatin1String(expectedName);
    return slot;
}

TEST_F(CTNEngineManagerExportResourcesTest, TheDraftsOwnFootageOfTheRatioBecomesCopyTasks)
{
    const QString media = draftFolder() + QStringLiteral("/video/");
    SProjectInfo project;
    project.draftUuid = kDraftId;
    project.footageInfos = {
        { QStringLiteral("9v16"), { footage("P1", "internal", media + "p.mp4", "a.mp4") } },
        { QStringLiteral("16v9"),
            { footage("F1", "internal", media + "f1.mp4", "a.mp4"), footage("F2", "external", media + "f2.mp4", "b.mp4"),
                footage("F3", "internal", media + "f3.mp4", "b.mp4"), footage("F4", "internal", media + "f4.mp4", "a.mp4"),
                footage("F5", "internal", media + "f5.mp4", "../../escaped.mp4") } },
    };
    ASSERT_TRUE(writeProInfo(project));
    bridge()->setDraftId(kDraftId);

    const QHash<QString, QString> names { { "a.mp4", "a.mp4" }, { "b.mp4", "b.mp4" } };
    const std::vector<STNFootageConvertTask> tasks = bridge()->getInternalFootageTasks("16v9", names);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].sourcePath.toQString(), media + "a.mp4");
    EXPECT_EQ(tasks[0].destinationPath.toQString(), media + "a.mp4");
    EXPECT_EQ(tasks[0].name, "https://host/F1");
    EXPECT_EQ(tasks[0].resourceType, "internal");
    EXPECT_EQ(tasks[0].trimIn, 0);
    EXPECT_EQ(tasks[0].trimOut, 4000000);
    EXPECT_EQ(tasks[1].name, "https://host/F3");

    EXPECT_TRUE(bridge()->getInternalFootageTasks("16v9", { { "../../escaped.mp4", "" } }).empty());
    EXPECT_TRUE(log.contains("getInternalFootageTasks refused the name ../../escaped.mp4"));
    EXPECT_TRUE(bridge()->getInternalFootageTasks("4v3", names).empty());
    EXPECT_TRUE(bridge()->getInternalFootageTasks(QString(), names).empty());
    bridge()->setDraftId(QString());
    EXPECT_TRUE(bridge()->getInternalFootageTasks("16v9", names).empty());
}

TEST_F(CTNEngineManagerExportResourcesTest, FindsAnInstalledPackageByItsTypeFolderName)
{
    QTemporaryDir folder;
    const QString id = QStringLiteral("5D2C3D4E-1111-4F60-9BAC-123456789ABC");
    ASSERT_EQ(bridge()->installAsset(writeMaterialPackage(folder.path(), id, 1), 1), id);
    EXPECT_FALSE(bridge()->getAssetTypeByFolderName(id, "videotransition").isEmpty());
    for (const char* other : { "captionstyle", "VideoTransition", "theme", "" })
        EXPECT_TRUE(bridge()->getAssetTypeByFolderName(id, QLatin1String(other)).isEmpty()) << other;
    EXPECT_TRUE(bridge()->getAssetTypeByFolderName(QString(), "videotransition").isEmpty());
    bridge()->unInstallAsset(id, 1);
}

TEST_F(CTNEngineManagerExportResourcesTest, ABuiltInEffectWithoutPictureCopiesNothing)
{
    QSharedPointer<CTNTimeline> main = mainTimelineWithClip();
    CTNTimelineFilter* fx = main->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"));
    ASSERT_NE(fx, nullptr);
    QTemporaryDir folder;
    QString source = QStringLiteral("stale");
    EXPECT_TRUE(bridge()->copyEffectImage(fx, folder.path(), source));
    EXPECT_TRUE(source.isEmpty());
    EXPECT_TRUE(log.contains("effect image path is empty!"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_FALSE(bridge()->copyEffectImage(nullptr, folder.path(), source));
    EXPECT_FALSE(bridge()->copyEffectImage(fx, QString(), source));
}

} // namespace

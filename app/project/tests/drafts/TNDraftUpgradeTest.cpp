// Bringing a draft up to date before it opens: what is refused, that nothing is written over a
// document that does not read whole, and the cloud resources a changed media list gains.
#include "TNDraftUpgrade.h"
#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "TNDraftFiles.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

class TNDraftUpgradeTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
    }
    // A saved draft of the clip, with a 9v16 document beside its "project.xml".
    STNDraftInfo savedDraft()
    {
        const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
        savePortraitRatio(QStringLiteral("9v16"), SVxRational { 30, 1 });
        STNDraftSaveRequest save;
        save.projectName = QStringLiteral("Trip");
        save.timeline = timeline.data();
        EXPECT_TRUE(saveDraft(*bridge(), save));
        STNDraftInfo draft;
        draft.id = bridge()->getDraftId();
        draft.name = QStringLiteral("Trip");
        draft.defaultRatio = QStringLiteral("16v9");
        draft.supportRatio = QStringLiteral("16v9|9v16|1v1");
        return draft;
    }
    static QString folderOf(const STNDraftInfo& draft) { return draftFolder(draft.id); }
};

TEST_F(TNDraftUpgradeTest, AnUpToDateDraftIsTakenAsItIsAndNothingIsWritten)
{
    const STNDraftInfo draft = savedDraft();
    const QByteArray document = fileContent(folderOf(draft) + QStringLiteral("/project.xml"));
    const QByteArray index = fileContent(draftIndexFile());
    bridge()->setDraftId(QString());
    bridge()->setDefaultRatio(QString());

    EXPECT_TRUE(bringDraftUpToDate(*bridge(), draft));
    EXPECT_EQ(bridge()->getDraftId(), draft.id);
    EXPECT_EQ(bridge()->getDefaultRatio(), QStringLiteral("16v9"));
    EXPECT_EQ(fileContent(folderOf(draft) + QStringLiteral("/project.xml")), document);
    EXPECT_EQ(fileContent(draftIndexFile()), index);
    // The missing 1v1 document is passed over; no "project_16v9.xml" is looked for or made.
    EXPECT_FALSE(QFile::exists(folderOf(draft) + QStringLiteral("/project_1v1.xml")));
    EXPECT_FALSE(QFile::exists(folderOf(draft) + QStringLiteral("/project_16v9.xml")));
}

TEST_F(TNDraftUpgradeTest, RefusesWhatItCannotOpenAndWritesNothing)
{
    const STNDraftInfo saved = savedDraft();
    const QString mainDocument = folderOf(saved) + QStringLiteral("/project.xml");
    const QByteArray index = fileContent(draftIndexFile());
    const struct {
        const char* what;
        QString id;
        QString name;
        QByteArray document; // empty: the file is removed
    } cases[] = {
        { "an empty name", saved.id, QString(), fileContent(mainDocument) },
        { "an id that is no draft id", QStringLiteral("../") + saved.id, QStringLiteral("Trip"),
            fileContent(mainDocument) },
        { "a lower-case id", saved.id.toLower(), QStringLiteral("Trip"), fileContent(mainDocument) },
        { "a document cut short", saved.id, QStringLiteral("Trip"), fileContent(mainDocument).left(300) },
        { "a document that is no XML", saved.id, QStringLiteral("Trip"), QByteArray("{\"not\": \"xml\"") },
        { "no project.xml", saved.id, QStringLiteral("Trip"), QByteArray() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QFile::remove(mainDocument);
        if (!test.document.isEmpty()) {
            QFile file(mainDocument);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test.document);
        }
        STNDraftInfo draft = saved;
        draft.id = test.id;
        draft.name = test.name;
        EXPECT_FALSE(bringDraftUpToDate(*bridge(), draft));
        EXPECT_EQ(fileContent(mainDocument), test.document);
        EXPECT_EQ(fileContent(draftIndexFile()), index);
        bridge()->setDraftReadInPart(false);
    }
}

TEST_F(TNDraftUpgradeTest, ARatioDocumentThatGivesNoTimelineIsPassedOverAndTheDraftKeepsItsClip)
{
    const STNDraftInfo draft = savedDraft();
    const QString mainDocument = folderOf(draft) + QStringLiteral("/project.xml");
    const QString ratioDocument = folderOf(draft) + QStringLiteral("/project_9v16.xml");
    const QByteArray saved = fileContent(mainDocument);
    for (const QByteArray& document : { QByteArray("<TNProject version=\"1.4.1\"/>"),
             QByteArray("<TNProject version=\"1.4.1\"><timeline resWidth=") }) {
        SCOPED_TRACE(document.constData());
        QFile file(ratioDocument);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document);
        file.close();

        EXPECT_TRUE(bringDraftUpToDate(*bridge(), draft));
        EXPECT_TRUE(log.contains("ratio document not upgraded"));
        EXPECT_EQ(fileContent(ratioDocument), document);
        EXPECT_EQ(fileContent(mainDocument), saved);

        // The editor opens it next on the same bridge.
        const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), draft, nullptr, nullptr);
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->getVideoTrackCount(), 2);
        EXPECT_EQ(opened->getVideoTrackByIndex(1)->getClipCount(), 1);
    }
}

TEST_F(TNDraftUpgradeTest, AChangedMediaListGainsTheCloudResourcesOfTheirGroupsOnly)
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    // Other tests of the run may have left resources of theirs.
    const int earlier = cloudResourceFootages().size();
    SResourceInfo mine;
    mine.url = QStringLiteral("https://cloud.example/mine.mp4");
    mine.title = QStringLiteral("Beach");
    mine.resType = QStringLiteral("myRes");
    mine.m3u8Path = QStringLiteral("/cache/mine/index.m3u8");
    SResourceInfo material = mine;
    material.url = QStringLiteral("https://cloud.example/material.mp4");
    material.resType = QString();
    service->setResourceInfo(mine.url, mine);
    service->setResourceInfo(material.url, material);

    STNFootageResInfo local;
    local.path = QStringLiteral("/media/a.mp4");
    local.displayName = QStringLiteral("a.mp4");
    QStringList out;
    ASSERT_TRUE(appendCloudResourceFootages(CTNEngineManager::getJsonStrByFootageInfo({ local }, false), &out));
    QList<STNFootageResInfo> records;
    ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(out, records, true));
    ASSERT_EQ(records.size(), 2 + earlier);
    EXPECT_EQ(records[0].path, local.path);
    const auto cloud = std::find_if(
        records.begin(), records.end(), [&mine](const STNFootageResInfo& record) { return record.publicPath == mine.url; });
    ASSERT_NE(cloud, records.end());
    EXPECT_EQ(cloud->path, mine.m3u8Path);
    EXPECT_EQ(cloud->displayName, QStringLiteral("Beach.m3u8"));
    EXPECT_EQ(cloud->resType, QStringLiteral("myRes"));

    EXPECT_FALSE(appendCloudResourceFootages({ QStringLiteral("not json") }, &out));
    service->setResourceInfo(mine.url, SResourceInfo());
    service->setResourceInfo(material.url, SResourceInfo());
}

} // namespace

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

// Each test starts from savedDraft(), changes what lies on the disk or in the entry, and calls
// bringDraftUpToDate, the step that comes before openDraft. The outcome is checked together with
// the bytes of the files, because an upgrade that refuses or finds nothing to do must leave them
// alone.
class TNDraftUpgradeTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // The documents and the index of an earlier test go, so that the files compared here are
        // those savedDraft() writes.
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
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_TRUE(saveDraft(*bridge(), save));
        // The entry is put together by hand instead of being read from the index, so that it can
        // name a third ratio, 1v1, for which there is no document.
        STNDraftInfo draft;
        draft.id = bridge()->getDraftId();
        draft.name = QStringLiteral("Trip");
        draft.defaultRatio = QStringLiteral("16v9");
        draft.supportRatio = QStringLiteral("16v9|9v16|1v1");
        return draft;
    }
    // The path comes from the entry and not from the bridge, whose draft id a test may have
    // cleared.
    static QString folderOf(const STNDraftInfo& draft) { return draftFolder(draft.id); }
};

TEST_F(TNDraftUpgradeTest, AnUpToDateDraftIsTakenAsItIsAndNothingIsWritten)
{
    const STNDraftInfo draft = savedDraft();
    const QByteArray document = fileContent(folderOf(draft) + QStringLiteral("/project.xml"));
    const QByteArray index = fileContent(draftIndexFile());
    // Saving has already set the id. Both values are emptied so that finding them below shows that
    // the call itself took them from the entry.
    bridge()->setDraftId(QString());
    bridge()->setDefaultRatio(QString());

    EXPECT_EQ(int(bringDraftUpToDate(*bridge(), draft).outcome), int(ETNDraftUpgrade::UpToDate));
    EXPECT_EQ(bridge()->getDraftId(), draft.id);
    EXPECT_EQ(bridge()->getDefaultRatio(), QStringLiteral("16v9"));
    // The documents are compared as bytes: one written again with the same meaning but in another
    // form would count as a change.
    EXPECT_EQ(fileContent(folderOf(draft) + QStringLiteral("/project.xml")), document);
    EXPECT_EQ(fileContent(draftIndexFile()), index);
    // The missing 1v1 document is passed over; no "project_16v9.xml" is looked for or made.
    EXPECT_FALSE(QFile::exists(folderOf(draft) + QStringLiteral("/project_1v1.xml")));
    EXPECT_FALSE(QFile::exists(folderOf(draft) + QStringLiteral("/project_16v9.xml")));
}

// What opens no draft is refused; a document that names no track objects is not read here, so
// one damaged further on is left for the editor's open, which refuses it whole. Nothing is written.
TEST_F(TNDraftUpgradeTest, RefusesWhatItCannotOpenAndWritesNothing)
{
    const STNDraftInfo saved = savedDraft();
    const QString mainDocument = folderOf(saved) + QStringLiteral("/project.xml");
    const QByteArray index = fileContent(draftIndexFile());
    const QByteArray whole = fileContent(mainDocument);
    // A document of the older form, cut short inside its track of captions.
    QByteArray olderCutShort = whole.left(whole.indexOf("</videoTrack>"));
    olderCutShort += "</clips><trackCaptions><caption type=\"modular\" text=\"Cut";
    // The two documents cut short differ in what they name. The older form has track objects, is
    // therefore read, and is found unreadable. The first 300 bytes of the new one name none, so it
    // passes as up to date without being read.
    const struct {
        const char* what;
        QString id;
        QString name;
        QByteArray document; // empty: the file is removed
        ETNDraftUpgrade outcome;
    } cases[] = {
        { "an empty name", saved.id, QString(), whole, ETNDraftUpgrade::Unreadable },
        { "an id that is no draft id", QStringLiteral("../") + saved.id, QStringLiteral("Trip"), whole,
            ETNDraftUpgrade::Unreadable },
        { "a lower-case id", saved.id.toLower(), QStringLiteral("Trip"), whole, ETNDraftUpgrade::Unreadable },
        { "no project.xml", saved.id, QStringLiteral("Trip"), QByteArray(), ETNDraftUpgrade::Unreadable },
        { "a document of another root", saved.id, QStringLiteral("Trip"), QByteArray("<html><body/></html>"),
            ETNDraftUpgrade::Unreadable },
        { "a document of the older form cut short", saved.id, QStringLiteral("Trip"), olderCutShort,
            ETNDraftUpgrade::Unreadable },
        { "a document cut short", saved.id, QStringLiteral("Trip"), whole.left(300), ETNDraftUpgrade::UpToDate },
        { "a document that is no XML", saved.id, QStringLiteral("Trip"), QByteArray("{\"not\": \"xml\""),
            ETNDraftUpgrade::UpToDate },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // The file is removed in every round, so that a case with an empty document finds none at
        // all and no case meets the document of the one before.
        QFile::remove(mainDocument);
        if (!test.document.isEmpty()) {
            QFile file(mainDocument);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test.document);
        }
        // A fresh copy of the good entry, so that each case differs from it in the id and name it
        // sets and nothing else.
        STNDraftInfo draft = saved;
        draft.id = test.id;
        draft.name = test.name;
        EXPECT_EQ(int(bringDraftUpToDate(*bridge(), draft).outcome), int(test.outcome));
        // For the case without a file both sides are empty, which also shows that no document was
        // made in its place.
        EXPECT_EQ(fileContent(mainDocument), test.document);
        EXPECT_EQ(fileContent(draftIndexFile()), index);
        // A copy kept from before an upgrade would have these words in its name. None may appear,
        // as no upgrade took place.
        EXPECT_EQ(QDir(folderOf(saved)).entryList(QDir::Files).filter(QStringLiteral("before-upgrade")), QStringList());
        // The flag belongs to the bridge, which all the cases share, so it is cleared before the
        // next one.
        bridge()->setDraftReadInPart(false);
    }
}

TEST_F(TNDraftUpgradeTest, ARatioDocumentThatGivesNoTimelineIsPassedOverAndTheDraftKeepsItsClip)
{
    const STNDraftInfo draft = savedDraft();
    const QString mainDocument = folderOf(draft) + QStringLiteral("/project.xml");
    const QString ratioDocument = folderOf(draft) + QStringLiteral("/project_9v16.xml");
    const QByteArray saved = fileContent(mainDocument);
    // Each names track objects, so that it is read.
    for (const QByteArray& document : { QByteArray("<TNProject version=\"1.4.1\"><trackCaptions/></TNProject>"),
             QByteArray("<TNProject version=\"1.4.1\"><timeline resWidth=\"720\"><trackCaptions") }) {
        SCOPED_TRACE(document.constData());
        QFile file(ratioDocument);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document);
        // Closing writes out what is still buffered, so the call below reads the whole text.
        file.close();

        // A ratio that cannot be upgraded does not make the draft unreadable. It is said in the
        // log, and the outcome goes by the main document.
        EXPECT_EQ(int(bringDraftUpToDate(*bridge(), draft).outcome), int(ETNDraftUpgrade::UpToDate));
        EXPECT_TRUE(log.contains("ratio document not upgraded"));
        EXPECT_EQ(fileContent(ratioDocument), document);
        EXPECT_EQ(fileContent(mainDocument), saved);

        // The editor opens it next on the same bridge.
        const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), draft, nullptr, nullptr);
        ASSERT_TRUE(opened);
        // The count is asserted first because the next line uses the track at index 1 without
        // looking whether there is one.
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
    // A copy that differs in its address and in having no resource type, which is what must keep
    // it out of the list.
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
    // The local file and "mine" make 2, to which come those that were there before. Had "material"
    // been taken as well, it would be 3.
    ASSERT_EQ(records.size(), 2 + earlier);
    EXPECT_EQ(records[0].path, local.path);
    // The record is looked for by its address, since resources of other tests may stand before it
    // and its position is not fixed.
    const auto cloud = std::find_if(records.begin(), records.end(),
        [&mine](const STNFootageResInfo& record) { return record.publicPath == mine.url; });
    ASSERT_NE(cloud, records.end());
    // The record plays from the cached playlist and keeps the address in publicPath. Its name is
    // the title with the ending of that playlist: "Beach" becomes "Beach.m3u8".
    EXPECT_EQ(cloud->path, mine.m3u8Path);
    EXPECT_EQ(cloud->displayName, QStringLiteral("Beach.m3u8"));
    EXPECT_EQ(cloud->resType, QStringLiteral("myRes"));

    // A list that cannot be parsed is refused as a whole instead of gaining the cloud resources
    // alone.
    EXPECT_FALSE(appendCloudResourceFootages({ QStringLiteral("not json") }, &out));
    // Empty infos take the place of the two. They have no resource type, like "material" above, so
    // they do not count as cloud resources in a later test.
    service->setResourceInfo(mine.url, SResourceInfo());
    service->setResourceInfo(material.url, SResourceInfo());
}

} // namespace

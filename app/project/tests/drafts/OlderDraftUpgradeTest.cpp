// Older drafts brought up to date as the start window opens them: only tracks in the older form
// (captions over nothing but their placeholder clips) become timeline objects, the documents as
// they were are kept beside them first, and a track that looks like one only in part, or an
// upgrade that cannot be written whole, leaves every file as it was.
#include "CFaultySaveFile.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackCaption.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNDraftUpgrade.h"
#include "TimelineItemsTest.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr int kMediaClips = 11;

// Every file of the folder with its bytes.
QMap<QString, QByteArray> filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files.insert(name, fileContent(QDir(folder).filePath(name)));
    return files;
}

// The document with the kind of its video clips from the n-th on (the background track's is the
// first) set to the kind.
QByteArray withClipKinds(const QByteArray& document, int from, int count, const char* kind)
{
    const QByteArray plain("<video clipType=\"0\"");
    QByteArray changed = document;
    int at = -1;
    for (int index = 0; index < from + count; ++index) {
        at = changed.indexOf(plain, at + 1);
        if (at < 0)
            break;
        if (index >= from)
            changed.replace(at, plain.size(), QByteArray("<video clipType=\"") + kind + '"');
    }
    return changed;
}

// The save files of the drafts whose path matches fail to write, as on a full disk.
QRegularExpression g_olderDraftFailingFiles;
std::unique_ptr<CVxSaveFile> failingOlderDraftFile(const CVxString& path)
{
    const bool fails = g_olderDraftFailingFiles.match(path.toQString()).hasMatch();
    return std::make_unique<CFaultySaveFile>(path, fails ? EFault::FullDiskWrite : EFault::None);
}

class OlderDraftUpgradeTest : public TimelineItemsTest {
protected:
    void SetUp() override
    {
        TimelineItemsTest::SetUp();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
    }
    void TearDown() override
    {
        setSaveFileMaker(nullptr);
        TimelineItemsTest::TearDown();
    }

    // A draft of a row of media clips and, when asked, a track of the older form above it: a
    // caption over its placeholder clip, and when asked a media clip beside them. Saved with a
    // 9:16 document beside its own, as the editor saves it; its index entry.
    STNDraftInfo saveDraftOnDisk(bool olderTrack, bool mediaOnOlderTrack = false)
    {
        CTNVideoTrack* row = main->appendVideoTrack();
        for (int clip = 0; clip < kMediaClips; ++clip)
            EXPECT_TRUE(row->appendClip(clipPath()));
        if (olderTrack) {
            CTNVideoTrack* captions = main->appendVideoTrack();
            auto* carrier = qobject_cast<CTNVideoClip*>(captions->appendClip(clipPath()));
            EXPECT_TRUE(carrier);
            carrier->setClipType(CTNVideoTrack::kCarriedCaption);
            if (mediaOnOlderTrack)
                EXPECT_TRUE(captions->appendClip(clipPath()));
            EXPECT_TRUE(captions->addModularCaption(QStringLiteral("Older caption"), 0, 400000));
        }
        savePortraitRatio(QStringLiteral("9v16"), SVxRational { 30, 1 });
        bridge()->saveRatioTimelineData(QStringLiteral("16v9"), main.data(), 0, {}, {});
        STNDraftSaveRequest save;
        save.projectName = QStringLiteral("Older");
        save.timeline = main.data();
        EXPECT_TRUE(saveDraft(*bridge(), save));
        const STNDraftInfo entry = readDraftIndex(fileContent(draftIndexFile())).value(0);
        // Opened by a fresh bridge, as a later run of the program opens it.
        main.reset();
        CTNEngineManager::destroyInstance();
        return entry;
    }

    // The clips of the draft's rows as the editor opens it.
    QList<int> rowsOfOpened(const STNDraftInfo& draft)
    {
        QList<int> rows;
        main = openDraft(*bridge(), draft, nullptr, nullptr);
        for (int track = 1; main && track < main->getVideoTrackCount(); ++track)
            rows.append(main->getVideoTrackByIndex(track)->getClipCount());
        return rows;
    }
};

// A row of media clips stays whole whatever kind a damaged or foreign document gives its clips;
// so does a track that holds captions beside media. Nothing is written.
TEST_F(OlderDraftUpgradeTest, ATrackThatIsNotWhollyOfTheOlderFormStaysAndNothingIsWritten)
{
    const struct {
        const char* what;
        bool olderTrack;
        bool mediaOnOlderTrack;
        int from;
        int count;
        const char* kind;
        QList<int> rows;
    } cases[] = {
        { "the first clip of the row of kind 99", false, false, 1, 1, "99", { kMediaClips } },
        { "the first clip of the row of the sticker kind", false, false, 1, 1, "1", { kMediaClips } },
        { "every clip of the row of the caption kind, no caption", false, false, 1, kMediaClips, "4", { kMediaClips } },
        { "a caption over its placeholder and a media clip", true, true, 0, 0, "", { kMediaClips, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        main = bridge()->createMainTimeline(true);
        const STNDraftInfo draft = saveDraftOnDisk(c.olderTrack, c.mediaOnOlderTrack);
        const QString folder = draftFolder(draft.id);
        const QString document = folder + QStringLiteral("/project.xml");
        if (c.count > 0)
            ASSERT_TRUE(writeDraftFile(document, withClipKinds(fileContent(document), c.from, c.count, c.kind)));
        const QMap<QString, QByteArray> before = filesOf(folder);
        const QByteArray index = fileContent(draftIndexFile());

        EXPECT_EQ(int(bringDraftUpToDate(*bridge(), draft).outcome), int(ETNDraftUpgrade::UpToDate));
        EXPECT_EQ(filesOf(folder), before);
        EXPECT_EQ(fileContent(draftIndexFile()), index);
        EXPECT_EQ(rowsOfOpened(draft), c.rows);
        main.reset();
        CTNEngineManager::destroyInstance();
    }
}

// A track of the older form becomes a timeline caption; before the draft is written again, each of
// its documents is kept beside it under a name that is neither a document's nor a save file's.
TEST_F(OlderDraftUpgradeTest, AnOlderDraftIsUpgradedAfterItsDocumentsAreKeptBesideThem)
{
    const STNDraftInfo draft = saveDraftOnDisk(true);
    const QString folder = draftFolder(draft.id);
    const QMap<QString, QByteArray> before = filesOf(folder);
    ASSERT_TRUE(before.value(QStringLiteral("project.xml")).contains("trackCaptions"));

    const STNDraftUpgrade upgrade = bringDraftUpToDate(*bridge(), draft);
    ASSERT_EQ(int(upgrade.outcome), int(ETNDraftUpgrade::Upgraded));
    EXPECT_EQ(int(upgrade.failure.kind), int(ETNWriteFailure::None));
    const QMap<QString, QByteArray> after = filesOf(folder);
    QStringList copies;
    for (const QString& name : after.keys())
        if (isUpgradeCopyName(name))
            copies.append(name);
    ASSERT_EQ(copies.size(), 2) << copies.join(QLatin1Char(' ')).toStdString();
    for (const QString& copy : copies) {
        const QString document = copy.section(QStringLiteral(".before-upgrade-"), 0, 0);
        EXPECT_EQ(after.value(copy), before.value(document)) << copy.toStdString();
        EXPECT_FALSE(isDraftDocumentName(copy));
    }
    EXPECT_EQ(upgrade.keptDocument, folder + QLatin1Char('/') + copies.first());
    EXPECT_TRUE(copies.first().startsWith(QLatin1String("project.xml.before-upgrade-")));
    EXPECT_FALSE(after.value(QStringLiteral("project.xml")).contains("trackCaptions"));
    EXPECT_EQ(after.value(QStringLiteral("project_9v16.xml")), before.value(QStringLiteral("project_9v16.xml")));

    // The index keeps both ratios; what the clean-up of killed saves takes leaves the copies.
    const STNDraftInfo entry = readDraftIndex(fileContent(draftIndexFile())).value(0);
    EXPECT_EQ(entry.supportRatio.split(QLatin1Char('|')).size(), 2) << entry.supportRatio.toStdString();
    EXPECT_TRUE(entry.supportRatio.contains(QLatin1String("9v16")));
    EXPECT_EQ(entry.defaultRatio, draft.defaultRatio);
    removeDraftSaveLeftovers(folder);
    EXPECT_EQ(filesOf(folder), after);

    main.reset();
    CTNEngineManager::destroyInstance();
    EXPECT_EQ(rowsOfOpened(entry), QList<int> { kMediaClips }) << "the media row stays, the caption track goes";
    QList<CTNTimelineCaption*> captions;
    main->getAllCaptions(captions);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->getText(), QStringLiteral("Older caption"));
    main.reset();
    CTNEngineManager::destroyInstance();
    EXPECT_EQ(int(bringDraftUpToDate(*bridge(), entry).outcome), int(ETNDraftUpgrade::UpToDate)) << "once";
}

// Copies that cannot be written, or a save that cannot: the draft is left as it was, byte for
// byte, with no copy beside it, and the reason is given.
TEST_F(OlderDraftUpgradeTest, AnUpgradeThatCannotBeWrittenWholeLeavesTheDraftAsItWas)
{
    const STNDraftInfo draft = saveDraftOnDisk(true);
    const QString folder = draftFolder(draft.id);
    const QMap<QString, QByteArray> before = filesOf(folder);
    const QByteArray index = fileContent(draftIndexFile());
    // The copies, then the document and the index of the save that follows them.
    for (const char* failing : { "\\.before-upgrade-[0-9-]+$", "/project\\.xml$", "/draftInfo\\.json$" }) {
        SCOPED_TRACE(failing);
        g_olderDraftFailingFiles.setPattern(QLatin1String(failing));
        setSaveFileMaker(&failingOlderDraftFile);
        const STNDraftUpgrade upgrade = bringDraftUpToDate(*bridge(), draft);
        setSaveFileMaker(nullptr);
        EXPECT_EQ(int(upgrade.outcome), int(ETNDraftUpgrade::LeftAsItWas));
        EXPECT_EQ(int(upgrade.failure.kind), int(ETNWriteFailure::NoSpace));
        EXPECT_EQ(filesOf(folder), before);
        EXPECT_EQ(fileContent(draftIndexFile()), index);
        CTNEngineManager::destroyInstance();
    }
    EXPECT_EQ(rowsOfOpened(draft), (QList<int> { kMediaClips, 1 }));
}

} // namespace

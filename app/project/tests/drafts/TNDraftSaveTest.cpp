// Saving the project as a draft and opening it again: the folder and its documents, the index
// entry, the aspect ratios' documents, a save that fails at any of its files, and a document that
// does not read whole.
#include "TNDraftSave.h"
#include "BridgeTesting.h"
#include "CFaultySaveFile.h"
#include "CTNDraftManager.h"
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNSaveDraftThread.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftTesting.h"
#include "TNEveryKindTimeline.h"
#include "TNWriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>

namespace {

QList<STNDraftInfo> draftIndex()
{
    // An index file that is missing has to read as an empty list here, since a test counts on
    // draftIndex() being empty after a first save that failed.
    return readDraftIndex(fileContent(draftIndexFile()));
}

// The save files after the first `healthy` ones fail their writes, as on a disk that is full.
std::atomic<int> g_healthySaves { 0 };
std::unique_ptr<CVxSaveFile> failingAfterSome(const CVxString& path)
{
    // fetch_sub gives the value before the subtraction. With 1 set, the first file sees 1 and is
    // healthy, the second sees 0 and fails. The counter then goes on below zero, so later files
    // fail too until a test sets it again.
    const EFault fault = g_healthySaves.fetch_sub(1) > 0 ? EFault::None : EFault::FullDiskWrite;
    return std::make_unique<CFaultySaveFile>(path, fault);
}

// Every save file fails so.
std::atomic<EFault> g_fault { EFault::None };
std::unique_ptr<CVxSaveFile> failingWithFault(const CVxString& path)
{
    // The fault is read when the save file is made, so a test can change g_fault between saves
    // without setting the maker again.
    return std::make_unique<CFaultySaveFile>(path, g_fault.load());
}

// Each test builds a timeline, saves it through the bridge and compares the bytes on disk with
// what the bridge makes of the same timeline. Failures come in through setSaveFileMaker, whose
// maker stands in for the save files of all later saves until it is set back. Where a test must
// show what the disk alone holds, it destroys the engine manager, and the next bridge() starts
// without the state of the old one.
class TNDraftSaveTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // Drafts left by another test would break the checks that the index holds exactly one
        // entry and the projects folder exactly one draft. The saves make the folder again.
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
    }
    void TearDown() override
    {
        // An ASSERT that fails leaves the test body at once, before the line that sets the maker
        // back. Doing it here too keeps a failing maker from reaching the next test.
        setSaveFileMaker(nullptr);
        BridgeTest::TearDown();
    }
    STNDraftSaveRequest request(CTNTimeline* timeline, const QString& name = QStringLiteral("Holiday"))
    {
        // The request holds a plain pointer, so the caller's shared pointer must live until the
        // save is over. The ruler duration is the same 400000 that the tests pass to
        // getTimelineXmlData; with another value the documents would not compare equal.
        STNDraftSaveRequest save;
        save.projectName = name;
        save.timeline = timeline;
        save.rulerDuration = 400000;
        return save;
    }
    // The id is asked of the bridge at every call, so the path follows the draft that is current.
    // After setDraftId or a new bridge it can name another folder than before.
    QString folder() const { return draftFolder(bridge()->getDraftId()); }
};

TEST_F(TNDraftSaveTest, AFirstSaveMakesTheFolderAndTheEntryAndLaterSavesKeepThem)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    // The two clock readings enclose the save, which gives the creation time below exact bounds
    // without a tolerance.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(saveDraft(*bridge(), request(timeline.data())));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const QString draftId = bridge()->getDraftId();
    EXPECT_TRUE(isDraftId(draftId)) << draftId.toStdString();
    EXPECT_EQ(bridge()->getProjectName(), QStringLiteral("Holiday"));
    // The whole document is compared, byte for byte, with one made afresh from the same timeline
    // and ruler duration.
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/project.xml")),
        bridge()->getTimelineXmlData(timeline.data(), 400000, {}, {}));
    QList<STNDraftInfo> index = draftIndex();
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index[0].id, draftId);
    EXPECT_EQ(index[0].duration, timeline->getMaxOutPointExceptBackgroundTrack());
    // The request named no time, so the save must have put in one of its own.
    EXPECT_GT(index[0].modifyTime, 0);
    // The entry is made now, and a later save keeps that time.
    const qint64 created = index[0].creatTime;
    EXPECT_GE(created, before);
    EXPECT_LE(created, after);
    // No aspect ratio was stored on the bridge, so the entry names none, and "project.xml" holds
    // the timeline itself.
    EXPECT_TRUE(index[0].supportRatio.isEmpty());

    // A cover is made on request alone, and this first save did not ask for one. Its absence also
    // lets the loop below run at least once.
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/cover.jpg")));

    STNDraftSaveRequest again = request(timeline.data(), QStringLiteral("Holiday 2"));
    again.modifyTime = 1700000000123;
    // A save whose cover could not be grabbed still has to succeed, as the loop asserts every
    // attempt. What ends the loop early is the cover's file, not the result of the save.
    again.withCover = true;
    // The grab gives up after 3 s, which a loaded machine can take: a later save tries again.
    for (int attempt = 0; attempt < 5 && !QFile::exists(folder() + QStringLiteral("/cover.jpg")); ++attempt)
        ASSERT_TRUE(saveDraft(*bridge(), again));
    EXPECT_EQ(bridge()->getDraftId(), draftId);
    index = draftIndex();
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index[0].name, QStringLiteral("Holiday 2"));
    // A time given in the request is stored as it is, to the millisecond, while the creation time
    // stays that of the first save.
    EXPECT_EQ(index[0].modifyTime, 1700000000123);
    EXPECT_EQ(index[0].creatTime, created);
    // An image that cannot be read has the size 0 x 0, so a missing or damaged cover fails the
    // size check.
    const QImage cover(folder() + QStringLiteral("/cover.jpg"), "JPG");
    EXPECT_EQ(cover.size(), QSize(1280, 720));
    // However many attempts the cover took, they all went into the one folder; a save that made a
    // new id would show up here as a second one.
    EXPECT_EQ(QDir(CTNSDKCommonInterface::getProjectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList { draftId });
}

TEST_F(TNDraftSaveTest, EveryAspectRatioHasItsDocumentAndComesBackOnOpen)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    // The two ratios get different frame rates, 25 and 30, so that their documents differ and a
    // mix-up of the files would be noticed.
    savePortraitRatio(QStringLiteral("16v9"), SVxRational { 25, 1 });
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 30, 1 });
    bridge()->setDefaultRatio(QStringLiteral("9v16"));
    ASSERT_TRUE(saveDraft(*bridge(), request(timeline.data())));
    const auto& ratios = bridge()->getRatioTimelineData();
    // The 16v9 document goes to "project.xml" even though 9v16 is the default here. The other
    // ratio has its name in the file name.
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/project.xml")), ratios.value(QStringLiteral("16v9")).projectXml);
    EXPECT_EQ(
        fileContent(folder() + QStringLiteral("/project_9v16.xml")), ratios.value(QStringLiteral("9v16")).projectXml);
    const QList<STNDraftInfo> index = draftIndex();
    ASSERT_EQ(index.size(), 1);
    // The names are joined with "|", and the default is kept in a field of its own.
    EXPECT_EQ(index[0].supportRatio, QStringLiteral("16v9|9v16"));
    EXPECT_EQ(index[0].defaultRatio, QStringLiteral("9v16"));

    // A fresh bridge opens the default ratio's document and holds both again.
    CTNEngineManager::destroyInstance();
    STNDraftInfo entry = index[0];
    // The copy of the entry now names a path out of the folder and a ratio that has no document.
    // Neither may appear among the ratios of the opened draft, and neither may stop it from
    // opening.
    entry.supportRatio += QStringLiteral("|../../etc|1v1");
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, nullptr, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(bridge()->getDraftId(), index[0].id);
    EXPECT_EQ(
        bridge()->getRatioTimelineData().keys(), (QStringList { QStringLiteral("16v9"), QStringLiteral("9v16") }));
    // Which ratio is the default comes back from the entry, as the fresh bridge was told nothing
    // else.
    EXPECT_TRUE(bridge()->getRatioTimelineData().value(QStringLiteral("9v16")).isDefault);
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    opened->getVxsTimeline(&sdkTimeline);
    ASSERT_TRUE(sdkTimeline);
    // The height is read from the SDK's own timeline. 1280 is that of a portrait frame, whereas
    // the main timeline's frame is 1280 x 720.
    EXPECT_EQ(sdkTimeline->videoSettings().height, 1280u);
}

TEST_F(TNDraftSaveTest, AFailedSaveLeavesTheSavedDraftAsItWas)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 30, 1 });
    ASSERT_TRUE(saveDraft(*bridge(), request(timeline.data())));
    const QStringList files { QStringLiteral("/project.xml"), QStringLiteral("/project_9v16.xml") };
    QMap<QString, QByteArray> saved;
    // The bytes are kept in memory by file name, so that every failing save is held against the
    // same good state.
    for (const QString& name : files)
        saved.insert(name, fileContent(folder() + name));
    const QByteArray savedIndex = fileContent(draftIndexFile());

    // The edit that the failing saves would have written.
    timeline->addBuiltinTimelineVideoFx(0, 100000, QStringLiteral("Box Blur"));
    // With the rate going from 30 to 24 the portrait document changes as well. Had either document
    // stayed the same, replacing it by mistake would go unseen.
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 24, 1 });
    setSaveFileMaker(&failingAfterSome);
    // Two documents and the index: each in turn is the one that fails.
    for (int healthy = 0; healthy < 3; ++healthy) {
        SCOPED_TRACE(healthy);
        // The counter has to be set in each round, because the round before ran it down. At 0 the
        // first document fails, at 1 the second, at 2 the index, when both documents are already
        // written.
        g_healthySaves = healthy;
        // The new name makes the index entry differ too, so an index written in spite of the
        // failure could not pass as the old one.
        STNDraftSaveRequest failing = request(timeline.data(), QStringLiteral("Renamed"));
        EXPECT_FALSE(saveDraft(*bridge(), failing));
        for (const QString& name : files)
            EXPECT_EQ(fileContent(folder() + name), saved.value(name)) << name.toStdString();
        // The round with 2 healthy files is the telling one: the documents may take the place of
        // the old ones only after the index was written as well, or draft and index would no
        // longer agree.
        EXPECT_EQ(fileContent(draftIndexFile()), savedIndex);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), (QStringList { "project.xml", "project_9v16.xml" }))
            << "a temporary file was left";
    }
    setSaveFileMaker(nullptr);

    // The old draft opens intact in a fresh bridge.
    const STNDraftInfo entry = draftIndex().value(0);
    EXPECT_EQ(entry.name, QStringLiteral("Holiday"));
    CTNEngineManager::destroyInstance();
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, nullptr, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(bridge()->isDraftReadInPart());
    // Writing the opened timeline out again gives the saved bytes, so the blur added before the
    // failing saves is not in it.
    EXPECT_EQ(bridge()->getTimelineXmlData(opened.data(), 400000, {}, {}), saved.value(QStringLiteral("/project.xml")));
}

// A save that fails says why in the terms a user acts on; the first save of a new project leaves
// no empty folder behind, and a draft saved before keeps its own.
TEST_F(TNDraftSaveTest, AFailedSaveSaysWhyAndAFirstOneLeavesNoFolder)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    // What the disk does is paired with the kind the user is told. A full disk counts as such
    // whether the write or the sync finds it; a short write with no visible cause must not be
    // blamed on space.
    const struct {
        const char* what;
        EFault fault;
        ETNWriteFailure kind;
    } cases[] = {
        { "a write that finds the disk full", EFault::FullDiskWrite, ETNWriteFailure::NoSpace },
        { "a sync that finds the disk full", EFault::Sync, ETNWriteFailure::NoSpace },
        { "a write cut short for no reason the folder shows", EFault::ShortWrite, ETNWriteFailure::Other },
    };
    setSaveFileMaker(&failingWithFault);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_fault = c.fault;
        // Without an id the save is the first of a new project. The id of the round before would
        // otherwise be carried on.
        bridge()->setDraftId(QString());
        // A new object for each round, so that a kind left from the case before cannot pass for
        // this one's.
        STNWriteFailure failure;
        EXPECT_FALSE(saveDraft(*bridge(), request(timeline.data()), &failure));
        // The kinds are compared as numbers, which the test can print when they differ.
        EXPECT_EQ(int(failure.kind), int(c.kind));
        EXPECT_EQ(failure.folder, folder());
        EXPECT_FALSE(writeFailureText(failure).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(folder())) << "an empty folder was left";
        // The failed project must not be listed either: an entry without its folder could not be
        // opened.
        EXPECT_TRUE(draftIndex().isEmpty());
    }
    // A cover written before the documents failed goes with the folder it was written into.
    g_healthySaves = 1;
    setSaveFileMaker(&failingAfterSome);
    bridge()->setDraftId(QString());
    STNDraftSaveRequest covered = request(timeline.data());
    covered.withCover = true;
    EXPECT_FALSE(saveDraft(*bridge(), covered));
    EXPECT_FALSE(QFileInfo::exists(folder())) << "the cover and its folder were left";
    setSaveFileMaker(nullptr);

    // A file where the drafts root should be: no draft folder can be made under it.
    const QString root = CTNSDKCommonInterface::getProjectsDir();
    QDir(root).removeRecursively();
    // Opening the path for writing creates an empty file with the very name the projects folder
    // had, so making a folder under it must fail.
    QFile stray(root);
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    bridge()->setDraftId(QString());
    STNWriteFailure gone;
    EXPECT_FALSE(saveDraft(*bridge(), request(timeline.data()), &gone));
    EXPECT_EQ(int(gone.kind), int(ETNWriteFailure::FolderGone));
    // The stray file has to go before the next save, which needs a folder of that name again.
    ASSERT_TRUE(QFile::remove(root));

    // A draft saved before keeps its folder and its document.
    bridge()->setDraftId(QString());
    ASSERT_TRUE(saveDraft(*bridge(), request(timeline.data())));
    const QByteArray saved = fileContent(folder() + QStringLiteral("/project.xml"));
    g_fault = EFault::FullDiskWrite;
    setSaveFileMaker(&failingWithFault);
    STNWriteFailure full;
    // This save fails like the ones above, but its draft has an id and a folder with a document in
    // it, so here the clearing up must not touch the folder.
    EXPECT_FALSE(saveDraft(*bridge(), request(timeline.data(), QStringLiteral("Renamed")), &full));
    setSaveFileMaker(nullptr);
    EXPECT_EQ(int(full.kind), int(ETNWriteFailure::NoSpace));
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/project.xml")), saved);
}

TEST_F(TNDraftSaveTest, AFailedWriteOfALargeDraftLeavesThePreviousOneToOpenWhole)
{
    QTemporaryDir mediaFolder;
    STNTestMedia media;
    ASSERT_TRUE(writeTestMedia(mediaFolder.path(), clipPath(), &media));
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(fillEveryKind(*timeline, media));
    CTNTrack* track = timeline->getVideoTrackByIndex(2);
    // Each clip gets an effect of its own, which makes the document long. With the clip already on
    // this track that makes 301, the number expected after opening.
    for (int clip = 0; clip < 300; ++clip) {
        auto* added = qobject_cast<CTNVideoClip*>(track->appendClip(media.video));
        ASSERT_NE(added, nullptr);
        ASSERT_TRUE(added->appendBuiltinFx(QStringLiteral("Fast Blur")));
    }
    ASSERT_TRUE(saveDraft(*bridge(), request(timeline.data())));
    const QByteArray saved = fileContent(folder() + QStringLiteral("/project.xml"));
    // This guards what the test rests on: with a short document the checks below would say nothing
    // about a large one.
    ASSERT_GT(saved.size(), 300000);

    // The timeline in memory now has 300 clips on the track and the saved document 301, so the
    // count after opening tells which of them was read.
    ASSERT_TRUE(track->removeClip(0, false));
    setSaveFileMaker(&failingAfterSome);
    // With no healthy files at all, the first file the save writes fails.
    g_healthySaves = 0;
    EXPECT_FALSE(saveDraft(*bridge(), request(timeline.data())));
    setSaveFileMaker(nullptr);
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/project.xml")), saved);
    // The draft has no other ratio and no cover, so its folder holds one file; any second name
    // would be a leftover.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList { "project.xml" }) << "a temporary file was left";

    const STNDraftInfo entry = draftIndex().value(0);
    CTNEngineManager::destroyInstance();
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, nullptr, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(bridge()->isDraftReadInPart());
    EXPECT_EQ(opened->getVideoTrackByIndex(2)->getClipCount(), 301);
    // The clip count looks at one track; the bytes cover all the kinds of objects the timeline was
    // filled with.
    EXPECT_EQ(bridge()->getTimelineXmlData(opened.data(), 400000, {}, {}), saved);
}

TEST_F(TNDraftSaveTest, ADocumentReadInPartIsNotSavedOver)
{
    // The shared pointer of this call lives until the end of the full expression, which is long
    // enough for the save to use the plain pointer in the request.
    ASSERT_TRUE(saveDraft(*bridge(), request(mainTimelineWithClip().data())));
    const QString path = folder() + QStringLiteral("/project.xml");
    QByteArray broken = fileContent(path);
    // The last third is cut off, so 9000 bytes would become 6000. The root is then not closed, but
    // there is still enough in front to make a timeline of.
    broken.chop(broken.size() / 3);
    ASSERT_TRUE(writeDraftFile(path, broken));
    const STNDraftInfo entry = draftIndex().value(0);

    CTNEngineManager::destroyInstance();
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, nullptr, nullptr);
    ASSERT_TRUE(opened);
    // Opening gives a timeline and sets this flag. The flag is what the save looks at, as the
    // timeline alone does not show that something is lacking.
    EXPECT_TRUE(bridge()->isDraftReadInPart());
    EXPECT_TRUE(log.contains("did not read whole"));
    // A save now would replace the document by the smaller part that was read, and the rest would
    // be gone for good. It has to be refused with the file left as it was.
    EXPECT_FALSE(saveDraft(*bridge(), request(opened.data())));
    EXPECT_EQ(fileContent(path), broken);
    // The user chose to save what was read.
    bridge()->setDraftReadInPart(false);
    EXPECT_TRUE(saveDraft(*bridge(), request(opened.data())));

    // Entities that would grow beyond any memory end the reading instead.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE TNProject [<!ENTITY a \"aaaaaaaaaa\">";
    // Entity a has 10 characters and each level repeats the one before ten times: b stands for
    // 100, c for 1000, and k, ten levels after a, for 100,000,000,000. The document itself stays
    // small.
    for (char level = 'b'; level <= 'k'; ++level) {
        laughs += QByteArray("<!ENTITY ") + level + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += QByteArray("&") + char(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><TNProject rulerDuration=\"&k;\"/>";
    ASSERT_TRUE(writeDraftFile(path, laughs));
    // The flag is cleared first, so that finding it set below can be due to this reading alone.
    bridge()->setDraftReadInPart(false);
    ASSERT_TRUE(openProjectFile(*bridge(), path, nullptr, nullptr));
    EXPECT_TRUE(bridge()->isDraftReadInPart());

    STNDraftInfo outside = entry;
    // The folder this leads to does not belong to the drafts, so the id has to be refused for its
    // form, although the rest of the entry is that of a real draft.
    outside.id = QStringLiteral("../") + entry.id;
    EXPECT_FALSE(openDraft(*bridge(), outside, nullptr, nullptr));
}

// Neither would open as a project: an empty file gives nothing, another root an empty timeline
// that the next save would write over the draft.
TEST_F(TNDraftSaveTest, AnEmptyDocumentOrOneWithAnotherRootIsRefusedAndSaid)
{
    ASSERT_TRUE(saveDraft(*bridge(), request(mainTimelineWithClip().data())));
    const QString path = folder() + QStringLiteral("/project.xml");
    const QByteArray saved = fileContent(path);
    QByteArray renamed = saved;
    // All occurrences are replaced, in the opening and the closing tag alike. The document stays
    // well-formed, and what is left to refuse is the name of its root.
    renamed.replace("TNProject", "TNProjekt");
    const STNDraftInfo entry = draftIndex().value(0);
    const struct {
        const char* what;
        QByteArray document;
        const char* logged;
    } cases[] = {
        { "empty", QByteArray(), "is empty" },
        { "another root", renamed, "is no project" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeDraftFile(path, c.document));
        // Every case opens in a fresh bridge, so that nothing of the saved timeline or of the case
        // before is at hand.
        CTNEngineManager::destroyInstance();
        EXPECT_FALSE(openDraft(*bridge(), entry, nullptr, nullptr));
        EXPECT_TRUE(log.contains(c.logged));
        // A refused document stays on the disk byte for byte, so whatever it holds is not lost by
        // trying to open it.
        EXPECT_EQ(fileContent(path), c.document);
    }
}

TEST_F(TNDraftSaveTest, TheSaveThreadWritesWhatTheGuiThreadMadeOneSaveAtATime)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    // This save gives the bridge a draft id, so the thread and the autosave both write to the same
    // draft.
    ASSERT_TRUE(saveDraft(*bridge(), request(timeline.data())));
    CTNSaveDraftThread thread(*bridge(), request(timeline.data(), QStringLiteral("From the thread")));
    // Told on the thread itself, which ends before the result is read.
    std::atomic<int> results { 0 };
    std::atomic<bool> saved { false };
    // The thread object belongs to the test's thread, so a queued call would wait for an event
    // loop that does not run during wait(), and the count would stay 0. The direct connection runs
    // the lambda where the signal is sent.
    QObject::connect(
        &thread, &CTNSaveDraftThread::signale_saveFinished, &thread,
        [&](bool success) {
            saved = success;
            ++results;
        },
        Qt::DirectConnection);
    thread.start();
    // An autosave meanwhile waits for the thread's files.
    EXPECT_TRUE(saveDraft(*bridge(), request(timeline.data(), QStringLiteral("Autosave"))));
    // wait() returns false after 30 s, so a save that hangs fails the test instead of stopping the
    // run.
    ASSERT_TRUE(thread.wait(30000));
    EXPECT_EQ(results.load(), 1);
    EXPECT_TRUE(saved.load());
    // Two saves of one draft leave one entry. Its name is not checked, since either save may be
    // the last to write it.
    ASSERT_EQ(draftIndex().size(), 1);
}

// A save killed before its commit leaves its save files beside the cover, the documents and the
// index, whole. The next opening of the draft removes those beside its files, the list read those
// beside the index; every file of the user's stays as it was, also one that holds a whole document
// under a name a save file of an earlier version of the program had ("<target>.<six letters>").
TEST_F(TNDraftSaveTest, OnlyWhatKilledSavesLeftBesideTheDraftAndTheIndexGoes)
{
    const QSharedPointer<CTNTimeline> timeline = mainTimelineWithClip();
    ASSERT_TRUE(timeline);
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 30, 1 });
    STNDraftSaveRequest save = request(timeline.data());
    save.withCover = true;
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QString projects = CTNSDKCommonInterface::getProjectsDir();
    const QByteArray document = fileContent(folder() + QStringLiteral("/project.xml"));
    const QByteArray portrait = fileContent(folder() + QStringLiteral("/project_9v16.xml"));
    const QByteArray cover = fileContent(folder() + QStringLiteral("/cover.jpg"));
    const QByteArray index = fileContent(draftIndexFile());
    // The grab of the cover can give up, and without a cover the counts and comparisons further
    // down would not hold.
    ASSERT_FALSE(cover.isEmpty());
    // Hidden files are listed too, so a leftover whose name starts with a dot would be found.
    // Folders are not.
    const auto files = [](const QString& at) { return QDir(at).entryList(QDir::Files | QDir::Hidden); };
    const QStringList draftFiles = files(folder());
    const QStringList projectsFiles = files(projects);

    setSaveFileMaker(&makeKilledSaveFile);
    EXPECT_FALSE(saveDraft(*bridge(), save));
    setSaveFileMaker(nullptr);
    // This gives the names that were not there before, by taking each earlier name out of the
    // present list once.
    const auto added = [&](const QString& at, const QStringList& before) {
        QStringList names = files(at);
        for (const QString& name : before)
            names.removeOne(name);
        return names;
    };
    // The counts prove that the killed save did leave its files. Otherwise the check that they are
    // gone would pass with nothing to remove.
    ASSERT_EQ(added(folder(), draftFiles).size(), 3) << "cover and two documents";
    ASSERT_EQ(added(projects, projectsFiles).size(), 1) << "the index";

    // The names come close to that of a save file, which is the target's name, the marker and six
    // letters. They miss it by five, seven or four letters, by a digit among the six, by a missing
    // marker, or by a target such as project_5v4.xml that this draft does not have.
    const struct {
        const char* name;
        QByteArray bytes;
        bool besideIndex;
    } usersFiles[] = {
        { "project.xml.backup", document, false },
        { "cover.jpg.Backup", cover, false },
        { "project_9v16.xml.backup", portrait, false },
        { "project_4v3.xml.oldone", document, false },
        { "project.xml.AbCdEf", document, false },
        { "project.xml.qwErty", document.left(document.size() / 2), false },
        { "cover.jpg.HgFeDc", QByteArray(), false },
        { "project.xml.bak", document, false },
        { "project.xml.tarnelo-save-AbCdE", document, false },
        { "project.xml.tarnelo-save-AbCdEfG", document, false },
        { "project.xml.tarnelo-save-AbC1Ef", document, false },
        { "project_5v4.xml.tarnelo-save-AbCdEf", document, false },
        { "notes.txt.tarnelo-save-AbCdEf", document, false },
        { "draftInfo.json.backup", index, true },
        { "draftInfo.json.XyZxYz", index, true },
        { "draftInfo.json.tarnelo-save-AbCd", index, true },
        { "notes.json.tarnelo-save-AbCdEf", index, true },
    };
    for (const auto& file : usersFiles) {
        // The file is closed at the end of each round, so its bytes are on the disk before the
        // draft is opened.
        QFile out((file.besideIndex ? projects : folder()) + QLatin1Char('/') + QLatin1String(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
    // Neither a folder nor a link is ever a save file, whatever its name.
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/project.xml.tarnelo-save-FoLdEr")));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("project.xml.backup"), folder() + QStringLiteral("/cover.jpg.tarnelo-save-LiNkEd")));

    // The entry comes from the index as the good save wrote it, the killed one having replaced
    // nothing.
    const QList<STNDraftInfo> entries = draftIndex();
    ASSERT_EQ(entries.size(), 1);
    CTNEngineManager::destroyInstance();
    // Opening the draft clears its own folder; the call after it does the same for the files
    // beside the index. Both have to run before the comparison.
    ASSERT_TRUE(openDraft(*bridge(), entries[0], nullptr, nullptr));
    CTNDraftManager::removeIndexSaveLeftovers();

    for (const auto& file : usersFiles) {
        const QString path = (file.besideIndex ? projects : folder()) + QLatin1Char('/') + QLatin1String(file.name);
        // Content alone would not do: one of these files is empty, and a lost file could read just
        // the same. So the file must also exist.
        EXPECT_TRUE(QFileInfo::exists(path) && fileContent(path) == file.bytes) << file.name << " was lost or changed";
    }
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/project.xml.tarnelo-save-FoLdEr")).isDir());
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/cover.jpg.tarnelo-save-LiNkEd")).isSymLink());
    // What the killed save left is gone, and nothing else.
    QStringList kept { QStringLiteral("cover.jpg.tarnelo-save-LiNkEd") };
    QStringList keptBesideIndex;
    for (const auto& file : usersFiles)
        (file.besideIndex ? keptBesideIndex : kept).append(QLatin1String(file.name));
    // The listing and the table are in different orders, so both sides are sorted before they are
    // compared.
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    EXPECT_EQ(sorted(added(folder(), draftFiles)), sorted(kept));
    EXPECT_EQ(sorted(added(projects, projectsFiles)), sorted(keptBesideIndex));
    // The clearing up must also spare the files the leftovers were meant to replace: documents,
    // cover and index are those of the good save.
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/project.xml")), document);
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/project_9v16.xml")), portrait);
    EXPECT_EQ(fileContent(folder() + QStringLiteral("/cover.jpg")), cover);
    EXPECT_EQ(fileContent(draftIndexFile()), index);
}

} // namespace

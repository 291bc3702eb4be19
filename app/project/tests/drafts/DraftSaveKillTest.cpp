// A save killed at any point of its write leaves a draft that opens whole: a writer process saves a
// large draft again and again, each save a little different, and is killed with SIGKILL at points
// spread over a save, or kills itself at a chosen step of one; the draft then holds the last save
// that finished, or the one in flight whole, and what the killed save left beside the document and
// the index goes when they are read again.
#include "CTNDraftManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CVxSaveFile.h"
#include "CVxTemporaryFileEngine.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNFiftyClipProject.h"
#include "VxBoundedWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>

namespace {

// The writer's copies of the fifty clips: a draft of two hundred clips.
constexpr int kCopies = 4;
constexpr int kLastGeneration = 100000;
constexpr int kSeeds = 6;
const char* const kWriterMedia = "TARNELO_DRAFT_WRITER_MEDIA";
// The folders of the test that started the writer, for the writer's drafts root and application data.
const char* const kWriterHome = "TARNELO_DRAFT_WRITER_HOME";
const char* const kWriterData = "TARNELO_DRAFT_WRITER_DATA";
// Where the writer kills itself in the save after its whole ones (an EDeath by number); unset, it
// saves until it is killed.
const char* const kWriterDeath = "TARNELO_DRAFT_WRITER_DEATH";
constexpr int kWholeSavesBeforeDeath = 2;

// Each generation's ruler makes its document differ from the one before.
std::int64_t rulerOf(int generation)
{
    return 60000000 + 40000 * std::int64_t(generation);
}

bool fillLargeDraft(CTNTimeline& timeline, const STNFiftyClipMedia& media)
{
    for (int copy = 0; copy < kCopies; ++copy) {
        if (!fillFiftyClips(timeline, media))
            return false;
    }
    return true;
}

STNFiftyClipMedia mediaIn(const QString& folder)
{
    STNFiftyClipMedia media;
    for (int index = 0; index < 2; ++index) {
        media.videos.append(folder + QStringLiteral("/clip%1.mp4").arg(index));
        media.tones.append(folder + QStringLiteral("/tone%1.m4a").arg(index));
    }
    media.still = folder + QStringLiteral("/still.png");
    return media;
}

STNDraftSaveRequest saveOf(CTNTimeline& timeline, const STNFiftyClipMedia& media, int generation)
{
    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Large draft");
    save.timeline = &timeline;
    save.rulerDuration = rulerOf(generation);
    save.footages = fiftyClipFootages(media, false);
    save.audioFootages = fiftyClipFootages(media, true);
    return save;
}

// The highest generation the writer said it saved ("saved <n>"), 0 for none.
int lastSaved(const QByteArray& output)
{
    static const QRegularExpression line(
        QStringLiteral("^draft-writer saved (\\d+)$"), QRegularExpression::MultilineOption);
    int last = 0;
    for (auto match = line.globalMatch(QString::fromLatin1(output)); match.hasNext();)
        last = std::max(last, match.next().captured(1).toInt());
    return last;
}

// Where a save dies by a SIGKILL of its own, leaving the files as a kill at that point does: amid
// the document's write, at the document's commit (every save file written whole), or at the
// index's commit (the document replaced already).
enum class EDeath { AmidWrite, AtDocumentCommit, AtIndexCommit };

std::atomic<int> g_death { -1 };
std::atomic<int> g_syncsBeforeDeath { 0 };

class CDyingTemporaryFileEngine : public CVxTemporaryFileEngine {
public:
    std::int64_t write(const char* data, std::int64_t size) override
    {
        if (g_death != int(EDeath::AmidWrite))
            return CVxTemporaryFileEngine::write(data, size);
        CVxTemporaryFileEngine::write(data, size / 2);
        ::raise(SIGKILL);
        return -1;
    }
    bool syncToDisk() override
    {
        if (g_syncsBeforeDeath.fetch_sub(1) == 0)
            ::raise(SIGKILL);
        return CVxTemporaryFileEngine::syncToDisk();
    }
};

class CDyingSaveFile : public CVxSaveFile {
public:
    using CVxSaveFile::CVxSaveFile;

protected:
    std::unique_ptr<CVxTemporaryFileEngine> makeTemporaryEngine() const override
    {
        return std::make_unique<CDyingTemporaryFileEngine>();
    }
};

std::unique_ptr<CVxSaveFile> dyingSaveFile(const CVxString& path)
{
    return std::make_unique<CDyingSaveFile>(path);
}

// How a save file of the document and of the index is named.
const QRegularExpression kSaveFileOfDocument(QStringLiteral("^project\\.xml\\.tarnelo-save-[A-Za-z]{6}$"));
const QRegularExpression kSaveFileOfIndex(QStringLiteral("^draftInfo\\.json\\.tarnelo-save-[A-Za-z]{6}$"));

class DraftSaveKillTest : public EmptyDraftsRootTest {
protected:
    // The media the writer saves, and the clips of the draft it makes of them.
    void prepareLargeDraft()
    {
        ASSERT_TRUE(writeFiftyClipMedia(folder.path(), &media));
        const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
        ASSERT_TRUE(timeline && fillLargeDraft(*timeline, media));
        clips = clipsOf(*timeline);
    }

    // The writer, saving the test's media; with a death, it kills itself so in the save after its
    // whole ones.
    void startWriter(QProcess& writer, std::optional<EDeath> death = std::nullopt)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWriterMedia), folder.path());
        environment.insert(QString::fromLatin1(kWriterHome), QDir::homePath());
        environment.insert(QString::fromLatin1(kWriterData), qEnvironmentVariable("XDG_DATA_HOME"));
        if (death)
            environment.insert(QString::fromLatin1(kWriterDeath), QString::number(int(*death)));
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=DraftSaveKillTest.WriterSavesUntilItIsKilled") });
        ASSERT_TRUE(writer.waitForStarted(kBoundedWaitMs));
    }

    // The files beside the target in its folder.
    static QStringList filesBeside(const QString& target)
    {
        const QFileInfo info(target);
        QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden);
        names.removeOne(info.fileName());
        return names;
    }

    // What a killed writer left beside the draft's document and beside the index.
    struct SLeftBehind {
        STNDraftInfo entry;
        QString document;
        QStringList besideDocument;
        QStringList besideIndex;
    };
    // Each file left beside the document or the index is a save file of it, named as only a save
    // file is, and so never taken for a document.
    static void readLeftBehind(SLeftBehind* left)
    {
        const QList<STNDraftInfo> entries = readDraftIndex(fileContent(draftIndexFile()));
        ASSERT_EQ(entries.size(), 1);
        left->entry = entries.first();
        left->document = draftFolder(left->entry.id) + QStringLiteral("/project.xml");
        left->besideDocument = filesBeside(left->document);
        left->besideIndex = filesBeside(draftIndexFile());
        for (const QString& name : left->besideDocument)
            EXPECT_TRUE(kSaveFileOfDocument.match(name).hasMatch()) << name.toStdString();
        for (const QString& name : left->besideIndex)
            EXPECT_TRUE(kSaveFileOfIndex.match(name).hasMatch()) << name.toStdString();
    }

    // Reads the list and opens the draft again as the program does: the draft holds its clips and
    // footages, and nothing of the killed save stays beside the document or the index.
    QSharedPointer<CTNTimeline> reopen(const SLeftBehind& left, QStringList* footages, QStringList* audioFootages)
    {
        CTNDraftManager::removeIndexSaveLeftovers();
        CTNEngineManager::destroyInstance();
        const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), left.entry, footages, audioFootages);
        EXPECT_EQ(filesBeside(left.document), QStringList());
        EXPECT_EQ(filesBeside(draftIndexFile()), QStringList());
        EXPECT_FALSE(bridge()->isDraftReadInPart());
        EXPECT_EQ(*footages, fiftyClipFootages(media, false));
        if (opened)
            EXPECT_EQ(clipsOf(*opened), clips);
        return opened;
    }

    // A reopened draft writes the bytes it was read from, so the generations' documents are made
    // from it.
    QByteArray documentOf(
        CTNTimeline& opened, int generation, const QStringList& footages, const QStringList& audioFootages)
    {
        return bridge()->getTimelineXmlData(&opened, rulerOf(generation), footages, audioFootages);
    }

    STNFiftyClipMedia media;
    QStringList clips;
};

// Run by the kill tests in a process of its own; skipped otherwise.
TEST_F(DraftSaveKillTest, WriterSavesUntilItIsKilled)
{
    if (qEnvironmentVariableIsEmpty(kWriterMedia))
        GTEST_SKIP() << "the kill test's writer";
    qputenv("HOME", qgetenv(kWriterHome));
    qputenv("XDG_DATA_HOME", qgetenv(kWriterData));
    const STNFiftyClipMedia media = mediaIn(qEnvironmentVariable(kWriterMedia));
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline && fillLargeDraft(*timeline, media));
    const bool dies = !qEnvironmentVariableIsEmpty(kWriterDeath);
    for (int generation = 1; generation <= kLastGeneration; ++generation) {
        if (dies && generation == kWholeSavesBeforeDeath + 1) {
            g_death = qEnvironmentVariableIntValue(kWriterDeath);
            g_syncsBeforeDeath = g_death == int(EDeath::AtIndexCommit) ? 1 : 0;
            setSaveFileMaker(&dyingSaveFile);
        }
        std::printf("draft-writer begins %d\n", generation);
        std::fflush(stdout);
        ASSERT_TRUE(saveDraft(*bridge(), saveOf(*timeline, media, generation)));
        std::printf("draft-writer saved %d\n", generation);
        std::fflush(stdout);
    }
}

TEST_F(DraftSaveKillTest, AKilledSaveLeavesTheLastFinishedDraftToOpen)
{
    prepareLargeDraft();
    if (HasFatalFailure())
        return;

    int leftBehind = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        QProcess writer;
        startWriter(writer);
        if (HasFatalFailure())
            return;

        // A few whole saves first, timed, then a kill at a point drawn from the length of a save.
        std::mt19937 draw(seed);
        const int wholeSaves = 1 + int(draw() % 3);
        QByteArray output;
        QElapsedTimer save;
        qint64 saveNs = 0;
        const auto saw = [&](const QByteArray& text) {
            const QDeadlineTimer deadline(kBoundedWaitMs);
            while (!output.contains(text) && writer.state() == QProcess::Running && !deadline.hasExpired())
                writer.waitForReadyRead(100);
            return output.contains(text);
        };
        QObject::connect(
            &writer, &QProcess::readyReadStandardOutput, [&] { output += writer.readAllStandardOutput(); });
        for (int generation = 1; generation <= wholeSaves; ++generation) {
            ASSERT_TRUE(saw("draft-writer begins " + QByteArray::number(generation))) << output.toStdString();
            save.start();
            ASSERT_TRUE(saw("draft-writer saved " + QByteArray::number(generation))) << output.toStdString();
            saveNs = std::max(saveNs, save.nsecsElapsed());
        }
        ASSERT_TRUE(saw("draft-writer begins " + QByteArray::number(wholeSaves + 1)));
        const qint64 killAfterNs = std::uniform_int_distribution<qint64>(0, saveNs)(draw);
        save.start();
        while (save.nsecsElapsed() < killAfterNs) { }
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(kBoundedWaitMs));
        output += writer.readAllStandardOutput();
        const int finished = lastSaved(output);
        ASSERT_GE(finished, wholeSaves);

        SLeftBehind left;
        readLeftBehind(&left);
        if (HasFatalFailure())
            return;
        leftBehind += left.besideDocument.size() + left.besideIndex.size();
        const QByteArray kept = fileContent(left.document);
        QStringList footages;
        QStringList audioFootages;
        const QSharedPointer<CTNTimeline> opened = reopen(left, &footages, &audioFootages);
        ASSERT_TRUE(opened);
        // The save in flight may have replaced the document before it could say so.
        EXPECT_TRUE(kept == documentOf(*opened, finished, footages, audioFootages)
            || kept == documentOf(*opened, finished + 1, footages, audioFootages))
            << "after save " << finished << ", killed " << killAfterNs / 1000 << " us into the next";
    }
    // How many save files the timed kills left, for the log: where they fall is up to the machine.
    RecordProperty("save files left", leftBehind);
}

// A save that dies at each step of its write and commit leaves the save files that step leaves,
// all of which go, and the draft holds the save before it or, past the document's commit, its own
// document.
TEST_F(DraftSaveKillTest, WhatASaveKilledAtEachStepLeftGoesAndTheDraftOpens)
{
    prepareLargeDraft();
    if (HasFatalFailure())
        return;
    const struct {
        EDeath death;
        const char* name;
        int besideDocument;
        int besideIndex;
        int documentGeneration;
    } cases[] = {
        { EDeath::AmidWrite, "amid the document's write", 1, 0, kWholeSavesBeforeDeath },
        { EDeath::AtDocumentCommit, "at the document's commit", 1, 1, kWholeSavesBeforeDeath },
        { EDeath::AtIndexCommit, "at the index's commit", 0, 1, kWholeSavesBeforeDeath + 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        QProcess writer;
        startWriter(writer, c.death);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(writer.waitForFinished(kBoundedWaitMs));
        const QByteArray output = writer.readAllStandardOutput();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << output.toStdString();
        ASSERT_EQ(lastSaved(output), kWholeSavesBeforeDeath);

        SLeftBehind left;
        readLeftBehind(&left);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(left.besideDocument.size(), c.besideDocument);
        EXPECT_EQ(left.besideIndex.size(), c.besideIndex);
        const QByteArray kept = fileContent(left.document);
        QStringList footages;
        QStringList audioFootages;
        const QSharedPointer<CTNTimeline> opened = reopen(left, &footages, &audioFootages);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(kept == documentOf(*opened, c.documentGeneration, footages, audioFootages));
    }
}

} // namespace

// A track edited through commands of the test's own, each undone and made again: the wrappers
// follow the SDK track through every step, and the export lasts as long as the track.
#include "BridgeTesting.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "ModelTesting.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Splits the clip at a time; taken back by closing the second half up into the first.
class CSplitCommand : public CTNCommand {
public:
    CSplitCommand(CTNTrack& track, int index, std::int64_t at)
        : m_track(track)
        , m_index(index)
        , m_at(at)
    {
    }
    bool redo() override
    {
        CTNClip* clip = m_track.getClipByIndex(m_index);
        if (!clip)
            return false;
        m_trimOut = clip->getTrimOut();
        if (!split())
            return false;
        m_track.shiftTransitions(m_index + 1, addedClips(), true);
        return true;
    }
    void undo() override
    {
        for (int added = 0; added < addedClips(); ++added) {
            m_track.removeClip(m_index + 1, false);
            m_track.shiftTransitions(m_index + 1, 1, false);
        }
        m_track.getClipByIndex(m_index)->changeTrimOutPoint(m_trimOut, true);
    }

protected:
    virtual bool split() { return m_track.splitClip(m_index, m_at); }
    virtual int addedClips() const { return 1; }

    CTNTrack& m_track;
    const int m_index;
    const std::int64_t m_at;

private:
    std::int64_t m_trimOut = 0;
};

// A split with the frozen picture between the halves.
class CFreezeCommand : public CSplitCommand {
public:
    using CSplitCommand::CSplitCommand;

private:
    bool split() override { return m_track.insertFreezeFrame(m_index, m_at); }
    int addedClips() const override { return 2; }
};

class CMoveCommand : public CTNCommand {
public:
    CMoveCommand(CTNTrack& track, int from, int to)
        : m_track(track)
        , m_from(from)
        , m_to(to)
    {
    }
    bool redo() override { return move(m_from, m_to); }
    void undo() override { move(m_to, m_from); }

private:
    bool move(int from, int to)
    {
        if (!m_track.moveClip(from, to))
            return false;
        m_track.shiftTransitions(from, 1, false);
        m_track.shiftTransitions(to, 1, true);
        return true;
    }

    CTNTrack& m_track;
    const int m_from;
    const int m_to;
};

class TrackEditCommandsTest : public BridgeTest {
protected:
    void TearDown() override
    {
        CTNCommandManager::instance()->destroyInstance();
        if (main)
            bridge()->destroyVxsTimeline(main.data());
        main.reset();
        BridgeTest::TearDown();
    }
    // A main timeline with a video track of the clips "a b c".
    void makeTrackOfThreeClips()
    {
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        track = main->appendVideoTrack();
        ASSERT_NE(track, nullptr);
        ASSERT_TRUE(appendNamedClips(*track, clipPath(), { "a", "b", "c" }));
    }
    QString names() const { return displayNames(*track); }
    std::int64_t lengthOfClips() const
    {
        std::int64_t length = 0;
        for (int index = 0; index < track->getClipCount(); ++index)
            length += track->getClipByIndex(index)->getOutPoint() - track->getClipByIndex(index)->getInPoint();
        return length;
    }
    // The command runs, is undone and made again; the track shows what it should after each.
    void runThrough(const QSharedPointer<CTNCommand>& command, const QString& before, const QString& after)
    {
        CTNCommandManager* manager = CTNCommandManager::instance();
        manager->execute(command);
        ASSERT_TRUE(manager->canUndo());
        checkTrack(after);
        ASSERT_EQ(manager->undo(), command.data());
        checkTrack(before);
        ASSERT_EQ(manager->redo(), command.data());
        checkTrack(after);
    }
    void checkTrack(const QString& expected)
    {
        EXPECT_TRUE(agreesWithSdkTrack(*track));
        EXPECT_EQ(names(), expected);
        // Touching clips from the start: no gap opened or overlap left.
        EXPECT_EQ(track->getDuration(), lengthOfClips()) << expected.toStdString();
    }

    QSharedPointer<CTNTimeline> main;
    CTNVideoTrack* track = nullptr;
    QTemporaryDir folder;
    CRecordingContextCallback callback;
};

TEST_F(TrackEditCommandsTest, SplitFreezeAndMoveAreUndoneAndMadeAgainAndTheExportLastsAsLongAsTheTrack)
{
    ASSERT_NO_FATAL_FAILURE(makeTrackOfThreeClips());
    const std::int64_t clipLength = kClipFrames * kFrameDuration;
    ASSERT_EQ(track->getDuration(), 3 * clipLength);

    runThrough(QSharedPointer<CSplitCommand>::create(*track, 1, clipLength + 160000), "a b c", "a b b c");
    runThrough(QSharedPointer<CFreezeCommand>::create(*track, 0, 120000), "a b b c", "a a a b b c");
    EXPECT_TRUE(qobject_cast<CTNVideoClip*>(track->getClipByIndex(1))->isFreezeFrameEnabled());
    runThrough(QSharedPointer<CMoveCommand>::create(*track, 5, 3), "a a a b b c", "a a a c b b");
    EXPECT_TRUE(qobject_cast<CTNVideoClip*>(track->getClipByIndex(1))->isFreezeFrameEnabled());
    EXPECT_EQ(track->getClipByIndex(4)->getTrimIn(), 0);
    EXPECT_EQ(track->getClipByIndex(5)->getTrimIn(), 160000);
    EXPECT_EQ(track->getDuration(), 3 * clipLength + 4000000);

    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString output = folder.filePath(QStringLiteral("edited.mp4"));
    ASSERT_TRUE(bridge()->compileTimeline(
        main.data(), 0, main->getMaxOutPointExceptBackgroundTrack(), output, 360, CVxSettingsMap(), kSoftwareEncoding));
    ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > 0; }));
    EXPECT_EQ(callback.lastCompletionCode, 0);
    EXPECT_NEAR(probeVideoFile(output).value(QStringLiteral("duration")).toDouble(), track->getDuration() / 1e6, 0.05);
}

// Wrappers found before a step remember where they stood; after the split, its undo and a reload
// of the track's snapshot, each still answers with the SDK clip at its own new place, or none.
TEST_F(TrackEditCommandsTest, WrappersFoundBeforeAStepFindTheirOwnSdkClipsAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(makeTrackOfThreeClips());
    CTNCommandManager* manager = CTNCommandManager::instance();
    const auto split = QSharedPointer<CSplitCommand>::create(*track, 0, 160000);
    QVector<QSharedPointer<CTNClip>> wrappers = wrappersLookedUp(*track);
    manager->execute(split);
    EXPECT_EQ(names(), QStringLiteral("a a b c"));
    EXPECT_TRUE(eachWrapsItsOwnSdkClip(*track, wrappers)) << "split";
    wrappers = wrappersLookedUp(*track);
    ASSERT_EQ(manager->undo(), split.data());
    EXPECT_TRUE(eachWrapsItsOwnSdkClip(*track, wrappers)) << "undo";
    EXPECT_EQ(wrappers[1]->getVxsProjClip(), nullptr);
    wrappers = wrappersLookedUp(*track);
    track->reloadFromXml(track->toXml());
    EXPECT_EQ(names(), QStringLiteral("a b c"));
    EXPECT_TRUE(eachWrapsItsOwnSdkClip(*track, wrappers)) << "reload";
    for (const QSharedPointer<CTNClip>& replaced : wrappers)
        EXPECT_EQ(replaced->getVxsProjClip(), nullptr);
}

} // namespace

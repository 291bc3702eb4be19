// The transition panel's commands on the bridge's main timeline: a duration edit and an
// apply-to-all, each undone and made again with the panels told.
#include "CTNCmdTransApplyAll.h"
#include "CTNCmdTransEdit.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "ModelTesting.h"
#include "TimelineEditorTesting.h"

namespace {

class CRecordingTransitionPanels : public ITNTransitionEditPanel, public ITNEditPanelHost {
public:
    void setTransition(CTNTransition* transition, const QString& displayName, std::int64_t maximum) override
    {
        calls << QStringLiteral("show %1 %2 %3").arg(displayName).arg(transition->getDuration()).arg(maximum);
    }
    void emitTransitionParamChange() override { calls << QStringLiteral("changed"); }
    void emitTransitionApplyAll() override { calls << QStringLiteral("applied to all"); }
    void emitApplyAll(bool) override {}
    void setRefreshOnTimelineChange(bool) override {}

    QStringList calls;
};

class TransitionCommandsTest : public TimelineEditorTest {
protected:
    // The main track a, b, c and a video track of two touching clips, one after a gap and two
    // touching ones of which the first lasts 50 ms.
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createEmptyTimeline());
        ASSERT_TRUE(appendNamedClips(*timeline->getVideoTrackByIndex(1), videoPath(), { "a", "b", "c" }));
        CTNVideoTrack* overlay = timeline->appendVideoTrack();
        ASSERT_NE(overlay, nullptr);
        for (const std::int64_t start : { 0, 2000000, 5000000, 7000000 })
            ASSERT_NE(overlay->addClip(videoPath(), start, 0, 2000000, QString(), QString(), QString(), QString()), nullptr);
        ASSERT_NE(overlay->addClip(videoPath(), 9000000, 0, 50000, QString(), QString(), QString(), QString()), nullptr);
        ASSERT_NE(overlay->addClip(videoPath(), 9050000, 0, 1000000, QString(), QString(), QString(), QString()), nullptr);
    }

    CTNVideoTransition* join(int track, int clip) const
    {
        return qobject_cast<CTNVideoTransition*>(timeline->getVideoTrackByIndex(track)->getTransitionBySourceClipIndex(clip));
    }
    // Every join's transition: name, duration, match mode, display name.
    QString joins() const
    {
        QString text;
        for (int track = 1; track < timeline->getVideoTrackCount(); ++track)
            for (int clip = 0; clip + 1 < timeline->getVideoTrackByIndex(track)->getClipCount(); ++clip)
                if (const CTNVideoTransition* transition = join(track, clip))
                    text += QStringLiteral("%1.%2 %3 %4 %5 %6\n")
                                .arg(track)
                                .arg(clip)
                                .arg(transition->getTransitionName())
                                .arg(transition->getDuration())
                                .arg(transition->getMatchMode())
                                .arg(transition->getDisplayName());
        return text;
    }

    CRecordingTransitionPanels panels;
};

TEST_F(TransitionCommandsTest, ApplyToAllReachesEveryTouchingJoinAndUndoGivesBackWhatWasThere)
{
    // The user's own transition at a join of the video track, and one where the clips do not touch.
    CTNVideoTransition* own = timeline->getVideoTrackByIndex(2)->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(own, nullptr);
    own->setDuration(300000, 0);
    own->setDisplayName(QStringLiteral("mine"));
    // The source join, as the panel made it.
    CTNVideoTransition* source = timeline->getVideoTrackByIndex(1)->setBuiltinTransition(1, QStringLiteral("Fade"));
    ASSERT_NE(source, nullptr);
    source->setDuration(800000, 0);
    source->setDisplayName(QStringLiteral("Fade in"));
    const QString before = joins();

    const CTNCmdTransApplyAll::Record applied = CTNCmdTransApplyAll::Record::of(*source);
    const CTNCmdTransApplyAll::Saved saved = CTNCmdTransApplyAll::savedTransitions(*timeline, 1, 1);
    CTNCmdTransApplyAll::applyToAll(*timeline, 1, 1, applied);
    const QString after = joins();
    // Main 0 and the video track's 0 and 2: not its gap (1), nor the 50 ms clip's joins (3, 4).
    EXPECT_EQ(after.toStdString(),
        "1.0 Fade 800000 0 Fade in\n1.1 Fade 800000 0 Fade in\n2.0 Fade 800000 0 Fade in\n2.2 Fade 800000 0 Fade in\n");
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdTransApplyAll>::create(&panels, 1, 1, saved, applied)));
    EXPECT_EQ(joins(), after);
    EXPECT_TRUE(panels.calls.isEmpty());
    for (int round = 0; round < 3; ++round) {
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(joins().toStdString(), before.toStdString());
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(joins().toStdString(), after.toStdString());
    }
    EXPECT_EQ(panels.calls.size(), 6);
    EXPECT_EQ(panels.calls.count(QStringLiteral("applied to all")), 6);
}

TEST_F(TransitionCommandsTest, ADurationEditIsUndoneInTheModelAndThePanel)
{
    CTNVideoTransition* fade = timeline->getVideoTrackByIndex(1)->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    fade->setDisplayName(QStringLiteral("Fade"));
    fade->setDuration(500000, 0);
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdTransEdit>::create(&panels, 1, 0, 1000000, 500000, 2000, 0)));
    EXPECT_TRUE(panels.calls.isEmpty());
    for (int round = 0; round < 3; ++round) {
        panels.calls.clear();
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(fade->getDuration(), 1000000);
        EXPECT_EQ(panels.calls, (QStringList { "show Fade 1000000 2000", "changed" }));
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(fade->getDuration(), 500000);
    }
    // At a join without a transition the recorded edit's undo changes nothing and tells no one.
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdTransEdit>::create(&panels, 1, 1, 0, 500000, 2000, 0)));
    panels.calls.clear();
    const QString state = joins();
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(joins(), state);
    EXPECT_TRUE(panels.calls.isEmpty());
}

// An edit that takes a transition away or refits it gives it back whole on its undo: its name,
// its length to the microsecond, its match mode and its shown name.
TEST_F(TransitionCommandsTest, AnUndoGivesATransitionBackWithEveryAttribute)
{
    const struct {
        const char* what;
        std::function<bool()> edit;
    } edits[] = {
        { "the transition deleted", [&] { return deleteTransition(mainRow(), 0); } },
        { "the clip after it deleted", [&] { return deleteItem(mainRow(), 1); } },
        { "the clip before it trimmed to 0.4 s", [&] { return trim(mainRow(), 0, false, -1600); } },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        CTNVideoTransition* fade = timeline->getVideoTrackByIndex(1)->setBuiltinTransition(0, QStringLiteral("Fade"));
        ASSERT_NE(fade, nullptr);
        fade->setDuration(733333, 0);
        fade->setDisplayName(QStringLiteral("mine"));
        list->loadTimeline(timeline.data());
        const QString before = joins();
        ASSERT_TRUE(edit.edit());
        const QString after = joins();
        EXPECT_NE(after, before);
        for (int round = 0; round < 2; ++round) {
            CTNCommandManager::instance()->undo();
            EXPECT_EQ(joins().toStdString(), before.toStdString());
            EXPECT_TRUE(rowsAgreeWithModel());
            CTNCommandManager::instance()->redo();
            EXPECT_EQ(joins().toStdString(), after.toStdString());
        }
        CTNCommandManager::instance()->undo();
        CTNCommandManager::instance()->clear();
    }
}

} // namespace

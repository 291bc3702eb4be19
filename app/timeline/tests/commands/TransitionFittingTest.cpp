// An edit that leaves a clip too short for a transition beside it fits the transition as part of
// the edit: undone, it gives the transition back as it was, made again it fits it again.
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNTransition.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "TimelineEditorTesting.h"

namespace {

// An edit of a main-row clip: a split or a freeze at a time, or a trim of its right edge.
struct SFittingCase {
    enum Edit { kSplit, kFreeze, kTrim };
    const char* what;
    Edit edit;
    int index;
    std::int64_t timeOrDelta;
    // The main track's transitions after the edit: "clip index:milliseconds", in clip order.
    const char* fitted;
};

void PrintTo(const SFittingCase& edit, std::ostream* out)
{
    *out << edit.what;
}

class TransitionFittingTest : public TimelineEditorTest {
protected:
    QString transitions() const
    {
        const CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
        QStringList found;
        for (int index = 0; index < main->getClipCount(); ++index)
            if (const CTNTransition* transition = main->getTransitionBySourceClipIndex(index))
                found.append(QStringLiteral("%1:%2").arg(index).arg(transition->getDuration() / 1000));
        return found.join(QLatin1Char(' '));
    }
};

class TransitionFittingEditTest : public TransitionFittingTest, public ::testing::WithParamInterface<SFittingCase> { };

TEST_P(TransitionFittingEditTest, TheEditFitsTheTransitionsBesideTheClipItShortenedAndUndoGivesThemBack)
{
    // The main row holds a, b and c of two seconds each, at 0, 2 and 4 s.
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 600));
    ASSERT_TRUE(addTransition(mainRow(), 1, QStringLiteral("Fade"), 800));
    ASSERT_EQ(transitions(), QStringLiteral("0:600 1:800"));
    const SFittingCase& edit = GetParam();
    ASSERT_NO_FATAL_FAILURE(runThrough(edit.what, [this, &edit] {
        switch (edit.edit) {
        case SFittingCase::kSplit:
            return split(mainRow(), edit.index, edit.timeOrDelta);
        case SFittingCase::kFreeze:
            return freeze(mainRow(), edit.index, edit.timeOrDelta);
        case SFittingCase::kTrim:
            return trim(mainRow(), edit.index, false, edit.timeOrDelta);
        }
        return false;
    }));
    // Made again, the edit fitted them again.
    EXPECT_EQ(transitions(), QLatin1String(edit.fitted));
}

INSTANTIATE_TEST_SUITE_P(Edits, TransitionFittingEditTest,
    ::testing::Values(
        // The tail keeps the transition after b: 120 ms is too short for it, 480 ms shortens it.
        SFittingCase { "SplitLeavingATailOf120Ms", SFittingCase::kSplit, 1, 3880, "0:600" },
        SFittingCase { "SplitLeavingATailOf480Ms", SFittingCase::kSplit, 1, 3520, "0:600 2:480" },
        // The head keeps the transition before b.
        SFittingCase { "SplitLeavingAHeadOf160Ms", SFittingCase::kSplit, 1, 2160, "2:800" },
        SFittingCase { "FreezeLeavingATailOf120Ms", SFittingCase::kFreeze, 1, 3880, "0:600" },
        SFittingCase { "TrimToALengthOf480Ms", SFittingCase::kTrim, 2, -1520, "0:600 1:480" }),
    [](const ::testing::TestParamInfo<SFittingCase>& info) { return std::string(info.param.what); });

// A trim of d or e on the overlay track, which holds d at 0.5 to 1.5 s and e touching it up to
// 2.5 s with a fade of 600 ms between them.
struct SOverlayTrimCase {
    const char* what;
    int index;
    bool inSide;
    std::int64_t delta;
    // The fade's length after the trim in milliseconds, -1 for none.
    std::int64_t fitted;
};

void PrintTo(const SOverlayTrimCase& edit, std::ostream* out)
{
    *out << edit.what;
}

class OverlayTransitionFittingTest : public TimelineEditorTest,
                                     public ::testing::WithParamInterface<SOverlayTrimCase> { };

TEST_P(OverlayTransitionFittingTest, TheTrimFitsTheTransitionAndUndoGivesItBack)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    CTNVideoTrack* overlay = timeline->getVideoTrackByIndex(2);
    ASSERT_NE(overlay->addClip(videoPath(), 1500000, 0, 1000000, QString(), QString(), QString(), "e"), nullptr);
    CTNVideoTransition* fade = overlay->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    fade->setDuration(600000, 1);
    list->loadTimeline(timeline.data());
    const auto length = [overlay] {
        const CTNTransition* transition = overlay->getTransitionBySourceClipIndex(0);
        return transition ? transition->getDuration() / 1000 : -1;
    };
    const SOverlayTrimCase& edit = GetParam();
    const int row = firstRowOfKind(CTNTrackWidget::kVideoRow);
    ASSERT_NO_FATAL_FAILURE(runThrough(edit.what, [&] { return trim(row, edit.index, edit.inSide, edit.delta); }));
    EXPECT_EQ(length(), edit.fitted);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(length(), 600);
}

INSTANTIATE_TEST_SUITE_P(Trims, OverlayTransitionFittingTest,
    ::testing::Values(SOverlayTrimCase { "TheRightOneTo480MsAtItsEnd", 1, false, -520, 480 },
        SOverlayTrimCase { "TheLeftOneTo480MsAtItsStart", 0, true, 520, 480 },
        SOverlayTrimCase { "TheRightOneTo200MsAtItsEnd", 1, false, -800, 200 },
        SOverlayTrimCase { "TheLeftOneAwayFromTheRightOne", 0, false, -200, -1 },
        SOverlayTrimCase { "TheRightOneAwayFromTheLeftOne", 1, true, 200, -1 }),
    [](const ::testing::TestParamInfo<SOverlayTrimCase>& info) { return std::string(info.param.what); });

TEST_F(TransitionFittingTest, ATransitionOfOverASecondComesBackAtItsOwnLength)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    CTNVideoTransition* fade = timeline->getVideoTrackByIndex(1)->setBuiltinTransition(1, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    fade->setDuration(1500000, 1);
    list->loadTimeline(timeline.data());
    ASSERT_EQ(transitions(), QStringLiteral("1:1500"));
    // c trimmed to 1.2 s shortens it; the undo gives its 1.5 s back, and so does a deletion's.
    ASSERT_NO_FATAL_FAILURE(runThrough("trim", [this] { return trim(mainRow(), 2, false, -800); }));
    EXPECT_EQ(transitions(), QStringLiteral("1:1200"));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    ASSERT_EQ(transitions(), QStringLiteral("1:1500"));
    ASSERT_NO_FATAL_FAILURE(runThrough("delete", [this] { return deleteTransition(mainRow(), 1); }));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(transitions(), QStringLiteral("1:1500"));
}

} // namespace

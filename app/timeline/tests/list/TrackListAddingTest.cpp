// Browser materials added at the needle without a drag: a video rippled into the main row, a sound
// on a new audio row, a caption and a sticker on rows of their own, each one undoable add; transitions on the main row's cut nearest the needle,
// and the toasts that say why one cannot go there.
#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TimelineEditorTesting.h"

#include <QLabel>
#include <QTest>

namespace {

// Drives the track list through addAssetAtTime and checks each result twice: in the row widgets
// and their clip views, and in the timeline model behind them. Each test fills the main track
// through loadMainClips, builds an asset with material and adds it at a needle position. The
// needle and the views count in milliseconds while the model and the assets count in microseconds,
// so the same moment appears as 500 in a view and 500000 in the model. Undo and redo go through
// the shared command manager, and refusals are read back from the toast widget under the list.
class TrackListAddingTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        createEmptyTimeline();
        list->resize(800, 400);
        list->show();
        // A fatal failure here keeps the test body from running, so no test starts on a list that
        // was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // Main-track clips of the lengths (microseconds), one after the other.
    void loadMainClips(const QList<std::int64_t>& lengths)
    {
        // Track index 1 is the main track. The assertion only leaves this helper, which is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        for (std::int64_t length : lengths)
            ASSERT_NE(timeline->getVideoTrackByIndex(1)->appendClip(wideVideoPath(), 0, length), nullptr);
        list->loadTimeline(timeline.data());
    }
    // The display name matters beyond the label: the tests expect it as the name of the added
    // video's view and as the text of the added caption.
    static STNAssetItemInfo material(TNItemType type, const QString& path, std::int64_t durationUs)
    {
        STNAssetItemInfo item;
        item.type = type;
        item.filePath = path;
        item.displayName = QStringLiteral("added");
        item.effectName = QStringLiteral("Fade");
        item.duration = durationUs;
        return item;
    }
    // The text of the toast shown over the list, empty when none is.
    QString toast() const
    {
        const auto* shown = list->findChild<CTNReminderWidget*>();
        const auto* label = shown ? shown->findChild<QLabel*>() : nullptr;
        return label ? label->text() : QString();
    }
    CTNTrackWidget* main() const { return list->mainTrackWidget(); }
};

TEST_F(TrackListAddingTest, AVideoGoesIntoTheMainRowAtTheNeedleAndASoundOnANewRowEachUndoable)
{
    ASSERT_NO_FATAL_FAILURE(loadMainClips({ 2000000, 2000000 }));
    CTNCommandManager* history = CTNCommandManager::instance();

    // The needle at 2000 ms is exactly the cut between the two 2 s clips, so the new clip takes
    // index 1 and the old second clip moves to index 2.
    list->addAssetAtTime(2000, material(ITEM_VIDEO, wideVideoPath(), 1000000), false);
    ASSERT_EQ(main()->getClipCount(), 3);
    EXPECT_EQ(main()->getClipDataByIndex(1)->displayName, QStringLiteral("added"));
    EXPECT_EQ(main()->getClipDataByIndex(1)->length(), 1000);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 3);
    EXPECT_EQ(list->frozenTrackWidget()->getClipCount(), 3);
    ASSERT_TRUE(history->canUndo());
    // One undo has to take the clip out of both the row and the model.
    history->undo();
    EXPECT_EQ(main()->getClipCount(), 2);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 2);

    list->addAssetAtTime(500, material(ITEM_AUDIO, soundPath(), 1000000), false);
    ASSERT_EQ(list->audioTrackCount(), 1);
    CTNTrackWidget* sound = list->trackWidgetAt(list->getFirstAudioRow());
    ASSERT_EQ(sound->getClipCount(), 1);
    EXPECT_EQ(sound->getClipDataByIndex(0)->inPoint, 500);
    EXPECT_EQ(timeline->getAudioTrackCount(), 1);
    // Undoing the sound removes the row and the audio track made for it, not just the clip.
    history->undo();
    EXPECT_EQ(list->audioTrackCount(), 0);
    EXPECT_EQ(timeline->getAudioTrackCount(), 0);
}

TEST_F(TrackListAddingTest, ACaptionAndAStickerGoOnRowsOfTheirOwnAtTheNeedleEachUndoable)
{
    ASSERT_NO_FATAL_FAILURE(loadMainClips({ 2000000, 2000000 }));
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    CTNCommandManager* history = CTNCommandManager::instance();

    list->addAssetAtTime(700, material(ITEM_DEFAULT_CAPTION, QString(), 1500000), false);
    ASSERT_EQ(list->trackWidgetAt(1)->getTrackType(), CTNTrackWidget::kCaptionRow);
    CTNTimelineCaption* caption = timeline->getFirstCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), QStringLiteral("added"));
    EXPECT_EQ(caption->getInPoint(), 700000);
    EXPECT_EQ(caption->getDuration(), 1500000);
    // The caption records the row it sits on, which is row 1, just above the main row.
    EXPECT_EQ(caption->uiIndex, 1);

    const QString package = writeMaterialPackage(folder.path(), QLatin1String(kTestStickerId), 3);
    list->addAssetAtTime(1000, material(ITEM_STICKER, package, 1000000), false);
    const CTNTimelineSticker* sticker = timeline->getFirstAnimatedSticker();
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getInPoint(), 1000000);
    // The caption's row holds no sticker: the sticker has a row of its own.
    QList<int> kinds;
    // The first and last rows are left out of the count.
    for (int row = 1; row + 1 < list->count(); ++row)
        kinds.append(list->trackWidgetAt(row)->getTrackType());
    EXPECT_EQ(kinds.count(CTNTrackWidget::kStickerRow), 1);
    EXPECT_EQ(kinds.count(CTNTrackWidget::kCaptionRow), 1);

    // Undo runs newest first: the sticker goes while the caption stays, then the caption goes.
    history->undo();
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), nullptr);
    EXPECT_NE(timeline->getFirstCaption(), nullptr);
    history->undo();
    EXPECT_EQ(timeline->getFirstCaption(), nullptr);
    // With both added rows gone, the main row is back at row 1.
    EXPECT_EQ(list->trackWidgetAt(1), list->mainTrackWidget());
    history->redo();
    ASSERT_NE(timeline->getFirstCaption(), nullptr);
    EXPECT_EQ(timeline->getFirstCaption()->getInPoint(), 700000);
}

TEST_F(TrackListAddingTest, ATransitionGoesOnTheNearestCutOrTheUserIsToldWhyNot)
{
    struct SCase {
        const char* name;
        QList<std::int64_t> clipsUs;
        std::int64_t needleMs;
        QString toast;
        // The transition's span when it is added, milliseconds.
        std::int64_t in, out;
        // The main-track clip that carries a track sticker, -1 for none.
        int carrier = -1;
    };
    // An added transition is centred on the cut and no longer than the shorter clip beside it.
    // With clips of 2000 and 3000 ms, the 1000 ms material spans 1500 to 2500 around the cut at
    // 2000, though the needle is at 4000. With 800 and 3000 ms it shrinks to 800 ms, 400 to 1200
    // around the cut at 800.
    const SCase cases[] = {
        { "one clip", { 2000000 }, 500, QStringLiteral("You can only add transitions for more than two videos!"), 0,
            0 },
        { "past the last clip", { 2000000, 2000000 }, 5000, QStringLiteral("Drag transition between two clips"), 0, 0 },
        // The rows would drop a transition beside a clip under 200 ms at once.
        { "beside a clip under 200 ms", { 2000000, 150000 }, 2050, QStringLiteral("The video is too short to add!"), 0,
            0 },
        { "inside the last clip", { 2000000, 3000000 }, 4000, QString(), 1500, 2500 },
        { "shorter clip than the transition", { 800000, 3000000 }, 700, QString(), 400, 1200 },
        // Silently refused.
        { "beside a sticker's carrier", { 2000000, 2000000 }, 2000, QString(), 0, 0, 1 },
    };
    for (const SCase& test : cases) {
        // The list drops the previous case's timeline before its clips are removed; loadMainClips
        // loads it again.
        list->loadTimeline(nullptr);
        CTNVideoTrack* track = timeline->getVideoTrackByIndex(1);
        while (track->getClipCount() > 0)
            ASSERT_TRUE(track->removeClip(0, false));
        ASSERT_NO_FATAL_FAILURE(loadMainClips(test.clipsUs));
        if (test.carrier >= 0)
            qobject_cast<CTNVideoClip*>(track->getClipByIndex(test.carrier))->setClipType(1);
        // A material previewed at the needle ends first.
        timeline->setPreviewMode(true);
        list->addAssetAtTime(test.needleMs, material(ITEM_BUILTIN_TRANSITION, QString(), 1000000), false);
        EXPECT_EQ(toast(), test.toast) << test.name;
        // Preview mode survives only the one-clip case; the other cases leave it, even those that
        // then refuse the transition.
        EXPECT_EQ(timeline->isPreviewMode(), test.clipsUs.size() < 2) << test.name;
        // A toast left over would be read as the next case's result. Deleting null is harmless
        // when none was shown.
        delete list->findChild<CTNReminderWidget*>();
        const QList<QSharedPointer<CTNClipData>> transitions = main()->transitionDatas();
        // The list of transition views can hold entries without a transition, so the flag decides,
        // not the list's size.
        const auto added = std::find_if(transitions.cbegin(), transitions.cend(),
            [](const QSharedPointer<CTNClipData>& view) { return view->hasTransition; });
        // An empty toast alone does not mean success, as the carrier case is refused without one.
        if (test.toast.isEmpty() && test.carrier < 0) {
            ASSERT_NE(added, transitions.cend()) << test.name;
            EXPECT_EQ((*added)->inPoint, test.in) << test.name;
            EXPECT_EQ((*added)->outPoint, test.out) << test.name;
        } else {
            EXPECT_EQ(added, transitions.cend()) << test.name;
        }
    }
}

} // namespace

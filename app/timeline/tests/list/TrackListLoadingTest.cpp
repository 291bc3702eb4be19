// A timeline loaded into the track list: rows in the order of the row positions stored in the
// model, positions that do not count up from 1 (gapped, repeated, zero, very large) renumbered,
// written back and logged once, effect and adjustment rows, and timelines with nothing to show.
#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidgetItem.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TimelineEditorTesting.h"

#include <QSignalSpy>
#include <QTest>

#include <climits>

namespace {

// A global, because a Qt message handler is a plain function pointer and can carry no state of its
// own. It lives as long as the test process, so it is set back to 0 before each load whose
// warnings are counted.
int g_renumberWarnings = 0;

// While this handler is installed it takes the place of the previous one and passes nothing on, so
// other messages raised during the loads are not printed. Only warnings whose text contains
// "renumbered" count; rewording that message in the list would make the counts below 0.
void countRenumberWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QStringLiteral("renumbered")))
        ++g_renumberWarnings;
}

class TrackListLoadingTest : public TimelineEditorTest {
protected:
    // The base fixture goes first, since it provides the list and the means to make a timeline. A
    // failed ASSERT here makes GoogleTest skip the test body, so no test runs against a window
    // that never appeared.
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        createEmptyTimeline();
        list->resize(800, 500);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        g_renumberWarnings = 0;
    }
    // The kinds from top to bottom, with the spacers included: a list with only the main row gives
    // 7, 0, 8. The cast is unchecked, so it relies on the list holding no other item class.
    QList<int> rowKinds() const
    {
        QList<int> kinds;
        for (int row = 0; row < list->count(); ++row)
            kinds.append(static_cast<CTNTrackListWidgetItem*>(list->item(row))->getTrackType());
        return kinds;
    }
    // What a row shows: its model track, else the first model object of each view.
    QList<QObject*> shownBy(int row) const
    {
        // A row with a model track answers with that track alone, whatever clips it holds. Rows
        // without one are flattened view by view, so items sharing a row come out in the order of
        // their views. An object deleted meanwhile appears as a null entry, which makes the
        // comparison fail rather than read freed memory.
        CTNTrackWidget* widget = list->trackWidgetAt(row);
        if (CTNTrack* track = widget->getTrack())
            return { track };
        QList<QObject*> objects;
        for (const QSharedPointer<CTNClipData>& view : widget->clipDatas())
            for (const QPointer<QObject>& object : view->modelObjects)
                objects.append(object.data());
        return objects;
    }
};

TEST_F(TrackListLoadingTest, EveryObjectLoadsInTheOrderOfItsStoredRowWhateverThePositions)
{
    CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
    ASSERT_NE(main->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    // Index 0 is the track appended first. The expected rows below name tracks by this index, so a
    // swapped pair there means the later track is shown above the earlier one.
    QList<CTNTrack*> overlays;
    QList<CTNTrack*> sounds;
    for (int index = 0; index < 2; ++index) {
        CTNVideoTrack* overlay = timeline->appendVideoTrack();
        ASSERT_NE(overlay->addClip(portraitVideoPath(), 0, 0, 1000000, QString(), QString(), QString(),
                      QStringLiteral("over")),
            nullptr);
        overlays.append(overlay);
        CTNAudioTrack* sound = timeline->appendAudioTrack();
        ASSERT_NE(sound->addClip(soundPath(), 0, 0, 1000000, QString(), QString(), QString(), QStringLiteral("s")),
            nullptr);
        sounds.append(sound);
    }
    // The two effects touch but do not overlap, 0 to 1000000 and 1000000 to 2000000, so they can
    // share one row when their positions are equal.
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"));
    CTNTimelineFilter* later = timeline->addBuiltinTimelineVideoFx(1000000, 1000000, QStringLiteral("Box Blur"));
    ASSERT_NE(blur, nullptr);
    ASSERT_NE(later, nullptr);

    struct SCase {
        const char* name;
        // Filled by position in the table, so the order of these fields must match the numbers
        // there. overlay2 belongs to overlays[0] and overlay3 to overlays[1].
        int blur, later, overlay2, overlay3, main, sound0, sound1;
        // The objects of the rows between the spacers, top to bottom.
        QList<QList<QObject*>> rows;
        // Whether the first load has to change positions. It stands for one warning per load,
        // however many objects move.
        bool renumbered;
    };
    const QList<QObject*> both { blur, later };
    // "gapped" sorts 3, 9, 20, 21, 40, 50, 60 into rows 1 to 7. In "repeated" the effects share
    // row 1, while the overlays, tied at 2, still get a row each, the later track on top, and the
    // tied sounds keep their order: six rows. The last case shows that positions sort only within
    // a group: sounds[1] has 5, the smallest of all, yet stays below the main row and merely goes
    // before sounds[0].
    const SCase cases[] = {
        { "counting up from 1", 1, 2, 4, 3, 5, 6, 7,
            { { blur }, { later }, { overlays[1] }, { overlays[0] }, { main }, { sounds[0] }, { sounds[1] } },
            false },
        { "gapped", 3, 9, 21, 20, 40, 50, 60,
            { { blur }, { later }, { overlays[1] }, { overlays[0] }, { main }, { sounds[0] }, { sounds[1] } }, true },
        { "repeated", 1, 1, 2, 2, 3, 4, 4, { both, { overlays[1] }, { overlays[0] }, { main }, { sounds[0] }, { sounds[1] } },
            true },
        { "zero", 0, 0, 0, 0, 0, 0, 0, { both, { overlays[1] }, { overlays[0] }, { main }, { sounds[0] }, { sounds[1] } },
            true },
        { "very large and out of order", INT_MAX, INT_MAX - 1, INT_MAX - 2, INT_MAX, INT_MAX, INT_MAX, 5,
            { { later }, { blur }, { overlays[0] }, { overlays[1] }, { main }, { sounds[1] }, { sounds[0] } }, true },
    };
    const QtMessageHandler previous = qInstallMessageHandler(countRenumberWarnings);
    // The cases share one timeline, and each load writes positions back into it. Setting all seven
    // positions at the start of every turn keeps a case from inheriting the rows of the one
    // before.
    for (const SCase& test : cases) {
        blur->setUiIndex(test.blur);
        later->setUiIndex(test.later);
        overlays[0]->setUiIndex(test.overlay2);
        overlays[1]->setUiIndex(test.overlay3);
        main->setUiIndex(test.main);
        sounds[0]->setUiIndex(test.sound0);
        sounds[1]->setUiIndex(test.sound1);
        g_renumberWarnings = 0;
        list->loadTimeline(timeline.data());

        // The 2 are the top and bottom spacers. This must hold before the loop below, which
        // fetches a row widget for every expected row.
        ASSERT_EQ(list->count(), test.rows.size() + 2) << test.name;
        for (int row = 1; row <= test.rows.size(); ++row) {
            EXPECT_EQ(shownBy(row), test.rows[row - 1]) << test.name << " row " << row;
            // Written back: the next load finds them counting up from 1.
            for (QObject* object : test.rows[row - 1]) {
                // Only tracks and timeline effects appear in the table, so what is not a track can
                // be cast to the effect class.
                if (auto* track = qobject_cast<CTNTrack*>(object))
                    EXPECT_EQ(track->getUiIndex(), row) << test.name;
                else
                    EXPECT_EQ(qobject_cast<CTNTimelineFilter*>(object)->getUiIndex(), row) << test.name;
            }
        }
        EXPECT_EQ(g_renumberWarnings, test.renumbered ? 1 : 0) << test.name;
        // Loaded again, the positions written back need no renumbering.
        g_renumberWarnings = 0;
        list->loadTimeline(timeline.data());
        EXPECT_EQ(g_renumberWarnings, 0) << test.name;
        // Two loads in a row must replace the views rather than add to them: the main row still
        // shows its single clip, not two.
        EXPECT_EQ(list->trackWidgetAt(list->getMainTrackRow())->getClipCount(), 1) << test.name;
    }
    qInstallMessageHandler(previous);

    // The layers of the effect rows, counted upwards, leave the stored row positions alone.
    blur->setUiIndex(1);
    later->setUiIndex(2);
    list->loadTimeline(timeline.data());
    // Layers run against the row order: the effect in row 2, nearest the video rows, gets layer 0
    // and the one above it layer 1. The stored positions grow downwards instead, so the two
    // numbers must not be mixed up.
    EXPECT_EQ(blur->getTrackIndex(), 1);
    EXPECT_EQ(later->getTrackIndex(), 0);
    EXPECT_EQ(blur->getUiIndex(), 1);
    EXPECT_EQ(later->getUiIndex(), 2);
}

// A position shared by items of several kinds gives each kind a row of its own, captions first,
// so that none goes unseen; compound captions share the captions' rows.
TEST_F(TrackListLoadingTest, CaptionsStickersAndEffectsOfOnePositionEachGetARowAndTheirLayers)
{
    ASSERT_NE(timeline->getVideoTrackByIndex(1)->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    // Made before "early" although it starts later, so the order expected below can only come from
    // the start times: 0, 700000, 1500000. None of the three overlap, which lets them share a row.
    CTNTimelineCaption* late = timeline->addModularCaption(QStringLiteral("late"), 1500000, 500000);
    CTNTimelineCaption* early = timeline->addModularCaption(QStringLiteral("early"), 0, 500000);
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(700000, 500000, kTestCompoundCaptionId);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 1000000, kTestStickerId, false, false, QString());
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"));
    for (QObject* made : std::initializer_list<QObject*> { late, early, compound, sticker, blur })
        ASSERT_NE(made, nullptr);
    late->uiIndex = 7;
    early->uiIndex = 7;
    compound->uiIndex = 7;
    sticker->uiIndex = 7;
    // Smaller than the 7 of the others, so the effect comes out above them although it was made
    // last.
    blur->setUiIndex(3);

    g_renumberWarnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countRenumberWarnings);
    list->loadTimeline(timeline.data());
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_renumberWarnings, 1);
    // Position 3 gives the effect row, and the shared 7 splits into a caption row and a sticker
    // row, which makes the stored positions 1, 2 and 3 after the load.
    EXPECT_EQ(rowKinds(), (QList<int> { 7, 5, 3, 4, 0, 8 }));
    EXPECT_EQ(shownBy(1), (QList<QObject*> { blur }));
    EXPECT_EQ(shownBy(2), (QList<QObject*> { early, compound, late }));
    EXPECT_EQ(shownBy(3), (QList<QObject*> { sticker }));
    const QList<CTNClipData*> captionViews = { list->trackWidgetAt(2)->getClipDataByIndex(0),
        list->trackWidgetAt(2)->getClipDataByIndex(1) };
    EXPECT_EQ(captionViews[0]->kind, STNClipViewFields::kFirstCaption);
    EXPECT_EQ(captionViews[0]->displayName, QStringLiteral("early"));
    EXPECT_EQ(captionViews[1]->kind, STNClipViewFields::kCompoundCaption);
    EXPECT_EQ(list->trackWidgetAt(3)->getClipDataByIndex(0)->kind, STNClipViewFields::kSticker);
    // Written back in row order, and the layers counted up from the row above the video rows.
    EXPECT_EQ(blur->getUiIndex(), 1);
    for (const CTNTimelineObj* item : std::initializer_list<const CTNTimelineObj*> { early, late, compound })
        EXPECT_EQ(item->getZValue(), 1);
    EXPECT_EQ(early->uiIndex, 2);
    EXPECT_EQ(compound->uiIndex, 2);
    EXPECT_EQ(sticker->uiIndex, 3);
    // The sticker row lies directly above the video rows and so has layer 0; the captions above it
    // have 1 and the effect on top has 2, counted across the different kinds of row.
    EXPECT_EQ(sticker->getZValue(), 0);
    EXPECT_EQ(blur->getTrackIndex(), 2);
}

TEST_F(TrackListLoadingTest, AnAdjustmentGroupsEffectsMakeAnAdjustmentRow)
{
    ASSERT_NE(timeline->getVideoTrackByIndex(1)->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"));
    ASSERT_NE(blur, nullptr);
    blur->setUiIndex(1);
    list->loadTimeline(timeline.data());
    EXPECT_EQ(rowKinds(), (QList<int> { 7, 5, 0, 8 }));

    // Nothing but the attachment changes between the two loads, so it alone turns the row from
    // kind 5 into kind 6 and its view into an adjustment.
    blur->setAttachment(QStringLiteral("Adjust"), QStringLiteral("adjust1"));
    list->loadTimeline(timeline.data());
    EXPECT_EQ(rowKinds(), (QList<int> { 7, 6, 0, 8 }));
    EXPECT_EQ(list->trackWidgetAt(1)->getClipDataByIndex(0)->kind, STNClipViewFields::kAdjustment);
}

TEST_F(TrackListLoadingTest, ATimelineWithNothingToShowLeavesTheMainRowAlone)
{
    // The background and an empty main track: everything is empty.
    list->loadTimeline(timeline.data());
    EXPECT_EQ(rowKinds(), (QList<int> { 7, 0, 8 }));
    EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->isAllTracksEmpty());

    // Without the main track the timeline is asked to make its tracks.
    QSignalSpy asked(list.get(), &CTNTrackListWidget::updateTrack);
    // Index 1 is the main track. The spy is set up beforehand, so the one signal it counts comes
    // from the load that finds the track gone.
    ASSERT_TRUE(timeline->removeVideoTrack(1));
    list->loadTimeline(timeline.data());
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(rowKinds(), (QList<int> { 7, 0, 8 }));
    // The main row widget outlives its track: it stays in the list with no model behind it, so
    // code that reaches for the main row's track has to expect null.
    EXPECT_EQ(list->modelTrack(list->mainTrackWidget()), nullptr);

    // Loading null is allowed and clears the stored timeline, while the spacers and the main row
    // remain.
    list->loadTimeline(nullptr);
    EXPECT_EQ(rowKinds(), (QList<int> { 7, 0, 8 }));
    EXPECT_EQ(list->timeline(), nullptr);
}

} // namespace

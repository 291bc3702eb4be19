// The track list as a user meets it: a generated timeline with caption, sticker, effect, overlay,
// main and audio rows loaded, a material added at the needle and taken back, and the list scrolled
// until the pinned main row shows, with a screenshot after each step.
#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

class TrackListRoadTest : public TimelineEditorTest {};

// A single long test on purpose of its steps: the undo needs the clip added before it, and the
// scrolling starts from the list the undo leaves. Short waits before the screenshots let the list
// repaint.
TEST_F(TrackListRoadTest, LoadAddAtTheNeedleUndoAndScrollToThePinnedMainRow)
{
    createEmptyTimeline();
    CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
    // Two clips of 2000000 each fill 0 to 4000000 and meet at 2000000, where the material is added
    // later.
    ASSERT_NE(main->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    ASSERT_NE(main->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    ASSERT_NE(timeline->appendVideoTrack()->addClip(
                  portraitVideoPath(), 500000, 0, 1000000, QString(), QString(), QString(), QStringLiteral("overlay")),
        nullptr);
    // Three audio rows lengthen the list below the main row, so that the main row can be scrolled
    // out by the top.
    for (int sound = 0; sound < 3; ++sound)
        ASSERT_NE(timeline->appendAudioTrack()->addClip(
                      soundPath(), 0, 0, 3000000, QString(), QString(), QString(), QStringLiteral("sound")),
            nullptr);
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 1500000, QStringLiteral("Box Blur"));
    ASSERT_NE(blur, nullptr);
    // The effect is made first but gets position 3, after the caption's 1 and the sticker's 2, so
    // the rows expected below follow the stored positions and not the order of creation.
    blur->setUiIndex(3);
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("Hello"), 0, 1200000);
    ASSERT_NE(caption, nullptr);
    caption->uiIndex = 1;
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(300000, 900000, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    sticker->uiIndex = 2;
    CTNTimelineWidgetManager::getInstance()->setScale(0.15);
    // Low enough that the eight rows and two spacers do not all fit, which the scrolling at the
    // end relies on.
    list->resize(800, 240);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    list->loadTimeline(timeline.data());
    QList<int> kinds;
    // Runs from 1 to the last row but one, leaving out both spacers.
    for (int row = 1; row + 1 < list->count(); ++row)
        kinds.append(list->trackWidgetAt(row)->getTrackType());
    EXPECT_EQ(kinds, (QList<int> { 3, 4, 5, 1, 0, 2, 2, 2 }));
    EXPECT_EQ(list->trackWidgetAt(1)->getClipDataByIndex(0)->getFirstModelObject(), caption);
    EXPECT_EQ(list->trackWidgetAt(2)->getClipDataByIndex(0)->getFirstModelObject(), sticker);
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("loaded")).isEmpty());

    STNAssetItemInfo item;
    item.type = ITEM_VIDEO;
    item.filePath = wideVideoPath();
    item.displayName = QStringLiteral("added at the needle");
    item.duration = 1000000;
    // The list takes 2000 where the model has 2000000, exactly the join of the two main clips. The
    // new clip goes between them as index 1 and splits neither, so there are three clips and not
    // four.
    list->addAssetAtTime(2000, item, false);
    // The add is checked on whichever of the two widgets the user can see: the main row itself, or
    // its pinned copy while that row is out of view.
    CTNTrackWidget* shown = list->isRowShown(list->mainTrackWidget()) ? list->mainTrackWidget()
                                                                      : list->frozenTrackWidget();
    ASSERT_EQ(shown->getClipCount(), 3);
    EXPECT_EQ(shown->getClipDataByIndex(1)->displayName, item.displayName);
    EXPECT_EQ(main->getClipCount(), 3);
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("added")).isEmpty());

    CTNCommandManager::instance()->undo();
    EXPECT_EQ(main->getClipCount(), 2);
    // After the undo both the main row and its copy are checked, along with the model, so neither
    // may keep a view of the removed clip.
    EXPECT_EQ(list->mainTrackWidget()->getClipCount(), 2);
    EXPECT_EQ(list->frozenTrackWidget()->getClipCount(), 2);
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("undone")).isEmpty());

    // Wheel turns down until the main row leaves by the top and its copy pins there.
    const QPoint at = list->viewport()->rect().center();
    // Both conditions are needed: the copy must be shown, and the main row must have reached the
    // top edge of the view. The limit of 30 turns ends the test with a failure instead of hanging.
    for (int turn = 0; turn < 30 && !(list->frozenTrackWidget()->isPinnedShown() && list->mainTrackWidget()->y() <= 0);
         ++turn) {
        // An angle of -120 is one ordinary wheel notch downwards; the pixel distance is left
        // empty. The event is sent straight to the viewport, as a real wheel turn over the rows
        // would arrive.
        QWheelEvent event(QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
        QTest::qWait(5);
    }
    ASSERT_TRUE(list->frozenTrackWidget()->isPinnedShown());
    EXPECT_TRUE(list->frozenTrackWidget()->isVisible());
    // The whole copy has to lie inside the viewport's area, not just touch it.
    EXPECT_TRUE(list->viewport()->geometry().contains(list->frozenTrackWidget()->geometry()));
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("pinned")).isEmpty());
}

} // namespace

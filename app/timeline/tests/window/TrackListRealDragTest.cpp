// A real drag of a browser payload on an X display: the window system's drag and drop exchange,
// with the pointer moved and released by xdotool, ends in the list's drop: one add, or a filter
// given to the clip under the pointer.
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNDragRegistry.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TNDisplayPointer.h"
#include "TNRegistrationDrag.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QCursor>
#include <QTest>
#include <QTimer>

namespace {

class TrackListRealDragTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        CTNTimelineWidgetManager::getInstance()->setScale(0.1);
        list->resize(900, 330);
        list->move(0, 0);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        QTest::qWait(50);
    }
    // The browser's tile of a second of the test video.
    STNAssetItemInfo videoTile(const QString& name) const
    {
        STNAssetItemInfo video;
        video.type = ITEM_VIDEO;
        video.displayName = name;
        video.filePath = videoPath();
        video.duration = 1000000;
        return video;
    }
    // The global point over the main row at the time.
    QPoint globalAt(std::int64_t time) const
    {
        CTNTrackWidget* main = list->mainTrackWidget();
        return main->mapToGlobal(
            QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(time), main->height() / 2));
    }
    Qt::DropAction dragWithPointer(const CTNDragRegistration& registration, const QPoint& from, const QPoint& to)
    {
        return dragRegistrationWithPointer(list.get(), registration, from, to);
    }
};

TEST_F(TrackListRealDragTest, TheBrowsersPayloadDraggedOntoTheMainRowIsDropped)
{
    const STNAssetItemInfo video = videoTile(QStringLiteral("dragged"));
    const CTNDragRegistration registration({ &video });
    EXPECT_EQ(dragWithPointer(registration, globalAt(1000), globalAt(3200)), Qt::MoveAction);
    CTNTrackWidget* main = list->mainTrackWidget();
    ASSERT_EQ(main->getClipCount(), 4);
    EXPECT_EQ(main->getClipDataByIndex(2)->displayName, video.displayName);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("dropped")).isEmpty());
}

TEST_F(TrackListRealDragTest, AFilterDraggedOntoAClipIsAppliedToIt)
{
    const QString packageId = QStringLiteral("1A2B3C4D-0000-4E5F-8A9B-00000000000D");
    STNAssetItemInfo filter;
    filter.type = ITEM_FILTER;
    filter.displayName = QStringLiteral("warm");
    filter.filePath = writeMaterialPackage(folder.path(), packageId, 0);
    filter.duration = 1000000;
    const CTNDragRegistration registration({ &filter });
    // Undo makes the clip again from its snapshot.
    const auto clipB = [&] { return qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(1)->getClipByIndex(1)); };
    ASSERT_NE(clipB(), nullptr);
    const int before = clipB()->getFxCount();
    EXPECT_EQ(dragWithPointer(registration, globalAt(1000), globalAt(3000)), Qt::MoveAction);
    ASSERT_EQ(clipB()->getFxCount(), before + 1);
    EXPECT_EQ(clipB()->getFxByIndex(before)->getPackageId(), packageId);
    EXPECT_TRUE(list->mainTrackWidget()->getClipDataByIndex(1)->hasTaggedFilter);
    EXPECT_EQ(list->mainTrackWidget()->getClipCount(), 3);
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("filter_on_clip")).isEmpty());
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(clipB()->getFxCount(), before);
}

// With the main row alone, a tile held in the space above it offers a new row there: the
// insertion line lies over the main row while the pointer waits, and the drop makes a video row
// above the main row holding the clip where the pointer was.
TEST_F(TrackListRealDragTest, ATileDroppedAboveTheMainRowMakesARowAboveIt)
{
    ASSERT_TRUE(deleteItem(firstRowOfKind(CTNTrackWidget::kVideoRow), 0));
    ASSERT_TRUE(deleteItem(firstRowOfKind(CTNTrackWidget::kAudioRow), 0));
    ASSERT_EQ(list->rowCount(), 3) << "the main row alone between the spacers";
    const STNAssetItemInfo video = videoTile(QStringLiteral("overlay"));
    const CTNDragRegistration registration({ &video });
    CTNTrackWidget* main = list->mainTrackWidget();
    for (const int above : { 13, 40 }) {
        SCOPED_TRACE(above);
        // The rows take their places once the list laid them out again.
        QTest::qWait(50);
        const QPoint target = main->mapToGlobal(QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(1000), -above));
        // What the user sees while the pointer waits over the drop place.
        const QRect mainItem = list->visualItemRect(list->item(list->getMainTrackRow()));
        const QLine overMain(0, mainItem.top() - 3, mainItem.right(), mainItem.top() - 3);
        QList<QLine> lines;
        QString held;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QCursor::pos() != target)
                return;
            lines.append(list->isInsertLineVisible() ? list->insertLine() : QLine());
            if (held.isEmpty())
                held = saveScreenshot(list.get(), QStringLiteral("held-%1-above").arg(above));
        });
        watch.start(20);
        EXPECT_EQ(dragWithPointer(registration, globalAt(1000), target), Qt::MoveAction);
        watch.stop();
        ASSERT_FALSE(lines.isEmpty()) << "the pointer never waited there";
        EXPECT_EQ(lines.last(), overMain);
        EXPECT_FALSE(held.isEmpty());

        ASSERT_EQ(list->rowCount(), 4) << "no row was made";
        CTNTrackWidget* made = list->trackWidgetAt(1);
        EXPECT_EQ(made->getTrackType(), CTNTrackWidget::kVideoRow);
        ASSERT_EQ(made->getClipCount(), 1);
        EXPECT_EQ(made->getClipDataByIndex(0)->displayName, video.displayName);
        EXPECT_NEAR(made->getClipDataByIndex(0)->inPoint, 1000, 100);
        EXPECT_EQ(list->getMainTrackRow(), 2);
        EXPECT_EQ(main->getClipCount(), 3);
        EXPECT_FALSE(list->isInsertLineVisible());
        EXPECT_TRUE(rowsAgreeWithModel());
        QTest::qWait(30);
        EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("dropped-%1-above").arg(above)).isEmpty());
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(list->rowCount(), 3);
    }
}

// A clip of the main row dragged by the pointer into the space above the rows goes to a new
// video row at the top, where it was let go.
TEST_F(TrackListRealDragTest, AClipMovedAboveTheRowsGoesToANewRowThere)
{
    CTNTrackWidget* overlay = list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kVideoRow));
    ASSERT_EQ(list->rowOfTrackWidget(overlay), 1);
    const QPoint above = overlay->mapToGlobal(QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(3000), -13));
    ASSERT_TRUE(slideOnDisplay(globalAt(3000), above));
    ASSERT_EQ(list->rowCount(), 6) << "no row was made";
    CTNTrackWidget* made = list->trackWidgetAt(1);
    EXPECT_EQ(made->getTrackType(), CTNTrackWidget::kVideoRow);
    ASSERT_EQ(made->getClipCount(), 1);
    EXPECT_EQ(made->getClipDataByIndex(0)->displayName, QStringLiteral("b"));
    EXPECT_EQ(list->rowOfTrackWidget(overlay), 2);
    EXPECT_EQ(list->mainTrackWidget()->getClipCount(), 2);
    EXPECT_TRUE(rowsAgreeWithModel());
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("moved_above")).isEmpty());
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(list->rowCount(), 5);
    EXPECT_EQ(list->mainTrackWidget()->getClipCount(), 3);
    EXPECT_TRUE(rowsAgreeWithModel());
}

} // namespace

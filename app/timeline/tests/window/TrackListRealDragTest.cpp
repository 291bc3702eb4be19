// A real drag of a browser payload on an X display: the window system's drag and drop exchange,
// with the pointer moved and released by xdotool, ends in the list's drop and one add.
#include "CTNClipData.h"
#include "CTNDragRegistry.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QDrag>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

class TrackListRealDragTest : public TimelineEditorTest {};

TEST_F(TrackListRealDragTest, TheBrowsersPayloadDraggedOntoTheMainRowIsDropped)
{
    CTNTimelineWidgetManager::getInstance()->setScale(0.1);
    list->resize(900, 330);
    list->move(0, 0);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    QTest::qWait(50);

    STNAssetItemInfo video;
    video.type = ITEM_VIDEO;
    video.displayName = QStringLiteral("dragged");
    video.filePath = videoPath();
    video.duration = 1000000;
    const CTNDragRegistration registration({ &video });
    CTNTrackWidget* main = list->mainTrackWidget();
    const auto globalAt = [&](std::int64_t time) {
        return main->mapToGlobal(
            QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(time), main->height() / 2));
    };
    const QPoint from = globalAt(1000);
    const QPoint to = globalAt(3200);
    QStringList steps { "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1" };
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = from + (to - from) * step / 5;
        steps << "sleep" << "0.1" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    steps << "sleep" << "0.2" << "mouseup" << "1";
    QTimer::singleShot(200, [&steps] { QProcess::startDetached(QStringLiteral("xdotool"), steps); });
    // Never longer than this, whatever the display does.
    QTimer::singleShot(15000, [] { QDrag::cancel(); });

    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CTNDragRegistry::kMimeFormat), registration.payload());
    // The drag deletes itself once it ended.
    auto* drag = new QDrag(list.get());
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    EXPECT_EQ(action, Qt::MoveAction);
    ASSERT_EQ(main->getClipCount(), 4);
    EXPECT_EQ(main->getClipDataByIndex(2)->displayName, video.displayName);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    QTest::qWait(30);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("dropped")).isEmpty());
}

} // namespace

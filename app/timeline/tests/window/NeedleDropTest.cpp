// Materials dragged by the window system onto the place where the needle stands: the needle lies
// over the rows, and what is dropped on it reaches the row under it, a transition the cut the
// needle stands on and a clip the main row, as with the needle elsewhere.
#include "CTNCommandManager.h"
#include "CTNDragRegistry.h"
#include "CTNTimelineNeedle.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNRegistrationDrag.h"
#include "TNScreenshots.h"
#include "TimelinePanelTesting.h"

namespace {

class NeedleDropTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        showStartingTimeline();
        panel->activateWindow();
        QTest::qWait(50);
    }
    STNAssetItemInfo material(TNItemType type, const QString& name) const
    {
        STNAssetItemInfo item;
        item.type = type;
        item.displayName = name;
        item.effectName = name;
        item.filePath = videoPath();
        item.duration = 1000000;
        return item;
    }
    // The global point over the main row where the needle's line stands.
    QPoint onTheNeedle() const
    {
        CTNTrackWidget* main = list->mainTrackWidget();
        const QPoint line = panel->needle()->mapToGlobal(QPoint(5, 0));
        return QPoint(line.x(), main->mapToGlobal(QPoint(0, main->height() / 2)).y());
    }
    QPoint aboveTheRows() const { return panel->mapToGlobal(QPoint(panel->width() / 2, 10)); }
};

TEST_F(NeedleDropTest, ATransitionDroppedOnTheNeedleGoesOnTheCutItStandsOn)
{
    panel->seekTo(2000000);
    ASSERT_EQ(panel->needle()->x() + 5, state()->timeToX(2000));
    const STNAssetItemInfo fade = material(ITEM_BUILTIN_TRANSITION, QStringLiteral("Fade"));
    const CTNDragRegistration registration({ &fade });
    EXPECT_EQ(dragRegistrationWithPointer(panel.get(), registration, aboveTheRows(), onTheNeedle()), Qt::MoveAction);
    EXPECT_NE(timeline->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(0), nullptr);
    const QSharedPointer<CTNClipData> join = list->mainTrackWidget()->getTransitionAfterIndex(0);
    ASSERT_TRUE(join);
    EXPECT_TRUE(join->hasTransition);
    QTest::qWait(30);
    saveScreenshot(panel.get(), "transition-on-the-needle");
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(0), nullptr);
}

TEST_F(NeedleDropTest, AClipDroppedOnTheNeedleGoesOnTheRowUnderIt)
{
    panel->seekTo(3000000);
    const STNAssetItemInfo video = material(ITEM_VIDEO, QStringLiteral("dropped"));
    const CTNDragRegistration registration({ &video });
    EXPECT_EQ(dragRegistrationWithPointer(panel.get(), registration, aboveTheRows(), onTheNeedle()), Qt::MoveAction);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 4);
    EXPECT_EQ(list->mainTrackWidget()->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    QTest::qWait(30);
    saveScreenshot(panel.get(), "clip-on-the-needle");
}

} // namespace

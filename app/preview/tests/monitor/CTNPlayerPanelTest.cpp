#include "CTNPlayerPanel.h"
#include "CTNDragRegistry.h"
#include "CTNIconPushBtn.h"
#include "CTNItemAction.h"
#include "CTNRaioComboBox.h"
#include "CTNTimelineWidgetManager.h"
#include "CVxLiveWindowWidget.h"
#include "PreviewTesting.h"
#include "TNPlayerPanelWiring.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

class CTNPlayerPanelTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        panel = std::make_unique<CTNPlayerPanel>();
        panel->resize(838, 546);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        PreviewTest::TearDown();
    }

    QLabel* timeLabel() const { return panel->findChild<QLabel*>(QStringLiteral("label_text_color")); }

    std::unique_ptr<CTNPlayerPanel> panel;
};

// Before any timeline the play button does nothing; Escape asks for the window back; the panel
// never closes itself; a drop that no drag of this program started is refused, whatever it names.
TEST_F(CTNPlayerPanelTest, WithoutATimelineThePanelOnlyAnswersEscape)
{
    QSignalSpy normal(panel.get(), &CTNPlayerPanel::signalPlayNormal);
    QSignalSpy added(panel.get(), &CTNPlayerPanel::signalAddItem);
    EXPECT_FALSE(panel->playButton()->isEnabled());
    panel->setPlayEnabled(true);
    clickAsUser(panel->playButton());
    EXPECT_FALSE(panel->isPlaying()) << "nothing to play";
    typeKeyAsUser(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(normal.count(), 1);
    EXPECT_FALSE(panel->close());
    saveScreenshot(panel.get(), QStringLiteral("empty"));

    STNAssetItemInfo record;
    CTNDragRegistration drag({ &record });
    QMimeData data;
    data.setData(QLatin1String(CTNDragRegistry::kMimeFormat), drag.payload());
    QDropEvent drop(QPointF(100, 100), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &drop);
    EXPECT_FALSE(drop.isAccepted()) << "a drop with no drag of this program behind it";
    EXPECT_EQ(added.count(), 0);
}

// The main window's one connect function joins the monitor to the timeline panel and the edit
// panel both ways and to the editor state; a partner without the slots is reported.
TEST_F(CTNPlayerPanelTest, TheWiringReachesBothSides)
{
    CTimelinePanelStandIn timelinePanel(list.get());
    ASSERT_TRUE(connectPlayerPanel(panel.get(), &timelinePanel, nullptr));
    QObject stranger;
    EXPECT_FALSE(connectPlayerPanel(panel.get(), &stranger, nullptr));
    EXPECT_FALSE(connectPlayerPanel(panel.get(), &timelinePanel, &stranger)) << "an edit panel without its slots";

    QSignalSpy clicked(CTNTimelineWidgetManager::getInstance(), &CTNTimelineWidgetManager::signalClipClicked);
    emit panel->signalGraphisRectClick(-1, -1, ClipTypeVideo);
    EXPECT_EQ(timelinePanel.clickedTracks, QList<int> { -1 });
    EXPECT_EQ(clicked.count(), 1) << "the panel's answer comes back through the editor state";
    emit panel->hidePreviewLineAndSeekOldTime();
    EXPECT_EQ(timelinePanel.previewLineHidden, 1);

    emit timelinePanel.previewLineVisibleChanged(true);
    EXPECT_EQ(timeLabel()->styleSheet(), QStringLiteral("color: rgba(72,72,216,100);"));
    emit timelinePanel.timelineSeekChange(-5);
    EXPECT_EQ(panel->currentTime(), 0);
    emit CTNTimelineWidgetManager::getInstance()->signal_updateRatioState(QStringLiteral("4v3"), true);
    EXPECT_TRUE(panel->ratioBox()->row(2)->exists());

    CTimelinePanelStandIn nextTimelinePanel(list.get());
    CEditPanelStandIn editPanel;
    EXPECT_TRUE(connectPlayerPanel(panel.get(), &nextTimelinePanel, &editPanel)) << "every report and change joined";
    emit panel->signalGraphisRectRotateChange(30, ClipTypeCaption);
    EXPECT_EQ(editPanel.rotations, QList<int> { 30 });
}

// The full-screen copy covers the screen with the picture and its bar at the bottom centre (a
// display without a window manager ignores full screen: the offscreen one does not).
TEST_F(CTNPlayerPanelTest, TheFullScreenCopyCoversTheScreen)
{
    CTNPlayerPanel copy;
    copy.prepareFullScreen();
    copy.setFullScreenMode(true);
    copy.showFullScreenPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&copy));
    const QRect screen = copy.screen()->geometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return copy.geometry() == screen; }));
    EXPECT_TRUE(copy.fullScreenControls()->isVisible());
    EXPECT_EQ(copy.fullScreenControls()->pos(), QPoint((screen.width() - 520) / 2, screen.height() - 50 - 50));
    EXPECT_FALSE(copy.findChild<QWidget*>(QStringLiteral("widgetTitlePlayer"))->isVisible());
    EXPECT_EQ(copy.liveWindow()->size(), screen.size());
    saveScreenshot(&copy, QStringLiteral("fullscreen"));
    QSignalSpy normal(&copy, &CTNPlayerPanel::signalPlayNormal);
    typeKeyAsUser(&copy, Qt::Key_Escape);
    EXPECT_EQ(normal.count(), 1);
}

} // namespace

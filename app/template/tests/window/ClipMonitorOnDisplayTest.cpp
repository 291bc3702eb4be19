// The clip monitor over template mode's ruler, on a display of its own: a holder chosen through the
// relay shows its material and lays the ruler out for it, the trim window dragged past the view's
// edge scrolls the ruler and seeks, and its release reports the trim; no material, or one shorter
// than a frame, leaves no trim window.
#include "BridgeTesting.h"
#include "CTNClipPlayerPanel.h"
#include "CTNScrollareHoverScrollbar.h"
#include "CTNTemplateRuler.h"
#include "CTNTemplateWidgetManager.h"
#include "STNAssetItemInfo.h"
#include "STNClipPlayerInfo.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class ClipMonitorTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        qRegisterMetaType<int64_t>("int64_t");
        ruler = new CTNTemplateRuler;
        panel = std::make_unique<CTNClipPlayerPanel>(ruler);
        panel->resize(838, 546);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        CTNTemplateWidgetManager::destroyInstance();
        BridgeTest::TearDown();
    }

    void chooseHolder(std::int64_t holderMs, const QString& path, std::int64_t durationUs, STNClipPlayerInfo state = {})
    {
        STNAssetItemInfo item;
        item.type = ITEM_VIDEO;
        item.filePath = path;
        item.duration = durationUs;
        emit CTNTemplateWidgetManager::instance()->signal_curClipHolderDuration(holderMs, &item, &state);
        QTest::qWait(50);
    }

    // Ten seconds of the quarters at 25 frames a second, one file for every test of the binary.
    static QString tenSecondClipPath()
    {
        static QTemporaryDir folder;
        static const QString path = folder.filePath(QStringLiteral("ten-seconds.mp4"));
        static const bool written = writeQuarterClip(path, 250);
        EXPECT_TRUE(written);
        return path;
    }
    // The live window shows the frame sought once the engine has drawn it.
    static void waitForTheFrame() { QTest::qWait(500); }

    CTNTemplateRuler* ruler = nullptr;
    std::unique_ptr<CTNClipPlayerPanel> panel;
};

TEST_F(ClipMonitorTest, TheTrimWindowDraggedPastTheViewScrollsTheRulerAndReportsTheTrim)
{
    // 10 s in a view of 818 pixels, too narrow for them: two labelled ticks a second at 0.2 pixel per millisecond.
    chooseHolder(3000, tenSecondClipPath(), 10000000, { 1000, 0 });
    ASSERT_NE(panel->timeline(), nullptr);
    EXPECT_EQ(panel->duration(), 10000);
    EXPECT_DOUBLE_EQ(ruler->pixelsPerMs(), 0.2);
    EXPECT_EQ(ruler->width(), 2000);
    QWidget* marker = ruler->trimMarker();
    ASSERT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->geometry(), QRect(200, ruler->height() - 14, 600, 14));
    QScrollBar* bar = panel->scrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->styleSheet().contains(QStringLiteral("#56565A")));
    waitForTheFrame();
    saveScreenshot(panel.get(), "holder-chosen");

    QSignalSpy trims(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_clipTrimFinished);
    dragAsUser(marker, QPoint(300, 7), QPoint(500, 0));
    waitForTheFrame();
    saveScreenshot(panel.get(), "trim-dragged");
    EXPECT_EQ(marker->x(), 700);
    // The window's right edge went past the view: the ruler scrolled by as much.
    EXPECT_EQ(bar->value(), std::min(marker->geometry().right() - panel->scrollArea()->width(), bar->maximum()));
    ASSERT_EQ(trims.count(), 1);
    EXPECT_EQ(trims[0].at(0).toLongLong(), 3500);
    EXPECT_EQ(trims[0].at(1).toInt(), bar->value());
}

TEST_F(ClipMonitorTest, NoMaterialOrOneShorterThanAFrameLeavesNoTrimWindow)
{
    chooseHolder(3000, clipPath(), 10000000);
    ASSERT_NE(panel->timeline(), nullptr);

    chooseHolder(3000, QString(), 0);
    EXPECT_EQ(panel->timeline(), nullptr);
    EXPECT_FALSE(ruler->trimMarker()->isVisible());

    // 20 ms hold no whole frame: the ruler is reset rather than divided by nothing.
    chooseHolder(3000, clipPath(), 20000);
    EXPECT_EQ(panel->duration(), 0);
    EXPECT_FALSE(ruler->trimMarker()->isVisible());
    EXPECT_EQ(ruler->pixelsPerMs(), 1.0);
    EXPECT_EQ(ruler->clipHolderDuration(), 3000);
    EXPECT_TRUE(panel->scrollBar()->styleSheet().contains(QStringLiteral("transparent")));
    panel->resize(700, 546);
    QTest::qWait(20);
    EXPECT_FALSE(ruler->trimMarker()->isVisible());
}

} // namespace

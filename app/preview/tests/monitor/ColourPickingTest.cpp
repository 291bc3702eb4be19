// Picking a key colour from the monitor's picture while the clip panel asks for one.
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNPlayerPanel.h"
#include "CTNPlayerWidgetManager.h"
#include "PreviewTesting.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

constexpr std::int64_t kPickNeedle = 500000;
const QString kTransparent = QStringLiteral("#00000000");

class ColourPickingTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        qRegisterMetaType<ClipType>("ClipType");
        mainTimelineOf({ wideVideoPath() }, 2000000);
        panel = showOffscreenMonitor(mapping, kPickNeedle);
        panel->updateGraphicsItem(mainClipView(), false);
        ASSERT_NE(qobject_cast<CTNGraphicsRectItem*>(panel->graphicsItem()), nullptr);
    }
    void TearDown() override
    {
        panel.reset();
        PreviewTest::TearDown();
    }
    QWidget* overlay() const { return panel->graphicsView()->viewport(); }
    // The colour of the timeline's frame under the view point.
    QColor frameColourAt(QPointF view) const
    {
        const QImage frame = CTNEngineManager::instance()->grabImageFromTimeline(timeline.data(), kPickNeedle, 1, 1, 0);
        const QPointF canvas = mapping.viewToCanvas(view);
        return frame.pixelColor(static_cast<int>(frame.width() * (canvas.x() / 640 + 1) / 2),
            static_cast<int>((1 - (canvas.y() / 360 + 1) / 2) * frame.height()));
    }

    CFitMapping mapping { QSize(640, 480), QSize(1280, 720) };
    std::unique_ptr<CTNPlayerPanel> panel;
};

// Over the clip's frame the loupe shows the colour under the pointer; a press reports it with its
// alpha first and ends the loupe.
TEST_F(ColourPickingTest, APressReportsTheColourUnderThePointer)
{
    QSignalSpy finished(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_finishPickColor);
    emit CTNEditPanelWidgetManager::getInstance()->singal_pickClipColor(true, kTransparent);
    ASSERT_TRUE(panel->isPickingColor());
    const QPoint at(300, 220);
    moveMouseAsUser(overlay(), at);
    QTRY_VERIFY(panel->pickedColor() != QColor(kTransparent));
    const QColor expected = frameColourAt(at);
    ASSERT_TRUE(expected.isValid());
    EXPECT_EQ(panel->pickedColor(), expected);
    EXPECT_EQ(panel->graphicsView()->cursor().shape(), Qt::BitmapCursor);
    saveScreenshot(panel.get(), QStringLiteral("loupe"));

    clickAsUser(overlay(), at);
    QTRY_COMPARE(finished.count(), 1);
    EXPECT_EQ(finished.last().at(0).toString(), expected.name(QColor::HexArgb));
    EXPECT_EQ(panel->graphicsView()->cursor().shape(), Qt::ArrowCursor);

    emit CTNEditPanelWidgetManager::getInstance()->singal_pickClipColor(false, QString());
    EXPECT_FALSE(panel->isPickingColor());
}

// The frame is grabbed in a nested event loop; a frame deleted meanwhile ends the pick and leaves
// the colour as it was.
TEST_F(ColourPickingTest, AFrameRemovedDuringTheGrabEndsThePick)
{
    emit CTNEditPanelWidgetManager::getInstance()->singal_pickClipColor(true, kTransparent);
    moveMouseAsUser(overlay(), QPoint(300, 220));
    QTimer::singleShot(0, panel.get(), [this] { panel->removeGraphicsItem(); });
    QTest::qWait(200);
    EXPECT_EQ(panel->graphicsItem(), nullptr);
    EXPECT_EQ(panel->pickedColor(), QColor(kTransparent));
}

// A transparent colour shows a faint white ring; an opaque one its own.
TEST_F(ColourPickingTest, TheLoupeRingsInThePickedColour)
{
    const struct {
        QColor colour;
        QColor ring;
    } cases[] = {
        { QColor(0, 0, 0, 0), QColor(255, 255, 255, 100) },
        { QColor(200, 30, 40), QColor(200, 30, 40) },
    };
    for (const auto& c : cases) {
        const QImage loupe = CTNPlayerPanel::makePickCursor(c.colour).toImage();
        ASSERT_EQ(loupe.size(), QSize(120, 120));
        const QColor ring = loupe.pixelColor(60, 6);
        EXPECT_NEAR(ring.alpha(), c.ring.alpha(), 3) << c.colour.name(QColor::HexArgb).toStdString();
        EXPECT_NEAR(ring.red(), c.ring.red(), 3);
        EXPECT_NEAR(ring.green(), c.ring.green(), 3);
        EXPECT_EQ(loupe.pixelColor(60, 60).alpha(), c.ring.alpha()) << "the centre square";
        EXPECT_EQ(loupe.pixelColor(60, 30).alpha(), 0) << "clear inside the ring";
    }
}

} // namespace

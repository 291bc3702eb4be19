// The template edit page on a display of its own: once a slot is filled, the template's player and
// the clip monitor show frames, not black.
#include "BridgeTesting.h"
#include "CTNBrowserSignalStation.h"
#include "CTNClipPlayerPanel.h"
#include "CTNPlayerPanel.h"
#include "CTNTemplateClipHolderItem.h"
#include "CVxLiveWindowWidget.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "STNAssetItemInfo.h"
#include "TNScreenshots.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Whether the widget shows the quarter clip: its bright lower right quarter, where no caption of
// the template lies.
bool showsTheClip(const QImage& shot, const QWidget* panel, const QWidget* widget)
{
    const QPoint at = widget->mapTo(panel, QPoint(widget->width() * 85 / 100, widget->height() * 70 / 100));
    return qGray(shot.pixel(at)) > 200;
}

class EditPageOnDisplayTest : public BridgeTest {
protected:
    void TearDown() override
    {
        panel.reset();
        CTNTemplateWidgetManager::destroyInstance();
        CTNBrowserSignalStation::destroyInstance();
        bridge()->releasePreviewTimeline();
        bridge()->releaseTemplateTimeline();
        BridgeTest::TearDown();
    }

    QTemporaryDir downloads;
    std::optional<CTNTemplateEditPanel> panel;
};

TEST_F(EditPageOnDisplayTest, AFilledSlotShowsInTheTemplatesPlayerAndTheClipMonitor)
{
    qRegisterMetaType<int64_t>("int64_t");
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
    panel.emplace();
    panel->resize(1280, 720);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*panel));
    emit CTNTemplateWidgetManager::instance()->signal_templateApply(
        kFillableTemplateId, QStringLiteral("16v9"), QStringLiteral("Fill"), true);
    CTNTemplateTimeLineWidget* slotsWidget = panel->timelineWidget();
    ASSERT_TRUE(QTest::qWaitFor([slotsWidget] { return slotsWidget->currentItem() != nullptr; }));
    STNAssetItemInfo clip;
    clip.type = ITEM_VIDEO;
    clip.filePath = downloads.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(writeQuarterClip(clip.filePath, 75));
    clip.duration = 3000000;
    emit CTNBrowserSignalStation::getInstance()->signalAssetAdd(&clip);
    ASSERT_TRUE(panel->allFootagesFilled());
    QImage shot;
    const auto bothShowFrames = [&] {
        shot = panel->grab().toImage();
        return showsTheClip(shot, &*panel, panel->templatePlayer()->liveWindow())
            && showsTheClip(shot, &*panel, panel->clipPlayer()->findChild<CVxLiveWindowWidget*>());
    };
    const bool shown = QTest::qWaitFor(bothShowFrames, 5000);
    saveScreenshot(shot, QStringLiteral("filled on display"));
    EXPECT_TRUE(shown);
}

} // namespace

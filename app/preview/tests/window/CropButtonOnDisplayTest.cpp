// The timeline panel's crop button with the real crop dialog on a display of its own: the dialog
// opens over the selected 1280 x 720 clip, a corner is dragged and the picture turned, ok records
// the crop as one edit, and undo and redo take it away and bring it back.
#include "CTNClipData.h"
#include "CTNCropLabel.h"
#include "CTNCropWidget.h"
#include "CTNDoubleSlider.h"
#include "CTNIconPushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "PreviewTesting.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QPushButton>
#include <QTimer>

namespace {

class CropButtonOnDisplayTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        panel->setCropDialogFactory(
            [](QWidget* parent) { return std::unique_ptr<ITNCropDialog>(new CTNCropWidget(parent)); });
        createEmptyTimeline();
        ASSERT_NE(timeline->getVideoTrackByIndex(1)->appendClip(wideVideoPath(), 0, 2000000), nullptr);
        panel->setTimeline(timeline.data());
    }

    CTNClipData* mainView() const { return list->mainTrackWidget()->getClipDataByIndex(0); }
    CTNVideoClip* mainClip() const { return qobject_cast<CTNVideoClip*>(mainView()->getModelClip()); }
    void selectMainClip()
    {
        state()->clearSelection();
        state()->addSelectedClipData(mainView());
        list->setCurrentTrackWidget(mainView()->ownerTrack.data());
        emit state()->signalClipClicked(mainView());
    }
    CTNIconPushBtn* button(const char* name) const { return find<CTNIconPushBtn>(name); }
};

TEST_F(CropButtonOnDisplayTest, TheDialogsCropAndTurnAreOneEditThatUndoAndRedoFollow)
{
    ASSERT_NE(mainView(), nullptr);
    ASSERT_NE(mainClip(), nullptr);
    selectMainClip();
    ASSERT_TRUE(button("btn_trim")->isEnabled());
    saveScreenshot(panel.get(), "selected");

    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CTNCropWidget*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        CTNCropLabel* label = dialog->cropLabel();
        // The rectangle is placed, and the label laid over the whole picture, once the live window
        // has its final geometry.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cropLabelCoversItsPicture(*label); }, 5000));
        const QRectF video = label->videoRect();
        dragAsUser(label, video.topLeft().toPoint() + QPoint(1, 1),
            QPoint(int(video.width() / 4), int(video.height() / 4)));
        EXPECT_NEAR(label->cropRect().width(), video.width() * 0.75, 2);
        dialog->angleSlider()->setValue(30);
        QTest::qWait(500);
        saveScreenshot(dialog, "dialog-cropped-and-turned");
        driven = true;
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cropOk")));
    });
    clickAsUser(button("btn_trim"));
    ASSERT_TRUE(driven);

    // The rows were made again from the model: the clip is looked up anew after each step.
    EXPECT_NEAR(mainClip()->getCropScale(), 4.0 / 3.0, 0.03);
    saveScreenshot(panel.get(), "cropped");
    clickAsUser(button("btn_undo"));
    EXPECT_NEAR(mainClip()->getCropScale(), 1.0, 1e-6);
    saveScreenshot(panel.get(), "undone");
    clickAsUser(button("btn_redo"));
    EXPECT_NEAR(mainClip()->getCropScale(), 4.0 / 3.0, 0.03);
    saveScreenshot(panel.get(), "redone");
}

} // namespace

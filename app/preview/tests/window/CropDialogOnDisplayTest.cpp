// The crop dialog on a display of its own over a real frame of a 1280 x 720 clip: run modally as
// the timeline panel runs it, a corner dragged, the picture turned and ok pressed.
#include "CTNClipData.h"
#include "CTNCropLabel.h"
#include "CTNCropWidget.h"
#include "CTNDoubleSlider.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "PreviewTesting.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using CropDialogOnDisplayTest = PreviewTest;

TEST_F(CropDialogOnDisplayTest, ACornerDraggedAndAnAngleChosenCropTheClipOnOk)
{
    mainTimelineOf({ wideVideoPath() }, 2000000);
    ASSERT_NE(mainClipView(), nullptr);
    auto* clip = qobject_cast<CTNVideoClip*>(mainClipView()->getModelClip());
    ASSERT_NE(clip, nullptr);
    CTNCropWidget dialog(nullptr);
    dialog.setClip(clip);
    ASSERT_NE(dialog.cropTimeline(), nullptr);

    QRectF video;
    QRectF dragged;
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The rectangle is placed once the live window has its final geometry.
        QTest::qWait(600);
        video = dialog.cropLabel()->videoRect();
        saveScreenshot(&dialog, "crop-dialog-open");
        dragAsUser(dialog.cropLabel(), video.topLeft().toPoint() + QPoint(1, 1),
            QPoint(int(video.width() / 4), int(video.height() / 4)));
        dragged = dialog.cropLabel()->cropRect();
        saveScreenshot(&dialog, "crop-dialog-cropped");
        dialog.angleSlider()->setValue(30);
        QTest::qWait(300);
        saveScreenshot(&dialog, "crop-dialog-turned");
        clickAsUser(dialog.findChild<QPushButton*>(QStringLiteral("btn_cropOk")));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    dialog.releaseCropTimeline();

    EXPECT_FALSE(video.isEmpty());
    EXPECT_NEAR(dragged.width(), video.width() * 0.75, 2);
    EXPECT_NEAR(clip->getCropScale(), 4.0 / 3.0, 0.03);
    EXPECT_GT(dialog.rotateScale(), 1.0f);
}

} // namespace

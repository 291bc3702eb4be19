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

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using CropDialogOnDisplayTest = PreviewTest;

// Whether the dialog shows picture, not the black background, just inside each corner of the
// video rectangle (in the crop label's coordinates).
bool cornersCovered(CTNCropWidget& dialog, const QRectF& video)
{
    const QImage shown = dialog.grab().toImage();
    const QRect inner = video.toAlignedRect().adjusted(4, 4, -4, -4);
    for (const QPoint& corner : { inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight() }) {
        if (qGray(shown.pixel(dialog.cropLabel()->mapTo(&dialog, corner))) < 10)
            return false;
    }
    return true;
}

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
    bool turnedCornersCovered = false;
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The rectangle is placed, and the label laid over the whole picture, once the live window
        // has its final geometry.
        EXPECT_TRUE(QTest::qWaitFor([&] { return cropLabelCoversItsPicture(*dialog.cropLabel()); }, 5000));
        video = dialog.cropLabel()->videoRect();
        saveScreenshot(&dialog, "crop-dialog-open");
        dragAsUser(dialog.cropLabel(), video.topLeft().toPoint() + QPoint(1, 1),
            QPoint(int(video.width() / 4), int(video.height() / 4)));
        dragged = dialog.cropLabel()->cropRect();
        saveScreenshot(&dialog, "crop-dialog-cropped");
        dialog.angleSlider()->setValue(30);
        // Turned and enlarged to cover, the picture leaves no corner of its frame black. The frame
        // before the turn covers them too, so the check waits for the new frame instead of polling.
        QTest::qWait(500);
        turnedCornersCovered = cornersCovered(dialog, video);
        saveScreenshot(&dialog, "crop-dialog-turned");
        clickAsUser(dialog.findChild<QPushButton*>(QStringLiteral("btn_cropOk")));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    dialog.releaseCropTimeline();

    EXPECT_FALSE(video.isEmpty());
    EXPECT_NEAR(dragged.width(), video.width() * 0.75, 2);
    EXPECT_NEAR(clip->getCropScale(), 4.0 / 3.0, 0.03);
    EXPECT_GT(dialog.rotateScale(), 1.0f);
    EXPECT_TRUE(turnedCornersCovered);
}

} // namespace

// The crop and rotate dialog over a 1280 x 720 clip of the main timeline, mapped through a plain
// fit of its 820 x 460 picture: the crop timeline it opens, the rectangle the user drags, the
// scale that covers a turned picture, and what ok writes into the clip's own effects.
#include "CTNClipData.h"
#include "CTNCropLabel.h"
#include "CTNCropWidget.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "PreviewTesting.h"
#include "TNCanvasGeometry.h"
#include "TNUserInput.h"

#include <QFile>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kClipLength = 2000000;

CTNVideoClipFilter* defaultFx(CTNVideoClip* clip, const QString& name)
{
    for (int index = 0; index < clip->getRawFxCount(); ++index) {
        CTNVideoClipFilter* fx = clip->getRawFxByIndex(index);
        if (fx && fx->getName() == name && fx->getAttachment(QStringLiteral("default")) == QLatin1String("true"))
            return fx;
    }
    return nullptr;
}

std::vector<float> regionPoints(CTNVideoClip* clip)
{
    CTNVideoClipFilter* mask = defaultFx(clip, QStringLiteral("Mask Generator"));
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region
        = mask ? CTNEngineManager::getMaskRegionInfo(QStringLiteral("Region Info"), mask, -1)
               : CVxRefPtr<CVxMaskGeneratorRegionInfo>();
    return region && !region->isEmpty() ? region->regions().front().points : std::vector<float>();
}

class CTNCropWidgetTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        mainTimelineOf({ wideVideoPath() }, kClipLength);
        ASSERT_NE(mainClipView(), nullptr);
        clip = qobject_cast<CTNVideoClip*>(mainClipView()->getModelClip());
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override
    {
        if (dialog)
            dialog->releaseCropTimeline();
        dialog.reset();
        PreviewTest::TearDown();
    }

    // A new dialog on the clip, its rectangle placed at once rather than after the layout's delay.
    void open(CTNVideoClip* target)
    {
        if (dialog)
            dialog->releaseCropTimeline();
        dialog = std::make_unique<CTNCropWidget>(nullptr);
        dialog->setCanvasMapping(&mapping);
        dialog->show();
        // Offscreen the live window has no surface to lay its overlay on: the label covers it here.
        dialog->cropLabel()->setGeometry(QRect(QPoint(), QSize(820, 460)));
        dialog->cropLabel()->show();
        dialog->setClip(target);
        dialog->initCropRect();
    }
    void clickOk() { clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cropOk"))); }

    CFitMapping mapping { QSize(820, 460), QSize(1280, 720) };
    CTNVideoClip* clip = nullptr;
    std::unique_ptr<CTNCropWidget> dialog;
};

TEST_F(CTNCropWidgetTest, TheCoverScaleIsTheTurnedExtentAcrossTheShorterSide)
{
    const struct {
        QSizeF picture;
        double angle;
        double scale;
    } cases[] = {
        { QSizeF(1280, 720), 0, 1.0 },
        { QSizeF(1280, 720), 90, 16.0 / 9.0 },
        { QSizeF(1280, 720), -90, 16.0 / 9.0 },
        { QSizeF(720, 1280), 90, 16.0 / 9.0 },
        { QSizeF(1280, 720), 180, 1.0 },
        { QSizeF(1280, 720), 30, std::cos(M_PI / 6) + 16.0 / 9.0 * 0.5 },
        // Without a picture (a failed probe) nothing is scaled.
        { QSizeF(), 45, 1.0 },
        { QSizeF(1280, 720), std::numeric_limits<double>::quiet_NaN(), 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CTNCropWidget::coverScale(c.picture, c.angle), c.scale, 1e-5)
            << c.picture.width() << " x " << c.picture.height() << " at " << c.angle;
    // Angles beyond a quarter turn mirror those within it, either way round.
    EXPECT_FLOAT_EQ(CTNCropWidget::coverScale(QSizeF(1280, 720), 120), CTNCropWidget::coverScale(QSizeF(1280, 720), 60));
    EXPECT_FLOAT_EQ(CTNCropWidget::coverScale(QSizeF(1280, 720), -30), CTNCropWidget::coverScale(QSizeF(1280, 720), 30));
}

TEST_F(CTNCropWidgetTest, OpeningMakesTheClipsOwnEffectsAndACropTimelineOfItsFile)
{
    open(clip);
    ASSERT_NE(dialog->cropTimeline(), nullptr);
    ASSERT_EQ(dialog->cropTimeline()->getVideoTrackCount(), 1);
    const CTNClip* shown = dialog->cropTimeline()->getVideoTrackByIndex(0)->getClipByIndex(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getFilePath(), wideVideoPath());
    // The whole picture fits the 820 x 460 view at 460 / 720.
    const QRectF video = dialog->cropLabel()->videoRect();
    EXPECT_NEAR(video.width(), 1280 * 460.0 / 720, 0.5);
    EXPECT_NEAR(video.height(), 460, 0.5);
    EXPECT_EQ(dialog->cropLabel()->cropRect(), video);

    // Closing writes nothing, but the clip keeps its own transform and mask.
    clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cropClose")));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_NE(defaultFx(clip, QStringLiteral("Transform 2D")), nullptr);
    EXPECT_NE(defaultFx(clip, QStringLiteral("Mask Generator")), nullptr);
    EXPECT_TRUE(clip->isDisableAmbiguousCrop());
    EXPECT_TRUE(regionPoints(clip).empty());
}

TEST_F(CTNCropWidgetTest, AnUncroppedOkKeepsTheWholePictureAndTheClipsOwnPlace)
{
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    ASSERT_NE(property, nullptr);
    property->setFloatVal("Trans X", 40);
    property->setFloatVal("Scale X", 0.5);
    open(clip);
    clickOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::vector<float> points = regionPoints(clip);
    const std::vector<float> whole = { -1, 1, 1, 1, 1, -1, -1, -1 };
    ASSERT_EQ(points.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_NEAR(points[i], whole[i], 2e-3) << "coordinate " << i;
    EXPECT_NEAR(clip->getCropTranslation().x(), 0, 1);
    EXPECT_NEAR(clip->getCropScale(), 1, 2e-3);
    EXPECT_NEAR(property->getFloatVal("Trans X"), 40, 1);
    EXPECT_NEAR(property->getFloatVal("Scale X"), 0.5, 1e-3);
}

TEST_F(CTNCropWidgetTest, ADraggedCornerCropsTheClipAndReopeningShowsTheSameCrop)
{
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    ASSERT_NE(property, nullptr);
    property->setFloatVal("Trans X", 40);
    open(clip);
    const QRectF video = dialog->cropLabel()->videoRect();
    // The top-left corner dragged a quarter of the way in.
    const QPoint corner = video.topLeft().toPoint() + QPoint(1, 1);
    dragAsUser(dialog->cropLabel(), corner, QPoint(int(video.width() / 4), int(video.height() / 4)));
    const QRectF dragged = dialog->cropLabel()->cropRect();
    ASSERT_LT(dragged.width(), video.width() * 0.8) << "the drag resized the rectangle";
    clickOk();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    const std::vector<float> points = regionPoints(clip);
    ASSERT_EQ(points.size(), 8U);
    EXPECT_NEAR(points[0], -0.5, 0.02);
    EXPECT_NEAR(points[1], 0.5, 0.02);
    EXPECT_NEAR(points[2], 1, 0.01);
    EXPECT_NEAR(points[5], -1, 0.01);
    // The kept three quarters of the 1280 x 720 picture fill the frame again around their centre.
    EXPECT_NEAR(clip->getCropScale(), 4.0 / 3.0, 0.03);
    EXPECT_NEAR(property->getFloatVal("Anchor X"), 160, 5);
    EXPECT_NEAR(property->getFloatVal("Anchor Y"), -90, 5);
    EXPECT_NEAR(property->getFloatVal("Trans X"), 40 - 160, 5);

    open(clip);
    const QRectF reopened = dialog->cropLabel()->cropRect();
    EXPECT_NEAR(reopened.left(), dragged.left(), 1.5);
    EXPECT_NEAR(reopened.top(), dragged.top(), 1.5);
    EXPECT_NEAR(reopened.right(), dragged.right(), 1.5);
    EXPECT_NEAR(reopened.bottom(), dragged.bottom(), 1.5);
    // An ok again without a change keeps the clip where it was.
    clickOk();
    EXPECT_NEAR(property->getFloatVal("Trans X"), 40 - 160, 5);
    EXPECT_NEAR(clip->getCropScale(), 4.0 / 3.0, 0.03);
}

TEST_F(CTNCropWidgetTest, TheAngleTurnsTheClipScaledToCoverAndResetTakesItBack)
{
    open(clip);
    dialog->angleSlider()->setValue(90);
    EXPECT_NEAR(dialog->rotateScale(), 16.0 / 9.0, 1e-3);
    dragAsUser(dialog->cropLabel(), dialog->cropLabel()->videoRect().topLeft().toPoint() + QPoint(1, 1), QPoint(100, 60));
    ASSERT_NE(dialog->cropLabel()->cropRect(), dialog->cropLabel()->videoRect());

    clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_reset")));
    EXPECT_EQ(dialog->cropLabel()->cropRect(), dialog->cropLabel()->videoRect());
    EXPECT_EQ(dialog->angleSlider()->value(), 0);
    EXPECT_FLOAT_EQ(dialog->rotateScale(), 1);

    dialog->angleSlider()->setValue(-30);
    clickOk();
    const CTNVideoClipFilter* transform = defaultFx(clip, QStringLiteral("Transform 2D"));
    ASSERT_NE(transform, nullptr);
    EXPECT_NEAR(transform->getFloatVal("Rotation"), -30, 1e-3);
    EXPECT_NEAR(transform->getFloatVal("Scale X"), CTNCropWidget::coverScale(QSizeF(1280, 720), 30), 1e-4);
    EXPECT_NEAR(transform->getFloatVal("Scale Y"), CTNCropWidget::coverScale(QSizeF(1280, 720), 30), 1e-4);
    // The next dialog starts from the written angle.
    open(clip);
    EXPECT_NEAR(dialog->angleSlider()->value(), -30, 1e-3);
}

TEST_F(CTNCropWidgetTest, WithoutItsFileOrAClipOkRejectsAndWritesNothing)
{
    CTNVideoClip* gone = clip;
    CTNVideoClipFilter* property = gone->getPropertyVideoFx();
    ASSERT_NE(property, nullptr);
    const double transX = property->getFloatVal("Trans X");
    // The test's own copy of the media.
    ASSERT_TRUE(QFile::remove(gone->getFilePath()));
    TNCanvasGeometry::clearMediaSizes();

    open(gone);
    EXPECT_EQ(dialog->cropTimeline(), nullptr);
    // The angle still works out its scale; there is no picture to turn.
    dialog->angleSlider()->setValue(45);
    clickOk();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(regionPoints(gone).empty());
    EXPECT_DOUBLE_EQ(property->getFloatVal("Trans X"), transX);
    for (float value : { float(gone->getCropScale()), float(gone->getCropTranslation().x()) })
        EXPECT_TRUE(std::isfinite(value));

    dialog->releaseCropTimeline();
    dialog = std::make_unique<CTNCropWidget>(nullptr);
    dialog->setClip(nullptr);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

} // namespace

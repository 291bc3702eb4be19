// The clip panel's Face page: switching the face on puts the face effect on the clip, and a clip
// with no face in it goes on showing in the timeline's picture as it did without it.
#include "ClipEditPanelTesting.h"

#include "CTNEngineManager.h"
#include "VxImageDifference.h"

#include <QLabel>
#include <QToolButton>

namespace {

class ClipFacePageTest : public CTNClipEditPanelTest { };

TEST_F(ClipFacePageTest, SwitchingTheFaceOnLeavesTheClipShowing)
{
    // The main row's first clip, after the overlay clip has ended above it.
    onMainRow = true;
    select();
    constexpr std::int64_t kTime = 1750000;
    const QImage before = CTNEngineManager::instance()->grabImageFromTimeline(timeline.data(), kTime, 1, 1, 0);
    ASSERT_FALSE(before.isNull());
    ASSERT_GT(VxMeanColourLevel(before), 20.0);
    clickAsUser(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(5));
    clickAsUser(control<QPushButton>("btn_switch"));
    ASSERT_EQ(clip()->getFxCount(), 1);
    EXPECT_EQ(clip()->getFxByIndex(0)->getAttachment(QStringLiteral("default_face")), QLatin1String("true"));
    const QImage after = CTNEngineManager::instance()->grabImageFromTimeline(timeline.data(), kTime, 1, 1, 0);
    EXPECT_FALSE(saveScreenshot(host.get(), "face-on").isEmpty());
    EXPECT_FALSE(saveScreenshot(before, "picture-before").isEmpty());
    EXPECT_FALSE(saveScreenshot(after, "picture-face-on").isEmpty());
    EXPECT_LT(VxMeanColourDifference(after, before), 2.0);
}

TEST_F(ClipFacePageTest, WithoutAFaceModelThePageSaysSoOnceAndOnlyTheShapeWaitsForOne)
{
    ASSERT_FALSE(CTNEngineManager::instance()->isFaceModelLoaded()) << "the tests install no face model";
    clickAsUser(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(5));
    clickAsUser(control<QPushButton>("btn_switch"));
    auto* notice = control<QLabel>("label_noFaceModel");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("No face model is installed")));
    EXPECT_EQ(panel()->pageFace()->findChildren<QLabel*>(QStringLiteral("label_noFaceModel")).size(), 1);
    for (const char* skin : { "slider_Strength", "slider_Whitening", "slider_Reddening" })
        EXPECT_TRUE(control<QWidget>(skin)->isEnabled()) << skin;
    for (const char* shape :
        { "slider_FaceSize", "slider_EyeSize", "slider_Chin", "slider_Forehead", "slider_Nose", "slider_Mouth" }) {
        EXPECT_FALSE(control<QWidget>(shape)->isEnabled()) << shape;
        EXPECT_FALSE(control<QWidget>(shape)->toolTip().isEmpty()) << shape;
    }
    drag("slider_Whitening", 0.1, 0.6);
    EXPECT_GT(panel()->pageFace()->faceEffect()->getFloatVal("Beauty Whitening"), 0.3) << "a skin slider works";
    EXPECT_FALSE(saveScreenshot(host.get(), "no-face-model").isEmpty());

    // With a model the notice goes and the shape sliders take part.
    panel()->pageFace()->setFaceModelLoaded(true);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(control<QWidget>("slider_Mouth")->isEnabled());
    EXPECT_TRUE(control<QWidget>("slider_Mouth")->toolTip().isEmpty());
}

} // namespace

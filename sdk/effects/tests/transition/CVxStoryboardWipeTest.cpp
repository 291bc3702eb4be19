// "storyboard wipe" on llvmpipe with descriptions given as text: the wipe tracks move the clips on
// the scene, the storyboard's mask picks between them, the overlay lies over the mix, time is
// stretched over the transition or not, and without a mask input 0 shows. The scene window of each
// fill mode is checked on its own.
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"
#include "VxWipeLayout_p.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kWipeWidth = 320;
constexpr int kWipeHeight = 180;
const RgbaF kOutgoing { 1.0f, 0.0f, 0.0f, 1.0f };
const RgbaF kIncoming { 0.0f, 0.0f, 1.0f, 1.0f };

// Push to the right: both clips move one scene width over the second, the mask (white) with the
// incoming one.
const std::string kPushRight = R"(
  <track source="white.png" clipStart="0" clipDuration="1000" width="320" height="180">
    <effect name="transform">
      <animation paramName="transX"><key time="0" value="-320"/><key time="1000" value="0"/></animation>
    </effect>
  </track>
  <wipeSrcTrack>
    <effect name="transform">
      <animation paramName="transX"><key time="0" value="0"/><key time="1000" value="320"/></animation>
    </effect>
  </wipeSrcTrack>
  <wipeDstTrack>
    <effect name="transform">
      <animation paramName="transX"><key time="0" value="-320"/><key time="1000" value="0"/></animation>
    </effect>
  </wipeDstTrack>)";

class CVxStoryboardWipeTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        for (const auto& image : { std::make_pair("white.png", QColor(255, 255, 255)), std::make_pair("black.png", QColor(0, 0, 0)) }) {
            QImage picture(8, 8, QImage::Format_RGBA8888);
            picture.fill(image.second);
            ASSERT_TRUE(picture.save(folder.filePath(image.first)));
        }
        effect = CreateEffect("storyboard wipe");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        IVxEffectContext* raw = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &raw), VxResultSuccess);
        context.reset(raw);
        outgoing = FrameOf(SCpuImage(kWipeWidth, kWipeHeight, kOutgoing));
        incoming = FrameOf(SCpuImage(kWipeWidth, kWipeHeight, kIncoming), ETestRows::Rendered);
    }
    void TearDown() override
    {
        outgoing.reset();
        incoming.reset();
        context->Cleanup(nullptr, nullptr, nullptr);
        context.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    void Describe(const std::string& tracks)
    {
        settings->SetStringParam(700,
            CVxString::fromUtf8(("<storyboard sceneWidth=\"320\" sceneHeight=\"180\">" + tracks + "</storyboard>").c_str()));
        settings->SetStringParam(800, CVxString::fromUtf8(folder.path().toUtf8().constData()));
    }
    // The picture at milliseconds into a transition of the given length.
    SCpuImage At(double milliseconds, double length = 1000)
    {
        settings->SetTimes(std::int64_t(milliseconds * 1000), 0, std::int64_t(length * 1000));
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderOnUnion(effect.get(), { outgoing.get(), incoming.get() }, settings.get(), context.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()) : SCpuImage();
    }
    QTemporaryDir folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxComPtr<IVxVideoFrame> outgoing;
    CVxComPtr<IVxVideoFrame> incoming;
};

} // namespace

TEST(VxWipeLayoutTest, EachFillModePlacesTheSceneOnTheOutput)
{
    // A 9:16 output of 720 x 1280 display units and a 1280 x 720 scene.
    const SVxRectF portrait { -360, 640, 360, -640 };
    // Pan and scan: the scene covers the output, so the output sees a slice of its width.
    const SVxRectF cover = VxWipeSceneWindow(portrait, 1280, 720, 0);
    EXPECT_NEAR(cover.top, 360, 1e-3);
    EXPECT_NEAR(cover.bottom, -360, 1e-3);
    EXPECT_NEAR(cover.right, 360.0 * 720 / 1280 * 720 / 720, 0.5);
    EXPECT_NEAR(cover.left, -cover.right, 1e-3);
    // Letter box: all of the scene inside, with room above and below.
    const SVxRectF fit = VxWipeSceneWindow(portrait, 1280, 720, 1);
    EXPECT_NEAR(fit.left, -640, 1e-3);
    EXPECT_NEAR(fit.right, 640, 1e-3);
    EXPECT_NEAR(fit.top, 640.0 * 1280 / 720, 0.5);
    // Stretch: the scene squeezed onto the output exactly.
    const SVxRectF stretch = VxWipeSceneWindow(portrait, 1280, 720, 2);
    EXPECT_NEAR(stretch.left, -640, 1e-3);
    EXPECT_NEAR(stretch.top, 360, 1e-3);
    const SVxRectF none = VxWipeSceneWindow(portrait, 0, 720, 0);
    EXPECT_EQ(none.right, none.left);
}

TEST(VxWipeLayoutTest, StretchTimeSpansTheDescriptionOverTheTransition)
{
    // 1000 ms into a 2000 ms transition: half way through a 1000 ms description, or its own 1000 ms.
    EXPECT_DOUBLE_EQ(VxWipeDescriptionTime(1000000, 0, 2000000, true, 1000), 500);
    EXPECT_DOUBLE_EQ(VxWipeDescriptionTime(1000000, 0, 2000000, false, 1000), 1000);
    EXPECT_DOUBLE_EQ(VxWipeDescriptionTime(3000000, 2000000, 2000000, true, 1000), 1000);
    EXPECT_DOUBLE_EQ(VxWipeDescriptionTime(1500000, 1000000, INT64_MIN, true, 1000), 500);
}

TEST_F(CVxStoryboardWipeTest, APushMovesBothClipsAndTheMaskFollowsTheIncomingOne)
{
    Describe(kPushRight);
    const SCpuImage start = At(0);
    EXPECT_TRUE(PixelNear(start.at(10, 90), kOutgoing, 2.5f / 255)) << "start, left";
    EXPECT_TRUE(PixelNear(start.at(310, 90), kOutgoing, 2.5f / 255)) << "start, right";
    const SCpuImage middle = At(500);
    VxSaveTestPicture(middle, "push-middle");
    EXPECT_TRUE(PixelNear(middle.at(40, 90), kIncoming, 2.5f / 255)) << "middle, left";
    EXPECT_TRUE(PixelNear(middle.at(280, 90), kOutgoing, 2.5f / 255)) << "middle, right";
    // The last frame before the end; at the end the transition node shows input 1 itself.
    const SCpuImage end = At(999);
    VxSaveTestPicture(end, "push-end");
    EXPECT_TRUE(PixelNear(end.at(10, 90), kIncoming, 2.5f / 255)) << "end, left";
    EXPECT_TRUE(PixelNear(end.at(310, 90), kIncoming, 2.5f / 255)) << "end, right";
}

TEST_F(CVxStoryboardWipeTest, StretchTimeDecidesWhereTheDescriptionIs)
{
    Describe(kPushRight);
    // 900 ms into a 2000 ms transition the stretched description is at 450 ms, the mask's edge
    // short of the middle; at its own speed at 900 ms, with the edge near the right.
    const SCpuImage stretched = At(900, 2000);
    EXPECT_TRUE(PixelNear(stretched.at(40, 90), kIncoming, 2.5f / 255)) << "stretched, left";
    EXPECT_TRUE(PixelNear(stretched.at(280, 90), kOutgoing, 2.5f / 255)) << "stretched, right";
    settings->SetBooleanParam(500, false);
    const SCpuImage own = At(900, 2000);
    EXPECT_TRUE(PixelNear(own.at(280, 90), kIncoming, 2.5f / 255)) << "own speed, right";
}

TEST_F(CVxStoryboardWipeTest, WithoutAMaskInput0ShowsAfterItsTrack)
{
    // Text without its resource folder makes no mask: the cleared mask keeps input 0, moved by its
    // track half a width to the right, nothing where it left.
    settings->SetStringParam(700, CVxString::fromUtf8(("<storyboard sceneWidth=\"320\" sceneHeight=\"180\">" + kPushRight + "</storyboard>").c_str()));
    const SCpuImage middle = At(500);
    EXPECT_TRUE(PixelNear(middle.at(280, 90), kOutgoing, 2.5f / 255)) << "moved input 0";
    EXPECT_TRUE(PixelNear(middle.at(40, 90), { 0, 0, 0, 0 }, 2.5f / 255)) << "where input 0 left";
}

TEST_F(CVxStoryboardWipeTest, TheOverlayLiesOverTheMix)
{
    Describe(kPushRight);
    // A black picture over the whole scene at full opacity from 400 to 600 ms.
    const QString overlay = folder.filePath("overlay.xml");
    QFile file(overlay);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<storyboard sceneWidth=\"320\" sceneHeight=\"180\">"
               "<track source=\"black.png\" clipStart=\"400\" clipDuration=\"200\" width=\"320\" height=\"180\"/>"
               "<track source=\"white.png\" clipStart=\"999\" clipDuration=\"1\" width=\"1\" height=\"1\"/>"
               "</storyboard>");
    file.close();
    settings->SetStringParam(200, CVxString::fromUtf8(overlay.toUtf8().constData()));
    EXPECT_TRUE(PixelNear(At(500).at(160, 90), { 0, 0, 0, 1 }, 2.5f / 255)) << "under the overlay";
    EXPECT_TRUE(PixelNear(At(200).at(280, 90), kOutgoing, 2.5f / 255)) << "before the overlay";
}

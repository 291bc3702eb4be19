/*
 * Tests how an animated sticker turns its settings into parameters of a storyboard effect, and how
 * animation packages are worked into the effect's description text. A subclass stands in for the
 * owner and answers for duration, package root and packages from memory, noting which ids it was
 * asked for. Most checks set something on the sticker and read the effect's parameters, or write
 * the parameters and read the sticker, since the two share that state. The last test has one
 * thread read the volume gains while another sets them.
 */
#include "CTestProjContext.h"
#include "CVxProjAnimatedSticker.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace {

const char kBaseDescription[] = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"s.png\"/>"
                                "</storyboard>";

// A sticker whose owner answers from packages kept in memory.
class CTestSticker : public CVxProjAnimatedSticker {
public:
    CTestSticker(CVxAppFxInstance* effect, const SVxAnimatedStickerInfo& info, bool panoramic = false)
        : CVxProjAnimatedSticker(effect, info, panoramic)
    {
    }

    // In milliseconds. Tests change it to alter the limits for the animation durations.
    std::int32_t duration = 5000;
    std::map<CVxString, SVxStickerAnimationPackage> packages;
    // Notes misses as well as hits, so an empty list proves that nothing was looked up.
    std::vector<CVxString> resolved;

protected:
    std::int32_t getDurationMs() const override { return duration; }
    CVxString getAssetPackageRootPath() const override { return CVxString::fromLatin1("/r"); }
    bool resolveAnimationPackage(const CVxString& id, int, SVxStickerAnimationPackage& out) override
    {
        resolved.push_back(id);
        const auto found = packages.find(id);
        if (found == packages.end())
            return false;
        out = found->second;
        return true;
    }
};

// The last folder name is the uuid, which later shows up in the rewritten source paths. The
// reference duration is the length for which the fragment's key times were written.
SVxStickerAnimationPackage package(const char* fragment, std::int32_t referenceDuration, const char* uuid)
{
    return { CVxString::fromLatin1(fragment), CVxString::fromLatin1("/r/animatedstickeranimation/") + uuid,
        referenceDuration };
}

class CVxProjAnimatedStickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = context.createVideoAppFx("Storyboard");
        ASSERT_TRUE(effect);
        // Set before a test constructs its sticker, so the sticker starts out with a complete
        // storyboard as its base.
        effect->setStringParam("Description String", CVxString::fromLatin1(kBaseDescription));
    }
    void TearDown() override { effect->detachEffect(nullptr); }

    CVxString description() const { return effect->getStringParam("Description String"); }

    CTestProjContext context;
    CVxRefPtr<CVxAppFxInstance> effect;
};

TEST_F(CVxProjAnimatedStickerTest, FillScaleFollowsTheCanvasAndTranslationRoundTrips)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    effect->setMenuParam("Fill Mode", CVxString::fromLatin1("Letter Box"));
    SVxProjVideoSettings video;
    video.width = 1920;
    video.height = 1080;
    sticker.updateFillScaleFactor(video);
    // 1920/1280 and 1080/720 are both 1.5.
    EXPECT_FLOAT_EQ(sticker.fillScaleFactor(), 1.5f);
    video.width = 720;
    video.height = 1280;
    sticker.updateFillScaleFactor(video);
    // 720/1280 = 0.5625 and 1280/720 is about 1.78. Letter box takes the smaller, so that the
    // whole scene fits.
    EXPECT_FLOAT_EQ(sticker.fillScaleFactor(), 0.5625f);

    sticker.setTranslation(30, -12);
    float x = 0, y = 0;
    sticker.getTranslation(&x, &y);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_FLOAT_EQ(y, -12);
    // The effect stores the translation in scene units, 30 / 0.5625 = 53.33, and the getter
    // multiplies it back.
    EXPECT_NEAR(effect->getFloatParam("Sticker TransX"), 30 / 0.5625, 1e-3);
}

TEST_F(CVxProjAnimatedStickerTest, ScaleIsKeyframedOnlyAtAKeyframeTime)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    sticker.setCurrentKeyFrameTime(1000000);
    sticker.setScale(2);
    // A negative time means that no keyframe is current, so the scale of 3 goes to the plain
    // parameter and the keyframe at 1000000 keeps its 2.
    sticker.setCurrentKeyFrameTime(-1);
    sticker.setScale(3);
    VxFxKeyframeMap keyframes;
    effect->getParamKeyframes("Sticker Scale", &keyframes);
    ASSERT_EQ(keyframes.size(), 1u);
    EXPECT_DOUBLE_EQ(keyframes.begin()->second.value.floatValue, 2);
    EXPECT_DOUBLE_EQ(effect->getFloatParam("Sticker Scale"), 3);
    EXPECT_FLOAT_EQ(sticker.getScale(), 3);
}

TEST_F(CVxProjAnimatedStickerTest, BoxAndVerticesFollowTheTransform)
{
    SVxAnimatedStickerInfo info;
    info.stickerCenterX = 10;
    info.stickerWidth = 40;
    info.stickerHeight = 20;
    CTestSticker sticker(effect.get(), info);
    const SVxRectF box = sticker.getOriginalBoundingRect();
    // The centre 10 plus and minus half of 40 gives -10 and 30. Top is greater than bottom, so y
    // points up.
    EXPECT_FLOAT_EQ(box.left, -10);
    EXPECT_FLOAT_EQ(box.right, 30);
    EXPECT_FLOAT_EQ(box.top, 10);
    EXPECT_FLOAT_EQ(box.bottom, -10);

    effect->setFloatParam("Sticker Scale", 2);
    // The separate axis scales multiply the common one; at 1 they leave the factor at 2.
    effect->setFloatParam("Sticker Seperated ScaleX", 1);
    effect->setFloatParam("Sticker Seperated ScaleY", 1);
    effect->setBoolParam("Sticker Flip Hoz", true);
    sticker.setTranslation(100, 0);
    std::vector<CVxPointF> corners;
    sticker.getStickerBoundingVertices(corners);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, 120, 1e-4); // left -10, mirrored and doubled, then moved
    EXPECT_NEAR(corners[0].y, 20, 1e-4);
    // The right edge gives 30, mirrored -30, doubled -60, moved 40. Mirroring is about the origin
    // and not about the box's own centre, and it leaves the corner order as it was, so the first
    // corner now lies to the right.
    EXPECT_NEAR(corners[2].x, 40, 1e-4);
    EXPECT_NEAR(corners[2].y, -20, 1e-4);
}

TEST_F(CVxProjAnimatedStickerTest, PanoramicStickersUseTheirOwnParameters)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo(), true);
    EXPECT_TRUE(effect->getBoolParam("Is Panoramic Animated Sticker"));
    // An info without a size still yields a content width of 400.
    EXPECT_DOUBLE_EQ(effect->getFloatParam("Sticker Original Content Width"), 400);
    // Translation and separate scales have no effect on a panoramic sticker, while the common
    // scale goes to a parameter of its own.
    sticker.setTranslation(5, 5);
    sticker.setSeparatedScaleX(4);
    sticker.setScale(2);
    sticker.setCenterAzimuthAngle(30);
    // Started at -1, so a 0 shows that the getter did write.
    float x = -1, y = -1;
    sticker.getTranslation(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(sticker.getSeparatedScaleX(), 1);
    EXPECT_DOUBLE_EQ(effect->getFloatParam("Panoramic Sticker Scale"), 2);
    EXPECT_FLOAT_EQ(sticker.getCenterAzimuthAngle(), 30);
    std::vector<CVxPointF> corners;
    sticker.getStickerBoundingVertices(corners);
    for (const CVxPointF& corner : corners)
        EXPECT_TRUE(corner.x == 0 && corner.y == 0);

    CTestSticker plain(effect.get(), SVxAnimatedStickerInfo());
    // The reverse case: a plain sticker ignores the panoramic angles.
    plain.setCenterPolarAngle(10);
    EXPECT_EQ(plain.getCenterPolarAngle(), 0);
}

TEST_F(CVxProjAnimatedStickerTest, AnimationDurationsAreBounded)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    // The period is held between 1 and the sticker's duration of 5000.
    sticker.setAnimationPeriod(0);
    EXPECT_EQ(sticker.getAnimationPeriod(), 1);
    sticker.setAnimationPeriod(9000);
    EXPECT_EQ(sticker.getAnimationPeriod(), 5000);
    sticker.setInAnimationDuration(-5);
    EXPECT_EQ(sticker.getInAnimationDuration(), 0);

    struct SCase {
        std::int32_t duration, in, out, newIn, newOut;
    };
    // When in and out together exceed the duration, they shrink in proportion: 500 * 300 / 700
    // gives 214, and out takes the remaining 286. With a duration of 1, in is 1 * 10 / 20, cut to
    // 0, and out gets 1. Giving out the remainder keeps the sum equal to the duration despite the
    // rounding.
    for (const SCase& c : { SCase { 500, 300, 400, 214, 286 }, SCase { 1, 10, 10, 0, 1 } }) {
        // Written straight to the effect, so the setters' own limits don't get in first.
        effect->setIntParam("Sticker In Duration", c.in);
        effect->setIntParam("Sticker Out Duration", c.out);
        sticker.duration = c.duration;
        EXPECT_TRUE(sticker.rebuildAnimationStoryboard());
        EXPECT_EQ(sticker.getInAnimationDuration(), c.newIn) << c.duration;
        EXPECT_EQ(sticker.getOutAnimationDuration(), c.newOut) << c.duration;
    }
}

TEST_F(CVxProjAnimatedStickerTest, AnimationsAreSplicedIntoTheBaseDescription)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    sticker.packages[CVxString::fromLatin1("in")] = package("<key time=\"100\"/><track source=\"i.png\"/>", 500, "I");
    sticker.packages[CVxString::fromLatin1("out")] = package("<key time=\"250\"/>", 1000, "O");
    effect->setIntParam("Sticker In Duration", 1000);
    effect->setIntParam("Sticker Out Duration", 1000);

    EXPECT_TRUE(sticker.applyInAnimation(CVxString::fromLatin1("in")));
    EXPECT_TRUE(sticker.applyOutAnimation(CVxString::fromLatin1("out")));
    // Key times are scaled by the set duration over the reference, and the out animation is moved
    // to the sticker's end. In: 100 * 1000 / 500 = 200. Out: 250 * 1000 / 1000 + (5000 - 1000) =
    // 4250. Sources in a fragment are rewritten to lead to the package's folder, while the base's
    // own track stays as it is.
    EXPECT_EQ(description().toStdString(),
        std::string("<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><trackGroup>"
                    "<track source=\"s.png\"/><key time=\"200\"/>"
                    "<track source=\"../../animatedstickeranimation/I/i.png\"/>"
                    "<key time=\"4250\"/></trackGroup></storyboard>"));

    // The same id again builds nothing; a failed build keeps the id and the description.
    sticker.resolved.clear();
    EXPECT_TRUE(sticker.applyInAnimation(CVxString::fromLatin1("in")));
    EXPECT_TRUE(sticker.resolved.empty());
    const CVxString before = description();
    EXPECT_FALSE(sticker.applyInAnimation(CVxString::fromLatin1("missing")));
    EXPECT_EQ(description(), before);
    // This would fail if the id "missing" had been kept; it rebuilds with "in" and gives the same
    // text.
    EXPECT_TRUE(sticker.rebuildAnimationStoryboard());
    EXPECT_EQ(description(), before);
}

TEST_F(CVxProjAnimatedStickerTest, PeriodAnimationIgnoresInAndOut)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    sticker.packages[CVxString::fromLatin1("period")] = package("<key time=\"100\"/>", 1000, "P");
    effect->setIntParam("Sticker Anim Period", 2000);
    EXPECT_TRUE(sticker.applyAnimationPackages(
        CVxString::fromLatin1("period"), CVxString::fromLatin1("nope"), CVxString::fromLatin1("nope")));
    // Neither "nope" was looked up, so with a period animation set, the unknown in and out ids
    // can't make the call fail. The key time is 100 * 2000 / 1000 = 200.
    EXPECT_EQ(sticker.resolved, std::vector<CVxString> { CVxString::fromLatin1("period") });
    EXPECT_TRUE(description().contains(CVxString::fromLatin1("<key time=\"200\"/></trackGroup>")))
        << description().toStdString();
}

TEST_F(CVxProjAnimatedStickerTest, BaseWithoutStoryboardEndStoresNothing)
{
    // Without the closing tag there is no place to splice at, so the rebuild fails and the text
    // stays untouched.
    effect->setStringParam("Description String", CVxString::fromLatin1("<storyboard><track/>"));
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    EXPECT_FALSE(sticker.rebuildAnimationStoryboard());
    EXPECT_EQ(description(), CVxString::fromLatin1("<storyboard><track/>"));
}

// The engine's audio thread reads the gains while the GUI thread sets them.
TEST_F(CVxProjAnimatedStickerTest, VolumeGainsAreReadWhileSet)
{
    CTestSticker sticker(effect.get(), SVxAnimatedStickerInfo());
    // Set before the reader starts, so that right is twice left from the very first read.
    sticker.setVolumeGain(0, 0);
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            float left = 0, right = 0;
            sticker.getVolumeGain(&left, &right);
            // Each write stores i and 2 * i, so a left from one write paired with a right from
            // another would break this. Whole numbers this small are exact in a float, which
            // allows the plain comparison.
            EXPECT_EQ(left * 2, right);
        }
    });
    for (int i = 0; i < 2000; ++i)
        sticker.setVolumeGain(float(i), float(2 * i));
    reader.join();
    float right = 0;
    // Either output may be null when just one gain is wanted. The last write was 2 * 1999 = 3998.
    sticker.getVolumeGain(nullptr, &right);
    EXPECT_EQ(right, 3998);
}

} // namespace

// An effect's parameters by display name over the SDK instance the wrapper holds a count of.
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxProjVideoClip.h"
#include "ModelTesting.h"

#include <QPointer>

namespace {

class CTNFilterTest : public ModelTimelineTest {
protected:
    void SetUp() override
    {
        ModelTimelineTest::SetUp();
        track = timeline->appendVideoTrack();
        ASSERT_NE(track, nullptr);
        videoClip = qobject_cast<CTNVideoClip*>(track->appendClip(clip));
        ASSERT_NE(videoClip, nullptr);
        blur = videoClip->appendBuiltinFx(QStringLiteral("Box Blur"));
        ASSERT_NE(blur, nullptr);
    }

    CTNVideoTrack* track = nullptr;
    CTNVideoClip* videoClip = nullptr;
    CTNVideoClipFilter* blur = nullptr;
};

TEST_F(CTNFilterTest, ValuesAndKeyframesGoToTheSdkEffect)
{
    blur->setFloatVal("Radius", 12.0);
    blur->setMenuVal("Orientation", 1);
    blur->setFilterIntensity(0.5f);
    // Wrappers made again from the SDK clip read what the first one wrote.
    const QPointer<CTNVideoClipFilter> first = blur;
    videoClip->rebuildFxWrappers(static_cast<CVxProjVideoClip*>(videoClip->getVxsProjClip()));
    CTNVideoClipFilter* again = videoClip->getFxByIndex(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(first.isNull()) << "the old wrapper was kept";
    EXPECT_DOUBLE_EQ(again->getFloatVal("Radius"), 12.0);
    EXPECT_EQ(again->getIntVal("Orientation"), 1);
    EXPECT_FLOAT_EQ(again->getFilterIntensity(), 0.5f);

    EXPECT_FALSE(again->hasKeyframes("Radius"));
    again->setFloatValAtTime("Radius", 0.0, 0);
    again->setFloatValAtTime("Radius", 20.0, 200000);
    EXPECT_TRUE(again->hasKeyframes("Radius"));
    VxFxKeyframeMap keyframes;
    again->getParamKeyframes("Radius", &keyframes);
    EXPECT_EQ(keyframes.size(), 2u);
    const double between = again->getFloatValAtTime("Radius", 100000);
    EXPECT_GT(between, 0.0);
    EXPECT_LT(between, 20.0);
    EXPECT_DOUBLE_EQ(again->getFloatValAtTime("Radius", 200000), 20.0);
    EXPECT_TRUE(again->removeParamKeyframeAtTime("Radius", 200000));
    EXPECT_TRUE(again->removeAllKeyframes("Radius"));
    EXPECT_FALSE(again->removeAllKeyframes("Radius"));
    EXPECT_FALSE(again->hasKeyframes("Radius"));
    // No AR scene control in a blur.
    EXPECT_FALSE(again->setEffectControlFlags(1));
}

TEST_F(CTNFilterTest, AWrapperAPanelKeepsOutlivesTheEffectItsClipLetGo)
{
    blur->setFloatVal("Radius", 7.0);
    QSharedPointer<CTNFilter> kept(new CTNFilter(QStringLiteral("Box Blur")));
    kept->setInstance(blur->getInstance());
    ASSERT_TRUE(videoClip->removeFx(0));
    ASSERT_TRUE(timeline->removeVideoTrack(0));
    // Still readable and writable: the instance lives as long as the wrapper holds it.
    EXPECT_DOUBLE_EQ(kept->getFloatVal("Radius"), 7.0);
    kept->setFloatVal("Radius", 9.0);
    EXPECT_DOUBLE_EQ(kept->getFloatVal("Radius"), 9.0);
}

TEST_F(CTNFilterTest, WithoutAnInstanceTheAnswersAreNeutralAndTheRegionSettingsKept)
{
    CTNFilter bare(QStringLiteral("Box Blur"));
    bare.setFloatVal("Radius", 3.0);
    EXPECT_DOUBLE_EQ(bare.getFloatVal("Radius"), 0.0);
    EXPECT_FALSE(bare.hasKeyframes("Radius"));
    EXPECT_TRUE(bare.removeAllKeyframes("Radius"));
    EXPECT_FALSE(bare.setEffectControlFlags(1));
    bare.setFilterIntensity(0.25f);
    bare.setRegionalFeatherWidth(4.0f);
    EXPECT_FLOAT_EQ(bare.getFilterIntensity(), 0.25f);
    EXPECT_FLOAT_EQ(bare.getRegionalFeatherWidth(), 4.0f);
    QPointF first;
    QPointF second;
    EXPECT_FALSE(bare.getKeyFrameControlPoint("Radius", 0, &first, &second));
}

} // namespace

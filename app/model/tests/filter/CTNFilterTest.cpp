// An effect's parameters by display name over the SDK instance the wrapper holds a count of.
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxProjVideoClip.h"
#include "ModelTesting.h"
#include "STNTransformParamNames.h"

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

TEST_F(CTNFilterTest, AnARSceneTakesTheControlFlagsThroughItsContext)
{
    CTNVideoClipFilter* scene = videoClip->appendBuiltinFx(QStringLiteral("AR Scene"));
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->setEffectControlFlags(0x8000));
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
    const STNTransformParamNames& names = STNTransformParamNames::get();
    bare.setFloatVal(names.opacity, 0.5);
    EXPECT_DOUBLE_EQ(bare.getFloatVal(names.opacity), 0.0);
    EXPECT_DOUBLE_EQ(bare.getFloatValAtTime(names.opacity, 0), 0.0);
    EXPECT_FALSE(bare.getBoolVal(names.disableAmbiguousCrop));
}

// The names made once reach the same values as the C strings: defaults, plain values written
// either way (clamped alike), keyframes, and a write of the wrong type refused alike.
TEST_F(CTNFilterTest, ANameMadeOnceReadsAndWritesAsItsCString)
{
    CTNVideoClipFilter* property = videoClip->getPropertyVideoFx();
    ASSERT_NE(property, nullptr);
    const STNTransformParamNames& names = STNTransformParamNames::get();
    const struct {
        const CVxByteArray& name;
        const char* text;
        double written;
    } params[] = {
        { names.opacity, "Opacity", 0.25 },
        { names.opacity, "Opacity", 7.0 }, // past the range's end
        { names.rotation, "Rotation", 33.0 },
        { names.scaleX, "Scale X", 1.5 },
        { names.scaleY, "Scale Y", 0.75 },
        { names.transX, "Trans X", -12.0 },
        { names.transY, "Trans Y", 40.0 },
    };
    for (const auto& param : params) {
        SCOPED_TRACE(param.text);
        EXPECT_DOUBLE_EQ(property->getFloatVal(param.name), property->getFloatVal(param.text));
        property->setFloatVal(param.name, param.written);
        const double byName = property->getFloatVal(param.text);
        property->setFloatVal(param.text, param.written);
        EXPECT_DOUBLE_EQ(property->getFloatVal(param.text), byName);
        EXPECT_DOUBLE_EQ(property->getFloatVal(param.name), byName);
        EXPECT_DOUBLE_EQ(property->getFloatValAtTime(param.name, 500000), byName);
        property->setFloatValAtTime(param.text, 0.5, 0);
        property->setFloatValAtTime(param.text, 1.0, 1000000);
        EXPECT_DOUBLE_EQ(
            property->getFloatValAtTime(param.name, 500000), property->getFloatValAtTime(param.text, 500000));
        EXPECT_TRUE(property->removeAllKeyframes(param.text));
    }
    EXPECT_EQ(property->getBoolVal(names.disableAmbiguousCrop), property->getBoolVal("Disable Ambiguous Crop"));
    property->setBoolVal("Disable Ambiguous Crop", true);
    EXPECT_TRUE(property->getBoolVal(names.disableAmbiguousCrop));
    property->setBoolVal("Disable Ambiguous Crop", false);
    EXPECT_FALSE(property->getBoolVal(names.disableAmbiguousCrop));
    // A number written to the switch is refused, by either name.
    property->setFloatVal(names.disableAmbiguousCrop, 1.0);
    EXPECT_FALSE(property->getBoolVal("Disable Ambiguous Crop"));
}

} // namespace

/*
 * Builds small templates from XML text and reads the finished timeline back, to check how effect
 * descriptions become live effect instances. The fragments go through buildWith, which writes,
 * parses and builds the template and leaves the description and the log on the fixture. The tests
 * then walk from timeline to track, clip and effect instance, and compare parameters, keyframes,
 * masks and attachments with the numbers in the XML. Effects that cannot be built are looked for
 * in two places: they must be missing from the timeline and named in the log. The last test needs
 * no timeline and hands a null instance straight to the parameter function.
 */
#include "TemplateTimelineTesting.h"

#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxProjAudioFx.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxVariant.h"
#include "NumericLocale.h"
#include "VxApplyTemplateFxParams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A template of one 4-second clip with the clip's children and the track's and timeline's
// elements given.
class EffectsTest : public TemplateTimelineTest {
protected:
    // Wraps the fragments in a full template, parses it and builds it. The description and the log
    // land in the fixture's members, so a test can search the log after the build; a second call
    // would replace both.
    CVxRefPtr<CVxProjTimeline> buildWith(
        const std::string& clipChildren, const std::string& trackChildren, const std::string& timelineChildren)
    {
        // still.png is copied beside the clip but not declared as footage, so tests can name it as
        // a plain file in the template's folder. Times are in microseconds: 4000000 is the clip's
        // 4 seconds.
        writeTemplate("tpl", "",
            "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='4000000' trimOut='4000000'>"
                + clipChildren + "</video></videos>" + trackChildren + "</videoTrack></videoTracks>" + timelineChildren,
            "<footage id='f1' name='clip.mp4'/>", { "clip.mp4", "still.png" });
        desc = parsed("tpl");
        return build(desc, {}, &log);
    }
    // Gives null when the first item is not a video clip. The track is dereferenced at once, so
    // the timeline must be non-null and hold at least one track.
    CVxProjVideoClip* clipOf(CVxProjTimeline& timeline) const
    {
        return dynamic_cast<CVxProjVideoClip*>(timeline.getVideoTrackByIndex(0)->getClipByIndex(0));
    }

    // A member, not a local of buildWith, because build() takes the description by mutable
    // reference and the tests go on using the timeline after buildWith returns.
    SVxTemplateDesc desc;
    std::string log;
};

TEST_F(EffectsTest, ClipEffectsTakeTheirSettingsValuesKeyframesMasksAndVariables)
{
    // Keyframe lists and variables are C-locale text whatever the process's numeric locale.
    UseNumericLocale(ENumericLocale::German);
    // The second clip effect names a package that is not installed, so one template covers both a
    // full effect and a failing one. The raw effect and the volume effect sit in lists of their
    // own.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith(
        "<videoFxs><videoFx defName='Box Blur' intensity='0.5' isRegional='true' regionCoordinateSystemType='timeline'"
        " displayName='Blur' ZVTemplate-MaskType='m' zValue='3'><fxParams><fxParam type='float' key='Radius'"
        " value='8'/><paramKeyframe type='float' key='Radius' list='(1000000,2,0.25,3,0.75,4)--(2000000,5,0.5,6,0.5,"
        "6)--(3000000,7,1,1,1)--'/><fxParam type='mask'><maskShape type='ellipse' centerX='0.5' a='2' b='1'"
        " angle='30' tx='4'/><maskShape type='star'/></fxParam><exprVarMap><exprVar name='speed' value='1.5'/>"
        "</exprVarMap></fxParams></videoFx><videoFx defType='package' defName='NOT-INSTALLED'/></videoFxs>"
        "<rawVideoFxs><videoFx defName='Mask Generator' rawImgWidth='1920' rawImgHeight='1080'><fxParams>"
        "<paramKeyframe type='mask' key='Region Info'><maskShapeList><oneMask keyTime='0'><maskShape type='polygon'"
        " vertices='0,0,1,0,1,1'/></oneMask><oneMask keyTime='1000000'><maskShape type='mirror' distance='2'/>"
        "</oneMask></maskShapeList></paramKeyframe></fxParams></videoFx></rawVideoFxs>"
        "<volumeFx><fxParams><fxParam type='float' key='Left Gain' value='0.25'/></fxParams></volumeFx>",
        "", "");
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoClip* clip = clipOf(*timeline);
    ASSERT_NE(clip, nullptr);
    // Two effects were written and one is counted: the package effect failed without stopping the
    // build, and the raw effect is not part of this count.
    ASSERT_EQ(clip->getFxCount(), 1);
    EXPECT_NE(log.find("Failed to add video fx: NOT-INSTALLED"), std::string::npos) << log;
    CVxProjVideoFx* blur = clip->getVideoFxByIndex(0);
    CVxAppFxInstance* instance = blur->effectInstance();
    EXPECT_EQ(attachment(*blur, "ZVTemplate-DisplayName"), "Blur");
    EXPECT_EQ(attachment(*blur, "ZVTemplate-MaskType"), "m");
    EXPECT_EQ(blur->getZValue(), 3.0f);
    EXPECT_FLOAT_EQ(instance->getFilterIntensity(), 0.5f);
    EXPECT_TRUE(instance->isRegional());
    // The written word 'timeline' is held as the number 1.
    EXPECT_EQ(instance->getRegionCoordinateSystemType(), 1);
    // Two six-part keyframes with their control points; the five-part one is passed over.
    EXPECT_TRUE(instance->hasKeyframes("Radius"));
    VxFxKeyframeMap keyframes;
    instance->getParamKeyframes("Radius", &keyframes);
    ASSERT_EQ(keyframes.size(), 2u);
    EXPECT_EQ(keyframes.begin()->first, 1000000);
    // The time falls exactly on the second keyframe, so the value is its 5 with no interpolation.
    // The plain Radius of 8 written before the keyframes does not show through.
    EXPECT_DOUBLE_EQ(instance->getFloatParamAtTime("Radius", 2000000), 5.0);
    double backward[2] = {};
    double forward[2] = {};
    // The first keyframe, (1000000,2,0.25,3,0.75,4), reads as time, value, backward point (0.25,
    // 3) and forward point (0.75, 4).
    ASSERT_TRUE(instance->getKeyFrameControlPoint("Radius", 1000000, backward, forward));
    // With a comma as the decimal mark, a locale-bound parse of 0.25 would stop at the point and
    // give 0. The fractions here are what prove the C-locale reading.
    EXPECT_DOUBLE_EQ(backward[0], 0.25);
    EXPECT_DOUBLE_EQ(backward[1], 3.0);
    EXPECT_DOUBLE_EQ(forward[0], 0.75);
    EXPECT_DOUBLE_EQ(forward[1], 4.0);
    // Any effect but the mask effects and the positioner keeps its mask as its region data.
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region;
    instance->getRegionData(&region);
    ASSERT_NE(region.get(), nullptr);
    // Both shapes count, although 'star' is not a known one: it becomes a polygon without points
    // instead of being dropped, so the regions keep the order and number of the written shapes.
    ASSERT_EQ(region->regions().size(), 2u);
    EXPECT_EQ(region->regions()[0].regionType, VxMaskRegionEllipse);
    EXPECT_EQ(region->regions()[0].ellipse.a, 2.0f);
    // The XML's 'angle' arrives as the ellipse's theta, with its 30 unchanged.
    EXPECT_EQ(region->regions()[0].ellipse.theta, 30.0f);
    EXPECT_EQ(region->regions()[0].tx, 4.0f);
    EXPECT_EQ(region->regions()[1].regionType, VxMaskRegionPolygon);
    EXPECT_TRUE(region->regions()[1].points.empty());
    EXPECT_FLOAT_EQ(instance->getExprVar("speed").toFloat(), 1.5f);

    // A mask effect's keyframed mask lands in its own parameter at each time.
    ASSERT_EQ(clip->getRawFxCount(), 1);
    // Raw effects have their own count and accessor, so index 0 here is the Mask Generator and not
    // the blur.
    CVxAppFxInstance* mask = clip->getRawVideoFxByIndex(0)->effectInstance();
    EXPECT_TRUE(mask->hasKeyframes("Region Info"));
    CVxRefPtr<CVxFxArbitraryData> atStart;
    // Time 0 is the key of the first mask, so the result holds just its polygon and nothing of the
    // mirror keyed at 1000000.
    mask->getArbDataParamAtTime("Region Info", &atStart, 0);
    auto* startRegion = dynamic_cast<CVxMaskGeneratorRegionInfo*>(atStart.get());
    ASSERT_NE(startRegion, nullptr);
    ASSERT_EQ(startRegion->regions().size(), 1u);
    // The vertices stay one flat list of x,y pairs: six numbers for the three points (0,0), (1,0)
    // and (1,1).
    EXPECT_EQ(startRegion->regions()[0].points, (std::vector<float> { 0, 0, 1, 0, 1, 1 }));
    // The raw image size is written on the effect but kept on the clip, as text attachments.
    EXPECT_EQ(attachment(*clip, "ZVTemplate-ClipRawWidth"), "1920");
    EXPECT_EQ(attachment(*clip, "ZVTemplate-ClipRawHeight"), "1080");

    // The volume effect is found through its own lookup, not among the clip's video effects.
    CVxProjAudioFx* volume = clip->findAudioVolumeFx();
    ASSERT_NE(volume, nullptr);
    EXPECT_DOUBLE_EQ(volume->effectInstance()->getFloatParam("Left Gain"), 0.25);
    // The numeric locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(EffectsTest, ThePositionerPlacesTheClipAndFindsItsImageInTheFolder)
{
    // scaleY and the fill mode are left out on purpose of the checks below, which show what the
    // positioner holds for them.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith(
        "<positioner scaleX='2' ty='-5' rotation='15' opacity='0.5' pan='0.25' bgMode='image' bgImageName='still.png'"
        " bgImagePan='0.75' packageId='ignored'><fxParams><fxParam type='mask'><maskShape type='mirror'"
        " distance='3'/></fxParam></fxParams></positioner>",
        "", "");
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoClip* clip = clipOf(*timeline);
    // Checked before the property effect is looked up, because the next line dereferences the
    // result without a test of its own.
    ASSERT_TRUE(clip->isPropertyVideoFxEnabled());
    CVxAppFxInstance* positioner = clip->findPropertyVideoFx()->effectInstance();
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Scale X"), 2.0);
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Scale Y"), 1.0);
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Trans Y"), -5.0);
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Rotation"), 15.0);
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Opacity"), 0.5);
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Pan Value"), 0.25);
    // No fill mode is written either; a positioner with a pan value reads PanAndScan.
    EXPECT_EQ(positioner->getMenuParam("Fill Mode").toStdString(), "PanAndScan");
    EXPECT_EQ(positioner->getMenuParam("Background Mode").toStdString(), "Image File");
    // The template gives a bare file name, and the parameter ends up with the full path inside the
    // template's folder.
    EXPECT_EQ(positioner->getStringParam("Background Image").toStdString(), home.bytesOf("tpl/still.png"));
    EXPECT_DOUBLE_EQ(positioner->getFloatParam("Background Image Pan"), 0.75);
    // A basic positioner sets no package; its mask goes into its own parameter.
    EXPECT_EQ(positioner->getStringParam("Package Id").toStdString(), "");
    CVxRefPtr<CVxFxArbitraryData> data;
    // The mask parameter was written without a key, so the name it is stored under here comes from
    // the effect and not from the XML.
    positioner->getArbDataParam("Mask Region Info", &data);
    auto* mask = dynamic_cast<CVxMaskGeneratorRegionInfo*>(data.get());
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->regions().size(), 1u);
    EXPECT_EQ(mask->regions()[0].regionType, VxMaskRegionMirror);
    EXPECT_EQ(mask->regions()[0].mirror.distance, 3.0f);
}

TEST_F(EffectsTest, TrackAndTimelineEffectsCoverTheirRangeWithTheirBookkeeping)
{
    // Each level gets one effect that can be built and one that cannot, so a single build shows
    // that a failure leaves its neighbour in place.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith("",
        "<trackVideoFxs><trackVideoFx defName='Gaussian Blur' inPoint='1000000' duration='2000000' zValue='2'"
        " displayName='Soft' intensity='0.75'><fxParams><fxParam type='float' key='Radius' value='4'/></fxParams>"
        "</trackVideoFx><trackVideoFx defType='other' defName='Odd' duration='1'/></trackVideoFxs>",
        "<timelineVideoFxs><timelineVideoFx defName='Fast Blur' inPoint='0' duration='1000000' fxGroup='g'"
        " replaceId='r' ZVTemplate-MaskType='t'/><timelineVideoFx defType='package' defName='NONE'"
        " duration='1000000'/></timelineVideoFxs>");
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjTrackVideoFx* onTrack = timeline->getVideoTrackByIndex(0)->getFirstTrackVideoFx();
    ASSERT_NE(onTrack, nullptr);
    // The effect of type 'other' was not added, so the list ends after the first.
    EXPECT_EQ(timeline->getVideoTrackByIndex(0)->getNextTrackVideoFx(onTrack), nullptr);
    EXPECT_EQ(onTrack->getInPoint(), 1000000);
    // The out point is derived: in point 1000000 plus duration 2000000 gives 3000000.
    EXPECT_EQ(onTrack->getOutPoint(), 3000000);
    EXPECT_EQ(onTrack->getZValue(), 2.0f);
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-DisplayName"), "Soft");
    EXPECT_FLOAT_EQ(onTrack->effectInstance()->getFilterIntensity(), 0.75f);
    EXPECT_DOUBLE_EQ(onTrack->effectInstance()->getFloatParam("Radius"), 4.0);
    EXPECT_NE(log.find("Failed to add video track fx: Odd"), std::string::npos) << log;

    CVxProjTimelineVideoFx* onTimeline = timeline->getFirstTimelineVideoFx();
    ASSERT_NE(onTimeline, nullptr);
    // The missing package leaves no entry behind; the log line checked below is its only trace.
    EXPECT_EQ(timeline->getNextTimelineVideoFx(onTimeline), nullptr);
    EXPECT_EQ(attachment(*onTimeline, "ZVTemplate-FxGroup"), "g");
    EXPECT_EQ(attachment(*onTimeline, "ZVTemplate-ReplaceId"), "r");
    EXPECT_EQ(attachment(*onTimeline, "ZVTemplate-MaskType"), "t");
    EXPECT_NE(log.find("Failed to add timeline fx: NONE"), std::string::npos) << log;
}

TEST_F(EffectsTest, FileParametersStayInsideTheBaseFolder)
{
    // Three copies of one effect differ only in their parameter: a file in the folder, a file
    // above it, and a key the effect does not have.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith(
        "<videoFxs><videoFx defName='Set Alpha'><fxParams><fxParam type='string' key='Alpha File' value='still.png'/>"
        "</fxParams></videoFx><videoFx defName='Set Alpha'><fxParams><fxParam type='string' key='Alpha File'"
        " value='../secret.png'/></fxParams></videoFx><videoFx defName='Set Alpha'><fxParams><fxParam type='color'"
        " key='Unknown' value='1,1,1'/></fxParams></videoFx></videoFxs><positioner><fxParams><fxParam type='string'"
        " key='Resource Dir' value=''/></fxParams></positioner>",
        "", "");
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoClip* clip = clipOf(*timeline);
    // A parameter that is refused does not cost the clip its effect, so all three are present.
    ASSERT_EQ(clip->getFxCount(), 3);
    EXPECT_EQ(clip->getVideoFxByIndex(0)->effectInstance()->getStringParam("Alpha File").toStdString(),
        home.bytesOf("tpl/still.png"));
    // A path that climbs out of the folder leaves the parameter empty, and the log names the path
    // as it was written.
    EXPECT_EQ(clip->getVideoFxByIndex(1)->effectInstance()->getStringParam("Alpha File").toStdString(), "");
    EXPECT_NE(log.find("../secret.png"), std::string::npos) << log;
    // A resource folder parameter, written empty, becomes the folder itself.
    EXPECT_EQ(clip->findPropertyVideoFx()->effectInstance()->getStringParam("Resource Dir").toStdString(),
        home.bytesOf("tpl/"));
}

TEST_F(EffectsTest, EmitterPathsNeedAParticleSystem)
{
    // Box Blur has no particle system to take the path. The path stands before Radius so that the
    // last check can tell whether the loop went on past it.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith(
        "<videoFxs><videoFx defName='Box Blur'><fxParams><fxParam type='particleEmitterPath'><path emitterName='e'"
        " path='0,0.5,0.5'/></fxParam><fxParam type='float' key='Radius' value='3'/></fxParams></videoFx></videoFxs>",
        "", "");
    ASSERT_NE(timeline.get(), nullptr);
    EXPECT_NE(log.find("particle effect context"), std::string::npos) << log;
    // The parameters after the path are still set.
    EXPECT_DOUBLE_EQ(clipOf(*timeline)->getVideoFxByIndex(0)->effectInstance()->getFloatParam("Radius"), 3.0);
}

TEST(VxApplyTemplateFxParamsTest, ANullInstanceIsLoggedAndLeftAlone)
{
    ::testing::internal::CaptureStderr();
    // The list holds one default parameter, so the call has something to apply and cannot end
    // early on an empty list.
    VxApplyTemplateFxParams(nullptr, { SVxTemplateFxParamDesc() }, CVxString("/"));
    // Fetching the text also ends the capture, so it is done once and searched in place.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("fxInstance is null"), std::string::npos);
}

} // namespace

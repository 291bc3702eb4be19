/*
 * Parses templates that carry effects and checks what each place of an effect reads: clip, raw
 * clip, track and timeline. Other tests cover the parameter elements, masks, emitter paths,
 * positioners, compositors with their side files, and timeline clips that nest another template.
 * The fixture writes one template.xml per parse and returns a new record, and paramsOf narrows
 * that to the parameters of a single clip effect. Tests that depend on decimal numbers repeat
 * their work under a second numeric locale and put the C locale back afterwards.
 */
#include "SVxTemplateDesc.h"

#include "AssetPackageTesting.h"
#include "NumericLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VxTemplateEffectsTest : public PackageTest {
protected:
    SVxTemplateDesc parsed(const std::string& timeline, const std::string& footages = std::string())
    {
        write("template.xml",
            "<template><timeline>" + timeline + "</timeline><footages>" + footages + "</footages></template>");
        SVxTemplateDesc desc;
        EXPECT_TRUE(desc.parseTemplateFile(CVxString(pathOf("template.xml").c_str())));
        return desc;
    }
    // The parameters of one clip effect with the given "fxParams" content.
    VxTemplateFxParams paramsOf(const std::string& content)
    {
        const SVxTemplateDesc desc = parsed("<videoTracks><videoTrack><videos><video source='a'><videoFxs><videoFx>"
                                            "<fxParams>"
            + content + "</fxParams></videoFx></videoFxs></video></videos></videoTrack></videoTracks>");
        // at() throws when an element was not read, which fails the test at this point. The
        // parameters are returned by value because the record ends with this function.
        return desc.videoTracks.at(0).clips.at(0).videoFxs.at(0).params;
    }
};

// One set of attributes serves the four places. Places differ in which of them they read, so the
// same text leads to different expected values in the test below.
const char kFxAttributes[] = "defName='Mask Generator' intensity='0.5' isRegional='1' isInverseRegion='true'"
                             " regionalFeatherWidth='2.5' regionCoordinateSystemType='timeline' replaceId='r'"
                             " ZVTemplate-MaskType='circle' displayName='Mask' inPoint='100' duration='200'"
                             " fxGroup='g' rawImgWidth='640' rawImgHeight='480' fillTimeline='false' zValue='1.5'";

TEST_F(VxTemplateEffectsTest, EffectsReadTheAttributesOfTheirPlaceUnderEveryLocale)
{
    // The text begins inside a start tag and closes that tag itself. Whoever uses it puts the
    // tag's opening before it and the end tag after it.
    const std::string fx = std::string(kFxAttributes) + "><fxParams><fxParam type='int' key='K' value='3'/></fxParams>";
    for (const ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        UseNumericLocale(locale);
        const SVxTemplateDesc desc = parsed("<videoTracks><videoTrack><videos><video source='a'>"
                                            "<videoFxs><videoFx "
            + fx + "</videoFx><other/></videoFxs><rawVideoFxs><videoFx " + fx
            + "</videoFx></rawVideoFxs><videoFxs><videoFx/></videoFxs></video></videos>"
              "<trackVideoFxs><trackVideoFx "
            + fx + "</trackVideoFx></trackVideoFxs></videoTrack></videoTracks><timelineVideoFxs><timelineVideoFx "
            + fx + "</timelineVideoFx></timelineVideoFxs>");
        const std::vector<SVxTemplateFxDesc>& clipFxs = desc.videoTracks.at(0).clips.at(0).videoFxs;
        // Two "videoFxs" blocks and the "rawVideoFxs" block between them feed one list in document
        // order: the plain effect, the raw one and the empty one. The unknown element adds
        // nothing.
        ASSERT_EQ(clipFxs.size(), 3u) << NumericLocaleName(locale);
        ASSERT_EQ(desc.videoTracks[0].trackVideoFxs.size(), 1u);
        ASSERT_EQ(desc.timelineVideoFxs.size(), 1u);
        const struct {
            const char* place;
            // Refers into the parsed record, which outlives the table and is not changed
            // meanwhile.
            const SVxTemplateFxDesc& fx;
            bool isRaw;
            // Clip effects, raw or not, ignore the given times and stay at 0.
            std::int64_t inPoint;
            // Read for raw effects alone; elsewhere -1 stays.
            int rawImgWidth;
            // Read for timeline effects alone.
            const char* fxGroup;
            bool fillTimeline;
            int zValue;
        } cases[] = {
            { "clip", clipFxs[0], false, 0, -1, "", false, 1 },
            { "raw", clipFxs[1], true, 0, 640, "", false, 1 },
            { "track", desc.videoTracks[0].trackVideoFxs[0], false, 100, -1, "", false, 1 },
            { "timeline", desc.timelineVideoFxs[0], false, 100, -1, "g", true, 0 },
        };
        for (const auto& item : cases) {
            EXPECT_EQ(item.fx.isRaw, item.isRaw) << item.place;
            EXPECT_EQ(item.fx.inPoint, item.inPoint) << item.place;
            // The text gives 200 for the duration and 100 for the start. Where neither is read
            // both are 0, so one formula fits the four places.
            EXPECT_EQ(item.fx.duration, item.inPoint * 2) << item.place;
            EXPECT_EQ(item.fx.rawImgWidth, item.rawImgWidth) << item.place;
            EXPECT_EQ(item.fx.fxGroup, CVxString(item.fxGroup)) << item.place;
            // Only presence counts: "false" fills the timeline too.
            EXPECT_EQ(item.fx.fillTimeline, item.fillTimeline) << item.place;
            // Clip and track effects truncate a float z value; a timeline's reads as an integer only.
            EXPECT_EQ(item.fx.zValue, item.zValue) << item.place;
            // The attributes contain no type, so this is the default.
            EXPECT_EQ(item.fx.defType, CVxString("builtin")) << item.place;
            EXPECT_EQ(item.fx.defName, CVxString("Mask Generator")) << item.place;
            EXPECT_EQ(item.fx.intensity, 0.5f) << item.place << " " << NumericLocaleName(locale);
            EXPECT_EQ(item.fx.regionalFeatherWidth, 2.5f) << item.place;
            EXPECT_TRUE(item.fx.isRegional) << item.place;
            EXPECT_FALSE(item.fx.isIgnoreBackground) << item.place;
            EXPECT_TRUE(item.fx.isInverseRegion) << item.place;
            EXPECT_EQ(item.fx.regionCoordinateSystemType, CVxString("timeline")) << item.place;
            EXPECT_EQ(item.fx.replaceId, CVxString("r")) << item.place;
            EXPECT_EQ(item.fx.maskType, CVxString("circle")) << item.place;
            EXPECT_EQ(item.fx.displayName, CVxString("Mask")) << item.place;
            ASSERT_EQ(item.fx.params.size(), 1u) << item.place;
            EXPECT_EQ(item.fx.params[0].intValue, 3) << item.place;
        }
        // An element without attributes keeps every default.
        EXPECT_EQ(clipFxs[2], SVxTemplateFxDesc());
    }
    // The loop ends under the German locale, which must not reach the tests that follow.
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(VxTemplateEffectsTest, TimelineThemeRolesFollowTheFirstAttributePresent)
{
    const SVxTemplateDesc desc = parsed("<timelineVideoFxs><timelineVideoFx themeTitle='' themeTail='no'/>"
                                        "<timelineVideoFx themeTitle='' fillTimeline=''/><timelineVideoFx/>"
                                        "</timelineVideoFxs>");
    ASSERT_EQ(desc.timelineVideoFxs.size(), 3u);
    // The tail wins although the title is written first, and its value "no" does not matter.
    EXPECT_EQ(desc.timelineVideoFxs[0].themeRole, SVxTemplateFxDesc::ThemeRoleTail);
    EXPECT_FALSE(desc.timelineVideoFxs[0].fillTimeline);
    EXPECT_EQ(desc.timelineVideoFxs[1].themeRole, SVxTemplateFxDesc::ThemeRoleTitle);
    // A theme role takes precedence over "fillTimeline", although that attribute is present.
    EXPECT_FALSE(desc.timelineVideoFxs[1].fillTimeline);
    EXPECT_EQ(desc.timelineVideoFxs[2].themeRole, SVxTemplateFxDesc::ThemeRoleNone);
}

TEST_F(VxTemplateEffectsTest, CompositorsReadTheirDescriptionFromASideFileInsideTheFolder)
{
    makeFolder("graphCompositor");
    // The two bytes C3 A9 are one character in UTF-8, and the line ends are carriage return plus
    // line feed. Both have to come through unchanged.
    write("graphCompositor/0.xml", "<graph>\r\n\xC3\xA9</graph>\r\n");
    // Goes one level above the template's folder, so that the path used below names a real file
    // and not merely a missing one.
    write("../outside.xml", "<secret/>");
    const SVxTemplateDesc desc = parsed(
        "<timelineGraphCompositors><graphCompositor inPoint='5' duration='6' displayName='G' buddyTrackIndex='2'"
        " descXmlName='graphCompositor/0.xml' themeTail=''><fxParams><fxParam type='bool' key='B' value='yes'/>"
        "</fxParams></graphCompositor><graphCompositor descXmlName='../outside.xml'/>"
        "<graphCompositor descXmlName='graphCompositor/none.xml'/></timelineGraphCompositors>");
    // A compositor without a usable side file keeps its place in the list.
    ASSERT_EQ(desc.graphCompositors.size(), 3u);
    const SVxTemplateCompositorDesc& first = desc.graphCompositors[0];
    EXPECT_EQ(first.inPoint, 5);
    EXPECT_EQ(first.duration, 6);
    EXPECT_EQ(first.displayName, CVxString("G"));
    EXPECT_EQ(first.buddyTrackIndex, 2);
    EXPECT_EQ(first.themeRole, SVxTemplateFxDesc::ThemeRoleTail);
    EXPECT_EQ(first.description, CVxString::fromUtf8("<graph>\r\n\xC3\xA9</graph>\r\n"));
    ASSERT_EQ(first.params.size(), 1u);
    EXPECT_TRUE(first.params[0].boolValue);
    // This path leaves the folder and the next one names no file. Both end in the same empty
    // description.
    EXPECT_EQ(desc.graphCompositors[1].description, CVxString());
    EXPECT_EQ(desc.graphCompositors[2].description, CVxString());
}

TEST_F(VxTemplateEffectsTest, ParametersReadEveryTypeInItsOwnForm)
{
    for (const ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        UseNumericLocale(locale);
        const VxTemplateFxParams params = paramsOf(
            "<fxParam type='bool' key='Enable' value='true'/><fxParam type='int' key='Count' value='-4'/>"
            "<fxParam type='menu' key='Mode' value='2'/><fxParam type='float' key='Level' value='0.25'/>"
            "<fxParam type='string' key='Alpha File' value='a\\b.png'/><fxParam type='color' key='C' value='1,0.5,,1'/>"
            "<fxParam type='color' key='Short' value='1,0.5,1'/><fxParam type='point' key='P' value='9'/>"
            "<unknown/><exprVarMap><exprVar name='x' value='1.5'/><other/><exprVar name='y'/></exprVarMap>"
            "<paramKeyframe type='float' key='Level' list='(0,1,0.00,1,0.00,1)--(1000000,2,0.5,2,0.5,2)--'/>");
        // Eight "fxParam" elements, the variable map and the keyframe make ten. The unknown
        // element is skipped.
        ASSERT_EQ(params.size(), 10u) << NumericLocaleName(locale);
        EXPECT_TRUE(params[0].boolValue);
        EXPECT_EQ(params[1].intValue, -4);
        // A menu choice is stored as an integer, in the same field as the type "int".
        EXPECT_EQ(params[2].intValue, 2);
        EXPECT_EQ(params[3].floatValue, 0.25) << NumericLocaleName(locale);
        // The backslash stays: text parameters are not treated as paths, even when they look like
        // one.
        EXPECT_EQ(params[4].stringValue, CVxString("a\\b.png"));
        // An empty part reads as 0; three parts are no colour.
        EXPECT_EQ(params[5].colorValue[1], 0.5f);
        EXPECT_EQ(params[5].colorValue[2], 0.0f);
        EXPECT_EQ(params[5].colorValue[3], 1.0f);
        // The default components are 0, so the leading 1 of the refused text must not show up
        // here.
        EXPECT_EQ(params[6].colorValue[0], 0.0f);
        EXPECT_EQ(params[7].type, CVxString("point"));
        EXPECT_EQ(params[7].key, CVxString("P"));
        // "point" is not a type the reader has a value for. The parameter keeps its type and key,
        // and the 9 is dropped.
        EXPECT_EQ(params[7].intValue, 0);
        // The variable map becomes a parameter of its own with neither type nor key, so code that
        // walks the list must expect such entries.
        EXPECT_EQ(params[8].type, CVxString());
        EXPECT_EQ(params[8].key, CVxString());
        ASSERT_EQ(params[8].exprVars.size(), 2u);
        EXPECT_EQ(params[8].exprVars[0], std::make_pair(CVxString("x"), CVxString("1.5")));
        // A variable without a value is kept, paired with an empty text.
        EXPECT_EQ(params[8].exprVars[1], std::make_pair(CVxString("y"), CVxString()));
        EXPECT_EQ(params[9].type, CVxString("float"));
        // The keyframe list is stored as the text it was written as, with no numbers taken out of
        // it.
        EXPECT_EQ(params[9].list, CVxString("(0,1,0.00,1,0.00,1)--(1000000,2,0.5,2,0.5,2)--"));
    }
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(VxTemplateEffectsTest, MasksAndEmitterPathsReadTheirShapesAndPoints)
{
    const VxTemplateFxParams params = paramsOf(
        "<fxParam type='mask'><maskShape type='polygon' vertices='1,2,3,4' tx='5' scaleY='2'/>"
        "<maskShape type='cubicCurve' vertices='1,2,3'/><maskShape type='ellipse' centerX='0.5' a='2' b='3'"
        " angle='45' distance='9'/><maskShape type='mirror' centerY='0.25' distance='4' angle='30'/><other/>"
        "</fxParam>"
        "<paramKeyframe type='mask' key='Region'><maskShapeList><oneMask keyTime='2000'><maskShape type='ellipse'/>"
        "</oneMask><oneMask keyTime='1000'><maskShape type='polygon'/></oneMask><oneMask keyTime='2000'>"
        "<maskShape type='mirror'/><maskShape type='mirror'/></oneMask></maskShapeList></paramKeyframe>"
        "<paramKeyframe type='mask' key='Open'><oneMask keyTime='5'/></paramKeyframe>"
        "<fxParam type='particleEmitterPath'><path emitterName='e1' path='2.5,0.5,1,1000,2,3'/>"
        "<path emitterName='e2' path='1,2'/></fxParam><fxParam type='int' value='7'/>");
    // The order is that of the document: the mask, the keyframed masks "Region" and "Open", the
    // emitter paths and the integer.
    ASSERT_EQ(params.size(), 5u);
    const std::vector<SVxTemplateMaskShapeDesc>& shapes = params[0].maskShapes;
    // The unknown element between the shapes and the end of the parameter is not counted.
    ASSERT_EQ(shapes.size(), 4u);
    // The numbers are taken in pairs: "1,2,3,4" gives the points (1, 2) and (3, 4).
    EXPECT_EQ(shapes[0].vertices, (std::vector<std::pair<float, float>> { { 1, 2 }, { 3, 4 } }));
    EXPECT_EQ(shapes[0].tx, 5.0f);
    EXPECT_EQ(shapes[0].scaleX, 1.0f);
    EXPECT_EQ(shapes[0].scaleY, 2.0f);
    // An odd number of coordinates gives no vertices.
    EXPECT_TRUE(shapes[1].vertices.empty());
    EXPECT_EQ(shapes[2].centerX, 0.5f);
    EXPECT_EQ(shapes[2].a, 2.0f);
    EXPECT_EQ(shapes[2].b, 3.0f);
    EXPECT_EQ(shapes[2].angle, 45.0f);
    // A distance belongs to mirrors only.
    EXPECT_EQ(shapes[2].distance, 0.0f);
    EXPECT_EQ(shapes[3].centerY, 0.25f);
    EXPECT_EQ(shapes[3].distance, 4.0f);
    EXPECT_EQ(shapes[3].angle, 30.0f);

    // Keyframed masks by time, the first shapes of a time kept; without a shape list, none.
    const auto& keyframes = params[1].maskKeyframes;
    // The times 2000, 1000 and 2000 make two keys.
    ASSERT_EQ(keyframes.size(), 2u);
    // The container is ordered by time, so 1000 comes first although 2000 is written first.
    EXPECT_EQ(keyframes.begin()->first, 1000);
    // One shape is the ellipse of the first mask at 2000. The later mask of that time has two
    // mirrors, which are neither added nor put in its place.
    EXPECT_EQ(keyframes.at(2000).size(), 1u);
    EXPECT_EQ(keyframes.at(2000)[0].shapeType, CVxString("ellipse"));
    EXPECT_TRUE(params[2].maskKeyframes.empty());

    const std::vector<SVxTemplateEmitterPathDesc>& paths = params[3].emitterPaths;
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].emitterName, CVxString("e1"));
    // The numbers are taken in threes, as time, x and y: "2.5,0.5,1,1000,2,3" gives (2, 0.5, 1)
    // and (1000, 2, 3).
    ASSERT_EQ(paths[0].points.size(), 2u);
    // Times are written as floats and truncated.
    EXPECT_EQ(paths[0].points[0].time, 2);
    EXPECT_EQ(paths[0].points[0].x, 0.5f);
    EXPECT_EQ(paths[0].points[1].time, 1000);
    EXPECT_EQ(paths[0].points[1].y, 3.0f);
    // Two numbers do not fill a group of three. The path stays in the list under its name, without
    // points.
    EXPECT_TRUE(paths[1].points.empty());
    // The element after them is still read.
    EXPECT_EQ(params[4].intValue, 7);
}

TEST_F(VxTemplateEffectsTest, PositionersSetTheirRecordAndTheClipsMotionAndBlending)
{
    const SVxTemplateDesc desc = parsed(
        "<videoTracks><videoTrack><videos>"
        "<video source='a' blendingMode='screen' motionMode='zoomOut'><positioner defType='advanced' pan='0.5'"
        " scaleX='2' tx='-3' anchorY='4' bgColor='1,0,0,1' bgBlurRadius='12' bgImageName='bg.png' bgImagePan='0.5'"
        " opacity='0.75' blendingMode='difference' motionMode='ROI' startROI='0,0,1,1' rawVideoFx='true'"
        " packageId='P' postPackage2Id='Q' packageEffectIn='0.25'><fxParams><fxParam type='float' key='Scale X'"
        " value='2'/></fxParams></positioner></video>"
        "<video source='b' blendingMode='screen'><positioner bgMode='blur' bgColor='1,0,0,1'"
        " blendingMode='Difference' motionMode='spin'/></video>"
        "<video source='c'/></videos></videoTrack></videoTracks>");
    const std::vector<SVxTemplateClipDesc>& clips = desc.videoTracks.at(0).clips;
    ASSERT_EQ(clips.size(), 3u);
    const SVxTemplatePositionerDesc& first = clips[0].positioner;
    EXPECT_TRUE(first.present);
    EXPECT_EQ(first.defType, CVxString("advanced"));
    EXPECT_EQ(first.pan, 0.5f);
    // The document sets "pan" but not "scan", so this is the default. It lies outside the usual 0
    // to 1, which tells it apart from a value that was set.
    EXPECT_EQ(first.scan, -2.0f);
    EXPECT_EQ(first.scaleX, 2.0f);
    EXPECT_EQ(first.tx, -3.0f);
    EXPECT_EQ(first.anchorY, 4.0f);
    // Without "bgMode" the mode is "color", whose colour is read.
    EXPECT_EQ(first.bgColor[0], 1.0f);
    EXPECT_EQ(first.bgBlurRadius, 12.0f);
    EXPECT_EQ(first.bgImageName, CVxString("bg.png"));
    EXPECT_EQ(first.opacity, 0.75f);
    EXPECT_EQ(first.packageId, CVxString("P"));
    EXPECT_EQ(first.postPackage2Id, CVxString("Q"));
    EXPECT_EQ(first.packageEffectIn, 0.25f);
    // Not given in the document, and -1 marks that.
    EXPECT_EQ(first.packageEffectOut, -1.0f);
    ASSERT_EQ(first.params.size(), 1u);
    // The positioner's "difference" replaces the clip's own "screen", which reads as 3 in the
    // second clip.
    EXPECT_EQ(clips[0].blendingMode, 18);
    EXPECT_EQ(clips[0].motionMode, 2);
    // The region is written on the positioner but stored on the clip, as are the modes above and
    // the raw flag below.
    EXPECT_EQ(clips[0].startROI[2], 1.0f);
    EXPECT_TRUE(clips[0].rawVideoFx);

    const SVxTemplatePositionerDesc& second = clips[1].positioner;
    EXPECT_EQ(second.bgMode, CVxString("blur"));
    // A colour is given, but the mode is "blur", so it is not read.
    EXPECT_EQ(second.bgColor[0], 0.0f);
    // Names outside the tables leave the clip's own values.
    EXPECT_EQ(clips[1].blendingMode, 3);
    // This clip names no motion mode of its own, so 2 is the default here.
    EXPECT_EQ(clips[1].motionMode, 2);
    EXPECT_FALSE(clips[2].positioner.present);
    // A clip without the element holds an untouched record. The "present" flag tells it from a
    // positioner that was read.
    EXPECT_EQ(clips[2].positioner, SVxTemplatePositionerDesc());
}

TEST_F(VxTemplateEffectsTest, VolumeEffectsAndTextItemsReadTheirParameters)
{
    const std::string param = "<fxParams><fxParam type='float' key='Left Gain' value='0.5'/></fxParams>";
    // The audio clip's volume effect lies inside an extra element and has to be found there too,
    // while the video clip's is a direct child.
    const SVxTemplateDesc desc = parsed(
        "<videoTracks><videoTrack><videos><video source='a'><volumeFx>" + param
        + "</volumeFx></video></videos></videoTrack></videoTracks>"
          "<audioTracks><audioTrack><audios><audio source='b'><wrapper><volumeFx>"
        + param + "</volumeFx></wrapper></audio></audios></audioTrack></audioTracks><captions><caption>" + param
        + "</caption></captions><compoundCaptions><compoundCaption>" + param
        + "</compoundCaption></compoundCaptions><stickers><sticker>" + param + "</sticker></stickers>");
    // Gathers the five places that hold the same parameter block, so one loop can demand the same
    // result from them. The pointers lead into the record, which lives until the end of the test.
    const VxTemplateFxParams* lists[] = { &desc.videoTracks.at(0).clips.at(0).volumeFxParams,
        &desc.audioTracks.at(0).clips.at(0).volumeFxParams, &desc.captions.at(0).params,
        &desc.compoundCaptions.at(0).params, &desc.stickers.at(0).params };
    for (const VxTemplateFxParams* list : lists) {
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->at(0).key, CVxString("Left Gain"));
        EXPECT_EQ(list->at(0).floatValue, 0.5);
    }
}

TEST_F(VxTemplateEffectsTest, TimelineClipsListTheCaptionsOfTheirNestedTemplateOnTheTimeline)
{
    makeFolder("inner");
    // The nested template sits in a folder below the outer one, and the clip's "source" gives that
    // folder's name.
    write("inner/template.xml",
        "<template><timeline><captions><caption text='Inner'/></captions><compoundCaptions><compoundCaption"
        " defStyleId='C'/></compoundCaptions></timeline></template>");
    // A nested template without captions shows that such a clip yields no group.
    makeFolder("empty");
    write("empty/template.xml", "<template><timeline/></template>");
    // "x" has no folder and no "isTimelineClip", so it is an ordinary clip. It still takes index 0
    // on its track.
    const SVxTemplateDesc desc = parsed(
        "<videoTracks><videoTrack/><videoTrack><videos><video source='x'/><video source='empty' isTimelineClip='1'/>"
        "<video source='inner' isTimelineClip='1'/></videos></videoTrack></videoTracks>"
        "<captions><caption text='Own'/></captions>");
    // One group for the clip whose template has captions, where the clip was read; then the
    // timeline's own caption.
    ASSERT_EQ(desc.captions.size(), 2u);
    EXPECT_EQ(desc.captions[1].text, CVxString("Own"));
    const SVxTemplateCaptionDesc& group = desc.captions[0];
    // The empty first track counts, so this is track 1. On it "x" and "empty" come before "inner",
    // which makes the clip index 2.
    EXPECT_EQ(group.trackIndex, 1);
    EXPECT_EQ(group.clipIndex, 2);
    // The group is a caption record that carries the inner captions in a list of its own, so they
    // do not mix with the timeline's captions.
    ASSERT_EQ(group.nestedCaptions.size(), 1u);
    EXPECT_EQ(group.nestedCaptions[0].text, CVxString("Inner"));
    // Compound captions are grouped in the same way, in their own list; the outer timeline has
    // none, so the group stands alone.
    ASSERT_EQ(desc.compoundCaptions.size(), 1u);
    EXPECT_EQ(desc.compoundCaptions[0].clipIndex, 2);
    ASSERT_EQ(desc.compoundCaptions[0].nestedCompoundCaptions.size(), 1u);
    EXPECT_EQ(desc.compoundCaptions[0].nestedCompoundCaptions[0].defStyleId, CVxString("C"));
}

} // namespace

/*
 * Writes small template XML files, runs them through SVxTemplateDesc::parseTemplateFile and
 * compares the tracks, clips, footage uses and log text with expected values. The cases go from
 * the attribute forms of a video clip, through what audio clips read differently, to how clips are
 * gathered under the footage they name, and end with timeline clips that pull in another template
 * folder. Each case goes through parsed(), which supplies the XML frame, so a test states just the
 * timeline and footage elements it is about.
 */
#include "SVxTemplateDesc.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VxTemplateTracksTest : public PackageTest {
protected:
    // Returns the description by value after parsing the file written under name. A failed parse
    // is recorded by EXPECT_TRUE but does not end the test, so the description can come back
    // partly filled; this is why the sizes are asserted before a track is indexed.
    SVxTemplateDesc parsed(const std::string& timeline, const std::string& footages = std::string(),
        const char* name = "template.xml", std::string* log = nullptr)
    {
        write(name, "<template><timeline>" + timeline + "</timeline><footages>" + footages + "</footages></template>");
        SVxTemplateDesc desc;
        // The parse has to run inside the lambda for its messages to be captured; desc is taken by
        // reference and is filled once this statement ends.
        const std::string output
            = debugOutputOf([&] { EXPECT_TRUE(desc.parseTemplateFile(CVxString(pathOf(name).c_str()))); });
        if (log)
            *log = output;
        return desc;
    }
};

// The first clip gives usable values, apart from endROI, while the second gives mostly unknown or
// empty ones, so the pair covers both conversion and fallback. Flags come in several spellings:
// 'yes', 'true' and '1' read as true, '0' and 'false' as false.
TEST_F(VxTemplateTracksTest, ClipsReadEveryAttributeInTheirOwnForms)
{
    const SVxTemplateDesc desc = parsed(
        "<videoTracks><videoTrack volume='0.5'><videos><video source='f1' trimIn='100' trimOut='2000000'"
        " inPoint='0' outPoint='1900000' needReverse='yes' canReplace='0' volume='0.25' volumeType='2' speed='2'"
        " curvesSpeedString='(0,1)(1,1)(2,1)' ZVTemplate-CurveSpeedType='ramp' keepAudioPitch='false'"
        " audioFadeInDuration='5' audioFadeOutDuration='6' extraRotation='270' freezeFrame='77'"
        " startROI='0,0.1,1,0.9' endROI='1,2,3' motionAnimationEnabled='false' motionMode='zoomOut'"
        " blendingMode='linearLight' wrapMode='repeat' rawVideoFx='true' themeTail='' refImgWidth='64'"
        " refImgHeight='48' refImgFillMode='1' refImgBgBlurRadius='12.5' refImgBgColor='1,0.5,0,1'"
        " clipGroup='g' bestSeekTime='9' displayName='Clip' rawImgWidth='1920' rawImgHeight='1080' reverse='1'>"
        "<audioFxs><audioFx defName='Echo' replaceId='r'><fxParams/></audioFx><other/></audioFxs></video>"
        "<video source='f2' extraRotation='45' motionMode='spin' blendingMode='glow' wrapMode='' themeTitle='no'"
        " themeTail='yes' volumeType=''/></videos>"
        "<transitions><transition srcIndex='1' defType='package' defName='ABC' duration='500000' matchMode='2'"
        " replaceId='t' displayName='Fade'/><transition/></transitions></videoTrack></videoTracks>");
    ASSERT_EQ(desc.videoTracks.size(), 1u);
    const SVxTemplateTrackDesc& track = desc.videoTracks[0];
    EXPECT_EQ(track.volume, 0.5f);
    ASSERT_EQ(track.clips.size(), 2u);
    const SVxTemplateClipDesc& first = track.clips[0];
    EXPECT_EQ(first.source, CVxString("f1"));
    EXPECT_EQ(first.trimIn, 100);
    EXPECT_EQ(first.trimOut, 2000000);
    EXPECT_EQ(first.outPoint, 1900000);
    EXPECT_TRUE(first.needReverse);
    EXPECT_FALSE(first.canReplace);
    EXPECT_EQ(first.volume, 0.25f);
    EXPECT_EQ(first.volumeType, 2);
    EXPECT_EQ(first.speed, 2.0f);
    EXPECT_EQ(first.curveSpeedType, CVxString("ramp"));
    EXPECT_FALSE(first.keepAudioPitch);
    // Rotation is stored in quarter turns: 270 / 90 = 3. The 45 of the second clip is no whole
    // quarter turn and ends as 0.
    EXPECT_EQ(first.extraRotation, 3);
    EXPECT_EQ(first.freezeFrame, 77);
    EXPECT_EQ(first.startROI[1], 0.1f);
    EXPECT_EQ(first.startROI[3], 0.9f);
    // Three parts are no rectangle.
    EXPECT_EQ(first.endROI[0], 0.0f);
    EXPECT_FALSE(first.motionAnimationEnabled);
    // Mode names become numbers. The fallback differs by attribute: the unknown motion 'spin'
    // below ends as 2, the unknown blending 'glow' as 0.
    EXPECT_EQ(first.motionMode, 1);
    EXPECT_EQ(first.blendingMode, 16);
    EXPECT_EQ(first.wrapMode, 2);
    EXPECT_TRUE(first.rawVideoFx);
    // themeTail is empty here and still makes the clip a tail, so the presence of the attribute
    // counts and not its value.
    EXPECT_EQ(first.themeRole, SVxTemplateClipDesc::ThemeRoleTail);
    EXPECT_EQ(first.refImgBgBlurRadius, 12.5f);
    EXPECT_EQ(first.refImgBgColor[1], 0.5f);
    EXPECT_EQ(first.bestSeekTime, 9);
    EXPECT_EQ(first.rawImgWidth, 1920);
    EXPECT_TRUE(first.reverse);
    // The <other/> element beside the effect adds no entry. The effect gives no defType and is
    // read as 'builtin'.
    ASSERT_EQ(first.audioFxs.size(), 1u);
    EXPECT_EQ(first.audioFxs[0].defType, CVxString("builtin"));
    EXPECT_EQ(first.audioFxs[0].defName, CVxString("Echo"));
    EXPECT_EQ(first.audioFxs[0].replaceId, CVxString("r"));

    const SVxTemplateClipDesc& second = track.clips[1];
    EXPECT_EQ(second.extraRotation, 0);
    EXPECT_EQ(second.motionMode, 2);
    EXPECT_EQ(second.blendingMode, 0);
    EXPECT_EQ(second.wrapMode, 0);
    // themeTitle='no' makes a title all the same, and it wins over the themeTail='yes' on the same
    // clip.
    EXPECT_EQ(second.themeRole, SVxTemplateClipDesc::ThemeRoleTitle);
    EXPECT_EQ(second.volumeType, 0);
    // These last two attributes are absent from the second clip: a missing seek time is -1, not 0,
    // and a clip is replaceable unless it says otherwise.
    EXPECT_EQ(second.bestSeekTime, -1);
    EXPECT_TRUE(second.canReplace);

    ASSERT_EQ(track.transitions.size(), 2u);
    EXPECT_EQ(track.transitions[0].srcIndex, 1);
    EXPECT_EQ(track.transitions[0].defType, CVxString("package"));
    EXPECT_EQ(track.transitions[0].duration, 500000);
    EXPECT_EQ(track.transitions[0].matchMode, 2);
    EXPECT_EQ(track.transitions[0].displayName, CVxString("Fade"));
    // A transition without attributes is kept and equals a default one, so it still takes its
    // place in the list.
    EXPECT_EQ(track.transitions[1], SVxTemplateTransitionDesc());
}

// For audio the fade comes from fadeInDuration, giving 3, and the audioFadeInDuration='9' that a
// video clip would use has no effect. The effect list sits inside a <wrap> element, so reading
// direct children alone would miss it.
TEST_F(VxTemplateTracksTest, AudioClipsReadTheirOwnFadesAndEffectsAtAnyDepth)
{
    const SVxTemplateDesc desc = parsed(
        "<audioTracks><audioTrack><audios><audio source='m' fadeInDuration='3' audioFadeInDuration='9'"
        " fadeOutDuration='4' volume='0.5' volumeType='1' speed='1.5' keepAudioPitch='no' canReplace='false'"
        " clipGroup='g' displayName='Music'><wrap><audioFxs><audioFx defName='Reverb'/></audioFxs></wrap></audio>"
        "<audio source='n'/></audios><transitions><transition srcIndex='0' matchMode='3' displayName='x'"
        " defName='Fade'/></transitions></audioTrack></audioTracks>");
    ASSERT_EQ(desc.audioTracks.size(), 1u);
    const SVxTemplateAudioTrackDesc& track = desc.audioTracks[0];
    ASSERT_EQ(track.clips.size(), 2u);
    const SVxTemplateAudioClipDesc& music = track.clips[0];
    EXPECT_EQ(music.fadeInDuration, 3);
    EXPECT_EQ(music.fadeOutDuration, 4);
    EXPECT_EQ(music.volume, 0.5f);
    EXPECT_EQ(music.volumeType, 1);
    EXPECT_EQ(music.speed, 1.5f);
    EXPECT_FALSE(music.keepAudioPitch);
    EXPECT_FALSE(music.canReplace);
    EXPECT_EQ(music.clipGroup, CVxString("g"));
    EXPECT_EQ(music.displayName, CVxString("Music"));
    ASSERT_EQ(music.audioFxs.size(), 1u);
    EXPECT_EQ(music.audioFxs[0].defName, CVxString("Reverb"));
    // Comparing with a fresh clip that has just its source set checks the defaults of the other
    // compared fields in one step.
    SVxTemplateAudioClipDesc plain;
    plain.source = CVxString("n");
    EXPECT_EQ(track.clips[1], plain);
    ASSERT_EQ(track.transitions.size(), 1u);
    // The XML sets matchMode and displayName, yet an audio transition ends with 0 and an empty
    // name. The video test reads both attributes.
    EXPECT_EQ(track.transitions[0].matchMode, 0);
    EXPECT_TRUE(track.transitions[0].displayName.isEmpty());
    EXPECT_EQ(track.transitions[0].defName, CVxString("Fade"));
}

TEST_F(VxTemplateTracksTest, FootagesListTheClipsThatUseThem)
{
    const SVxTemplateDesc desc = parsed(
        "<videoTracks><wrapper><videoTrack><videos><video source='a' inPoint='0' outPoint='10' trimIn='1' trimOut='11'"
        " needReverse='true'/><video source='none'/><video source='a' inPoint='10' outPoint='20' canReplace='false'/>"
        "</videos></videoTrack></wrapper><videoTrack><videos><video source='b'/></videos></videoTrack></videoTracks>"
        "<audioTracks><audioTrack/><audioTrack volume='0.5'><audios><audio source='a' inPoint='5' needReverse='1'/>"
        "</audios></audioTrack></audioTracks>",
        "<footage id='a' name='a.mp4'/><footage id='b' name='b.mp4'/><footage id='unused' name='c.mp4'/>");
    // A track inside another element of the list still counts.
    ASSERT_EQ(desc.videoTracks.size(), 2u);
    // 'a' is listed once despite three uses. 'unused' has no clip and 'none' has no footage
    // element, so neither is listed.
    EXPECT_EQ(desc.footageIds, (std::vector<CVxString> { CVxString("a"), CVxString("b") }));
    const std::vector<SVxTemplateClipInfo>& uses = desc.footageMap.at(CVxString("a")).clipUses;
    ASSERT_EQ(uses.size(), 3u);
    // The values are track index, clip index, in and out point, trim in and out, needReverse and
    // canReplace.
    EXPECT_EQ(uses[0], (SVxTemplateClipInfo { 0, 0, 0, 10, 1, 11, true, true }));
    // The clip index is 2, not 1, because the clip with source 'none' between the two still
    // counts.
    EXPECT_EQ(uses[1], (SVxTemplateClipInfo { 0, 2, 10, 20, 0, 0, false, false }));
    // Audio tracks count from 0 again, and audio plays forwards.
    EXPECT_EQ(uses[2], (SVxTemplateClipInfo { 1, 0, 5, 0, 0, 0, false, true }));
    ASSERT_EQ(desc.audioTracks.size(), 2u);
    EXPECT_EQ(desc.audioTracks[1].volume, 0.5f);
    EXPECT_EQ(desc.footageMap.at(CVxString("b")).clipUses[0].trackIndex, 1);
    // at() throws for a missing key, so this also shows that a footage without clips stays in the
    // map.
    EXPECT_TRUE(desc.footageMap.at(CVxString("unused")).clipUses.empty());
}

// A timeline clip names a template folder as its source. The outer template refers to a nested
// folder twice, to itself through '.', and to a folder outside its own; the test can finish only
// if such references do not recurse without end.
TEST_F(VxTemplateTracksTest, TimelineClipsBringTheirNestedFootagesAndNeverNestForever)
{
    makeFolder("inner");
    write("inner/template9v16.xml",
        "<template><timeline><videoTracks><videoTrack><videos><video source='x'/></videos></videoTrack>"
        "</videoTracks></timeline><footages><footage id='x' name='x.mp4'/></footages></template>");
    // From inner, '..' is the outer template folder, which names inner again: following both would
    // make a circle.
    write("inner/template.xml", "<template><timeline><videoTracks><videoTrack><videos>"
                                "<video source='..' isTimelineClip='true'/></videos></videoTrack></videoTracks>"
                                "</timeline></template>");
    std::string log;
    const SVxTemplateDesc desc = parsed("<videoTracks><videoTrack><videos>"
                                        "<video source='inner' isTimelineClip='true' timelineClipAR='4'/>"
                                        "<video source='.' isTimelineClip='1'/>"
                                        "<video source='inner' isTimelineClip='1'/>"
                                        "<video source='../elsewhere' isTimelineClip='1'/>"
                                        "</videos></videoTrack></videoTracks>",
        "", "template.xml", &log);
    ASSERT_EQ(desc.videoTracks.size(), 1u);
    // Clips whose folder is refused remain in the track; they only bring no footage.
    EXPECT_EQ(desc.videoTracks[0].clips.size(), 4u);
    const SVxTemplateFootageDesc& inner = desc.footageMap.at(CVxString("inner"));
    // Footage x is declared in template9v16.xml alone, so the first clip, with timelineClipAR='4',
    // led to that file. The later clip naming inner adds no second entry.
    ASSERT_EQ(inner.subFootages.size(), 1u);
    EXPECT_EQ(inner.subFootages[0].id, CVxString("x"));
    EXPECT_EQ(inner.subFootages[0].clipUses.size(), 1u);
    EXPECT_EQ(desc.footageMap.count(CVxString(".")), 0u);
    EXPECT_EQ(desc.footageMap.count(CVxString("../elsewhere")), 0u);
    EXPECT_NE(log.find("names itself"), std::string::npos) << log;
    EXPECT_NE(log.find("leaves the template folder: ../elsewhere"), std::string::npos) << log;
}

} // namespace

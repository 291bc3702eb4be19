/*
 * Checks how a parsed template description becomes a timeline: its tracks, clips, transitions,
 * settings and nested templates. Each test writes a template folder, parses it into a description,
 * builds that with options and inspects the timeline and often the log. The description is an
 * input and an output, because the build stores fitted trims in it. Clips whose file cannot be
 * used are left out while the rest is built, so later clips move to lower indexes; a wrong kind of
 * template gives no timeline at all.
 */
#include "TemplateTimelineTesting.h"

#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BuilderTest = TemplateTimelineTest;

// Listing a footage does not require its file: tests copy just the media they need, and a footage
// no clip uses may lack one.
const char kFootages[] = "<footage id='f1' name='clip.mp4' type='video'/><footage id='f2' name='still.png' type='image'/>"
                         "<footage id='f3' name='tone.m4a' type='audio'/>";

// Covers the settings that are carried over directly and those kept as string attachments on the
// clips. The second video clip leaves out nearly every attribute, so it also shows the values used
// when nothing is given.
TEST_F(BuilderTest, TracksClipsAndTransitionsTakeTheTemplatesSettingsAndBookkeeping)
{
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack volume='0.5'><videos>"
        "<video source='f1' inPoint='0' outPoint='2000000' trimIn='1000000' trimOut='3000000' clipGroup='g1'"
        " displayName='First' volume='0.75' volumeType='1' bestSeekTime='7' ZVTemplate-CurveSpeedType='ramp'"
        " rawImgWidth='1920' rawImgHeight='1080' blendingMode='multiply' wrapMode='repeat'/>"
        "<video source='f2' inPoint='2000000' outPoint='4000000'/></videos>"
        "<transitions><transition srcIndex='0' defName='Fade' duration='500000' matchMode='1' displayName='Cut'/>"
        "</transitions></videoTrack></videoTracks>"
        "<audioTracks><audioTrack volume='0.25'><audios><audio source='f3' inPoint='0' outPoint='3000000'"
        " trimOut='3000000' clipGroup='a1' volumeType='2' displayName='Music'/></audios></audioTrack></audioTracks>",
        kFootages, { "clip.mp4", "still.png", "tone.m4a" });
    // Not const, since the build changes the trims in it; the still's check below reads them back.
    SVxTemplateDesc desc = parsed("tpl");
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc);
    ASSERT_NE(timeline.get(), nullptr);
    EXPECT_NE(context->findTimelineInfo(timeline.get()), nullptr);
    EXPECT_EQ(timeline->videoSettings().width, 640u);
    EXPECT_EQ(timeline->videoSettings().height, 360u);
    EXPECT_EQ(timeline->frameRate().num, 25);
    EXPECT_EQ(timeline->audioSettings().sampleRate, 44100);
    ASSERT_EQ(timeline->videoTrackCount(), 1u);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
    float left = 0;
    float right = 0;
    track->getVolumeGain(&left, &right);
    // A track has one volume and no channel type, so 0.5 goes to both sides.
    EXPECT_EQ(left, 0.5f);
    EXPECT_EQ(right, 0.5f);
    ASSERT_EQ(track->getClipCount(), 2u);

    auto* first = dynamic_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFilePath().toStdString(), home.bytesOf("tpl/clip.mp4"));
    EXPECT_EQ(first->getTrimIn(), 1 * kSecond);
    EXPECT_EQ(first->getTrimOut(), 3 * kSecond);
    first->getVolumeGain(&left, &right);
    // volumeType 1 puts the volume on the left channel alone: 0.75 becomes 0.75 and 0. The music
    // clip below has type 2 and gets the opposite.
    EXPECT_EQ(left, 0.75f);
    EXPECT_EQ(right, 0.0f);
    // The blending and wrap names in the XML arrive as numbers: multiply as 1 and repeat as 2.
    EXPECT_EQ(first->getBlendingMode(), 1);
    EXPECT_EQ(first->getWrapMode(), 2);
    EXPECT_FALSE(first->isPropertyVideoFxEnabled());
    // Attachment names differ from the XML attributes: clipGroup is kept under FxGroup, and
    // rawImgWidth under ClipRawWidth. Numbers are kept as text.
    EXPECT_EQ(attachment(*first, "ZVTemplate-FxGroup"), "g1");
    EXPECT_EQ(attachment(*first, "ZVTemplate-DisplayName"), "First");
    EXPECT_EQ(attachment(*first, "ZVTemplate-BestSeekTime"), "7");
    EXPECT_EQ(attachment(*first, "ZVTemplate-VolumeType"), "1");
    EXPECT_EQ(attachment(*first, "ZVTemplate-CurveSpeedType"), "ramp");
    EXPECT_EQ(attachment(*first, "ZVTemplate-ClipRawWidth"), "1920");
    EXPECT_EQ(attachment(*first, "ZVTemplate-ClipRawHeight"), "1080");

    // A still's trim out of 0 becomes the length of its place; its fitted trim goes back into the
    // description.
    CVxProjClip* still = track->getClipByIndex(1);
    EXPECT_EQ(still->getInPoint(), 2 * kSecond);
    EXPECT_EQ(still->getTrimOut() - still->getTrimIn(), 2 * kSecond);
    EXPECT_EQ(desc.videoTracks[0].clips[1].trimOut, 2 * kSecond);
    // Without the attribute the seek time is still attached, as -1, while a missing group or
    // display name reads as an empty string.
    EXPECT_EQ(attachment(*still, "ZVTemplate-BestSeekTime"), "-1");
    EXPECT_EQ(attachment(*still, "ZVTemplate-FxGroup"), "");
    EXPECT_EQ(attachment(*still, "ZVTemplate-DisplayName"), "");

    // A transition is found by the index of the clip before it, so 0 is the one between the video
    // and the still.
    CVxProjTransition* transition = track->getTransitionBySourceClipIndex(0);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getDuration(), 500000);
    EXPECT_EQ(attachment(*transition, "ZVTemplate-DisplayName"), "Cut");

    ASSERT_EQ(timeline->audioTrackCount(), 1u);
    CVxProjAudioTrack* audio = timeline->getAudioTrackByIndex(0);
    ASSERT_EQ(audio->getClipCount(), 1u);
    CVxProjClip* music = audio->getClipByIndex(0);
    EXPECT_EQ(music->getFilePath().toStdString(), home.bytesOf("tpl/tone.m4a"));
    EXPECT_EQ(music->getTrimOut(), 3 * kSecond);
    music->getVolumeGain(&left, &right);
    // The audio clip gives no volume, so it counts as 1; type 2 then leaves the left channel
    // silent and puts all of it on the right.
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 1.0f);
    EXPECT_EQ(attachment(*music, "ZVTemplate-FxGroup"), "a1");
    EXPECT_EQ(attachment(*music, "ZVTemplate-DisplayName"), "Music");
    EXPECT_EQ(attachment(*music, "ZVTemplate-VolumeType"), "2");
}

// Three clips cover the three choices of file: the replacement, its reversed version for a clip
// with needReverse, and the template's own file for a footage without a replacement.
TEST_F(BuilderTest, ReplacementsPlayInPlaceOfTheFootageAndFitTheirTrimToTheFile)
{
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack><videos>"
        "<video source='f1' inPoint='0' outPoint='2000000' trimIn='1000000' trimOut='3000000'/>"
        "<video source='f1' inPoint='2000000' outPoint='3000000' trimIn='1000000' trimOut='2000000' needReverse='1'/>"
        "<video source='f2' inPoint='3000000' outPoint='4000000'/></videos></videoTrack></videoTracks>",
        kFootages, { "clip.mp4", "still.png" });
    SVxTemplateDesc desc = parsed("tpl");
    SVxTemplateBuildOptions options;
    const CVxString shortClip = CVxString::fromUtf8(mediaPath("short.mp4").c_str());
    const CVxString reversed = CVxString::fromUtf8(mediaPath("clip.mp4").c_str());
    // The forward and the reversed entry name different files, so the path of a built clip shows
    // which of them was taken.
    options.footages.emplace(CVxString("f1"), SVxTemplateFootageFiles { CVxString("f1"), shortClip, reversed });
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc, options);
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
    ASSERT_EQ(track->getClipCount(), 3u);
    // 1 s to 3 s does not fit into the 2-second replacement: the window ends at its end.
    EXPECT_EQ(track->getClipByIndex(0)->getFilePath(), shortClip);
    // The window keeps its length of 2 s and moves back by 1 s, from 1 s to 3 s to 0 s to 2 s,
    // instead of being cut to 1 s.
    EXPECT_EQ(track->getClipByIndex(0)->getTrimIn(), 0);
    EXPECT_EQ(track->getClipByIndex(0)->getTrimOut(), 2 * kSecond);
    EXPECT_EQ(track->getClipByIndex(1)->getFilePath(), reversed);
    // The window of 1 s to 2 s fits the longer reversed file, so it is not moved.
    EXPECT_EQ(track->getClipByIndex(1)->getTrimIn(), 1 * kSecond);
    EXPECT_EQ(track->getClipByIndex(2)->getFilePath().toStdString(), home.bytesOf("tpl/still.png"));
}

// Four clips fail in different ways: a footage id that is not listed, a footage without a name, a
// name with no file behind it, and a name that leads out of the template's folder. Only the fifth
// can play, and the transitions that cannot be added do not stop the build either.
TEST_F(BuilderTest, ClipsThatFindNoFileAreLeftOutAndTheRestIsBuilt)
{
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack><videos>"
        "<video source='missing' inPoint='0' outPoint='1000000'/>"
        "<video source='empty' inPoint='0' outPoint='1000000'/>"
        "<video source='broken' inPoint='0' outPoint='1000000'/>"
        "<video source='outside' inPoint='0' outPoint='1000000'/>"
        "<video source='f1' inPoint='0' outPoint='1000000'/></videos>"
        "<transitions><transition srcIndex='0' defType='wipe' defName='Odd'/></transitions></videoTrack></videoTracks>"
        "<audioTracks><audioTrack><audios><audio source='nothing'/></audios>"
        "<transitions><transition srcIndex='0' defType='package' defName='Swoosh'/></transitions></audioTrack>"
        "</audioTracks>",
        std::string(kFootages)
            + "<footage id='empty'/><footage id='broken' name='none.mp4'/><footage id='outside' name='../clip.mp4'/>",
        { "clip.mp4" });
    // Puts a real clip.mp4 beside the template's folder, so that the outside footage does name an
    // existing file. Without it that clip would be dropped merely for a missing file, and the
    // folder rule would go untested.
    writeTemplate(".", "", "", "", { "clip.mp4" });
    SVxTemplateDesc desc = parsed("tpl");
    std::string log;
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc, {}, &log);
    ASSERT_NE(timeline.get(), nullptr);
    // The surviving clip was fifth in the XML but is found at index 0, as the dropped clips leave
    // no gap in the numbering.
    ASSERT_EQ(timeline->getVideoTrackByIndex(0)->getClipCount(), 1u);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0)->getClipByIndex(0)->getFilePath().toStdString(),
        home.bytesOf("tpl/clip.mp4"));
    // The audio track is still made although its only clip was left out.
    EXPECT_EQ(timeline->getAudioTrackByIndex(0)->getClipCount(), 0u);
    EXPECT_NE(log.find("Failed to find video footage: missing"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to get av file info: " + home.bytesOf("tpl/none.mp4")), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to find audio footage: nothing"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to add video transition: Odd"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to add audio transition: Swoosh"), std::string::npos) << log;
    // A footage that names no file leaves its clip out without a word, and none fails as a whole.
    EXPECT_EQ(log.find("footage: empty"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to add video clip"), std::string::npos) << log;
}

// With web footage allowed, an address in realFileName is used as it stands. A realFileName that
// is a plain name is looked up in the base folder and goes before the footage's name, which here
// has no file.
TEST_F(BuilderTest, WebFootageIsTakenByAddressOrInsideTheBaseFolder)
{
    writeTemplate("tpl", "type='project'",
        "<videoTracks><videoTrack><videos><video source='web' inPoint='0' outPoint='1000000'/>"
        "<video source='local' inPoint='1000000' outPoint='2000000'/></videos></videoTrack></videoTracks>",
        "<footage id='web' name='clip.mp4' realFileName='http://127.0.0.1:9/none.mp4'/>"
        "<footage id='local' name='ignored.mp4' realFileName='clip.mp4'/>",
        {});
    writeTemplate("media", "", "", "", { "clip.mp4" });
    SVxTemplateDesc desc = parsed("tpl");
    // The resource folder becomes the base for footage files. No media was copied into the
    // template's own folder, so a clip can only be found here.
    desc.setResourceDir(CVxString::fromUtf8(home.bytesOf("media").c_str()));
    SVxTemplateBuildOptions options;
    options.expectedKind = SVxTemplateDesc::TypeProject;
    options.allowWebFootage = true;
    std::string log;
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc, options, &log);
    ASSERT_NE(timeline.get(), nullptr);
    // The address goes to the probe unchanged; nothing answers there.
    EXPECT_NE(log.find("Failed to get av file info: http://127.0.0.1:9/none.mp4"), std::string::npos) << log;
    // The web clip is dropped once its probe fails, which leaves the local clip at index 0.
    ASSERT_EQ(timeline->getVideoTrackByIndex(0)->getClipCount(), 1u);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0)->getClipByIndex(0)->getFilePath().toStdString(),
        home.bytesOf("media/clip.mp4"));
}

// A project opened from its folder: web footage plays the copy downloaded there under the
// address's file name when nothing has the name given for its stream; a file of that name wins.
TEST_F(BuilderTest, DownloadedWebFootagePlaysFromTheResourceFolder)
{
    // Each footage takes another route. The first has no file called 100, so the address's last
    // part without its query, clip.mp4, is tried. The second has a file of its own name, so
    // other.mp4 is not needed. The third has neither 101 nor gone.mp4.
    writeTemplate("tpl", "type='project'",
        "<videoTracks><videoTrack><videos><video source='downloaded' inPoint='0' outPoint='1000000'/>"
        "<video source='named' inPoint='1000000' outPoint='2000000'/>"
        "<video source='absent' inPoint='2000000' outPoint='3000000'/></videos></videoTrack></videoTracks>",
        "<footage id='downloaded' name='100' realFileName='https://127.0.0.1:9/b/resource_video/clip.mp4?sig=1'/>"
        "<footage id='named' name='clip.mp4' realFileName='https://127.0.0.1:9/b/resource_video/other.mp4'/>"
        "<footage id='absent' name='101' realFileName='https://127.0.0.1:9/b/resource_video/gone.mp4'/>",
        {});
    writeTemplate("media", "", "", "", { "clip.mp4" });
    SVxTemplateDesc desc = parsed("tpl");
    desc.setResourceDir(CVxString::fromUtf8(home.bytesOf("media").c_str()));
    // allowWebFootage is not set here, unlike in the test before, so footage has to come from the
    // folder.
    SVxTemplateBuildOptions options;
    options.expectedKind = SVxTemplateDesc::TypeProject;
    std::string log;
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc, options, &log);
    ASSERT_NE(timeline.get(), nullptr);
    ASSERT_EQ(timeline->getVideoTrackByIndex(0)->getClipCount(), 2u) << log;
    // Both clips end at the same file, the first through the address's file name and the second
    // through its own name.
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_EQ(timeline->getVideoTrackByIndex(0)->getClipByIndex(i)->getFilePath().toStdString(),
            home.bytesOf("media/clip.mp4"));
    // The failure names the footage's own name, 101, and not the file name taken from the address.
    EXPECT_NE(log.find("Failed to get av file info: " + home.bytesOf("media/101")), std::string::npos) << log;
    EXPECT_EQ(log.find("127.0.0.1"), std::string::npos) << "nothing is fetched: " << log;
}

// The kind has to match in both directions: a project is refused where a normal template is
// expected, and the other way round. A theme is refused even when the caller asks for a theme.
TEST_F(BuilderTest, OnlyTheKindTheCallerAsksForBuilds)
{
    const struct {
        const char* root;
        int expectedKind;
        const char* message;
    } cases[] = {
        { "type='theme'", SVxTemplateDesc::TypeNormal, "This template is a theme!" },
        { "type='theme'", SVxTemplateDesc::TypeTheme, "This template is a theme!" },
        { "type='project'", SVxTemplateDesc::TypeNormal, "This template's type is invalid!" },
        { "", SVxTemplateDesc::TypeProject, "This template's type is invalid!" },
    };
    for (const auto& item : cases) {
        // Every case writes over the same folder, so the description has to be parsed again for
        // each.
        writeTemplate("tpl", item.root, "", "");
        SVxTemplateDesc desc = parsed("tpl");
        SVxTemplateBuildOptions options;
        options.expectedKind = item.expectedKind;
        std::string log;
        EXPECT_EQ(build(desc, options, &log).get(), nullptr) << item.root;
        EXPECT_NE(log.find(item.message), std::string::npos) << item.root << ": " << log;
    }
}

// A frame rate or audio format in the options replaces the template's, whereas creation flags from
// both sides are kept.
TEST_F(BuilderTest, CallerSettingsOverrideTheTemplatesAndFlagsAddUp)
{
    writeTemplate("tpl", "", "", "");
    SVxTemplateDesc desc = parsed("tpl");
    // The two flag values share no bit, so 0x1 from the description and 0x4 from the options must
    // give 0x5; losing either side would show.
    desc.creationFlags = 0x1;
    SVxTemplateBuildOptions options;
    options.flags = 0x4;
    options.frameRate = SVxRational { 30000, 1001 };
    options.audio = SVxProjAudioSettings { 48000, 1, 2 };
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc, options);
    ASSERT_NE(timeline.get(), nullptr);
    EXPECT_EQ(timeline->frameRate().num, 30000);
    // Both terms are compared, so 30000/1001 has to survive exactly and not as a rounded 29.97.
    EXPECT_EQ(timeline->frameRate().den, 1001);
    EXPECT_EQ(timeline->audioSettings().sampleRate, 48000);
    EXPECT_EQ(timeline->creationFlags(), 0x5);
}

// A timeline clip's source is a folder relative to the template, not a footage id. Two of the
// three clips lead back to the template itself, once as the folder and once by way of its parent;
// building them would nest without end.
TEST_F(BuilderTest, TimelineClipsPlayTheirNestedTemplateAndNeverTheirOwnFolder)
{
    writeTemplate("tpl/inner", "", "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='3000000'"
                                   " trimOut='3000000'/></videos></videoTrack></videoTracks>",
        "<footage id='f1' name='clip.mp4'/>", { "clip.mp4" });
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack><videos>"
        "<video source='inner' isTimelineClip='true' inPoint='0' outPoint='2000000' trimIn='500000'"
        " trimOut='2500000'/>"
        "<video source='.' isTimelineClip='true' inPoint='2000000' outPoint='3000000' trimOut='1000000'/>"
        "<video source='../tpl' isTimelineClip='true' inPoint='3000000' outPoint='4000000' trimOut='1000000'/>"
        "</videos></videoTrack></videoTracks>",
        "");
    SVxTemplateDesc desc = parsed("tpl");
    std::string log;
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc, {}, &log);
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
    // Both clips that refer back are left out, however the path is spelled, and the nested one
    // stays.
    ASSERT_EQ(track->getClipCount(), 1u) << log;
    CVxProjClip* clip = track->getClipByIndex(0);
    ASSERT_TRUE(clip->hasChildTimeline());
    // The nested template's window is kept as written.
    EXPECT_EQ(clip->getTrimIn(), 500000);
    // The window of 0.5 s to 2.5 s lies inside the inner template's 3 s and fills the clip's 2 s
    // place, so there is nothing to refit.
    EXPECT_EQ(clip->getTrimOut(), 2500000);
    CVxProjTimeline* child = clip->childTimeline();
    // The context has to know the nested timeline as well as the outer one.
    EXPECT_NE(context->findTimelineInfo(child), nullptr);
    ASSERT_EQ(child->getVideoTrackByIndex(0)->getClipCount(), 1u);
    // The inner footage is looked up in the inner template's folder; the outer folder was given no
    // media of its own.
    EXPECT_EQ(child->getVideoTrackByIndex(0)->getClipByIndex(0)->getFilePath().toStdString(),
        home.bytesOf("tpl/inner/clip.mp4"));
    EXPECT_NE(log.find("Template timeline clip repeats or nests too deep: ."), std::string::npos) << log;
}

} // namespace

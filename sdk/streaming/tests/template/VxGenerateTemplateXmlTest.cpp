/*
 * Builds timelines from template text, exports them as templates again and compares what the
 * reader makes of the result with the description they came from. Data runs from writeTemplate
 * through parsed and build to a timeline, then through the asset package manager into the folder
 * out and through parsed once more. Footage clips get their attachments from markFootage between
 * build and export, because the checks look for those ids, names and types afterwards. The tests
 * cover the fields of clips and tracks, the places of tracks and slots, and the kind of template
 * written.
 */
#include "TemplateTimelineTesting.h"

#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxAssetPackageManager.h"
#include "NumericLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A template built into a timeline, marked as the application marks its footages, written back
// and read again.
class GenerateTemplateTest : public TemplateTimelineTest {
protected:
    // The id set here is expected back both as the clip's source and as the key in footageMap, and
    // the type word as the footage's type. The calls belong after build and before the export.
    static void markFootage(CVxProjClip& clip, const char* id, const char* name, const char* type)
    {
        clip.setTemplateAttachment(CVxString("ZVTemplate-FootageId"), CVxString(id));
        clip.setTemplateAttachment(CVxString("ZVTemplate-FootageName"), CVxString(name));
        clip.setTemplateAttachment(CVxString("ZVTemplate-FootageType"), CVxString(type));
        clip.setTemplateAttachment(CVxString("ZVTemplate-FootageCanReplace"), CVxString("true"));
    }
};

TEST_F(GenerateTemplateTest, ATimelineWrittenAsTemplateReadsBackToItsDescription)
{
    // The nested template lives in a folder inside tpl, and the outer template reaches it by that
    // folder's name, inner. Its one clip lasts 1000000, the same as the place and the trimOut of
    // the timeline clip that plays it.
    writeTemplate("tpl/inner", "", "<videoTracks><videoTrack><videos><video source='n1' inPoint='0' outPoint='1000000'"
                                   " trimOut='1000000'/></videos></videoTrack></videoTracks>",
        "<footage id='n1' name='clip.mp4'/>", { "clip.mp4" });
    // The first clip plays 1000000 to 3000000 of its file at speed 1, which fills its place from 0
    // to 2000000. The timeline clip starts right there, so the transition that names clip 0 by
    // srcIndex has a clip on either side.
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack volume='0.5'><videos>"
        "<video source='f1' inPoint='0' outPoint='2000000' trimIn='1000000' trimOut='3000000' clipGroup='g'"
        " displayName='First' volume='0.75' volumeType='2' speed='1' audioFadeInDuration='5000' extraRotation='90'"
        " blendingMode='screen' wrapMode='repeat' bestSeekTime='7' ZVTemplate-CurveSpeedType='ramp'>"
        "<videoFxs><videoFx defName='Box Blur' intensity='0.5' zValue='2'/></videoFxs>"
        "<positioner scaleX='2' bgMode='blur' bgBlurRadius='9'/></video>"
        "<video source='inner' isTimelineClip='true' inPoint='2000000' outPoint='3000000' trimOut='1000000'/>"
        "</videos><transitions><transition srcIndex='0' defName='Fade' duration='500000' matchMode='1'"
        " displayName='Cut'/></transitions></videoTrack></videoTracks>"
        "<audioTracks><audioTrack volume='0.25'><audios><audio source='f2' inPoint='0' outPoint='3000000'"
        " trimOut='3000000' clipGroup='a' fadeOutDuration='1000' displayName='Music'/></audios></audioTrack>"
        "</audioTracks><watermark sceneWidth='640' sceneHeight='360' imageName='still.png' imgWidth='64'"
        " imgHeight='48' tx='10' ty='-20' opacity='0.5'/>",
        "<footage id='f1' name='clip.mp4' type='video'/><footage id='f2' name='tone.m4a' type='audio'/>",
        { "clip.mp4", "tone.m4a", "still.png" });
    // build takes the description by non-const reference, so original cannot be const, and the
    // checks below compare with it as build left it.
    SVxTemplateDesc original = parsed("tpl");
    const CVxRefPtr<CVxProjTimeline> timeline = build(original);
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
    ASSERT_EQ(track->getClipCount(), 2u);
    // Only the two footage clips are marked. The timeline clip at index 1 gets no mark from this
    // test, and its slot name comes out of the export.
    markFootage(*track->getClipByIndex(0), "f1", "clip.mp4", "video");
    markFootage(*timeline->getAudioTrackByIndex(0)->getClipByIndex(0), "f2", "tone.m4a", "audio");

    // Each round exports the same timeline into the same folder, so the German round writes over
    // the files of the C round. A German locale prints 0.5 with a comma, and a writer or reader
    // that followed it would lose the fractions compared below.
    for (const ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        UseNumericLocale(locale);
        SCOPED_TRACE(NumericLocaleName(locale));
        const CVxString out = CVxString::fromUtf8(home.bytesOf("out").c_str());
        ASSERT_TRUE(context->getAssetPackageManager()->exportTemplateInfo(timeline.get(), 1, out));
        // The helper serves for its copying here: clip.mp4 lands in out/media, after the export
        // and before out is read.
        writeTemplate("out/media", "", "", "", { "clip.mp4" });
        const SVxTemplateDesc back = parsed("out");

        EXPECT_EQ(back.templateType, SVxTemplateDesc::TypeNormal);
        EXPECT_EQ(back.width, 640);
        EXPECT_EQ(back.height, 360);
        EXPECT_EQ(back.fpsNumerator, 25);
        EXPECT_EQ(back.sampleRate, original.sampleRate);
        EXPECT_EQ(back.watermark, original.watermark);
        ASSERT_EQ(back.videoTracks.size(), 1u);
        // Comparing floats exactly works because 0.5, 0.25 and 0.75 have exact binary forms; a
        // value such as 0.1 would not survive a mix of float and double that way.
        EXPECT_EQ(back.videoTracks[0].volume, 0.5f);
        EXPECT_EQ(back.videoTracks[0].transitions, original.videoTracks[0].transitions);
        ASSERT_EQ(back.videoTracks[0].clips.size(), 2u);
        const SVxTemplateClipDesc& clip = back.videoTracks[0].clips[0];
        // built is the description the timeline came from, not the timeline, so a field lost while
        // building shows up as a difference just like one lost while writing.
        const SVxTemplateClipDesc& built = original.videoTracks[0].clips[0];
        EXPECT_EQ(clip.source, CVxString("f1"));
        EXPECT_EQ(clip.trimIn, built.trimIn);
        EXPECT_EQ(clip.trimOut, built.trimOut);
        EXPECT_EQ(clip.outPoint, built.outPoint);
        EXPECT_EQ(clip.volume, built.volume);
        EXPECT_EQ(clip.volumeType, built.volumeType);
        EXPECT_EQ(clip.speed, built.speed);
        EXPECT_EQ(clip.audioFadeInDuration, built.audioFadeInDuration);
        EXPECT_EQ(clip.extraRotation, built.extraRotation);
        EXPECT_EQ(clip.blendingMode, built.blendingMode);
        EXPECT_EQ(clip.wrapMode, built.wrapMode);
        EXPECT_EQ(clip.clipGroup, built.clipGroup);
        EXPECT_EQ(clip.displayName, built.displayName);
        EXPECT_EQ(clip.bestSeekTime, built.bestSeekTime);
        EXPECT_EQ(clip.curveSpeedType, built.curveSpeedType);
        ASSERT_EQ(clip.videoFxs.size(), 1u);
        EXPECT_EQ(clip.videoFxs[0].defName, CVxString("Box Blur"));
        EXPECT_EQ(clip.videoFxs[0].zValue, 2);
        EXPECT_EQ(clip.positioner.scaleX, 2.0f);
        EXPECT_EQ(clip.positioner.bgMode, CVxString("blur"));
        EXPECT_EQ(clip.positioner.bgBlurRadius, 9.0f);
        // The timeline clip's own timeline became a nested template, which the reader follows.
        const SVxTemplateClipDesc& nested = back.videoTracks[0].clips[1];
        EXPECT_TRUE(nested.isTimelineClip);
        // The clip went in with the source inner and comes back under a generated name whose 0-1
        // matches its place, track 0 and clip 1. The old folder name is not kept.
        EXPECT_EQ(nested.source, CVxString("timelineClip-0-1"));
        EXPECT_EQ(nested.trimOut, 1000000);
        ASSERT_TRUE(back.footageMap.count(CVxString("timelineClip-0-1")));

        ASSERT_EQ(back.audioTracks.size(), 1u);
        EXPECT_EQ(back.audioTracks[0].volume, 0.25f);
        ASSERT_EQ(back.audioTracks[0].clips.size(), 1u);
        const SVxTemplateAudioClipDesc& music = back.audioTracks[0].clips[0];
        EXPECT_EQ(music.source, CVxString("f2"));
        EXPECT_EQ(music.trimOut, 3000000);
        EXPECT_EQ(music.fadeOutDuration, 1000);
        EXPECT_EQ(music.clipGroup, CVxString("a"));
        EXPECT_EQ(music.displayName, CVxString("Music"));

        // The timeline clip's slot, named after its folder, links like a footage.
        ASSERT_EQ(back.footageIds.size(), 3u);
        // The three ids are f1, f2 and timelineClip-0-1. A lookup with at throws when the id is
        // missing, which fails the test instead of yielding a default footage.
        const SVxTemplateFootageDesc& footage = back.footageMap.at(CVxString("f1"));
        EXPECT_EQ(footage.name, CVxString("clip.mp4"));
        EXPECT_EQ(footage.type, VxTemplateFootageVideo);
        EXPECT_TRUE(footage.canReplace);
        EXPECT_EQ(back.footageMap.at(CVxString("f2")).type, VxTemplateFootageAudio);
    }
    // Puts the C locale back so that tests running later in the same process do not start under
    // the German one.
    UseNumericLocale(ENumericLocale::C);
}

// Where each slot's clips and each track caption stand: "id@track.clip", in the reader's order.
std::vector<std::string> placesOf(SVxTemplateDesc& desc)
{
    std::vector<std::string> places;
    for (const auto& [id, footage] : desc.footageMap) {
        for (const SVxTemplateClipInfo& use : footage.clipUses)
            places.push_back(id.toStdString() + "@" + std::to_string(use.trackIndex) + "." + std::to_string(use.clipIndex));
    }
    std::vector<SVxTemplateCaptionDesc> captions;
    desc.getCaptions(captions);
    for (const SVxTemplateCaptionDesc& caption : captions)
        places.push_back(caption.text.toStdString() + "@" + std::to_string(caption.trackIndex));
    return places;
}

// Track 0 is an ordinary track of the template: nothing is added under it when it is built, and
// nothing is left out when it is written, so an empty track and the tracks above stay put.
TEST_F(GenerateTemplateTest, ATemplateOfSeveralTracksWritesBackWithItsTracksAndSlotsInPlace)
{
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack><videos><video source='a' inPoint='0' outPoint='1000000' trimOut='1000000'/>"
        "</videos></videoTrack><videoTrack/><videoTrack volume='0.5'><videos>"
        "<video source='b' inPoint='0' outPoint='1000000' trimOut='1000000'/>"
        "<video source='a' inPoint='1000000' outPoint='2000000' trimIn='2000000' trimOut='3000000'/></videos>"
        "<captions><caption defType='style' text='Title' inPoint='0' duration='1000000'/></captions>"
        "</videoTrack></videoTracks><audioTracks><audioTrack><audios><audio source='s' inPoint='0'"
        " outPoint='2000000' trimOut='2000000'/></audios></audioTrack></audioTracks>",
        "<footage id='a' name='clip.mp4' type='video'/><footage id='b' name='still.png' type='image'/>"
        "<footage id='s' name='tone.m4a' type='audio'/>",
        { "clip.mp4", "still.png", "tone.m4a" });
    SVxTemplateDesc original = parsed("tpl");
    const CVxRefPtr<CVxProjTimeline> timeline = build(original);
    ASSERT_NE(timeline.get(), nullptr);
    ASSERT_EQ(timeline->videoTrackCount(), original.videoTracks.size());
    // Every clip marked with the footage of its place, as the application marks them.
    for (std::uint32_t i = 0; i < timeline->videoTrackCount(); ++i) {
        CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(i);
        // The inner loop pairs clip j of the built track with clip j of the description, which
        // holds only while both have the same number of clips. The empty track 1 passes with 0 and
        // 0.
        ASSERT_EQ(track->getClipCount(), original.videoTracks[i].clips.size()) << i;
        for (std::uint32_t j = 0; j < track->getClipCount(); ++j) {
            const CVxString& id = original.videoTracks[i].clips[j].source;
            // The strings made by toStdString live until the end of this statement, so the
            // pointers stay valid throughout the call. The video tracks use only a and b, so
            // whatever is not a is the image.
            markFootage(*track->getClipByIndex(j), id.toStdString().c_str(),
                original.footageMap.at(id).name.toStdString().c_str(), id == CVxString("a") ? "video" : "image");
        }
    }
    markFootage(*timeline->getAudioTrackByIndex(0)->getClipByIndex(0), "s", "tone.m4a", "audio");

    const CVxString out = CVxString::fromUtf8(home.bytesOf("out").c_str());
    ASSERT_TRUE(context->getAssetPackageManager()->exportTemplateInfo(timeline.get(), 1, out));
    SVxTemplateDesc back = parsed("out");

    ASSERT_EQ(back.videoTracks.size(), 3u);
    EXPECT_TRUE(back.videoTracks[1].clips.empty());
    EXPECT_EQ(back.videoTracks[2].volume, 0.5f);
    ASSERT_EQ(back.audioTracks.size(), 1u);
    EXPECT_EQ(back.footageIds, original.footageIds);
    // The literal list fixes the places themselves; the comparison after it shows that the
    // original description yields the same ones.
    EXPECT_EQ(placesOf(back), std::vector<std::string>({ "a@0.0", "a@2.1", "b@2.0", "s@0.0", "Title@2" }));
    EXPECT_EQ(placesOf(back), placesOf(original));
}

TEST_F(GenerateTemplateTest, ProjectsAndThemesNameTheirKindAndEmptyTimelinesStayBare)
{
    writeTemplate("tpl", "", "", "");
    SVxTemplateDesc original = parsed("tpl");
    const CVxRefPtr<CVxProjTimeline> timeline = build(original);
    ASSERT_NE(timeline.get(), nullptr);
    CVxAssetPackageManager& manager = *context->getAssetPackageManager();
    const CVxString out = CVxString::fromUtf8(home.bytesOf("out").c_str());
    const CVxString file = CVxString::fromUtf8(home.bytesOf("out/template.xml").c_str());
    // writeTemplateDescription takes the file to write, while exportTemplateInfo takes the folder.
    // The last argument, true, is what gives the project kind.
    ASSERT_TRUE(manager.writeTemplateDescription(timeline.get(), file, true));
    SVxTemplateDesc back = parsed("out");
    EXPECT_EQ(back.templateType, SVxTemplateDesc::TypeProject);
    EXPECT_TRUE(back.footageMap.empty());
    EXPECT_TRUE(back.videoTracks.empty());
    // From here on the timeline itself is marked as a theme. The mark is still there for the last
    // export below, where the project argument outranks it.
    timeline->setTemplateAttachment(CVxString("ZVTemplate-isThemePackage"), CVxString("1"));
    ASSERT_TRUE(manager.exportTemplateInfo(timeline.get(), 4, out));
    SVxTemplateDesc nine;
    // The description is loaded for the same value, 4, that the export was given, not through
    // parsed.
    ASSERT_TRUE(nine.loadTemplateForAspectRatio(out, 4));
    EXPECT_EQ(nine.templateType, SVxTemplateDesc::TypeTheme);
    // A project export of a theme stays a project.
    ASSERT_TRUE(manager.writeTemplateDescription(timeline.get(), file, true));
    EXPECT_EQ(parsed("out").templateType, SVxTemplateDesc::TypeProject);
}

} // namespace

/*
 * Checks how captions, compound captions and stickers on a clip, a track and the timeline are
 * built from a template, and how they come back after an export. The fixture first installs one
 * sticker package and one compound caption package on disk, since the templates refer to them by
 * id. Most tests pass XML fragments to buildWith and compare the built items with the written
 * attributes; one edits the parsed description before building. The round-trip test exports the
 * timeline to a second folder, parses that and compares the two descriptions.
 */
#include "TemplateTimelineTesting.h"

#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxProjClipCaption.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const char kStickerId[] = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";
const char kCompoundId[] = "7D1B2C3D-0000-4E5F-8A9B-0123456789AB";

// A template of one 4-second clip whose track and timeline carry the items given, with a sticker
// package and a compound caption package of two captions installed.
class ItemsTest : public TemplateTimelineTest {
protected:
    // The base class goes first because it creates the context, whose package manager decides
    // where the package folders lie.
    void SetUp() override
    {
        TemplateTimelineTest::SetUp();
        const std::string sticker = installedFolder(VxAssetTypeAnimatedSticker, kStickerId);
        // The stream is a temporary, closed at the end of the statement, so info.json is complete
        // on disk before the manager is asked for the package.
        std::ofstream(sticker + "/info.json") << "{\"uuid\": \"" << kStickerId
                                              << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
                                              << "\"supportedAspectRatio\": \"16v9\"}";
        // Asked for by id after its info.json is written. A null here means the package was not
        // accepted, and the sticker tests could not mean anything.
        CVxAnimatedStickerAssetPackage* package
            = context->getAssetPackageManager()->getAnimatedStickerPackage(CVxString(kStickerId));
        ASSERT_NE(package, nullptr);
        // The package itself says where its storyboard file belongs, so this file can only be
        // written once the package has been obtained.
        std::ofstream(package->stickerFilePath(1).toStdString())
            << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.caf\" width=\"200\" "
               "height=\"100\"/></storyboard>";
        // The two captions are listed with render orders 2 and 1, so drawing order and listing
        // order differ in this package.
        const std::string compound = installedFolder(VxAssetTypeCompoundCaption, kCompoundId);
        std::ofstream(compound + "/info.json")
            << "{\"uuid\": \"" << kCompoundId << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
            << "\"supportedAspectRatio\": \"16v9\", \"captions\": ["
            << "{\"captionStyleFileBaseName\": \"title\", \"placeholderText\": \"Title\", \"renderOrder\": 2}, "
            << "{\"captionStyleFileBaseName\": \"sub\", \"placeholderText\": \"Sub\", \"renderOrder\": 1}]}";
        // The file names must match the captionStyleFileBaseName values above: title.xml and
        // sub.xml.
        for (const char* stem : { "title", "sub" })
            std::ofstream(compound + "/" + stem + ".xml")
                << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
                   "clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";
    }

    // Unlike a plain call to build(), this keeps the description in the fixture, where the
    // round-trip test compares it with what was exported. The log goes to the caller's string.
    CVxRefPtr<CVxProjTimeline> buildWith(
        const std::string& clipItems, const std::string& trackItems, const std::string& timelineItems, std::string* log)
    {
        // The trim starts at 1000000 and not at 0, so a time measured from the start of the source
        // would differ from one measured from the start of the clip. The length is still 5000000 -
        // 1000000 = 4000000.
        writeTemplate("tpl", "",
            "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='4000000' trimIn='1000000'"
            " trimOut='5000000'>"
                + clipItems + "</video></videos>" + trackItems + "</videoTrack></videoTracks>" + timelineItems,
            "<footage id='f1' name='clip.mp4'/>", { "clip.mp4", "still.png" });
        desc = parsed("tpl");
        return build(desc, {}, log);
    }

    SVxTemplateDesc desc;
};

TEST_F(ItemsTest, CaptionsOfEveryLevelTakeTheirLookAndBookkeeping)
{
    // Shared by the clip's and the track's caption, so both levels are given the same look and
    // differ only in timing and bookkeeping.
    const std::string look = "font='Serif' fontSize='40' color='1,0,0,1' bold='true' tx='12' ty='-8' scaleX='2'"
                             " rotation='30' opacity='0.5' outline='true' outlineWidth='3' align='right'";
    std::string log;
    // One caption for each level, plus one of an unknown type on the track that must fail without
    // disturbing the rest.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith(
        "<captions><caption defType='style' text='On clip' fillClip='true' replaceId='c' zValue='2' " + look
            + "/></captions>",
        "<captions><caption defType='style' text='On track' inPoint='1000000' duration='2000000' replaceId='t'"
        " fxGroup='g' displayName='Track' bestSeekTime='5' zValue='3' clipAffinity='false' "
            + look + "/><caption defType='other' text='Unknown'/></captions>",
        "<captions><caption defType='modular' text='On timeline' inPoint='0' duration='1000000' replaceId='l'"
        " fxGroup='h'/></captions>",
        &log);
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);

    CVxProjTrackCaption* onTrack = track->getFirstTrackCaption();
    ASSERT_NE(onTrack, nullptr);
    // The caption of unknown type was not added, so nothing follows the first.
    EXPECT_EQ(track->getNextTrackCaption(onTrack), nullptr);
    EXPECT_EQ(onTrack->getText().toStdString(), "On track");
    EXPECT_EQ(onTrack->getInPoint(), 1000000);
    // In point 1000000 plus duration 2000000.
    EXPECT_EQ(onTrack->getOutPoint(), 3000000);
    EXPECT_EQ(onTrack->getZValue(), 3.0f);
    EXPECT_FALSE(onTrack->isClipAffinityEnabled());
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-ReplaceId"), "t");
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-FxGroup"), "g");
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-DisplayName"), "Track");
    // Written as a number but attached as text, like the other bookkeeping values.
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-BestSeekTime"), "5");
    EXPECT_EQ(onTrack->getFontFamily().toStdString(), "Serif");
    // The four numbers of '1,0,0,1' fill the colour in the order written.
    EXPECT_EQ(onTrack->getTextColor(), (SVxColor { 1, 0, 0, 1 }));
    EXPECT_TRUE(onTrack->isBold());
    EXPECT_TRUE(onTrack->isDrawOutline());
    // The word 'right' is held as 2.
    EXPECT_EQ(onTrack->getTextAlignment(), 2);
    EXPECT_FLOAT_EQ(onTrack->getRotationZ(), 30.0f);
    EXPECT_FLOAT_EQ(onTrack->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(onTrack->getOpacity(), 0.5f);
    float x = 0;
    float y = 0;
    onTrack->getCaptionTranslation(&x, &y);
    EXPECT_FLOAT_EQ(x, 12.0f);
    EXPECT_FLOAT_EQ(y, -8.0f);
    // What the template set is the caption's look, not a change the user made over its style.
    EXPECT_FALSE(onTrack->isTextColorChanged());
    EXPECT_NE(log.find("Failed to add track caption: Unknown"), std::string::npos) << log;

    // A clip's caption that fills the clip spans its trimmed length, without group or affinity.
    auto* clip = dynamic_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
    ASSERT_NE(clip, nullptr);
    auto* onClip = dynamic_cast<CVxProjClipCaption*>(clip->getFirstCaption());
    ASSERT_NE(onClip, nullptr);
    EXPECT_EQ(onClip->getText().toStdString(), "On clip");
    EXPECT_EQ(onClip->getInPoint(), 0);
    // fillClip stands in for a written duration: the out point is 5000000 - 1000000, the trimmed
    // length, counted from the clip's own start.
    EXPECT_EQ(onClip->getOutPoint(), 4000000);
    EXPECT_EQ(attachment(*onClip, "ZVTemplate-ReplaceId"), "c");
    // This caption has no bestSeekTime in the XML, and the attachment is still made, with -1.
    EXPECT_EQ(attachment(*onClip, "ZVTemplate-BestSeekTime"), "-1");
    EXPECT_EQ(onClip->getFontFamily().toStdString(), "Serif");

    CVxProjTimelineCaption* onTimeline = timeline->getFirstCaption();
    ASSERT_NE(onTimeline, nullptr);
    // The type 'modular' must reach the caption itself; the two 'style' captions above take the
    // other path.
    EXPECT_TRUE(onTimeline->isModular());
    EXPECT_EQ(onTimeline->getText().toStdString(), "On timeline");
    EXPECT_EQ(attachment(*onTimeline, "ZVTemplate-ReplaceId"), "l");
    EXPECT_EQ(attachment(*onTimeline, "ZVTemplate-FxGroup"), "h");
}

TEST_F(ItemsTest, TimelineListsBuildOnlyTheTimelinesOwnItems)
{
    // Written out here instead of through buildWith, because the description has to be changed
    // between parsing and building. The paired items are alike, so only those changes can make the
    // builder treat them differently.
    writeTemplate("tpl", "",
        "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='4000000'/></videos></videoTrack>"
        "</videoTracks><captions><caption defType='style' text='Own' duration='1000000'/>"
        "<caption defType='style' text='Nested' duration='1000000'/></captions>"
        "<compoundCaptions><compoundCaption defStyleId='" + std::string(kCompoundId) + "' duration='1000000'/>"
        "<compoundCaption defStyleId='" + kCompoundId + "' duration='1000000'/></compoundCaptions>",
        "<footage id='f1' name='clip.mp4'/>", { "clip.mp4" });
    desc = parsed("tpl");
    // Those gathered from a timeline clip's nested template carry the place of that clip, or
    // its nested list.
    desc.captions[1].trackIndex = 0;
    // One default entry is enough to mark the second compound caption as having a nested list.
    desc.compoundCaptions[1].nestedCompoundCaptions.resize(1);
    const CVxRefPtr<CVxProjTimeline> timeline = build(desc);
    ASSERT_NE(timeline.get(), nullptr);
    ASSERT_NE(timeline->getFirstCaption(), nullptr);
    EXPECT_EQ(timeline->getFirstCaption()->getText().toStdString(), "Own");
    // Two captions were in the description and one is built; the marked one is passed over.
    EXPECT_EQ(timeline->getNextCaption(timeline->getFirstCaption()), nullptr);
    ASSERT_NE(timeline->getFirstCompoundCaption(), nullptr);
    EXPECT_EQ(timeline->getNextCompoundCaption(timeline->getFirstCompoundCaption()), nullptr);
}

TEST_F(ItemsTest, CompoundCaptionsAndStickersTakeTheirItemsAndTransforms)
{
    // The same text is placed on the track and on the timeline, so differences between the two
    // results come from the level alone.
    const std::string compound = "<compoundCaption defStyleId='" + std::string(kCompoundId)
        + "' inPoint='0' duration='2000000' replaceId='cc' fxGroup='k' scaleX='1.5' rotation='10' opacity='0.25'>"
          "<captionItem text='Big' font='Serif' color='0,1,0,1'/></compoundCaption>";
    std::string log;
    // Each sticker list holds one that can be built and one that cannot: on the track a package
    // that is not installed, on the timeline an image path that leaves the folder.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith("",
        "<compoundCaptions>" + compound + "</compoundCaptions><stickers><sticker defPackageId='"
            + kStickerId
            + "' inPoint='0' duration='2000000' scale='2' tx='5' ty='6' horizontalFlip='true' replaceId='s'"
              " displayName='Star' zValue='4'/><sticker defPackageId='none' duration='1000000'/></stickers>",
        "<compoundCaptions>" + compound + "</compoundCaptions><stickers><sticker defType='custom' defPackageId='"
            + kStickerId
            + "' customSource='still.png' duration='1000000' fxGroup='f'/><sticker defType='custom' defPackageId='"
            + kStickerId + "' customSource='../still.png' duration='1000000'/></stickers>",
        &log);
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);

    CVxProjTrackCompoundCaption* onTrack = track->getFirstTrackCompoundCaption();
    ASSERT_NE(onTrack, nullptr);
    // The count comes from the package, which defines two captions, and not from the template,
    // which gives a single captionItem.
    ASSERT_EQ(onTrack->getCaptionCount(), 2);
    // Items are matched by position, so the only captionItem lands on caption 0.
    EXPECT_EQ(onTrack->getItemText(0).toStdString(), "Big");
    EXPECT_EQ(onTrack->getItemFontFamily(0).toStdString(), "Serif");
    EXPECT_EQ(onTrack->getItemTextColor(0), (SVxColor { 0, 1, 0, 1 }));
    EXPECT_FLOAT_EQ(onTrack->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(onTrack->getOpacity(), 0.25f);
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-ReplaceId"), "cc");
    // A track's compound caption has no group; the timeline's has.
    EXPECT_EQ(attachment(*onTrack, "ZVTemplate-FxGroup"), "");
    ASSERT_NE(timeline->getFirstCompoundCaption(), nullptr);
    EXPECT_EQ(attachment(*timeline->getFirstCompoundCaption(), "ZVTemplate-FxGroup"), "k");

    CVxProjTrackAnimatedSticker* sticker = track->getFirstTrackAnimatedSticker();
    ASSERT_NE(sticker, nullptr);
    // The sticker of the unknown package left no entry on the track.
    EXPECT_EQ(track->getNextTrackAnimatedSticker(sticker), nullptr);
    EXPECT_FLOAT_EQ(sticker->getScale(), 2.0f);
    float x = 0;
    float y = 0;
    sticker->getTranslation(&x, &y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 6.0f);
    EXPECT_TRUE(sticker->isHorizontalFlip());
    EXPECT_EQ(sticker->getZValue(), 4.0f);
    EXPECT_EQ(attachment(*sticker, "ZVTemplate-DisplayName"), "Star");
    EXPECT_EQ(attachment(*sticker, "ZVTemplate-ReplaceId"), "s");
    // The track's message has the word 'track' in it and the timeline's has not, so neither log
    // check can be met by the other level's failure.
    EXPECT_NE(log.find("Failed to add track sticker"), std::string::npos) << log;

    // A custom sticker's image lies in the template's folder; one outside it is left out.
    CVxProjTimelineAnimatedSticker* custom = timeline->getFirstAnimatedSticker();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(timeline->getNextAnimatedSticker(custom), nullptr);
    EXPECT_EQ(attachment(*custom, "ZVTemplate-FxGroup"), "f");
    // Comes from the second custom sticker, whose '../still.png' points outside the template's
    // folder.
    EXPECT_NE(log.find("Failed to add sticker"), std::string::npos) << log;
}

TEST_F(ItemsTest, CaptionsCompoundCaptionsAndStickersWrittenBackReadAsBuilt)
{
    // Each value here has to survive two conversions: from XML into the built caption, and from
    // there back into XML.
    const std::string look = " font='Serif' fontSize='40' bold='true' tx='12' ty='-8' scaleX='2' rotation='30'"
                             " opacity='0.5' outline='true' outlineWidth='3' align='right' zValue='2'";
    const std::string compound = "<compoundCaption defStyleId='" + std::string(kCompoundId)
        + "' inPoint='0' duration='2000000' replaceId='cc' scaleX='1.5' zValue='1'><captionItem text='Big'"
          " font='Serif' color='0,1,0,1'/></compoundCaption>";
    std::string log;
    // Every item in this template can be built, so the lists read back should have exactly the
    // sizes checked below.
    const CVxRefPtr<CVxProjTimeline> timeline = buildWith(
        "<captions><caption defType='style' text='On clip' inPoint='0' duration='1000000' replaceId='c'" + look
            + "/></captions>",
        "<captions><caption defType='style' text='On track' inPoint='1000000' duration='2000000' replaceId='t'"
        " fxGroup='g' displayName='Track' bestSeekTime='5' clipAffinity='false'"
            + look + "/></captions><compoundCaptions>" + compound + "</compoundCaptions><stickers><sticker defPackageId='"
            + kStickerId
            + "' inPoint='0' duration='2000000' scale='2' tx='5' ty='6' horizontalFlip='true' replaceId='s'"
              " displayName='Star' zValue='4'/></stickers>",
        "<captions><caption defType='modular' text='On timeline' inPoint='0' duration='1000000' replaceId='l'"
        " fxGroup='h'/></captions><compoundCaptions>"
            + compound + "</compoundCaptions><stickers><sticker defType='custom' defPackageId='" + kStickerId
            + "' customSource='still.png' duration='1000000' fxGroup='f'/></stickers>",
        &log);
    ASSERT_NE(timeline.get(), nullptr);
    // The export writes into a folder of its own beside 'tpl', so the template the timeline came
    // from is not overwritten.
    ASSERT_TRUE(context->getAssetPackageManager()->exportTemplateInfo(
        timeline.get(), 1, CVxString::fromUtf8(home.bytesOf("out").c_str())));
    // parsed() opens template.xml in the folder, so this also checks that the export used that
    // file name.
    const SVxTemplateDesc back = parsed("out");

    // Compares the fields that captions of all three levels share. Group, font and alignment are
    // not among them and are checked after the calls where they matter.
    const auto sameCaption = [](const SVxTemplateCaptionDesc& written, const SVxTemplateCaptionDesc& built) {
        // Three captions go through the same lines, so the trace adds the caption's text to a
        // failure message to tell them apart.
        SCOPED_TRACE(built.text.toStdString());
        EXPECT_EQ(written.defType, built.defType);
        EXPECT_EQ(written.text, built.text);
        EXPECT_EQ(written.inPoint, built.inPoint);
        EXPECT_EQ(written.duration, built.duration);
        EXPECT_EQ(written.zValue, built.zValue);
        EXPECT_EQ(written.clipAffinity, built.clipAffinity);
        EXPECT_EQ(written.replaceId, built.replaceId);
        EXPECT_EQ(written.displayName, built.displayName);
        EXPECT_EQ(written.bestSeekTime, built.bestSeekTime);
        EXPECT_EQ(written.bold, built.bold);
        // Exact comparison works for the written numbers: 2, 30, 12, -8 and 0.5 have exact binary
        // forms, so printing and reading them again loses nothing.
        EXPECT_EQ(written.scaleX, built.scaleX);
        EXPECT_EQ(written.rotation, built.rotation);
        EXPECT_EQ(written.tx, built.tx);
        EXPECT_EQ(written.ty, built.ty);
        EXPECT_EQ(written.opacity, built.opacity);
        EXPECT_EQ(written.outline, built.outline);
    };
    ASSERT_EQ(back.videoTracks.size(), 1u);
    ASSERT_EQ(back.videoTracks[0].captions.size(), 1u);
    // The right-hand side is the description the timeline was built from, so nothing has to be
    // repeated from the XML.
    sameCaption(back.videoTracks[0].captions[0], desc.videoTracks[0].captions[0]);
    EXPECT_EQ(back.videoTracks[0].captions[0].fxGroup, CVxString("g"));
    EXPECT_EQ(back.videoTracks[0].captions[0].font, CVxString("Serif"));
    // 'right' became 2 when built, was written out again and must be read as 2 once more.
    EXPECT_EQ(back.videoTracks[0].captions[0].align, 2);
    // at() throws if no clip was read back, which ends the test here; the next line can then use a
    // plain index.
    ASSERT_EQ(back.videoTracks[0].clips.at(0).captions.size(), 1u);
    sameCaption(back.videoTracks[0].clips[0].captions[0], desc.videoTracks[0].clips[0].captions[0]);
    ASSERT_EQ(back.captions.size(), 1u);
    sameCaption(back.captions[0], desc.captions[0]);
    EXPECT_EQ(back.captions[0].fxGroup, CVxString("h"));

    // Track and timeline were given the same compound caption, so one loop checks both lists
    // against the same numbers.
    for (const auto* list : { &back.videoTracks[0].compoundCaptions, &back.compoundCaptions }) {
        ASSERT_EQ(list->size(), 1u);
        const SVxTemplateCompoundCaptionDesc& written = list->front();
        EXPECT_EQ(written.defStyleId, CVxString(kCompoundId));
        EXPECT_EQ(written.duration, 2000000);
        EXPECT_EQ(written.zValue, 1);
        EXPECT_EQ(written.replaceId, CVxString("cc"));
        EXPECT_EQ(written.scaleX, 1.5f);
        // One captionItem was written and two come back: the export lists the captions the package
        // defines, including the one the template left alone.
        ASSERT_EQ(written.captionItems.size(), 2u);
        // Compares text, font and colour together, as one value.
        EXPECT_EQ(written.captionItems[0], (SVxTemplateCaptionItemDesc { CVxString("Big"), CVxString("Serif"), { 0, 1, 0, 1 } }));
    }

    ASSERT_EQ(back.videoTracks[0].stickers.size(), 1u);
    const SVxTemplateStickerDesc& sticker = back.videoTracks[0].stickers[0];
    // The template gave this sticker no type; the export spells out 'general'.
    EXPECT_EQ(sticker.defType, CVxString("general"));
    EXPECT_EQ(sticker.defPackageId, CVxString(kStickerId));
    EXPECT_EQ(sticker.scale, 2.0f);
    EXPECT_EQ(sticker.tx, 5.0f);
    EXPECT_EQ(sticker.ty, 6.0f);
    EXPECT_TRUE(sticker.horizontalFlip);
    EXPECT_EQ(sticker.zValue, 4);
    EXPECT_EQ(sticker.replaceId, CVxString("s"));
    EXPECT_EQ(sticker.displayName, CVxString("Star"));
    ASSERT_EQ(back.stickers.size(), 1u);
    EXPECT_EQ(back.stickers[0].defType, CVxString("custom"));
    // Comes back as the bare file name, not as the full path the image was loaded from, so the
    // written template does not depend on where its folder lies.
    EXPECT_EQ(back.stickers[0].customSource, CVxString("still.png"));
    EXPECT_EQ(back.stickers[0].fxGroup, CVxString("f"));
}

} // namespace

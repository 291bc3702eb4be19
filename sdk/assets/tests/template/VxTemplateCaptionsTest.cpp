/*
 * Parses captions, compound captions and stickers placed on a timeline, on a track and inside a
 * clip. The fixture wraps a fragment in a template document and parses it into a new record, with
 * the log captured on request. The tests then compare attributes and defaults, and for captions
 * also the lists gathered from the three places. Gathering sets the track and clip indexes, so
 * they have to be read after it.
 */
#include "SVxTemplateDesc.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VxTemplateCaptionsTest : public PackageTest {
protected:
    // The expectation runs inside the captured call, so one parse gives both the check and the
    // log.
    SVxTemplateDesc parsed(const std::string& timeline, std::string* log = nullptr)
    {
        write("template.xml", "<template><timeline>" + timeline + "</timeline></template>");
        SVxTemplateDesc desc;
        const std::string output
            = debugOutputOf([&] { EXPECT_TRUE(desc.parseTemplateFile(CVxString(pathOf("template.xml").c_str()))); });
        if (log)
            *log = output;
        return desc;
    }
};

TEST_F(VxTemplateCaptionsTest, CaptionsReadTheirAttributesAndSpans)
{
    std::string log;
    const SVxTemplateDesc desc = parsed(
        "<captions><caption text='Hello' inPoint='10' duration='20' zValue='2' clipAffinity='false' defType='style'"
        " defStyleId='S' defRendererId='R' tx='1.5' scaleX='2' fontSize='30' color='1,,0,1' shadowColor='1,2,3'"
        " align='right' letterSpacingType='absolute' themeTitle='' fillTimeline='' bestSeekTime='5' fillClip='false'>"
        "<other><spanList><span start='0' end='3' type='weight' value='700'/><span type='shadow' value='1'/>"
        "<span type='family' value='Serif'/><span type='italic' value='yes'/></spanList></other></caption>"
        "<caption zValue='1.5' align='middle' themeTail='' themeTitle=''/></captions>",
        &log);
    ASSERT_EQ(desc.captions.size(), 2u);
    const SVxTemplateCaptionDesc& first = desc.captions[0];
    EXPECT_EQ(first.text, CVxString("Hello"));
    EXPECT_EQ(first.inPoint, 10);
    EXPECT_EQ(first.duration, 20);
    EXPECT_EQ(first.zValue, 2);
    EXPECT_FALSE(first.clipAffinity);
    EXPECT_EQ(first.defStyleId, CVxString("S"));
    EXPECT_EQ(first.tx, 1.5f);
    EXPECT_EQ(first.scaleX, 2.0f);
    // "scaleX" does not affect the other axis, which keeps its default of 1.
    EXPECT_EQ(first.scaleY, 1.0f);
    EXPECT_EQ(first.fontSize, 30.0f);
    // In "1,,0,1" the empty second part reads as 0, and the text still counts as four parts.
    EXPECT_EQ(first.color[1], 0.0f);
    EXPECT_EQ(first.color[3], 1.0f);
    // "1,2,3" has three parts and is no colour, so the default of 0.5 stays.
    EXPECT_EQ(first.shadowColor[0], 0.5f);
    EXPECT_EQ(first.align, 2);
    EXPECT_EQ(first.letterSpacingType, 1);
    // The attribute is empty, so its presence alone gives the role.
    EXPECT_EQ(first.themeRole, SVxTemplateCaptionDesc::ThemeRoleTitle);
    // "fillTimeline" is present as well, but a theme role takes precedence over it.
    EXPECT_FALSE(first.fillTimeline);
    // The text says "false", yet the flag is set: the presence of the attribute counts, not its
    // value.
    EXPECT_TRUE(first.fillClip);
    EXPECT_EQ(first.bestSeekTime, 5);
    EXPECT_EQ(first.trackIndex, -1);
    // The span list lies inside an unknown element of the caption and is found all the same.
    ASSERT_EQ(first.spans.size(), 4u);
    // The span's type decides what its value holds: a whole number for "weight", text for "family"
    // and a flag for "italic".
    EXPECT_EQ(first.spans[0].value, SVxTemplateSpanDesc::Value(700));
    EXPECT_EQ(first.spans[0].end, 3);
    // "shadow" is not a known span type. The span stays in the list with an empty value, and the
    // log reports it.
    EXPECT_EQ(first.spans[1].value, SVxTemplateSpanDesc::Value());
    EXPECT_EQ(first.spans[2].value, SVxTemplateSpanDesc::Value(CVxString("Serif")));
    EXPECT_EQ(first.spans[3].value, SVxTemplateSpanDesc::Value(true));
    EXPECT_NE(log.find("invalid span type!"), std::string::npos) << log;

    const SVxTemplateCaptionDesc& second = desc.captions[1];
    // A caption's z value is read as an integer, so "1.5" fails and leaves 0 instead of being cut
    // to 1.
    EXPECT_EQ(second.zValue, 0);
    // "middle" is not a known alignment and leaves the default of -1.
    EXPECT_EQ(second.align, -1);
    // With both theme attributes present, the tail wins.
    EXPECT_EQ(second.themeRole, SVxTemplateCaptionDesc::ThemeRoleTail);
    EXPECT_TRUE(second.clipAffinity);
    EXPECT_EQ(second.color[0], -1.0f);
}

TEST_F(VxTemplateCaptionsTest, CollectedCaptionsKnowTheirTrackAndClip)
{
    SVxTemplateDesc desc = parsed(
        "<videoTracks><videoTrack><videos><video source='a'/><video source='b'><captions><caption text='clip'/>"
        "</captions></video></videos><captions><caption text='track'/></captions></videoTrack></videoTracks>"
        "<captions><caption text='timeline'/></captions>");
    std::vector<SVxTemplateCaptionDesc> list;
    // The document holds the clip's caption first and the timeline's last. The list comes out the
    // other way round: timeline, track, clip.
    desc.getCaptions(list);
    ASSERT_EQ(list.size(), 3u);
    const struct {
        const char* text;
        int track;
        // Indexes count from 0, and -1 means that the caption belongs to no clip. The caption
        // "clip" sits in the second video, hence 1.
        int clip;
    } expected[] = { { "timeline", -1, -1 }, { "track", 0, -1 }, { "clip", 0, 1 } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].text, CVxString(expected[i].text));
        EXPECT_EQ(list[i].trackIndex, expected[i].track) << expected[i].text;
        EXPECT_EQ(list[i].clipIndex, expected[i].clip) << expected[i].text;
    }
    // The stored records carry the indexes too, and a second call appends again.
    EXPECT_EQ(desc.videoTracks[0].clips[1].captions[0].clipIndex, 1);
    desc.getCaptions(list);
    EXPECT_EQ(list.size(), 6u);
}

TEST_F(VxTemplateCaptionsTest, CompoundCaptionsReadTheirItemsAndKnowTheirPlace)
{
    SVxTemplateDesc desc = parsed(
        "<compoundCaptions><compoundCaption inPoint='1' duration='2' defStyleId='P' scaleX='3' tx='-4' opacity='0.5'"
        " fillTimeline='' replaceId='r'><captionItem text='One' font='Sans' color='0,0,1,1'/><fxParams/>"
        "<captionItem text='Two' color='1,1'/></compoundCaption></compoundCaptions>"
        "<videoTracks><videoTrack><videos><video source='a'><compoundCaptions><compoundCaption/></compoundCaptions>"
        "</video></videos><compoundCaptions><compoundCaption zValue='3'/></compoundCaptions></videoTrack>"
        "</videoTracks>");
    ASSERT_EQ(desc.compoundCaptions.size(), 1u);
    const SVxTemplateCompoundCaptionDesc& timeline = desc.compoundCaptions[0];
    EXPECT_EQ(timeline.defStyleId, CVxString("P"));
    EXPECT_EQ(timeline.scaleX, 3.0f);
    EXPECT_EQ(timeline.scaleY, 1.0f);
    EXPECT_EQ(timeline.tx, -4.0f);
    EXPECT_EQ(timeline.opacity, 0.5f);
    // No theme attribute stands in the way here, so the empty attribute sets the flag.
    EXPECT_TRUE(timeline.fillTimeline);
    EXPECT_EQ(timeline.replaceId, CVxString("r"));
    // The parameter element between the two items is not counted as one and does not end the
    // reading of items.
    ASSERT_EQ(timeline.captionItems.size(), 2u);
    EXPECT_EQ(timeline.captionItems[0].font, CVxString("Sans"));
    EXPECT_EQ(timeline.captionItems[0].color[2], 1.0f);
    EXPECT_EQ(timeline.captionItems[0].color[0], 0.0f);
    // Two parts are no colour: white stays.
    EXPECT_EQ(timeline.captionItems[1].color[0], 1.0f);
    EXPECT_EQ(timeline.captionItems[1].color[3], 1.0f);

    std::vector<SVxTemplateCompoundCaptionDesc> list;
    desc.getCompoundCaptions(list);
    ASSERT_EQ(list.size(), 3u);
    // The z value of 3 identifies the track's compound caption, so the order is again timeline,
    // track, clip.
    EXPECT_EQ(list[1].zValue, 3);
    EXPECT_EQ(list[1].trackIndex, 0);
    EXPECT_EQ(list[1].clipIndex, -1);
    EXPECT_EQ(list[2].trackIndex, 0);
    EXPECT_EQ(list[2].clipIndex, 0);
}

TEST_F(VxTemplateCaptionsTest, StickersReadTheirAttributesInEveryPlace)
{
    const SVxTemplateDesc desc = parsed(
        "<stickers><sticker defType='custom' customSource='face.png' scale='2' seperatedScaleY='0.5' tx='3'"
        " horizontalFlip='true' defPackageId='K' volume='0' opacity='0.25' defInAnimationId='I'"
        " inAnimationDuration='500' themeTail='' inPoint='7' duration='8' clipAffinity='no'><fxParams/></sticker>"
        "</stickers><videoTracks><videoTrack><stickers><sticker/></stickers><videos><video source='a'><stickers>"
        "<sticker fillClip='' zValue='4'/></stickers></video></videos></videoTrack></videoTracks>");
    ASSERT_EQ(desc.stickers.size(), 1u);
    const SVxTemplateStickerDesc& sticker = desc.stickers[0];
    EXPECT_EQ(sticker.defType, CVxString("custom"));
    EXPECT_EQ(sticker.customSource, CVxString("face.png"));
    EXPECT_EQ(sticker.scale, 2.0f);
    // "scale" does not reach the separate axis factors; this one keeps 1 while the other has its
    // own attribute.
    EXPECT_EQ(sticker.seperatedScaleX, 1.0f);
    EXPECT_EQ(sticker.seperatedScaleY, 0.5f);
    EXPECT_EQ(sticker.tx, 3.0f);
    EXPECT_TRUE(sticker.horizontalFlip);
    EXPECT_FALSE(sticker.verticalFlip);
    EXPECT_EQ(sticker.volume, 0.0f);
    EXPECT_EQ(sticker.opacity, 0.25f);
    EXPECT_EQ(sticker.defInAnimationId, CVxString("I"));
    EXPECT_EQ(sticker.inAnimationDuration, 500);
    // Stickers use the role values of captions.
    EXPECT_EQ(sticker.themeRole, SVxTemplateCaptionDesc::ThemeRoleTail);
    EXPECT_EQ(sticker.inPoint, 7);
    // "no" reads as false, just as "false" does for captions.
    EXPECT_FALSE(sticker.clipAffinity);
    ASSERT_EQ(desc.videoTracks.size(), 1u);
    ASSERT_EQ(desc.videoTracks[0].stickers.size(), 1u);
    // A sticker without attributes equals a newly made record, so parsing it must not change any
    // field that takes part in the comparison.
    EXPECT_EQ(desc.videoTracks[0].stickers[0], SVxTemplateStickerDesc());
    ASSERT_EQ(desc.videoTracks[0].clips[0].stickers.size(), 1u);
    // An empty "fillClip" is enough, as with captions.
    EXPECT_TRUE(desc.videoTracks[0].clips[0].stickers[0].fillClip);
    EXPECT_EQ(desc.videoTracks[0].clips[0].stickers[0].zValue, 4);
}

} // namespace

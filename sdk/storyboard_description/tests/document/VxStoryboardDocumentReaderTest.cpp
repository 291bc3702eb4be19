/*
 * Feeds small XML documents to the storyboard reader and checks the description that comes back:
 * which tracks, groups and effects are kept, how their values are clamped, and what is logged
 * about those refused. A test passes child elements to the fixture, which wraps them in a sized
 * scene and parses them, with the wipe flag where wipe rules apply. Reading doesn't fail as a
 * whole; bad parts are left out and reported. As takeLog empties the log, tests call it first to
 * discard old messages, or store its result when they look for several.
 */
#include "VxStoryboardDocumentReader.h"

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardTextDesc.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class VxStoryboardDocumentReaderTest : public StoryboardLogTest {
protected:
    // A 1280x720 scene holding the children.
    std::unique_ptr<CVxStoryboardDescription> read(const std::string& children, int flags = 0)
    {
        // The scene size has to be there, since a scene without one reads nothing. Tests that need
        // another root call ReadDescription directly.
        return ReadDescription(
            m_parser, "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">" + children + "</storyboard>", flags);
    }

    // The one track of a scene holding one track element with the attributes.
    CVxStoryboardTrack* onlyTrack(const CVxStoryboardDescription& description)
    {
        EXPECT_EQ(description.entries.size(), 1u);
        // EXPECT_EQ records a failure but carries on, so this check is what keeps entries[0] from
        // being read when the list is empty or holds a group.
        if (description.entries.size() != 1 || description.entries[0].isGroup())
            return nullptr;
        return description.entries[0].track.get();
    }

    CVxStoryboardDescParser m_parser;
};

// The size makes a track pass the keep rule, so tests can add just the attributes they are about.
const char* const kImageAttributes = "source=\"a.png\" width=\"100\" height=\"50\"";

TEST_F(VxStoryboardDocumentReaderTest, ASceneWithoutASizeReadsNothing)
{
    // The width is absent, zero, negative and not a number in turn. NaN needs its own row because
    // it compares false with everything, so a test such as width <= 0 would let it through.
    const char* const roots[] = {
        "<storyboard sceneHeight=\"720\" stickerCenterX=\"5\">",
        "<storyboard sceneWidth=\"0\" sceneHeight=\"720\" stickerCenterX=\"5\">",
        "<storyboard sceneWidth=\"-1280\" sceneHeight=\"720\" stickerCenterX=\"5\">",
        "<storyboard sceneWidth=\"nan\" sceneHeight=\"720\" stickerCenterX=\"5\">",
    };
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        // The track and stickerCenterX are valid in themselves, so their absence from the result
        // shows that the missing size stopped the reading. The element after the root makes the
        // XML malformed, and the reader has to cope with that too.
        const auto description = ReadDescription(m_parser,
            std::string(root) + "<track " + kImageAttributes + " clipDuration=\"500\"/></storyboard><after/>");
        EXPECT_TRUE(description->entries.empty());
        EXPECT_TRUE(description->IsEmpty());
        EXPECT_EQ(description->duration, 0);
        EXPECT_EQ(description->stickerCenterX, 0);
        EXPECT_EQ(description->sceneWidth, 0);
    }
    // The scene rectangle is centred on the origin with y up: 640 / 2 puts left at -320 and 360 /
    // 2 puts top at 180. The negative poster hint is raised to 0, and a sized scene without tracks
    // still counts as empty.
    const auto sized = ReadDescription(m_parser,
        "<storyboard sceneWidth=\"640\" sceneHeight=\"360\" stickerCenterX=\"5\" stickerCenterY=\"-6\" "
        "stickerPosterTimeHint=\"-3\"/>");
    EXPECT_EQ(sized->sceneRect.left, -320);
    EXPECT_EQ(sized->sceneRect.top, 180);
    EXPECT_EQ(sized->stickerCenterX, 5);
    EXPECT_EQ(sized->stickerCenterY, -6);
    EXPECT_EQ(sized->stickerPosterTime, 0);
    EXPECT_TRUE(sized->IsEmpty());
}

TEST_F(VxStoryboardDocumentReaderTest, TracksAreTimedAndPlacedAndKeptByTheirRule)
{
    // In the first row centre 10 and width 100 give -40 to 60, centre 20 and height 50 give 45
    // down to -5, and 100 + 400 ends the clip at 500. The second row raises a start of -10 to 0
    // and, having no duration, lasts 1 ms. One zero side is accepted, but negative sides or no
    // size at all drop the track. The input video ":1" needs no size.
    const struct {
        std::string attributes;
        bool kept;
        int clipStart;
        int clipEnd;
        SVxRectF rect;
    } cases[] = {
        { "source=\"a.png\" width=\"100\" height=\"50\" centerX=\"10\" centerY=\"20\" clipStart=\"100\" "
          "clipDuration=\"400\"",
            true, 100, 500, { -40, 45, 60, -5 } },
        { "source=\"a.png\" width=\"100\" height=\"50\" clipStart=\"-10\"", true, 0, 1, { -50, 25, 50, -25 } },
        { "source=\"a.png\" width=\"0\" height=\"50\"", true, 0, 1, { 0, 25, 0, -25 } },
        { "source=\"a.png\" width=\"-100\" height=\"-50\"", false, 0, 1, {} },
        { "source=\"a.png\"", false, 0, 1, {} },
        { "source=\":1\"", true, 0, 1, { 0, 0, 0, 0 } },
        { "source=\"\" width=\"100\" height=\"50\"", false, 0, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto description = read("<track " + c.attributes + "/>");
        ASSERT_EQ(description->entries.size(), c.kept ? 1u : 0u);
        // Times and rectangles in the rows of dropped tracks are placeholders that are not
        // compared.
        if (!c.kept)
            continue;
        const CVxStoryboardTrack& track = *description->entries[0].track;
        EXPECT_EQ(track.clipStart, c.clipStart);
        EXPECT_EQ(track.clipEnd, c.clipEnd);
        EXPECT_EQ(track.rect.left, c.rect.left);
        EXPECT_EQ(track.rect.top, c.rect.top);
        EXPECT_EQ(track.rect.right, c.rect.right);
        EXPECT_EQ(track.rect.bottom, c.rect.bottom);
    }
    EXPECT_THAT(takeLog(), HasSubstr("Source is empty!"));

    // The duration of a description is the latest clip end at any depth: 900 + 600 = 1500 inside
    // two groups beats the 300 of the top-level track.
    const auto nested
        = read(std::string("<track ") + kImageAttributes + " clipDuration=\"300\"/><trackGroup><trackGroup><track "
            + kImageAttributes + " clipStart=\"900\" clipDuration=\"600\"/></trackGroup></trackGroup>");
    EXPECT_EQ(nested->duration, 1500);
    // A clip that would end past the last millisecond ends there.
    const auto late
        = read(std::string("<track ") + kImageAttributes + " clipStart=\"2147483000\" clipDuration=\"2147483000\"/>");
    // The plain sum would be 4294966000, which doesn't fit a signed 32-bit int.
    EXPECT_EQ(onlyTrack(*late)->clipEnd, 2147483647);
}

TEST_F(VxStoryboardDocumentReaderTest, TheSourceDecidesTheKind)
{
    // The index isn't simply the number in the source: ":$3" gives 2. ":!12" is taken as external
    // input video while ":!2" falls back to an image, so the digit after ":!" matters. The CAF
    // extension is matched whatever its case.
    const struct {
        const char* source;
        int kind;
        int externalIndex;
    } cases[] = {
        { "a.png", VxStoryboardSourceImage, -1 },
        { ":$0", VxStoryboardSourceExternalImage, 0 },
        { ":$3", VxStoryboardSourceExternalImage, 2 },
        { ":!12", VxStoryboardSourceExternalInputVideo, -1 },
        { ":!2", VxStoryboardSourceImage, -1 },
        { "clip.CAF", VxStoryboardSourceCaf, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const auto description = read(
            std::string("<track source=\"") + c.source + "\" width=\"10\" height=\"10\" cafLoopMode=\"Repeat\"/>");
        const CVxStoryboardTrack* track = onlyTrack(*description);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->sourceKind, c.kind);
        EXPECT_EQ(track->externalIndex, c.externalIndex);
        // Loop mode words compare exactly.
        EXPECT_EQ(track->cafLoopMode, 0);
    }
    // Each kind of source is recorded in its own place. The external images keep the number as
    // written, here 0 and 5, unlike externalIndex, and ":1" only sets the input video flag.
    const auto files = read("<track source=\"a.png\" width=\"1\" height=\"1\"/><track source=\":$0\" width=\"1\" "
                            "height=\"1\"/><track source=\":$5\" width=\"1\" height=\"1\"/><track source=\":1\"/>");
    EXPECT_EQ(files->imageFiles, (std::unordered_set<CVxString> { CVxString("a.png") }));
    EXPECT_EQ(files->externalImages, (std::unordered_set<std::int64_t> { 0, 5 }));
    EXPECT_TRUE(files->usesInputVideo);

    // The word "default" has its own code of -1, distinct from the 0 that "none" and an unknown
    // word such as "Repeat" both give.
    const struct {
        const char* mode;
        int code;
    } loops[] = { { "none", 0 }, { "repeat", 1 }, { "mirror", 2 }, { "repeatLastFrame", 3 }, { "default", -1 } };
    for (const auto& loop : loops) {
        const auto description
            = read(std::string("<track source=\"a.caf\" width=\"1\" height=\"1\" cafLoopMode=\"") + loop.mode + "\"/>");
        EXPECT_EQ(onlyTrack(*description)->cafLoopMode, loop.code) << loop.mode;
    }

    // Discards messages from the reads above, so the next check can match only the bad source. "a"
    // is not a number, so the track is dropped rather than treated as an image.
    takeLog();
    EXPECT_TRUE(read("<track source=\":$a\" width=\"1\" height=\"1\"/>")->entries.empty());
    EXPECT_THAT(takeLog(), HasSubstr("Invalid external source!"));
}

TEST_F(VxStoryboardDocumentReaderTest, RepeatStretchPosterTimeAndBlending)
{
    // A negative interval becomes 0. The stretch attribute has no effect on this ungrouped track;
    // compare the group test below, where the value comes down from an outer group.
    const auto repeating = read(std::string("<track ") + kImageAttributes
        + " repeat=\"true\" repeatInterval=\"-5\" stretch=\"true\" blendingMode=\"screen\"/>");
    const CVxStoryboardTrack* track = onlyTrack(*repeating);
    EXPECT_TRUE(track->repeat);
    EXPECT_EQ(track->repeatInterval, 0);
    EXPECT_FALSE(track->stretch);
    EXPECT_EQ(track->blendingMode, 3);

    takeLog();
    // An unknown word costs the track its blending mode, which falls back to 0, but not its place
    // in the scene.
    const auto badMode = read(std::string("<track ") + kImageAttributes + " blendingMode=\"Add\"/>");
    EXPECT_EQ(onlyTrack(*badMode)->blendingMode, 0);
    EXPECT_THAT(takeLog(), HasSubstr("Invalid blending mode Add"));
    // The wipe flag changes the mode of a track that names none to 4.
    const auto wipe = read(std::string("<track ") + kImageAttributes + "/>", VxStoryboardParseWipe);
    EXPECT_EQ(onlyTrack(*wipe)->blendingMode, 4);

    // A hint counts from the clip start and is kept inside the clip. For a clip from 200 to 300, a
    // hint of 30 gives 230, while 500 would give 700 and is cut to 299, the last millisecond
    // before the end. A hint of -50 counts as 0 and gives 200.
    const struct {
        std::string tracks;
        int posterTime;
    } posters[] = {
        // A first text at 0 leaves 0 for the next one to set.
        { "<textTrack source=\"a\" height=\"10\" clipStart=\"0\"/>"
          "<textTrack source=\"b\" height=\"10\" clipStart=\"700\"/>",
            700 },
        { "<textTrack source=\"a\" height=\"10\" clipStart=\"200\" posterTimeHint=\"-50\"/>", 200 },
        { "<textTrack source=\"a\" height=\"10\" clipStart=\"200\" clipDuration=\"100\" posterTimeHint=\"500\"/>",
            299 },
        { "<textTrack source=\"a\" height=\"10\" clipStart=\"200\" clipDuration=\"100\" posterTimeHint=\"30\"/>", 230 },
    };
    for (const auto& poster : posters) {
        SCOPED_TRACE(poster.tracks);
        EXPECT_EQ(read(poster.tracks)->posterTime, poster.posterTime);
    }
}

TEST_F(VxStoryboardDocumentReaderTest, RegionsOfInterestAndGlyphMotion)
{
    EXPECT_EQ(ParseStoryboardROI(CVxString("-0.5,,0.5,x,0.25").midRef(0, -1)).left, -0.5f);
    // Values come in the order left, right, bottom, top. Right is raised from 0.2 to 0.5 to meet
    // left, while the unreadable bottom and the absent top fall back to -1 and 1.
    const SVxStoryboardROI parsed = ParseStoryboardROI(CVxString("0.5,0.2,x").midRef(0, -1));
    EXPECT_EQ(parsed.left, 0.5f);
    EXPECT_EQ(parsed.right, 0.5f); // never left of left
    EXPECT_EQ(parsed.bottom, -1.0f);
    EXPECT_EQ(parsed.top, 1.0f);

    // Only startROI is given, so the end region takes its values, as endROI.top shows. The words
    // for alignment, mode and role become codes, and "linerUp" has to be spelled just so. An
    // offset of 2000 is cut to 1000, but the frame interval keeps its negative value.
    const auto description = read(std::string("<track ") + kImageAttributes
        + " clipDuration=\"800\" startROI=\"-0.5,0.5,-0.25,0.25\" hasGlyphMotion=\"1\" horAlignToGlyph=\"right\" "
          "vertAlignToGlyph=\"top\" offsetToGlyph=\"2000\" glyphMotionMode=\"linerUp\" captionRole=\"out\" "
          "frameIntervalPerGlyphInCaf=\"-7\"/>");
    const CVxStoryboardTrack* track = onlyTrack(*description);
    EXPECT_TRUE(track->roi.roiEnabled);
    EXPECT_EQ(track->roi.endROI.top, 0.25f);
    EXPECT_EQ(track->roi.roiWidth, 100);
    EXPECT_EQ(track->roi.roiDuration, 800);
    EXPECT_TRUE(description->hasGlyphMotion);
    EXPECT_EQ(track->glyphMotion.horAlignToGlyph, 2);
    EXPECT_EQ(track->glyphMotion.vertAlignToGlyph, 3);
    EXPECT_EQ(track->glyphMotion.offsetToGlyph, 1000);
    EXPECT_EQ(track->glyphMotion.glyphMotionMode, 2);
    EXPECT_EQ(track->glyphMotion.captionRole, 2);
    EXPECT_EQ(track->glyphMotion.frameIntervalPerGlyphInCaf, -7);

    // The region itself is valid; the zero width is what turns it off, although the track is kept.
    const auto flat = read("<track source=\"a.png\" width=\"0\" height=\"50\" startROI=\"0,1,0,1\"/>");
    EXPECT_FALSE(onlyTrack(*flat)->roi.roiEnabled);
}

TEST_F(VxStoryboardDocumentReaderTest, EffectsAreAttachedByKindAndSecondSingleSlotsRefused)
{
    // One string serves both a track and a group, to show where they differ. It has a repeated
    // alphaPattern, one effect of each other accepted kind, a name that doesn't exist, and
    // textBlur, which exists but is a text animator part and so is refused by category.
    const std::string effects = "<effect name=\"alphaPattern\"><param name=\"source\" value=\"mask.png\"/>"
                                "<param name=\"alphaChannelSource\" value=\"m.CAF\"/></effect>"
                                "<effect name=\"alphaPattern\"/><effect name=\"transform\"/>"
                                "<effect name=\"timeRemap\"/><effect name=\"fastBlur\"/><effect name=\"nope\"/>"
                                "<effect name=\"textBlur\"/>";
    const auto description = read(std::string("<track ") + kImageAttributes + ">" + effects + "</track>");
    const CVxStoryboardTrack* track = onlyTrack(*description);
    EXPECT_EQ(track->alphaPatterns.size(), 2u);
    EXPECT_EQ(track->transforms.size(), 1u);
    EXPECT_EQ(track->timeRemaps.size(), 1u);
    EXPECT_EQ(track->filters.size(), 1u);
    // The pattern's image joins the track's own in the set of files, while its CAF source "m.CAF"
    // stays out.
    EXPECT_EQ(description->imageFiles, (std::unordered_set<CVxString> { CVxString("a.png"), CVxString("mask.png") }));
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("Invalid effect name nope"));
    EXPECT_THAT(log, HasSubstr("Invalid effect category 1"));

    // A track keeps a list of alpha patterns, but a group has a single slot, so here the second
    // alphaPattern is refused with a message. Transforms and filters are lists in both.
    const auto grouped = read(
        std::string("<trackGroup duration=\"900\">") + effects + "<track " + kImageAttributes + "/></trackGroup>");
    ASSERT_EQ(grouped->entries.size(), 1u);
    const CVxStoryboardTrackGroup& group = *grouped->entries[0].group;
    EXPECT_EQ(group.duration, 900);
    EXPECT_NE(group.alphaPattern, nullptr);
    EXPECT_NE(group.timeRemap, nullptr);
    EXPECT_EQ(group.transforms.size(), 1u);
    EXPECT_EQ(group.filters.size(), 1u);
    EXPECT_THAT(takeLog(), HasSubstr("You can't have more than one effect alphaPattern"));
}

TEST_F(VxStoryboardDocumentReaderTest, GroupsKeepOnlyWhatTheyHoldAndPassStretchDown)
{
    // The first group loses its only track to the empty source and is then dropped like the empty
    // second one, and spanList adds no entry, so one entry remains. The stretch set on the outer
    // group passes through the inner one, which doesn't mention it, to the track. The nested text
    // track is found in the description's own list.
    const auto description = read(std::string("<trackGroup><track source=\"\"/></trackGroup><trackGroup/>")
        + "<trackGroup stretch=\"yes\" disableAntiAliasing=\"1\"><trackGroup><track " + kImageAttributes
        + "/><textTrack source=\"hi\" height=\"20\"/></trackGroup></trackGroup><spanList/>");
    ASSERT_EQ(description->entries.size(), 1u);
    const CVxStoryboardTrackGroup& outer = *description->entries[0].group;
    EXPECT_TRUE(outer.stretch);
    EXPECT_TRUE(outer.disableAntiAliasing);
    const CVxStoryboardTrackGroup& inner = *outer.entries[0].group;
    EXPECT_TRUE(inner.stretch);
    EXPECT_TRUE(inner.entries[0].track->stretch);
    ASSERT_EQ(description->textTracks.size(), 1u);
    EXPECT_EQ(description->textTracks[0]->source, CVxString("hi"));
}

// Groups nested past the limit are cut off with one error; the shallower ones and everything after
// them are read as usual, so no walk of the tree goes deeper than the limit.
TEST_F(VxStoryboardDocumentReaderTest, GroupsNestedTooDeepAreSkipped)
{
    // Each level holds a track before the next group, so every group read has something to keep
    // and none is dropped as empty. The track after the last closing tag shows that reading picks
    // up again at the top level.
    std::string nested;
    const int depth = 2000;
    for (int i = 0; i < depth; ++i)
        nested += "<trackGroup><track source=\"a.png\" width=\"1\" height=\"1\"/>";
    for (int i = 0; i < depth; ++i)
        nested += "</trackGroup>";
    const auto description = read(nested + std::string("<track ") + kImageAttributes + "/>");
    ASSERT_EQ(description->entries.size(), 2u);
    int levels = 0;
    // Goes down one group at a time in a loop and stops at the group that has no group inside.
    for (const CVxStoryboardTrackGroup* group = description->entries[0].group.get(); group;) {
        ++levels;
        const CVxStoryboardTrackGroup* next = nullptr;
        for (const SVxStoryboardTrackEntry& entry : group->entries) {
            if (entry.isGroup())
                next = entry.group.get();
        }
        group = next;
    }
    EXPECT_EQ(levels, kVxStoryboardMaxGroupDepth);
    EXPECT_FALSE(description->entries[1].isGroup());
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("Track groups nest deeper than 32 levels"));
    // The first and last match are at the same position, so the message appears once although 2000
    // - 32 = 1968 levels were cut off.
    EXPECT_EQ(log.find("nest deeper"), log.rfind("nest deeper"));
}

TEST_F(VxStoryboardDocumentReaderTest, WipeDescriptionsTakeOnlyImagesAndTransformTracks)
{
    // Each source is accepted in an ordinary description, so the refusal comes from the wipe flag
    // alone. Every row checks for its own message, since an empty result by itself wouldn't show
    // which rule applied.
    const struct {
        const char* track;
        const char* message;
    } refused[] = {
        { "<textTrack source=\"hi\" height=\"10\"/>", "Text track is not allowed in wipe storyboard!" },
        { "<track source=\":1\"/>", "You can't use input video as source in wipe storyboard!" },
        { "<track source=\":!1\" width=\"1\" height=\"1\"/>",
            "You can't use external input video as source in wipe storyboard!" },
        { "<track source=\":$1\" width=\"1\" height=\"1\"/>",
            "You can't external image as source in wipe storyboard!" },
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.track);
        EXPECT_TRUE(read(r.track, VxStoryboardParseWipe)->entries.empty());
        EXPECT_THAT(takeLog(), HasSubstr(r.message));
    }

    // The first source track keeps its transform and loses fastBlur. The second source track is
    // refused whole, so the source count below stays at 1 instead of 2. The destination may hold
    // several transforms and keeps both.
    const std::string wipeTracks = "<wipeSrcTrack><effect name=\"transform\"/><effect name=\"fastBlur\"/>"
                                   "</wipeSrcTrack><wipeSrcTrack><effect name=\"transform\"/></wipeSrcTrack>"
                                   "<wipeDstTrack><effect name=\"transform\"/><effect name=\"transform\"/>"
                                   "</wipeDstTrack>";
    const auto wipe = read(wipeTracks, VxStoryboardParseWipe);
    EXPECT_TRUE(wipe->hasWipeSource);
    EXPECT_TRUE(wipe->hasWipeDestination);
    EXPECT_EQ(wipe->wipeSourceTransforms.size(), 1u);
    EXPECT_EQ(wipe->wipeDestinationTransforms.size(), 2u);
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("You can only add transform effect!"));
    EXPECT_THAT(log, HasSubstr("Only one wipe source track is allowed!"));

    // Without the wipe flag the same elements set nothing, and their effects aren't examined
    // either, as the log has no complaint about transform.
    const auto plain = read(wipeTracks);
    EXPECT_FALSE(plain->hasWipeSource);
    EXPECT_FALSE(plain->hasWipeDestination);
    EXPECT_THAT(takeLog(), Not(HasSubstr("transform")));
}

TEST_F(VxStoryboardDocumentReaderTest, CafSourcesAreCollectedThroughGroups)
{
    const auto description = read("<track source=\"one.caf\" width=\"1\" height=\"1\" cafLoopMode=\"mirror\"/>"
                                  "<track source=\"b.png\" width=\"1\" height=\"1\"/><trackGroup><track "
                                  "source=\"two.CAF\" width=\"1\" height=\"1\"/></trackGroup>");
    // The caller supplies the vector, and the sources arrive in document order with the one inside
    // the group last. The PNG track is passed over, and each name keeps the case it was written
    // in.
    std::vector<SVxStoryboardCafSource> sources;
    CollectStoryboardCafSources(*description, sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].fileName, CVxString("one.caf"));
    EXPECT_EQ(sources[0].cafLoopMode, 2);
    EXPECT_EQ(sources[1].fileName, CVxString("two.CAF"));
}

// Malformed XML ends every loop; what was read before the fault is kept under the keep rule.
TEST_F(VxStoryboardDocumentReaderTest, WhatPrecedesAnXmlErrorIsKept)
{
    // The group holds one complete track when the fault comes, so it isn't empty and stays as the
    // second entry.
    const auto description = ReadDescription(m_parser,
        std::string("<storyboard sceneWidth=\"10\" sceneHeight=\"10\"><track ") + kImageAttributes
            + "/><trackGroup><track " + kImageAttributes + "/><track source=\"x\" <<<");
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->entries.size(), 2u);
    EXPECT_TRUE(description->entries[1].isGroup());
}

} // namespace

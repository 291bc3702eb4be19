/*
 * Applies theme packages written at test time to a small timeline and checks the clips,
 * transitions, captions, filters and music that come of it, and what is logged when something is
 * refused. A test usually calls installTheme first, since applyTheme finds the package by its id,
 * and then reads the tracks or, for filters and music, a copy made with CVxEngineTimelineBuilder.
 * Applying an empty id takes the theme off again. Times are in microseconds. A transition's origin
 * is 0 for the default, 1 for the user's and 2 for the theme's.
 */
#include "CProjPackageHome.h"
#include "CVxAppFxDesc.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjVideoTransition.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Names the package to packageFolder, stands in theme.xml as the uuid and is the id given to
// applyTheme, so the three agree.
const char kThemeId[] = "7C3D4E5F-0000-4E5F-8A9B-0123456789AB";

// Themes installed at test time in a home of the test's own, over a timeline of two touching
// 2 s clips.
struct ProjTimelineThemeTest : ProjClipFixture {
    // The base constructor has already made the timeline and its tracks, so clips can be added
    // here. They lie at 0 to 2 s and 2 to 4 s and meet at cut 0.
    ProjTimelineThemeTest()
    {
        addStill(0, 2000000);
        addStill(0, 2000000);
    }
    // Runs before the package home and the base class's context are destroyed, so both still exist
    // while the timeline lets go of the context.
    ~ProjTimelineThemeTest() override { timeline->detach(&context); }

    // A theme with a title (and trailer) of the still, the given elements and caption style files.
    std::string installTheme(const std::string& elements, bool trailer = true, bool title = true)
    {
        // The id is fixed, so a second call in the same test rewrites the files of the same
        // package, as the music test does for its second case.
        const std::string folder = packages.packageFolder(VxAssetTypeTheme, kThemeId);
        EXPECT_EQ(std::system(("cp '" + media.still(64, 36) + "' '" + folder + "/title.png'").c_str()), 0);
        std::ofstream(folder + "/theme.xml")
            << "<theme uuid='" << kThemeId << "' supportedAspectRatio='16v9'>"
            << (title ? "<title file='title.png'/>" : "") << (trailer ? "<trailer file='title.png'/>" : "") << elements
            << "</theme>";
        const std::string style = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"%1\" "
                                  "clipStart=\"0\" clipDuration=\"1000\"/></storyboard>";
        // Each replacement works on a fresh copy, so the position found in the untouched style is
        // right for all three files.
        std::ofstream(folder + "/head-caption-style.xml") << std::string(style).replace(style.find("%1"), 2, "Title");
        std::ofstream(folder + "/tail-caption-style.xml") << std::string(style).replace(style.find("%1"), 2, "End");
        std::ofstream(folder + "/clip-caption-style.xml") << std::string(style).replace(style.find("%1"), 2, "");
        return folder;
    }
    std::vector<CVxProjTimelineCaption*> captions() const
    {
        std::vector<CVxProjTimelineCaption*> all;
        for (auto* c = timeline->getFirstCaption(); c; c = timeline->getNextCaption(c))
            all.push_back(c);
        return all;
    }
    static const CVxProjVideoClip* clipOf(const CVxProjVideoTrack& track, std::uint32_t index)
    {
        return static_cast<const CVxProjVideoClip*>(track.getClipByIndex(index));
    }

    CProjPackageHome packages { context };
};

// Covers an id with no installed package, which fails with a message, an empty id, which succeeds
// although there is no theme to remove, and an installed theme on a timeline without a video
// track, which fails.
TEST_F(ProjTimelineThemeTest, ThemesThatCannotApplyChangeNothing)
{
    std::string log = debugOutputOf([&] { EXPECT_FALSE(timeline->applyTheme(CVxString(kThemeId), false)); });
    EXPECT_NE(log.find(std::string("Couldn't find theme package ") + kThemeId), std::string::npos) << log;
    EXPECT_TRUE(timeline->applyTheme(CVxString(), false));
    EXPECT_EQ(videoTrack->getClipCount(), 2u);

    CVxRefPtr<CVxProjTimeline> bare = context.makeTimeline(4);
    installTheme("");
    log = debugOutputOf([&] { EXPECT_FALSE(bare->applyTheme(CVxString(kThemeId), false)); });
    EXPECT_NE(log.find("To apply theme the timeline must have exactly one video track!"), std::string::npos) << log;
    // The fixture's destructor detaches its own timeline, so this extra one is detached by hand.
    bare->detach(&context);
}

TEST_F(ProjTimelineThemeTest, ThemeDressesTheTracksAndGoesAgainWithoutATrace)
{
    installTheme("<transitionList><transition name='Fade'/></transitionList>"
                 "<timelineFilterList><filter name='Box Blur'/></timelineFilterList>");
    CVxRefPtr<CVxProjVideoTrack> second;
    timeline->appendVideoTrack(&second);
    second->appendClipTrimmed(still(), 0, 1000000);
    CVxRefPtr<CVxProjVideoTransition> userSet;
    // "Fade" is also the context's default transition name, and the checks below expect the theme
    // to replace it even though it was set by hand. A user transition of another name stays, as
    // the next test shows with "Box Blur".
    ASSERT_TRUE(videoTrack->setBuiltinTransition(0, "Fade", &userSet));

    ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
    EXPECT_EQ(timeline->themePackageId(), CVxString(kThemeId));
    ASSERT_EQ(videoTrack->getClipCount(), 4u);
    EXPECT_TRUE(videoTrack->hasThemeTitle());
    EXPECT_TRUE(videoTrack->hasThemeTrailer());
    const std::int64_t titleLength = clipOf(*videoTrack, 0)->getOutPoint();
    EXPECT_GT(titleLength, 0);
    EXPECT_EQ(clipOf(*videoTrack, 1)->getInPoint(), titleLength);
    // The other track keeps in step: an empty place as long as the title, no title of its own.
    EXPECT_FALSE(second->hasThemeTitle());
    EXPECT_EQ(clipOf(*second, 0)->getInPoint(), titleLength);
    // The theme's transition replaces the default one at every touching cut.
    for (std::uint32_t cut = 0; cut < 3; ++cut) {
        // The index is that of the clip before the cut: title, two stills and trailer make four
        // clips and so cuts 0 to 2.
        const auto* transition = static_cast<CVxProjVideoTransition*>(videoTrack->getTransitionBySourceClipIndex(cut));
        ASSERT_NE(transition, nullptr) << cut;
        EXPECT_EQ(transition->origin(), 2) << cut;
    }
    const std::vector<CVxProjTimelineCaption*> themed = captions();
    ASSERT_EQ(themed.size(), 2u);
    EXPECT_EQ(themed[0]->getCaptionRole(), 1);
    EXPECT_EQ(themed[0]->getText(), CVxString("Title"));
    EXPECT_EQ(themed[0]->getStyleKind(), 2);
    EXPECT_EQ(themed[1]->getCaptionRole(), 2);
    EXPECT_EQ(themed[1]->getText(), CVxString("End"));
    // One theme effect over the main part, then the captions.
    const std::vector<std::int64_t> ids = renderItemsOfACopy();
    // One filter and two captions make three items. They come in stack order, so the filter is
    // ids[0].
    ASSERT_EQ(ids.size(), 3u);
    SVxEffectQueryInfo info;
    ASSERT_TRUE(timeline->timelineCallback()->getItemInfo(ids[0], &info));
    EXPECT_EQ(info.instance->descriptor()->getName(), CVxByteArray("Box Blur"));
    EXPECT_EQ(info.outPoint, timeline->mainEnd());

    ASSERT_TRUE(timeline->applyTheme(CVxString(), false));
    EXPECT_TRUE(timeline->themePackageId().isEmpty());
    EXPECT_EQ(videoTrack->getClipCount(), 2u);
    EXPECT_EQ(clipOf(*videoTrack, 0)->getInPoint(), 0);
    EXPECT_EQ(clipOf(*second, 0)->getInPoint(), 0);
    EXPECT_TRUE(captions().empty());
    const auto* reset = static_cast<CVxProjVideoTransition*>(videoTrack->getTransitionBySourceClipIndex(0));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->origin(), 0);
    EXPECT_TRUE(renderItemsOfACopy().empty());
}

TEST_F(ProjTimelineThemeTest, UserTransitionsStayAndNoneRemovesTheDefault)
{
    installTheme("<transitionList><transition name='None' occurrence='indices' indices='1'/>"
                 "<transition name='Fade'/></transitionList>",
        false);
    addStill(0, 1000000);
    // Set at cut 1, between the second and third still. The title then moves every clip up by one,
    // so the same transition is read back at cut 2, while the theme's "None" for index 1 clears
    // the cut before it.
    ASSERT_TRUE(videoTrack->setBuiltinTransition(1, "Box Blur"));
    ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
    // Clips: title, still, still, still; cut 1 now lies between the first two stills.
    const auto* user = static_cast<CVxProjVideoTransition*>(videoTrack->getTransitionBySourceClipIndex(2));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->origin(), 1);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(1), nullptr);
}

TEST_F(ProjTimelineThemeTest, EditsOfTheRunTakeTheThemesTransitions)
{
    installTheme("<transitionList><transition name='Fade'/></transitionList>");
    ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
    ASSERT_EQ(videoTrack->insertClip(still(), 2), 2);
    ASSERT_TRUE(videoTrack->splitClip(1, clipOf(*videoTrack, 1)->getInPoint() + 500000));
    // Title, two stills and trailer are four clips; the insert makes five and the split six, which
    // leaves five cuts to check.
    ASSERT_EQ(videoTrack->getClipCount(), 6u);
    for (std::uint32_t cut = 0; cut < 5; ++cut) {
        const auto* transition = static_cast<CVxProjVideoTransition*>(videoTrack->getTransitionBySourceClipIndex(cut));
        ASSERT_NE(transition, nullptr) << cut;
        EXPECT_EQ(transition->origin(), 2) << cut;
    }
    // With more than one track only the trailer's caption follows the trailer.
    CVxRefPtr<CVxProjVideoTrack> second;
    timeline->appendVideoTrack(&second);
    const CVxProjTimelineCaption* trailerCaption = captions().back();
    ASSERT_EQ(trailerCaption->getCaptionRole(), 2);
    const std::int64_t trailerIn = clipOf(*videoTrack, videoTrack->getClipCount() - 1)->getInPoint();
    EXPECT_EQ(trailerCaption->getInPoint(), trailerIn);
    // Clip 2 is by now the second half of the split still, 1.5 s long. The clips after it close
    // up, so the trailer and its caption move to an earlier time.
    ASSERT_TRUE(videoTrack->removeClip(2, false));
    EXPECT_EQ(trailerCaption->getInPoint(), clipOf(*videoTrack, videoTrack->getClipCount() - 1)->getInPoint());
    EXPECT_LT(trailerCaption->getInPoint(), trailerIn);
    // The theme's clips stay where they are.
    std::string log = debugOutputOf([&] { EXPECT_EQ(videoTrack->insertClip(still(), 0), -1); });
    EXPECT_NE(log.find("Inserting video clip before theme title is not allowed!"), std::string::npos) << log;
}

// A theme with no trailer gets an ending effect over the last second of the main part instead,
// found as the topmost render item. A caption added before the theme takes on the theme's style,
// with the package folder as its resource folder.
TEST_F(ProjTimelineThemeTest, ThemeEndsTheTimelineWithoutATrailerAndStylesCaptions)
{
    const std::string folder = installTheme("", false);
    CVxRefPtr<CVxProjTimelineCaption> plain;
    ASSERT_TRUE(timeline->addCaption(CVxString("Hi"), 0, 1000000, false, CVxString(), &plain));
    ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
    EXPECT_EQ(plain->getStyleKind(), 2);
    EXPECT_EQ(plain->captionEffect()->getStringParam("Resource Dir").toStdString(), folder);
    EXPECT_FALSE(videoTrack->hasThemeTrailer());
    const std::vector<std::int64_t> ids = renderItemsOfACopy();
    ASSERT_FALSE(ids.empty());
    SVxEffectQueryInfo ending;
    ASSERT_TRUE(timeline->timelineCallback()->getItemInfo(ids.back(), &ending));
    EXPECT_EQ(ending.outPoint, timeline->mainEnd());
    EXPECT_EQ(ending.inPoint, timeline->mainEnd() - 1000000);

    // Without the theme the caption goes back to the default style.
    timeline->removeTheme();
    EXPECT_EQ(plain->getStyleKind(), 0);
}

TEST_F(ProjTimelineThemeTest, MusicPlaysItsFilesInTurnToTheMainEnd)
{
    struct SCase {
        bool repeatLast;
        std::vector<std::pair<std::int64_t, const char*>> clips; // in point, file
    };
    // File a lasts 3 s and b 4 s. Without repeatLast the list starts over: a at 0, b at 3, a at 7
    // and b at 10 s. With it b goes on alone, at 3, 7 and 11 s. The last clip is cut at 12 s,
    // after 2 s in the first case and 1 s in the second.
    const SCase cases[] = {
        { false, { { 0, "a" }, { 3000000, "b" }, { 7000000, "a" }, { 10000000, "b" } } },
        { true, { { 0, "a" }, { 3000000, "b" }, { 7000000, "b" }, { 11000000, "b" } } },
    };
    // 12 s of main part: no title, two clips of 6 s.
    videoTrack->removeClip(1, false);
    // Taking the higher index out first leaves the other clip at index 0.
    videoTrack->removeClip(0, false);
    addStill(0, 6000000);
    addStill(0, 6000000);
    for (const SCase& c : cases) {
        // A file that cannot be probed is left out of the playlist.
        const std::string folder = installTheme(std::string("<musicTrack repeatLast='") + (c.repeatLast ? "1" : "0")
                + "'><music file='a.wav'/><music file='none.wav'/><music file='b.wav'/></musicTrack>",
            false, false);
        // The media must be in the folder before applyTheme, because a file that cannot be probed
        // drops out of the playlist. The lengths, 3 s and 4 s, give the in points expected above.
        ASSERT_EQ(std::system(("cp '" + media.wav(3000, 8000, 1) + "' '" + folder + "/a.wav'").c_str()), 0);
        ASSERT_EQ(std::system(("cp '" + media.wav(4000, 8000, 1) + "' '" + folder + "/b.wav'").c_str()), 0);
        // A package reads its description once, so each case has a manager of its own.
        packages.renewManager();
        ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
        ASSERT_EQ(timeline->mainEnd(), 12000000);
        CVxEngineTimelineBuilder builder(
            SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
        timeline->buildEngineTimeline(&builder);
        const SVxBuilderTrack& music = builder.audioTracks().back();
        ASSERT_EQ(music.clips.size(), c.clips.size()) << c.repeatLast;
        auto clip = music.clips.begin();
        for (const auto& expected : c.clips) {
            EXPECT_EQ(clip->second.sequenceIn, expected.first) << c.repeatLast;
            EXPECT_EQ(clip->second.filePath.toStdString(), folder + "/" + expected.second + ".wav");
            ++clip;
        }
        EXPECT_EQ(music.clips.rbegin()->second.sequenceOut, 12000000);
        float left = 0;
        float right = 0;
        music.clips.begin()->second.clipCallback->getVolumeAtTime(&left, &right, 1000000);
        EXPECT_EQ(left, 1.0f);
        timeline->applyTheme(CVxString(), false);
    }
}

TEST_F(ProjTimelineThemeTest, FilesNamedOutsideTheAssetPackagesAreLeftOut)
{
    // Real media beside the packages' root, named by climbing out of the package and by an
    // absolute path, which stays a name inside the package.
    const std::string outside = packages.manager().rootFolder().toStdString() + "/../outside";
    const std::string copy = "mkdir -p '" + outside + "' && cp '" + media.still(64, 36) + "' '" + outside
        + "/title.png' && cp '" + media.wav(3000, 8000, 1) + "' '" + outside + "/a.wav'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    // Parent steps past the root stay at the root, so there need only be at least as many as the
    // package folder is deep. The rest of the path then leads from the root to the outside folder.
    const std::string climb = "../../../../../../../../../../.." + outside;
    // The helper's own title and trailer are switched off, so the theme has just the ones named in
    // these elements.
    const std::string folder = installTheme("<title file='" + climb + "/title.png'/><trailer file='" + outside
            + "/title.png'/><musicTrack><music file='" + climb + "/a.wav'/><music file='a.wav'/></musicTrack>",
        false, false);
    ASSERT_EQ(std::system(("cp '" + media.wav(4000, 8000, 1) + "' '" + folder + "/a.wav'").c_str()), 0);

    bool applied = false;
    CVxEngineTimelineBuilder builder(
        SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
    const std::string log = debugOutputOf([&] {
        applied = timeline->applyTheme(CVxString(kThemeId), false);
        timeline->buildEngineTimeline(&builder);
    });
    ASSERT_TRUE(applied);
    EXPECT_FALSE(videoTrack->hasThemeTitle());
    EXPECT_FALSE(videoTrack->hasThemeTrailer());
    EXPECT_EQ(videoTrack->getClipCount(), 2u);
    for (const char* name : { "/title.png", "/a.wav" })
        EXPECT_NE(log.find("Package resource outside the asset packages: " + climb + name), std::string::npos) << log;
    // The music inside the package still plays, alone.
    const SVxBuilderTrack& music = builder.audioTracks().back();
    // Checked first, because the loop below would pass on a track without clips.
    ASSERT_FALSE(music.clips.empty());
    for (const auto& clip : music.clips)
        EXPECT_EQ(clip.second.filePath.toStdString(), folder + "/a.wav");
}

// A parameter marked isPath names a file relative to the package. One filter's path leads out of
// it and is refused with a message; the other's is set as a full path inside the package folder.
TEST_F(ProjTimelineThemeTest, EffectPathsOutsideTheAssetPackagesAreNotSet)
{
    const std::string climb = "../../../../../../../../../../../etc/passwd";
    const std::string folder = installTheme("<timelineFilterList>"
                                            "<filter name='Lut'><param id='Data File Path' value='"
        + climb
        + "' isPath='1'/><param id='Intensity' value='0.5'/></filter>"
          "<filter name='Lut'><param id='Data File Path' value='looks/warm.cube' isPath='1'/></filter>"
          "</timelineFilterList>");

    std::vector<std::int64_t> ids;
    const std::string log = debugOutputOf([&] {
        // A failed ASSERT returns from the lambda, not from the test; ids then stays empty and the
        // count of two filters below fails.
        ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
        ids = renderItemsOfACopy();
    });
    EXPECT_NE(log.find("Package resource outside the asset packages: " + climb), std::string::npos) << log;
    std::vector<CVxAppFxInstance*> luts;
    for (std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        ASSERT_TRUE(timeline->timelineCallback()->getItemInfo(id, &info));
        // The theme's captions are render items too, so the filters are picked by name. They keep
        // their stack order, which matches theme.xml.
        if (info.instance->descriptor()->getName() == CVxByteArray("Lut"))
            luts.push_back(info.instance.get());
    }
    ASSERT_EQ(luts.size(), 2u);
    // The refused path leaves the effect without a file; its other values still apply.
    EXPECT_TRUE(luts[0]->getStringParam("Data File Path").isEmpty());
    EXPECT_DOUBLE_EQ(luts[0]->getFloatParam("Intensity"), 0.5);
    // The test never makes looks/warm.cube, so the path is set for where it lies, without the file
    // having to exist.
    EXPECT_EQ(luts[1]->getStringParam("Data File Path").toStdString(), folder + "/looks/warm.cube");
}

TEST_F(ProjTimelineThemeTest, RemovingATrackKeepsTheTitleTheUserChanged)
{
    installTheme("");
    CVxRefPtr<CVxProjVideoTrack> second;
    timeline->appendVideoTrack(&second);
    second->appendClipTrimmed(still(), 0, 1000000);
    ASSERT_TRUE(timeline->applyTheme(CVxString(kThemeId), false));
    ASSERT_FALSE(captions().empty());
    captions().front()->setText(CVxString("My title"));
    ASSERT_TRUE(timeline->removeVideoTrack(1));
    // The captions are fetched again after the removal, so the checks hold whether the caption was
    // kept or made anew.
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions().front()->getCaptionRole(), 1);
    EXPECT_EQ(captions().front()->getText(), CVxString("My title"));
    EXPECT_TRUE(videoTrack->hasThemeTitle());
}

} // namespace

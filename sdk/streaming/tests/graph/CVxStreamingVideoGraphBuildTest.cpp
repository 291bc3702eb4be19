// The shape of the graphs built for frames of timelines made by the model: layers and their blend
// modes, clip filters and positioners, transitions, nested timelines, timeline items and graph
// compositors. The processor here has no effects, so what renders during the build gives nothing.
#include "CVxStreamingVideoGraph.h"

#include "CTemporaryFolder.h"
#include "CVxEngineClip.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "GraphTesting.h"
#include "LoggerTest.h"
#include "VxGraphEffectCalls_p.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A test here shapes a project timeline through the model, has the engine timeline built from it
// and compares the graph for one time as text. The text reads inside out. The number after source#
// is an engine sub-track: model track n owns sub-tracks 2n and 2n + 1, so clips on three separate
// tracks show as source#0, source#2 and source#4. The numbers in the brackets of comp are the
// blend modes of its inputs.
class VideoGraphBuildTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        context = VxInitStreamingContext(nullptr, 0);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // context, the still and the timeline without checking them again. TearDown still runs.
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 16, 16));
        still = folder.pathOf("still.png");
        timeline = NewTimeline();
        ASSERT_TRUE(timeline);
    }
    void TearDown() override
    {
        // The timeline came from the context, so the reference held here is dropped before the
        // context is destroyed.
        timeline.reset();
        CVxStreamingContext::destroyInstance();
        LoggerTest::TearDown();
    }

    CVxRefPtr<CVxProjTimeline> NewTimeline()
    {
        SVxProjVideoSettings video;
        video.width = 16;
        video.height = 16;
        return context->createTimeline(video, { 25, 1 }, {}, 0);
    }
    // A new video track of the timeline with a still over [0, 2 s) on it.
    CVxProjVideoClip* AddTrackWithStill(CVxProjTimeline* owner, std::int32_t blendMode = -1)
    {
        CVxRefPtr<CVxProjVideoTrack> track;
        owner->appendVideoTrack(&track);
        return AppendStill(track.get(), 2 * kSecond, blendMode);
    }
    CVxProjVideoClip* AppendStill(CVxProjVideoTrack* track, std::int64_t length, std::int32_t blendMode = -1)
    {
        // The returned pointer is borrowed. This local reference ends with the function, so the
        // pointer is good only while the track keeps the clip.
        CVxRefPtr<CVxProjClip> clip;
        // A negative index means the append failed. The check is an EXPECT because the fatal
        // GoogleTest macros cannot be used in a function that returns a value; the null test below
        // then keeps the blend mode from being set on a missing clip.
        EXPECT_GE(track->appendClipTrimmed(still, 0, length, &clip), 0);
        auto* video = static_cast<CVxProjVideoClip*>(clip.get());
        if (video && blendMode >= 0)
            video->setBlendingMode(blendMode);
        return video;
    }
    // Makes a new engine timeline from the model as it stands at the call, so edits made to the
    // model between two calls show up in the second. A test that needs times read from the engine
    // timeline has to keep one and build its graphs from that same one.
    CVxRefPtr<CVxEngineTimeline> EngineTimeline(std::int32_t flags = 0)
    {
        CVxEngineTimelineBuilder builder(
            { 16, 16, { 1, 1 }, { 1, 1 }, 0 }, { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), flags);
        timeline->buildEngineTimeline(&builder);
        return CVxEngineTimeline::create(&builder);
    }
    std::unique_ptr<CVxStreamingVideoGraph> GraphAt(std::int64_t t, std::int32_t flags = 0)
    {
        return BuildGraphAt(&processor, GraphRequest(EngineTimeline(flags), t));
    }
    std::string ShapeAt(std::int64_t t, std::int32_t flags = 0)
    {
        // A build that yields nothing becomes the text "no graph", so a test can expect that
        // outcome by comparing strings and nothing dereferences a null graph.
        const auto graph = GraphAt(t, flags);
        return graph ? DescribeGraph(*graph) : "no graph";
    }

    CVxStreamingContext* context = nullptr;
    CTemporaryFolder folder;
    CVxString still;
    CVxRefPtr<CVxProjTimeline> timeline;
    CTestGraphProcessor processor;
};

// Timelines made straight through the builder, for what the model has no operation for yet:
// track filters, stages, composite-stage filters and filters that read further media.
class FakeGraphBuildTest : public LoggerTest {
protected:
    // The callbacks are handed over by address. They are members of the fixture so that they
    // outlive the timelines and graphs that a test holds in locals.
    CVxRefPtr<CVxEngineTimeline> Timeline(const std::function<void(CVxEngineTimelineBuilder&)>& fill)
    {
        return FakeTimeline(&items, fill);
    }
    // Tracks 0 to count - 1, each with a clip over [0, 4 s) unless it is left empty.
    CVxRefPtr<CVxEngineTimeline> Tracks(std::size_t count, const std::set<std::size_t>& empty = {})
    {
        // The numbers in the set are track numbers, not sub-tracks. The callback arrays hold three
        // entries, so count must not exceed 3.
        return Timeline([&](CVxEngineTimelineBuilder& builder) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t track = builder.addVideoTrack(&tracks[i]);
                if (!empty.count(i))
                    builder.addImageClip(track, CVxString("clip.png"), 0, 4 * kSecond, &clips[i]);
            }
        });
    }
    std::string ShapeAt(const CVxRefPtr<CVxEngineTimeline>& timeline, std::int64_t t)
    {
        const auto graph = BuildGraphAt(&processor, GraphRequest(timeline, t));
        return graph ? DescribeGraph(*graph) : "no graph";
    }

    CFlaggedItemCallback items;
    CFlaggedItemCallback tracks[3];
    CStagedClipCallback clips[3];
    CFakeTransitionCallback transition;
    CTestGraphProcessor processor;
};

} // namespace

// The modes 1, 2 and 5 differ from one another so that a swapped layer order would change the
// text. The bottom track comes first both in the brackets and in the inputs.
TEST_F(VideoGraphBuildTest, LayersBlendBottomUpWithTheirClipsBlendModes)
{
    AddTrackWithStill(timeline.get(), 1);
    AddTrackWithStill(timeline.get(), 2);
    AddTrackWithStill(timeline.get(), 5);
    EXPECT_EQ(ShapeAt(kSecond), "comp[1,2,5](source#0,source#2,source#4)");
}

// The first compositor takes the five bottom layers. Its result becomes the bottom input of the
// second one with mode 0, followed by layers six and seven with their own modes, so 5 + 2 layers
// need two passes.
TEST_F(VideoGraphBuildTest, SevenLayersTakeTwoCompositors)
{
    for (std::int32_t mode = 1; mode <= 7; ++mode)
        AddTrackWithStill(timeline.get(), mode);
    EXPECT_EQ(ShapeAt(kSecond),
        "comp[0,6,7](comp[1,2,3,4,5](source#0,source#2,source#4,source#6,source#8),source#10,source#12)");
}

// With one layer there is nothing to blend and the source itself is the root. In variant size mode
// the compositor is there even for a single layer, with mode 0 for a clip that was given none.
TEST_F(VideoGraphBuildTest, ALoneClipIsTheRootUnlessClipsKeepTheirSizes)
{
    AddTrackWithStill(timeline.get());
    EXPECT_EQ(ShapeAt(kSecond), "source#0");
    EXPECT_EQ(ShapeAt(kSecond, kVxVariantSizeTimeline), "comp[0](source#0)");
}

// Read from the inside, the expected text runs source, raw filter, positioner, ordinary filter.
// The raw filter therefore works on the clip's own picture and the other on the placed one. Both
// use the same effect, so it is the positioner between them that tells the stages apart.
TEST_F(VideoGraphBuildTest, RawClipFiltersArePlacedBeforeTheOthers)
{
    CVxProjVideoClip* clip = AddTrackWithStill(timeline.get());
    CVxRefPtr<CVxProjVideoFx> raw;
    ASSERT_TRUE(clip->appendRawBuiltinFx("Box Blur", &raw));
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur"));
    // The graph names effects by their built-in name, which is read back from the model here
    // instead of being assumed equal to the name passed in above.
    const std::string blur = raw->getBuiltinEffectName().constData();
    EXPECT_EQ(ShapeAt(kSecond), "filter:" + blur + "(positioner(filter:" + blur + "(source#0)))");
}

TEST_F(VideoGraphBuildTest, TimelineItemsInTheirWindowStackOverTheLayers)
{
    AddTrackWithStill(timeline.get());
    AddTrackWithStill(timeline.get(), 2);
    CVxRefPtr<CVxProjTimelineVideoFx> first;
    ASSERT_TRUE(timeline->addBuiltinTimelineVideoFx(0, kSecond, "Box Blur", &first));
    ASSERT_TRUE(timeline->addBuiltinTimelineVideoFx(kSecond / 2, kSecond, "Box Blur"));
    const std::string blur = first->getBuiltinEffectName().constData();
    // At 0.25 s just the first item is active, at 0.75 s both are and the one added later is the
    // outer node, and at 1.75 s neither is. Items wrap the finished composite, so they come
    // outside comp.
    EXPECT_EQ(ShapeAt(kSecond / 4), "item:" + blur + "(comp[0,2](source#0,source#2))");
    EXPECT_EQ(ShapeAt(3 * kSecond / 4), "item:" + blur + "(item:" + blur + "(comp[0,2](source#0,source#2)))");
    EXPECT_EQ(ShapeAt(7 * kSecond / 4), "comp[0,2](source#0,source#2)");
}

TEST_F(VideoGraphBuildTest, TwoClipsInATransitionMixOutgoingIntoIncomingWhateverTheirOrder)
{
    CVxRefPtr<CVxProjVideoTrack> track;
    timeline->appendVideoTrack(&track);
    // The model puts its default transition at each cut; the second cut's outgoing clip sits on
    // the pair's second sub-track, after its incoming one.
    AppendStill(track.get(), 2 * kSecond);
    AppendStill(track.get(), 2 * kSecond);
    AppendStill(track.get(), 2 * kSecond);
    // The transition windows below are read from this engine timeline, and the graphs are built
    // from the same one so that the times and the graph agree.
    const auto engine = EngineTimeline();
    const SVxEngineTransition* cut = engine->videoTrack(0)->transitions.at(0).get();
    const SVxEngineTransition* second = engine->videoTrack(0)->transitions.at(1).get();
    const std::string fade = cut->effectName.constData();
    const auto shapeAt = [&](std::int64_t t) {
        const auto graph = BuildGraphAt(&processor, GraphRequest(engine, t));
        return graph ? DescribeGraph(*graph) : "no graph";
    };
    // Clips alternate between the two sub-tracks of the track: the first on 0, the second on 1,
    // the third on 0 again. At the first cut the outgoing clip is therefore source#0.
    EXPECT_EQ(shapeAt((cut->effectIn + cut->effectOut) / 2), "transition:" + fade + "(source#0,source#1)");
    // Now the outgoing clip is source#1 and has to stay the first input, although its sub-track
    // number is higher than that of the incoming clip.
    EXPECT_EQ(shapeAt((second->effectIn + second->effectOut) / 2), "transition:" + fade + "(source#1,source#0)");
    // Half-way between the end of the first transition and the start of the second, the middle
    // clip plays alone, so there is no transition node.
    EXPECT_EQ(shapeAt((cut->effectOut + second->effectIn) / 2), "source#1");
}

TEST_F(VideoGraphBuildTest, PairsOfATransitionModeSegmentMixThroughTwoCompositors)
{
    for (int i = 0; i < 2; ++i) {
        CVxRefPtr<CVxProjVideoTrack> track;
        timeline->appendVideoTrack(&track);
        AppendStill(track.get(), 2 * kSecond);
        AppendStill(track.get(), 2 * kSecond);
    }
    const auto engine = EngineTimeline();
    // Engine video tracks are counted as sub-tracks, so index 2 is the second model track. Its cut
    // lies at the same time as that of the first one, since both tracks hold clips of equal
    // length.
    const SVxEngineTransition* cut = engine->videoTrack(2)->transitions.at(0).get();
    const std::int64_t t = (cut->effectIn + cut->effectOut) / 2;
    std::vector<CVxEngineClip*> clips;
    // The vector receives plain pointers to clips of this engine timeline, which stays referenced
    // in a local while they are used. In the middle of the cut both tracks have two clips playing,
    // which makes four.
    engine->videoClipsAt(t, &clips, nullptr);
    ASSERT_EQ(clips.size(), 4u);
    const auto graph = CVxStreamingVideoGraph::Create(&processor, GraphRequest(engine, t), clips, true);
    ASSERT_TRUE(graph);
    const std::string fade = cut->effectName.constData();
    // The outgoing clips 0 and 2 are composited together, the incoming clips 1 and 3 likewise, and
    // one transition mixes the two composites. Here the compositors carry no blend modes, hence
    // the empty brackets.
    EXPECT_EQ(DescribeGraph(*graph), "transition:" + fade + "(comp[](source#0,source#2),comp[](source#1,source#3))");

    const auto variant = EngineTimeline(kVxVariantSizeTimeline);
    clips.clear();
    variant->videoClipsAt(t, &clips, nullptr);
    // The creation runs inside the capture so that its message ends up in log. In variant size
    // mode this kind of graph is refused: the result is null and the reason is logged.
    const std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(CVxStreamingVideoGraph::Create(&processor, GraphRequest(variant, t), clips, true)); });
    EXPECT_NE(log.find("Timeline transition is not compatible with variant size mode!"), std::string::npos) << log;
}

TEST_F(VideoGraphBuildTest, ANestedTimelineIsPlacedUnlessClipsKeepTheirSizes)
{
    const CVxRefPtr<CVxProjTimeline> child = NewTimeline();
    ASSERT_TRUE(child);
    AddTrackWithStill(child.get());
    CVxRefPtr<CVxProjVideoTrack> track;
    timeline->appendVideoTrack(&track);
    ASSERT_GE(track->addTimelineClip(child.get(), 0, 0, 2 * kSecond), 0);
    // The child's picture arrives as one nested source and is placed like a clip. In variant size
    // mode the placement is left out and a compositor takes its picture directly.
    EXPECT_EQ(ShapeAt(kSecond), "positioner(nested#0)");
    EXPECT_EQ(ShapeAt(kSecond, kVxVariantSizeTimeline), "comp[0](nested#0)");
}

TEST_F(VideoGraphBuildTest, AGraphCompositorTakesEveryLayerWithItsTrackNumber)
{
    AddTrackWithStill(timeline.get());
    CVxRefPtr<CVxProjVideoTrack> empty;
    timeline->appendVideoTrack(&empty);
    AddTrackWithStill(timeline.get());
    ASSERT_TRUE(timeline->addGraphCompositor(0, kSecond, CVxString("<graph/>"), 1));
    // For a graph compositor the brackets hold track numbers: source#4 is on sub-track 4, so its
    // track is 4 / 2 = 2, and the empty track 1 leaves a gap. At 1.5 s the graph compositor's time
    // is over and the brackets of the ordinary compositor hold blend modes again.
    EXPECT_EQ(ShapeAt(kSecond / 2), "graph[0,2](source#0,source#4)");
    EXPECT_EQ(ShapeAt(3 * kSecond / 2), "comp[0,0](source#0,source#4)");
}

// A positioner follows a run of raw filters and also stands where an ordinary filter is followed
// by a raw one. In the second row this gives two of them. A clip with original render keeps its
// filters together below one positioner whatever their raw flags say, as the third row shows.
TEST_F(FakeGraphBuildTest, PositionersGoWhereClipFiltersChangeStage)
{
    struct SCase {
        std::vector<bool> raw;
        bool clipOriginalRender;
        bool trackOriginalRender;
        const char* shape;
    };
    const SCase cases[] = {
        { { true, true, false }, false, false, "filter:c(positioner(filter:b(filter:a(source#0))))" },
        { { false, true }, false, false, "positioner(filter:b(positioner(filter:a(source#0))))" },
        { { true, true, false }, true, false, "positioner(filter:c(filter:b(filter:a(source#0))))" },
        // The track's filters come before the placement of a clip drawn at its own size.
        { { false }, true, true, "positioner(track:t(filter:a(source#0)))" },
    };
    for (const SCase& c : cases) {
        // The callbacks are reset for each row, or the filters, raw ids and attributes of the row
        // before would leak into this one.
        clips[0] = CStagedClipCallback();
        const char* names[] = { "a", "b", "c" };
        // Filter ids start at 1 and follow the position in the row, and the raw set refers to
        // filters by these ids. The track filter below takes id 9 to stay clear of them.
        for (std::size_t i = 0; i < c.raw.size(); ++i) {
            clips[0].videoFilters.push_back(NamedItem(std::int64_t(i + 1), names[i]));
            if (c.raw[i])
                clips[0].raw.insert(std::int64_t(i + 1));
        }
        clips[0].attributes["videoclip-original-render"] = CVxVariant(c.clipOriginalRender);
        tracks[0] = CFlaggedItemCallback();
        if (c.trackOriginalRender) {
            tracks[0].items = { NamedItem(9, "t") };
            tracks[0].attributes["videotrack-original-render"] = CVxVariant(true);
        }
        EXPECT_EQ(ShapeAt(Tracks(1), kSecond), c.shape);
    }
}

TEST_F(FakeGraphBuildTest, FilterMediaFeedExtraInputsFromAuxiliaryTracks)
{
    // The one track owns sub-tracks 0 and 1, so the further media play on 2 and 3. The empty path
    // still takes its place among the filter's inputs, as the "-".
    clips[0].videoFilters = { NamedItem(1, "f", 0, -1, { CVxString("a.png"), CVxString() }) };
    tracks[0].items = { NamedItem(2, "t", 0, 4 * kSecond, { CVxString("b.png") }) };
    // The clip filter's second path is empty: no sub-track plays it.
    EXPECT_EQ(ShapeAt(Tracks(1), kSecond), "track:t(filter:f(source#0,aux#2,-),aux#3)");
}

TEST_F(FakeGraphBuildTest, AnEmptyTrackWithActiveFiltersIsFedDuringTheBuild)
{
    tracks[0].items = { NamedItem(1, "e"), NamedItem(2, "later", 3 * kSecond, 4 * kSecond) };
    // Track 0 has no source to wait for, so its filter is run while the graph is built. It yields
    // nothing because this processor has no effects, and the compositor keeps the missing input as
    // "-". The second filter starts at 3 s and is not asked for at 1 s.
    EXPECT_EQ(ShapeAt(Tracks(2, { 0 }), kSecond), "comp[0,0](-,source#2)");
    EXPECT_EQ(processor.requested, std::vector<std::string> { "e" });
}

TEST_F(FakeGraphBuildTest, WithoutClipsTheTimelineItemsRenderOverAnEmptyTrackZero)
{
    items.items = { NamedItem(1, "i") };
    // With no clip there is no frame to wait for: the graph is complete as soon as it is built and
    // keeps no nodes. The request for "i" proves that the item was tried, while the result is null
    // for want of an effect.
    const auto timeline = Tracks(2, { 0, 1 });
    const auto graph = BuildGraphAt(&processor, GraphRequest(timeline, kSecond));
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->IsDone());
    EXPECT_FALSE(graph->GetResult());
    EXPECT_TRUE(graph->Nodes().empty());
    EXPECT_EQ(processor.requested, std::vector<std::string> { "i" });

    // With neither clips nor active items there is nothing to draw, so no graph is made at all.
    items.items.clear();
    EXPECT_EQ(ShapeAt(Tracks(2, { 0, 1 }), kSecond), "no graph");
}

TEST_F(FakeGraphBuildTest, ACompositeStageFilterProcessesTheLayersUpToItsTrack)
{
    tracks[1].items = { NamedItem(1, "n"), NamedItem(2, "cs"), NamedItem(3, "skipped") };
    tracks[1].compositeStage = { 2 };
    // The filter "n" comes before the composite-stage one and applies to its own track alone. "cs"
    // then takes the composite of tracks 0 and 1, "skipped" does not appear, and track 2 is
    // blended on top of the result.
    EXPECT_EQ(ShapeAt(Tracks(3), kSecond), "comp[0,0](track:cs(comp[0,0](source#0,track:n(source#2))),source#4)");
}

// A clip that follows a transition sits on its track's second sub-track; the track's filters apply
// to it once, not once more over a blank layer below it.
TEST_F(FakeGraphBuildTest, ATrackWhoseClipIsOnItsSecondSubTrackIsNotAlsoEmpty)
{
    tracks[0].items = { NamedItem(1, "t") };
    const auto timeline = Timeline([&](CVxEngineTimelineBuilder& builder) {
        const std::uint32_t track = builder.addVideoTrack(&tracks[0]);
        builder.addImageClip(track, CVxString("a.png"), 0, 2 * kSecond, &clips[0]);
        builder.addImageClip(track, CVxString("b.png"), 2 * kSecond, 4 * kSecond, &clips[1]);
        builder.addVideoTransition(track, 0, 3 * kSecond / 2, 5 * kSecond / 2, "video fade", &transition, {});
    });
    // The transition covers 1.5 s to 2.5 s, so at 3 s the second clip plays alone on sub-track 1.
    EXPECT_EQ(ShapeAt(timeline, 3 * kSecond), "track:t(source#1)");
    EXPECT_EQ(processor.blackFrames, 0);
}

TEST_F(FakeGraphBuildTest, ATransitionsExtraEffectsFollowItInOrder)
{
    const auto timeline = Timeline([&](CVxEngineTimelineBuilder& builder) {
        const std::uint32_t track = builder.addVideoTrack(&tracks[0]);
        builder.addImageClip(track, CVxString("a.png"), 0, 2 * kSecond, &clips[0]);
        builder.addImageClip(track, CVxString("b.png"), 2 * kSecond, 4 * kSecond, &clips[1]);
        builder.addVideoTransition(track, 0, 3 * kSecond / 2, 5 * kSecond / 2, "video fade", &transition, { "x", "y" });
    });
    // At 2 s the transition is in progress. "x" takes its mix and "y" takes the output of "x", so
    // the last effect in the list is the outermost node.
    EXPECT_EQ(ShapeAt(timeline, 2 * kSecond), "extra:y(extra:x(transition:video fade(source#0,source#1)))");
}

TEST_F(FakeGraphBuildTest, AnARSceneFilterStartsAtTheBuildAndWaitsForTheWholeFrame)
{
    clips[0].videoFilters = { NamedItem(1, "ar scene") };
    const auto graph = BuildGraphAt(&processor, GraphRequest(Tracks(1), kSecond));
    ASSERT_TRUE(graph);
    // The effect is requested although no frame has been fed yet. The graph reports a pending
    // post-render step even though this processor could not provide the effect.
    EXPECT_EQ(processor.requested, std::vector<std::string> { "ar scene" });
    EXPECT_TRUE(graph->IsPostRenderPending());
}

/*
 * Builds small timelines from fake callbacks and checks which effects the engine timeline collects
 * for preparation and which effect contexts it visits. The fakes keep the contexts they hand out,
 * so the tests can compare pointers and prove that the owner's own object arrived. Expected lists
 * are in exact order, which pins down the walk through timeline, tracks, clips and transitions.
 */
#include "CTestEffectDescriptor.h"
#include "CVxBaseEffectContext.h"
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "EngineTimelineFakes.h"
#include "IVxAudioEffectContext.h"
#include "SVxPreparedEffect.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kUs = 1000000;

// Each use gets its context from its own create call, so that pointer comparisons can tell the
// effects apart.
CVxComPtr<IVxEffectContext> contextOf(IVxEffectDescriptor* descriptor)
{
    IVxEffectContext* context = nullptr;
    descriptor->CreateEffectContext(false, &context);
    return CVxComPtr<IVxEffectContext>(context);
}

// An audio effect's context that counts the engine's visits.
class CVisitCountingAudioContext : public CVxBaseEffectContext, public IVxAudioEffectContext {
public:
    VX_DECLARE_IUNKNOWN

    CVisitCountingAudioContext()
        : CVxBaseEffectContext(nullptr)
    {
    }

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        // The audio interface is answered here because the base class does not take part in it;
        // other ids go on to the base.
        if (VxIsEqualIID(iid, IID_IVxAudioEffectContext))
            return VxGetInterface(static_cast<IVxAudioEffectContext*>(this), out);
        return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
    }
    void onEngineVisit() override { ++visits; }

    int visits = 0;

private:
    // A private destructor rules out stack objects and outside deletes, leaving the lifetime to
    // reference counting.
    ~CVisitCountingAudioContext() override = default;
};

// Two touching clips with a packaged transition, filters on the clip, the track and the timeline.
struct EngineTimelineEffectsTest : ::testing::Test {
    CVxComPtr<CTestEffectDescriptor> descriptor = CTestEffectDescriptor::create(
        "test fx", STestEffectShape { VxVideoEffectNeedsSettings | VxVideoEffectUsesContext, 1, 1, 0, {}, {}, true });
    CFakeItemCallback trackFilters;
    CFakeItemCallback timelineFilters;
    CFakeClipCallback clipFilters;
    CFakeTransitionCallback transition;

    // Items share the fixture's descriptor and differ in id, name and context. Without withContext
    // the context stays null.
    SFakeItem item(std::int64_t id, const char* name, bool withContext = true)
    {
        SFakeItem made;
        made.id = id;
        made.name = name;
        made.descriptor = CVxComPtr<IVxEffectDescriptor>(descriptor);
        if (withContext)
            made.context = contextOf(descriptor.get());
        return made;
    }

    // The callbacks are filled before the builder receives their addresses. They are fixture
    // members, so they outlive the timeline that a test builds from them.
    CVxRefPtr<CVxEngineTimeline> build()
    {
        // Three variants cover the ways through collection: a complete filter, one without a
        // context and one whose settings are refused.
        trackFilters.items = { item(1, "track fx"), item(2, "no context", false), item(3, "refused") };
        trackFilters.items[2].refusesSettings = true;
        clipFilters.videoFilters = { item(10, "clip fx") };
        clipFilters.audioFilters = { item(11, "clip audio fx") };
        timelineFilters.items = { item(20, "timeline fx") };
        transition.descriptor = CVxComPtr<IVxEffectDescriptor>(descriptor);
        transition.context = contextOf(descriptor.get());
        transition.extraDescriptors = { transition.descriptor, transition.descriptor };
        transition.extraContexts = { contextOf(descriptor.get()), contextOf(descriptor.get()) };

        CVxEngineTimelineBuilder builder(SVxVideoResolution(), { 25, 1 }, 8, 48000, 2, &timelineFilters, 0);
        const std::uint32_t track = builder.addVideoTrack(&trackFilters);
        builder.addVideoClip(track, CVxString::fromLatin1("a.mp4"), 0, 2 * kUs, 0, 2 * kUs, false, &clipFilters, 0);
        builder.addVideoClip(track, CVxString::fromLatin1("b.mp4"), 2 * kUs, 4 * kUs, 0, 2 * kUs, false, nullptr, 0);
        // The clips meet at 2 * kUs and the transition reaches one kUs to either side. It carries
        // two extra effects, both named storyboard.
        builder.addVideoTransition(
            track, 0, kUs, 3 * kUs, "Fade", &transition, { CVxByteArray("storyboard"), CVxByteArray("storyboard") });
        return CVxEngineTimeline::create(&builder);
    }
};

TEST_F(EngineTimelineEffectsTest, CollectsEveryEffectWithFilledSettings)
{
    const auto timeline = build();
    SVxEffectPreparationList list;
    timeline->collectEffectsToPrepare(&list);

    // Names are gathered even for the filters that yield no prepared effect, "no context" and
    // "refused". The clip's audio filter is missing here, and the two storyboards collapse into
    // one entry of the set.
    EXPECT_EQ(list.effectNames,
        (std::unordered_set<CVxByteArray> {
            "track fx", "no context", "refused", "clip fx", "Fade", "storyboard", "timeline fx" }));
    struct SEntry {
        const char* name;
        std::uint8_t transition;
        std::int32_t aspectIndex;
        std::int64_t current, start, end;
    };
    // The track's filters come once per side of its pair; the transition sits on the second side.
    const SEntry expected[] = {
        { "track fx", 0, 3, 0, 0, 4 * kUs },
        { "clip fx", 0, 3, 0, 0, 2 * kUs },
        { "track fx", 0, 3, 0, 0, 4 * kUs },
        { "Fade", 1, 3, kUs, kUs, 3 * kUs },
        { "storyboard", 0, 0, kUs, kUs, 3 * kUs },
        { "storyboard", 0, 0, kUs, kUs, 3 * kUs },
        { "timeline fx", 0, 0, 0, 0, 4 * kUs },
    };
    // A wrong size has to stop the test here, since the loop indexes both lists.
    ASSERT_EQ(list.effects.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SVxPreparedEffect& effect = list.effects[i];
        const SEntry& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(effect.effectName, CVxByteArray(e.name));
        EXPECT_EQ(effect.transition, e.transition);
        ASSERT_TRUE(effect.settings);
        ASSERT_TRUE(effect.effectContext);
        EXPECT_EQ(effect.settings->GetAspectRatioKind(), e.aspectIndex);
        // Starting from -1 makes a time that GetTimes leaves untouched fail the comparison.
        std::int64_t current = -1, start = -1, end = -1;
        effect.settings->GetTimes(&current, &start, &end);
        EXPECT_EQ(current, e.current);
        EXPECT_EQ(start, e.start);
        EXPECT_EQ(end, e.end);
    }
    // Index 3 is Fade and index 5 the second storyboard, which must carry the second extra context
    // and not the first again.
    EXPECT_EQ(list.effects[3].effectContext.get(), transition.context.get());
    EXPECT_EQ(list.effects[5].effectContext.get(), transition.extraContexts[1].get());
    // The main effect's owner refused nothing that counts: its result is ignored.
    EXPECT_EQ(transition.settingsApplied, 1);
}

TEST_F(EngineTimelineEffectsTest, VisitsEveryEffectContextOnce)
{
    const auto timeline = build();
    std::vector<IVxEffectContext*> visited;
    timeline->forEachEffectContext([&](IVxEffectContext* context) { visited.push_back(context); });
    // The filter without a context is skipped, but the one that refuses settings is still visited,
    // as visiting does not depend on settings. The track's two contexts come up twice, once for
    // each side of its pair, with the transition's contexts in between.
    const std::vector<IVxEffectContext*> expected = {
        timelineFilters.items[0].context.get(),
        clipFilters.videoFilters[0].context.get(),
        clipFilters.audioFilters[0].context.get(),
        trackFilters.items[0].context.get(),
        trackFilters.items[2].context.get(),
        transition.context.get(),
        transition.extraContexts[0].get(),
        transition.extraContexts[1].get(),
        trackFilters.items[0].context.get(),
        trackFilters.items[2].context.get(),
    };
    EXPECT_EQ(visited, expected);
}

TEST_F(EngineTimelineEffectsTest, AudioSubTracksLetTheirContextsAnswerTheVisitThemselves)
{
    // The test keeps its own reference, so the counter can still be read after the timeline has
    // walked the filters.
    const CVxComPtr<CVisitCountingAudioContext> audioContext(new CVisitCountingAudioContext);
    CFakeClipCallback audioClip;
    // The item is made without a context so that the counting one can take its place.
    SFakeItem audioFilter = item(30, "audio fx", false);
    audioFilter.context = CVxComPtr<IVxEffectContext>(audioContext);
    // The second filter has a context from the shared descriptor, which must not reach the
    // callback on an audio sub-track either.
    audioClip.audioFilters = { audioFilter, item(31, "video-only context") };

    CVxEngineTimelineBuilder builder(SVxVideoResolution(), { 25, 1 }, 8, 48000, 2, nullptr, 0);
    const std::uint32_t track = builder.addAudioTrack();
    ASSERT_TRUE(builder.addAudioClip(
        track, CVxString::fromLatin1("a.wav"), 0, 2 * kUs, 0, 2 * kUs, -1, false, false, &audioClip));
    const auto timeline = CVxEngineTimeline::create(&builder);

    std::vector<IVxEffectContext*> visited;
    timeline->forEachEffectContext([&](IVxEffectContext* context) { visited.push_back(context); });
    // The visitor sees nothing, because the counting context was told directly through
    // onEngineVisit, exactly once.
    EXPECT_TRUE(visited.empty());
    EXPECT_EQ(audioContext->visits, 1);
}

} // namespace

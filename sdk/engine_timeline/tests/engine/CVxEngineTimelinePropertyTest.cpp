/*
 * Compares the engine timeline with a second, much simpler calculation made from the builder's
 * records. Each seed fills a builder with random tracks, creates the engine timeline from it,
 * checks the structure of segments and transitions and then probes single times. The generator
 * that made the timeline also picks the probes, so a seed fixes the whole run for a given standard
 * library.
 */
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "EngineTimelineFakes.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

// Random timelines of clips, gaps and transitions go through the builder; the engine timeline must
// agree at every probed time with what the builder's accepted records say directly. A failing seed
// replays alone through TARNELO_TIMELINE_SEED.
namespace {

// Construction does all the filling, so the generator, the callback and the builder must be ready
// before the constructor's body runs. The builder stays available afterwards as the reference for
// the checks.
struct SRandomTimeline {
    std::mt19937 random;
    CFakeTransitionCallback transitionCallback;
    CVxEngineTimelineBuilder builder { SVxVideoResolution(), { 25, 1 }, 1, 48000, 2, nullptr, 0 };

    explicit SRandomTimeline(unsigned seed)
        : random(seed)
    {
        const int videoTracks = uniform(1, 3);
        const int audioTracks = uniform(0, 2);
        for (int i = 0; i < videoTracks; ++i)
            fillTrack(builder.addVideoTrack(nullptr), true);
        for (int i = 0; i < audioTracks; ++i)
            fillTrack(builder.addAudioTrack(), false);
    }

    std::int64_t uniform(std::int64_t low, std::int64_t high)
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    }

    // Source length for a stream length: speed 1, common speeds, or an arbitrary one.
    std::int64_t trimLength(std::int64_t length)
    {
        static const double speeds[] = { 1.0, 1.0, 2.0, 0.5, 1.5, 1.0 / 3.0 };
        // The upper bound is inclusive on purpose: picks 0 to 5 choose a listed speed, and 6
        // chooses an arbitrary one between 0.2 and 3.2.
        const std::size_t pick = std::size_t(uniform(0, std::size(speeds)));
        const double speed = pick < std::size(speeds) ? speeds[pick] : 0.2 + double(uniform(0, 3000)) / 1000.0;
        // A stream length of 1 at speed 0.5 would truncate to 0; the minimum of 1 keeps the source
        // range from being empty.
        return std::max<std::int64_t>(1, std::int64_t(double(length) * speed));
    }

    void fillTrack(std::uint32_t track, bool video)
    {
        // One track in three starts at 0; the others begin with a gap.
        std::int64_t position = uniform(0, 2) == 0 ? 0 : uniform(1, 300000);
        const int clips = int(uniform(1, 6));
        for (int i = 0; i < clips; ++i) {
            const std::int64_t length = uniform(1, 2000000);
            const std::int64_t trimIn = uniform(0, 1000000);
            const std::int64_t trimOut = trimIn + trimLength(length);
            const CVxString path = CVxString::number(int(track)) + CVxString::fromLatin1(video ? ".mp4" : ".wav");
            // On video tracks one clip in five is an image, and a third of the remaining ones pass
            // their trim points in descending order to get a reversed clip.
            if (!video)
                builder.addAudioClip(
                    track, path, position, position + length, trimIn, trimOut, -1, false, false, nullptr);
            else if (uniform(0, 4) == 0)
                builder.addImageClip(track, path, position, position + length, nullptr);
            else if (uniform(0, 2) == 0)
                builder.addVideoClip(track, path, position, position + length, trimOut, trimIn, false, nullptr, 0);
            else
                builder.addVideoClip(track, path, position, position + length, trimIn, trimOut, false, nullptr, 0);
            // Two clips in three touch their successor, which is what a transition needs. The
            // others leave a gap of up to 200000.
            position += length + (uniform(0, 2) == 0 ? uniform(1, 200000) : 0);
        }
        // Transitions come last because they refer to pairs of neighbouring clips that must
        // already exist.
        addTransitions(track, video);
    }

    // Tries a transition at most cuts; the builder refuses the ones that cross a border.
    void addTransitions(std::uint32_t track, bool video)
    {
        const auto& clips = video ? builder.videoTracks()[track].clips : builder.audioTracks()[track].clips;
        std::vector<std::pair<std::int64_t, std::int64_t>> cuts;
        // The last clip has no successor and so no cut. Cuts in front of a gap are kept, which
        // exercises the builder's refusal.
        for (auto clip = clips.begin(); clip != clips.end() && std::next(clip) != clips.end(); ++clip)
            cuts.emplace_back(clip->first, clip->second.sequenceOut);
        for (const auto& [sourceIn, cut] : cuts) {
            if (uniform(0, 3) == 0)
                continue;
            const std::int64_t in = cut - uniform(0, 600000);
            // The range always contains the cut and is never empty: when in equals the cut, out is
            // at least one later.
            const std::int64_t out = cut + uniform(in == cut ? 1 : 0, 600000);
            if (video)
                builder.addVideoTransition(track, sourceIn, in, out, "Fade", &transitionCallback, {});
            else
                builder.addAudioTransition(track, sourceIn, in, out, "Fade", &transitionCallback);
        }
    }
};

// The span in which a builder clip is drawn, from its own transitions.
std::int64_t drawnFrom(const SVxBuilderClip& clip)
{
    // With clips [0, 1000) and [1000, 2000) and a transition from 800 to 1200, the first is drawn
    // in [0, 1200) and the second in [800, 2000), so both are active during the transition.
    return clip.incoming ? clip.incoming->effectIn : clip.sequenceIn;
}

std::int64_t drawnTo(const SVxBuilderClip& clip)
{
    return clip.outgoing ? clip.outgoing->effectOut : clip.sequenceOut;
}

// The source time straight from the clip's points: speed 1 exactly, else the rounded product.
std::int64_t expectedSourceTime(const SVxBuilderClip& clip, std::int64_t t)
{
    // A clip of length 1000 with trim points 3000 and 5000 runs at speed 2. An offset of 250
    // becomes 500, giving 3500 forwards and 4499 reversed.
    const std::int64_t length = clip.sequenceOut - clip.sequenceIn;
    const std::int64_t trimLength = clip.trimOut - clip.trimIn;
    std::int64_t offset = t - clip.sequenceIn;
    // During an incoming transition t lies before sequenceIn and the offset is negative. Floor
    // then matters: -0.75 rounds to -1, where a bare cast after adding 0.5 would give 0.
    if (length != trimLength)
        offset = std::int64_t(std::floor(double(offset) * (double(trimLength) / double(length)) + 0.5));
    // trimOut is exclusive, so a reversed clip starts on trimOut - 1.
    return clip.reversed ? clip.trimOut - offset - 1 : clip.trimIn + offset;
}

std::set<std::int64_t> probeTimes(const std::vector<SVxBuilderTrack>& tracks, std::mt19937* random)
{
    std::set<std::int64_t> times { -1, 0 };
    for (const SVxBuilderTrack& track : tracks) {
        for (const auto& entry : track.clips) {
            // Off-by-one errors show up at the edges of the half-open spans, so both neighbours of
            // every edge are probed too. The random time below adds a point from the interior.
            for (const std::int64_t edge : { drawnFrom(entry.second), drawnTo(entry.second) }) {
                times.insert(edge - 1);
                times.insert(edge);
                times.insert(edge + 1);
            }
            times.insert(std::uniform_int_distribution<std::int64_t>(
                drawnFrom(entry.second), drawnTo(entry.second) - 1)(*random));
        }
    }
    return times;
}

// At every probed time the active clips are exactly the builder clips drawn then, one per
// sub-track at most, in sub-track order, each mapping t as its points say.
void checkAgainstBuilder(
    const std::vector<SVxBuilderTrack>& tracks, const CVxEngineTimeline& timeline, bool video, std::mt19937* random)
{
    for (const std::int64_t t : probeTimes(tracks, random)) {
        std::vector<CVxEngineClip*> active;
        if (video)
            timeline.videoClipsAt(t, &active, nullptr);
        else
            timeline.audioClipsAt(t, &active);
        std::size_t expectedCount = 0;
        for (const SVxBuilderTrack& track : tracks) {
            // The comparison adds 1 for a clip drawn at t and 0 otherwise.
            for (const auto& entry : track.clips)
                expectedCount += drawnFrom(entry.second) <= t && t < drawnTo(entry.second);
        }
        ASSERT_EQ(active.size(), expectedCount) << "t=" << t;
        for (std::size_t i = 0; i < active.size(); ++i) {
            const CVxEngineClip& clip = *active[i];
            if (i > 0) {
                // Strictly rising ids prove both the order and that no sub-track appears twice.
                ASSERT_LT(active[i - 1]->ownerTrack->id, clip.ownerTrack->id) << "t=" << t;
            }
            // The engine splits each builder track into two sub-tracks, so ids 4 and 5 both lead
            // back to builder track 2.
            const SVxBuilderTrack& track = tracks[std::size_t(clip.ownerTrack->id / 2)];
            // Builder clips are keyed by their start in the sequence, which finds the record an
            // engine clip came from.
            const auto source = track.clips.find(clip.sequenceIn);
            ASSERT_NE(source, track.clips.end()) << "t=" << t;
            EXPECT_TRUE(drawnFrom(source->second) <= t && t < drawnTo(source->second)) << "t=" << t;
            EXPECT_EQ(clip.timelineToSourceTime(t), expectedSourceTime(source->second, t)) << "t=" << t;
            // Below speed 1 several stream times share one source time, so the way back cannot
            // recover t. At speed 0.2 about five of them coincide, far more than the tolerance of
            // 1.
            if (!clip.hasSpeed || clip.speed > 1.0) {
                EXPECT_LE(std::llabs(clip.sourceToTimelineTime(clip.timelineToSourceTime(t)) - t), 1) << "t=" << t;
            }
        }
    }
}

// Requires the map key to equal the segment's start, and segments to be non-empty and in order.
// Neighbours may touch or leave a gap.
void checkSegmentsAreDisjoint(const std::map<std::int64_t, SVxTimelineSegment>& segments)
{
    const SVxTimelineSegment* previous = nullptr;
    for (const auto& [start, segment] : segments) {
        ASSERT_EQ(start, segment.start);
        ASSERT_LT(segment.start, segment.end);
        ASSERT_FALSE(segment.clips.empty());
        if (previous) {
            ASSERT_LE(previous->end, segment.start);
        }
        std::set<const SVxEngineTrack*> owners;
        for (const CVxEngineClip* clip : segment.clips) {
            EXPECT_TRUE(owners.insert(clip->ownerTrack).second) << "two clips of one sub-track at " << start;
            // A clip must cover its segment from start to end, otherwise a boundary was missed
            // when the time was cut.
            EXPECT_TRUE(clip->effectiveStart <= start && segment.end <= clip->effectiveEnd) << start;
        }
        previous = &segment;
    }
}

// Source and destination overlap during the transition, so they have to sit on different
// sub-tracks of the same builder track. The links are checked from both ends, since each clip
// points back at the transition.
void checkTransitionsSpanThePair(const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks)
{
    for (const auto& track : tracks) {
        for (const auto& transition : track->transitions) {
            const SVxEngineTrack* from = transition->source->ownerTrack;
            const SVxEngineTrack* to = transition->destination->ownerTrack;
            EXPECT_NE(from, to);
            EXPECT_EQ(from->id / 2, to->id / 2);
            EXPECT_EQ(transition->source->sequenceOut, transition->destination->sequenceIn);
            EXPECT_EQ(transition->source->outgoing, transition.get());
            EXPECT_EQ(transition->destination->incoming, transition.get());
        }
    }
}

struct EngineTimelinePropertyTest : LoggerTest { };

TEST_F(EngineTimelinePropertyTest, RandomTimelinesAgreeWithTheirBuilder)
{
    unsigned first = 1;
    unsigned count = 300;
    // A given seed replaces the whole range of 300 with a single run.
    if (const char* replay = std::getenv("TARNELO_TIMELINE_SEED")) {
        first = unsigned(std::strtoul(replay, nullptr, 10));
        count = 1;
    }
    for (unsigned seed = first; seed < first + count; ++seed) {
        // Puts the seed into the failure message in the form that the environment variable takes.
        SCOPED_TRACE("TARNELO_TIMELINE_SEED=" + std::to_string(seed));
        std::string refusals;
        std::unique_ptr<SRandomTimeline> random;
        // The builder logs the transitions it refuses; they are part of the game here.
        refusals = debugOutputOf([&] { random = std::make_unique<SRandomTimeline>(seed); });
        const auto timeline = CVxEngineTimeline::create(&random->builder);
        checkSegmentsAreDisjoint(timeline->videoSegments());
        checkSegmentsAreDisjoint(timeline->audioSegments());
        checkTransitionsSpanThePair(timeline->videoTracks());
        checkTransitionsSpanThePair(timeline->audioTracks());
        checkAgainstBuilder(random->builder.videoTracks(), *timeline, true, &random->random);
        checkAgainstBuilder(random->builder.audioTracks(), *timeline, false, &random->random);
        // A failed ASSERT in a helper returns from that helper and not from this test. Asking here
        // stops at the first failing seed.
        if (HasFailure())
            return;
    }
}

} // namespace

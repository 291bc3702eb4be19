/*
 * Builds timelines through a builder, hands them to CVxEngineTimeline::create and checks the
 * engine-side result: sub-tracks, clips, transitions, audio formats, auxiliary tracks, capture
 * object and position. A builder track comes out as a pair of sub-tracks, so that overlapping
 * neighbours can sit on different ones, and media named by filters are appended after the pair.
 * Fake callbacks and a fake media probe supply filters, file types and sample rates, so no real
 * file or audio device is needed. They are passed by address and must be filled in before create
 * is called.
 */
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "EngineTimelineFakes.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// Timeline positions are integers in microseconds.
constexpr std::int64_t kSecond = 1000000;

// The default builder carries values the tests read back later: width 1920, rate 30/1, the flag 8
// and 48000 Hz.
struct EngineTimelineTest : LoggerTest {
    CVxEngineTimelineBuilder builder { SVxVideoResolution { 1920, 1080, { 1, 1 }, { 1, 1 }, 8 }, { 30, 1 }, 8, 48000, 2,
        nullptr, 0 };
    CFakeTransitionCallback transitionCallback;

    // Turns n cut points into n - 1 abutting clips: { 0, 10 s, 20 s } gives 0-10 s and 10-20 s.
    // Each clip's trim runs from 0 to its own length, so it plays at speed 1. Fewer than two cuts
    // add nothing.
    void addClips(std::uint32_t track, std::initializer_list<std::int64_t> cuts)
    {
        // Null marks the first cut, which has no clip before it. Pointing into the list is valid
        // because its array lives until the call returns.
        const std::int64_t* previous = nullptr;
        for (const std::int64_t& cut : cuts) {
            if (previous) {
                // A fatal assertion leaves only this helper, not the test that called it, and it
                // requires the void return type.
                ASSERT_TRUE(builder.addVideoClip(
                    track, CVxString::fromLatin1("v.mp4"), *previous, cut, 0, cut - *previous, false, nullptr, 0));
            }
            previous = &cut;
        }
    }
    // sourceIn names the outgoing clip by its start on the sequence, not by the start of the
    // overlap: the clip at 10 s that fades from 19 s to 21 s is passed as 10 s.
    void addTransition(std::uint32_t track, std::int64_t sourceIn, std::int64_t in, std::int64_t out)
    {
        ASSERT_TRUE(builder.addVideoTransition(track, sourceIn, in, out, "Fade", &transitionCallback, {}));
    }
    // Lists the clips' original starts in map order. The map's keys are effective starts, which a
    // transition moves earlier, so keys and returned values can differ.
    static std::vector<std::int64_t> sequenceIns(const SVxEngineTrack& track)
    {
        std::vector<std::int64_t> ins;
        for (const auto& entry : track.clips)
            ins.push_back(entry.second->sequenceIn);
        return ins;
    }
};

// Each transition makes two neighbours overlap, which one sub-track could not hold, so the side
// changes at each: first clip on a, second on b, third back on a.
TEST_F(EngineTimelineTest, ClipsAlternateBetweenSubTracksAcrossTransitions)
{
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    addClips(track, { 0, 10 * kSecond, 20 * kSecond, 30 * kSecond });
    addTransition(track, 0, 9 * kSecond, 11 * kSecond);
    addTransition(track, 10 * kSecond, 19 * kSecond, 21 * kSecond);
    const auto timeline = CVxEngineTimeline::create(&builder);

    ASSERT_EQ(timeline->videoTracks().size(), 2u);
    const SVxEngineTrack& a = *timeline->videoTracks()[0];
    const SVxEngineTrack& b = *timeline->videoTracks()[1];
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(sequenceIns(a), (std::vector<std::int64_t> { 0, 20 * kSecond }));
    EXPECT_EQ(sequenceIns(b), (std::vector<std::int64_t> { 10 * kSecond }));
    // Both transitions are kept on the first sub-track, even the second one, whose outgoing clip
    // lives on b.
    ASSERT_EQ(a.transitions.size(), 2u);
    EXPECT_TRUE(b.transitions.empty());

    // Lookup goes by effective start: the middle clip begins at 10 s on the sequence but is found
    // under 9 s, where its incoming transition starts.
    const CVxEngineClip* first = a.clips.at(0).get();
    const CVxEngineClip* middle = b.clips.at(9 * kSecond).get();
    const CVxEngineClip* last = a.clips.at(19 * kSecond).get();
    // A transition stretches both clips over its whole range. The middle clip, cut at 10-20 s,
    // therefore covers 9-21 s, while the outer ends of the first and last clips stay put.
    EXPECT_EQ(first->effectiveEnd, 11 * kSecond);
    EXPECT_EQ(middle->effectiveStart, 9 * kSecond);
    EXPECT_EQ(middle->effectiveEnd, 21 * kSecond);
    EXPECT_EQ(last->effectiveStart, 19 * kSecond);
    // Neighbours point at one shared transition object, so these are identity checks and not
    // comparisons of equal copies.
    EXPECT_EQ(first->outgoing, middle->incoming);
    EXPECT_EQ(middle->outgoing, last->incoming);
    EXPECT_EQ(first->outgoing->source, first);
    EXPECT_EQ(first->outgoing->destination, middle);
    EXPECT_EQ(middle->outgoing->destination, last);
    EXPECT_EQ(first->ownerTrack, &a);
    EXPECT_EQ(middle->ownerTrack, &b);
    // The total still ends at the last cut, since the overlaps lie inside the sequence.
    EXPECT_EQ(timeline->videoDuration(), 30 * kSecond);
    EXPECT_EQ(timeline->duration(), 30 * kSecond);
}

// Touching clips do not overlap, so nothing forces a change of side. The second sub-track exists
// all the same and is just empty, which lets callers index the pair without a check.
TEST_F(EngineTimelineTest, ClipsWithoutTransitionsStayOnTheFirstSubTrack)
{
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    addClips(track, { 0, kSecond, 2 * kSecond, 3 * kSecond });
    const auto timeline = CVxEngineTimeline::create(&builder);
    EXPECT_EQ(sequenceIns(*timeline->videoTracks()[0]), (std::vector<std::int64_t> { 0, kSecond, 2 * kSecond }));
    EXPECT_TRUE(timeline->videoTracks()[1]->clips.empty());
}

TEST_F(EngineTimelineTest, CopiesTheBuilderAndChoosesAudioFormats)
{
    builder.addVideoTrack(nullptr);
    const std::uint32_t audio = builder.addAudioTrack();
    ASSERT_TRUE(builder.addAudioClip(
        audio, CVxString::fromLatin1("a.wav"), 0, 7 * kSecond, 0, 7 * kSecond, -1, true, true, nullptr));
    const auto timeline = CVxEngineTimeline::create(&builder);

    // The empty video track contributes 0, so the overall duration comes from the audio alone.
    EXPECT_EQ(timeline->videoDuration(), 0);
    EXPECT_EQ(timeline->audioDuration(), 7 * kSecond);
    EXPECT_EQ(timeline->duration(), 7 * kSecond);
    EXPECT_EQ(timeline->videoResolution().width, 1920);
    EXPECT_EQ(timeline->frameRate().num, 30);
    EXPECT_EQ(timeline->aspectRatioFlag(), 8);
    EXPECT_EQ(timeline->id(), -1);
    // Audio tracks are split into pairs as well: one builder track gives two.
    ASSERT_EQ(timeline->audioTracks().size(), 2u);
    const CVxEngineClip& clip = *timeline->audioTracks()[0]->clips.at(0);
    EXPECT_EQ(clip.mediaKind, 2);
    EXPECT_EQ(clip.keepAudioPitch, 1);
    EXPECT_EQ(clip.secondAudioFlag, 1);
    // Without a device the output keeps its defaults; the timeline takes the builder's rate.
    EXPECT_EQ(timeline->outputAudioFormat().sampleRate, 44100);
    EXPECT_EQ(timeline->deviceAudioFormat().sampleRate, 44100);
    EXPECT_EQ(timeline->timelineAudioFormat().sampleRate, 48000);
    EXPECT_EQ(timeline->timelineAudioFormat().sampleFormat, 1);
    // A single clip has no inner boundaries, so its 7 s form one segment.
    EXPECT_EQ(timeline->audioSegments().size(), 1u);
}

// The output takes the rate of the first audio file that can be read, provided the device supports
// it, and otherwise falls back to the device's preferred rate. The timeline's own rate is
// independent of that choice.
TEST_F(EngineTimelineTest, OutputRateFollowsTheReferenceFileWhenTheDeviceTakesIt)
{
    struct SCase {
        const char* name;
        std::map<std::string, std::int32_t> fileRates;
        std::vector<std::int32_t> deviceRates;
        std::int32_t engineFlags;
        std::int32_t outputRate;
        std::int32_t outputFormat;
        std::int32_t timelineFormat;
    };
    // In the second row first.wav has no known rate, so the search moves on to second.wav and
    // 32000. In the third, 96000 is not among the device rates and the preferred 44100 is used. In
    // the last, engine flag 4 switches output and timeline to sample format 3.
    const SCase cases[] = {
        { "first file", { { "first.wav", 48000 }, { "second.wav", 32000 } }, { 32000, 48000 }, 0, 48000, 1, 1 },
        { "first fails, walk on", { { "second.wav", 32000 } }, { 32000, 48000 }, 0, 32000, 1, 1 },
        { "device refuses", { { "first.wav", 96000 } }, { 44100, 48000 }, 0, 44100, 1, 1 },
        { "float audio", { { "first.wav", 48000 } }, { 48000 }, 4, 48000, 3, 3 },
    };
    for (const SCase& c : cases) {
        // 22050 Hz mono matches no file or device rate in the table, so a timeline format copied
        // from the output would show up at once.
        CVxEngineTimelineBuilder audioBuilder(SVxVideoResolution(), { 25, 1 }, 1, 22050, 1, nullptr, c.engineFlags);
        const std::uint32_t track = audioBuilder.addAudioTrack();
        // Only the order and the paths matter here, so the clips are just 10 µs long.
        audioBuilder.addAudioClip(track, CVxString::fromLatin1("first.wav"), 0, 10, 0, 10, -1, false, false, nullptr);
        audioBuilder.addAudioClip(track, CVxString::fromLatin1("second.wav"), 10, 20, 0, 10, -1, false, false, nullptr);
        CFakeMediaProbe probe;
        probe.hasDevice = true;
        probe.device.preferredFormat = { 2, 16, 44100, VxAudioSampleTypeSignedInt };
        probe.deviceRates = c.deviceRates;
        probe.sampleRates = c.fileRates;
        const auto timeline = CVxEngineTimeline::create(&audioBuilder, &probe);
        EXPECT_EQ(timeline->outputAudioFormat().sampleRate, c.outputRate) << c.name;
        EXPECT_EQ(timeline->outputAudioFormat().sampleFormat, c.outputFormat) << c.name;
        // The device format follows the chosen rate but keeps sample format 1, even in the row
        // where the output uses 3.
        EXPECT_EQ(timeline->deviceAudioFormat().sampleRate, c.outputRate) << c.name;
        EXPECT_EQ(timeline->deviceAudioFormat().sampleFormat, 1) << c.name;
        EXPECT_EQ(timeline->timelineAudioFormat().sampleFormat, c.timelineFormat) << c.name;
        EXPECT_EQ(timeline->timelineAudioFormat().sampleRate, 22050) << c.name;
        EXPECT_EQ(timeline->timelineAudioFormat().channelCount, 1) << c.name;
    }
}

// A nested timeline in front ends the search for a reference file: the probe is never asked,
// although a.wav comes next and could be read.
TEST_F(EngineTimelineTest, NestedTimelineFirstGivesNoReferenceFile)
{
    CVxEngineTimelineBuilder audioBuilder(SVxVideoResolution(), { 25, 1 }, 1, 48000, 2, nullptr, 0);
    const std::uint32_t track = audioBuilder.addAudioTrack();
    audioBuilder.addTimelineClipToAudioTrack(track, 3, 0, 10, 0, 10, -1, false, false, nullptr);
    audioBuilder.addAudioClip(track, CVxString::fromLatin1("a.wav"), 10, 20, 0, 10, -1, false, false, nullptr);
    CFakeMediaProbe probe;
    probe.hasDevice = true;
    probe.device.preferredFormat = { 2, 16, 44100, VxAudioSampleTypeSignedInt };
    // The file and the device would agree on 48000, so a result of 44100 can only mean that a.wav
    // was not considered.
    probe.deviceRates = { 48000 };
    probe.sampleRates = { { "a.wav", 48000 } };
    const auto timeline = CVxEngineTimeline::create(&audioBuilder, &probe);
    EXPECT_TRUE(probe.probed.empty());
    EXPECT_EQ(timeline->outputAudioFormat().sampleRate, 44100);
}

// Each usable media path of a filter becomes a sub-track of its own with a single clip, numbered
// on from the regular pair. The clip's range and speed depend on whether the filter belongs to a
// clip, a track or the timeline.
TEST_F(EngineTimelineTest, FilterMediaBecomeAuxiliarySubTracks)
{
    CFakeItemCallback trackFilters;
    trackFilters.items = { fakeMediaItem(5, { CVxString::fromLatin1("overlay.png") }, kSecond, 3 * kSecond) };
    CFakeItemCallback timelineFilters;
    // m.mp4 is second in its list and keeps path index 1, although the entry before it yields no
    // track. The item with hidden.mp4 yields none either.
    timelineFilters.items = { fakeMediaItem(9, { CVxString(), CVxString::fromLatin1("m.mp4") }, 0, 2 * kSecond),
        fakeMediaItem(10, { CVxString::fromLatin1("hidden.mp4") }, 0, kSecond, false, false) };
    CFakeClipCallback clipFilters;
    // Both items belong to the clip, but only the second sets the extra flag. It then follows the
    // clip's trim, 4 s of source in 2 s, hence speed 2, while mask.mp4 runs 2 s at speed 1.
    clipFilters.videoFilters = { fakeMediaItem(7, { CVxString::fromLatin1("mask.mp4") }, 0, 0),
        fakeMediaItem(8, { CVxString::fromLatin1("alpha.mp4") }, 0, 0, true) };
    CVxEngineTimelineBuilder filtered(SVxVideoResolution(), { 25, 1 }, 1, 48000, 2, &timelineFilters, 0);
    const std::uint32_t track = filtered.addVideoTrack(&trackFilters);
    // Using 4 s of source for 2 s of sequence keeps the two lengths apart, so a trim taken from
    // the wrong one is noticed.
    ASSERT_TRUE(filtered.addVideoClip(
        track, CVxString::fromLatin1("v.mp4"), kSecond, 3 * kSecond, 0, 4 * kSecond, false, &clipFilters, 0));
    CFakeMediaProbe probe;
    probe.fileTypes = { { "overlay.png", 2 } };
    const auto timeline = CVxEngineTimeline::create(&filtered, &probe);

    // Clip filters first, then the filters of each side of the pair, then the timeline's.
    struct SAuxiliary {
        const char* path;
        std::int64_t filterId;
        std::int32_t pathIndex;
        std::int32_t kind;
        std::int32_t mediaKind;
        std::int64_t trimIn;
        std::int64_t trimOut;
        double speed;
        std::int64_t sequenceIn;
        std::int64_t sequenceOut;
    };
    // overlay.png is listed twice because both sub-tracks of the pair carry the track's filters.
    const SAuxiliary expected[] = {
        { "mask.mp4", 7, 0, 0, 0, 0, 2 * kSecond, 1.0, kSecond, 3 * kSecond },
        { "alpha.mp4", 8, 0, 0, 0, 0, 4 * kSecond, 2.0, kSecond, 3 * kSecond },
        { "overlay.png", 5, 0, 2, 1, 0, 2 * kSecond, 1.0, kSecond, 3 * kSecond },
        { "overlay.png", 5, 0, 2, 1, 0, 2 * kSecond, 1.0, kSecond, 3 * kSecond },
        { "m.mp4", 9, 1, 2, 0, 0, 2 * kSecond, 1.0, 0, 2 * kSecond },
    };
    const auto& tracks = timeline->videoTracks();
    ASSERT_EQ(tracks.size(), 2u + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SAuxiliary& e = expected[i];
        const SVxEngineTrack& aux = *tracks[2 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(aux.id, std::int32_t(2 + i));
        EXPECT_EQ(aux.auxiliary, 1);
        EXPECT_EQ(aux.callback, nullptr);
        EXPECT_EQ(aux.filterId, e.filterId);
        EXPECT_EQ(aux.pathIndex, e.pathIndex);
        EXPECT_EQ(aux.auxiliaryKind, e.kind);
        // Only media from a clip filter refer back to a clip; track and timeline filters have no
        // parent.
        EXPECT_EQ(aux.parentClip, e.kind == 0 ? tracks[0]->clips.begin()->second.get() : nullptr);
        ASSERT_EQ(aux.clips.size(), 1u);
        const CVxEngineClip& clip = *aux.clips.begin()->second;
        EXPECT_EQ(clip.filePath.toStdString(), e.path);
        EXPECT_EQ(clip.mediaKind, e.mediaKind);
        EXPECT_EQ(clip.wrapMode, 2);
        EXPECT_EQ(clip.trimIn, e.trimIn);
        EXPECT_EQ(clip.trimOut, e.trimOut);
        EXPECT_EQ(clip.speed, e.speed);
        EXPECT_EQ(clip.sequenceIn, e.sequenceIn);
        EXPECT_EQ(clip.sequenceOut, e.sequenceOut);
        EXPECT_EQ(clip.effectiveStart, e.sequenceIn);
        // The clip's callback is handed on only to alpha.mp4, the one that follows the clip's own
        // timing.
        EXPECT_EQ(clip.clipCallback, e.filterId == 8 ? &clipFilters : nullptr);
        EXPECT_EQ(clip.ownerTrack, &aux);
    }
    // Auxiliary clips join the video segments after the regular ones.
    std::vector<CVxEngineClip*> active;
    timeline->videoClipsAt(kSecond, &active, nullptr);
    // At 1 s the regular clip and four auxiliary clips are just starting and m.mp4 is still
    // running, which makes six. A clip's start therefore counts as inside it.
    ASSERT_EQ(active.size(), 6u);
    EXPECT_FALSE(active[0]->ownerTrack->auxiliary);
    EXPECT_TRUE(active[1]->ownerTrack->auxiliary);
}

// Reports its own destruction through a flag, which shows when the last reference is dropped. The
// flag must outlive the object.
struct CCountedObject : CVxRefCountedObjBase {
    explicit CCountedObject(bool* deleted)
        : m_deleted(deleted)
    {
    }
    ~CCountedObject() override { *m_deleted = true; }
    bool* m_deleted;
};

TEST_F(EngineTimelineTest, HoldsItsCaptureObjectAndClampsThePosition)
{
    EXPECT_FALSE(CVxEngineTimeline::create(nullptr));
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    addClips(track, { 0, 4 * kSecond });
    auto timeline = CVxEngineTimeline::create(&builder);

    bool firstDeleted = false;
    bool secondDeleted = false;
    CVxRefPtr<CCountedObject> first(new CCountedObject(&firstDeleted));
    timeline->attachCaptureObject(first.get());
    // With the test's reference gone, only the one taken by the timeline keeps the object alive.
    first.reset();
    EXPECT_FALSE(firstDeleted);
    CVxRefPtr<CCountedObject> second(new CCountedObject(&secondDeleted));
    // Attaching a new object releases the one held before.
    timeline->attachCaptureObject(second.get());
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(timeline->captureObject(), second.get());
    second.reset();
    // The timeline now holds the last reference. It was declared before the flags and would
    // outlive them at the end of the scope, so resetting it here also lets the destructor write
    // while the flag still exists.
    timeline.reset();
    EXPECT_TRUE(secondDeleted);

    auto positioned = CVxEngineTimeline::create(&builder);
    positioned->setCurrentPosition(3 * kSecond);
    EXPECT_EQ(positioned->currentPosition(), 3 * kSecond);
    // 5 s lies past the 4 s timeline. The call logs and moves to the end; had it been ignored, the
    // position would still be 3 s.
    const std::string log = debugOutputOf([&] { positioned->setCurrentPosition(5 * kSecond); });
    EXPECT_NE(log.find("streamTime out of bound!"), std::string::npos) << log;
    EXPECT_EQ(positioned->currentPosition(), 4 * kSecond);
}

} // namespace

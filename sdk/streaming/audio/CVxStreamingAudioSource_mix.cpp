// A window of 1024 samples, cut where the clips that sound change, and the mix of the clips of
// one piece.
#include "CVxStreamingAudioSource_p.h"

#include "SVxEngineTrack.h"
#include "VxAppendAudioSamples.h"
#include "VxApplyClipAudioEffects_p.h"
#include "VxAudioBuffer.h"
#include "VxAudioSampleTime_p.h"
#include "VxNextAudioChange_p.h"

#include <cmath>

namespace {

// Pieces shorter than this are not mixed on their own; their samples go to the next piece.
constexpr std::int64_t kShortestMixSegment = 5;
// Engine timeline flag: clips deliver the mixing sample format.
constexpr std::int32_t kClipsInMixingFormat = 0x4;

// Samples of a window at t; a nested timeline played faster covers more time with each sample.
std::int64_t windowSampleAt(std::int64_t t, std::int32_t rate, double speedFactor)
{
    // t is in microseconds. At 48000 Hz, 21333 us are sample 1024; at a speed factor of 2 the same
    // 1024 samples cover 42667 us of the nested timeline.
    return std::llround(double(t) * rate / (1e6 * speedFactor));
}

// The range is half open: a transition covers its first instant but no longer its effectOut.
bool transitionCoversTime(const SVxEngineTransition* transition, std::int64_t time)
{
    return transition && transition->effectIn <= time && time < transition->effectOut;
}

} // namespace

// Mixes one window of 1024 samples of a timeline, whatever time it spans. Called for the top
// timeline by produceNextBuffer and again by readNestedChunk for each nested one, where parentSlot
// is the track of the clip that plays it.
CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::mixTimelineWindow(
    CVxEngineTimeline& timeline, std::int64_t t0, std::int64_t t1, std::int32_t parentSlot, double speedFactor)
{
    const std::int64_t change = VxNextAudioChange(timeline, t0);
    // -1 stands for no further change. Without a change inside the window the same clips sound
    // throughout, and one piece is enough.
    if (change == -1 || change >= t1)
        return mixSegment(timeline, t0, t1, kVxAudioWindowSamples, parentSlot, speedFactor);
    std::vector<SVxMixSegment> segments = splitWindow(timeline, t0, t1, speedFactor);
    if (segments.size() > 1)
        return assembleSegments(timeline, std::move(segments), t1, parentSlot, speedFactor);
    // One segment is left when the other pieces were too short. Mixing begins at its start, where
    // the new clips already sound, but still fills the whole window.
    const std::int64_t start = segments.empty() ? t0 : std::max(t0, segments.front().start);
    return mixSegment(timeline, start, t1, kVxAudioWindowSamples, parentSlot, speedFactor);
}

// Cuts [t0, t1) at each change of the sounding clips. Counts are differences of rounded positions,
// not rounded durations, so rounding does not add up: at 48000 Hz a change at 10000 us in a window
// of 21333 us gives 480 and 544 samples.
std::vector<CVxStreamingAudioSource::SVxMixSegment> CVxStreamingAudioSource::splitWindow(
    const CVxEngineTimeline& timeline, std::int64_t t0, std::int64_t t1, double speedFactor) const
{
    std::vector<SVxMixSegment> segments;
    std::int64_t counted = windowSampleAt(t0, m_mixing.sampleRate, speedFactor);
    std::int64_t start = t0;
    std::int64_t change = VxNextAudioChange(timeline, t0);
    for (;;) {
        const std::int64_t end = change == -1 ? t1 : std::min(change, t1);
        const std::int64_t reached = windowSampleAt(end, m_mixing.sampleRate, speedFactor);
        // A skipped piece leaves counted where it was, so the next segment takes its samples over.
        // A change 50 us into the window is 2 samples at 48000 Hz; the following segment starts at
        // 50 us but counts from 0.
        if (reached - counted >= kShortestMixSegment) {
            segments.push_back({ start, end, int(reached - counted) });
            counted = reached;
        }
        if (end >= t1)
            return segments;
        start = end;
        change = VxNextAudioChange(timeline, end);
    }
}

// Mixes the segments one after the other into a single window. Once mixing is under way, a part
// that cannot be converted or appended turns the whole window into silence, so playback goes on;
// null is returned when stopping or when the buffer cannot be allocated.
CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::assembleSegments(CVxEngineTimeline& timeline,
    std::vector<SVxMixSegment> segments, std::int64_t t1, std::int32_t parentSlot, double speedFactor)
{
    int total = 0;
    for (const SVxMixSegment& segment : segments)
        total += segment.count;
    // Pieces too short to stand alone at the end of the window go to the last segment.
    if (total < kVxAudioWindowSamples) {
        // Added to the last segment so that the counts sum to 1024: if they sum to 1021, it grows
        // by 3 and its end moves to t1.
        segments.back().count += kVxAudioWindowSamples - total;
        segments.back().end = std::max(segments.back().end, t1);
    }
    CVxComPtr<IVxAudioSamples> assembly;
    for (const SVxMixSegment& segment : segments) {
        if (isStopping())
            return nullptr;
        CVxComPtr<IVxAudioSamples> part
            = mixSegment(timeline, segment.start, segment.end, segment.count, parentSlot, speedFactor);
        if (!part)
            continue;
        // The first part that exists sets the format of the window, and later parts are converted
        // to it.
        if (!assembly) {
            assembly = m_effects.allocate(
                part->GetSampleFormat(), m_mixing.sampleRate, kVxAudioWindowSamples, part->GetChannelCount());
            if (!assembly)
                return nullptr;
        }
        const int format = assembly->GetSampleFormat();
        const int channels = assembly->GetChannelCount();
        if (part->GetSampleFormat() != format || part->GetChannelCount() != channels)
            part = m_effects.convert(part.get(), format, channels);
        if (!part || part->GetSampleFormat() != format || part->GetChannelCount() != channels)
            return silenceBuffer();
        // Limits the copy to the space left, in case a part holds more samples than its segment
        // asked for.
        const int room = kVxAudioWindowSamples - assembly->GetActualSampleCount();
        if (!VxAppendAudioSampleRange(part.get(), 0, std::min(room, part->GetActualSampleCount()), assembly.get()))
            return silenceBuffer();
    }
    if (!assembly)
        return silenceBuffer();
    SVxAudioPlanes planes;
    assembly->GetDataPlanes(&planes);
    // Whatever the parts did not fill becomes silence, since a window must hold 1024 samples: with
    // 1000 held, the last 24 are cleared before the count is set.
    const int held = assembly->GetActualSampleCount();
    VxFillAudioSilence(
        &planes, held, kVxAudioWindowSamples - held, assembly->GetChannelCount(), assembly->GetSampleFormat());
    assembly->SetActualSampleCount(kVxAudioWindowSamples);
    return assembly;
}

// Mixes a stretch in which the set of clips is taken as fixed: only the clips at t0 are asked for,
// which is why windows are split at the changes first.
CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::mixSegment(CVxEngineTimeline& timeline, std::int64_t t0,
    std::int64_t t1, int count, std::int32_t parentSlot, double speedFactor)
{
    SVxTrackSlotVector& slotVector = trackSlots(timeline, parentSlot);
    std::vector<CVxEngineClip*> clips;
    timeline.audioClipsAt(t0, &clips);
    CVxComPtr<IVxAudioSamples> mix = mixClips(timeline, clips, slotVector, t0, t1, count, speedFactor);
    // After the mix, as the clips were still being read until then. A clip that ends exactly at t1
    // is closed too, because nothing of it is left for the next piece.
    for (const std::unique_ptr<SVxAudioTrackSlot>& slot : slotVector.trackSlots) {
        if (slot->clip() && slot->clip()->effectiveEnd <= t1)
            closeSlot(*slot);
    }
    return mix;
}

// Finds or creates the slots for a timeline as one parent plays it, one slot per audio track. The
// returned reference stays valid while nested timelines add their own entries, because inserting
// into a std::map does not move the existing ones.
CVxStreamingAudioSource::SVxTrackSlotVector& CVxStreamingAudioSource::trackSlots(
    const CVxEngineTimeline& timeline, std::int32_t parentSlot)
{
    SVxTrackSlotVector& slotVector = m_trackSlots[slotKey(timeline.id(), parentSlot)];
    if (slotVector.trackSlots.empty()) {
        for (std::size_t i = 0; i < timeline.audioTracks().size(); ++i)
            slotVector.trackSlots.push_back(std::make_unique<SVxAudioTrackSlot>());
    }
    return slotVector;
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::mixClips(const CVxEngineTimeline& timeline,
    const std::vector<CVxEngineClip*>& clips, SVxTrackSlotVector& slotVector, std::int64_t t0, std::int64_t t1,
    int count, double speedFactor)
{
    // Comes before the check for no clips, so that prefetching also gets its turn during gaps in
    // the sound.
    slotVector.prefetch.check(m_webReaderManager, timeline, t0, clips);
    if (clips.empty())
        return silence(count);
    const CVxTrackSlots& trackSlots = slotVector.trackSlots;
    const auto slotOf = [&trackSlots](const CVxEngineClip* clip) -> SVxAudioTrackSlot* {
        // The track id serves as the slot index. An id outside the vector, including a negative
        // one, gives null, and that clip is replaced by silence.
        const std::size_t index = std::size_t(clip->ownerTrack->id);
        return index < trackSlots.size() ? trackSlots[index].get() : nullptr;
    };
    // -1 leaves the sample format open, to be settled by the clip's own audio.
    const int requestedFormat = (timeline.engineFlags() & kClipsInMixingFormat) ? m_mixing.sampleFormat : -1;
    // All clips are bound before the first one is read.
    for (CVxEngineClip* clip : clips) {
        if (SVxAudioTrackSlot* slot = slotOf(clip))
            assignClipToSlot(*slot, clip, requestedFormat, t0, speedFactor);
    }
    std::vector<CVxComPtr<IVxAudioSamples>> buffers;
    for (const CVxEngineClip* clip : clips) {
        if (isStopping())
            return nullptr;
        SVxAudioTrackSlot* slot = slotOf(clip);
        CVxComPtr<IVxAudioSamples> read = slot ? readClipSamples(*slot, t0, t1, count, speedFactor) : nullptr;
        // A clip that cannot be read still gets a buffer, since mixInputs pairs buffers with clips
        // by index.
        buffers.push_back(read ? read : silence(std::min(count, kVxAudioWindowSamples)));
    }
    return mixInputs(clips, buffers, t0, t1, count);
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::mixInputs(const std::vector<CVxEngineClip*>& clips,
    const std::vector<CVxComPtr<IVxAudioSamples>>& buffers, std::int64_t t0, std::int64_t t1, int count)
{
    // The two clips of a transition sit next to each other; they become one input. A clip inside
    // its transition whose partner is not next to it sounds alone.
    std::vector<CVxComPtr<IVxAudioSamples>> inputs;
    for (std::size_t i = 0; i < clips.size();) {
        const CVxEngineClip& clip = *clips[i];
        const CVxEngineClip* next = i + 1 < clips.size() ? clips[i + 1] : nullptr;
        const SVxEngineTransition* transition = nullptr;
        IVxAudioSamples* from = nullptr;
        IVxAudioSamples* to = nullptr;
        // The pair may come in either order. Here the clip that is fading out comes first; the
        // branch below takes the pair with the incoming clip first and swaps from and to
        // accordingly.
        if (transitionCoversTime(clip.outgoing, t0) && next && transitionCoversTime(next->incoming, t0)) {
            transition = clip.outgoing;
            from = buffers[i].get();
            to = buffers[i + 1].get();
        } else if (!transitionCoversTime(clip.outgoing, t0) && transitionCoversTime(clip.incoming, t0) && next
            && transitionCoversTime(next->outgoing, t0)) {
            transition = clip.incoming;
            from = buffers[i + 1].get();
            to = buffers[i].get();
        }
        if (!transition) {
            inputs.push_back(buffers[i]);
            ++i;
            continue;
        }
        CVxComPtr<IVxAudioSamples> crossfaded
            = from && to ? VxCrossfadeTransition(m_effects, from, to, { t0, t1 }, *transition) : nullptr;
        // A failed crossfade costs this pair its sound for the piece, but the other tracks are
        // still mixed.
        inputs.push_back(crossfaded ? crossfaded : silence(count));
        // Skips the partner as well, which would otherwise be mixed a second time on its own.
        i += 2;
    }
    // A single input needs no mixing and is passed on as it is, without a copy.
    if (inputs.size() == 1)
        return inputs.front();
    std::vector<IVxAudioSamples*> raw;
    for (const CVxComPtr<IVxAudioSamples>& input : inputs) {
        if (!input)
            return nullptr;
        raw.push_back(input.get());
    }
    // Unity gains, because readClipSamples has already applied the volume of each clip.
    return m_effects.mix(raw, std::vector<VxAudioMixGains>(raw.size(), kVxUnityMixGains));
}

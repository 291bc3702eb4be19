// The clips bound to the track slots: opening them, reading exactly the samples of a piece of a
// window from them, and closing them again.
#include "CVxStreamingAudioSource_p.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxEngineTrack.h"
#include "VxAppendAudioSamples.h"
#include "VxApplyClipAudioEffects_p.h"

namespace {

// Passed to both callback queries, so that the ids and the infos looked up by them refer to the
// same set of filters.
constexpr bool kSourceAudioFilters = false;

// A constant speed is played by resampling, so that pitch follows speed; with keep-pitch or a speed
// curve the clip's own filters change the tempo.
bool resamplesSpeed(const CVxEngineClip& clip)
{
    return clip.hasSpeed && !clip.keepAudioPitch && !clip.curveSpeed;
}

} // namespace

// Binds a clip to its track's slot and prepares it to be read from time. mixClips calls this for
// every sounding clip of each piece, so it must cost nothing when the clip is already bound.
void CVxStreamingAudioSource::assignClipToSlot(
    SVxAudioTrackSlot& slot, CVxEngineClip* clip, int requestedFormat, std::int64_t time, double speedFactor)
{
    // Keeping the binding is what makes the sound continuous: the reader's position and the
    // leftover samples carry over from the previous piece.
    if (slot.clip() == clip)
        return;
    // The old clip goes first, together with any nested slots it used, before the slot takes
    // another one.
    closeSlot(slot);
    keepEffectObjects(*clip);
    if (VxPlaysNestedTimeline(*clip)) {
        const CVxRefPtr<CVxEngineTimeline> nested = m_engine->timelineById(clip->nestedTimelineId);
        // An unknown nested timeline is still bound, with duration 0; readFilteredSamples then
        // logs the id and plays silence.
        slot.bindNestedTimeline(clip, nested ? nested->duration() : 0);
        return;
    }
    if (!slot.bindFile(clip, m_pool, requestedFormat, time))
        return;
    const int mixingRate = m_mixing.sampleRate;
    if (slot.fileRate() != mixingRate || clip->hasSpeed || speedFactor != 1.0) {
        // Speed is played by resampling to a lower or higher rate and sounding the result at the
        // mixing rate. At 48000 Hz a clip of speed 2 is resampled to 24000, so one second of
        // source lasts half a second; inside a nested timeline played at 1.5 it becomes 16000. The
        // lower bound of 1 keeps extreme speeds from giving a rate of 0.
        int rate = resamplesSpeed(*clip) ? std::max(1, int(mixingRate / clip->speed)) : mixingRate;
        rate = std::max(1, int(rate / speedFactor));
        if (!slot.makeResampler(rate))
            return;
    }
    slot.seek(time);
}

// Has the engine retain the effect objects of the clip's filters and of its transitions on both
// sides. Runs once per binding, as assignClipToSlot returns early for a clip that is already
// bound.
void CVxStreamingAudioSource::keepEffectObjects(const CVxEngineClip& clip)
{
    if (SVxClipCallback* callback = clip.clipCallback) {
        std::vector<std::int64_t> filters;
        callback->getFilterIds(&filters, kSourceAudioFilters);
        for (const std::int64_t id : filters) {
            SVxEffectQueryInfo filter;
            if (callback->getFilterInfo(id, &filter, kSourceAudioFilters))
                m_engine->retainEffectContext(filter.effectObject.get());
        }
    }
    for (const SVxEngineTransition* transition : { clip.incoming, clip.outgoing }) {
        if (transition)
            m_engine->retainEffectContext(transition->effectContext.get());
    }
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::readClipSamples(
    SVxAudioTrackSlot& slot, std::int64_t t0, std::int64_t t1, int count, double speedFactor)
{
    const CVxComPtr<IVxAudioSamples> filtered = readFilteredSamples(slot, t0, t1, count, speedFactor);
    // Null is not an error for the whole window: mixClips puts silence in this clip's place.
    if (!filtered)
        return nullptr;
    // The gains go on where the samples sound, so that a fade follows them sample by sample.
    const CVxComPtr<IVxAudioSamples> weighed = VxApplyClipVolume(m_effects, filtered.get(), *slot.clip(), { t0, t1 });
    // Applying the gains may change format or channel count; the result is brought back to the
    // slot's format.
    if (weighed->GetSampleFormat() == slot.format() && weighed->GetChannelCount() == slot.channels())
        return weighed;
    return m_effects.convert(weighed.get(), slot.format(), slot.channels());
}

// Collects exactly count samples in three steps: first what the previous piece left over, then
// chunks until enough are there, and finally the surplus goes back to the slot as the new
// leftover.
CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::readFilteredSamples(
    SVxAudioTrackSlot& slot, std::int64_t t0, std::int64_t t1, int count, double speedFactor)
{
    const CVxEngineClip* clip = slot.clip();
    if (!clip)
        return nullptr;
    CVxRefPtr<CVxEngineTimeline> nested;
    if (slot.playsNestedTimeline()) {
        // Looked up by id for each piece, and the reference holds the nested timeline while it is
        // being mixed.
        nested = m_engine->timelineById(clip->nestedTimelineId);
        if (!nested) {
            CVxMessageLogger().error("Invalid timeline id=%d", clip->nestedTimelineId);
            return silence(count);
        }
    } else if (!slot.hasReader()) {
        return nullptr;
    } else if (!slot.resumeAt(t0)) {
        // Web media without data yet: silent for this piece, asked again at the next.
        return nullptr;
    }
    CVxComPtr<IVxAudioSamples> result;
    // A format of -1 means that it is not known yet. Nothing can be allocated then, and allocation
    // waits until a chunk has been read.
    if (slot.format() != -1) {
        result = m_effects.allocate(slot.format(), m_mixing.sampleRate, count, slot.channels());
        if (!result)
            return nullptr;
        const int taken = std::min(slot.leftoverCount(), count);
        if (taken > 0) {
            if (!VxAppendAudioSampleRange(slot.leftover(), slot.leftoverOffset(), taken, result.get()))
                return nullptr;
            slot.takeFromLeftover(taken);
        }
        if (taken == count)
            return result;
    }
    // With 299 samples left over and a count of 1024, 725 are missing. Two chunks of 441 give 882,
    // so 157 samples are kept for the next piece.
    const int missing = count - (result ? result->GetActualSampleCount() : 0);
    std::vector<CVxComPtr<IVxAudioSamples>> chunks;
    for (int collected = 0; collected < missing;) {
        // Checked on every round, since a filter that keeps giving nothing would otherwise hold
        // the thread here during a stop.
        if (isStopping())
            return nullptr;
        CVxComPtr<IVxAudioSamples> chunk;
        if (!readTreatedChunk(slot, nested.get(), t0, t1, speedFactor, &chunk))
            return nullptr;
        // A filter that holds the samples back for now gives nothing: read on.
        if (!chunk || chunk->GetActualSampleCount() == 0)
            continue;
        collected += chunk->GetActualSampleCount();
        chunks.push_back(std::move(chunk));
    }
    if (!result) {
        result = m_effects.allocate(slot.format(), m_mixing.sampleRate, count, slot.channels());
        if (!result)
            return nullptr;
    }
    for (const CVxComPtr<IVxAudioSamples>& chunk : chunks) {
        const int room = count - result->GetActualSampleCount();
        const int taken = std::min(room, chunk->GetActualSampleCount());
        if (!VxAppendAudioSampleRange(chunk.get(), 0, taken, result.get()))
            return nullptr;
        // Can only happen for the last chunk, because the loop above stops reading as soon as
        // enough samples are collected.
        if (taken < chunk->GetActualSampleCount())
            slot.keepLeftover(chunk, taken, chunk->GetActualSampleCount() - taken);
    }
    return result;
}

// Reads one chunk and runs the clip's filters on it. False means failure and ends the piece; true
// with an empty out means the filters gave nothing yet and the caller should read on.
bool CVxStreamingAudioSource::readTreatedChunk(SVxAudioTrackSlot& slot, CVxEngineTimeline* nested, std::int64_t t0,
    std::int64_t t1, double speedFactor, CVxComPtr<IVxAudioSamples>* out)
{
    const CVxEngineClip& clip = *slot.clip();
    const CVxComPtr<IVxAudioSamples> chunk
        = nested ? readNestedChunk(slot, *nested, t0, t1, speedFactor) : slot.readChunk(m_effects, m_mixing.sampleRate);
    CVxComPtr<IVxAudioSamples> filtered;
    if (!chunk || !VxApplyClipAudioFilters(m_effects, *this, chunk.get(), clip, t0, &filtered))
        return false;
    if (!filtered || filtered->GetActualSampleCount() == 0) {
        out->reset();
        return true;
    }
    // Filters may change the format, but all chunks are appended to one buffer in the slot's
    // format.
    if (filtered->GetSampleFormat() == slot.format() && filtered->GetChannelCount() == slot.channels()) {
        *out = filtered;
        return true;
    }
    *out = m_effects.convert(filtered.get(), slot.format(), slot.channels());
    return bool(*out);
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::readNestedChunk(
    SVxAudioTrackSlot& slot, CVxEngineTimeline& nested, std::int64_t t0, std::int64_t t1, double speedFactor)
{
    const CVxEngineClip& clip = *slot.clip();
    // Speeds multiply through the nesting: a clip of speed 2 inside a timeline played at 1.5 gives
    // 3. A keep-pitch or curved speed is left out, as the clip's own filters handle it.
    const double factor = resamplesSpeed(clip) ? speedFactor * clip.speed : speedFactor;
    // Each clip of a nested timeline has a slot vector of its own: the nested timeline's tracks as
    // this clip plays them.
    CVxComPtr<IVxAudioSamples> mix = mixTimelineWindow(nested, clip.timelineToSourceTime(t0),
        clip.timelineToSourceTime(std::min(t1, clip.effectiveEnd)), clip.ownerTrack->id, factor);
    if (!mix || slot.format() != -1)
        return mix;
    // The first mix decides the slot's format; later chunks are converted to it.
    slot.setFormat(mix->GetSampleFormat(), mix->GetChannelCount());
    return mix;
}

// Closes a slot and, for a nested timeline, the slots that play its tracks for this clip, to any
// depth. The clip has to be read before slot.close, since it holds the key to the nested slots.
// The map entries stay and are reused by trackSlots.
void CVxStreamingAudioSource::closeSlot(SVxAudioTrackSlot& slot)
{
    const CVxEngineClip* clip = slot.clip();
    if (clip && slot.playsNestedTimeline()) {
        const auto nested = m_trackSlots.find(slotKey(clip->nestedTimelineId, clip->ownerTrack->id));
        if (nested != m_trackSlots.end()) {
            for (const std::unique_ptr<SVxAudioTrackSlot>& inner : nested->second.trackSlots)
                closeSlot(*inner);
        }
    }
    slot.close(m_pool);
}

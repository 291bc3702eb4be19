/*
 * Lets a fast clip skip from key frame to key frame, and tells its reader ahead of time which
 * source times will be wanted. During playback planKeyframeCues turns the clip's source time into
 * the time to read, then queues cues or, for a reader that takes none, seeks. queueKeyframeCues
 * and preloadCueTimes share the walk in buildKeyframeCueList. The slot's cueBase, lastCueTime and
 * lastCuePosition carry the plan from one fetch to the next.
 */
#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "SVxClipCallback.h"
#include "VxClipSourceTime_p.h"
#include "VxVideoSpeedThreshold_p.h"

#include <cmath>

namespace {

// Output frames cued when a clip's cueing starts; later fetches cue one more each.
constexpr int kFirstCueCount = 32;
constexpr int kNextCueCount = 1;

// Holds the first frame: the clip shows one picture, nothing to cue.
constexpr std::int32_t kHoldFirstFrameTimeMode = 1;

// Where a decoder that jumped to key stands once the clip reached source: it decodes on from the key
// frame at the rate it can follow (threshold) while the clip moves at rate.
std::int64_t positionAfterJump(std::int64_t key, std::int64_t source, double threshold, double rate)
{
    // With key 1000000, source 1400000, threshold 2 and rate 4 this gives 1200000: the decoder
    // covers half of what the clip covers.
    return key + std::llround(double(source - key) * threshold / rate);
}

// On false *key may hold a useless value, so the result must be checked first.
bool previousKeyframe(IVxAVFileExtraInfo* index, std::int64_t time, std::int64_t* key)
{
    std::int64_t next = -1;
    if (index && index->getKeyframesAround(time, key, &next) && *key >= 0)
        return true;
    CVxMessageLogger().error("Find keyframe failed!");
    return false;
}

} // namespace

// Walks up to count output frames on from the cursor, adding one cue for each. Reaching the clip's
// end counts as success with a shorter list. After a failed key-frame lookup the cues and the
// cursor still describe the frames walked so far, and both callers use them.
bool CVxStreamingVideoSource::buildKeyframeCueList(const CVxEngineClip& clip, IVxAVFileExtraInfo* index,
    const SVxVideoStreamInfo& stream, SCueCursor* cursor, int count, std::vector<SKeyframeCue>* out) const
{
    const double threshold = VxVideoSpeedThreshold(stream.width, stream.height);
    for (int i = 0; i < count; ++i) {
        const std::int64_t time = outputTimeAfter(cursor->timelineTime);
        if (time >= clip.sequenceOut)
            return true;
        const std::int64_t source = VxClipSourceTime(clip, time, stream.duration);
        const double rate = double(source - cursor->sourceTime) / double(time - cursor->timelineTime);
        SKeyframeCue cue { source, false };
        std::int64_t position = source;
        if (rate >= threshold) {
            std::int64_t key = 0;
            if (!previousKeyframe(index, source, &key))
                return false;
            // A key frame the decoder has already reached gains nothing, so the plain source time
            // is cued instead.
            if (key > cursor->position) {
                cue = { key, true };
                position = positionAfterJump(key, source, threshold, rate);
            }
        }
        out->push_back(cue);
        *cursor = { time, source, position };
    }
    return true;
}

// False means that the seek has no data yet. The caller then shows the current frame and leaves
// lastSourceTime as it was, so the next fetch still measures from the old time.
bool CVxStreamingVideoSource::planKeyframeCues(
    const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot, std::int64_t sourceTime, std::int64_t* wanted)
{
    *wanted = sourceTime;
    const CVxEngineClip& clip = *slot.clip;
    const SVxVideoStreamInfo& stream = slot.streamInfo;
    if (!clip.clipCallback || !slot.reader || clip.wrapMode == kHoldFirstFrameTimeMode || clip.isFreezeFrameEnabled()
        || !VxIsFastPlayback(clip, stream.width, stream.height))
        return true;
    const std::int64_t last = slot.lastSourceTime;
    const std::int64_t step = request.nextTime - request.time;
    bool keysOnly = false;
    bool planned = false;
    bool jumped = false;
    if (m_engine->getState() == CVxStreamingEngine::VxStatePlayback && clip.trimIn < sourceTime && !m_timeMap
        && slot.keyframeIndex && last != VxNoStreamTime && sourceTime > last && request.nextTime != VxNoStreamTime
        && step > 0) {
        const std::int32_t interval = slot.keyframeIndex->getMaxKeyframeInterval();
        // Each output frame passes a whole key-frame interval: every frame shown is a key frame.
        keysOnly = !clip.curveSpeed && interval > 0 && VxHasConstantSpeed(clip) && clip.speed >= interval;
        const double threshold = VxVideoSpeedThreshold(stream.width, stream.height);
        const double rate = double(sourceTime - last) / double(step);
        std::int64_t key = 0;
        if (!keysOnly && rate >= threshold && previousKeyframe(slot.keyframeIndex.get(), sourceTime, &key)) {
            // A key frame past the last source time becomes the new base. Without one the old base
            // stays: with base 1000000, threshold 2 and rate 4, source times 1400000 and 1600000
            // read 1200000 and 1300000, so the picture trails until the next key frame.
            if (key > last) {
                slot.cueBase = key;
                jumped = true;
            }
            *wanted = positionAfterJump(slot.cueBase, sourceTime, threshold, rate);
            planned = true;
        }
    }
    if (!planned && !keysOnly && !clip.curveSpeed) {
        slot.cueBase = sourceTime;
        // The cues run ahead of the clip: only their first one starts from here.
        if (slot.lastCueTime == VxNoStreamTime)
            slot.lastCuePosition = sourceTime;
    }
    if (slot.reader->getCapabilities() & VxReaderAcceptsCues) {
        queueKeyframeCues(request, slot, keysOnly);
        return true;
    }
    // Without cues the reader has to be moved by a seek, but just when there is a new key frame;
    // between jumps it decodes on.
    if (!jumped || seekClipReader(slot, *wanted, "Failed to restart playback to video file "))
        return true;
    *wanted = sourceTime;
    return false;
}

void CVxStreamingVideoSource::queueKeyframeCues(
    const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot, bool keysOnly)
{
    const CVxEngineClip& clip = *slot.clip;
    const std::int64_t duration = slot.streamInfo.duration;
    // The first call cues up to 32 frames past the request, and later ones add one each, which
    // keeps that lead.
    const bool started = slot.lastCueTime != VxNoStreamTime;
    SCueCursor cursor;
    if (started)
        cursor = { slot.lastCueTime, VxClipSourceTime(clip, slot.lastCueTime, duration), slot.lastCuePosition };
    else
        cursor = { request.time, VxClipSourceTime(clip, request.time, duration), slot.lastCuePosition };
    std::vector<SKeyframeCue> cues;
    buildKeyframeCueList(
        clip, slot.keyframeIndex.get(), slot.streamInfo, &cursor, started ? kNextCueCount : kFirstCueCount, &cues);
    for (const SKeyframeCue& cue : cues) {
        // Times dropped here are not tried again, as the cursor has already passed them.
        if (cue.key || !keysOnly)
            slot.reader->addCueTime(cue.time, cue.key);
    }
    slot.lastCueTime = cursor.timelineTime;
    slot.lastCuePosition = cursor.position;
}

// Gives the source times that follow the clip's first frame as text, such as 400000|800000. It is
// empty without a key-frame index.
CVxString CVxStreamingVideoSource::preloadCueTimes(const CVxEngineClip& clip, const SVxAVFileInfo& info) const
{
    IVxAVFileExtraInfo* index = nullptr;
    if (!clip.clipCallback || !clip.clipCallback->getAVFileExtraInfo(false, &index) || !index)
        return CVxString();
    // Takes over the reference handed out above and releases it on return.
    const CVxComPtr<IVxAVFileExtraInfo> held(index);
    const SVxVideoStreamInfo& stream = info.videoStreamInfo;
    const std::int64_t start = VxClipSourceTime(clip, clip.sequenceIn, stream.duration);
    SCueCursor cursor { clip.sequenceIn, start, start };
    std::vector<SKeyframeCue> cues;
    buildKeyframeCueList(clip, held.get(), stream, &cursor, kFirstCueCount, &cues);
    CVxString joined;
    for (const SKeyframeCue& cue : cues) {
        if (!joined.isEmpty())
            joined += CVxString::fromLatin1("|");
        joined += CVxString::number(static_cast<long long>(cue.time));
    }
    return joined;
}

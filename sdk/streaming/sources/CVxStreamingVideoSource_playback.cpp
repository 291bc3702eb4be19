#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "IVxEngineOutput.h"
#include "SVxEffectQueryInfo.h"
#include "SVxStreamingOperation.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"
#include "VxClipSourceTime_p.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxRescaleTime.h"
#include "VxStreamingComponentEvents.h"
#include "VxStreamingRequestFlags.h"
#include "VxVideoSize.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A playback this far behind the output clock jumps ahead instead of catching up.
constexpr std::int64_t kLateJumpThreshold = 500000;
// The jump lands this many frames after the clock, so that the new frames arrive in time.
constexpr std::int64_t kLateJumpLead = 2;
// The engine has no HDR output: SDR pictures are never brightened for it.
constexpr float kSdrToHdrGain = 1.0f;

// Whether the timeline is the one of request index or of one of its ancestors; child number n sits
// at index n.
bool nestsWithin(
    const std::vector<SVxTimelineFrameRequest>& requests, std::size_t index, const CVxEngineTimeline* timeline)
{
    for (;;) {
        if (requests[index].timeline.get() == timeline)
            return true;
        if (index == 0)
            return false;
        index = std::size_t(requests[index].parentNumber);
    }
}

void retainItemEffect(CVxStreamingEngine& engine, const SVxEffectQueryInfo& info)
{
    if (info.effectObject)
        engine.retainEffectContext(info.effectObject.get());
}

} // namespace

std::int64_t CVxStreamingVideoSource::frameTime(std::int64_t index) const
{
    return VxRescaleTime(index, { m_frameRate.den, m_frameRate.num }, kVxMicroseconds);
}

std::int64_t CVxStreamingVideoSource::frameIndexOf(std::int64_t time) const
{
    return VxRescaleTime(time, kVxMicroseconds, { m_frameRate.den, m_frameRate.num });
}

void CVxStreamingVideoSource::startPlayback(const CVxVideoSourceStartPlaybackEvent& start)
{
    CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(start.timelineId);
    if (!timeline) {
        CVxMessageLogger().error("Invalid timeline id=%d", start.timelineId);
        m_engine->postStatus(VxStatusSourceCannotStart, 0, 0);
        return;
    }
    m_stopped = false;
    m_mode = ModePlayback;
    m_resolution = start.resolution;
    if (start.frameRate.num > 0 && start.frameRate.den > 0)
        m_frameRate = start.frameRate;
    m_timelineId = start.timelineId;
    m_timeline = std::move(timeline);
    m_startTime = m_outputTime = start.start;
    m_frameIndex = 0;
    m_endTime = start.end;
    m_timeMap = start.timeMap;
    m_requestFlags = start.flags;
    collectTimelineEffectObjects(*m_timeline);
    CVxObject::postEvent(this, new CVxEvent(EventProduce));
}

void CVxStreamingVideoSource::collectTimelineEffectObjects(const CVxEngineTimeline& timeline)
{
    std::vector<std::int64_t> ids;
    if (SVxTimelineCallback* callback = timeline.timelineCallback()) {
        callback->collectRenderItems(&ids);
        for (std::int64_t id : ids) {
            SVxEffectQueryInfo info;
            if (callback->getItemInfo(id, &info))
                retainItemEffect(*m_engine, info);
        }
    }
    // Both sub-tracks of a pair share the model track's callback.
    std::set<SVxTrackCallback*> tracks;
    for (const auto& track : timeline.videoTracks()) {
        if (!track->callback || !tracks.insert(track->callback).second)
            continue;
        ids.clear();
        track->callback->collectRenderItems(&ids);
        for (std::int64_t id : ids) {
            SVxEffectQueryInfo info;
            if (track->callback->getItemInfo(id, &info))
                retainItemEffect(*m_engine, info);
        }
    }
}

void CVxStreamingVideoSource::produceNextPlaybackFrame()
{
    if (!m_engine->tryAcquireVideoCredit())
        return;
    renderTimelineFrame(m_engine->currentOutputId(), m_resolution, false, true, m_requestFlags);
    if (m_outputTime < m_endTime) {
        CVxObject::postEvent(this, new CVxEvent(EventProduce));
        return;
    }
    stopStreaming();
    m_engine->onSourceEndOfStream();
}

void CVxStreamingVideoSource::applyOutputDelay(std::int64_t delay, std::int64_t outputTime)
{
    if (!m_timeline)
        return;
    if (outputTime >= m_outputTime)
        CVxMessageLogger().error("currentTime is less then output time!!");
    if (m_outputTime - outputTime >= delay)
        return;
    const std::int64_t late = frameIndexOf(outputTime + delay - m_startTime);
    if (late < m_frameIndex)
        return;
    std::int64_t index = late + 1;
    if (m_startTime + frameTime(index) >= m_timeline->duration())
        index = frameIndexOf(m_timeline->duration() - m_startTime) - 1;
    m_frameIndex = index;
    m_outputTime = m_startTime + frameTime(index);
}

void CVxStreamingVideoSource::stopStreaming()
{
    if (m_stopped)
        return;
    m_preloader->stop();
    if (m_mode == ModeCapture)
        closeCapture();
    m_timelineId = 0;
    m_startTime = m_frameIndex = m_outputTime = m_endTime = 0;
    {
        const std::lock_guard<std::mutex> lock(m_seekLock);
        m_seekQueue.clear();
    }
    releaseAllClipSlots();
    m_timeline.reset();
    m_timeMap.reset();
    m_stopped = true;
}

bool CVxStreamingVideoSource::dropLateFrames()
{
    IVxEngineOutput* output = m_engine->output();
    if (!output || (m_requestFlags & VxPlaybackNoOutputStage)
        || output->isFrameAhead(m_outputTime + kLateJumpThreshold))
        return false;
    const std::int64_t clock = output->currentStreamTime();
    if (clock == VxNoStreamTime)
        return false;
    const std::int64_t lastFrame = frameIndexOf(m_timeline->duration() - m_startTime) - 1;
    const std::int64_t index = std::min(frameIndexOf(clock - m_startTime) + kLateJumpLead, lastFrame - 1);
    const std::int64_t target = m_startTime + frameTime(index);
    if (target <= m_outputTime)
        return false;
    CVxMessageLogger().warning(
        "Drop Frame, jump from:%lld to:%lld", static_cast<long long>(m_outputTime), static_cast<long long>(target));
    // The frames between never reach the window: the application hears how late the video was.
    m_engine->onVideoFramesDropped((clock - m_outputTime) / 1000);
    m_outputTime = target;
    m_frameIndex = index;
    m_preloader->reset();
    releaseAllClipSlots();
    return true;
}

std::int64_t CVxStreamingVideoSource::nextOutputTime(bool seeking, std::int64_t* nextIndex) const
{
    *nextIndex = m_frameIndex + 1;
    if (seeking)
        return m_outputTime;
    if (!m_timeMap)
        return m_startTime + frameTime(*nextIndex);
    return outputTimeAfter(m_outputTime);
}

std::int64_t CVxStreamingVideoSource::outputTimeAfter(std::int64_t time) const
{
    if (!m_timeMap)
        return m_startTime + frameTime(frameIndexOf(time - m_startTime) + 1);
    // Stream time per presented time: one frame shown covers that much of the stream.
    SVxPlaybackTimeSegment segment {};
    if (m_timeMap->findSegment(time, &segment) < 0 || segment.targetEnd <= segment.targetStart)
        return time + frameTime(1);
    const double rate
        = double(segment.sourceEnd - segment.sourceStart) / double(segment.targetEnd - segment.targetStart);
    const double step = double(m_frameRate.den) / double(m_frameRate.num) * rate * 1000000.0;
    return time + std::max<std::int64_t>(1, std::llround(step));
}

std::vector<SVxTimelineFrameRequest> CVxStreamingVideoSource::collectNestedTimelines(
    const SVxTimelineFrameRequest& root) const
{
    // Breadth first: a timeline's nested clips in clip order, then theirs in turn.
    std::vector<SVxTimelineFrameRequest> all { root };
    std::int64_t counter = 0;
    for (std::size_t next = 0; next < all.size(); ++next) {
        const SVxTimelineFrameRequest parent = all[next];
        if (!parent.timeline)
            continue;
        std::vector<CVxEngineClip*> clips;
        parent.timeline->videoClipsAt(parent.time, &clips, nullptr);
        for (std::size_t index = 0; index < clips.size(); ++index) {
            const CVxEngineClip& clip = *clips[index];
            if (clip.mediaKind != VxSourceNestedTimelineClip)
                continue;
            SVxTimelineFrameRequest child;
            child.timeline = m_engine->timelineById(clip.nestedTimelineId);
            // A timeline that nests itself, however deep, would be walked for ever.
            if (child.timeline && nestsWithin(all, next, child.timeline.get()))
                child.timeline.reset();
            if (!child.timeline)
                CVxMessageLogger().error(
                    "video source: child timeline is null. timeline id = %d", clip.nestedTimelineId);
            child.key = { clip.nestedTimelineId, &clip };
            child.childNumber = ++counter;
            child.parentNumber = parent.childNumber;
            child.parentClipIndex = std::int32_t(index);
            child.resolution = parent.resolution;
            if (child.timeline) {
                const std::int64_t duration = child.timeline->duration();
                child.time = VxClipSourceTime(clip, parent.time, duration);
                const bool continues = parent.nextTime != VxNoStreamTime && parent.nextTime < clip.sequenceOut;
                child.nextTime = continues ? VxClipSourceTime(clip, parent.nextTime, duration) : VxNoStreamTime;
                child.resolution = child.timeline->videoResolution();
                if (m_resolution.proxyScale.num > 0 && m_resolution.proxyScale.den > 0)
                    child.resolution = VxApplyProxyScale(child.resolution, m_resolution.proxyScale);
            }
            all.push_back(child);
        }
    }
    all.erase(all.begin());
    return all;
}

std::int64_t CVxStreamingVideoSource::submitRenderRequests(const SVxTimelineFrameRequest& root,
    const std::vector<SVxTimelineFrameRequest>& children, std::int32_t outputId, bool seeking, std::int32_t flags)
{
    const std::int64_t number = m_streamingCounter++;
    m_engine->submitRenderRequest(CreateRenderRequest(
        root.timeline, true, number, 0, root.time, outputId, root.resolution, seeking, flags, kSdrToHdrGain));
    for (const SVxTimelineFrameRequest& child : children) {
        if (!child.timeline)
            continue;
        m_engine->submitRenderRequest(CreateRenderRequest(child.timeline, false, number, child.childNumber, child.time,
            outputId, child.resolution, seeking, flags, kSdrToHdrGain));
    }
    for (const SVxTimelineFrameRequest& child : children)
        m_engine->addChildRenderRequest(number, child.parentNumber, child.childNumber, child.parentClipIndex);
    return number;
}

void CVxStreamingVideoSource::renderTimelineFrame(
    std::int32_t outputId, const SVxVideoResolution& resolution, bool seeking, bool playbackCall, std::int32_t flags)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = m_timeline;
    if (!timeline)
        return;
    bool dropped = false;
    if (!seeking && !(flags & VxSourcePlaybackNoFrameDropping) && m_mode == ModePlayback)
        dropped = dropLateFrames();
    std::int64_t nextIndex = 0;
    const std::int64_t next = nextOutputTime(seeking, &nextIndex);

    SVxTimelineFrameRequest root;
    root.timeline = timeline;
    root.key = { m_timelineId, nullptr };
    root.time = m_outputTime;
    root.nextTime = next;
    root.resolution = resolution;
    const std::vector<SVxTimelineFrameRequest> children = collectNestedTimelines(root);
    std::vector<SVxClipSlotTableKey> reached { root.key };
    for (const SVxTimelineFrameRequest& child : children)
        reached.push_back(child.key);
    releaseUnusedTimelineSlots(reached);

    const std::int64_t number = submitRenderRequests(root, children, outputId, seeking, flags);
    const bool preload = !(flags & VxSourcePlaybackNoPreloader);
    if (preload)
        m_preloader->harvest(*timeline, m_outputTime);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        decodeTimelineClips(*child, number, seeking, playbackCall, dropped, flags);
    decodeTimelineClips(root, number, seeking, playbackCall, dropped, flags);
    if (preload)
        m_preloader->onPlaybackTick(*timeline, m_outputTime,
            flags & VxSourceFlagFor(seeking, VxSourceSeekHostFrames, VxSourcePlaybackHostFrames));
    if (seeking)
        return;
    m_outputTime = next;
    m_frameIndex = nextIndex;
}

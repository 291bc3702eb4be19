#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"
#include "CVxRunnable.h"
#include "CVxStreamingEngine.h"
#include "CVxThreadPool.h"
#include "IVxEffectDescriptor.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxEngineTransition.h"
#include "VxClipSourceTime_p.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxVideoSourceResults_p.h"
#include "VxVideoSpeedThreshold_p.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int kMostDecodeThreads = 2;
// Frames a second assumed where a rate is not known.
constexpr double kUnknownFrameRate = 25.0;
// A stream this many times faster than the output shows only some of its frames.
constexpr double kHighRateRatio = 2.0;

// The reader options of a restart after a jump: continue from near frames, bounded in time.
constexpr unsigned kJumpRestartOptions = SVxVideoReadRequest::Continuous | SVxVideoReadRequest::TimeBounded;

bool transitionCovers(const SVxEngineTransition* transition, std::int64_t t)
{
    return transition && transition->effectIn <= t && t < transition->effectOut;
}

bool isHostEffect(const SVxEffectQueryInfo& info)
{
    SVxEffectInfo effect;
    return info.descriptor && info.descriptor->GetEffectInfo(&effect) == VxResultSuccess
        && !(effect.flags & VxVideoEffectGpu);
}

} // namespace

std::int64_t CVxStreamingVideoSource::clipSourceTime(const SVxClipDecodeSlot& slot, std::int64_t time) const
{
    return VxClipSourceTime(*slot.clip, time, slot.streamInfo.duration);
}

void CVxStreamingVideoSource::decodeTimelineClips(const SVxTimelineFrameRequest& request, std::int64_t streamingNumber,
    bool seeking, bool playbackCall, bool dropped, std::int32_t flags)
{
    if (!request.timeline)
        return;
    std::vector<CVxEngineClip*> clips;
    request.timeline->videoClipsAt(request.time, &clips, nullptr);
    SVxClipSlotTable& table = m_slotTables[request.key];
    // An id registered again names another timeline, whose clips the slots do not know.
    if (table.timeline.get() != request.timeline.get()) {
        releaseSlotTable(table);
        table.timeline = request.timeline;
    }
    prepareClipSlots(request, clips, table, seeking, dropped,
        flags & VxSourceFlagFor(seeking, VxSourceSeekHostFrames, VxSourcePlaybackHostFrames));
    if (request.timeline->engineFlags() & VxSourceTimelineHighPrecision)
        flags |= VxSourceFlagFor(seeking, VxSourceSeekHighPrecision, VxSourcePlaybackHighPrecision);
    if (!m_decodePool) {
        const int threads = std::min<int>(kMostDecodeThreads, int(std::thread::hardware_concurrency()));
        m_decodePool = std::make_unique<CVxThreadPool>(threads, "DecodePool");
    }

    std::vector<CVxRefPtr<CVxRunnable>> parallel;
    bool failed = false;
    for (std::size_t index = 0; index < clips.size() && !failed; ++index) {
        CVxEngineClip* clip = clips[index];
        const auto found = table.clipSlots.find(clip);
        if (found == table.clipSlots.end())
            continue;
        SVxClipDecodeSlot* slot = &found->second;
        const auto position = std::int32_t(index);
        if (clip->mediaKind == VxSourceVideoClip && slot->reader
            && (slot->reader->getCapabilities() & VxReaderDeliversHostFrames)) {
            CVxRefPtr<CVxRunnable> job(new CVxSimpleRunnable(
                [this, &request, clip, position, slot, streamingNumber, seeking, playbackCall, flags](void*) {
                    return deliverClipFrame(
                               request, clip, position, *slot, streamingNumber, seeking, playbackCall, flags)
                        ? 1
                        : 0;
                },
                nullptr));
            m_decodePool->start(job.get());
            parallel.push_back(std::move(job));
            continue;
        }
        failed = !deliverClipFrame(request, clip, position, *slot, streamingNumber, seeking, playbackCall, flags);
    }
    for (const CVxRefPtr<CVxRunnable>& job : parallel) {
        int delivered = 0;
        job->wait(-1, &delivered);
        failed = failed || delivered == 0;
    }
    if (failed || seeking)
        return;
    // A clip left by the next frame gives its reader back at once, for the clips that follow.
    for (auto slot = table.clipSlots.begin(); slot != table.clipSlots.end();) {
        if (request.nextTime != VxNoStreamTime && slot->first->effectiveEnd > request.nextTime) {
            ++slot;
            continue;
        }
        releaseClipSlot(slot->second);
        slot = table.clipSlots.erase(slot);
    }
}

void CVxStreamingVideoSource::prepareClipSlots(const SVxTimelineFrameRequest& request,
    const std::vector<CVxEngineClip*>& clips, SVxClipSlotTable& table, bool seeking, bool dropped, bool hostFrames)
{
    if (seeking) {
        for (auto slot = table.clipSlots.begin(); slot != table.clipSlots.end();) {
            if (std::find(clips.begin(), clips.end(), slot->first) != clips.end()) {
                ++slot;
                continue;
            }
            releaseClipSlot(slot->second);
            slot = table.clipSlots.erase(slot);
        }
    }
    for (CVxEngineClip* clip : clips) {
        const auto [slot, made] = table.clipSlots.try_emplace(clip);
        if (!made) {
            if (!seeking && dropped && clip->mediaKind == VxSourceVideoClip && !clip->reversed)
                startClipReaderPlayback(slot->second, request.time, true);
            continue;
        }
        slot->second.clip = clip;
        if (!bindClipSlot(request, clip, slot->second, seeking, dropped, hostFrames)) {
            releaseClipSlot(slot->second);
            table.clipSlots.erase(slot);
        }
    }
}

bool CVxStreamingVideoSource::bindClipSlot(const SVxTimelineFrameRequest& request, CVxEngineClip* clip,
    SVxClipDecodeSlot& slot, bool seeking, bool dropped, bool hostFrames)
{
    slot.needsHostFrames = clipNeedsHostFrames(*clip, request.time, !seeking);
    const bool hostPixels = hostFrames && slot.needsHostFrames;
    switch (clip->mediaKind) {
    case VxSourceImageClip:
        openImageClipSlot(slot);
        return true;
    case VxSourceVideoClip:
        openClipSlot(slot, request.timeline->id(), hostPixels ? VxRequireHostFrames : 0, seeking);
        break;
    case VxSourceNestedTimelineClip: {
        const CVxRefPtr<CVxEngineTimeline> nested = m_engine->timelineById(clip->nestedTimelineId);
        if (!nested)
            return false;
        slot.streamInfo.duration = nested->duration();
        slot.streamInfo.width = nested->videoResolution().width;
        slot.streamInfo.height = nested->videoResolution().height;
        slot.streamInfo.pixelAspectRatio = nested->videoResolution().pixelAspectRatio;
        break;
    }
    default:
        return true;
    }
    slot.lastSourceTime = slot.cueBase = slot.lastCuePosition = clip->trimIn;
    if (!seeking && clip->mediaKind == VxSourceVideoClip && !clip->reversed)
        startClipReaderPlayback(slot, request.time, dropped);
    return true;
}

bool CVxStreamingVideoSource::clipNeedsHostFrames(const CVxEngineClip& clip, std::int64_t time, bool collectEffects)
{
    bool needs = transitionCovers(clip.incoming, time) || transitionCovers(clip.outgoing, time);
    SVxClipCallback* callback = clip.clipCallback;
    if (!callback)
        return needs;
    std::vector<std::int64_t> ids;
    callback->getFilterIds(&ids, true);
    for (std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        if (!callback->getFilterInfo(id, &info, true))
            continue;
        needs = needs || isHostEffect(info);
        if (collectEffects && info.effectObject)
            m_engine->retainEffectContext(info.effectObject.get());
    }
    return needs;
}

bool CVxStreamingVideoSource::isHighRateSource(const SVxClipDecodeSlot& slot) const
{
    const SVxRational& streamRate = slot.streamInfo.frameRate;
    double stream = streamRate.den != 0 ? double(streamRate.num) / double(streamRate.den) : kUnknownFrameRate;
    if (VxHasConstantSpeed(*slot.clip))
        stream *= slot.clip->speed;
    const bool outputKnown = m_frameRate.num > 0 && m_frameRate.den > 0;
    const double output = outputKnown ? double(m_frameRate.num) / double(m_frameRate.den) : kUnknownFrameRate;
    return stream / output > kHighRateRatio;
}

bool CVxStreamingVideoSource::openClipSlot(
    SVxClipDecodeSlot& slot, std::int32_t timelineId, int requirement, bool seeking)
{
    const CVxEngineClip& clip = *slot.clip;
    slot.reader = openClipVideoReader(clip, timelineId, requirement);
    if (!slot.reader)
        return false;
    if (slot.reader->getVideoStreamCount() <= 0) {
        CVxMessageLogger().error() << "File " << clip.filePath << " doesn't contain video stream!";
    } else if (slot.reader->getVideoStreamInfo(0, &slot.streamInfo) != VxResultSuccess) {
        CVxMessageLogger().error() << "Failed to get video stream information fro file " << clip.filePath;
        slot.streamInfo = {};
    } else {
        slot.highRateSource = isHighRateSource(slot);
        IVxAVFileExtraInfo* index = nullptr;
        if (!seeking && clip.clipCallback && VxIsFastPlayback(clip, slot.streamInfo.width, slot.streamInfo.height)
            && clip.clipCallback->getAVFileExtraInfo(false, &index))
            slot.keyframeIndex.reset(index);
        slot.currentTime = VxNoStreamTime;
        slot.lastCueTime = VxNoStreamTime;
        return true;
    }
    m_pools.returnReader(slot.reader.get(), false);
    slot.reader.reset();
    return false;
}

void CVxStreamingVideoSource::startClipReaderPlayback(SVxClipDecodeSlot& slot, std::int64_t time, bool dropped)
{
    if (!slot.reader)
        return;
    const CVxString& path = slot.clip->filePath;
    // The clip's first output frame shows the frame that covers its time, which starts before it
    // when the clip's start is off the output's frame grid. A restart after a late jump takes the
    // first frame from the time on, as the lag it measures counts from there.
    const std::int64_t sourceTime = clipSourceTime(slot, time);
    const SVxShownFrameSearch shown
        = dropped ? SVxShownFrameSearch { sourceTime, 0 } : VxShownFrameSearch(sourceTime, slot.streamInfo.frameRate);
    const VxResult result = slot.reader->seek(shown.time, shown.tolerance, 0, dropped ? kJumpRestartOptions : 0);
    if (result == VxResultEndOfStream) {
        slot.endOfStream = true;
    } else if (result == VxResultInterrupted) {
        CVxMessageLogger().error() << "Interrupted start playback for file " << path
                                   << ", errno=" << VxResultCodeText(result);
        slot.lastError = result;
    } else if (result != VxResultSuccess && result != VxResultNoDataYet && result != VxResultInvalidMedia) {
        CVxMessageLogger().error() << "Failed to start playback to video file " << path
                                   << "! errno=" << VxResultCodeText(result);
        slot.endOfStream = true;
        m_engine->postStatus(VxStatusStreamingError, VxStreamingReadError, 0,
            CVxString::fromLatin1("read file failed reason:") + VxResultCodeText(result)
                + CVxString::fromLatin1(" for file:") + path);
    }
    slot.dropFrames();
}

void CVxStreamingVideoSource::releaseClipSlot(SVxClipDecodeSlot& slot)
{
    if (slot.reader)
        m_pools.returnReader(slot.reader.get(), false);
    if (slot.imageReader)
        m_imageReaders.releaseReader(slot.imageReader.get());
    if (slot.clip && slot.clip->mediaKind == VxSourceNestedTimelineClip) {
        const auto nested = m_slotTables.find({ slot.clip->nestedTimelineId, slot.clip });
        if (nested != m_slotTables.end()) {
            SVxClipSlotTable table = std::move(nested->second);
            m_slotTables.erase(nested);
            releaseSlotTable(table);
        }
    }
    slot = SVxClipDecodeSlot();
}

void CVxStreamingVideoSource::releaseSlotTable(SVxClipSlotTable& table)
{
    for (auto& slot : table.clipSlots)
        releaseClipSlot(slot.second);
    table.clipSlots.clear();
}

void CVxStreamingVideoSource::releaseAllClipSlots()
{
    // A nested clip's release takes its timeline's table out of the map as well.
    while (!m_slotTables.empty()) {
        SVxClipSlotTable table = std::move(m_slotTables.begin()->second);
        m_slotTables.erase(m_slotTables.begin());
        releaseSlotTable(table);
    }
}

void CVxStreamingVideoSource::releaseUnusedTimelineSlots(const std::vector<SVxClipSlotTableKey>& used)
{
    std::vector<SVxClipSlotTableKey> unused;
    for (const auto& table : m_slotTables) {
        if (std::find(used.begin(), used.end(), table.first) == used.end())
            unused.push_back(table.first);
    }
    for (const SVxClipSlotTableKey& key : unused) {
        const auto table = m_slotTables.find(key);
        if (table == m_slotTables.end())
            continue;
        SVxClipSlotTable released = std::move(table->second);
        m_slotTables.erase(table);
        releaseSlotTable(released);
    }
}

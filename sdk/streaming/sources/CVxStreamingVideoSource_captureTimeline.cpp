#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxMessageLogger.h"
#include "CVxRecordingAudioEffects_p.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "SVxStreamingOperation.h"
#include "VxGpuVideoFrameFences.h"
#include "VxRatioClass.h"

#include <algorithm>

namespace {

const CVxString kCaptureClipPath = CVxString::fromLatin1(":capture");
const SVxRational kCaptureFrameRate { 30, 1 };
constexpr std::int32_t kCaptureSampleRate = 44100;
constexpr std::int32_t kCaptureChannelCount = 2;
// The capture timeline is not registered with the engine; its slots go under this id.
constexpr std::int32_t kCaptureTimelineId = 0;
// Bit of the capture start's flags: the shown pictures also go to the frame grabber.
constexpr std::int32_t kCaptureGrabOutput = 0x200;
// The last overlay video of a track loops until the description's end.
constexpr std::int32_t kLoopWrapMode = 2;
// Rows of the description's clips.
constexpr int kUpperRow = 1;
constexpr int kLowerRow = 2;

// The suffixes of the overlay variants by orientation code.
const char* const kOrientationSuffixes[] = { "", "_90", "_180", "_270" };

// The orientation code of a device's orientation: the device counts its turns from another start.
std::int32_t orientationCodeOf(std::int32_t deviceOrientation)
{
    switch (deviceOrientation) {
    case 0:
        return 3;
    case 1:
    case 2:
    case 3:
        return deviceOrientation - 1;
    default:
        return deviceOrientation;
    }
}

float captureDisplayAspect(const SVxVideoResolution& resolution)
{
    if (resolution.height <= 0 || resolution.pixelAspectRatio.den <= 0)
        return 1.0f;
    return float(resolution.width) * float(resolution.pixelAspectRatio.num) / float(resolution.pixelAspectRatio.den)
        / float(resolution.height);
}

// One track of the description's clips of a row, laid end to end from start; the last one lasts
// until the description's end.
void addOverlayTrack(CVxEngineTimelineBuilder& builder, CVxStreamingCaptureFxDesc& description, int row,
    const std::vector<CVxStreamingCaptureFxDesc::SClip>& clips, std::int64_t start)
{
    if (clips.empty())
        return;
    const std::uint32_t track = builder.addVideoTrack(description.getTrackCallback(row));
    std::int64_t time = start;
    for (std::size_t index = 0; index < clips.size(); ++index) {
        const CVxStreamingCaptureFxDesc::SClip& clip = clips[index];
        const bool last = index + 1 == clips.size();
        const std::int64_t end = last ? std::max(description.streamEnd(), time + 1) : time + clip.duration;
        SVxClipCallback* callback = description.getClipCallback(row, int(index));
        SVxAVFileInfo info {};
        if (!description.getClipAVFileInfo(clip.path, &info))
            continue;
        if (info.avFileType == VxAVFileTypeImage)
            builder.addImageClip(track, clip.path, time, end, callback);
        else if (info.avFileType == VxAVFileTypeAudioVideo)
            builder.addVideoClip(
                track, clip.path, time, end, 0, clip.duration, false, callback, last ? kLoopWrapMode : 0);
        time = end;
    }
}

} // namespace

void CVxStreamingVideoSource::changeCaptureFxDesc(CVxRefPtr<CVxStreamingCaptureFxDesc> description)
{
    m_captureFxDesc = std::move(description);
    m_captureRebuildPending = true;
    // Sound treated by the old timeline's effects stops until the new one is built.
    m_recordingAudio->setTimeline(nullptr);
}

bool CVxStreamingVideoSource::ensureCaptureTimeline()
{
    if (m_captureRebuildPending) {
        m_captureRebuildPending = false;
        m_firstFrameNeedsFx = false;
        m_preloader->stop();
        dropCaptureTimeline();
        const CVxRefPtr<CVxStreamingCaptureFxDesc> description = std::move(m_captureFxDesc);
        buildCaptureTimeline(description.get());
    } else if (m_timeline) {
        if (auto* description = dynamic_cast<CVxStreamingCaptureFxDesc*>(m_timeline->captureObject()))
            description->setCurrentStreamTime(m_outputTime);
    } else {
        buildCaptureTimeline(nullptr);
    }
    return bool(m_timeline);
}

void CVxStreamingVideoSource::buildCaptureTimeline(CVxStreamingCaptureFxDesc* description)
{
    const std::int64_t span = CVxStreamingCaptureFxDesc::kStreamSpan;
    m_captureClipIndex = 0;
    if (description) {
        description->setStreamRange(m_outputTime, m_outputTime + span);
        description->setCurrentStreamTime(m_outputTime);
    }
    CVxEngineTimelineBuilder builder(m_resolution, kCaptureFrameRate,
        VxAspectRatioCode(captureDisplayAspect(m_resolution)), kCaptureSampleRate, kCaptureChannelCount, description,
        0);
    if (description)
        addOverlayTrack(builder, *description, kLowerRow, description->lowerClips(), m_outputTime);
    const std::uint32_t captureTrack = builder.addVideoTrack(description ? description->getTrackCallback(0) : nullptr);
    builder.addVideoClip(captureTrack, kCaptureClipPath, m_outputTime, m_outputTime + span, 0, span, false,
        description ? description->getClipCallback(0, 0) : nullptr, 0);
    if (description)
        addOverlayTrack(builder, *description, kUpperRow, description->upperClips(), m_outputTime);

    CVxRefPtr<CVxEngineTimeline> timeline = CVxEngineTimeline::create(&builder);
    if (!timeline)
        return;
    if (description)
        timeline->attachCaptureObject(description);
    std::vector<CVxEngineClip*> clips;
    timeline->videoClipsAt(m_outputTime, &clips, nullptr);
    const CVxEngineClip* capture = timeline->findClipByPath(kCaptureClipPath, true);
    const auto found = std::find(clips.begin(), clips.end(), capture);
    if (found != clips.end())
        m_captureClipIndex = std::int32_t(found - clips.begin());
    m_timeline = std::move(timeline);
    m_recordingAudio->setTimeline(m_timeline);
}

void CVxStreamingVideoSource::dropCaptureTimeline()
{
    m_recordingAudio->setTimeline(nullptr);
    releaseAllClipSlots();
    m_timeline.reset();
}

void CVxStreamingVideoSource::deliverCaptureFrame(IVxVideoFrame* frame)
{
    if (!ensureCaptureTimeline()) {
        m_engine->releaseVideoCredit();
        return;
    }
    if (m_firstFrameNeedsFx) {
        CVxMessageLogger().warning("drop no fx Frame, when it must be has fx on frist frame!");
        m_engine->releaseVideoCredit();
        return;
    }
    std::int32_t flags = (m_captureStartFlags & kCaptureGrabOutput) ? VxOperationGrabOutput : 0;
    if (m_recording && m_recordingPlayback3)
        flags = VxOperationRawOrPositionedSource;
    const std::int64_t number = m_streamingCounter++;
    m_engine->submitRenderRequest(CreateRenderRequest(
        m_timeline, true, number, 0, m_outputTime, m_engine->currentOutputId(), m_resolution, false, flags, 1.0f));

    FenceGpuVideoFrames(frame);
    const CVxRefPtr<CVxSourceVideoFrameDesc> desc(
        new CVxSourceVideoFrameDesc(false, false, false, m_captureClipIndex, 0, 0));
    desc->flags |= VxSourceFramePlace;
    m_engine->submitSourceFrame(frame, number, frame->GetStreamTime(), desc.get());
    deliverCaptureOverlays(number);
    turnOrientationOverlays();
}

void CVxStreamingVideoSource::deliverCaptureOverlays(std::int64_t streamingNumber)
{
    SVxTimelineFrameRequest request;
    request.timeline = m_timeline;
    request.key = { kCaptureTimelineId, nullptr };
    request.time = m_outputTime;
    request.resolution = m_resolution;
    SVxClipSlotTable& table = m_slotTables[request.key];
    table.timeline = m_timeline;
    for (auto slot = table.clipSlots.begin(); slot != table.clipSlots.end();) {
        if (slot->first->effectiveEnd > m_outputTime) {
            ++slot;
            continue;
        }
        releaseClipSlot(slot->second);
        slot = table.clipSlots.erase(slot);
    }

    std::vector<CVxEngineClip*> clips;
    m_timeline->videoClipsAt(m_outputTime, &clips, nullptr);
    std::vector<CVxEngineClip*> overlays;
    for (CVxEngineClip* clip : clips) {
        if (!clip->filePath.startsWith(CVxChar(u':')))
            overlays.push_back(clip);
    }
    prepareClipSlots(request, overlays, table, false, false, false);
    for (std::size_t index = 0; index < clips.size(); ++index) {
        const auto slot = table.clipSlots.find(clips[index]);
        if (slot == table.clipSlots.end())
            continue;
        if (!deliverClipFrame(
                request, clips[index], std::int32_t(index), slot->second, streamingNumber, false, true, m_requestFlags))
            return;
    }
}

void CVxStreamingVideoSource::turnOrientationOverlays()
{
    if (m_orientationOverlays.empty())
        return;
    const std::int32_t code = orientationCodeOf(m_captureDevice->GetOrientation());
    for (const SVxOrientationOverlay& overlay : m_orientationOverlays) {
        if (!overlay.effect)
            continue;
        for (const CVxString& name : overlay.names) {
            for (std::int32_t variant = 0; variant < 4; ++variant) {
                overlay.effect->SetEmitterEnabled(
                    name + CVxString::fromLatin1(kOrientationSuffixes[variant]), variant == code);
            }
        }
    }
}

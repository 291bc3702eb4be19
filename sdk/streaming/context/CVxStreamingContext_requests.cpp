/*
 * Turns requests to play, seek, compile or grab from a timeline into engine calls. Each request
 * gets a positive engine id from prepareTimeline and an output resolution, and gives up with false
 * if either fails. The engine has to exist before prepareTimeline, which does not create it.
 * Playback needs a connected live window, a seek needs one unless its flags say otherwise, and
 * compiling and grabbing do without. m_customCompileHeight is shared state that a compile may
 * raise for the ones after it.
 */
#include "CVxStreamingContext.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingEngine.h"
#include "IVxLiveWindowContainer.h"
#include "VxRequestResolution.h"
#include "VxStreamingContextFlags.h"
#include "VxVideoSize.h"

#include <algorithm>

namespace {

// The one mode that takes the size from the live window; other values keep the timeline's own
// resolution.
constexpr std::int32_t kVideoSizeOfLiveWindow = 1;
constexpr std::int32_t kSeekWithoutLiveWindow = 0x80;
constexpr std::int32_t kSeekForGrab = 0x1;
constexpr std::int32_t kCompileComponentsToReclaim
    = CVxStreamingEngine::VxComponentVideoSource | CVxStreamingEngine::VxComponentVideoProcessor;
constexpr std::int32_t kAllResourceKinds = 7;

void logNoLiveWindow()
{
    CVxMessageLogger().error("This timeline has not been connected with a live window!");
}

// GIF frames may be as small as 32 lines; every other encoder gets at least 144.
std::uint32_t minimumCustomHeight(const CVxSettingsMap& settings)
{
    // Settings without an encoder name count as not GIF and get 144.
    const auto encoder = settings.find(CVxString::fromLatin1("video-encoder-name"));
    const bool gif = encoder != settings.end() && encoder->second.toString() == CVxString::fromLatin1("gif");
    return gif ? 32 : 144;
}

// A missing key reads as 0, which the frame rate choice in compileTimeline treats as not set.
int settingAsInt(const CVxSettingsMap& settings, const char* key)
{
    const auto found = settings.find(CVxString::fromLatin1(key));
    return found == settings.end() ? 0 : found->second.toInt();
}

} // namespace

// Needs a non-null info when the live window mode is asked for. The output is written even when
// the result is false.
bool CVxStreamingContext::computeOutputResolution(
    CVxProjTimeline* timeline, const SVxTimelineInfo* info, std::int32_t videoSizeMode, SVxVideoResolution* out)
{
    const SVxVideoResolution own = videoResolutionOf(*timeline);
    *out = own;
    if (videoSizeMode != kVideoSizeOfLiveWindow)
        return true;
    if (!info->liveWindow) {
        logNoLiveWindow();
        return false;
    }
    const SVxVideoSize window = info->liveWindow->liveWindowSize();
    // A window smaller than 1x1 has no usable shape, so the timeline's resolution stays and the
    // call still succeeds.
    if (window.width >= 1 && window.height >= 1)
        *out = VxLiveWindowOutputResolution(own, window);
    return true;
}

// The grade gives the height first, and the full size follows from that height and the timeline's
// resolution. It reads m_customCompileHeight, so compileTimeline raises that value before calling.
void CVxStreamingContext::computeCompileResolution(
    std::int32_t grade, const SVxVideoResolution& timelineResolution, bool align16, int* outWidth, int* outHeight) const
{
    const int height = VxCompileGradeHeight(grade, m_customCompileHeight, timelineResolution.height);
    const SVxVideoSize size = VxCompileVideoSize(height, timelineResolution, align16);
    *outWidth = size.width;
    *outHeight = size.height;
}

bool CVxStreamingContext::playbackTimeline(CVxProjTimeline* timeline, std::int64_t startTime, std::int64_t endTime,
    std::int32_t videoSizeMode, std::int32_t preload, std::int32_t flags)
{
    const SVxTimelineInfo* info = findTimelineInfo(timeline);
    SVxVideoResolution resolution;
    // The order matters: info is tested before computeOutputResolution reads it, and the engine is
    // created only after both have passed.
    if (!info || !computeOutputResolution(timeline, info, videoSizeMode, &resolution) || !EnsureStreamingEngine())
        return false;
    if (!info->liveWindow) {
        logNoLiveWindow();
        return false;
    }
    const std::int32_t id = prepareTimeline(timeline);
    if (id <= 0)
        return false;
    // A negative end plays to the end of the timeline: with a duration of 5000000, -1 becomes
    // 5000000.
    const std::int64_t end = endTime < 0 ? timeline->getDuration() : endTime;
    // The model keeps no playback time map, so times map to themselves.
    return m_engine->playbackTimeline(
        id, startTime, end, std::int32_t(info->liveWindow->id()), resolution, preload, nullptr, flags);
}

bool CVxStreamingContext::seekTimeline(
    CVxProjTimeline* timeline, std::int64_t time, std::int32_t videoSizeMode, std::int32_t seekFlags)
{
    const SVxTimelineInfo* info = findTimelineInfo(timeline);
    SVxVideoResolution resolution;
    if (!info || !computeOutputResolution(timeline, info, videoSizeMode, &resolution) || !EnsureStreamingEngine())
        return false;
    std::int32_t liveWindowId = 0;
    // With this flag the seek passes window id 0 and needs no window. In live window size mode the
    // request still fails without one, because computeOutputResolution has already refused it.
    if (!(seekFlags & kSeekWithoutLiveWindow)) {
        if (!info->liveWindow) {
            logNoLiveWindow();
            return false;
        }
        liveWindowId = std::int32_t(info->liveWindow->id());
    }
    const std::int32_t id = prepareTimeline(timeline);
    if (id <= 0)
        return false;
    return m_engine->seekTimeline(id, time, liveWindowId, resolution, seekFlags);
}

// The checks and the engine timeline come before the engine is stopped, so a request refused by
// them does not get as far as the stop. A custom height is raised to the encoder's minimum and
// kept in the member: 100 becomes 144, but stays 100 for GIF, where 20 becomes 32.
bool CVxStreamingContext::compileTimeline(CVxProjTimeline* timeline, std::int64_t startTime, std::int64_t endTime,
    const CVxString& outputPath, std::int32_t resolutionGrade, std::int32_t bitrateGrade, float bitrateMultiplier,
    const CVxSettingsMap& settings, std::int32_t compileFlags)
{
    const CVxMessageLogger log;
    if (!timeline)
        return false;
    if (!findTimelineInfo(timeline)) {
        log.error("Invalid timeline object!");
        return false;
    }
    if (!EnsureStreamingEngine())
        return false;
    const std::int32_t id = prepareTimeline(timeline);
    if (id <= 0)
        return false;

    // An unset custom height stays unset, so that grade 256 still means the timeline's height.
    if (m_customCompileHeight != 0)
        m_customCompileHeight = std::max(m_customCompileHeight, minimumCustomHeight(settings));
    const SVxVideoResolution own = videoResolutionOf(*timeline);
    SVxVideoSize size {};
    // Alignment to 16 is the default; VxContextCompileAlign2 turns it off.
    computeCompileResolution(resolutionGrade, own, !(compileFlags & VxContextCompileAlign2), &size.width, &size.height);
    const SVxVideoResolution resolution
        = VxCompileOutputResolution(size, own, (compileFlags & VxContextCompileUpscale) != 0);

    // The engine is stopped before its video source and processor resources are reclaimed, so they
    // are not taken from work in progress.
    m_engine->stop(0);
    m_engine->reclaimResources(kCompileComponentsToReclaim, kAllResourceKinds, false);

    CVxSettingsMap engineSettings = settings;
    // emplace keeps an existing key, so a grade or multiplier in the caller's settings wins over
    // the arguments. Grades other than 0 and 1 become 2, so -1 and 7 give the same result.
    engineSettings.emplace(CVxString::fromLatin1("video-bitrate-grade"),
        CVxVariant(bitrateGrade == 0 || bitrateGrade == 1 ? bitrateGrade : 2));
    engineSettings.emplace(CVxString::fromLatin1("video-bitrate-multiplier"), CVxVariant(bitrateMultiplier));
    const std::int32_t engineFlags = VxEngineCompileFlagsFromContextFlags(compileFlags);
    const int fpsNum = settingAsInt(settings, "fps-num");
    const int fpsDen = settingAsInt(settings, "fps-den");
    // Both parts have to be positive. fps-num 30 without fps-den reads as 30 and 0, so the
    // timeline's rate is used.
    const SVxRational frameRate = fpsNum > 0 && fpsDen > 0 ? SVxRational { fpsNum, fpsDen } : timeline->frameRate();

    log.info("Compile video with size=%dx%d", resolution.width, resolution.height);
    // The end time goes to the engine as given; a negative one is not replaced by the duration
    // here, as it is for playback.
    return m_engine->compileTimeline(
        id, startTime, endTime, outputPath, resolution, frameRate, &engineSettings, engineFlags);
}

bool CVxStreamingContext::grabImageFromTimeline(CVxProjTimeline* timeline, std::int64_t time,
    std::int32_t proxyScaleNum, std::int32_t proxyScaleDen, std::int32_t seekFlags)
{
    const CVxMessageLogger log;
    if (!m_imageGrabber) {
        log.error("The image grabber callback is null!");
        return false;
    }
    const std::int32_t id = prepareTimeline(timeline);
    // A positive id also proves that the engine exists, since createEngineTimeline returns -1
    // without one; the engine calls below rely on that.
    if (id <= 0)
        return false;
    if (proxyScaleNum == 0 || proxyScaleDen == 0) {
        log.error("Invalid proxy scale!");
        return false;
    }
    const CVxRefPtr<CVxEngineTimeline> copy = m_engine->timelineById(id);
    if (!copy)
        return false;
    // The scale applies to the resolution of the engine's copy, not to one computed from the
    // project timeline.
    const SVxVideoResolution resolution
        = VxApplyProxyScale(copy->videoResolution(), SVxRational { proxyScaleNum, proxyScaleDen });
    // Window id 0 keeps the live window out of the request, and the grab bit is added whatever the
    // caller passed.
    return m_engine->seekTimeline(id, time, 0, resolution, seekFlags | kSeekForGrab);
}

#include "VxApplyCompileContinuation.h"

#include "CVxDir.h"
#include "CVxEngineTimeline.h"
#include "CVxFileInfo.h"
#include "SVxCompileBreakpointInfo.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"

#include <algorithm>

namespace {

constexpr std::int64_t kMinimumCacheFileDuration = 1000000;

CVxVariant settingOf(const CVxSettingsMap& settings, CVxLatin1String key)
{
    const auto it = settings.find(CVxString(key));
    return it == settings.end() ? CVxVariant() : it->second;
}

// The writer's name of the codec that "video-encoder-name" asks for first; H.264 when it names
// none of the others.
CVxString requestedCodecName(const CVxSettingsMap& settings)
{
    struct SNames {
        const char* encoder;
        const char* codec;
    };
    static const SNames kNames[]
        = { { "hevc", "hevc" }, { "gif", "gif" }, { "vp8", "vp8" }, { "vp9", "vp9" }, { "mpeg2", "mpeg2video" } };
    const CVxString encoder = settingOf(settings, CVxLatin1String("video-encoder-name")).toString();
    for (const SNames& names : kNames) {
        if (encoder.compare(CVxLatin1String(names.encoder), Vx::IgnoreCase) == 0)
            return CVxString(names.codec);
    }
    return CVxString("avc");
}

bool cacheFilesExist(const SVxCompileBreakpointInfo& record)
{
    return std::all_of(record.cacheFileArray.begin(), record.cacheFileArray.end(),
        [](const CVxString& path) { return CVxFileInfo(path).isFile(); });
}

// The record written by an earlier run of the same compile; its codec must match too, or the
// resumed segments would be joined with segments of another codec.
bool recordMatches(
    const SVxCompileBreakpointInfo& record, const SVxCompileBreakpointInfo& expected, const CVxSettingsMap& settings)
{
    const bool sameCodec
        = record.codecName.isEmpty() || record.codecName.compare(requestedCodecName(settings), Vx::IgnoreCase) == 0;
    // Float comparison on purpose: a NaN on either side never matches.
    return record.videoWidth == expected.videoWidth && record.videoHeight == expected.videoHeight
        && record.audioChannelCount == expected.audioChannelCount && record.audioSampleRate == expected.audioSampleRate
        && record.audioSampleFormat == expected.audioSampleFormat && record.fps == expected.fps
        && record.startTime == expected.startTime && record.endTime == expected.endTime
        && record.outputFilePath == expected.outputFilePath && sameCodec && cacheFilesExist(record);
}

SVxCompileBreakpointInfo expectedRecord(const CVxEngineTimeline& timeline, std::int64_t start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& outputResolution, const SVxRational& frameRate)
{
    SVxCompileBreakpointInfo expected;
    expected.videoWidth = outputResolution.width;
    expected.videoHeight = outputResolution.height;
    expected.audioSampleRate = timeline.timelineAudioFormat().sampleRate;
    expected.audioSampleFormat = timeline.timelineAudioFormat().sampleFormat;
    expected.audioChannelCount = timeline.timelineAudioFormat().channelCount;
    expected.fps = static_cast<float>(static_cast<double>(frameRate.num) / static_cast<double>(frameRate.den));
    expected.startTime = start;
    expected.endTime = end;
    expected.outputFilePath = outputPath;
    return expected;
}

bool continuationWanted(const CVxSettingsMap& settings, std::int64_t start, std::int64_t end,
    const CVxString& cacheFolder, const CVxString& outputPath)
{
    if (!settingOf(settings, CVxLatin1String("enable breakpoint continuation")).toBool())
        return false;
    const std::int64_t cacheFileDuration = std::max<std::int64_t>(
        settingOf(settings, CVxLatin1String("cache file duration")).toLongLong(), kMinimumCacheFileDuration);
    if (end - start <= cacheFileDuration)
        return false;
    if (!CVxDir::mkpath(cacheFolder))
        return false;
    return VxIsResumableOutputPath(outputPath);
}

} // namespace

bool VxIsResumableOutputPath(const CVxString& path)
{
    if (path.isEmpty())
        return false;
    const CVxString suffix = CVxFileInfo(path).suffix();
    return suffix.compare(CVxLatin1String("mp3"), Vx::IgnoreCase) != 0
        && suffix.compare(CVxLatin1String("gif"), Vx::IgnoreCase) != 0;
}

bool VxApplyCompileContinuation(const CVxEngineTimeline* timeline, std::int64_t* start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& outputResolution, const SVxRational& frameRate,
    CVxSettingsMap* settings, int* flags)
{
    const CVxString cacheFolder = settingOf(*settings, CVxLatin1String("cache file path")).toString();
    bool resume = false;
    if (continuationWanted(*settings, *start, end, cacheFolder, outputPath)) {
        if (!timeline)
            return false;
        const CVxString sidePath
            = cacheFolder + CVxLatin1String("/") + CVxFileInfo(outputPath).baseName() + CVxLatin1String(".json");
        SVxCompileBreakpointInfo record;
        resume = VxReadCompileBreakpointInfo(sidePath, &record)
            && recordMatches(
                record, expectedRecord(*timeline, *start, end, outputPath, outputResolution, frameRate), *settings);
        if (resume && record.breakpointTime < end)
            *start = record.breakpointTime;
        else if (resume)
            *flags |= VxCompileFlagSourcesNotStarted;
    }
    const auto continuation = settings->find(CVxString(CVxLatin1String("enable breakpoint continuation")));
    if (!resume && continuation != settings->end())
        continuation->second = CVxVariant(false);
    return true;
}

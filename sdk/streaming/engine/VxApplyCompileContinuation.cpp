#include "VxApplyCompileContinuation.h"

#include "CVxDir.h"
#include "CVxEngineTimeline.h"
#include "CVxFileInfo.h"
#include "SVxCompileBreakpointInfo.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"
#include "VxAlignCompileStart_p.h"
#include "VxCompileCodecNames_p.h"
#include "VxCompileSegmentFiles_p.h"
#include "VxCompileTimelineDigest_p.h"

#include <algorithm>

namespace {

constexpr std::int64_t kDefaultSegmentDuration = 10000000;
constexpr std::int64_t kShortestContinuedSegment = 1000000;

CVxVariant settingOf(const CVxSettingsMap& settings, CVxLatin1String key)
{
    const auto it = settings.find(CVxString(key));
    return it == settings.end() ? CVxVariant() : it->second;
}

// Segments are read only from the cache folder, and only when written up to their trailer; a
// record that is past its start lists at least one.
bool segmentsUsable(const SVxCompileBreakpointInfo& record, const CVxString& cacheFolder)
{
    if (record.cacheFileArray.empty() && record.breakpointTime != record.startTime)
        return false;
    const CVxString folder = CVxFileInfo(cacheFolder).absoluteFilePath();
    return std::all_of(record.cacheFileArray.begin(), record.cacheFileArray.end(), [&folder](const CVxString& path) {
        return CVxFileInfo(path).absolutePath() == folder && VxIsCompleteSegmentFile(path);
    });
}

// The record written by an earlier run of the same compile: the same timeline, output and formats;
// its codec must match too, or the resumed segments would be joined with segments of another codec.
bool recordMatches(const SVxCompileBreakpointInfo& record, const SVxCompileBreakpointInfo& expected,
    const CVxSettingsMap& settings, const CVxString& cacheFolder)
{
    const CVxString requestedCodec
        = VxCodecNameOfEncoder(settingOf(settings, CVxLatin1String("video-encoder-name")).toString());
    const bool sameCodec = record.codecName.isEmpty() || record.codecName.compare(requestedCodec, Vx::IgnoreCase) == 0;
    // Float comparison on purpose: a NaN on either side never matches.
    return record.videoWidth == expected.videoWidth && record.videoHeight == expected.videoHeight
        && record.audioChannelCount == expected.audioChannelCount && record.audioSampleRate == expected.audioSampleRate
        && record.audioSampleFormat == expected.audioSampleFormat && record.fps == expected.fps
        && record.startTime == expected.startTime && record.endTime == expected.endTime
        && record.breakpointTime >= record.startTime && record.outputFilePath == expected.outputFilePath
        && record.timelineDigest == expected.timelineDigest && sameCodec && segmentsUsable(record, cacheFolder);
}

// A record of nothing written yet, with the start and end that the compile will have once its start
// is aligned and its end kept within the timeline.
SVxCompileBreakpointInfo freshRecord(const CVxEngineTimeline& timeline, std::int64_t start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& outputResolution, const SVxRational& frameRate)
{
    const SVxAudioResolution& audio = timeline.timelineAudioFormat();
    SVxCompileBreakpointInfo record;
    record.videoWidth = outputResolution.width;
    record.videoHeight = outputResolution.height;
    record.audioSampleRate = audio.sampleRate;
    record.audioSampleFormat = audio.sampleFormat;
    record.audioChannelCount = audio.channelCount;
    record.fps = static_cast<float>(static_cast<double>(frameRate.num) / static_cast<double>(frameRate.den));
    record.startTime = VxAlignCompileStart(start, audio.sampleRate);
    record.endTime = std::min(end, timeline.duration());
    record.breakpointTime = record.startTime;
    record.outputFilePath = outputPath;
    record.timelineDigest = VxCompileTimelineDigest(timeline);
    return record;
}

bool rangeIsResumable(const CVxSettingsMap& settings, const SVxCompileBreakpointInfo& range)
{
    return range.endTime - range.startTime > VxCompileSegmentDuration(settings);
}

// Whether the compile goes on from its record (moving *start or setting *flags), or starts afresh
// over a new record; false when it is to write no segments at all.
bool continueOrStartAfresh(const CVxEngineTimeline& timeline, std::int64_t* start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& outputResolution, const SVxRational& frameRate,
    const CVxSettingsMap& settings, int* flags)
{
    const CVxString cacheFolder = settingOf(settings, CVxLatin1String("cache file path")).toString();
    const SVxCompileBreakpointInfo expected
        = freshRecord(timeline, *start, end, outputPath, outputResolution, frameRate);
    // A timeline whose digest cannot tell what it renders could join segments of other pictures.
    if (expected.timelineDigest.isEmpty() || !rangeIsResumable(settings, expected)
        || !VxIsResumableOutputPath(outputPath) || cacheFolder.isEmpty() || !CVxDir::mkpath(cacheFolder))
        return false;
    const CVxString sidePath
        = cacheFolder + CVxLatin1String("/") + CVxFileInfo(outputPath).baseName() + CVxLatin1String(".json");
    SVxCompileBreakpointInfo record;
    if (VxReadCompileBreakpointInfo(sidePath, &record) && recordMatches(record, expected, settings, cacheFolder)) {
        if (record.breakpointTime < expected.endTime)
            *start = record.breakpointTime;
        else
            *flags |= VxCompileFlagSourcesNotStarted;
        return true;
    }
    // A record of another compile is replaced, so that the writer never goes on from it.
    return VxWriteCompileBreakpointInfo(sidePath, expected);
}

} // namespace

std::int64_t VxCompileSegmentDuration(const CVxSettingsMap& settings)
{
    const auto duration = settings.find(CVxString(CVxLatin1String("cache file duration")));
    if (duration == settings.end())
        return kDefaultSegmentDuration;
    return std::max<std::int64_t>(duration->second.toLongLong(), kShortestContinuedSegment);
}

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
    const auto continuation = settings->find(CVxString(CVxLatin1String("enable breakpoint continuation")));
    if (continuation == settings->end() || !continuation->second.toBool())
        return true;
    if (!timeline)
        return false;
    if (!continueOrStartAfresh(*timeline, start, end, outputPath, outputResolution, frameRate, *settings, flags))
        continuation->second = CVxVariant(false);
    return true;
}

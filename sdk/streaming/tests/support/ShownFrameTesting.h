#pragma once

// Test-only: clips of one generated source placed off the output's frame grid, and the number of
// the source frame that the timeline shows at a time: the one that covers the clip's source time
// (the last frame starting no later than it and the millisecond after it).

#include "VxTestMedia.h"

#include <cstdint>
#include <vector>

// The clips' length, on the timeline and in the source.
inline constexpr std::int64_t kShownFrameClipLength = 400000;

struct SShownFrameClip {
    std::int64_t seqIn;
    std::int64_t trimIn;
};

// 120 numbered frames at the rate.
inline STestVideoSpec ShownFrameSource(int rateNum, int rateDen)
{
    STestVideoSpec source;
    source.frameRateNum = rateNum;
    source.frameRateDen = rateDen;
    source.frameCount = 120;
    return source;
}

// Three clips of the source, at starts off every grid of 24 to 60 frames a second, trimmed on a
// frame, a millisecond short of one (a cut at the editor's truncated thirtieths) and inside one.
inline std::vector<SShownFrameClip> ShownFrameClips(const STestVideoSpec& source)
{
    const std::int64_t onAFrame = VxTestFrameTime(source, 30);
    const std::int64_t aMillisecondShort = VxTestFrameTime(source, 20) / 1000 * 1000;
    const std::int64_t insideAFrame = VxTestFrameTime(source, 10) + VxTestFrameDuration(source, 10) / 2;
    return { { 1033000, onAFrame }, { 2010000, aMillisecondShort }, { 3007000, insideAFrame } };
}

inline std::int64_t ShownFrameTimelineEnd(const std::vector<SShownFrameClip>& clips)
{
    return clips.back().seqIn + kShownFrameClipLength;
}

// The source frame shown at the timeline time; -1 off every clip.
inline int ShownFrameAt(const STestVideoSpec& source, const std::vector<SShownFrameClip>& clips, std::int64_t time)
{
    constexpr std::int64_t kMillisecondSlack = 999;
    for (const SShownFrameClip& clip : clips) {
        if (time < clip.seqIn || time >= clip.seqIn + kShownFrameClipLength)
            continue;
        const std::int64_t sourceTime = clip.trimIn + time - clip.seqIn + kMillisecondSlack;
        int frame = 0;
        while (frame + 1 < source.frameCount && VxTestFrameTime(source, frame + 1) <= sourceTime)
            ++frame;
        return frame;
    }
    return -1;
}

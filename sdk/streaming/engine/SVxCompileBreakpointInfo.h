#pragma once

#include "CVxString.h"

#include <cstdint>
#include <vector>

// What a resumable compile has written so far, kept as a JSON side file beside its segment files:
// the settings it was started with, the segments and the time up to which the output is complete.
struct SVxCompileBreakpointInfo {
    std::int32_t videoWidth = 0;
    std::int32_t videoHeight = 0;
    std::int32_t audioSampleRate = 0;
    std::int32_t audioChannelCount = 0;
    bool isHardwareEncoding = false;
    std::int32_t audioSampleFormat = 0;
    float fps = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t breakpointTime = 0;
    // The writer's codec name ("avc", "hevc", ...); empty when the writer named none.
    CVxString codecName;
    CVxString outputFilePath;
    std::vector<CVxString> cacheFileArray;
    // What the timeline played (VxCompileTimelineDigest_p.h); empty in records written before it
    // was kept, which therefore match no compile.
    CVxString timelineDigest;
};

// Members missing or of another type read as their defaults; false when the file is missing or
// unreadable, or holds no JSON object with at least one member.
bool VxReadCompileBreakpointInfo(const CVxString& path, SVxCompileBreakpointInfo* out);
// Replaces the file in one rename, so an interrupted write leaves the previous record whole.
bool VxWriteCompileBreakpointInfo(const CVxString& path, const SVxCompileBreakpointInfo& info);

#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"

#include <cstdint>

class CVxEngineTimeline;
struct SVxRational;
struct SVxVideoResolution;

// Flag of the engine's compile flags: the output is complete already, so the sources do not start.
constexpr int VxCompileFlagSourcesNotStarted = 0x20000;

// The length of a resumable compile's segments: "cache file duration", 10 s when the settings do
// not hold it, at least 1 s.
std::int64_t VxCompileSegmentDuration(const CVxSettingsMap& settings);

// Whether an output file can be written as resumable segments: not for an empty path or for ".mp3"
// and ".gif" outputs (any letter case).
bool VxIsResumableOutputPath(const CVxString& path);

// Decides, before a compile is submitted, whether it resumes from the side record of an earlier
// compile with the same settings ("enable breakpoint continuation", "cache file duration", "cache
// file path"): the record must be of the same timeline, output, formats, range and codec, and list
// only finished segments in the cache folder. Then *start moves to the record's breakpoint, or, when
// the output is complete, *flags gains VxCompileFlagSourcesNotStarted. Otherwise the compile starts
// afresh: a new record replaces the old one, so that the writer never goes on from a record of
// another compile. When the compile cannot be resumable (the timeline's digest cannot tell what it
// renders, the range is not longer than a segment, the output is not resumable, the cache folder or
// its record cannot be made) "enable breakpoint
// continuation" is set to false, so the writer writes no segments. False only when continuation is
// wanted and timeline is null. GUI thread.
bool VxApplyCompileContinuation(const CVxEngineTimeline* timeline, std::int64_t* start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& outputResolution, const SVxRational& frameRate,
    CVxSettingsMap* settings, int* flags);

#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"

#include <cstdint>

class CVxEngineTimeline;
struct SVxRational;
struct SVxVideoResolution;

// Flag of the engine's compile flags: the output is complete already, so the sources do not start.
constexpr int VxCompileFlagSourcesNotStarted = 0x20000;

// Whether an output file can be written as resumable segments: not for an empty path or for ".mp3"
// and ".gif" outputs (any letter case).
bool VxIsResumableOutputPath(const CVxString& path);

// Decides, before a compile is submitted, whether it resumes from the side record of an earlier
// compile with the same settings ("enable breakpoint continuation", "cache file duration", "cache
// file path"): *start moves to the record's breakpoint, or, when the output is complete, *flags
// gains VxCompileFlagSourcesNotStarted. Every refusal is silent and sets "enable breakpoint
// continuation" to false when the settings hold it, so the writer writes no segments. False only
// when continuation was still wanted and timeline is null. GUI thread.
bool VxApplyCompileContinuation(const CVxEngineTimeline* timeline, std::int64_t* start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& outputResolution, const SVxRational& frameRate,
    CVxSettingsMap* settings, int* flags);

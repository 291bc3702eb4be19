#pragma once

#include "CVxString.h"

// The files in the cache folder of a resumable compile. A segment is written to a ".ccf" file and,
// once its trailer is written, renamed to the output's suffix under the same number. No call here
// replaces a file that exists: the folder may hold the segments of earlier runs.

// A new, empty "<n>.ccf" in the folder, created exclusively. n counts the monotonic clock's
// milliseconds and moves on past every number whose ".ccf" or final name is taken, because the
// clock starts again with the system and would otherwise meet the names of an earlier run. Empty
// after an error record when none can be made.
CVxString VxReserveSegmentFile(const CVxString& folder, const CVxString& finalSuffix);
// The name a finished segment takes: its folder, its name up to the first dot, "." and the suffix.
CVxString VxFinishedSegmentPath(const CVxString& segmentPath, const CVxString& finalSuffix);
// Renames the segment, refusing to replace what is there already; false after an error record.
bool VxRenameSegmentFile(const CVxString& segmentPath, const CVxString& finishedPath);
// Whether the file is a segment written up to its trailer: an MP4 file, read as a path and never as
// a URL, whose samples all lie inside it.
bool VxIsCompleteSegmentFile(const CVxString& path);

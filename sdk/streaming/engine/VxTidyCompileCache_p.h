#pragma once

#include "CVxString.h"

#include <cstdint>

struct SVxCompileBreakpointInfo;

// What resumable compiles leave in their cache folder: side records ("<name>.json") and segments
// ("<number>.ccf" while written, "<number>.<suffix>" once finished). Other files in the folder are
// never touched.

// The folder's bound when the settings give none ("cache folder size limit", bytes).
constexpr std::int64_t VxDefaultCompileCacheLimit = std::int64_t(4) << 30;

// Deletes the segments the record lists that lie in the folder, then the side file.
void VxRemoveCompileSegments(
    const SVxCompileBreakpointInfo& record, const CVxString& folder, const CVxString& sidePath);

// Frees the folder as a compile of its process starts there, its side file keptSidePath. First
// every segment that no side record lists goes: left by a run that stopped before recording it,
// or listed by a record that was replaced since; no other compile of the process writes at that
// time, and one folder serves one process. Then, while the records and their segments take more
// than limit bytes, the exports of the other records go with their segments, the one whose side
// file changed longest ago first.
void VxTidyCompileCacheFolder(const CVxString& folder, const CVxString& keptSidePath, std::int64_t limit);

#pragma once

#include <cstdint>

// The diagnostics of the SDK's C-style layers: the pixel routines, the detection core and the
// inference engine. They keep out of the SDK's log: every line goes to the debugger output,
// whatever its level, with nothing added but a line feed, so that per-frame paths cost no file
// access. Any thread may write; a log line belongs to the thread that builds it.

enum VxcLogLevel : int { VxcLogLevelInfo = 0, VxcLogLevelWarning = 1, VxcLogLevelError = 2 };

// Writes the text and a line feed; a null text writes nothing.
void VxcWriteLog(const char* text, int level);

// A printf-style line at the warning level, cut to its first 1023 characters.
void VxcLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line built piece by piece and written when it is released. The caller keeps the line in a
// handle (a VxcLogLine* it owns); each operation takes the handle's address and returns it, so that
// the pieces chain in one expression, for example
//     VxcLogLine* line = nullptr;
//     VxcLogLineAppendInt(VxcLogLineAppend(VxcLogLineError(&line), "face model version: "), version);
//     VxcReleaseLogLine(&line);
// Operations on a null handle, or on a handle that holds no line, do nothing.
struct VxcLogLine;

// Start an empty line at that level in *handle, releasing (and so writing) a line it held.
VxcLogLine** VxcLogLineError(VxcLogLine** handle);
VxcLogLine** VxcLogLineWarning(VxcLogLine** handle);
VxcLogLine** VxcLogLineInfo(VxcLogLine** handle);
// Appends the text; a null text appends nothing.
VxcLogLine** VxcLogLineAppend(VxcLogLine** handle, const char* text);
// Appends the value in decimal, with a minus sign when negative.
VxcLogLine** VxcLogLineAppendInt(VxcLogLine** handle, std::int32_t value);
// Writes the line, frees it and sets *handle to null, so that a second release writes nothing.
void VxcReleaseLogLine(VxcLogLine** handle);

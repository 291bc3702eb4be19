#pragma once

// The platform's debugger channel. On Linux it is standard error: each call writes the text and one
// newline in a single system call, so records from different threads do not interleave mid-line.
void VxPlatformDebugOutput(const char* text);

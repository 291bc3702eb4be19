#pragma once

// The file-system calls the SDK's file layer makes, over POSIX. Paths are UTF-8 bytes that end at
// their zero byte (the caller refuses paths with an embedded zero). Calls that can fail return 0 on
// success and the errno value of the failure otherwise, so that no caller depends on errno staying
// untouched. Every call may run on any thread.

#include <string>

// The process's current folder; empty when it cannot be read (for example after it was removed).
std::string VxPlatformCurrentDirectory();

#pragma once

// The process's file-creation mask (umask) as a permission word in the SDK's layout (0x4000,
// 0x2000 and 0x1000 for the owner, 0x40, 0x20 and 0x10 for the group, 0x4, 0x2 and 0x1 for others):
// the bits that files and folders the process creates do not get. Read without changing it, so
// that other threads creating files meanwhile are unaffected. Any thread.
unsigned VxPlatformFileCreationMask();

#pragma once

#include "CVxString.h"

// Folders. So far the path functions only; they keep no state and may run on any thread.
class CVxDir {
public:
    // The native separator, which on this platform is the internal one.
    static CVxChar separator() { return CVxChar('/'); }
    // Native paths use '/' here, so a path is its own native form (the same shared string).
    static CVxString toNativeSeparators(const CVxString& path) { return path; }
    // Every '\' becomes '/', for paths written on Windows; the same shared string when there is none.
    static CVxString fromNativeSeparators(const CVxString& path);
    // The normalised path: '\' becomes '/'; empty and "." segments and doubled separators go; ".."
    // cancels the segment before it; a trailing '/' goes unless the result is a root. A root prefix
    // ("/", "C:/", "C:", "//server/") stays as it is, and ".." segments that cancel nothing stay in
    // place ("/../a", "C:/../b", ".."). A relative path that cleans to nothing is ".". The input
    // itself (shared) when nothing changes.
    static CVxString cleanPath(const CVxString& path);
    // The process's current folder; empty when it cannot be read.
    static CVxString currentPath();
};

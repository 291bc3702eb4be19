#pragma once

#include "CVxString.h"

// Folders: path functions and folder operations. They keep no state and may run on any thread.
class CVxDir {
public:
    // Folder operations (CVxDir_operations.cpp). They take absolute paths only: an empty path, a
    // relative one or one that the system would read from the current folder (a drive-style
    // "C:/x", a resource path) is refused with a warning and touches nothing.

    // Creates the folder and every missing one above it; true when it exists at the end.
    static bool mkpath(const CVxString& path);
    // Removes the folder, which must be empty.
    static bool rmdir(const CVxString& path);
    // Deletes the folder with everything in it, read-only entries included. Links inside are
    // deleted as entries and never followed, and a path that is itself a link loses the link only.
    // True when nothing was there; after a failure as much as could go is gone and the folder
    // stays.
    static bool removeRecursively(const CVxString& path);
    // The path names a folder (links followed).
    static bool exists(const CVxString& path);

    // Path functions (CVxDir_path.cpp).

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

#pragma once

#include "CVxPathEntry.h"

// The SDK's line to the file system: static functions only. They keep no state between calls and
// may run on any thread; relative paths are resolved against the process's current folder at the
// moment of the call. Paths reach the system as the UTF-8 bytes of their native form, which on this
// platform is the internal form (there is no long-path form).
class CVxFileSystem {
public:
    CVxFileSystem() = delete;

    // Paths

    // The absolute, clean form of path: a relative one is taken from the current folder, and "."
    // and ".." segments are worked out on the text, without looking at links. Empty when the
    // current folder cannot be read or path is empty.
    static CVxString fullPathName(const CVxString& path);
    // The absolute internal form of entry: an absolute clean entry unchanged, any other path through
    // fullPathName (the empty entry gives the current folder). When the current folder cannot be
    // read a relative entry stays as it is rather than turning into a path from "/".
    static CVxPathEntry absoluteEntry(const CVxPathEntry& entry);
};

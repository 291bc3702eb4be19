#pragma once

#include "CVxString.h"

// The folder that holds the driver binaries of linked programs: "qelaoglprogramcache" in the cache
// shared by all applications, or in this application's cache when that one cannot be written.
// The folder is made when the record is.
//
// Threads: the process-wide record is made once, on first use from any thread, and only read
// afterwards.
struct QelOglProgramCacheDir {
    // Tries the generic location first; an empty location is skipped.
    QelOglProgramCacheDir(const CVxString& genericLocation, const CVxString& applicationLocation);

    // Over the platform's standard cache locations.
    static const QelOglProgramCacheDir& Instance();

    // Absolute, ending with "/qelaoglprogramcache/".
    CVxString folder;
    // The folder exists and may be written.
    bool usable = false;
};

#pragma once

#include "CVxByteArray.h"

// The bytes of every face model file loaded in this process, keyed by the path's bytes as given: a
// file is read once, whatever it holds, and its entry stays until the process ends, so a context
// may keep pointers into it for its whole life. Entries are never changed.
// Null when the file cannot be opened or read, or is larger than the model file limit; such paths
// get no entry.
const CVxByteArray* faceModelCacheEntry(const char* path);

// Forgets every entry, for a fuzz target that loads a new file each run: only while no face
// context exists, since contexts point into the entries.
void clearFaceModelCacheForTesting();

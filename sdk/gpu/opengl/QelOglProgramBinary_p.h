#pragma once

#include "CVxByteArray.h"
#include "VxOpenGL.h"

class CQelOglContext;
struct QelOglProgramCacheDir;

// The driver binaries of linked programs, kept in the cache folder under their program key, for
// this run and later ones. Both run on the thread where the context is current; contexts on
// several threads may load and save at once, and a save replaces the file in one rename.
//
// Loading answers true when the program now holds a linked program. A file made for another
// context kind or driver, or one that cannot be read as a cache file, is deleted; one that the
// driver refuses is stale, told at the info level only, and stays until the next save replaces it.
// Files are named by QelOglProgramBinaryFileName with QelOglUsableProcessorCount.
bool LoadQelOglProgramBinary(
    const QelOglProgramCacheDir& dir, CQelOglContext& context, const CVxByteArray& key, GLuint program);
// Writes the binary of a linked program; failures only reach the log.
void SaveQelOglProgramBinary(
    const QelOglProgramCacheDir& dir, CQelOglContext& context, const CVxByteArray& key, GLuint program);

// The processors the calling thread may run on (its affinity where the platform tells it), at least 1.
int QelOglUsableProcessorCount();

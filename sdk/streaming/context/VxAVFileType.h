#pragma once

#include "CVxString.h"

// The kind of file a path names (VxAVFileType), by the lower-cased text after its last "."; 0 for
// an unknown suffix and for a path without ".". The table is built on first use, and the GIF
// switch at that moment decides for the rest of the process whether "gif" is video (0) or a still
// image (2). Any thread.
int VxGetAVFileTypeFromPath(const CVxString& path);
// The table lookup itself, for a lower-case suffix without the dot.
int VxGetAVFileTypeFromSuffix(const CVxString& suffix);
// The suffix is exactly "gif", letter case included.
bool VxIsGifSuffix(const CVxString& path);
// The suffix is "caf", letter case ignored.
bool VxIsCafFile(const CVxString& path);

// The GIF switch: set by each streaming context as it is made (creation flag 0x2000).
void VxSetGifAsVideo(bool on);
bool VxIsGifAsVideo();

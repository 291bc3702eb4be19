#pragma once

#include "CVxString.h"

// The kind of file a path names, by the lower-cased text after its last "." (VxAVFileType); 0 for
// an unknown suffix and for a path without ".". "gif" counts as a still image.
int VxGetAVFileTypeFromPath(const CVxString& path);
// The suffix is exactly "gif", letter case included.
bool VxIsGifSuffix(const CVxString& path);

#pragma once

#include "CVxString.h"

// A file that a downloaded makeup package names, resolved inside its folder: false, with a log line
// naming the layer, for an empty or absolute source, a ".." step, or a path that leaves the folder.
// The folder itself may be the application's resources (":/...").
bool VxResolveMakeupPackageFile(
    const CVxString& folder, const CVxString& source, std::int32_t layerId, CVxString* resolved);

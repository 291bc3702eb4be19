#pragma once

#include "CVxString.h"

// The slice file of slice index of a playlist: footageDir + "/" + assetUuid + "/slice-" + index +
// the segment URL's extension (from its last "." to the end, cut before a "?"; none without a ".").
// Both names come from the network, so they are used only when the UUID is 1-64 of [A-Za-z0-9_-]
// and the extension 1-8 of [A-Za-z0-9], and the result stays inside footageDir; otherwise, or for
// an empty footageDir, the null string and a warning.
CVxString VxWebSlicePath(
    const CVxString& footageDir, const CVxString& assetUuid, int index, const CVxString& segmentUrl);

#pragma once

#include "CVxString.h"
#include "SVxAssetPackageHeader.h"

// Wraps a finished zip file into an asset package container: the header, and behind it either the
// zip unchanged (version below 2) or a segment table and the zip with the bytes between its local
// headers substituted (CVxAssetPackageSegmenter, VxAssetPackageSubstitution.h). The container is
// saved atomically: it appears, or replaces an older one, only when everything was written, and a
// failure leaves no partial file. Answers 0 on success and -1 on failure, logged at info level
// with the path of the file concerned.
int writeAssetPackageContainer(
    const CVxString& zipPath, const CVxString& containerPath, const SVxAssetPackageHeader& header);

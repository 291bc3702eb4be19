#pragma once

#include "SVxCaptureFxLists.h"
#include "SVxCaptureSceneDescription.h"

#include <vector>

// The effect instances of a capture scene for one aspect ratio, made once from its description.
// The clips keep the description's order, less those without a media file.
struct SVxCaptureSceneResources {
    VxAppFxInstances captureTrackFx;
    VxAppFxInstances backgroundTrackFx;
    std::vector<SVxCaptureClipEntry> backgroundClips;
    VxAppFxInstances foregroundTrackFx;
    std::vector<SVxCaptureClipEntry> foregroundClips;
    VxAppFxInstances timelineFx;
};

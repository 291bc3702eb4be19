#pragma once

#include "CVxGpuPositionerContext_p.h"
#include "CVxString.h"

// The background image of the positioner, drawn by the storyboard from a description made for the
// scene: the image covers the scene and is shifted by pan along the axis on which it overflows.

// The storyboard document for an image of imageWidth × imageHeight named fileName (relative to the
// storyboard's resource folder) in a scene of sceneWidth × sceneHeight.
CVxString VxImageBackgroundDescription(
    const CVxString& fileName, int imageWidth, int imageHeight, int sceneWidth, int sceneHeight, double pan);

// What the storyboard is given for the image at path: the description and the image's folder.
// Plain value.
struct SVxImageBackground {
    CVxString description;
    CVxString folder;
};

// The image's size is probed once per path and kept in known. A file that is not a readable image
// gives an empty description, logged.
SVxImageBackground VxImageBackground(
    CVxGpuPositionerContext::SImageSize& known, const CVxString& path, int sceneWidth, int sceneHeight, double pan);

#pragma once

#include "SVxRect.h"

#include <cstdint>

// Where the storyboard wipe's scene lies on its output and which description time a frame shows;
// plain functions of the output, the scene and the settings' times.

// The output rectangle ro (display units, y up) in scene units, the scene centred on the origin with
// y up: the scene of sceneWidth x sceneHeight is fitted to ro by the fill mode (0 "Pan And Scan"
// covers it, 1 "Letter Box" fits inside, 2 "Stretch" is ro itself). A scene without area gives an
// empty window.
SVxRectF VxWipeSceneWindow(const SVxRectF& ro, double sceneWidth, double sceneHeight, std::int32_t fillMode);

// Milliseconds into the description at the current time (microseconds, like start and end); with
// stretch and a set end after start, the description's duration (milliseconds) spans start to end.
double VxWipeDescriptionTime(std::int64_t current, std::int64_t start, std::int64_t end, bool stretch, double duration);

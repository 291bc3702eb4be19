#pragma once

#include "CVxLinePaintingGeometry_p.h"
#include "CVxString.h"

// A line painting description, UTF-8 JSON: {"lines": [{"drawType", "lineType", "markerType",
// "closed", "ccw", "forceCircle", "color", "thickness", "antialias", "points": [{"pos": [x, y],
// "color", "thickness", "antialias"}]}]}. One pen runs through the whole description: a colour,
// thickness or antialias on a line or point holds for everything after it. Malformed values read as
// false, 0 or empty text; null when the description draws no triangle (or the file cannot be read).
CVxRefPtr<CVxLinePaintingGeometry> ParseLinePaintingString(const CVxByteArray& utf8);
CVxRefPtr<CVxLinePaintingGeometry> ParseLinePaintingFile(const CVxString& path);

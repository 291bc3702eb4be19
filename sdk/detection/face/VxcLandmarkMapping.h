#pragma once

#include "SVxcFaceResult.h"

#include <vector>

// The landmark networks' x, y pairs into frame pixels. 212 values are the 106 main points, which come
// in the network's order and are put in the face layout's; 268 values are the 134 extra points of the
// "240" type, used as they come. Any other count maps nothing. (x0, y0) is the crop's origin in the
// frame, width x height the crop the network saw, and the scales take crop pixels to frame pixels.

constexpr int kVxcMainLandmarkValues = 212;
constexpr int kVxcExtraLandmarkValues = 268;

// 212 floats or 106 single values from the network's order into the face layout's.
void VxcReorderLandmarkPoints(const float* points, int count, float* out);
void VxcReorderLandmarkValues(const float* values, int count, float* out);

// Points in [-1, 1] of the crop: ((v + 1) / 2) x size x scale + origin.
void VxcMapLandmarksCentred(const float* values, int count, int width, int height, float scaleX, float scaleY, float x0,
    float y0, SVxcPoint2f* out);
// As centred over (size - 1); mirrored, for a crop that was flipped: x is flipped back and the points
// trade places with their mirror partners.
void VxcMapLandmarksCentredMirror(const float* values, int count, int width, int height, float scale, float x0,
    float y0, bool mirrored, SVxcPoint2f* out);
// Points in [0, 1] of the crop: v x size x scale + origin. The pair form maps the 106 main points and
// the 134 extra points of a second output in one call.
void VxcMapLandmarksUnit(const float* points, int width, int height, float scale, float x0, float y0, SVxcPoint2f* out);
void VxcMapLandmarksUnitPair(const float* points, const float* extraPoints, int width, int height, float scale,
    float x0, float y0, SVxcPoint2f* out, SVxcPoint2f* extraOut);

// 106 flags in the face layout, 1 where the second value of the point's pair is at least 0.8; pairs
// holds 212 values. scratch is work space; out is emptied first.
void VxcLandmarkVisibility(const float* pairs, std::vector<float>* scratch, std::vector<float>* out);

// The tables, for their own tests: output point k is network point order[k]; position k of a mirrored
// face takes point mirror[k].
const int* VxcLandmarkOrder();
const int* VxcLandmarkMirror106();
const int* VxcLandmarkMirror134();

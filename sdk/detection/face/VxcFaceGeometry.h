#pragma once

#include "SVxcFaceResult.h"
#include "VxcFaceTrackerGeometry.h"
#include "VxcImageRects.h"

#include <array>
#include <vector>

// The face pipeline's frames: networks and crops work in the upright frame (the frame as given,
// turned by its rotation in degrees), results are reported in the frame as given, of width and
// height W x H. Float boxes are left, top, right, bottom.

// The detector's box kept inside a w x h input, widened or heightened to an aspect of at most 4,
// and grown (unclamped) to sides of at least 16.
SVxcFaceBox clampDetectorBox(SVxcFaceBox box, float w, float h);

// Upright pixels to the frame as given, and the inverse.
SVxcPoint2f rotatePointBack(SVxcPoint2f point, int rotation, int width, int height);
SVxcPoint2f rotatePointUpright(SVxcPoint2f point, int rotation, int width, int height);
SVxcFaceBox rotateBoxBack(const SVxcFaceBox& box, int rotation, int width, int height);
SVxcRect rotateRectBack(const SVxcRect& rect, int rotation, int width, int height);
SVxcRect rotateRectUpright(const SVxcRect& rect, int rotation, int width, int height);
// Half away from zero.
SVxcRect roundBox(const SVxcFaceBox& box);
SVxcRect truncateBox(const SVxcFaceBox& box);

// The frame box of a detection in detector pixels: clamped to the detector input, scaled by sx and
// sy to upright pixels (uprightOut), turned back and rounded.
SVxcRect faceBoxOfDetection(SVxcFaceBox detection, float detectorWidth, float detectorHeight, float sx, float sy,
    int rotation, int width, int height, SVxcFaceBox* uprightOut);

// Grown by fraction of its sides on each side, within w x h.
SVxcFaceBox growBox(const SVxcFaceBox& box, float fraction, int w, int h);

// A right or bottom on the frame's edge moves in by one; then valid when inside the frame and more
// than 20 pixels wide and high.
bool isCropBoxValid(SVxcRect* box, int width, int height);

// The square crop of the 106- and 240-point networks of the first generation: crop may reach out
// of the upright frame, clamped lies inside it.
struct SVxcSquareCrop {
    SVxcRect crop;
    SVxcRect clamped;
};
SVxcSquareCrop squareCrop(const SVxcFaceBox& box, float grow, const SVxcFaceBox* previous, int width, int height);

// The aligned crop of the second generation, with the previous crop, box and tight box where there
// are any, and the face's angle in degrees.
struct SVxcAlignedCropHistory {
    const SVxcFaceBox* previousCrop = nullptr;
    const SVxcFaceBox* previousBox = nullptr;
    const SVxcFaceBox* previousTight = nullptr;
    float angle = 0.0f;
};
SVxcFaceBox alignedCrop(SVxcFaceBox box, float grow, int width, int height, const SVxcAlignedCropHistory& history);

// A record's pose angles from the network's (a, b, c) with the frame's rotation in degrees: (c,
// 1.2 b, a - rotation) wrapped into [-180, 180].
void setPoseAngles(const std::array<float, 3>& networkAngles, bool hasAngles, int rotation, SVxcFaceResult* face);

// The tiles of an elongated frame along its long side, each spanning the short side. None when
// the frame is not elongated (long / short below 2.5); detectorWidth and detectorHeight are the
// detector input's. A tile is never longer than the long side and never starts before the frame.
std::vector<SVxcRect> faceTiles(int width, int height, int rotation, int detectorWidth, int detectorHeight);

#pragma once

// The face tracker's arithmetic on floats, apart from its network: the sticky crop region around a
// face, how a region leaves the picture, and the size of its zero-bordered copy. Boxes and regions
// are pixels with right and bottom inclusive.

struct SVxcFaceBox {
    float left;
    float top;
    float right;
    float bottom;
};

// In this order: a prediction counts only with a face score above scoreThreshold; a fresh crop adds
// expandRatio of the box's size on each side; shiftRatio of that margin is the guard kept before a
// crop moves.
struct SVxcFaceTrackerSettings {
    float scoreThreshold = 0.4f;
    float expandRatio = 0.075f;
    float shiftRatio = 0.5f;
};

// The region for box in a width x height picture, from the identity's region when it has one
// (null otherwise): kept while the box stays clear of its guards, moved when the box is still inside
// but near a side, made afresh (unclipped) when it leaves the picture, the face has become too small
// for it (below areaFactor / (2 x expandRatio + 1)^2 - 0.05 of its area) or the box left it.
SVxcFaceBox VxcUpdateCropRegion(const SVxcFaceBox* region, const SVxcFaceBox& box, int width, int height,
    const SVxcFaceTrackerSettings& settings, float areaFactor);

// Where a region leaves a width x height picture: case 0 inside, 1 to 8 by the sides it crosses
// (left alone, top left, bottom left, right alone, top right, bottom right, top, bottom), and the
// offsets of the picture's part inside the bordered copy, truncated toward zero.
struct SVxcCropEdge {
    int edgeCase;
    int offsetX;
    int offsetY;
};
SVxcCropEdge VxcClassifyCropEdge(const SVxcFaceBox& region, int width, int height);

// The bordered copy's size for the box a region was made for.
void VxcBorderedCropSize(const SVxcFaceBox& box, float expandRatio, int* width, int* height);

#pragma once

#include "ResizeHelper.h"
#include "ResizeLayout.h"
#include "SVxImagePlanes.h"
#include "SVxcFaceResult.h"
#include "VxcFaceTrackerGeometry.h"
#include "VxcImageView.h"

#include <cstdint>

class CVxFaceLandmarkNet;
class CVxFaceTracker;

// The per-face work of the tracking mode, run on the face task pool. Each task uses one slot's
// network copies, which the caller gives to one task at a time, and reports only through its output
// slots; both bodies return 0.

struct SVxcFaceTrackTask {
    const SVxImagePlanes* image;
    int width;
    int height;
    int rotation;
    int pixelFormat;
    std::uint64_t faceId;
    SVxcFaceBox box;
    CVxFaceTracker* tracker;
    int* found;
    SVxcFaceBox* boxes;
    int index;
};

struct SVxcFaceLandmarkParams {
    int rotationCode;
    int networkFormat;
    int rotation;
};

struct SVxcFaceLandmarkTask {
    SVxcFaceLandmarkParams params;
    VxcImageView region;
    SVxcResizeCrop layout;
    SVxcPoint2f origin;
    ResizeHelper* resizer;
    CVxFaceLandmarkNet* landmarker;
    SVxcFaceResult* face;
    int* error;
};

int runTrackTask(const SVxcFaceTrackTask& task);
int runLandmarkTask(const SVxcFaceLandmarkTask& task);

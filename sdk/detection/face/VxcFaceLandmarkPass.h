#pragma once

#include "SVxImagePlanes.h"
#include "SVxcFaceResult.h"
#include "VxcFaceGeometry.h"

#include <vector>

class CVxFaceContextImpl;

// The landmark step of one face, in the kind the model was loaded with: its crop of the frame, the
// network runs and the angles. Points come out upright; turnPointsBack takes them to the frame as
// given once every face is done.
struct SVxcLandmarkStart {
    // The face's starting box in upright pixels.
    SVxcFaceBox box;
    // Kind 1: the previous crop; kind 2: the previous crop, box, tight box and angle.
    const SVxcFaceBox* previousSquare = nullptr;
    SVxcAlignedCropHistory history;
};

enum class EVxcLandmarkOutcome { Done, Unusable };

// 0 with outcome Done, or Unusable when the face's crop cannot be used (the caller then drops the
// frame's faces); 14 when a crop or resize fails; a network's code.
int runFaceLandmarks(CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcLandmarkStart& start, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome);

void turnPointsBack(std::vector<SVxcFaceResult>* faces, int rotation, int width, int height);

// The format the networks get a frame in: packed RGB formats become NV12 for grey networks, and
// every other format RGBA for colour networks.
int faceNetworkFormat(int pixelFormat, bool greyInput);

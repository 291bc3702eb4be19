#pragma once

#include "ResizeLayout.h"
#include "SVxImagePlanes.h"
#include "VxcImageView.h"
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
    // Kind 0: the crop box in the frame as given, when the caller chose it.
    const SVxcRect* pointCrop = nullptr;
    // Kind 1: the network sees its input mirrored and reports the unmirrored face's points.
    bool mirrored = false;
    // Kinds 1 and 2: receives the crop the network saw, in upright pixels.
    SVxcFaceBox* usedCrop = nullptr;
};

enum class EVxcLandmarkOutcome { Done, Unusable };

// 0 with outcome Done, or Unusable when the face's crop cannot be used (the caller then drops the
// frame's faces); 14 when a crop or resize fails; a network's code.
int runFaceLandmarks(CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcLandmarkStart& start, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome);

// Kind 1's crop of a face: the square around box (upright pixels; previousSquare when the face has
// one), aligned to whole 2 x 2 blocks of the frame as given, with the region of the frame it covers
// and the layout the resize helper places it by. False when the square cannot be used.
struct SVxcSquareRegion {
    VxcImageView region;
    SVxcResizeCrop layout;
    SVxcRect crop;
};
bool prepareSquareRegion(const CVxFaceContextImpl& context, const SVxImagePlanes& image, int pixelFormat,
    const SVxcFaceBox& box, const SVxcFaceBox* previousSquare, SVxcSquareRegion* out);

// 0, 90, 180 and 270 degrees as rotation codes 0 to 3.
int rotationCodeOfDegrees(int degrees);

void turnPointsBack(std::vector<SVxcFaceResult>* faces, int rotation, int width, int height);

// The format the networks get a frame in: packed RGB formats become NV12 for grey networks, and
// every other format RGBA for colour networks.
int faceNetworkFormat(int pixelFormat, bool greyInput);

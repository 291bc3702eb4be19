#pragma once

#include "VxcFaceTrackerGeometry.h"

// Per identity, the state of the aligned-crop tracking and landmark steps of the second generation,
// in upright pixels. A state made on demand is zero-filled.
struct SVxcFaceTrackState {
    SVxcFaceBox trackCrop;
    SVxcFaceBox box;
    SVxcFaceBox landmarkCrop;
    // The second pose angle of the last landmark pass.
    float angle;
    // The last tracker confidence.
    float score;
    unsigned char hasTrackCrop;
    unsigned char hasBox;
    unsigned char hasLandmarkCrop;
};

// The crop the tracker sees of box in a width x height upright frame: 7.5 % margins (floored and
// ceiled, not clamped), or the previous crop, kept or shifted along each axis, while it lies inside
// the frame and the face has not left half of it.
SVxcFaceBox faceTrackingCrop(const SVxcFaceBox& box, const SVxcFaceBox* previous, int width, int height);

// The tracker's box, given relative to the crop, in upright pixels; sides within a pixel of
// previous (when given) keep its values.
SVxcFaceBox trackedBoxInCrop(const float* output, const SVxcFaceBox& crop, const SVxcFaceBox* previous);

// The face box after a landmark pass: the landmarks' box unless a confident face's new confidence is
// below 0.3; a face turned past 30 degrees keeps the far side of its previous box.
SVxcFaceBox updateFaceBox(float previousScore, float score, const SVxcFaceBox& previous, float angle,
    const SVxcFaceBox& landmarks);

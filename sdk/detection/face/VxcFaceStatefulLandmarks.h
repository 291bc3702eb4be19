#pragma once

#include "SVxImagePlanes.h"
#include "SVxcFaceResult.h"
#include "VxcFaceLandmarkPass.h"

#include <cstdint>
#include <vector>

class CVxFaceContextImpl;

// The landmark step of kind 2 over the identity's current and previous states, which both modes
// with tracking share: the aligned crop follows the last crops and box, the box update rule gives
// the current state's box, and the previous state becomes a copy of the current one. A state that
// is missing is made on faceBox (upright pixels). Codes and outcome as runFaceLandmarks.
int runStatefulLandmarks(CVxFaceContextImpl& context, std::uint64_t id, const SVxcFaceBox& faceBox,
    const SVxImagePlanes& image, int pixelFormat, SVxcFaceResult* face, EVxcLandmarkOutcome* outcome);

// Past 50 identities, a state map keeps only those of the frame's faces.
void pruneFaceStates(CVxFaceContextImpl& context, const std::vector<std::uint64_t>& ids);

#pragma once

#include "CVxFaceContextImpl.h"
#include "DetectionFrames.h"
#include "FaceModelWriter.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <vector>

// A clip of two squares on black that the written face networks follow: a detector whose
// detections are the 32-pixel windows, 2 pixels apart, that the squares fill, and a tracker that
// moves a box to the white mass of its crop and loses it when the crop is empty. Square A is white,
// square B a little less red, so that a detection finds A first.
constexpr int kFaceClipSide = 320;
constexpr int kFaceClipSquare = 32;

// Where a square's top-left corner is in the upright scene; absent squares are not drawn.
struct SFaceClipSquare {
    bool present;
    int x;
    int y;
};

struct SFaceClipFrame {
    SFaceClipSquare a;
    SFaceClipSquare b;
};

// The 60 frames: A goes right and B left, 2 pixels a frame (within the tracker's crop margin) on
// rows 96 pixels apart, crossing at frame 52; A is hidden at frame 20 and B away for frames 40 to 49.
SFaceClipFrame faceClipFrame(int frame);

// The upright scene turned back by degrees, as a camera would hand it over.
void drawFaceClipFrame(SDetectionFrame* frame, const SFaceClipFrame& squares, int degrees, int format);
// Any upright scene of white and of the less red squares, by their top-left corners.
void drawFaceClipSquares(SDetectionFrame* frame, QSize scene, const std::vector<QPoint>& white,
    const std::vector<QPoint>& reddish, int degrees, int format);

// The model: version 1.2.0 of the 106-point type, whose landmark network answers constants, with
// the detector and tracker above; the tracker is calibrated for format.
SFaceModelFile faceClipModel(int format);

// A context of the run mode loaded with the model, set up for the clip; null if the load failed.
// Run mode 2 spreads its faces over `slotCount` trackers.
std::unique_ptr<CVxFaceContextImpl> loadFaceClipContext(const SFaceModelFile& file, int runMode, int slotCount = 6);

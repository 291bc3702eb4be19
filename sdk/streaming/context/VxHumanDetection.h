#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxHumanDetectorSettings;

// The application's detection models (face, hand, body segmentation and the like), handed to the
// installed detection registry (IVxHumanDetectionRegistry.h) with the selector true. Without a
// registry nothing detects: the calls answer false.
//
// Threads: the application registers on the GUI thread at start-up and closes at shut-down.

// The first model: loads the shared detector of its mode and waits for it.
bool VxInitHumanDetection(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
    CVxHumanDetectorSettings* settings);
// A further model, loaded into the shared detector; false while nothing was registered.
bool VxInitHumanDetectionExt(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
    CVxHumanDetectorSettings* settings);
// Drops the models and their detectors, after the streaming context is gone.
void VxCloseHumanDetection();
// Whether a model of any of the types (the model-type bits of the feature word: 0x1 faces, 0x100
// person masks, 0x200 hands, ...) has loaded into a detector. Any thread may ask.
bool VxIsHumanDetectionModelLoaded(std::uint64_t modelTypes);

#pragma once

#include "CVxString.h"

#include <cstdint>
#include <vector>

class CVxHumanDetectorSettings;

// One detection model the application registered, with its feature flags as normalised.
struct SVxHumanDetectionModel {
    CVxString modelPath;
    CVxString secondPath;
    std::uint64_t features = 0;
};

// The application's detection models (face, hand, body segmentation and the like), kept in the
// first detection slot set, one model a slot as its feature flags choose. The detectors that load
// them come later; until then registering records the model and loads nothing, and a settings
// object is not kept.
//
// Threads: the application registers on the GUI thread at start-up and closes at shut-down; the
// models may be read from any thread.

// Normalises the flags, makes the slot set when there is none and records the model. False for a
// model file that does not exist (nothing is recorded) and for flags that name no model type.
bool VxInitHumanDetection(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
    CVxHumanDetectorSettings* settings);
// The same for a further model; false, recording nothing, while no slot set exists.
bool VxInitHumanDetectionExt(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
    CVxHumanDetectorSettings* settings);
// Drops the slot set with its models.
void VxCloseHumanDetection();

// VxNormalizeModelFlags under the name the context has always called it by.
std::uint64_t VxNormalizeHumanDetectionFeatures(std::uint64_t features);
// The recorded models in slot order; empty while no slot set exists.
std::vector<SVxHumanDetectionModel> VxHumanDetectionModels();

#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxHumanDetectorSettings;

// The application's models, registered at start-up. The first registration makes the manager of
// the selector, records the model and loads (and waits for) the shared entry 0's detectors of its
// mode; further models go into entry 0's detectors at once. False for flags without a model type,
// and when a load fails (the model stays recorded; a later request loads again).
bool registerHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
    std::uint64_t flags, CVxHumanDetectorSettings* settings);
// False, recording nothing, while the selector has no manager.
bool addHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
    std::uint64_t flags, CVxHumanDetectorSettings* settings);
// Drops the manager with its entries, loader threads and fake faces.
void closeHumanDetection(bool selector);

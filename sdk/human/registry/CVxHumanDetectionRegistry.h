/*
 * Lets code that knows only the registry interface reach the detector manager. The class adds no
 * fields of its own, so the selector has to come with each call and is passed on with it.
 */
#pragma once

#include "IVxHumanDetectionRegistry.h"

// The streaming context's detection registry over the detector manager's free functions.
class CVxHumanDetectionRegistry : public IVxHumanDetectionRegistry {
public:
    bool registerHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
        std::uint64_t features, CVxHumanDetectorSettings* settings) override;
    bool addHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
        std::uint64_t features, CVxHumanDetectorSettings* settings) override;
    void closeHumanDetection(bool selector) override;
    bool isHumanDetectionModelLoaded(bool selector, std::uint64_t modelTypes) override;
};

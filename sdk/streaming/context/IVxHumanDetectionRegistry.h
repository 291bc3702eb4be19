#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxHumanDetectorSettings;

// Where the streaming context's start-up hands the application's detection models. The human
// detection library sits above this one: it implements the registry and installs it at start-up.
class IVxHumanDetectionRegistry {
public:
    virtual bool registerHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
        std::uint64_t features, CVxHumanDetectorSettings* settings)
        = 0;
    virtual bool addHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
        std::uint64_t features, CVxHumanDetectorSettings* settings)
        = 0;
    virtual void closeHumanDetection(bool selector) = 0;
    virtual bool isHumanDetectionModelLoaded(bool selector, std::uint64_t modelTypes) = 0;

protected:
    ~IVxHumanDetectionRegistry() = default;
};

// The installed registry; null until the human detection library installs its own.
void VxSetHumanDetectionRegistry(IVxHumanDetectionRegistry* registry);
IVxHumanDetectionRegistry* VxHumanDetectionRegistry();

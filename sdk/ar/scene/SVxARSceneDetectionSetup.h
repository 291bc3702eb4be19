#pragma once

#include <array>
#include <cstdint>

class CVxARSceneDescription;
class IVxHumanDetector;

// What the scene context gives one frame's detection: the detector of its reserved entry, the
// loaded description (null without one) and the host's detector settings. The detector belongs to
// the manager's entry, which stays reserved while the detection runs.
struct SVxARSceneDetectionSetup {
    IVxHumanDetector* detector = nullptr;
    const CVxARSceneDescription* description = nullptr;
    std::int32_t hostIntSetting = 0;
    float hostFloatSetting = 0;
    // The first is a one-shot flag, which the context clears as it hands it over.
    std::array<bool, 3> hostFlags {};
};

#pragma once

#include <array>
#include <cstdint>

class CVxARSceneContext;
class CVxARSceneDescription;
class IVxHumanDetector;

// What the scene context gives one frame's detection: the detector of its reserved entry, the
// loaded description (null without one), the host's detector settings and the context itself,
// whose callback hears the detection time. The detector belongs to the manager's entry, which
// stays reserved while the detection runs.
struct SVxARSceneDetectionSetup {
    IVxHumanDetector* detector = nullptr;
    const CVxARSceneDescription* description = nullptr;
    std::int32_t hostIntSetting = 0;
    float hostFloatSetting = 0;
    // The first is a one-shot flag, which the context clears as it hands it over.
    std::array<bool, 3> hostFlags {};
    // Only its callback is asked for, which any thread may do; null: no report.
    const CVxARSceneContext* context = nullptr;
};

// Installs the detector manager behind the streaming context's detection registry before main.
// The file exists only for that static object, so it is linked as an object into every program
// that links sdk_human.
#include "CVxHumanDetectionRegistry.h"

namespace {

const struct SHumanDetectionRegistryInstaller {
    SHumanDetectionRegistryInstaller() { VxSetHumanDetectionRegistry(&registry); }
    ~SHumanDetectionRegistryInstaller() { VxSetHumanDetectionRegistry(nullptr); }
    CVxHumanDetectionRegistry registry;
} kHumanDetectionRegistryInstaller;

} // namespace

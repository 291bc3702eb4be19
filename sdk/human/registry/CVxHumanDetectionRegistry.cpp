/*
 * Forwards the registry's calls unchanged to the detector manager's functions and hands their
 * answers back, keeping no state between calls.
 */
#include "CVxHumanDetectionRegistry.h"

#include "CVxHumanDetectorManager.h"
#include "VxHumanDetectionRegistration.h"

bool CVxHumanDetectionRegistry::registerHumanDetectionModel(bool selector, const CVxString& modelPath,
    const CVxString& secondPath, std::uint64_t features, CVxHumanDetectorSettings* settings)
{
    // The leading :: picks the free function; without it the name would find this member and call
    // itself without end. The same holds for the add and close calls.
    return ::registerHumanDetectionModel(selector, modelPath, secondPath, features, settings);
}

bool CVxHumanDetectionRegistry::addHumanDetectionModel(bool selector, const CVxString& modelPath,
    const CVxString& secondPath, std::uint64_t features, CVxHumanDetectorSettings* settings)
{
    return ::addHumanDetectionModel(selector, modelPath, secondPath, features, settings);
}

void CVxHumanDetectionRegistry::closeHumanDetection(bool selector)
{
    ::closeHumanDetection(selector);
}

bool CVxHumanDetectionRegistry::isHumanDetectionModelLoaded(bool selector, std::uint64_t modelTypes)
{
    return CVxHumanDetectorManager::isModelLoaded(selector, modelTypes);
}

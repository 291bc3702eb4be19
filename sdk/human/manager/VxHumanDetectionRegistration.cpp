/*
 * Turns the registration of a model into calls on the selector's detector manager: normalise the
 * flags, record the model, then load the detectors it serves. Registering may create the manager
 * and works out which detectors to request; adding needs an existing one and leaves the choice to
 * loadIntoSharedEntry. A model that could not be recorded is not loaded.
 */
#include "VxHumanDetectionRegistration.h"

#include "CVxHumanDetectorManager.h"
#include "VxHumanFeatureFlags.h"

bool registerHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
    std::uint64_t flags, CVxHumanDetectorSettings* settings)
{
    flags = VxNormalizeModelFlags(flags);
    CVxHumanDetectorManager* manager = CVxHumanDetectorManager::ensureInstance(selector);
    if (!manager->recordModel(modelPath, secondPath, flags, settings, true))
        return false;
    // The shared entry, loaded now: the detectors of the model's mode and variant.
    const auto detector = [](int index) { return CVxHumanDetectorManager::kRequestDetector0 << index; };
    int bits = CVxHumanDetectorManager::kRequestShared | CVxHumanDetectorManager::kRequestLoad;
    // The tests are independent, so the bits add up: ModeVideo with both variants requests
    // detectors 0 and 3, and ModeVideo with neither adds none.
    if (flags & VxHumanFeature::ModeVideo) {
        if (flags & VxHumanFeature::VariantA)
            bits |= detector(0);
        if (flags & VxHumanFeature::VariantB)
            bits |= detector(3);
    }
    if (flags & VxHumanFeature::ModeImage)
        bits |= detector(1);
    if (flags & VxHumanFeature::ModeTrackedVideo)
        bits |= detector(2);
    int id = -1;
    return CVxHumanDetectorManager::requestDetector(selector, id, bits);
}

bool addHumanDetectionModel(bool selector, const CVxString& modelPath, const CVxString& secondPath,
    std::uint64_t flags, CVxHumanDetectorSettings* settings)
{
    flags = VxNormalizeModelFlags(flags);
    CVxHumanDetectorManager* manager = CVxHumanDetectorManager::instance(selector);
    if (!manager || !manager->recordModel(modelPath, secondPath, flags, settings, false))
        return false;
    return manager->loadIntoSharedEntry(flags);
}

void closeHumanDetection(bool selector)
{
    CVxHumanDetectorManager::closeInstance(selector);
}

#pragma once

#include "CVxHumanDetectorSettings.h"
#include "CVxString.h"

#include <cstdint>

// One registered model: what a detector is set up or extended with. Empty while flags is 0.
struct SVxHumanModelSlot {
    CVxRefPtr<CVxHumanDetectorSettings> settings;
    std::uint64_t flags = 0;
    CVxString modelPath;
    CVxString secondPath;
};

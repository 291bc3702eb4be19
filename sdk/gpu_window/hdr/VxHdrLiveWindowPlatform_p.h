#pragma once

#include "IVxHdrSwapChain.h"

#include <functional>

// What the HDR live window takes from the platform: the display check and the swap chain. The
// system's answer no HDR display and no swap chain here; tests put their own in, to run the HDR
// window's logic.
struct SVxHdrLiveWindowPlatform {
    std::function<bool()> isHdrDisplay;
    VxHdrSwapChainCreator createSwapChain;
};

// The platform in use. GUI thread.
SVxHdrLiveWindowPlatform VxHdrLiveWindowPlatform();
// Test-only: replaces the platform; members left empty take the system's again.
void VxSetHdrLiveWindowPlatformForTesting(SVxHdrLiveWindowPlatform platform);

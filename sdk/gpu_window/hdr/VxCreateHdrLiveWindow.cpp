/*
 * Decides whether an HDR live window can be made and makes it. Both entry points read one
 * process-wide platform record, whose empty members are filled with the system's functions on each
 * read, so a replacement takes effect from the next read.
 */
#include "VxCreateHdrLiveWindow.h"

#include "CVxMessageLogger.h"
#include "CVxQtHDRLiveWindowImplD3D.h"
#include "VxHdrLiveWindowPlatform_p.h"
#include "VxIsHdrDisplay.h"

namespace {

// GUI thread only.
SVxHdrLiveWindowPlatform& replacedPlatform()
{
    static SVxHdrLiveWindowPlatform platform;
    return platform;
}

} // namespace

SVxHdrLiveWindowPlatform VxHdrLiveWindowPlatform()
{
    // Filled in on a copy, so the stored record keeps its empty members.
    SVxHdrLiveWindowPlatform platform = replacedPlatform();
    if (!platform.isHdrDisplay)
        platform.isHdrDisplay = VxIsHdrDisplay;
    if (!platform.createSwapChain)
        platform.createSwapChain = VxCreateHdrSwapChain;
    return platform;
}

void VxSetHdrLiveWindowPlatformForTesting(SVxHdrLiveWindowPlatform platform)
{
    replacedPlatform() = std::move(platform);
}

bool VxLiveWindowDisplaySupportsHdr()
{
    return VxHdrLiveWindowPlatform().isHdrDisplay();
}

std::unique_ptr<CVxQtOglHDRLiveWindow> VxCreateHdrLiveWindow(IVxLiveWindowWidget* liveWidget)
{
    if (!VxLiveWindowDisplaySupportsHdr()) {
        CVxMessageLogger().error("Current display can not support HDR!");
        return nullptr;
    }
    return std::make_unique<CVxQtHDRLiveWindowImplD3D>(liveWidget);
}

#pragma once

#include "CVxQtOglHDRLiveWindow.h"

#include <memory>

class IVxLiveWindowWidget;

// Whether the display shows HDR (VxIsHdrDisplay, unless a test replaced the check). GUI thread.
bool VxLiveWindowDisplaySupportsHdr();

// The HDR window for the live widget; null, after "Current display can not support HDR!", when
// the display shows no HDR. GUI thread.
std::unique_ptr<CVxQtOglHDRLiveWindow> VxCreateHdrLiveWindow(IVxLiveWindowWidget* liveWidget);

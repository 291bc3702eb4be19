#pragma once

#include "IVxCaptureHardware.h"

// The machine's capture devices: the cameras of Video4Linux ("/dev/video*" nodes that capture and
// stream) and ALSA's default capture device.
std::shared_ptr<IVxCaptureHardware> VxSystemCaptureHardware();

#pragma once

#include "CQelDevice.h"

// The OpenGL device; everything OpenGL-specific lives in its contexts.
class CQelOglDevice : public CQelDevice {
public:
    CQelOglDevice()
        : CQelDevice(QelDeviceOpenGL)
    {
    }
};

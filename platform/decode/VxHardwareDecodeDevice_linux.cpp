#include "IVxHardwareDecodeDevice.h"

std::unique_ptr<IVxHardwareDecodeDevice> VxCreateHardwareDecodeDevice()
{
    // Neither Direct3D 11 video decoding nor its interop with OpenGL exist here.
    return nullptr;
}

bool VxHasHardwareDecodeBackend()
{
    return false;
}

#include "IVxD3D11Backend.h"

IVxD3D11Backend* VxD3D11Backend()
{
    // Direct3D does not exist here.
    return nullptr;
}

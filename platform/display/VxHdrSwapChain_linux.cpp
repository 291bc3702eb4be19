#include "IVxHdrSwapChain.h"

std::unique_ptr<IVxHdrSwapChain> VxCreateHdrSwapChain()
{
    // No graphics interface here presents scRGB swap chains, nor shares textures and fences with
    // OpenGL that way.
    return nullptr;
}

/*
 * Tests whether a descriptor has the buffers its flags call for, and resets it.
 */
#include "SVx3DVertexBufferDesc.h"

#include <cstdlib>

bool SVx3DVertexBufferDesc::IsReady() const
{
    if (attributeFlags == 0)
        return false;
    // Positions and normals share one interleaved buffer, so either flag needs it.
    if ((attributeFlags & (Positions | Normals)) && !positionNormalBuffer)
        return false;
    if ((attributeFlags & TextureCoordinates) && !textureCoordinateBuffer)
        return false;
    if ((attributeFlags & Stream8) && !stream8Buffer)
        return false;
    if ((attributeFlags & Stream16) && !stream16Buffer)
        return false;
    return !indexed || indexBuffer;
}

void SVx3DVertexBufferDesc::Release()
{
    // The reset below also nulls the pointer, so a second Release frees nothing.
    std::free(cpuCopy);
    *this = SVx3DVertexBufferDesc();
}

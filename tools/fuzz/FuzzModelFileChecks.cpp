// Hands arbitrary bytes to the checks that a glTF, glb or FBX file passes before Assimp reads it:
// the JSON and node children of glTF, the header of glb, the scopes and connections of FBX in both
// its forms. Whatever the bytes, each check ends, and nothing is read outside them.
#include "Vx3DFbxChecks_p.h"
#include "Vx3DGltfChecks_p.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    Vx3DGltfFault(bytes);
    Vx3DGlbFault(bytes);
    Vx3DFbxFault(bytes);
    return 0;
}

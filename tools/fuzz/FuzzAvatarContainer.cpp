// Hands arbitrary bytes to VxcAvatarCreate as an avatar model file on disk: the container is
// verified, its network descrambled, unzipped and set up, or the file is refused with -1. No crash,
// no read outside the buffer.
#include "FuzzModelFile.h"
#include "VxcAvatarFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzModelFile file(data, size);
    CVxAvatarContextImpl* slot = nullptr;
    VxcAvatarCreate(&slot, file.path(), 1);
    VxcAvatarDestroy(&slot);
    return 0;
}

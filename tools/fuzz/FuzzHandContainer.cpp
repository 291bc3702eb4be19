// Hands arbitrary bytes to VxcHandCreate as a hand model file on disk: the container is verified,
// both networks descrambled and unzipped and the detector (and in detect-then-track mode the
// tracker and its worker) set up, or the file is refused with a code. Inputs of even length use
// run mode 1, odd ones run mode 0. No crash, no read outside the buffer.
#include "FuzzModelFile.h"
#include "VxcHandFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzModelFile file(data, size);
    SVxcHandConfig config;
    config.runMode = size % 2 == 0 ? 1 : 0;
    CVxHandContextImpl* slot = nullptr;
    VxcHandCreate(&slot, file.path(), &config);
    VxcHandDestroy(&slot);
    return 0;
}

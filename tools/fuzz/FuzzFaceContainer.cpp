// Hands arbitrary bytes to loadFaceModel as a face model file on disk: the container is verified,
// its networks descrambled where the version says, unzipped and set up, with the worker or the
// task pool in their run modes, or the file is refused with a code; the context is then destroyed.
// The input's length picks the run mode. No crash, no read outside the buffer, nothing leaked.
#include "CVxFaceContextImpl.h"
#include "FuzzModelFile.h"
#include "VxcFaceModelCache.h"
#include "VxcFaceModelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzModelFile file(data, size);
    SVxcFaceConfig config;
    config.runMode = static_cast<int>(size % 3);
    {
        CVxFaceContextImpl context;
        loadFaceModel(&context, file.path(), config);
    }
    // Every run's file has a path of its own, whose entry would otherwise stay for the process.
    clearFaceModelCacheForTesting();
    return 0;
}

// Makes the resource engine the engine of ':' paths before main, and takes it away at exit. The
// file exists only for that static object, so it is linked as an object into every program that
// links sdk_io, never left in the archive where nothing would pull it in.
#include "CVxResourceFileEngine.h"
#include "VxCreateFileEngine.h"

namespace {

std::unique_ptr<CVxAbstractFileEngine> makeResourceEngine(const CVxString& filePath)
{
    return std::make_unique<CVxResourceFileEngine>(filePath);
}

const struct SResourceEngineInstaller {
    SResourceEngineInstaller() { VxSetResourceFileEngineFactory(makeResourceEngine); }
    ~SResourceEngineInstaller() { VxSetResourceFileEngineFactory(nullptr); }
} kResourceEngineInstaller;

} // namespace

// Reads arbitrary bytes as a CGE geometry file and loads every frame into geometry as the 3D
// storyboard does: whatever the file declares, nothing may be read past an array or allocated
// beyond the file.
#include "CVxMessageLogger.h"
#include "FuzzInputFile.h"
#include "VxGeometryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    std::vector<std::unique_ptr<CVx3DGeometryCustom>> geometries;
    VxLoadGeometryFile(fuzzInputFile(data, size, "geometry.cge"), &geometries);
    return 0;
}

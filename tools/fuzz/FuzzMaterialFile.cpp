// Reads arbitrary bytes as a custom avatar material file and as a material info file.
#include "CVxMaterialInfoFile.h"
#include "CVxMessageLogger.h"
#include "FuzzInputFile.h"
#include "SVxCustomAvatarMaterialEntry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    const CVxString path = fuzzInputFile(data, size, "materials.json");
    SVxCustomAvatarMaterialEntry::Cache cache;
    const auto entry = createMaterialEntry(&cache, path, 0);
    const CVxMaterialInfoFile info(path);
    // The two readers take the same records but for the info file's one texture more.
    if (entry->materials.size() != info.materials().size())
        std::abort();
    return 0;
}

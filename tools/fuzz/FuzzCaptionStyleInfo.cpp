// Reads arbitrary bytes as a caption style package's "info.xml". What must hold for any input: the
// answer is true exactly when a non-null identity was read.
#include "FuzzScratchFolder.h"
#include "SVxCaptionStyleInfo.h"

#include <cstdint>
#include <cstdlib>

namespace {

CFuzzScratchFolder* s_folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static CFuzzScratchFolder folder("fuzz-caption-style-info");
    s_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxString path = s_folder->write("info.xml", data, size);
    SVxCaptionStyleInfo info;
    if (readCaptionStyleInfo(path, info) == info.uuid.isNull())
        std::abort();
    return 0;
}

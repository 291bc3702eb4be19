// Reads arbitrary bytes as a custom avatar scene part, with and without cameras and lights, merges
// both and reads the merged text back: it must hold the objects that were merged.
#include "CVxMessageLogger.h"
#include "CVxStoryboard3dAbstractor.h"
#include "FuzzInputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    const CVxString path = fuzzInputFile(data, size, "part.xml");
    CVxStoryboard3dAbstractor all;
    CVxStoryboard3dAbstractor layers;
    if (!all.open(path, false) || !layers.open(path, true))
        std::abort();
    CVxStoryboard3dAbstractor merged;
    merged.merge(&all);
    merged.merge(&layers);
    const CVxByteArray text = merged.toXml();
    const CVxString mergedPath = fuzzInputFile(
        reinterpret_cast<const std::uint8_t*>(text.constData()), std::size_t(text.size()), "merged.xml");
    CVxStoryboard3dAbstractor reread;
    if (!reread.open(mergedPath, false) || reread.objects().size() != merged.objects().size())
        std::abort();
    return 0;
}

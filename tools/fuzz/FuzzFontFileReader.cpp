// Reads arbitrary bytes as a font file or collection, with and without all names. What must hold for
// any input: a file that opens has at least one face, and both readers see the same faces and first
// names (a face without a name table has none).
#include "CVxFontFileReader.h"
#include "FuzzScratchFolder.h"

#include <cstdint>
#include <cstdlib>

namespace {

CFuzzScratchFolder* s_folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static CFuzzScratchFolder folder("fuzz-font-file-reader");
    s_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const CVxString path = s_folder->write("font.ttf", data, size);
    CVxFontFileReader first(path, false);
    CVxFontFileReader all(path, true);
    const bool opened = first.open();
    if (all.open() != opened || first.faces().size() != all.faces().size())
        std::abort();
    if (opened && first.faces().empty())
        std::abort();
    for (std::size_t i = 0; i < first.faces().size(); ++i) {
        const SVxFontFaceInfo& face = first.faces()[i];
        if (!(face.familyName == all.faces()[i].familyName))
            std::abort();
        if (face.weightClass != all.faces()[i].weightClass)
            std::abort();
    }
    return 0;
}

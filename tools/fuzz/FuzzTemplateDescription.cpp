// Reads arbitrary bytes as a template file through every element reader, then completes the paths
// of all its footages: no crash, and no completed path leaves the template folder.
#include "CVxMessageLogger.h"
#include "FuzzScratchFolder.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateFiles.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const CFuzzScratchFolder* g_folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken file logs
    static const CFuzzScratchFolder folder("fuzz-template-description");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SVxTemplateDesc desc;
    if (!desc.parseTemplateFile(g_folder->write("template.xml", data, size)))
        std::abort();
    for (const auto& footage : desc.footageMap)
        desc.footageIds.push_back(footage.first);
    std::vector<SVxTemplateFootageDesc> footages;
    desc.getFootages(footages);
    for (const SVxTemplateFootageDesc& footage : footages) {
        if (!VxIsWebFootage(footage.path) && !footage.path.startsWith(desc.templateFolder))
            std::abort();
    }
    return 0;
}

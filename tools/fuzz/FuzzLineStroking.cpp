// Reads arbitrary bytes as a line stroking info and builds its meshes. Every index must name a
// vertex of a whole triangle list, and the meshes stay within bounded memory however long or many
// the strokes are.
#include "CVxJsonDocument.h"
#include "CVxLineStrokingInfo_p.h"
#include "CVxLineStrokingMeshSet_p.h"
#include "CVxMessageLogger.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const CVxJsonDocument document
        = CVxJsonDocument::fromJson(CVxByteArray(reinterpret_cast<const char*>(data), int(size)));
    if (document.isNull())
        return 0;
    const std::unique_ptr<CVxLineStrokingInfo> info = ParseLineStrokingInfo(document);
    if (!info)
        return 0;
    const auto set = CVxLineStrokingMeshSet::Build(*info);
    if (set->indices().size() % 3 != 0)
        std::abort();
    for (const std::uint32_t index : set->indices()) {
        if (index >= set->vertices().size())
            std::abort();
    }
    std::size_t covered = 0;
    for (const SVxLineStrokingMesh& mesh : set->meshes()) {
        if (mesh.firstIndex != covered)
            std::abort();
        covered += mesh.indexCount;
    }
    if (covered != set->indices().size())
        std::abort();
    return 0;
}

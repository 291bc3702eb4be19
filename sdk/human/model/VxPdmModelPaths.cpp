/*
 * Maps a model type to its two resource paths. Each lookup function keeps its own table, built by
 * pdmPathTable from the same names with a different suffix.
 */
#include "VxPdmModelPaths.h"

#include <unordered_map>

namespace {

// The position in this list is the model type, so reordering the names would change which file a
// type loads.
constexpr const char* kPdmModelNames[]
    = { "main", "106", "cheek", "240_eye", "240_eyebrow", "240_mouth", "quad", "eyeball_center", "eyeball_contour" };

// Filled once, on the first lookup; the static's initialisation is serialised with every lookup.
std::unordered_map<int, CVxString> pdmPathTable(const char* suffix)
{
    std::unordered_map<int, CVxString> table;
    int type = 0;
    for (const char* name : kPdmModelNames) {
        // Type 1 becomes ":/pe/model/pdm_106.model" in one table and
        // ":/pe/model/pdm_106_default.model" in the other.
        table.emplace(type++,
            CVxString::fromLatin1(":/pe/model/pdm_") + CVxString::fromLatin1(name) + CVxString::fromLatin1(suffix));
    }
    return table;
}

CVxString pdmPathLookup(const std::unordered_map<int, CVxString>& table, int type)
{
    const auto found = table.find(type);
    return found == table.end() ? CVxString() : found->second;
}

} // namespace

CVxString pdmPrimaryPath(int type)
{
    static const std::unordered_map<int, CVxString> table = pdmPathTable(".model");
    return pdmPathLookup(table, type);
}

CVxString pdmDefaultPath(int type)
{
    static const std::unordered_map<int, CVxString> table = pdmPathTable("_default.model");
    return pdmPathLookup(table, type);
}

/*
 * Translates blend-mode words into the integer codes of two effects. Each public function fills
 * its own static table once from a constant array and then looks the word up. The two code sets
 * are not interchangeable: "add" is 4 for the compositor but 0 for the mask compositor.
 */
#include "VxGraphBlendModes.h"

#include "VxStringHash.h"

#include <mutex>
#include <unordered_map>

namespace {

struct SGraphBlendModeName {
    const char* name;
    int code;
};

const SGraphBlendModeName kCompositorBlendModes[] = { { "none", -1 }, { "normal", 0 }, { "multiply", 1 },
    { "subtract", 2 }, { "screen", 3 }, { "add", 4 }, { "exclusion", 5 }, { "darken", 6 }, { "burn", 7 },
    { "linearBurn", 8 }, { "lighten", 9 }, { "dodge", 10 }, { "overlay", 11 }, { "softLight", 12 },
    { "hardLight", 13 }, { "vividLight", 14 }, { "pinLight", 15 }, { "linearLight", 16 }, { "hardMix", 17 },
    { "difference", 18 } };

// "none" shares -1 with the result for an unknown word, so a caller can't tell the two apart.
const SGraphBlendModeName kMaskCompositorBlendModes[] = { { "none", -1 }, { "add", 0 }, { "subtract", 1 },
    { "intersection", 2 }, { "lighten", 3 }, { "darken", 4 }, { "difference", 5 } };

using GraphBlendModeTable = std::unordered_map<CVxString, int>;

// N is deduced from the array, so a new row needs no separate count.
template <std::size_t N> void fillGraphBlendModes(GraphBlendModeTable* table, const SGraphBlendModeName (&names)[N])
{
    for (const SGraphBlendModeName& entry : names)
        table->emplace(CVxString::fromLatin1(entry.name), entry.code);
}

int graphBlendModeCode(const GraphBlendModeTable& table, const CVxString& name)
{
    const auto found = table.find(name);
    return found == table.end() ? -1 : found->second;
}

} // namespace

int CompositorBlendModeCode(const CVxString& name)
{
    static std::once_flag once;
    static GraphBlendModeTable table;
    // call_once makes concurrent first callers wait until the table is full; afterwards it is only
    // read, without a lock.
    std::call_once(once, [] { fillGraphBlendModes(&table, kCompositorBlendModes); });
    return graphBlendModeCode(table, name);
}

int MaskCompositorBlendModeCode(const CVxString& name)
{
    static std::once_flag once;
    static GraphBlendModeTable table;
    std::call_once(once, [] { fillGraphBlendModes(&table, kMaskCompositorBlendModes); });
    return graphBlendModeCode(table, name);
}

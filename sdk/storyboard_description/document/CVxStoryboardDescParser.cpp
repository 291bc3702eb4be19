/*
 * Starts the reading of a storyboard description, which keeps a bare pointer back to this parser,
 * and turns blending-mode names into codes.
 */
#include "CVxStoryboardDescParser.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardDescription.h"
#include "VxStoryboardDocumentReader.h"

namespace {

// The position is the code: "normal" is 0, "multiply" 1, "difference" 18. Inserting or moving a
// name shifts the codes after it.
const char* const kBlendingModeNames[] = { "normal", "multiply", "subtract", "screen", "add", "exclusion", "darken",
    "burn", "linearBurn", "lighten", "dodge", "overlay", "softLight", "hardLight", "vividLight", "pinLight",
    "linearLight", "hardMix", "difference" };

} // namespace

CVxStoryboardDescParser::CVxStoryboardDescParser()
    : m_sharedDescriptions(std::make_unique<CVxStoryboardSharedDescTable>())
{
}

CVxStoryboardDescParser::~CVxStoryboardDescParser() = default;

std::unique_ptr<CVxStoryboardDescription> CVxStoryboardDescParser::CreateDescription(
    CVxXmlStreamReader& reader, int flags)
{
    auto description = std::make_unique<CVxStoryboardDescription>(this);
    ParseStoryboardDescription(*description, reader, flags);
    return description;
}

int CVxStoryboardDescParser::ParseStoryboardBlendingMode(const CVxString& name)
{
    // Concurrent first callers wait here until the table is full; afterwards it is only read, so
    // the lookup needs no lock.
    std::call_once(m_blendTableFilled, [this] {
        int code = 0;
        for (const char* mode : kBlendingModeNames)
            m_blendTable.emplace(CVxString(mode), code++);
    });
    const auto found = m_blendTable.find(name);
    if (found != m_blendTable.end())
        return found->second;
    CVxMessageLogger().error() << "Invalid blending mode " << name;
    return 0;
}

// Reads arbitrary bytes as an "arscene" file, from a folder of its own so that the 3D sub-effects'
// material files resolve there. Whatever it holds, events and trigger schedulers nest no deeper
// than the reader's limit, every nested event knows its parent, and the required detector flags
// can be asked.
#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "CVxARSceneTriggerScheduler.h"
#include "CVxMessageLogger.h"
#include "FuzzScratchFolder.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kNestingLimit = 64;

const CFuzzScratchFolder* g_folder = nullptr;

void checkEntries(const std::vector<SVxARSceneTriggerEntry>& entries, int depth)
{
    if (depth > kNestingLimit)
        std::abort();
    for (const SVxARSceneTriggerEntry& entry : entries) {
        if (entry.isScheduler != bool(entry.scheduler) || entry.isScheduler == bool(entry.trigger))
            std::abort();
        if (entry.scheduler)
            checkEntries(entry.scheduler->entries, depth + 1);
    }
}

void checkEvent(const CVxARSceneEventDesc& event, const CVxARSceneEventDesc* parent, int depth)
{
    if (depth >= kNestingLimit || event.parent != parent || event.depth() != depth || event.minInterval < 0)
        std::abort();
    checkEntries(event.triggers, 0);
    for (const auto& child : event.children)
        checkEvent(*child, &event, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken document logs
    static const CFuzzScratchFolder folder("fuzz-arscene-description");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    static CVxARSceneRegistry registry;
    const auto description = CVxARSceneDescription::load(&registry, g_folder->write("scene.arscene", data, size));
    for (const auto& event : description->events())
        checkEvent(*event, nullptr, 0);
    description->requiredFaceActionFlags();
    description->requiredGestureFlags();
    return 0;
}

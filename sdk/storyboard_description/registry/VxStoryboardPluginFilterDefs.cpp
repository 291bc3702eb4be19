/*
 * Keeps one process-wide pointer, null until installed; the release store pairs with the acquire
 * load, so readers see a fully built object.
 */
#include "IVxStoryboardPluginFilterDefs.h"

#include <atomic>

namespace {

std::atomic<IVxStoryboardPluginFilterDefs*> g_pluginFilterDefs { nullptr };

} // namespace

void VxInstallStoryboardPluginFilterDefs(IVxStoryboardPluginFilterDefs* defs)
{
    g_pluginFilterDefs.store(defs, std::memory_order_release);
}

IVxStoryboardPluginFilterDefs* VxStoryboardPluginFilterDefs()
{
    return g_pluginFilterDefs.load(std::memory_order_acquire);
}

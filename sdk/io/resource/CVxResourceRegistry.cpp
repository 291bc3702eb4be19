#include "CVxResourceRegistry.h"

#include "CVxMessageLogger.h"
#include "VxResourceData.h"
#include "VxResourceFormat.h"

#include <algorithm>
#include <atomic>

namespace {

// Constant-initialised and trivially destroyed, so it can be asked at any time of the exit.
std::atomic<bool> g_registryExists { false };

} // namespace

CVxResourceRegistry& CVxResourceRegistry::instance()
{
    static CVxResourceRegistry registry;
    return registry;
}

bool CVxResourceRegistry::exists()
{
    return g_registryExists.load(std::memory_order_acquire);
}

CVxResourceRegistry::CVxResourceRegistry()
{
    g_registryExists.store(true, std::memory_order_release);
}

CVxResourceRegistry::~CVxResourceRegistry()
{
    g_registryExists.store(false, std::memory_order_release);
}

bool CVxResourceRegistry::contains(
    int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads) const
{
    return std::any_of(m_roots.begin(), m_roots.end(),
        [&](const CVxRefPtr<CVxResourceRoot>& root) { return root->isSameBundle(version, tree, names, payloads); });
}

void CVxResourceRegistry::remove(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads)
{
    m_roots.erase(
        std::remove_if(m_roots.begin(), m_roots.end(),
            [&](const CVxRefPtr<CVxResourceRoot>& root) { return root->isSameBundle(version, tree, names, payloads); }),
        m_roots.end());
}

bool VxRegisterResourceData(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads)
{
    if (!VxResourceFormat::isSupportedVersion(version))
        return false;
    CVxResourceRegistry& registry = CVxResourceRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry.mutex());
    if (registry.contains(version, tree, names, payloads))
        return true;
    CVxRefPtr<CVxResourceRoot> root = CVxResourceRoot::create(version, tree, names, payloads);
    if (!root) {
        CVxMessageLogger().warning("VxRegisterResourceData: The resource bundle is malformed");
        return false;
    }
    registry.add(std::move(root));
    return true;
}

bool VxUnregisterResourceData(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads)
{
    if (!CVxResourceRegistry::exists() || !VxResourceFormat::isSupportedVersion(version))
        return false;
    CVxResourceRegistry& registry = CVxResourceRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry.mutex());
    registry.remove(version, tree, names, payloads);
    return true;
}

bool VxUnregisterResourceFile(const CVxString&, const CVxString&)
{
    return false;
}

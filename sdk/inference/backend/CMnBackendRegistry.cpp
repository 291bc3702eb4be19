#include "CMnBackendRegistry.h"

#include "CMnCpuBackend.h"

#include <map>

namespace {

struct SBackendEntry {
    std::unique_ptr<CMnBackendCreator> creator;
    bool check = false;
};

// A function-local static: made once, whatever the order of first uses, and freed at exit.
std::map<CMnForwardType, SBackendEntry>& backendCreators()
{
    static std::map<CMnForwardType, SBackendEntry> creators;
    return creators;
}

bool canCreateTrialBackend(CMnForwardType type, const CMnBackendCreator& creator)
{
    CMnBackendInfo info;
    info.type = type;
    info.threadCount = 1;
    CMnBackend* trial = creator.OnCreate(info);
    if (!trial)
        return false;
    trial->release();
    return true;
}

} // namespace

const CMnBackendCreator* getBackendCreator(CMnForwardType type)
{
    // The built-in backends join on the first lookup of the process, once whichever thread asks.
    static const bool builtInsRegistered = (registerCpuBackendCreator(), true);
    (void)builtInsRegistered;
    const auto& creators = backendCreators();
    const auto found = creators.find(type);
    if (found == creators.end())
        return nullptr;
    const SBackendEntry& entry = found->second;
    if (entry.check && !canCreateTrialBackend(type, *entry.creator))
        return nullptr;
    return entry.creator.get();
}

bool insertBackendCreator(CMnForwardType type, std::unique_ptr<CMnBackendCreator> creator, bool check)
{
    auto& creators = backendCreators();
    if (creators.count(type))
        return false;
    creators.emplace(type, SBackendEntry { std::move(creator), check });
    return true;
}

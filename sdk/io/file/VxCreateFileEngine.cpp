#include "VxCreateFileEngine.h"

#include "CVxFileSystem_p.h"
#include "CVxGenericFileEngine.h"

#include <atomic>

namespace {

std::atomic<VxResourceFileEngineFactory> g_resourceEngineFactory { nullptr };

enum class EPathPrefix { None, Resource, Other };

// What the path begins with, judged by its first ':' before any '/'.
EPathPrefix prefixOf(const CVxString& path)
{
    for (int i = 0; i < path.size(); ++i) {
        const CVxChar c = path.at(i);
        if (c == CVxChar('/'))
            break;
        if (c != CVxChar(':'))
            continue;
        if (i == 0)
            return EPathPrefix::Resource;
        return i == 1 ? EPathPrefix::None : EPathPrefix::Other; // a drive letter, or a scheme
    }
    return EPathPrefix::None;
}

} // namespace

VxResourceFileEngineFactory VxSetResourceFileEngineFactory(VxResourceFileEngineFactory factory)
{
    return g_resourceEngineFactory.exchange(factory, std::memory_order_acq_rel);
}

std::unique_ptr<CVxAbstractFileEngine> CVxFileSystem::resolveEngine(const CVxPathEntry& entry, CVxFileMetaData& data)
{
    const CVxString path = entry.filePath();
    switch (prefixOf(path)) {
    case EPathPrefix::Resource:
        if (const VxResourceFileEngineFactory factory = g_resourceEngineFactory.load(std::memory_order_acquire))
            return factory(path);
        return nullptr;
    case EPathPrefix::Other:
        data.clear();
        return nullptr;
    case EPathPrefix::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<CVxAbstractFileEngine> VxCreateFileEngine(const CVxString& path)
{
    const CVxPathEntry entry(path);
    CVxFileMetaData data;
    if (std::unique_ptr<CVxAbstractFileEngine> engine = CVxFileSystem::resolveEngine(entry, data))
        return engine;
    return std::make_unique<CVxGenericFileEngine>(entry.filePath());
}

/*
 * Instance contexts are kept in a map keyed by the address of the parameter set, built on lookup
 * and removed only when the cache is destroyed. One mutex covers lookup, creation and the
 * broadcasts, which walk the same map and call into the effect contexts while holding it. The
 * pointers handed out stay owned by the map, so callers must not delete them or use them after the
 * cache is gone. A parameter set has to stay alive as long as the cache, since its address is its
 * identity.
 */
#include "CVxStoryboardInstanceContextCache.h"

#include "CPluxHost.h"
#include "VxStoryboardFilterFactory.h"

namespace {

const CVxLatin1String kPluginFilterPrefix("plugin:");

// The effect context the wrapped effect of an internal name asks for into *out; false when it asks
// for one that cannot be made.
bool makeEffectContext(const CVxStoryboardInstanceContextCache::DescriptorByName& descriptorByName,
    const CVxByteArray& internalName, bool contextFlag, CVxComPtr<IVxEffectContext>* out)
{
    // True with *out still null means that no effect context is needed. This is the case for a
    // filter that wraps no effect, such as "wrapping".
    if (internalName.isEmpty())
        return true;
    IVxEffectDescriptor* found = nullptr;
    descriptorByName(internalName, &found);
    const CVxComPtr<IVxEffectDescriptor> descriptor(found);
    // An effect without a descriptor is treated like one that needs no context, so its element
    // still gets an instance context.
    if (!descriptor)
        return true;
    SVxEffectInfo info;
    descriptor->GetEffectInfo(&info);
    if (!(info.flags & VxVideoEffectUsesContext))
        return true;
    IVxEffectContext* context = nullptr;
    descriptor->CreateEffectContext(contextFlag, &context);
    out->reset(context);
    // This is the only way to false: the effect asked for a context and the created pointer is
    // null.
    return context != nullptr;
}

} // namespace

CVxStoryboardInstanceContextCache::CVxStoryboardInstanceContextCache(bool contextFlag,
    DescriptorByName descriptorByName, CVxExpressionVarCtx* varContext, PluginContextFactory makePluginContext)
    : m_contextFlag(contextFlag)
    , m_descriptorByName(std::move(descriptorByName))
    , m_makePluginContext(makePluginContext ? std::move(makePluginContext) : CreatePluginInstanceContext)
    , m_varContext(varContext)
{
    if (varContext)
        varContext->addRef();
}

CVxStoryboardInstanceContextCache::~CVxStoryboardInstanceContextCache()
{
    // Taking the lock makes destruction wait for a lookup or broadcast that is still running on
    // another thread. No new call may start after this point.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contexts.clear();
}

CVxStoryboardEffectInstanceContext* CVxStoryboardInstanceContextCache::GetInstanceContext(
    CVxStoryboardParamSet* paramSet)
{
    // The lock is held through creation, so two threads asking for the same set get the same
    // context. The descriptor callback and the plug-in factory therefore run under it and must not
    // call back into this cache, as std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const auto found = m_contexts.find(paramSet); found != m_contexts.end())
        return found->second.get();
    const CVxString name = paramSet->GetEffectName();
    CVxComPtr<IVxEffectContext> effectContext;
    if (!makeEffectContext(m_descriptorByName, StoryboardFilterEffectName(name), m_contextFlag, &effectContext))
        return nullptr;
    std::unique_ptr<CVxStoryboardEffectInstanceContext> context;
    // An ordinary element accepts a null effect context. A plug-in element without one leaves
    // context null, and nothing is stored.
    if (!name.startsWith(kPluginFilterPrefix))
        context
            = std::make_unique<CVxStoryboardEffectInstanceContext>(paramSet, effectContext.get(), m_varContext.get());
    else if (effectContext)
        context = m_makePluginContext(paramSet, effectContext.get(), m_varContext.get());
    if (!context)
        return nullptr;
    // The find above missed under the same lock, so this insertion takes place. The map holds
    // unique_ptrs, which keeps the returned address valid when later insertions rehash it.
    return m_contexts.emplace(paramSet, std::move(context)).first->second.get();
}

// The call runs with the mutex held, in no defined order, and must not enter the cache again.
// Elements without an effect context are skipped.
template <typename Call> void CVxStoryboardInstanceContextCache::forEachEffectContext(Call call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_contexts) {
        if (IVxEffectContext* context = entry.second->effectContext())
            call(context);
    }
}

void CVxStoryboardInstanceContextCache::NotifyEffectContexts(void* argument1, void* argument2, void* argument3)
{
    forEachEffectContext([&](IVxEffectContext* context) { context->Reset(argument1, argument2, argument3); });
}

void CVxStoryboardInstanceContextCache::FinishEffectContexts()
{
    forEachEffectContext([](IVxEffectContext* context) { context->Cleanup(nullptr, nullptr, nullptr); });
}

void CVxStoryboardInstanceContextCache::FlushEffectContexts()
{
    forEachEffectContext([](IVxEffectContext* context) { context->ReleaseCachedResources(nullptr, nullptr, nullptr); });
}

std::size_t CVxStoryboardInstanceContextCache::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_contexts.size();
}

std::unique_ptr<CVxStoryboardEffectInstanceContext> CreatePluginInstanceContext(
    CVxStoryboardParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx*)
{
    CPluxHost* host = CPluxHost::instance();
    if (!host || !effectContext)
        return nullptr;
    const CVxByteArray identifier = paramSet->GetEffectName().mid(kPluginFilterPrefix.size()).toLatin1();
    if (!host->findPlugin(identifier))
        return nullptr;
    // An instance is run only through the 'plugin video fx' effect context, which does not exist
    // yet: its context (CVxPluginStoryboardEffectInstanceContext, with the value callback) comes
    // with it.
    return nullptr;
}

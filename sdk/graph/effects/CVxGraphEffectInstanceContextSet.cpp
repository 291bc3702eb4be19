/*
 * Keeps one instance context per node, keyed by the address of its parameter set, and makes it on
 * first request. A request looks in the map, then makes the built-in effect's context if that
 * effect uses one, then wraps it in a plain or a plug-in instance context. The lifecycle hooks
 * share one loop over the map that passes by nodes without an effect context.
 */
#include "CVxGraphEffectInstanceContextSet.h"

#include "CVxGraphParamSet.h"
#include "CVxPluginGraphEffectInstanceContext.h"
#include "IVxEffectDescriptor.h"
#include "VxGraphEffectNames.h"

CVxGraphEffectInstanceContextSet::CVxGraphEffectInstanceContextSet(
    bool createContextFlag, DescriptorProvider descriptorProvider, CVxRefPtr<CVxExpressionVarCtx> variables)
    : m_createContextFlag(createContextFlag)
    , m_descriptorProvider(std::move(descriptorProvider))
    , m_variables(std::move(variables))
{
}

CVxGraphEffectInstanceContextSet::~CVxGraphEffectInstanceContextSet() = default;

CVxGraphEffectInstanceContext* CVxGraphEffectInstanceContextSet::GetOrCreateContext(CVxGraphParamSet* paramSet)
{
    if (!paramSet)
        return nullptr;
    // The key is a bare address, so a parameter set must not be destroyed and another made at its
    // address while this set lives: the new node would get the old one's context.
    const auto stored = m_contexts.find(paramSet);
    if (stored != m_contexts.end())
        return stored->second.get();

    const CVxString effectName = paramSet->EffectName();
    bool failed = false;
    // A null result has two meanings: with the flag still false there is merely no context to use,
    // and only a true flag stops the node here.
    CVxComPtr<IVxEffectContext> effectContext = CreateEffectContext(GetGraphEffectBuiltinName(effectName), &failed);
    if (failed)
        return nullptr;

    std::unique_ptr<CVxGraphEffectInstanceContext> made;
    // A plug-in node needs an effect context to hand its instance to; a plain node is stored even
    // with a null one.
    if (!IsPluginGraphEffectName(effectName))
        made = std::make_unique<CVxGraphEffectInstanceContext>(paramSet, std::move(effectContext), m_variables);
    else if (effectContext)
        made = CreatePluginGraphEffectInstanceContext(paramSet, effectContext.get(), m_variables.get());
    if (!made)
        return nullptr;
    // Taken before the move, which leaves the unique pointer empty.
    CVxGraphEffectInstanceContext* context = made.get();
    m_contexts.emplace(paramSet, std::move(made));
    return context;
}

CVxComPtr<IVxEffectContext> CVxGraphEffectInstanceContextSet::CreateEffectContext(
    const CVxByteArray& builtinName, bool* failed)
{
    if (builtinName.isEmpty())
        return nullptr;
    IVxEffectDescriptor* provided = nullptr;
    m_descriptorProvider(builtinName, &provided);
    // Takes over the reference the provider gave, so each return below releases it.
    const CVxComPtr<IVxEffectDescriptor> descriptor(provided);
    if (!descriptor)
        return nullptr;
    SVxEffectInfo info;
    descriptor->GetEffectInfo(&info);
    if (!(info.flags & VxVideoEffectUsesContext))
        return nullptr;
    IVxEffectContext* created = nullptr;
    descriptor->CreateEffectContext(m_createContextFlag, &created);
    *failed = !created;
    return CVxComPtr<IVxEffectContext>(created);
}

void CVxGraphEffectInstanceContextSet::ForEachEffectContext(const std::function<void(IVxEffectContext*)>& call)
{
    for (const auto& entry : m_contexts) {
        if (IVxEffectContext* effectContext = entry.second->effectContext())
            call(effectContext);
    }
}

void CVxGraphEffectInstanceContextSet::Notify(void* argument1, void* argument2, void* argument3)
{
    ForEachEffectContext([&](IVxEffectContext* context) { context->Reset(argument1, argument2, argument3); });
}

void CVxGraphEffectInstanceContextSet::Cleanup(void* argument1, void* argument2, void* argument3)
{
    ForEachEffectContext([&](IVxEffectContext* context) { context->Cleanup(argument1, argument2, argument3); });
}

void CVxGraphEffectInstanceContextSet::ReleaseCachedResources(void* argument1, void* argument2, void* argument3)
{
    ForEachEffectContext(
        [&](IVxEffectContext* context) { context->ReleaseCachedResources(argument1, argument2, argument3); });
}

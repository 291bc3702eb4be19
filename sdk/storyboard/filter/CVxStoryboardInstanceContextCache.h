#pragma once

#include "CVxByteArray.h"
#include "CVxExpressionVarCtx.h"
#include "CVxStoryboardEffectInstanceContext.h"
#include "IVxEffectDescriptor.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

// The instance contexts of the filter elements of one storyboard effect context: made on the first
// call that needs one and kept, with the effect contexts of their wrapped effects, until the cache
// goes with its effect context.
//
// Threads: the storyboard effect context and the rendering thread share it; every lookup, insertion,
// broadcast and the destruction take its mutex. The instance contexts themselves are not locked.
class CVxStoryboardInstanceContextCache {
public:
    // The built-in descriptor of an internal effect name into *out (null when there is none), with a
    // new reference; the storyboard effect context answers it from its own descriptor's sub-effects.
    using DescriptorByName = std::function<void(const CVxByteArray& name, IVxEffectDescriptor** out)>;
    // The context of a "plugin:" element over the effect context of "plugin video fx".
    using PluginContextFactory = std::function<std::unique_ptr<CVxStoryboardEffectInstanceContext>(
        CVxStoryboardParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx* varContext)>;

    // Takes a reference on the variables. Plug-in elements get their contexts from makePluginContext
    // (the plug-in host's, CreatePluginInstanceContext, unless a test stands in).
    CVxStoryboardInstanceContextCache(bool contextFlag, DescriptorByName descriptorByName,
        CVxExpressionVarCtx* varContext, PluginContextFactory makePluginContext = nullptr);
    ~CVxStoryboardInstanceContextCache();
    CVxStoryboardInstanceContextCache(const CVxStoryboardInstanceContextCache&) = delete;
    CVxStoryboardInstanceContextCache& operator=(const CVxStoryboardInstanceContextCache&) = delete;

    // The element's context, made with the effect context its wrapped effect asks for. Null, and
    // nothing kept, when that effect context or the plug-in parts cannot be made; the next call
    // tries again.
    CVxStoryboardEffectInstanceContext* GetInstanceContext(CVxStoryboardParamSet* paramSet);

    // The broadcasts of the storyboard effect context's handlers to the kept effect contexts: the
    // use starts over, ends, or drops what can be rebuilt.
    void NotifyEffectContexts(void* argument1, void* argument2, void* argument3);
    void FinishEffectContexts();
    void FlushEffectContexts();

    std::size_t Size() const;

private:
    template <typename Call> void forEachEffectContext(Call call);

    const bool m_contextFlag;
    const DescriptorByName m_descriptorByName;
    const PluginContextFactory m_makePluginContext;
    const CVxRefPtr<CVxExpressionVarCtx> m_varContext;
    mutable std::mutex m_mutex;
    std::unordered_map<CVxStoryboardParamSet*, std::unique_ptr<CVxStoryboardEffectInstanceContext>> m_contexts;
};

// The context of a "plugin:" element, over the instance that the plug-in host makes for it; null
// without a host, a plug-in of the element's identifier, or a plug-in effect context to run it.
std::unique_ptr<CVxStoryboardEffectInstanceContext> CreatePluginInstanceContext(
    CVxStoryboardParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx* varContext);

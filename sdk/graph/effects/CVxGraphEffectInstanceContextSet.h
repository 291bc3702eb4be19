#pragma once

#include "CVxByteArray.h"
#include "CVxExpressionVarCtx.h"
#include "CVxGraphEffectInstanceContext.h"

#include <functional>
#include <memory>
#include <unordered_map>

class CVxGraphParamSet;
class IVxEffectDescriptor;

// The instance contexts of one renderer context's effect nodes, made on a node's first render
// request and kept until the set goes, which is when the graph is reloaded or the renderer context
// ends. Used by the rendering thread only.
class CVxGraphEffectInstanceContextSet {
public:
    // Gives the renderer's sub-effect descriptor of an internal effect name, one reference held,
    // or leaves the out null.
    using DescriptorProvider = std::function<void(const CVxByteArray& name, IVxEffectDescriptor** out)>;

    CVxGraphEffectInstanceContextSet(
        bool createContextFlag, DescriptorProvider descriptorProvider, CVxRefPtr<CVxExpressionVarCtx> variables);
    ~CVxGraphEffectInstanceContextSet();
    CVxGraphEffectInstanceContextSet(const CVxGraphEffectInstanceContextSet&) = delete;
    CVxGraphEffectInstanceContextSet& operator=(const CVxGraphEffectInstanceContextSet&) = delete;

    // Null when the node's effect needs a context that cannot be made, or the node is a plug-in node
    // whose plug-in instance cannot be made; nothing is stored then, so the next request tries again.
    CVxGraphEffectInstanceContext* GetOrCreateContext(CVxGraphParamSet* paramSet);

    // The effect-context hooks, passed to every stored context that has an effect context.
    void Notify(void* argument1, void* argument2, void* argument3);
    void Cleanup(void* argument1, void* argument2, void* argument3);
    void ReleaseCachedResources(void* argument1, void* argument2, void* argument3);

private:
    CVxComPtr<IVxEffectContext> CreateEffectContext(const CVxByteArray& builtinName, bool* failed);
    void ForEachEffectContext(const std::function<void(IVxEffectContext*)>& call);

    bool m_createContextFlag;
    DescriptorProvider m_descriptorProvider;
    CVxRefPtr<CVxExpressionVarCtx> m_variables;
    std::unordered_map<CVxGraphParamSet*, std::unique_ptr<CVxGraphEffectInstanceContext>> m_contexts;
};

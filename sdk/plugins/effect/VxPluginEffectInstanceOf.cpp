/*
 * Asks the effect context for the plug-in interface and takes the instance out, with null as the
 * answer when either is absent.
 */
#include "VxPluginEffectInstanceOf.h"

#include "IVxPluginVideoEffectContext.h"

CVxRefPtr<CPluxVideoEffectInstance> VxPluginEffectInstanceOf(IVxEffectContext* context)
{
    CVxComPtr<IVxPluginVideoEffectContext> pluginContext;
    if (!context
        || context->QueryInterface(IID_IVxPluginVideoEffectContext, reinterpret_cast<void**>(&pluginContext))
            != VxResultSuccess
        || !pluginContext)
        return {};
    CPluxVideoEffectInstance* instance = nullptr;
    pluginContext->GetEffectInstance(&instance);
    // GetEffectInstance already added the count that the returned pointer owns.
    return CVxRefPtr<CPluxVideoEffectInstance>(instance);
}

#pragma once

#include "CPluxVideoEffectInstance.h"
#include "CVxGraphEffectInstanceContext.h"
#include "CVxPluginGraphEffectCallback.h"

#include <memory>

// A plug-in node's instance context: the node's live plug-in instance, which the "plugin video fx"
// effect context renders, and the answers to the instance's parameter requests.
class CVxPluginGraphEffectInstanceContext : public CVxGraphEffectInstanceContext {
public:
    CVxPluginGraphEffectInstanceContext(CVxGraphParamSet* paramSet, CVxComPtr<IVxEffectContext> effectContext,
        CVxRefPtr<CVxExpressionVarCtx> variables, CVxRefPtr<CPluxVideoEffectInstance> instance,
        CVxRefPtr<CVxPluginGraphEffectCallback> callback);
    ~CVxPluginGraphEffectInstanceContext() override;

    CPluxVideoEffectInstance* instance() const { return m_instance.get(); }

    // The graph's value of a parameter the plug-in declared, through outputs as its type needs
    // (CPluxVideoEffectInstanceCallback); false for names the plug-in did not declare (with a
    // warning), for integer and choice parameters and for missing output pointers. A string stays
    // valid until the next string request on the same thread.
    bool GetParamValue(const CVxByteArray& name, double time, void* const outputs[4]);

private:
    CVxRefPtr<CPluxVideoEffectInstance> m_instance;
    CVxRefPtr<CVxPluginGraphEffectCallback> m_callback;
};

// The context of a "plugin:<id>" node whose plug-in instance is made for it and handed to the
// effect context; null without a plug-in host, for an unknown plug-in, a refused instance or an
// effect context that takes no plug-in instance.
std::unique_ptr<CVxPluginGraphEffectInstanceContext> CreatePluginGraphEffectInstanceContext(
    CVxGraphParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx* variables);

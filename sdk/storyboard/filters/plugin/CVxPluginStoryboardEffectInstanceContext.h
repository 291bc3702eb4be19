#pragma once

#include "CPluxParameterSetDescriptor.h"
#include "CVxStoryboardEffectInstanceContext.h"

#include <unordered_map>

// The instance context of a "plugin:" element: besides the element's values, the parameters of its
// plug-in, through which the running plug-in instance asks for a value at a time. The texts it
// answers stay valid until the same parameter is asked for again on this context, so a plug-in may
// read several string parameters in one render. Used by the rendering thread.
class CVxPluginStoryboardEffectInstanceContext : public CVxStoryboardEffectInstanceContext {
public:
    // The parameters belong to the host's plug-in record, which outlives the context.
    CVxPluginStoryboardEffectInstanceContext(CVxStoryboardParamSet* paramSet, IVxEffectContext* effectContext,
        CVxExpressionVarCtx* varContext, const CVxByteArray& pluginIdentifier,
        const CPluxParameterSetDescriptor* parameters);

    // Doubles into *outputs[0]; booleans as a 32-bit 0 or 1; colours as four doubles, true only
    // when all four outputs are given; strings as a pointer to UTF-8 text. False, with a warning,
    // for a name the plug-in does not declare, and for types the storyboard does not answer.
    bool GetParamValue(const char* name, double time, void* const outputs[4]);

private:
    CVxByteArray m_pluginIdentifier;
    const CPluxParameterSetDescriptor* m_parameters;
    std::unordered_map<CVxByteArray, CVxByteArray> m_texts;
};

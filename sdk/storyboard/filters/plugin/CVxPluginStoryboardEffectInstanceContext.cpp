#include "CVxPluginStoryboardEffectInstanceContext.h"

#include "CVxMessageLogger.h"

#include <cstdint>

CVxPluginStoryboardEffectInstanceContext::CVxPluginStoryboardEffectInstanceContext(CVxStoryboardParamSet* paramSet,
    IVxEffectContext* effectContext, CVxExpressionVarCtx* varContext, const CVxByteArray& pluginIdentifier,
    const CPluxParameterSetDescriptor* parameters)
    : CVxStoryboardEffectInstanceContext(paramSet, effectContext, varContext)
    , m_pluginIdentifier(pluginIdentifier)
    , m_parameters(parameters)
{
}

bool CVxPluginStoryboardEffectInstanceContext::GetParamValue(const char* name, double time, void* const outputs[4])
{
    const CVxByteArray bytes(name ? name : "");
    const CPluxParameterDescriptor* parameter = m_parameters ? m_parameters->parameterByName(bytes) : nullptr;
    if (!parameter) {
        CVxMessageLogger().warning() << "Unknown parameter '" << bytes.constData() << "' in plugin '"
                                     << m_pluginIdentifier.constData() << "'";
        return false;
    }
    const CVxString storyboardName = CVxString::fromLatin1(bytes);
    switch (parameter->type()) {
    case kPluxParamDouble:
        if (!outputs[0])
            return false;
        *static_cast<double*>(outputs[0]) = GetFloat(storyboardName, time);
        return true;
    case kPluxParamBoolean:
        if (!outputs[0])
            return false;
        *static_cast<std::int32_t*>(outputs[0]) = GetBool(storyboardName) ? 1 : 0;
        return true;
    case kPluxParamColor: {
        const SVxColor color = GetColor(storyboardName);
        const double components[4] = { color.red, color.green, color.blue, color.alpha };
        for (int i = 0; i < 4; ++i) {
            if (!outputs[i])
                return false;
            *static_cast<double*>(outputs[i]) = components[i];
        }
        return true;
    }
    case kPluxParamString: {
        if (!outputs[0])
            return false;
        CVxByteArray& text = m_texts[bytes];
        text = GetString(storyboardName, time).toUtf8();
        *static_cast<const char**>(outputs[0]) = text.constData();
        return true;
    }
    default:
        return false;
    }
}

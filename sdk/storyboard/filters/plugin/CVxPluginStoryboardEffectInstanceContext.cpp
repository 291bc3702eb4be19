#include "CVxPluginStoryboardEffectInstanceContext.h"

#include "CVxMessageLogger.h"
#include "VxAnswerPluginParamRequest.h"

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
    const SVxPluginParamSource source {
        [this](const CVxString& param, double at) { return GetFloat(param, at); },
        [this](const CVxString& param) { return GetBool(param); },
        [this](const CVxString& param) { return GetColor(param); },
        [&](const CVxString& param, double at) {
            CVxByteArray& text = m_texts[bytes];
            text = GetString(param, at).toUtf8();
            return text.constData();
        },
    };
    return AnswerPluginParamRequest(parameter->type(), CVxString::fromLatin1(bytes), time, source, outputs);
}

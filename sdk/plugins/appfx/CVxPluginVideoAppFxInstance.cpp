#include "CVxPluginVideoAppFxInstance.h"

#include "CPluxHost.h"
#include "CVxMessageLogger.h"
#include "IVxEffectContext.h"
#include "IVxPluginVideoEffectContext.h"

namespace {

// The text a string request answered last on this thread, kept for the plug-in to read.
thread_local CVxByteArray pluginAppFxThreadText;

template <typename T> bool writePluginAppFxOutput(void* output, T value)
{
    if (!output)
        return false;
    *static_cast<T*>(output) = value;
    return true;
}

} // namespace

CVxPluginVideoAppFxInstance::CVxPluginVideoAppFxInstance(const CVxAppFxDesc* descriptor,
    CVxRefPtr<CPluxVideoEffectInstance> pluginInstance, CVxRefPtr<CVxPluginVideoAppFxCallback> callback)
    : CVxAppFxInstance(descriptor)
    , m_pluginInstance(std::move(pluginInstance))
    , m_callback(std::move(callback))
{
    m_callback->setInstance(this);
}

// The plug-in instance may live on in a context the engine renders with, which releases it when it
// closes; from now on its requests answer false. One never handed to a context goes here.
CVxPluginVideoAppFxInstance::~CVxPluginVideoAppFxInstance()
{
    m_callback->setInstance(nullptr);
    CPluxHost* host = CPluxHost::instance();
    if (host && !m_handedToContext)
        host->releaseEffectInstance(m_pluginInstance.get());
}

void CVxPluginVideoAppFxInstance::attachToEffectContext(IVxEffectContext* context)
{
    CVxComPtr<IVxPluginVideoEffectContext> pluginContext;
    if (context
        && context->QueryInterface(IID_IVxPluginVideoEffectContext, reinterpret_cast<void**>(&pluginContext))
            == VxResultSuccess
        && pluginContext) {
        pluginContext->SetEffectInstance(m_pluginInstance.get());
        m_handedToContext = true;
    }
}

bool CVxPluginVideoAppFxInstance::getParamValue(
    const char* name, double time, void* const outputs[CPluxVideoEffectInstanceCallback::kMaxOutputs])
{
    const CPluxParameterInstance* parameter = m_pluginInstance->parameterSet()->parameterByName(CVxByteArray(name));
    if (!parameter) {
        CVxMessageLogger().warning(
            "Unknown parameter '%s' in plugin '%s'", name, m_pluginInstance->descriptor()->record()->identifier);
        return false;
    }
    if (CVxByteArray(name) == "Progress")
        return writePluginAppFxOutput(outputs[0], m_pluginInstance->getProgress());
    const std::int64_t at = std::int64_t(time * 1000);
    switch (parameter->descriptor()->type()) {
    case kPluxParamInteger:
    case kPluxParamMenu:
        return writePluginAppFxOutput(outputs[0], std::int32_t(getIntParamAtTime(name, at)));
    case kPluxParamDouble:
        return writePluginAppFxOutput(outputs[0], getFloatParamAtTime(name, at));
    case kPluxParamBoolean:
        return writePluginAppFxOutput(outputs[0], std::int32_t(getBoolParamAtTime(name, at) ? 1 : 0));
    case kPluxParamColor: {
        float rgba[4] = {};
        getColorParamAtTime(name, at, rgba);
        for (std::size_t c = 0; c < 4; ++c) {
            if (!writePluginAppFxOutput(outputs[c], double(rgba[c])))
                return false;
        }
        return true;
    }
    case kPluxParamString:
        if (!outputs[0])
            return false;
        pluginAppFxThreadText = getStringParamAtTime(name, at).toUtf8();
        *static_cast<const char**>(outputs[0]) = pluginAppFxThreadText.constData();
        return true;
    default:
        return false;
    }
}

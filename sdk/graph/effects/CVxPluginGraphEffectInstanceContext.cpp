/*
 * Makes the plug-in instance behind a plug-in node and answers its parameter requests from the
 * node's graph values. The factory at the end finds the plug-in, makes its instance with a
 * callback, gives the instance to the effect context, and only then builds the object that
 * attaches itself to the callback. Later requests come through that callback to GetParamValue,
 * which answers them by the parameter's declared type.
 */
#include "CVxPluginGraphEffectInstanceContext.h"

#include "CPluxHost.h"
#include "CPluxParameterSetInstance.h"
#include "CVxGraphParamSet.h"
#include "CVxMessageLogger.h"
#include "IVxPluginVideoEffectContext.h"
#include "VxAnswerPluginParamRequest.h"

namespace {

constexpr int kPluginGraphPrefixLength = 7; // "plugin:"

// The plug-in copies the text before its next request on the thread.
const char* pluginGraphThreadText(const CVxString& text)
{
    // One buffer per thread keeps the bytes alive after the return; the next call on the same
    // thread overwrites them, so only the latest pointer may be read.
    thread_local CVxByteArray buffer;
    buffer = text.toUtf8();
    return buffer.constData();
}

} // namespace

CVxPluginGraphEffectInstanceContext::CVxPluginGraphEffectInstanceContext(CVxGraphParamSet* paramSet,
    CVxComPtr<IVxEffectContext> effectContext, CVxRefPtr<CVxExpressionVarCtx> variables,
    CVxRefPtr<CPluxVideoEffectInstance> instance, CVxRefPtr<CVxPluginGraphEffectCallback> callback)
    : CVxGraphEffectInstanceContext(paramSet, std::move(effectContext), std::move(variables))
    , m_instance(std::move(instance))
    , m_callback(std::move(callback))
{
    // Until here the callback answers false, even to a request made while the instance is being
    // created.
    m_callback->SetContext(this);
}

CVxPluginGraphEffectInstanceContext::~CVxPluginGraphEffectInstanceContext()
{
    // Detached first, so that nothing the instance asks while being released, or later if another
    // holder keeps it, reaches this object.
    m_callback->SetContext(nullptr);
    m_instance.reset();
}

bool CVxPluginGraphEffectInstanceContext::GetParamValue(const CVxByteArray& name, double time, void* const outputs[4])
{
    CPluxParameterInstance* parameter = m_instance->parameterSet()->parameterByName(name);
    if (!parameter) {
        CVxMessageLogger().warning("Unknown parameter '%s' in plugin '%s'", name.constData(),
            paramSet()->EffectName().mid(kPluginGraphPrefixLength).toLatin1().constData());
        // The outputs are left untouched.
        return false;
    }
    const SVxPluginParamSource source {
        [this](const CVxString& param, double at) { return GetFloat(param, at); },
        [this](const CVxString& param) { return GetBoolean(param); },
        [this](const CVxString& param) { return GetColor(param); },
        [this](const CVxString& param, double at) { return pluginGraphThreadText(GetString(param, at)); },
    };
    return AnswerPluginParamRequest(
        parameter->descriptor()->type(), CVxString::fromLatin1(name), time, source, outputs);
}

std::unique_ptr<CVxPluginGraphEffectInstanceContext> CreatePluginGraphEffectInstanceContext(
    CVxGraphParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx* variables)
{
    CPluxHost* host = CPluxHost::instance();
    if (!host)
        return nullptr;
    CVxRefPtr<CVxPluginGraphEffectCallback> callback(new CVxPluginGraphEffectCallback);
    // Cuts off the seven-character prefix: "plugin:Glow" is looked up as "Glow".
    SPluxPluginEntry* plugin = host->findPlugin(paramSet->EffectName().mid(kPluginGraphPrefixLength).toLatin1());
    if (!plugin)
        return nullptr;
    CVxRefPtr<CPluxVideoEffectInstance> instance
        = host->createEffectInstance(plugin, kPluxRenderContextOpenGL, callback.get());
    if (!instance)
        return nullptr;
    IVxPluginVideoEffectContext* pluginContext = nullptr;
    // Success is judged by the pointer, which starts out null, not by the returned code.
    effectContext->QueryInterface(IID_IVxPluginVideoEffectContext, reinterpret_cast<void**>(&pluginContext));
    const CVxComPtr<IVxPluginVideoEffectContext> heldPluginContext(pluginContext);
    if (!heldPluginContext)
        return nullptr;
    // Comes after the last failure return, so an attempt that gives up above leaves the effect
    // context without the new instance.
    heldPluginContext->SetEffectInstance(instance.get());
    return std::make_unique<CVxPluginGraphEffectInstanceContext>(paramSet, VxComRetain(effectContext),
        VxShareRef(variables), std::move(instance), std::move(callback));
}

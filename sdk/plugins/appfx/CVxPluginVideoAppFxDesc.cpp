#include "CVxPluginVideoAppFxDesc.h"

#include "CPluxHost.h"
#include "CVxMessageLogger.h"
#include "CVxPluginVideoAppFxInstance.h"
#include "SPluxPluginEntry.h"
#include "VxPluxHostSuites.h"
#include "VxReadPluginParamDef.h"

namespace {

constexpr std::int32_t kPluginAppFxFirstParamId = -1000000;

} // namespace

CVxPluginVideoAppFxDesc::CVxPluginVideoAppFxDesc(SPluxPluginEntry* plugin)
    : m_plugin(plugin)
    , m_identifier(plugin->record->identifier)
    , m_name(CVxByteArray("plugin:").append(m_identifier))
{
}

bool CVxPluginVideoAppFxDesc::isTransition() const
{
    return m_plugin->descriptor->kind() == kPluxEffectTransition;
}

bool CVxPluginVideoAppFxDesc::declarePluginParams(IVxEffectDescriptor* builtin)
{
    if (!initFromBuiltinDescriptor(builtin) || !CPluxHost::instance())
        return false;
    const CPluxParameterSetDescriptor* parameters = m_plugin->descriptor->parameterSet();
    for (std::uint32_t index = 0; index < parameters->parameterCount(); ++index) {
        if (!declarePluginParam(index))
            return false;
    }
    return true;
}

bool CVxPluginVideoAppFxDesc::declarePluginParam(std::uint32_t index)
{
    CPluxParameterDescriptor* parameter = m_plugin->descriptor->parameterSet()->parameterAt(index);
    PluxPropertySetHandle properties = parameter->properties()->handle();
    SVxEffectParamDef def;
    def.id = kPluginAppFxFirstParamId - std::int32_t(index);
    if (parameter->type() != kPluxParamMenu)
        return ReadPluginParamDef(properties, parameter->type(), &def) && declareParamFromDef(parameter->name(), def);

    std::int32_t count = 0;
    std::int32_t defaultIndex = 0;
    if (pluxGetPropertyCount(properties, kPluxPropParamMenuItems, &count) != kPluxResultOk
        || pluxGetIntProperty(properties, kPluxPropParamDefault, 0, &defaultIndex) != kPluxResultOk)
        return false;
    if (count <= 0) {
        CVxMessageLogger().error("Plugin menu paramter '%s' has no menu items!", parameter->name().constData());
        return false;
    }
    if (defaultIndex < 0 || defaultIndex >= count) {
        CVxMessageLogger().error(
            "Plugin menu paramter '%s' has invalid default menu item!", parameter->name().constData());
        return false;
    }
    std::vector<const char*> texts(std::size_t(count), nullptr);
    if (pluxGetStringPropertyArray(properties, kPluxPropParamMenuItems, count, texts.data()) != kPluxResultOk)
        return false;
    std::vector<CVxByteArray> items;
    for (const char* text : texts)
        items.emplace_back(text ? text : "");
    def.type = VxParamTypeMenu;
    def.menuDefault = std::uint32_t(defaultIndex);
    def.menuItemCount = std::uint32_t(count);
    return declareMenuParamFromDef(parameter->name(), def, items);
}

CVxRefPtr<CVxAppFxInstance> CVxPluginVideoAppFxDesc::createInstance() const
{
    CPluxHost* host = CPluxHost::instance();
    if (!host)
        return {};
    SPluxPluginEntry* plugin = host->findPlugin(m_identifier);
    if (!plugin)
        return {};
    CVxRefPtr<CVxPluginVideoAppFxCallback> callback(new CVxPluginVideoAppFxCallback);
    CVxRefPtr<CPluxVideoEffectInstance> pluginInstance
        = host->createEffectInstance(plugin, kPluxRenderContextOpenGL, callback.get());
    if (!pluginInstance)
        return {};
    return CVxRefPtr<CVxAppFxInstance>(new CVxPluginVideoAppFxInstance(this, std::move(pluginInstance), callback));
}

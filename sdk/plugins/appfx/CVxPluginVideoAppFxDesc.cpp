#include "CVxPluginVideoAppFxDesc.h"

#include "CPluxHost.h"
#include "CVxMessageLogger.h"
#include "CVxPluginVideoAppFxInstance.h"
#include "SPluxPluginEntry.h"
#include "VxPluxHostSuites.h"

namespace {

constexpr std::int32_t kPluginAppFxFirstParamId = -1000000;

// The application definition of one plug-in parameter, read from its properties; false when a
// read fails.
bool pluginAppFxParamDef(PluxPropertySetHandle properties, std::int32_t type, SVxEffectParamDef* def)
{
    switch (type) {
    case kPluxParamInteger:
        def->type = VxParamTypeInt;
        return pluxGetIntProperty(properties, kPluxPropParamDefault, 0, &def->intDefault) == kPluxResultOk
            && pluxGetIntProperty(properties, kPluxPropParamMin, 0, &def->intMinimum) == kPluxResultOk
            && pluxGetIntProperty(properties, kPluxPropParamMax, 0, &def->intMaximum) == kPluxResultOk;
    case kPluxParamDouble:
        def->type = VxParamTypeFloat;
        return pluxGetDoubleProperty(properties, kPluxPropParamDefault, 0, &def->floatDefault) == kPluxResultOk
            && pluxGetDoubleProperty(properties, kPluxPropParamMin, 0, &def->floatMinimum) == kPluxResultOk
            && pluxGetDoubleProperty(properties, kPluxPropParamMax, 0, &def->floatMaximum) == kPluxResultOk;
    case kPluxParamBoolean: {
        std::int32_t value = 0;
        def->type = VxParamTypeBoolean;
        if (pluxGetIntProperty(properties, kPluxPropParamDefault, 0, &value) != kPluxResultOk)
            return false;
        def->booleanDefault = value != 0;
        return true;
    }
    case kPluxParamColor: {
        double rgba[4] = {};
        def->type = VxParamTypeColor;
        if (pluxGetDoublePropertyArray(properties, kPluxPropParamDefault, 4, rgba) != kPluxResultOk)
            return false;
        for (int c = 0; c < 4; ++c)
            def->vectorDefault[c] = float(rgba[c]);
        return true;
    }
    case kPluxParamString: {
        const char* text = nullptr;
        std::int32_t kind = 0;
        def->type = VxParamTypeString;
        if (pluxGetStringProperty(properties, kPluxPropParamDefault, 0, &text) != kPluxResultOk
            || pluxGetIntProperty(properties, kPluxPropParamStringKind, 0, &kind) != kPluxResultOk)
            return false;
        def->defaultString = CVxString::fromUtf8(text ? text : "");
        def->stringKind = kind >= 1 && kind <= 4 ? kind : 0;
        return true;
    }
    default:
        return false;
    }
}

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
        return pluginAppFxParamDef(properties, parameter->type(), &def) && declareParamFromDef(parameter->name(), def);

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

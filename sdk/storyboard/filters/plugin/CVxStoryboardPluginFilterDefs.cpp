#include "CVxStoryboardPluginFilterDefs.h"

#include "CPluxHost.h"
#include "CVxStoryboardParamRegistry.h"
#include "VxPluxHostSuites.h"

#include <array>

namespace {

// A property as the plug-in left it, through the host's getters; false when the read fails.
bool pluginDefsReadInt(CPluxParameterDescriptor& parameter, std::int32_t id, std::int32_t* out)
{
    return pluxGetIntProperty(parameter.properties()->handle(), id, 0, out) == kPluxResultOk;
}

bool pluginDefsReadDouble(CPluxParameterDescriptor& parameter, std::int32_t id, double* out)
{
    return pluxGetDoubleProperty(parameter.properties()->handle(), id, 0, out) == kPluxResultOk;
}

// The default, minimum and maximum of a numeric parameter as doubles, whether the plug-in keeps
// integers or doubles.
template <typename Number> bool pluginDefsReadRange(CPluxParameterDescriptor& parameter, std::array<double, 3>* range)
{
    const std::int32_t ids[3] = { kPluxPropParamDefault, kPluxPropParamMin, kPluxPropParamMax };
    for (int i = 0; i < 3; ++i) {
        Number value {};
        bool read = false;
        if constexpr (std::is_same_v<Number, double>)
            read = pluginDefsReadDouble(parameter, ids[i], &value);
        else
            read = pluginDefsReadInt(parameter, ids[i], &value);
        if (!read)
            return false;
        (*range)[std::size_t(i)] = double(value);
    }
    return true;
}

// The name bytes up to the first zero byte, as Latin-1.
CVxString nameOf(const CVxByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return CVxString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

// Registries built from start-up on declare the host's filter plug-ins.
struct SInstallation {
    SInstallation() { VxInstallStoryboardPluginFilterDefs(&defs); }
    ~SInstallation()
    {
        if (VxStoryboardPluginFilterDefs() == &defs)
            VxInstallStoryboardPluginFilterDefs(nullptr);
    }
    CVxStoryboardPluginFilterDefs defs;
};
const SInstallation kPluginFilterDefsInstallation;

} // namespace

void CVxStoryboardPluginFilterDefs::AddPluginFilterDefs(CVxStoryboardParamRegistry& registry)
{
    CPluxHost* host = CPluxHost::instance();
    if (!host)
        return;
    for (std::uint32_t i = 0; i < host->pluginCount(); ++i) {
        const SPluxPluginEntry* plugin = host->pluginAt(i);
        if (plugin->descriptor->kind() != kPluxEffectFilter)
            continue;
        auto definition = std::make_unique<CVxStoryboardEffectDef>(CVxStoryboardEffectDef::kPluginIndex,
            VxStoryboardFilter, CVxString("plugin:") + CVxString::fromLatin1(plugin->record->identifier), false);
        DeclarePluginParams(*definition, *plugin->descriptor->parameterSet());
        registry.RegisterEffectDef(std::move(definition));
    }
}

void CVxStoryboardPluginFilterDefs::DeclarePluginParams(
    CVxStoryboardEffectDef& definition, const CPluxParameterSetDescriptor& parameters)
{
    for (std::uint32_t i = 0; i < parameters.parameterCount(); ++i) {
        CPluxParameterDescriptor& parameter = *parameters.parameterAt(i);
        const CVxString name = nameOf(parameter.name());
        std::array<double, 3> range {};
        switch (parameter.type()) {
        case kPluxParamInteger:
            if (pluginDefsReadRange<std::int32_t>(parameter, &range))
                definition.DeclareFloatParam(name, range[0], range[1], range[2]);
            break;
        case kPluxParamDouble:
            if (pluginDefsReadRange<double>(parameter, &range))
                definition.DeclareFloatParam(name, range[0], range[1], range[2]);
            break;
        case kPluxParamBoolean: {
            std::int32_t value = 0;
            if (pluginDefsReadInt(parameter, kPluxPropParamDefault, &value))
                definition.DeclareBooleanParam(name, value != 0);
            break;
        }
        case kPluxParamColor: {
            double rgba[4] = {};
            if (pluxGetDoublePropertyArray(parameter.properties()->handle(), kPluxPropParamDefault, 4, rgba)
                == kPluxResultOk)
                definition.DeclareColorParam(
                    name, SVxColor { float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3]) });
            break;
        }
        case kPluxParamString: {
            const char* text = nullptr;
            std::int32_t kind = 0;
            if (pluxGetStringProperty(parameter.properties()->handle(), kPluxPropParamDefault, 0, &text) != kPluxResultOk)
                break;
            const CVxString value = CVxString::fromUtf8(text);
            if (pluginDefsReadInt(parameter, kPluxPropParamStringKind, &kind))
                definition.DeclareStringParam(name, kind >= 1 && kind <= 4 ? kind : 0, value);
            break;
        }
        default:
            break;
        }
    }
}

#include "CVxStoryboardPluginFilterDefs.h"

#include "CPluxHost.h"
#include "CVxStoryboardParamRegistry.h"

namespace {

// The properties of a numeric parameter as doubles, whether the plug-in keeps integers or doubles.
template <typename Number>
bool readRange(const CPluxPropertySet& properties, double* defaultValue, double* minimum, double* maximum)
{
    Number values[3] {};
    const std::int32_t ids[3]
        = { CPluxPropertySet::DefaultValue, CPluxPropertySet::MinimumValue, CPluxPropertySet::MaximumValue };
    for (int i = 0; i < 3; ++i) {
        std::int32_t failed = 0;
        if constexpr (std::is_same_v<Number, double>)
            failed = properties.getDouble(ids[i], &values[i]);
        else
            failed = properties.getInt(ids[i], &values[i]);
        if (failed)
            return false;
    }
    *defaultValue = double(values[0]);
    *minimum = double(values[1]);
    *maximum = double(values[2]);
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
        if (plugin->kind != PluxPluginFilter)
            continue;
        auto definition = std::make_unique<CVxStoryboardEffectDef>(CVxStoryboardEffectDef::kPluginIndex,
            VxStoryboardFilter, CVxString("plugin:") + CVxString::fromLatin1(plugin->identifier), false);
        DeclarePluginParams(*definition, plugin->parameters);
        registry.RegisterEffectDef(std::move(definition));
    }
}

void CVxStoryboardPluginFilterDefs::DeclarePluginParams(
    CVxStoryboardEffectDef& definition, const CPluxParameterSetDescriptor& parameters)
{
    for (std::uint32_t i = 0; i < parameters.count(); ++i) {
        const SPluxParameterDescriptor& parameter = parameters.parameterAt(i);
        const CVxString name = nameOf(parameter.name);
        const CPluxPropertySet& properties = parameter.properties;
        double defaultValue = 0, minimum = 0, maximum = 0;
        switch (parameter.type) {
        case PluxParameterInteger:
            if (readRange<std::int32_t>(properties, &defaultValue, &minimum, &maximum))
                definition.DeclareFloatParam(name, defaultValue, minimum, maximum);
            break;
        case PluxParameterDouble:
            if (readRange<double>(properties, &defaultValue, &minimum, &maximum))
                definition.DeclareFloatParam(name, defaultValue, minimum, maximum);
            break;
        case PluxParameterBoolean: {
            std::int32_t value = 0;
            if (properties.getInt(CPluxPropertySet::DefaultValue, &value) == 0)
                definition.DeclareBooleanParam(name, value != 0);
            break;
        }
        case PluxParameterRgba: {
            std::array<double, 4> rgba {};
            if (properties.getDoubles(CPluxPropertySet::DefaultValue, &rgba) == 0)
                definition.DeclareColorParam(
                    name, SVxColor { float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3]) });
            break;
        }
        case PluxParameterString: {
            CVxByteArray text;
            std::int32_t kind = 0;
            if (properties.getString(CPluxPropertySet::DefaultValue, &text) == 0
                && properties.getInt(CPluxPropertySet::StringKind, &kind) == 0)
                definition.DeclareStringParam(
                    name, kind >= 1 && kind <= 4 ? kind : 0, CVxString::fromUtf8(text.constData(), text.size()));
            break;
        }
        default:
            break;
        }
    }
}

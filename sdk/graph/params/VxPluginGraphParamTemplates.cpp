/*
 * Turns plug-in parameters into graph parameter definitions and registers one template for each
 * filter plug-in of the host. RegisterPluginTemplates walks the plug-ins, builds a template and
 * lets AddPluginParamDefs fill it; that passes each parameter to a file-local helper, which reads
 * the properties and picks the add call by type. Without a host both do nothing.
 */
#include "CPluxHost.h"
#include "CVxGraphParamRegistry.h"
#include "SPluxPluginEntry.h"
#include "VxPluginGraphParamDefs.h"
#include "VxReadPluginParamDef.h"

namespace {

// Plug-in types with a graph definition; a choice has none.
void addPluginGraphParamDef(CVxGraphParamTemplate* graphTemplate, CPluxParameterDescriptor* parameter)
{
    const CVxString name = CVxString::fromLatin1(parameter->name().constData());
    SVxParamDef def;
    // The menu test stands before the read, so the properties of a choice are never asked for.
    if (name.isEmpty() || parameter->type() == kPluxParamMenu
        || !ReadPluginParamDef(parameter->properties()->handle(), parameter->type(), &def))
        return;
    switch (def.type) {
    case VxParamTypeInt:
        // An integer is added as a float parameter; nothing in this call records that it holds
        // whole numbers.
        graphTemplate->AddFloatParam(name, def.intDefault, def.intMinimum, def.intMaximum);
        break;
    case VxParamTypeFloat:
        graphTemplate->AddFloatParam(name, def.floatDefault, def.floatMinimum, def.floatMaximum);
        break;
    case VxParamTypeBoolean:
        graphTemplate->AddBooleanParam(name, def.booleanDefault != 0);
        break;
    case VxParamTypeColor:
        graphTemplate->AddColorParam(
            name, { def.vectorDefault[0], def.vectorDefault[1], def.vectorDefault[2], def.vectorDefault[3] });
        break;
    case VxParamTypeString:
        graphTemplate->AddStringParam(name, def.stringKind, def.defaultString);
        break;
    default:
        break;
    }
}

} // namespace

void AddPluginParamDefs(CVxGraphParamTemplate* graphTemplate, CPluxVideoEffectDescriptor* descriptor)
{
    if (!CPluxHost::instance() || !descriptor)
        return;
    const CPluxParameterSetDescriptor* parameters = descriptor->parameterSet();
    for (std::uint32_t index = 0; index < parameters->parameterCount(); ++index)
        addPluginGraphParamDef(graphTemplate, parameters->parameterAt(index));
}

void CVxGraphParamRegistry::RegisterPluginTemplates()
{
    CPluxHost* host = CPluxHost::instance();
    if (!host)
        return;
    for (std::uint32_t index = 0; index < host->pluginCount(); ++index) {
        SPluxPluginEntry* plugin = host->pluginAt(index);
        if (plugin->descriptor->kind() != kPluxEffectFilter)
            continue;
        // An identifier of blur gives the name plugin:blur.
        auto graphTemplate = std::make_unique<CVxGraphParamTemplate>(CVxGraphParamTemplate::kPluginKind,
            CVxString::fromLatin1("plugin:").append(CVxString::fromLatin1(plugin->record->identifier)));
        // The template must be filled first, because the move below hands it to the registry and
        // leaves graphTemplate null. A filter none of whose parameters has a definition is still
        // registered.
        AddPluginParamDefs(graphTemplate.get(), plugin->descriptor.get());
        RegisterTemplate(std::move(graphTemplate));
    }
}

#pragma once

class CPluxVideoEffectDescriptor;
class CVxGraphParamTemplate;

// One graph definition per plug-in parameter that has one (not choices, not those whose properties
// cannot be read or whose default leaves their range), in declaration order, named by the
// parameter's name read as Latin-1. Nothing without a plug-in host.
void AddPluginParamDefs(CVxGraphParamTemplate* graphTemplate, CPluxVideoEffectDescriptor* descriptor);

// What the plugin family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

std::vector<SExpectedDescriptor> PluginDescriptors()
{
    return {
        { "plugin video fx", 0xE7, 1, 2, 0, true, {}, {} },
    };
}

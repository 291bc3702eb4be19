// A plug-in library that holds no plug-in records, built with one or both of the entry points a
// plug-in library exports (PLUGIN_TEST_EXPORT_COUNT, PLUGIN_TEST_EXPORT_GET).

#include "VxExport.h"

#include <cstdint>

#ifdef PLUGIN_TEST_EXPORT_COUNT
extern "C" VX_EXPORT std::int32_t pluxGetNumberOfPlugins()
{
    return 0;
}
#endif

#ifdef PLUGIN_TEST_EXPORT_GET
extern "C" VX_EXPORT void* pluxGetPlugin(std::int32_t)
{
    return nullptr;
}
#endif

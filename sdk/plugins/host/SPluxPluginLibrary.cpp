/*
 * Construction only names the library; unloading must be explicit because QLibrary's destructor
 * does not do it.
 */
#include "SPluxPluginLibrary_p.h"

SPluxPluginLibrary::SPluxPluginLibrary(const CVxString& path)
    : path(path)
    , library(path.toQString())
{
}

SPluxPluginLibrary::~SPluxPluginLibrary()
{
    if (library.isLoaded() && !keepMapped)
        library.unload();
}

/*
 * Resolves a package's file through VxResolveInsideFolder and, when that refuses, logs the layer
 * and source and reports false to the caller.
 */
#include "VxMakeupPackagePath.h"

#include "CVxMessageLogger.h"
#include "VxContainedPath.h"

bool VxResolveMakeupPackageFile(
    const CVxString& folder, const CVxString& source, std::int32_t layerId, CVxString* resolved)
{
    if (VxResolveInsideFolder(folder, source, resolved))
        return true;
    CVxMessageLogger().error(
        "Skipping makeup layer %d: its file %s is not inside its package", layerId, source.toUtf8().constData());
    return false;
}

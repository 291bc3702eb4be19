#include "VxRequirePackageFileLookup_p.h"

#include "CVxAppFxInstance.h"
#include "CVxMessageLogger.h"

const IVxPackageFileLookup* VxRequirePackageFileLookup(const CVxAppFxInstance& instance)
{
    const IVxPackageFileLookup* lookup = instance.packageFileLookup();
    if (!lookup)
        CVxMessageLogger().warning("Asset package manager is null!");
    return lookup;
}

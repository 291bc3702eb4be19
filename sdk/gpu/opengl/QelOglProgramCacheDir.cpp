#include "QelOglProgramCacheDir_p.h"

#include "CVxDir.h"
#include "CVxFileInfo.h"
#include "VxStandardWritableLocation.h"

namespace {

constexpr int kGenericCacheLocation = 3;
constexpr int kApplicationCacheLocation = 2;

CVxString cacheFolderIn(const CVxString& location)
{
    return location + CVxString("/qelaoglprogramcache/");
}

bool makeWritableFolder(const CVxString& folder)
{
    return CVxDir::mkpath(folder) && CVxFileInfo(folder).isWritable();
}

} // namespace

QelOglProgramCacheDir::QelOglProgramCacheDir(const CVxString& genericLocation, const CVxString& applicationLocation)
{
    if (!genericLocation.isEmpty()) {
        folder = cacheFolderIn(genericLocation);
        usable = makeWritableFolder(folder);
        if (usable)
            return;
    }
    // Without any location there is no folder: a bare suffix would land in the root folder.
    if (applicationLocation.isEmpty())
        return;
    folder = cacheFolderIn(applicationLocation);
    usable = makeWritableFolder(folder);
}

const QelOglProgramCacheDir& QelOglProgramCacheDir::Instance()
{
    static const QelOglProgramCacheDir dir(
        VxStandardWritableLocation(kGenericCacheLocation), VxStandardWritableLocation(kApplicationCacheLocation));
    return dir;
}

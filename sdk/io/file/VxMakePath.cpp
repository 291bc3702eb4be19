#include "VxMakePath.h"

#include "CVxDir.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"

bool VxMakeDir(const CVxString& folder)
{
    if (CVxDir::exists(folder) || CVxDir::mkpath(folder))
        return true;
    CVxMessageLogger().error("Failed to make path %s", folder.toLocal8Bit().constData());
    return false;
}

bool VxMakePath(const CVxString& filePath)
{
    return VxMakeDir(CVxFileInfo(filePath).path());
}

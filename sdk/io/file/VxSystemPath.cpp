#include "VxSystemPath_p.h"

bool VxSystemPathBytes(const CVxString& path, CVxByteArray& bytes)
{
    if (path.contains(CVxChar(CVxChar::Null)))
        return false;
    bytes = path.toUtf8();
    return true;
}

#include "VxSystemPath.h"

#include "VxTextCodec.h"

bool VxSystemPathBytes(const CVxString& path, CVxByteArray& bytes)
{
    if (path.contains(CVxChar(CVxChar::Null)))
        return false;
    bytes = VxUtf16ToUtf8(reinterpret_cast<const unsigned short*>(path.unicode()), path.size());
    return true;
}

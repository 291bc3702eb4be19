#include "VxZipEntryPath_p.h"

#include "CVxDir.h"

CVxString VxZipEntryPath(const CVxByteArray& storedName)
{
    CVxString path = CVxDir::fromNativeSeparators(CVxString::fromUtf8(storedName.constData(), storedName.size()));
    int start = 0;
    while (start < path.size() && (path.at(start) == CVxChar('.') || path.at(start) == CVxChar('/')))
        ++start;
    int end = path.size();
    while (end > start && path.at(end - 1) == CVxChar('/'))
        --end;
    return path.mid(start, end - start);
}

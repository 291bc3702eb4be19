#include "VxZipEntryPath.h"

#include "CVxDir.h"
#include "CVxFileInfo.h"
#include "CVxStringList.h"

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

bool VxZipEntryPathStaysInside(
    const CVxString& destination, const CVxString& filePath, std::unordered_set<CVxString>& safeFolders)
{
    if (filePath.contains(CVxChar(0)))
        return false;
    const CVxStringList segments = filePath.split(CVxChar('/'));
    for (const CVxString& segment : segments) {
        if (segment == CVxLatin1String(".."))
            return false;
    }
    CVxString prefix = destination;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        prefix += CVxChar('/');
        prefix += segments[i];
        const bool folder = i + 1 < segments.size();
        if (folder && safeFolders.count(prefix))
            continue;
        const CVxFileInfo info(prefix);
        if (info.isSymLink())
            return false;
        // Below a part that does not exist yet nothing can be a link before extraction starts.
        if (!info.exists())
            return true;
        if (folder)
            safeFolders.insert(prefix);
    }
    return true;
}

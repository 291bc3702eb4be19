#include "VxWebSlicePath.h"

#include "CVxDir.h"
#include "CVxMessageLogger.h"

namespace {

bool isAsciiAlphanumeric(CVxChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool isSafeName(const CVxString& name, int maxLength, bool allowDashes)
{
    if (name.isEmpty() || name.size() > maxLength)
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const CVxChar c = name.at(i);
        const bool dash = c == CVxChar(u'-') || c == CVxChar(u'_');
        if (!isAsciiAlphanumeric(c) && !(allowDashes && dash))
            return false;
    }
    return true;
}

// The extension without its ".", and whether the URL has one at all.
CVxString extensionOf(const CVxString& url, bool* hasExtension)
{
    const int dot = url.lastIndexOf(CVxChar(u'.'));
    *hasExtension = dot >= 0;
    if (dot < 0)
        return CVxString();
    CVxString extension = url.mid(dot + 1);
    const int query = extension.indexOf(CVxChar(u'?'));
    return query < 0 ? extension : extension.left(query);
}

} // namespace

CVxString VxWebSlicePath(
    const CVxString& footageDir, const CVxString& assetUuid, int index, const CVxString& segmentUrl)
{
    bool hasExtension = false;
    const CVxString extension = extensionOf(segmentUrl, &hasExtension);
    const bool safe = !footageDir.isEmpty() && index >= 0 && isSafeName(assetUuid, 64, true)
        && (!hasExtension || isSafeName(extension, 8, false));
    CVxString path = footageDir;
    path += CVxChar(u'/');
    path += assetUuid;
    path += CVxString::fromUtf8("/slice-");
    path += CVxString::number(index);
    if (hasExtension) {
        path += CVxChar(u'.');
        path += extension;
    }
    CVxString root = CVxDir::cleanPath(footageDir);
    root += CVxChar(u'/');
    if (!safe || !CVxDir::cleanPath(path).startsWith(root)) {
        CVxMessageLogger().warning() << "Refused slice file name of web asset " << assetUuid << ": " << segmentUrl;
        return CVxString();
    }
    return path;
}

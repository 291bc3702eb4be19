#include "VxPackageIds.h"

#include "CVxChar.h"

namespace {

constexpr int kUuidLength = 36;

bool hasUuidShape(const CVxString& stem)
{
    if (stem.size() == kUuidLength)
        return true;
    return stem.size() == kUuidLength + 2 && stem.startsWith(CVxChar('{')) && stem.endsWith(CVxChar('}'));
}

} // namespace

CVxString uuidToPackageId(const CVxUuid& uuid)
{
    // Drops the braces of the text form.
    return uuid.toString().mid(1, kUuidLength).toUpper();
}

CVxString getPackageIdFromFilePath(const CVxString& path)
{
    int separator = path.lastIndexOf(CVxChar('/'));
    if (separator < 0)
        separator = path.lastIndexOf(CVxChar('\\'));
    if (separator < 0)
        return CVxString();
    CVxString stem = path.mid(separator + 1);
    const int dot = stem.indexOf(CVxChar('.'));
    if (dot >= 0)
        stem.truncate(dot);
    if (!hasUuidShape(stem))
        return CVxString();
    const CVxUuid uuid(stem);
    return uuid.isNull() ? CVxString() : uuidToPackageId(uuid);
}

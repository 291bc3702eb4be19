#include "CTNMediaTypeUtils.h"

#include "CTNMediaTypeTable_p.h"
#include "TNPathNames_p.h"

namespace {

// Made on first use, so that a lookup from another file's start-up code finds it made.
CTNMediaTypeTable& table()
{
    static CTNMediaTypeTable types;
    return types;
}

bool isTypeIn(const QString& path, std::initializer_list<std::pair<qint32, qint32>> ranges)
{
    const qint32 type = CTNMediaTypeUtils::getFileType(path).fileType;
    for (const auto& range : ranges) {
        if (type >= range.first && type <= range.second)
            return true;
    }
    return false;
}

} // namespace

STNMediaFileType CTNMediaTypeUtils::getFileType(const QString& path)
{
    if (!path.contains(QLatin1Char('.')))
        return STNMediaFileType();
    return table().find(fileNameSuffix(path).toUpper());
}

bool CTNMediaTypeUtils::isAudioFileType(const QString& path)
{
    return isTypeIn(path, { { 1, 7 }, { 11, 13 } });
}

bool CTNMediaTypeUtils::isVideoFileType(const QString& path)
{
    return isTypeIn(path, { { 21, 26 } });
}

bool CTNMediaTypeUtils::isImageFileType(const QString& path)
{
    return isTypeIn(path, { { 31, 35 } });
}

bool CTNMediaTypeUtils::isDocumentFileType(const QString& path)
{
    return isTypeIn(path, { { 44, 45 } });
}

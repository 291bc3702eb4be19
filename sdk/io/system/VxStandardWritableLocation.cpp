#include "VxStandardWritableLocation.h"

#include <QStandardPaths>

#include <iterator>

CVxString VxStandardWritableLocation(int kind)
{
    static const QStandardPaths::StandardLocation kLocations[] = {
        QStandardPaths::DocumentsLocation,
        QStandardPaths::TempLocation,
        QStandardPaths::CacheLocation,
        QStandardPaths::GenericCacheLocation,
        QStandardPaths::AppDataLocation,
    };
    if (kind < 0 || kind >= int(std::size(kLocations)))
        return CVxString();
    return CVxString::fromQString(QStandardPaths::writableLocation(kLocations[kind]));
}

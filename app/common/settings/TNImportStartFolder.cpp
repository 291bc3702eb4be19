#include "TNImportStartFolder.h"

#include "TNAppSettings.h"

#include <QDir>
#include <QFileInfo>

QString importStartFolder(const QString& lastFolderKey, QStandardPaths::StandardLocation userFolder)
{
    const QString last = getSettingValue(lastFolderKey, QString()).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString own = QStandardPaths::writableLocation(userFolder);
    if (!own.isEmpty() && QFileInfo(own).isDir())
        return own;
    return QDir::homePath();
}

#pragma once

#include <QStandardPaths>
#include <QString>

// The folder an import dialog opens in: the folder of the last import, stored under the settings
// key, while it still exists; before any import (or once that folder is gone) the user's own folder
// of that kind (videos for media, music for sound, pictures for a cover), or the home folder when there is none. Never
// the program's folder, which a user does not keep media in.
QString importStartFolder(const QString& lastFolderKey, QStandardPaths::StandardLocation userFolder);

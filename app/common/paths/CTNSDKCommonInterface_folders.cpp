#include "CTNSDKCommonInterface.h"

#include "ITNLoginState.h"
#include "TNSingleName.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString writableLocation(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

// parent + "cloudProject/" + the account + "/"; empty while logged out or when the account is not
// a plain entry name.
QString cloudProjectFolderIn(const QString& parent)
{
    const QString account = loggedInAccountName();
    if (!isSingleName(account))
        return QString();
    return parent + QStringLiteral("cloudProject/") + account + QLatin1Char('/');
}

} // namespace

QString CTNSDKCommonInterface::getApplicationDirPath()
{
    return QCoreApplication::applicationDirPath();
}

QString CTNSDKCommonInterface::getAppDataDir()
{
    return writableLocation(QStandardPaths::AppDataLocation);
}

QString CTNSDKCommonInterface::getCacheDir()
{
    return getAppDataDir() + QStringLiteral("/Catch/");
}

QString CTNSDKCommonInterface::getEffectCacheDir()
{
    return getCacheDir() + QStringLiteral("effect");
}

QString CTNSDKCommonInterface::getRecordFileDir()
{
    const QString folder = getCacheDir() + QStringLiteral("RecordFile");
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    return folder;
}

QString CTNSDKCommonInterface::getCloudProjectCacheDir()
{
    return cloudProjectFolderIn(getCacheDir());
}

QString CTNSDKCommonInterface::getDocumentsDir()
{
    return writableLocation(QStandardPaths::DocumentsLocation);
}

QString CTNSDKCommonInterface::getProjectsDir()
{
    return getDocumentsDir() + QStringLiteral("/TarneloProjects");
}

QString CTNSDKCommonInterface::getCloudProjectDir()
{
    return cloudProjectFolderIn(getProjectsDir() + QLatin1Char('/'));
}

QString CTNSDKCommonInterface::getDesktopDir()
{
    return writableLocation(QStandardPaths::DesktopLocation);
}

QString CTNSDKCommonInterface::getMoviesDir()
{
    return writableLocation(QStandardPaths::MoviesLocation);
}

QString CTNSDKCommonInterface::getPicturesDir()
{
    return writableLocation(QStandardPaths::PicturesLocation);
}

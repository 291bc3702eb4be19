#include "CTNEngineManager.h"

#include "CTNSDKCommonInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The application-data folder + name, copied there from the resources when missing. The program's
// own folder is read-only once installed, so the files live where the program writes.
QString placeholderPath(const QString& name, const QString& resourceName)
{
    const QString folder = CTNSDKCommonInterface::getAppDataDir();
    const QString path = folder + name;
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(":/res/default") + resourceName, path);
    }
    return path;
}

QString placeholderPath(const QString& name)
{
    return placeholderPath(name, name);
}

} // namespace

QString CTNEngineManager::getDefaultBlackImagePath()
{
    const QString black = QStringLiteral("/default_black.png");
    placeholderPath(QStringLiteral("/default.png"), black);
    return placeholderPath(black);
}

QString CTNEngineManager::getDefaultTransparentImagePath()
{
    return placeholderPath(QStringLiteral("/default_transparent.png"));
}

QString CTNEngineManager::getDefaultMissingImagePath()
{
    return placeholderPath(QStringLiteral("/default_missingImage.png"));
}

QString CTNEngineManager::getDefaultMissingVideoPath()
{
    return placeholderPath(QStringLiteral("/default_missingVideo.mp4"));
}

QString CTNEngineManager::getDefaultMissingAudioPath()
{
    return placeholderPath(QStringLiteral("/default_missingAudio.mp3"));
}

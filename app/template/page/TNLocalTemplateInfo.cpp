/*
 * Builds the information object of a template lying on this machine and later tells from it
 * whether the package is still there. The two ends meet in "srcPath", which localTemplateInfo
 * writes and templatePackageIsGone reads.
 */
#include "TNLocalTemplateInfo.h"

#include "TNOutsideJson.h"

#include <QDir>
#include <QFileInfo>

QString templateBaseName(const QString& templatePath)
{
    return QFileInfo(templatePath).baseName();
}

QJsonObject localTemplateInfo(const QByteArray& infoText, const QString& templatePath)
{
    QJsonParseError error;
    const QJsonDocument document = readOutsideJson(infoText, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonObject();
    QJsonObject info = document.object();
    const QString folder = QFileInfo(templatePath).absolutePath();
    const QJsonValue cover = info.value(QStringLiteral("cover"));
    if (cover.isString()) {
        // The picture named by the package stays inside the package's folder.
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + cover.toString());
        // The slash after the folder matters: in folder /t/a, the cover ../ab/x.png cleans to
        // /t/ab/x.png, which starts with /t/a but not with /t/a/.
        if (path.startsWith(folder + QLatin1Char('/')))
            info.insert(QStringLiteral("cover"), path);
        else
            info.remove(QStringLiteral("cover"));
    }
    info.insert(QStringLiteral("srcPath"), templatePath);
    info.insert(QStringLiteral("uuid"), templateBaseName(templatePath));
    return info;
}

bool templatePackageIsGone(const QJsonObject& info)
{
    const QString package = info.value(QStringLiteral("srcPath")).toString();
    // An object without "srcPath" names no package, so it never counts as gone.
    return !package.isEmpty() && !QFileInfo(package).isFile();
}

#include "TNBuiltInFonts.h"

#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNAppRegistries.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void loadFontMap()
{
    loadFontMap(CTNSDKCommonInterface::getApplicationDirPath());
}

void loadFontMap(const QString& applicationFolder)
{
    const QString path = applicationFolder + QStringLiteral("/Font/Fontinfo.json");
    qDebug() << "font path:" << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        CVxMessageLogger().error("font json file failed!");
        return;
    }
    const QMap<QString, QString> fonts = readFontList(file.readAll(), applicationFolder);
    QMap<QString, QString>& map = captionFontMap();
    for (auto font = fonts.cbegin(); font != fonts.cend(); ++font)
        map.insert(font.key(), font.value());
}

QMap<QString, QString> readFontList(const QByteArray& json, const QString& applicationFolder)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    QMap<QString, QString> fonts;
    if (document.isNull() || error.error != QJsonParseError::NoError || !document.isArray())
        return fonts;
    CVxMessageLogger().error("font json parse success!");
    for (const QJsonValue& element : document.array()) {
        const QJsonObject font = element.toObject();
        const QJsonValue name = font.value(QStringLiteral("packageName"));
        const QJsonValue relative = font.value(QStringLiteral("packagePath"));
        if (!name.isString() || !relative.isString())
            continue;
        // Lists written on Windows part the path with '\\'.
        fonts.insert(
            name.toString(), applicationFolder + relative.toString().replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    return fonts;
}

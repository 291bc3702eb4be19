#include "TNBuiltInFonts.h"

#include "CTNSDKCommonInterface.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxMessageLogger.h"
#include "TNAppRegistries.h"

#include <QDebug>
#include <QFile>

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
    // The SDK's reader: Qt 5.15's leaks the values of a repeated key. Its document gives no array
    // root, so once the text alone reads as an array root the list is taken as the one member of an
    // object around it.
    const CVxByteArray text(json.constData(), json.size());
    const CVxJsonDocument alone = CVxJsonDocument::fromJson(text);
    QMap<QString, QString> fonts;
    if (alone.isNull() || alone.isObject())
        return fonts;
    const CVxJsonDocument wrapped = CVxJsonDocument::fromJson(CVxByteArray("{\"l\":").append(text).append('}'));
    CVxMessageLogger().error("font json parse success!");
    const CVxJsonArray list = wrapped.object().value(CVxLatin1String("l")).toArray();
    for (int i = 0; i < list.size(); ++i) {
        const CVxJsonObject font = list.at(i).toObject();
        const CVxJsonValue name = font.value(CVxLatin1String("packageName"));
        const CVxJsonValue relative = font.value(CVxLatin1String("packagePath"));
        if (name.type() != CVxJsonValue::String || relative.type() != CVxJsonValue::String)
            continue;
        // Lists written on Windows part the path with '\\'.
        fonts.insert(name.toString().toQString(),
            applicationFolder + relative.toString().toQString().replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    return fonts;
}

#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString listKey(bool isAudio)
{
    return isAudio ? QStringLiteral("audioFootages") : QStringLiteral("footages");
}

} // namespace

QStringList CTNEngineManager::getJsonStrByFootageInfo(const QList<STNFootageResInfo>& footages, bool isAudio)
{
    if (footages.isEmpty())
        return QStringList();
    QJsonArray array;
    for (const STNFootageResInfo& footage : footages) {
        array.append(QJsonObject { { QStringLiteral("path"), footage.path },
            { QStringLiteral("publicPath"), footage.publicPath },
            { QStringLiteral("displayName"), footage.displayName }, { QStringLiteral("resType"), footage.resType } });
    }
    const QJsonObject entry { { listKey(isAudio), array } };
    return QStringList { QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)) };
}

bool CTNEngineManager::getFootageInfoByJsonStr(
    const QStringList& list, QList<STNFootageResInfo>& footages, bool isVideo)
{
    footages.clear();
    if (list.isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(list.first().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        CVxMessageLogger().error("getFootageInfoByJsonStr::fromJson failed!");
        return false;
    }
    const QString members[] = { QStringLiteral("path"), QStringLiteral("publicPath"), QStringLiteral("displayName"),
        QStringLiteral("resType") };
    for (const QJsonValue& value : document.object().value(listKey(!isVideo)).toArray()) {
        const QJsonObject object = value.toObject();
        STNFootageResInfo footage;
        QString* fields[] = { &footage.path, &footage.publicPath, &footage.displayName, &footage.resType };
        for (int index = 0; index < 4; ++index) {
            if (object.value(members[index]).isString())
                *fields[index] = object.value(members[index]).toString();
        }
        footages.append(footage);
    }
    return true;
}

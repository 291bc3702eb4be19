#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString listKey(bool audio)
{
    return audio ? QStringLiteral("audioFootages") : QStringLiteral("footages");
}

} // namespace

QStringList CTNEngineManager::getJsonStrByFootageInfo(const QList<SFootageInfo>& footages, bool audio)
{
    if (footages.isEmpty())
        return QStringList();
    QJsonArray array;
    for (const SFootageInfo& footage : footages) {
        array.append(QJsonObject { { QStringLiteral("path"), footage.path },
            { QStringLiteral("publicPath"), footage.publicPath },
            { QStringLiteral("displayName"), footage.displayName }, { QStringLiteral("resType"), footage.resType } });
    }
    const QJsonObject entry { { listKey(audio), array } };
    return QStringList { QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)) };
}

QList<SFootageInfo> CTNEngineManager::getFootageInfoByJsonStr(const QStringList& list, bool audio)
{
    QList<SFootageInfo> footages;
    if (list.isEmpty())
        return footages;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(list.first().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        CVxMessageLogger().error("getFootageInfoByJsonStr::fromJson failed!");
        return footages;
    }
    for (const QJsonValue& value : document.object().value(listKey(audio)).toArray()) {
        const QJsonObject object = value.toObject();
        SFootageInfo footage;
        footage.path = object.value(QStringLiteral("path")).toString();
        footage.publicPath = object.value(QStringLiteral("publicPath")).toString();
        footage.displayName = object.value(QStringLiteral("displayName")).toString();
        if (object.value(QStringLiteral("resType")).isString())
            footage.resType = object.value(QStringLiteral("resType")).toString();
        footages.append(footage);
    }
    return footages;
}

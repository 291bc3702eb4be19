#include "TNDraftIndex.h"

#include "CVxMessageLogger.h"
#include "TNJsonValues_p.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kLatestSecondsTime = 2000000000;

// A binding's values were written as strings; older lists hold numbers and booleans too.
QString bindingText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble()) {
        const double number = value.toDouble();
        const bool whole = std::floor(number) == number && number >= std::numeric_limits<std::int32_t>::min()
            && number <= std::numeric_limits<std::int32_t>::max();
        return whole ? QString::number(qint64(number)) : QStringLiteral("0");
    }
    return QString();
}

QJsonObject entryObject(const STNDraftInfo& entry)
{
    if (!entry.damagedEntry.isEmpty())
        return entry.damagedEntry;
    QJsonObject object;
    object.insert(QStringLiteral("id"), entry.id);
    object.insert(QStringLiteral("name"), entry.name);
    object.insert(QStringLiteral("duration"), double(entry.duration));
    object.insert(QStringLiteral("creatTime"), double(entry.creatTime));
    object.insert(QStringLiteral("modifyTime"), double(entry.modifyTime));
    object.insert(QStringLiteral("defaultRatio"), entry.defaultRatio);
    object.insert(QStringLiteral("cloudProuuid"), entry.cloudProuuid);
    object.insert(QStringLiteral("cloudProid"), entry.cloudProid);
    object.insert(QStringLiteral("supportRatio"), entry.supportRatio);
    return object;
}

// A draft whose entry cannot be read whole is still listed, so that the user can see and remove it.
STNDraftInfo damagedDraft(const QJsonObject& object)
{
    STNDraftInfo draft;
    draft.id = object.value(QLatin1String("id")).toString();
    draft.name = jsonString(object.value(QLatin1String("name")));
    draft.damagedEntry = object;
    CVxMessageLogger().error("the entry of draft %s in the draft index is damaged", draft.id.toUtf8().constData());
    return draft;
}

} // namespace

QList<STNDraftInfo> readDraftIndex(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!json.isEmpty() && error.error != QJsonParseError::NoError) {
        CVxMessageLogger().error("the draft index cannot be read: %s", error.errorString().toUtf8().constData());
    }
    return readDraftIndex(document.object());
}

QList<STNDraftInfo> readDraftIndex(const QJsonObject& index)
{
    QList<STNDraftInfo> drafts;
    const QJsonArray entries = index.value(QLatin1String("draftInfos")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject object = value.toObject();
        if (!object.value(QLatin1String("id")).isString()) {
            CVxMessageLogger().error("an entry of the draft index names no draft and is passed over");
            continue;
        }
        if (!object.value(QLatin1String("name")).isString() || !object.value(QLatin1String("duration")).isDouble()
            || !object.value(QLatin1String("modifyTime")).isDouble()) {
            drafts.append(damagedDraft(object));
            continue;
        }
        STNDraftInfo draft;
        draft.id = object.value(QLatin1String("id")).toString();
        draft.name = object.value(QLatin1String("name")).toString();
        draft.duration = jsonInteger(object.value(QLatin1String("duration")));
        draft.modifyTime = jsonInteger(object.value(QLatin1String("modifyTime")));
        if (draft.modifyTime < kLatestSecondsTime) {
            // A damaged list can hold any number; seconds far in the past clamp at the earliest time.
            constexpr std::int64_t earliest = std::numeric_limits<std::int64_t>::min();
            draft.modifyTime = draft.modifyTime < earliest / 1000 ? earliest : draft.modifyTime * 1000;
        }
        draft.creatTime = jsonInteger(object.value(QLatin1String("creatTime")));
        draft.defaultRatio = jsonString(object.value(QLatin1String("defaultRatio")));
        draft.supportRatio = jsonString(object.value(QLatin1String("supportRatio")));
        draft.cloudProuuid = jsonString(object.value(QLatin1String("cloudProuuid")));
        draft.cloudProid = jsonString(object.value(QLatin1String("cloudProid")));
        drafts.append(draft);
    }
    return drafts;
}

bool isDraftIndexText(const QByteArray& json)
{
    QJsonParseError error;
    return QJsonDocument::fromJson(json, &error).isObject() && error.error == QJsonParseError::NoError;
}

QList<STNDraftInfo> salvageDraftIndex(const QByteArray& json)
{
    QJsonArray objects;
    // Where the innermost object began; a brace inside a string is text.
    int start = -1;
    bool inString = false;
    bool escaped = false;
    for (int at = 0; at < json.size(); ++at) {
        const char c = json.at(at);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            start = at;
        } else if (c == '}' && start >= 0) {
            const QJsonObject object = QJsonDocument::fromJson(json.mid(start, at - start + 1)).object();
            if (object.value(QLatin1String("id")).isString())
                objects.append(object);
            start = -1;
        }
    }
    QJsonObject index;
    index.insert(QStringLiteral("draftInfos"), objects);
    return readDraftIndex(index);
}

QByteArray draftIndexWith(const QByteArray& json, const STNDraftInfo& entry)
{
    QJsonArray entries = QJsonDocument::fromJson(json).object().value(QLatin1String("draftInfos")).toArray();
    if (!isDraftIndexText(json)) {
        for (const STNDraftInfo& salvaged : salvageDraftIndex(json))
            entries.append(entryObject(salvaged));
    }
    bool replaced = false;
    for (int i = 0; i < entries.size() && !replaced; ++i) {
        if (entries[i].toObject().value(QLatin1String("id")).toString() == entry.id) {
            entries[i] = entryObject(entry);
            replaced = true;
        }
    }
    if (!replaced)
        entries.prepend(entryObject(entry));
    QJsonObject root;
    root.insert(QStringLiteral("draftInfos"), entries);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray draftIndexText(const QList<STNDraftInfo>& entries)
{
    QJsonArray array;
    for (const STNDraftInfo& entry : entries)
        array.append(entryObject(entry));
    QJsonObject root;
    root.insert(QStringLiteral("draftInfos"), array);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray accountListText(const TNAccountDrafts& accounts, QJsonDocument::JsonFormat format)
{
    QJsonArray list;
    for (auto account = accounts.cbegin(); account != accounts.cend(); ++account) {
        QJsonArray drafts;
        for (const STNDraftInfo& draft : account.value()) {
            QJsonObject object;
            object.insert(QStringLiteral("id"), draft.id);
            object.insert(QStringLiteral("name"), draft.name);
            object.insert(QStringLiteral("cloudProuuid"), draft.cloudProuuid);
            object.insert(QStringLiteral("cloudProid"), draft.cloudProid);
            drafts.append(object);
        }
        QJsonObject object;
        object.insert(QStringLiteral("accountId"), account.key());
        object.insert(QStringLiteral("draftInfoList"), drafts);
        list.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("accountList"), list);
    return QJsonDocument(root).toJson(format);
}

bool readAccountList(const QByteArray& json, TNAccountDrafts* accounts)
{
    accounts->clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonValue list = document.object().value(QLatin1String("accountList"));
    if (document.isNull() || error.error != QJsonParseError::NoError || !list.isArray())
        return false;
    for (const QJsonValue& value : list.toArray()) {
        const QJsonObject account = value.toObject();
        QMap<QString, STNDraftInfo> drafts;
        for (const QJsonValue& draftValue : account.value(QLatin1String("draftInfoList")).toArray()) {
            const QJsonObject object = draftValue.toObject();
            STNDraftInfo draft;
            draft.id = bindingText(object.value(QLatin1String("id")));
            draft.name = bindingText(object.value(QLatin1String("name")));
            draft.cloudProuuid = bindingText(object.value(QLatin1String("cloudProuuid")));
            draft.cloudProid = bindingText(object.value(QLatin1String("cloudProid")));
            drafts.insert(draft.id, draft);
        }
        accounts->insert(bindingText(account.value(QLatin1String("accountId"))), drafts);
    }
    return true;
}

#include "CTNJsonUtils.h"

#include "CVxMessageLogger.h"
#include "TNInfoFiles_p.h"

#include <QDir>
#include <QJsonArray>

namespace {

QJsonObject assetObject(const STNInnerAssetInfo& asset)
{
    return QJsonObject { { QStringLiteral("uuid"), asset.uuid },
        { QStringLiteral("version"), QString::number(asset.version) }, { QStringLiteral("type"), asset.type },
        { QStringLiteral("url"), asset.url }, { QStringLiteral("extraData"), asset.extraData },
        { QStringLiteral("XXX"), asset.XXX } };
}

QJsonObject footageObject(const STNFootageInfo& footage)
{
    return QJsonObject { { QStringLiteral("id"), footage.id }, { QStringLiteral("resourceId"), footage.resourceId },
        { QStringLiteral("url"), footage.url }, { QStringLiteral("type"), footage.type },
        { QStringLiteral("canTrim"), footage.canTrim ? QStringLiteral("true") : QStringLiteral("false") },
        { QStringLiteral("extraData"), footage.extraData }, { QStringLiteral("XXX"), footage.XXX } };
}

// One object per group: its ratio and, when it has members, those that carry a name.
template <typename Group, typename Items, typename Make, typename Named>
QJsonArray groupArray(const QList<Group>& groups, const char* listKey, Items Group::*items, Make make, Named named)
{
    QJsonArray array;
    for (const Group& group : groups) {
        QJsonObject object { { QStringLiteral("aspectRatio"), group.aspectRatio } };
        if (!(group.*items).empty()) {
            QJsonArray list;
            for (const auto& item : group.*items) {
                if (named(item))
                    list.append(make(item));
            }
            object.insert(QLatin1String(listKey), list);
        }
        array.append(object);
    }
    return array;
}

QString stringMember(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

STNInnerAssetInfo readAsset(const QJsonObject& object)
{
    STNInnerAssetInfo asset;
    asset.uuid = stringMember(object, "uuid");
    asset.type = stringMember(object, "type");
    asset.url = stringMember(object, "url");
    asset.extraData = stringMember(object, "extraData");
    asset.XXX = stringMember(object, "XXX");
    const QJsonValue version = object.value(QLatin1String("version"));
    asset.version = version.isString() ? version.toString().toUShort() : 1;
    return asset;
}

STNFootageInfo readFootage(const QJsonObject& object)
{
    STNFootageInfo footage;
    footage.id = stringMember(object, "id");
    footage.url = stringMember(object, "url");
    footage.type = stringMember(object, "type");
    footage.extraData = stringMember(object, "extraData");
    footage.XXX = stringMember(object, "XXX");
    footage.canTrim = stringMember(object, "canTrim") == QLatin1String("true");
    return footage;
}

// The groups of the array, less those whose list is an empty array; of each list, the members kept.
template <typename Group, typename Items, typename Read, typename Keep>
QList<Group> readGroups(const QJsonArray& array, const char* listKey, Items Group::*items, Read read, Keep keep)
{
    QList<Group> groups;
    for (const QJsonValue& value : array) {
        const QJsonObject groupObject = value.toObject();
        const QJsonValue list = groupObject.value(QLatin1String(listKey));
        if (list.isArray() && list.toArray().isEmpty())
            continue;
        Group group;
        group.aspectRatio = stringMember(groupObject, "aspectRatio");
        for (const QJsonValue& item : list.toArray()) {
            const QJsonObject itemObject = item.toObject();
            if (keep(itemObject))
                (group.*items).push_back(read(itemObject));
        }
        groups.append(group);
    }
    return groups;
}

// A footage slot with the address and resource id of its entry "url|resourceId"; a slot without
// an entry of that form stays as it is.
QJsonObject withUploadedPlace(QJsonObject slot, const QString& ratio, const QMap<QString, QString>& urls)
{
    const QString id = stringMember(slot, "id");
    if (id.isEmpty())
        return slot;
    const auto entry = urls.constFind(ratio + QLatin1Char('|') + id);
    if (entry == urls.constEnd())
        return slot;
    const QStringList parts = entry->split(QLatin1Char('|'));
    if (parts.size() != 2)
        return slot;
    const char* const keys[] = { "url", "resourceId" };
    for (int i = 0; i < 2; ++i) {
        const QLatin1String key(keys[i]);
        if (!slot.contains(key) || slot.value(key).isString())
            slot.insert(key, parts[i]);
    }
    return slot;
}

} // namespace

QJsonObject CTNJsonUtils::makeInterflowInfoJson(const STNInterflowInfo& info)
{
    QJsonObject object = templateMembers(info, ETemplateForm::Interflow);
    if (!info.innerAssets.isEmpty()) {
        object.insert(QStringLiteral("innerAssets"),
            groupArray(info.innerAssets, "assets", &STNInnerAssetGroup::assets, &assetObject,
                [](const STNInnerAssetInfo& asset) { return !asset.uuid.isEmpty(); }));
    }
    if (!info.footageInfos.isEmpty()) {
        object.insert(QStringLiteral("footageInfos"),
            groupArray(info.footageInfos, "infos", &STNFootageGroup::infos, &footageObject,
                [](const STNFootageInfo& footage) { return !footage.id.isEmpty(); }));
    }
    return object;
}

bool CTNJsonUtils::buildInterflowInfoJson(const QString& outputPath, const STNInterflowInfo& info)
{
    if (outputPath.isEmpty()) {
        CVxMessageLogger().error("buildInterflowInfoJson::outputPath is empty!");
        return false;
    }
    if (!QDir().mkpath(outputPath)) {
        CVxMessageLogger().error("buildInterflowInfoJson::mkpath failed!");
        return false;
    }
    if (info.uuid.isEmpty()) {
        CVxMessageLogger().error("buildInterflowInfoJson::uuid is empty!");
        return false;
    }
    if (info.innerAssets.isEmpty() && info.footageInfos.isEmpty()) {
        CVxMessageLogger().error("buildInterflowInfoJson::parameter error!");
        return false;
    }
    if (!saveInfoFile(outputPath + QStringLiteral("/info.json"), makeInterflowInfoJson(info))) {
        CVxMessageLogger().error("makeInterflowInfoJson::open file failed!");
        return false;
    }
    return true;
}

bool CTNJsonUtils::getAssetInfo(const QString& filePath, QList<STNInnerAssetGroup>& groups)
{
    groups.clear();
    if (filePath.isEmpty())
        return false;
    const std::optional<QJsonObject> object = readInfoFile(filePath, "getAssetInfo", EMissingFileRecord::Plain);
    if (!object || object->isEmpty())
        return false;
    groups = readGroups(object->value(QLatin1String("innerAssets")).toArray(), "assets", &STNInnerAssetGroup::assets,
        &readAsset, [](const QJsonObject&) { return true; });
    return true;
}

bool CTNJsonUtils::getPackageInfoFromInterflowJson(const QString& jsonPath, QList<STNInnerAssetGroup>& groups)
{
    groups.clear();
    if (jsonPath.isEmpty()) {
        CVxMessageLogger().error("getPackageInfoFromInterflowJson::in_strJsonPath is empty!");
        return false;
    }
    if (!getAssetInfo(jsonPath, groups)) {
        CVxMessageLogger().error("getPackageInfoFromInterflowJson::getAssetInfo failed!");
        return false;
    }
    return true;
}

bool CTNJsonUtils::getFootageInfoFromInterflowJson(const QString& filePath, QList<STNFootageGroup>& groups)
{
    groups.clear();
    if (filePath.isEmpty())
        return false;
    const std::optional<QJsonObject> object
        = readInfoFile(filePath, "getFootageInfoFromInterflowJson", EMissingFileRecord::Plain);
    if (!object)
        return false;
    const QJsonArray footageGroups = object->value(QLatin1String("footageInfos")).toArray();
    if (footageGroups.isEmpty())
        return false;
    groups = readGroups(footageGroups, "infos", &STNFootageGroup::infos, &readFootage, [](const QJsonObject& slot) {
        const QJsonValue id = slot.value(QLatin1String("id"));
        return !(id.isString() && id.toString().isEmpty());
    });
    return true;
}

bool CTNJsonUtils::updateFootagePathForInfoJson(const QString& filePath, const QMap<QString, QString>& urls)
{
    if (filePath.isEmpty() || urls.isEmpty())
        return false;
    std::optional<QJsonObject> object
        = readInfoFile(filePath, "updateFootagePathForInfoJson", EMissingFileRecord::WithPath);
    if (!object)
        return false;
    const QLatin1String footageKey("footageInfos");
    if (!object->contains(footageKey)) {
        CVxMessageLogger().error("updateFootagePathForInfoJson key not found:footageInfos");
        return false;
    }
    const QJsonValue footage = object->value(footageKey);
    if (footage.isArray()) {
        if (footage.toArray().isEmpty())
            return false;
        QJsonArray groups;
        for (const QJsonValue& value : footage.toArray()) {
            if (!value.isObject()) {
                groups.append(value);
                continue;
            }
            QJsonObject group = value.toObject();
            const QString ratio = stringMember(group, "aspectRatio");
            const QJsonArray infos = group.value(QLatin1String("infos")).toArray();
            if (!ratio.isEmpty() && !infos.isEmpty()) {
                QJsonArray slotArray;
                for (const QJsonValue& slot : infos)
                    slotArray.append(slot.isObject() ? QJsonValue(withUploadedPlace(slot.toObject(), ratio, urls)) : slot);
                group.insert(QLatin1String("infos"), slotArray);
            }
            groups.append(group);
        }
        object->insert(footageKey, groups);
    }
    if (!saveInfoFile(filePath, *object)) {
        CVxMessageLogger().error("updateFootagePathForInfoJson::open file failed!");
        return false;
    }
    return true;
}

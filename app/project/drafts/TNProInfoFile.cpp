/*
 * Turns a project record into the JSON text of a draft's ProInfo.json and back. Writing builds the
 * whole object tree in memory and hands its text to writeDraftFile; reading parses the text and
 * fills a fresh record field by field. The two sides share nothing but the key names and value
 * forms, so a change on one side needs the same change on the other. Local paths read from the
 * file pass through confined, which empties those outside a list of folders, while writing puts
 * them down as they are.
 */
#include "TNProInfoFile.h"

#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "TNJsonValues_p.h"
#include "TNSingleName.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString proInfoPath(const QString& folder)
{
    return folder + QStringLiteral("/ProInfo.json");
}

// Cleans both sides before the prefix test, so "." and ".." parts are folded first: with /d/a as
// the first root, "../b/x" becomes /d/b/x and is not inside /d/a. The list must not be empty when
// the path is relative, as the first root is its base.
bool insideOneOf(const QString& path, const QStringList& roots)
{
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : roots.first() + QLatin1Char('/') + path);
    for (const QString& root : roots) {
        const QString cleanRoot = QDir::cleanPath(root);
        // The added slash keeps /d/ab/x out of the root /d/a, and the root folder itself does not
        // count as inside. An empty root is passed over, as its prefix would be a bare "/", which
        // matches any absolute Unix path.
        if (!root.isEmpty() && clean.startsWith(cleanRoot + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The path when it lies inside one of the folders, else empty.
QString confined(const QString& path, const QStringList& roots)
{
    // An empty path is an unset field and passes without an error record. An accepted path comes
    // back as it was given, not cleaned, so a relative one stays relative.
    if (path.isEmpty() || insideOneOf(path, roots))
        return path;
    CVxMessageLogger().error("ProInfo path outside the draft: %s", path.toUtf8().constData());
    return QString();
}

// The draft folder, the cache, and the drafts root's folder of downloaded cloud projects, where a
// download keeps a project's package and info file whoever is logged in.
QStringList draftAndCache(const QString& draftFolderPath)
{
    // The draft folder has to stay first: insideOneOf resolves relative paths against the first
    // entry.
    return { draftFolderPath, CTNSDKCommonInterface::getCacheDir(),
        CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/cloudProject") };
}

QJsonObject assetObject(const STNInnerAssetInfo& asset)
{
    QJsonObject object;
    object.insert(QStringLiteral("uuid"), asset.uuid);
    // Written as a decimal string because readInnerAssetGroups takes the version from a string
    // only; a JSON number would read back as 0.
    object.insert(QStringLiteral("version"), QString::number(asset.version));
    object.insert(QStringLiteral("type"), asset.type);
    object.insert(QStringLiteral("url"), asset.url);
    object.insert(QStringLiteral("extraData"), asset.extraData);
    object.insert(QStringLiteral("XXX"), asset.XXX);
    object.insert(QStringLiteral("strFilePath"), asset.strFilePath);
    object.insert(QStringLiteral("effectType"), asset.effectType);
    return object;
}

QJsonObject footageObject(const STNFootageInfo& footage)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), footage.id);
    object.insert(QStringLiteral("url"), footage.url);
    object.insert(QStringLiteral("type"), footage.type);
    // The string "true", not a JSON boolean, is what readFootageGroups compares with; a boolean
    // would read back as false.
    object.insert(QStringLiteral("canTrim"), footage.canTrim ? QStringLiteral("true") : QStringLiteral("false"));
    object.insert(QStringLiteral("extraData"), footage.extraData);
    object.insert(QStringLiteral("XXX"), footage.XXX);
    object.insert(QStringLiteral("strFilePath"), footage.strFilePath);
    return object;
}

// The groups of one aspect ratio each: "aspectRatio" and, when the group has any, its items
// under itemsKey, but for those that are not kept.
template <typename Group, typename Items, typename ToObject, typename Kept>
QJsonArray groupArray(
    const QList<Group>& groups, const char* itemsKey, Items Group::*items, ToObject toObject, Kept kept)
{
    QJsonArray array;
    for (const Group& group : groups) {
        QJsonObject groupObject;
        // A group is written even when it has no items, so the groups keep their number, order and
        // aspect ratios.
        groupObject.insert(QStringLiteral("aspectRatio"), group.aspectRatio);
        const Items& members = group.*items;
        if (!members.empty()) {
            QJsonArray objects;
            for (const auto& member : members) {
                if (kept(member))
                    objects.append(toObject(member));
            }
            // The key is missing only for a group without items. When kept refuses every item, it
            // holds an empty array, which reads back the same way.
            groupObject.insert(QLatin1String(itemsKey), objects);
        }
        array.append(groupObject);
    }
    return array;
}

QJsonObject recordObject(const SProjectInfo& project)
{
    QJsonObject object;
    object.insert(QStringLiteral("projectId"), project.projectId);
    object.insert(QStringLiteral("uuid"), project.uuid);
    object.insert(QStringLiteral("coverUrl"), project.coverUrl);
    // The value goes through a double, which is exact for whole numbers up to 2^53: 1700000000000
    // comes back from jsonInteger unchanged.
    object.insert(QStringLiteral("createdAt"), double(project.createdAt));
    object.insert(QStringLiteral("title"), project.title);
    object.insert(QStringLiteral("modifyAt"), double(project.modifyAt));
    object.insert(QStringLiteral("type"), project.type);
    object.insert(QStringLiteral("multiProjectUrl"), project.multiProjectUrl);
    object.insert(QStringLiteral("infoUrl"), project.infoUrl);
    object.insert(QStringLiteral("draftUuid"), project.draftUuid);
    object.insert(QStringLiteral("jsoninfoPath"), project.jsoninfoPath);
    object.insert(QStringLiteral("tempalePath"), project.tempalePath);
    object.insert(QStringLiteral("coverPath"), project.coverPath);
    object.insert(QStringLiteral("supportedAspectRatio"), project.supportedAspectRatio);
    object.insert(QStringLiteral("defaultAspectRatio"), project.defaultAspectRatio);
    object.insert(QStringLiteral("isSaveAs"), project.isSaveAs);
    // Without groups the key is left out. The reader turns a missing key into an empty array, so
    // the list comes back empty.
    if (!project.innerAssets.isEmpty()) {
        object.insert(QStringLiteral("innerAssets"),
            groupArray(project.innerAssets, "assets", &STNInnerAssetGroup::assets, &assetObject,
                [](const STNInnerAssetInfo& asset) { return !asset.uuid.isEmpty(); }));
    }
    if (!project.footageInfos.isEmpty()) {
        object.insert(QStringLiteral("footageInfos"),
            groupArray(project.footageInfos, "infos", &STNFootageGroup::infos, &footageObject,
                [](const STNFootageInfo& footage) { return !footage.id.isEmpty(); }));
    }
    return object;
}

void readFootageGroups(const QJsonArray& groups, const QStringList& roots, SProjectInfo* project)
{
    for (const QJsonValue& groupValue : groups) {
        const QJsonObject groupObject = groupValue.toObject();
        STNFootageGroup group;
        group.aspectRatio = jsonString(groupObject.value(QLatin1String("aspectRatio")));
        for (const QJsonValue& value : groupObject.value(QLatin1String("infos")).toArray()) {
            const QJsonObject object = value.toObject();
            const QJsonValue id = object.value(QLatin1String("id"));
            // Only an explicit empty string drops the entry. An entry whose id is missing or not a
            // string is kept with an empty id, and recordObject then leaves it out when the record
            // is written.
            if (id.isString() && id.toString().isEmpty())
                continue;
            STNFootageInfo footage;
            footage.id = jsonString(id);
            footage.type = jsonString(object.value(QLatin1String("type")));
            footage.url = jsonString(object.value(QLatin1String("url")));
            footage.extraData = jsonString(object.value(QLatin1String("extraData")));
            footage.XXX = jsonString(object.value(QLatin1String("XXX")));
            footage.strFilePath = confined(jsonString(object.value(QLatin1String("strFilePath"))), roots);
            footage.canTrim = object.value(QLatin1String("canTrim")) == QJsonValue(QStringLiteral("true"));
            group.infos.append(footage);
        }
        // The group is added even if all its entries were passed over, so its aspect ratio is
        // kept.
        project->footageInfos.append(group);
    }
}

void readInnerAssetGroups(const QJsonArray& groups, const QStringList& roots, SProjectInfo* project)
{
    for (const QJsonValue& groupValue : groups) {
        const QJsonObject groupObject = groupValue.toObject();
        STNInnerAssetGroup group;
        group.aspectRatio = jsonString(groupObject.value(QLatin1String("aspectRatio")));
        for (const QJsonValue& value : groupObject.value(QLatin1String("assets")).toArray()) {
            const QJsonObject object = value.toObject();
            STNInnerAssetInfo asset;
            // Both names are read ahead of the other fields, as they decide whether the asset is
            // taken at all. An empty one passes the test; a refused one drops this asset alone,
            // and the rest of its group is still read.
            asset.uuid = jsonString(object.value(QLatin1String("uuid")));
            asset.type = jsonString(object.value(QLatin1String("type")));
            // The id and the type name the package's folder.
            if ((!asset.uuid.isEmpty() && !isSingleName(asset.uuid))
                || (!asset.type.isEmpty() && !isSingleName(asset.type)))
                continue;
            asset.XXX = jsonString(object.value(QLatin1String("XXX")));
            asset.extraData = jsonString(object.value(QLatin1String("extraData")));
            asset.url = jsonString(object.value(QLatin1String("url")));
            asset.strFilePath = confined(jsonString(object.value(QLatin1String("strFilePath"))), roots);
            asset.effectType = jsonString(object.value(QLatin1String("effectType")));
            bool ok = false;
            const uint version = jsonString(object.value(QLatin1String("version"))).toUInt(&ok, 10);
            // The field has 16 bits, so the range is tested before the cast: "65535" is kept,
            // while "65536", "-1" and "abc" give 0 instead of a wrapped number.
            asset.version = ok && version <= 0xffff ? std::uint16_t(version) : 0;
            group.assets.push_back(asset);
        }
        project->innerAssets.append(group);
    }
}

} // namespace

bool writeProInfo(const SProjectInfo& project)
{
    const QString folder = draftFolder(project.draftUuid);
    // An empty folder means the record's draftUuid was refused; stopping here keeps proInfoPath
    // from building a path directly under the file system's root.
    if (folder.isEmpty())
        return false;
    QJsonObject root;
    // The record sits one level down, under the one key readProInfoText looks at; other members of
    // the root object are not read.
    root.insert(QStringLiteral("proInfoJson"), recordObject(project));
    return writeDraftFile(proInfoPath(folder), QJsonDocument(root).toJson(QJsonDocument::Indented));
}

SProjectInfo readProInfo(const QString& folder)
{
    const QString path = draftFolder(folder);
    QFile file(proInfoPath(path));
    // The empty path is tested first, so that "/ProInfo.json" is never opened for a refused folder
    // name. Both failures leave the same error record.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        CVxMessageLogger().error("ProInfo json file failed!");
        return SProjectInfo();
    }
    // The resolved folder goes along with the text, since relative paths in the record are taken
    // from it.
    return readProInfoText(file.readAll(), path);
}

bool isInDraftOrCache(const QString& path, const QString& draftFolderPath)
{
    // The list behind this also holds the "cloudProject" folder, so a path in there counts as
    // inside too.
    return !path.isEmpty() && insideOneOf(path, draftAndCache(draftFolderPath));
}

SProjectInfo readProInfoText(const QByteArray& json, const QString& draftFolderPath)
{
    SProjectInfo project;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A failed parse ends here with the record as it was constructed; the caller cannot tell it
    // from a file whose record is empty.
    if (document.isNull() || error.error != QJsonParseError::NoError)
        return project;
    CVxMessageLogger().info("TARNELLoger:readProInfo json parse success!");
    // If the document is an array, object() gives an empty object and the value is undefined, so
    // the next test ends the reading.
    const QJsonValue info = document.object().value(QLatin1String("proInfoJson"));
    if (!info.isObject())
        return project;
    const QJsonObject object = info.toObject();
    const QStringList roots = draftAndCache(draftFolderPath);
    // Going through jsonText lets a field be a string, a number or a boolean. A createdAt of
    // 1700000000000 and one of "1700000000000" both become the same digits, which toLongLong then
    // parses; digits that do not parse give 0.
    const auto text = [&object](const char* key) { return jsonText(object.value(QLatin1String(key))); };
    project.projectId = text("projectId");
    project.uuid = text("uuid");
    project.coverUrl = text("coverUrl");
    project.createdAt = text("createdAt").toLongLong();
    project.title = text("title");
    project.modifyAt = text("modifyAt").toLongLong();
    project.type = text("type").toInt();
    project.multiProjectUrl = text("multiProjectUrl");
    project.infoUrl = text("infoUrl");
    // This id later names the folder writeProInfo writes to, so a text that isDraftId refuses is
    // replaced by an empty one, with which the record cannot be written.
    project.draftUuid = isDraftId(text("draftUuid")) ? text("draftUuid") : QString();
    project.jsoninfoPath = confined(text("jsoninfoPath"), roots);
    project.tempalePath = confined(text("tempalePath"), roots);
    project.coverPath = confined(text("coverPath"), roots);
    project.supportedAspectRatio = text("supportedAspectRatio");
    project.defaultAspectRatio = text("defaultAspectRatio");
    // jsonText gives "1" for true and "0" for false, so the boolean written by recordObject
    // survives the trip through toInt. A missing member is an empty text, hence 0 and false.
    project.isSaveAs = text("isSaveAs").toInt() != 0;
    readFootageGroups(object.value(QLatin1String("footageInfos")).toArray(), roots, &project);
    readInnerAssetGroups(object.value(QLatin1String("innerAssets")).toArray(), roots, &project);
    return project;
}

#include "CTNHttpMaterialOutputs.h"

#include "CVxMessageLogger.h"
#include "TNLocalPaths_p.h"
#include "TNReplyReading_p.h"
#include "TNSingleName.h"

#include <QJsonArray>

namespace HTTP {

namespace {

constexpr int kTemplateType = 19;

// A path named after the material's id; none for a material without a usable id.
QString materialPath(const QString& folder, const QString& id, const QStringList& names)
{
    return isSingleName(id) ? pathInFolder(folder, names) : QString();
}

// "<id>/<prefix><id>.<suffix of the address>" below the folder.
QString idFolderFile(const QString& folder, const QString& id, const QString& prefix, const QString& address)
{
    return materialPath(folder, id, { id, prefix + id + QLatin1Char('.') + lastPartAfterDot(addressPath(address)) });
}

void readPackagePaths(const QJsonObject& entry, const QString& folder, STNEffectInfo& info)
{
    const QJsonValue package = entry.value(QLatin1String("packageUrl"));
    if (!package.isString()) {
        info.packagePath = materialPath(folder, info.id, { info.id + QLatin1String(".zip") });
        return;
    }
    info.packageUrl = package.toString();
    QString fileName = lastPartAfterSlash(addressPath(info.packageUrl));
    // Versioned, so that an update never takes the place of the package in use.
    if (info.type != kTemplateType)
        fileName = QStringLiteral("%1.%2.%3")
                       .arg(firstPartBeforeDot(fileName), QString::number(info.version), lastPartAfterDot(fileName));
    info.packagePath = materialPath(folder, info.id, { info.id, fileName });
}

} // namespace

bool CTNHTTPGetEffectInfoOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data) || !data.isObject())
        return false;
    const QJsonObject payload = data.toObject();
    if (payload.value(QLatin1String("total")).isDouble()) {
        readInteger(payload, "total", total);
        CVxMessageLogger().info() << "TARNELLoger:"
                                  << "assect total number:" << total;
    }
    const QJsonValue elements = payload.value(QLatin1String("elements"));
    if (!elements.isArray())
        return true;
    for (const QJsonValue& element : elements.toArray()) {
        STNEffectInfo info = parseEffectInfo(objectOf(element));
        info.requestAuthed = requestAuthed;
        info.publicListed = requestAuthed == 0;
        effectList.append(info);
    }
    return true;
}

STNEffectInfo CTNHTTPGetEffectInfoOutput::parseEffectInfo(const QJsonObject& entry) const
{
    STNEffectInfo info;
    readString(entry, requestAuthed != 0 ? "id" : "uuid", info.id);
    readTruncated(entry, "version", info.version);
    readNumericString(entry, "downloadAmount", info.downloadAmount);
    readNumericString(entry, "clickAmount", info.clickAmount);
    readString(entry, "minAppVersion", info.minAppVersion);
    readString(entry, "displayNameZhCn", info.displayNameZhCn);
    readString(entry, "displayName", info.displayName);
    readString(entry, "stickerName", info.displayName);
    readString(entry, "stickerName", info.displayNameZhCn);
    readString(entry, "customDisplayName", info.customDisplayName);
    readString(entry, "description", info.description);
    readString(entry, "descriptionZhCn", info.descriptionZhCn);
    readInteger(entry, "type", info.type);
    readInteger(entry, "category", info.category);
    readInteger(entry, "kind", info.kind);
    if (entry.value(QLatin1String("coverUrl")).isString()) {
        readString(entry, "coverUrl", info.coverUrl);
        info.coverPath = idFolderFile(folder, info.id, QString(), info.coverUrl);
    }
    if (entry.value(QLatin1String("thumbnailUrl")).isString()) {
        readString(entry, "thumbnailUrl", info.coverUrl);
        info.coverPath = pathInFolder(folder, { lastPartAfterSlash(addressPath(info.coverUrl)) });
    }
    if (entry.value(QLatin1String("previewVideoUrl")).isString()) {
        readString(entry, "previewVideoUrl", info.previewVideoUrl);
        info.previewVideoPath = idFolderFile(folder, info.id, QString(), info.previewVideoUrl);
    }
    readInteger(entry, "packageSize", info.packageSize);
    readInteger(entry, "ratioFlag", info.ratioFlag);
    readInteger(entry, "supportedAspectRatio", info.supportedAspectRatio);
    readBoolean(entry, "privateState", info.privateState);
    readBoolean(entry, "authed", info.authed);
    readTruncated(entry, "sizeLeve", info.sizeLevel);
    readTruncated(entry, "rate", info.rate);
    readTruncated(entry, "costQuota", info.costQuota);
    readTruncated(entry, "duration", info.duration);
    readTruncated(entry, "defaultAspectRatio", info.defaultAspectRatio);
    readTruncated(entry, "shotNumber", info.shotNumber);
    const QJsonValue user = entry.value(QLatin1String("userInfo"));
    if (user.isObject()) {
        const QJsonObject userInfo = user.toObject();
        readString(userInfo, "nickname", info.nickname);
        if (userInfo.value(QLatin1String("iconUrl")).isString()) {
            readString(userInfo, "iconUrl", info.iconUrl);
            info.iconPath = idFolderFile(folder, info.id, QStringLiteral("icon"), info.iconUrl);
        }
    }
    const QJsonValue interaction = entry.value(QLatin1String("queryInteractiveResultDto"));
    if (interaction.isObject()) {
        const QJsonObject result = interaction.toObject();
        readString(result, "materialId", info.materialId);
        readTruncated(result, "likeNum", info.likeNum);
        readTruncated(result, "useNum", info.useNum);
    }
    info.isPostPackage = textForm(entry, "isPostPackage").toInt();
    readPackagePaths(entry, folder, info);
    return info;
}

bool CTNHTTPGetAssetbagUrlOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    readString(objectOf(data), "packageUrl", packageUrl);
    return true;
}

bool CTNHttpGetMaterialUrlOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonValue elements = objectOf(data).value(QLatin1String("elements"));
    if (!elements.isArray())
        return true;
    materialMap.clear();
    for (const QJsonValue& element : elements.toArray()) {
        const QJsonObject entry = objectOf(element);
        STNMaterialUrlInfo info;
        info.id = textForm(entry, "id");
        info.packageUrl = textForm(entry, "packageUrl");
        info.coverUrl = textForm(entry, "coverUrl");
        info.customDisplayName = textForm(entry, "customDisPlayName");
        info.displayName = textForm(entry, "displayName");
        info.previewVideoUrl = textForm(entry, "previewVideoUrl");
        info.displayNameZhCn = textForm(entry, "displayNameZhCn");
        info.category = textForm(entry, "category").toInt();
        info.type = textForm(entry, "type").toInt();
        info.kind = textForm(entry, "kind").toInt();
        materialMap.insert(info.id, info);
    }
    return true;
}

} // namespace HTTP

#include "CTNJsonUtils.h"

#include "CVxMessageLogger.h"
#include "TNInfoFiles_p.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

QJsonArray translationArray(const QList<STNTranslationInfo>& translations)
{
    QJsonArray array;
    for (const STNTranslationInfo& translation : translations) {
        array.append(QJsonObject { { QStringLiteral("originalText"), translation.originalText },
            { QStringLiteral("targetLanguage"), translation.targetLanguage },
            { QStringLiteral("targetText"), translation.targetText } });
    }
    return array;
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QJsonObject templateMembers(const STNTemplateInfo& info, ETemplateForm form)
{
    QJsonObject object {
        { QStringLiteral("cover"), info.cover },
        { QStringLiteral("name"), info.name },
        { QStringLiteral("supportedAspectRatio"), info.supportedAspectRatio.join(QLatin1Char('|')) },
        { QStringLiteral("defaultAspectRatio"), info.defaultAspectRatio },
        { QStringLiteral("translation"), translationArray(info.translation) },
        { QStringLiteral("footageCount"), info.footageCount },
        { QStringLiteral("duration"), qint64(info.duration) },
        { QStringLiteral("creator"), info.creator },
        { QStringLiteral("description"), info.description },
    };
    if (form == ETemplateForm::Simple)
        return object;
    object.insert(QStringLiteral("minSdkVersion"), info.minSdkVersion);
    object.insert(QStringLiteral("version"), info.version);
    object.insert(QStringLiteral("innerAssetTotalCount"), info.innerAssetTotalCount);
    if (form != ETemplateForm::Downloaded)
        object.insert(QStringLiteral("sdkVersion"), info.sdkVersion);
    if (form != ETemplateForm::Interflow)
        object.insert(QStringLiteral("uuid"), info.uuid);
    if (form == ETemplateForm::Full)
        object.insert(QStringLiteral("previewVideo"), info.previewVideo);
    return object;
}

QJsonObject CTNJsonUtils::makeInfoJsonObject(const STNTemplateInfo& info, bool simple)
{
    return templateMembers(info, simple ? ETemplateForm::Simple : ETemplateForm::Full);
}

bool CTNJsonUtils::buildAssetPackageInfoJson(
    const QString& innerAssetPath, const QString& outputPath, const STNTemplateInfo& info)
{
    if (innerAssetPath.isEmpty()) {
        CVxMessageLogger().error("buildAssetPackageInfoJson::innerassetPath is empty!");
        return false;
    }
    if (outputPath.isEmpty()) {
        CVxMessageLogger().error("buildAssetPackageInfoJson::outputPath is empty!");
        return false;
    }
    if (!QDir().mkpath(outputPath)) {
        CVxMessageLogger().error("buildAssetPackageInfoJson::mkpath failed!");
        return false;
    }
    if (info.uuid.isEmpty()) {
        CVxMessageLogger().error("buildAssetPackageInfoJson::templateId is empty!");
        return false;
    }
    if (!saveInfoFile(innerAssetPath + QStringLiteral("/info.json"), makeInfoJsonObject(info, false))) {
        CVxMessageLogger().error("makeInfoJson::open file failed!");
        return false;
    }
    // "/a/b" and "/a/b/" are one folder: the simple form must not replace the full one there.
    if (cleanAbsolute(innerAssetPath) != cleanAbsolute(outputPath)
        && !saveInfoFile(outputPath + QStringLiteral("/info.json"), makeInfoJsonObject(info, true))) {
        CVxMessageLogger().error("makeInfoJson::open[simple] file failed!");
        return false;
    }
    return true;
}

bool CTNJsonUtils::makeInfoJson(const QString& filePath, const STNTemplateInfo& info)
{
    if (filePath.isEmpty())
        return false;
    if (!saveInfoFile(filePath, templateMembers(info, ETemplateForm::Downloaded))) {
        CVxMessageLogger().error("makeInfoJson::open file failed!");
        return false;
    }
    return true;
}

bool CTNJsonUtils::getSpecifiedValueByKey(const QString& filePath, const QString& key, QString& value)
{
    value.clear();
    if (filePath.isEmpty() || key.isEmpty())
        return false;
    const std::optional<QJsonObject> object
        = readInfoFile(filePath, "getSpecifiedValueByKey", EMissingFileRecord::Plain);
    if (!object || object->isEmpty())
        return false;
    if (!object->contains(key)) {
        CVxMessageLogger().error("getSpecifiedValueByKey not found:%s", key.toUtf8().constData());
        return false;
    }
    value = object->value(key).toString();
    return true;
}

bool CTNJsonUtils::updateCoverImagPathForInfoJson(const QString& filePath, const QString& coverPath)
{
    if (filePath.isEmpty() || coverPath.isEmpty())
        return false;
    std::optional<QJsonObject> object
        = readInfoFile(filePath, "updateCoverImagPathForInfoJson", EMissingFileRecord::WithPath);
    if (!object)
        return false;
    object->insert(QStringLiteral("cover"), coverPath);
    if (!saveInfoFile(filePath, *object)) {
        CVxMessageLogger().error("updateCoverImagPathForInfoJson::open file failed!");
        return false;
    }
    return true;
}

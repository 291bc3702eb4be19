#include "TNCloudReading_p.h"

#include "TNLocalPaths_p.h"
#include "TNReplyReading_p.h"

#include <QJsonArray>
#include <QVariant>

#include <cmath>

namespace {

// An integral id is written whole: a rounded one would name another project.
QString projectIdText(const QJsonValue& value)
{
    const QVariant exact = value.toVariant();
    if (exact.type() == QVariant::LongLong)
        return QString::number(exact.toLongLong());
    const double number = value.toDouble();
    if (std::trunc(number) == number && std::fabs(number) < 9223372036854775808.0)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 6);
}

void readProjectId(const QJsonObject& object, QString& field)
{
    const QJsonValue value = object.value(QLatin1String("projectId"));
    if (value.isDouble())
        field = projectIdText(value);
    else if (value.isString())
        field = value.toString();
}

// The number truncated; any other present value gives 0.
void readNumberOrZero(const QJsonObject& object, const char* key, int& field)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd())
        field = it.value().isDouble() ? truncatedNumber<int>(it.value().toDouble()) : 0;
}

QString resourceText(const QJsonObject& object, const char* key, EResourceReply reply)
{
    if (reply != EResourceReply::List)
        return textForm(object, key);
    QString text;
    readString(object, key, text);
    return text;
}

} // namespace

qint64 millisecondsFromSeconds(const QString& seconds)
{
    qint64 milliseconds = 0;
    if (__builtin_mul_overflow(seconds.toLongLong(), qint64(1000), &milliseconds))
        return 0;
    return milliseconds;
}

SProjectInfo readProject(const QJsonObject& object, EProjectReply reply)
{
    SProjectInfo project;
    readString(object, "coverUrl", project.coverUrl);
    project.createdAt = millisecondsFromSeconds(textForm(object, "createdAt"));
    readAnyAsString(object, "path", project.path);
    readAnyAsString(object, "title", project.title);
    readProjectId(object, project.projectId);
    project.modifyAt = millisecondsFromSeconds(textForm(object, "modifyAt"));
    if (reply == EProjectReply::List)
        project.duration = textForm(object, "duration").toInt();
    readAnyAsString(object, "uuid", project.uuid);
    if (object.contains(QLatin1String("userId"))) {
        QString userId;
        readAnyAsString(object, "userId", userId);
        project.userId = truncatedNumber<int>(userId.toDouble());
    }
    readNumberOrZero(object, "type", project.type);
    readAnyAsString(object, "recognitionResultUrl", project.recognitionResultUrl);
    readString(object, "multiProjectUrl", project.multiProjectUrl);
    if (reply == EProjectReply::List)
        project.jobId = textForm(object, "jobId").toInt();
    readAnyAsString(object, "infoUrl", project.infoUrl);
    if (reply == EProjectReply::Update)
        project.jobId = textForm(object, "jobId").toInt();
    return project;
}

void readResourceFields(const QJsonObject& object, EResourceReply reply, SResourceInfo& resource)
{
    resource.url = resourceText(object, "url", reply);
    resource.m3u8Url = resourceText(object, "m3u8Url", reply);
    if (reply == EResourceReply::List) {
        resource.jobId = textForm(object, "jobId").toInt();
        resource.status = textForm(object, "status").toInt();
    }
    resource.mediaType = textForm(object, "mediaType").toInt();
    resource.title = textForm(object, "title");
    resource.coverUrl = textForm(object, "coverUrl");
    resource.isPublic = textForm(object, "isPublic").toInt() != 0;
    resource.createdAt = textForm(object, "createdAt").toUInt();
    resource.duration = textForm(object, "duration").toUInt();
    if (reply != EResourceReply::Info) {
        resource.leftChannelUrl = textForm(object, "leftChannelUrl");
        resource.rightChannelUrl = textForm(object, "rightChannelUrl");
    }
    if (reply != EResourceReply::Reverse)
        resource.id = textForm(object, "id");
}

void deriveResourcePaths(const QString& folder, const QStringList& subfolders, SResourceInfo& resource)
{
    const auto fileOf = [&](const QString& address) {
        return pathInFolder(folder, subfolders + QStringList { lastPartAfterSlash(addressPath(address)) });
    };
    resource.m3u8Path = fileOf(resource.m3u8Url);
    resource.filePath = fileOf(resource.url);
    resource.coverPath = fileOf(resource.coverUrl);
}

void readResourceThumbnails(const QJsonObject& object, SResourceInfo& resource)
{
    const QJsonValue thumbnails = object.value(QLatin1String("thumbnails"));
    if (thumbnails.isArray()) {
        for (const QJsonValue& entry : thumbnails.toArray()) {
            const QJsonObject thumbnail = objectOf(entry);
            resource.thumbnails.insert(textForm(thumbnail, "time").toUInt(), textForm(thumbnail, "url"));
        }
    }
    const QJsonValue strip = object.value(QLatin1String("thumbnailInfo"));
    if (!strip.isObject())
        return;
    const QJsonObject info = strip.toObject();
    resource.thumbnailExtension = textForm(info, "extension");
    resource.thumbnailUrlPrefix = textForm(info, "urlPrefix");
    resource.thumbnailInterval = textForm(info, "interval").toInt();
}

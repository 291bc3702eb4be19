#include "CTNHttpJobOutputs.h"

#include "TNReplyReading_p.h"

namespace HTTP {

namespace {

// A present member: the whole 32-bit number, else 0.
template <typename Integer> void readIntegerOrZero(const QJsonObject& object, const char* key, Integer& field)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd())
        field = integerValue(it.value());
}

} // namespace

bool CTNHttpJobProgressOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonObject payload = objectOf(data);
    createdAt = truncatedNumber<qint64>(textForm(payload, "createdAt").toDouble());
    readIntegerOrZero(payload, "jobId", jobId);
    readIntegerOrZero(payload, "jobType", jobType);
    const auto progressValue = payload.constFind(QLatin1String("progress"));
    if (progressValue != payload.constEnd())
        progress = progressValue.value().toDouble();
    const QJsonValue project = payload.value(QLatin1String("projectId"));
    if (project.isDouble())
        projectId = truncatedNumber<int>(project.toDouble());
    else if (project.isString())
        projectId = project.toString().toInt();
    readAnyAsString(payload, "recognitionResultUrl", recognitionResultUrl);
    readIntegerOrZero(payload, "status", status);
    readAnyAsString(payload, "title", title);
    readAnyAsString(payload, "videoUrl", videoUrl);
    return true;
}

bool CTNHttpVideoCreateOnServerOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    jobId = textForm(objectOf(data), "jobId");
    return true;
}

} // namespace HTTP

#include "CTNHttpResourceOutputs.h"

#include "TNCloudReading_p.h"
#include "TNReplyReading_p.h"

#include <QJsonArray>

namespace HTTP {

bool CTNHttpGetResourceOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonObject payload = objectOf(data);
    readInteger(payload, "resourceCount", resourceCount);
    const QJsonValue resources = payload.value(QLatin1String("resourceList"));
    if (!resources.isArray())
        return true;
    resourceList.clear();
    for (const QJsonValue& entry : resources.toArray()) {
        const QJsonObject object = objectOf(entry);
        SResourceInfo resource;
        readResourceFields(object, EResourceReply::List, resource);
        deriveResourcePaths(folder, { QStringLiteral("resource"), resource.id }, resource);
        readResourceThumbnails(object, resource);
        resourceList.append(resource);
        resourceMap.insert(resource.url, resource);
        resourceUrlMap.insert(resource.url, resource);
    }
    return true;
}

bool CTNHttpGetResourceByIDOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    readResourceFields(objectOf(data), EResourceReply::Info, resource);
    return true;
}

bool CTNHttpGetResourceReverseOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonObject payload = objectOf(data);
    jobId = textForm(payload, "jobId");
    if (!jobId.isEmpty())
        return true;
    resource = SResourceInfo();
    readResourceFields(payload, EResourceReply::Reverse, resource);
    deriveResourcePaths(folder, { QStringLiteral("resource"), QStringLiteral("reverse") }, resource);
    readResourceThumbnails(payload, resource);
    return true;
}

bool CTNHttpCreateResourceOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonObject payload = objectOf(data);
    jobId = textForm(payload, "jobId");
    resourceId = textForm(payload, "id");
    return true;
}

} // namespace HTTP

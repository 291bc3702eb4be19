#include "CTNHTTPGetServicesCertificateOutput.h"

#include "TNReplyReading_p.h"

namespace HTTP {

bool CTNHTTPGetServicesCertificateOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonObject payload = objectOf(data);
    readString(payload, "accessKeyId", certificate.accessKeyId);
    readString(payload, "secretAccessKey", certificate.secretAccessKey);
    readString(payload, "securityToken", certificate.securityToken);
    readString(payload, "bucket", certificate.bucket);
    readString(payload, "relativePath", certificate.relativePath);
    readString(payload, "endpoint", certificate.endpoint);
    readString(payload, "expiration", certificate.expiration);
    readString(payload, "region", certificate.region);
    readString(payload, "host", certificate.host);
    const QJsonValue names = payload.value(QLatin1String("m3u8FileNameInfo"));
    if (!names.isUndefined() && !names.isNull())
        readString(objectOf(names), "common", certificate.m3u8CommonName);
    certificate.objectId = textForm(payload, "objectId");
    certificate.projectId = textForm(payload, "projectId");
    return true;
}

} // namespace HTTP

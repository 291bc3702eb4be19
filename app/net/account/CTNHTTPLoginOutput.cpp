#include "CTNHTTPLoginOutput.h"

#include "TNReplyReading_p.h"

namespace HTTP {

bool CTNHTTPLoginOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data) || !data.isObject())
        return false;
    const QJsonObject payload = data.toObject();
    token = textForm(payload, "token");
    nanoId = textForm(payload, "nanoId");
    return true;
}

} // namespace HTTP

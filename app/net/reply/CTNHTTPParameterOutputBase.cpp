#include "CTNHTTPParameterOutputBase.h"

#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNOutsideJson.h"
#include "TNReplyReading_p.h"

#include <QJsonObject>
#include <QJsonParseError>

namespace HTTP {

CTNHTTPParameterOutputBase::~CTNHTTPParameterOutputBase() = default;

bool CTNHTTPParameterOutputBase::parseEnvelope(const QString& body, QJsonValue& data)
{
    QJsonParseError error;
    const QJsonDocument document = readOutsideJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    const QJsonObject object = document.object();

    const auto code = object.constFind(QLatin1String("code"));
    if (code != object.constEnd()) {
        if (code.value().isDouble())
            m_code = integerValue(code.value());
        readString(object, isChineseLocale() ? "msg" : "enMsg", m_message);
        const QJsonValue payload = object.value(QLatin1String("data"));
        if (!payload.isUndefined() && !payload.isNull())
            data = payload;
        if (m_code == 0 || m_code == 1)
            return true;
        if (m_code != SilentFailureCode)
            logFailure();
        return false;
    }

    data = object;
    const QJsonValue success = object.value(QLatin1String("success"));
    if (success.isBool())
        m_code = success.toBool() ? 1 : 0;
    readString(object, "responseMsg", m_message);
    if (m_code == 1)
        return true;
    if (m_code == 0)
        logFailure();
    return false;
}

void CTNHTTPParameterOutputBase::logFailure() const
{
    CVxMessageLogger().error() << "HTTP Request failed:"
                               << "error:" << m_message.toUtf8().constData() << "errorCode:" << m_code;
}

bool CTNHTTPParameterOutput::parse(const QString& body)
{
    QJsonValue data;
    return parseEnvelope(body, data);
}

} // namespace HTTP

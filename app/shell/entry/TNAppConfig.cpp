#include "TNAppConfig.h"

#include "CTNSDKCommonInterface.h"
#include "TNServerSwitch.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

void loadAppConfig()
{
    QFile file(CTNSDKCommonInterface::getApplicationDirPath() + QStringLiteral("/config.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    setTestServer(testServerSwitchAfter(file.readAll(), isTestServer()));
}

bool testServerSwitchAfter(const QByteArray& text, bool before)
{
    if (text.isEmpty())
        return before;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (document.isNull() || error.error != QJsonParseError::NoError)
        return false;
    if (!document.isObject())
        return before;
    const QJsonValue value = document.object().value(QStringLiteral("isTest"));
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::floor(number) == number && number != 0;
}

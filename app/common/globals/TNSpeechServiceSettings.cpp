#include "TNSpeechServiceSettings.h"

#include <QSettings>

STNSpeechServiceSettings speechServiceSettings()
{
    const QSettings settings;
    STNSpeechServiceSettings service;
    service.endpoint = settings.value(QStringLiteral("SpeechEndpoint")).toString();
    service.appId = settings.value(QStringLiteral("SpeechAppId")).toString();
    service.apiKey = settings.value(QStringLiteral("SpeechApiKey")).toString();
    service.apiSecret = settings.value(QStringLiteral("SpeechApiSecret")).toString();
    return service;
}

#include "TNNetworkTestSupport.h"

#include "CTNLoopbackHttpsServer.h"
#include "TNAppSettings.h"
#include "TNNetworkTrust.h"
#include "TNSpeechServiceSettings.h"

void trustTestAuthority(const CTNLoopbackHttpsServer& server)
{
    trustTestAuthority(server.authorityFile());
}

void trustTestAuthority(const QString& authorityFile)
{
    setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), authorityFile);
}

void forgetTestAuthority()
{
    setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), QString());
}

void configureSpeechService(const STNSpeechServiceSettings& service)
{
    setSettingValue(QStringLiteral("SpeechEndpoint"), service.endpoint);
    setSettingValue(QStringLiteral("SpeechAppId"), service.appId);
    setSettingValue(QStringLiteral("SpeechApiKey"), service.apiKey);
    setSettingValue(QStringLiteral("SpeechApiSecret"), service.apiSecret);
}

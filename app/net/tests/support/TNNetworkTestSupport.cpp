#include "TNNetworkTestSupport.h"

#include "CTNLoopbackHttpsServer.h"
#include "TNAppSettings.h"
#include "TNNetworkTrust.h"

void trustTestAuthority(const CTNLoopbackHttpsServer& server)
{
    setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), server.authorityFile());
}

void forgetTestAuthority()
{
    setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), QString());
}

#include "TNNetworkSettings.h"

#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNServerSwitch.h"

#include <QHostAddress>
#include <QMutex>
#include <QSet>

namespace {

QString networkValue(const QString& key)
{
    return getSettingValue(QStringLiteral("Network/") + key, QString()).toString();
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void refuseOnce(const QString& base)
{
    static QMutex lock;
    static QSet<QString> refused;
    const QMutexLocker locker(&lock);
    if (refused.contains(base))
        return;
    refused.insert(base);
    CVxMessageLogger().error("server address refused, not https: %s", qPrintable(base));
}

} // namespace

QString environmentSetting(const QString& name)
{
    return networkValue(isTestServer() ? QStringLiteral("Test") + name : name);
}

QUrl serverBase(ETNServer server)
{
    QString text;
    switch (server) {
    case ETNServer::Material:
        text = environmentSetting(QStringLiteral("MaterialServer"));
        break;
    case ETNServer::Mall:
        text = isTestServer() ? environmentSetting(QStringLiteral("MaterialServer")) : networkValue(QStringLiteral("MallServer"));
        break;
    case ETNServer::Cloud:
        text = environmentSetting(QStringLiteral("CloudServer"));
        break;
    }
    if (text.isEmpty())
        return QUrl();
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    const QUrl base(text, QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    const bool safe = base.isValid() && !base.host().isEmpty()
        && (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(base.host())));
    if (!safe) {
        refuseOnce(base.toString(QUrl::RemoveUserInfo));
        return QUrl();
    }
    return base;
}

QUrl serverUrl(ETNServer server, const QString& path)
{
    const QUrl base = serverBase(server);
    if (base.isEmpty() || path.isEmpty())
        return QUrl();
    return QUrl(base.toString() + path);
}

QString materialAssemblyId()
{
    return environmentSetting(QStringLiteral("MaterialAssemblyId"));
}

QString materialClientId()
{
    return environmentSetting(QStringLiteral("MaterialClientId"));
}

QString materialClientSecret()
{
    return environmentSetting(QStringLiteral("MaterialClientSecret"));
}

QString loginCipherKey()
{
    return networkValue(QStringLiteral("LoginCipherKey"));
}

QString loginClientKey()
{
    return networkValue(QStringLiteral("ClientKey"));
}

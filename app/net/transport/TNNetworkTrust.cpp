#include "TNNetworkTrust.h"

#include "CVxMessageLogger.h"
#include "TNAppSettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSslCertificate>
#include <mutex>

namespace {

// The parsed file, kept until the setting or the file changes: the pool reads it for every request.
struct STrustCache {
    std::mutex mutex;
    QString path;
    QDateTime modified;
    qint64 size = -1;
    bool loaded = false;
    // The system's authorities and the file's, or none when the file adds nothing.
    QList<QSslCertificate> authorities;
};

STrustCache& trustCache()
{
    static STrustCache cache;
    return cache;
}

QList<QSslCertificate> readAuthorities(const QString& path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty()) {
        CVxMessageLogger().warning("TARNELLoger:no certificate read from the file of \"%s\"", NetworkCaCertificatesKey);
        return certificates;
    }
    return QSslConfiguration::systemCaCertificates() + certificates;
}

} // namespace

QSslConfiguration networkSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    const QString path = getSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), QString()).toString();
    if (path.isEmpty())
        return configuration;

    const QFileInfo file(path);
    STrustCache& cache = trustCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!cache.loaded || cache.path != path || cache.modified != file.lastModified() || cache.size != file.size()) {
        cache.path = path;
        cache.modified = file.lastModified();
        cache.size = file.size();
        cache.authorities = readAuthorities(path);
        cache.loaded = true;
    }
    if (cache.authorities.isEmpty())
        return configuration;
    configuration.setCaCertificates(cache.authorities);
    return configuration;
}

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
    // The file's authorities, and those with the system's, read when first asked for.
    QList<QSslCertificate> added;
    QList<QSslCertificate> withSystem;
    bool systemRead = false;
};

STrustCache& trustCache()
{
    static STrustCache cache;
    return cache;
}

// The cache, brought up to date with the configured file; the caller holds its lock. False when
// no file is configured.
bool refreshTrust(STrustCache& cache, const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!cache.loaded || cache.path != path || cache.modified != file.lastModified() || cache.size != file.size()) {
        cache.path = path;
        cache.modified = file.lastModified();
        cache.size = file.size();
        cache.added = QSslCertificate::fromPath(path, QSsl::Pem);
        if (cache.added.isEmpty())
            CVxMessageLogger().warning(
                "TARNELLoger:no certificate read from the file of \"%s\"", NetworkCaCertificatesKey);
        cache.withSystem.clear();
        cache.systemRead = false;
        cache.loaded = true;
    }
    return true;
}

QString configuredTrustFile()
{
    return getSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), QString()).toString();
}

} // namespace

QSslConfiguration networkSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    const QString path = configuredTrustFile();
    STrustCache& cache = trustCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!refreshTrust(cache, path) || cache.added.isEmpty())
        return configuration;
    if (!cache.systemRead) {
        cache.withSystem = QSslConfiguration::systemCaCertificates() + cache.added;
        cache.systemRead = true;
    }
    configuration.setCaCertificates(cache.withSystem);
    return configuration;
}

QList<QSslCertificate> networkAddedAuthorities()
{
    const QString path = configuredTrustFile();
    STrustCache& cache = trustCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return refreshTrust(cache, path) ? cache.added : QList<QSslCertificate>();
}

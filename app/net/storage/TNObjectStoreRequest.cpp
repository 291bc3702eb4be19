#include "TNObjectStoreRequest.h"

#include <QHostAddress>
#include <QLocale>
#include <QMap>
#include <QMessageAuthenticationCode>

namespace {

constexpr char kStoreHeaderPrefix[] = "x-oss-";

} // namespace

QUrl objectStoreUrl(const QString& endpoint, const QString& bucket, const QString& key)
{
    if (endpoint.isEmpty() || bucket.isEmpty() || key.isEmpty())
        return QUrl();
    const QUrl base(
        endpoint.contains(QLatin1String("://")) ? endpoint : QLatin1String("https://") + endpoint, QUrl::StrictMode);
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setPort(base.port());
    const QByteArray encodedKey = QUrl::toPercentEncoding(key, "/");
    if (!QHostAddress(base.host()).isNull()) {
        url.setHost(base.host());
        url.setPath(
            QLatin1Char('/') + QUrl::toPercentEncoding(bucket) + QLatin1Char('/') + encodedKey, QUrl::TolerantMode);
    } else {
        url.setHost(bucket + QLatin1Char('.') + base.host());
        url.setPath(QLatin1Char('/') + encodedKey, QUrl::TolerantMode);
    }
    // A bucket that is no part of a host name leaves none.
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

QByteArray objectStoreDate(const QDateTime& time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

QByteArray objectStoreSignature(const QByteArray& secret, const QByteArray& method, const QByteArray& contentMd5,
    const QByteArray& contentType, const QByteArray& date, const TNStoreHeaders& headers, const QByteArray& resource)
{
    QMap<QByteArray, QByteArray> own;
    for (const auto& header : headers) {
        const QByteArray name = header.first.toLower();
        if (name.startsWith(kStoreHeaderPrefix))
            own.insert(name, header.second.trimmed());
    }
    QByteArray text = method + '\n' + contentMd5 + '\n' + contentType + '\n' + date + '\n';
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        text += it.key() + ':' + it.value() + '\n';
    text += resource;
    return QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha1).toBase64();
}

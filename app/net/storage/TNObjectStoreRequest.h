#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// How a request to the object store is addressed and signed. Stateless; any thread.

using TNStoreHeaders = QList<QPair<QByteArray, QByteArray>>;

// The header that carries a temporary credential's token.
inline constexpr char ObjectStoreSecurityTokenHeader[] = "x-oss-security-token";

// The address of an object: "https://<bucket>.<endpoint>/<key>", or "https://<endpoint>/<bucket>/<key>"
// for an endpoint that is an IP address (no name to put the bucket in). The endpoint may carry
// "https://" and a port; the key is used as it is, percent-encoded but for its '/'. An invalid
// address for an endpoint of another scheme (a credential never goes in clear), an empty endpoint
// or bucket, or an empty key.
QUrl objectStoreUrl(const QString& endpoint, const QString& bucket, const QString& key);

// The Date header's form of the time: "Sun, 06 Nov 1994 08:49:37 GMT".
QByteArray objectStoreDate(const QDateTime& time);

// base64(HMAC-SHA1(secret, method \n content-md5 \n content-type \n date \n
// the store's own headers (lower-case names, sorted, "name:value\n" each) "/bucket/key")).
QByteArray objectStoreSignature(const QByteArray& secret, const QByteArray& method, const QByteArray& contentMd5,
    const QByteArray& contentType, const QByteArray& date, const TNStoreHeaders& headers, const QByteArray& resource);

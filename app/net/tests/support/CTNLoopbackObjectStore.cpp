/*
 * Runs a TLS listener on a thread of its own and judges each signed upload against credentials the
 * test registered. The constructor starts the thread and returns only once the port is known; the
 * destructor stops the thread before the shared state goes. Test calls and the store's thread meet
 * in CPrivate, where one mutex guards the credentials, scripted faults, object names and finished
 * puts. Bodies lie in files, and the map under the mutex holds only their paths.
 */
#include "CTNLoopbackObjectStore_p.h"

#include "CTNLoopbackHttpsServer.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QSslCertificate>
#include <QSslKey>

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>

namespace {

// How far a request's date may be from the store's clock.
constexpr qint64 kAllowedSkewSeconds = 15 * 60;

// Hands each raw socket descriptor to a connection object instead of queueing a plain QTcpSocket,
// so that the connection can set up TLS itself.
class CStoreListener : public QTcpServer {
public:
    explicit CStoreListener(CTNLoopbackObjectStore::CPrivate* store)
        : m_store(store)
    {
    }

protected:
    void incomingConnection(qintptr socketDescriptor) override
    {
        // The listener is the parent, so deleting it on the store's thread takes the open
        // connections with it.
        new CTNObjectStoreConnection(socketDescriptor, m_store->tls, m_store, this);
    }

private:
    CTNLoopbackObjectStore::CPrivate* m_store;
};

// The signature as the service computes it, written apart from the client's own so that a slip
// in either shows.
QByteArray expectedSignature(const STNStoreRequest& request, const QByteArray& secret)
{
    QList<QPair<QByteArray, QByteArray>> own;
    for (const auto& header : request.headers) {
        const QByteArray name = header.first.toLower();
        if (name.startsWith("x-oss-"))
            own.append({ name, header.second.trimmed() });
    }
    // The signature depends on the order of these lines, so they are sorted by lower-case name,
    // whatever order the client sent them in.
    std::sort(own.begin(), own.end());
    QByteArray signedText;
    // A header that is missing still gives its empty line: a PUT with no Content-MD5 starts "PUT",
    // an empty line, then the content type.
    for (const QByteArray& line :
        { request.method, request.header("Content-MD5"), request.header("Content-Type"), request.header("Date") })
        signedText += line + '\n';
    for (const auto& header : own)
        signedText += header.first + ':' + header.second + '\n';
    // The resource ends the text without a line break; bucket "b" and key "a/c.png" give
    // "/b/a/c.png".
    signedText += '/' + request.bucket.toUtf8() + '/' + request.key.toUtf8();
    return QMessageAuthenticationCode::hash(signedText, secret, QCryptographicHash::Sha1).toBase64();
}

} // namespace

QByteArray STNStoreRequest::header(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

// The checks run from the cheapest to the signature, and the first that fails names the error. The
// status is set to 403 before any check, even for a request that passes, so only an empty result
// means acceptance.
QString CTNLoopbackObjectStore::CPrivate::refusal(const STNStoreRequest& request, int& status) const
{
    status = 403;
    const QByteArray authorization = request.header("Authorization");
    // Base64 has no colon, so the last one parts the id from the signature. In "OSS AK1:c2ln" it
    // is at 7: mid(4, 3) gives "AK1" and mid(8) gives "c2ln".
    const int colon = authorization.lastIndexOf(':');
    if (!authorization.startsWith("OSS ") || colon < 0)
        return QStringLiteral("AccessDenied");
    const QByteArray accessKeyId = authorization.mid(4, colon - 4);
    // Copied out under the lock, so that the date and signature work below does not hold up other
    // threads.
    SCredential credential;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!credentials.contains(accessKeyId))
            return QStringLiteral("InvalidAccessKeyId");
        credential = credentials.value(accessKeyId);
    }
    if (request.header("x-oss-security-token") != credential.token)
        return QStringLiteral("InvalidSecurityToken");
    if (request.bucket != credential.bucket)
        return QStringLiteral("AccessDenied");
    QDateTime date = QLocale::c().toDateTime(
        QString::fromLatin1(request.header("Date")), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    // The quoted 'GMT' is only literal text to the parser, which yields local time. This relabels
    // the same clock reading as UTC without shifting it; otherwise the skew would include the
    // machine's offset.
    date.setTimeSpec(Qt::UTC);
    if (!date.isValid() || qAbs(date.secsTo(QDateTime::currentDateTimeUtc())) > kAllowedSkewSeconds)
        return QStringLiteral("RequestTimeTooSkewed");
    if (authorization.mid(colon + 1) != expectedSignature(request, credential.secret))
        return QStringLiteral("SignatureDoesNotMatch");
    return QString();
}

STNStoreFault CTNLoopbackObjectStore::CPrivate::takeFault()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Each call uses up one fault. With two scripted, the third put gets the default, EKind::None.
    return faults.isEmpty() ? STNStoreFault() : faults.takeFirst();
}

QString CTNLoopbackObjectStore::CPrivate::newFile()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The counter only grows, so a new body never overwrites the file of an object that is still
    // stored.
    return folder.filePath(QStringLiteral("body-%1").arg(++files));
}

void CTNLoopbackObjectStore::CPrivate::keep(const QString& bucket, const QString& key, const QString& file)
{
    const std::lock_guard<std::mutex> lock(mutex);
    const QString name = bucket + QLatin1Char('/') + key;
    if (objects.contains(name))
        QFile::remove(objects.value(name));
    objects.insert(name, file);
}

QString CTNLoopbackObjectStore::CPrivate::objectFile(const QString& bucket, const QString& key) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return objects.value(bucket + QLatin1Char('/') + key);
}

void CTNLoopbackObjectStore::CPrivate::record(const STNStorePut& put, bool stalled)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The put, the stall count and the wake-up change together under the mutex, so a waiter in
    // waitForStall() cannot miss a stall.
    puts.append(put);
    stalls += stalled ? 1 : 0;
    changed.notify_all();
}

CTNLoopbackObjectStore::CTNLoopbackObjectStore(const CTNLoopbackHttpsServer& sharingCertificate)
    : d(std::make_unique<CPrivate>())
{
    const STNTestCertificates& certificates = sharingCertificate.certificates();
    d->tls = QSslConfiguration::defaultConfiguration();
    d->tls.setLocalCertificate(QSslCertificate(certificates.serverPem, QSsl::Pem));
    // The key has to be an elliptic curve one; QSslKey gives a null key when the PEM holds another
    // algorithm.
    d->tls.setPrivateKey(QSslKey(certificates.serverKeyPem, QSsl::Ec, QSsl::Pem));
    d->tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    d->tls.setProtocol(QSsl::TlsV1_2OrLater);

    // Made without a parent, because moveToThread() refuses an object that has one.
    d->listener = new CStoreListener(d.get());
    d->listener->moveToThread(&d->thread);
    d->thread.setObjectName(QStringLiteral("loopback object store"));
    // Shared because the slot's lambda must be copyable and a std::promise is not.
    auto listening = std::make_shared<std::promise<bool>>();
    // QThread emits started() from the new thread, so the direct connection makes listen() run
    // there, where the listener now lives. The port is written before the promise is set, which
    // lets endpoint() and publicBase() read it without the lock.
    QObject::connect(
        &d->thread, &QThread::started, d->listener,
        [this, listening] {
            const bool listens = d->listener->listen(QHostAddress::LocalHost, 0);
            d->port = d->listener->serverPort();
            listening->set_value(listens);
        },
        Qt::DirectConnection);
    // Also runs on the store's thread, just before it ends, so the listener and its connections
    // are deleted where they live.
    QObject::connect(
        &d->thread, &QThread::finished, d->listener, [listener = d->listener] { delete listener; },
        Qt::DirectConnection);
    std::future<bool> listened = listening->get_future();
    d->thread.start();
    if (!listened.get())
        throw std::runtime_error("the loopback object store cannot listen");
}

CTNLoopbackObjectStore::~CTNLoopbackObjectStore()
{
    d->thread.quit();
    // Connections hold a plain pointer to CPrivate, so the thread must have ended before d is
    // destroyed.
    d->thread.wait();
    const std::lock_guard<std::mutex> lock(d->mutex);
}

QString CTNLoopbackObjectStore::endpoint() const
{
    return QStringLiteral("127.0.0.1:%1").arg(d->port);
}

QString CTNLoopbackObjectStore::publicBase(const QString& bucket) const
{
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(d->port).arg(bucket);
}

void CTNLoopbackObjectStore::allow(
    const QString& accessKeyId, const QString& secret, const QString& token, const QString& bucket)
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    // Allowing the same id again replaces its secret, token and bucket.
    d->credentials.insert(accessKeyId.toLatin1(), { secret.toLatin1(), token.toLatin1(), bucket });
}

void CTNLoopbackObjectStore::scriptPuts(const QList<STNStoreFault>& faults)
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    // Replaces whatever faults were still waiting; it does not add to them.
    d->faults = faults;
}

QByteArray CTNLoopbackObjectStore::object(const QString& bucket, const QString& key) const
{
    // An unknown object gives an empty path, which fails to open and so reads as empty. The mutex
    // is held only for the lookup, not while the file is read.
    QFile file(d->objectFile(bucket, key));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList CTNLoopbackObjectStore::keys(const QString& bucket) const
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    QStringList found;
    // The slash keeps bucket "a" from matching names in bucket "ab".
    const QString prefix = bucket + QLatin1Char('/');
    for (const QString& name : d->objects.keys()) {
        if (name.startsWith(prefix))
            found.append(name.mid(prefix.size()));
    }
    return found;
}

QList<STNStorePut> CTNLoopbackObjectStore::puts() const
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    return d->puts;
}

void CTNLoopbackObjectStore::clear()
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    for (const QString& file : qAsConst(d->objects))
        QFile::remove(file);
    // The recorded puts, the stall count and the file counter stay as they are.
    d->objects.clear();
}

bool CTNLoopbackObjectStore::waitForStall(int milliseconds) const
{
    std::unique_lock<std::mutex> lock(d->mutex);
    // The count is tested before waiting, so a stall that came earlier returns true at once.
    // Neither clear() nor scriptPuts() resets it, so after one stall later calls do not wait for
    // another.
    return d->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return d->stalls > 0; });
}

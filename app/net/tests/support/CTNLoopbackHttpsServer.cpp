/*
 * Runs a TLS server on a thread of its own and lets test code script it from other threads. The
 * constructor makes certificates, writes the authority to a file and returns once the listener has
 * a port; each accepted socket becomes a numbered connection that looks up a responder by path and
 * records its request. Responders, requests and the connection count are shared between the
 * threads under one mutex. The pattern functions supply large bodies whose bytes follow from their
 * offset alone.
 */
#include "CTNLoopbackHttpsServer.h"

#include "CTNLoopbackConnection.h"
#include "CTNLoopbackServer_p.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <stdexcept>

STNScriptedReply STNScriptedReply::withBody(const QByteArray& body, const QByteArray& contentType)
{
    STNScriptedReply reply;
    reply.body = body;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return reply;
}

STNScriptedReply STNScriptedReply::withStatus(int status, const QByteArray& body)
{
    STNScriptedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

STNScriptedReply STNScriptedReply::withPattern(qint64 size)
{
    STNScriptedReply reply;
    reply.patternSize = size;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
    return reply;
}

namespace {

// The pattern repeats every mebibyte: (at * 131) & 0xFF every 256 bytes, at >> 12 every 2^20.
constexpr qint64 kPatternPeriod = qint64(1) << 20;

// Made once, so that serving a large body costs copies rather than arithmetic per byte, which
// would make the server the slowest part of a download benchmark.
const QByteArray& patternPeriod()
{
    // A byte depends on its place: offset 2 gives 262 & 0xFF = 6, and offset 4096 gives 0 from the
    // product plus 1 from the shift. The shifted term keeps neighbouring 4096-byte blocks
    // different.
    static const QByteArray period = [] {
        QByteArray bytes(int(kPatternPeriod), Qt::Uninitialized);
        char* data = bytes.data();
        for (quint64 at = 0; at < quint64(kPatternPeriod); ++at)
            data[at] = char((at * 131 + (at >> 12)) & 0xFF);
        return bytes;
    }();
    return period;
}

} // namespace

// Copies period by period, so a range may cross the period's end: 30 bytes from 10 before it take
// 10 from the tail and 20 from the start.
QByteArray patternBytes(qint64 offset, qint64 size)
{
    const char* period = patternPeriod().constData();
    QByteArray bytes(int(size), Qt::Uninitialized);
    char* data = bytes.data();
    for (qint64 done = 0; done < size;) {
        const qint64 at = (offset + done) % kPatternPeriod;
        const qint64 length = qMin(size - done, kPatternPeriod - at);
        std::memcpy(data + done, period + at, size_t(length));
        done += length;
    }
    return bytes;
}

// Copies nothing: the returned array points into the static period, which has to outlive it. It
// stops at the period's end, so 30 bytes asked for 10 before it yield 10, and the caller has to go
// on from there.
QByteArray patternSpan(qint64 offset, qint64 size)
{
    const qint64 at = offset % kPatternPeriod;
    return QByteArray::fromRawData(patternPeriod().constData() + at, int(qMin(size, kPatternPeriod - at)));
}

void CTNLoopbackListener::incomingConnection(qintptr socketDescriptor)
{
    new CTNLoopbackConnection(socketDescriptor, m_configuration, m_server->newConnection(), m_server, this);
}

CTNLoopbackHttpsServer::Responder CTNLoopbackHttpsServer::CPrivate::responderFor(const QString& path) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Returns a copy, so the responder runs after the lock is released and may itself call the
    // server. An unknown path gives an empty function, which the connection turns into a 404.
    return responders.value(path);
}

void CTNLoopbackHttpsServer::CPrivate::record(const STNRecordedRequest& request)
{
    std::lock_guard<std::mutex> lock(mutex);
    requests.append(request);
    recorded.notify_all();
}

int CTNLoopbackHttpsServer::CPrivate::newConnection()
{
    std::lock_guard<std::mutex> lock(mutex);
    return ++connections;
}

CTNLoopbackHttpsServer::CTNLoopbackHttpsServer()
    : d(std::make_unique<CPrivate>())
{
    d->certificates = makeLoopbackCertificates();
    d->authorityFile = d->folder.filePath(QStringLiteral("authority.pem"));
    QFile authority(d->authorityFile);
    // A short write counts as a failure too, or clients would load a truncated authority.
    if (!authority.open(QIODevice::WriteOnly)
        || authority.write(d->certificates.authorityPem) != d->certificates.authorityPem.size())
        throw std::runtime_error("cannot write the test authority");
    authority.close();

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(d->certificates.serverPem, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(d->certificates.serverKeyPem, QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);

    d->listener = new CTNLoopbackListener(d.get(), configuration);
    d->listener->moveToThread(&d->thread);
    d->thread.setObjectName(QStringLiteral("loopback HTTPS server"));
    // The listener starts and goes on its own thread through handlers set before the thread
    // starts, so that nothing crosses between the threads through Qt's event queue, whose locks a
    // race checker cannot see.
    auto listening = std::make_shared<std::promise<bool>>();
    QObject::connect(
        &d->thread, &QThread::started, d->listener,
        [this, listening] {
            // Port 0 lets the system choose a free one. The port is stored before the promise is
            // set, so the constructor's wait makes it visible and port() needs no lock.
            const bool listens = d->listener->listen(QHostAddress::LocalHost, 0);
            d->port = d->listener->serverPort();
            listening->set_value(listens);
        },
        Qt::DirectConnection);
    // QThread emits finished on the ending thread, so the direct call deletes the listener and its
    // child connections where they live.
    QObject::connect(
        &d->thread, &QThread::finished, d->listener, [listener = d->listener] { delete listener; },
        Qt::DirectConnection);
    std::future<bool> listened = listening->get_future();
    d->thread.start();
    if (!listened.get())
        throw std::runtime_error("the loopback server cannot listen");
}

CTNLoopbackHttpsServer::~CTNLoopbackHttpsServer()
{
    // The listener and its connections go with the thread's end.
    d->thread.quit();
    d->thread.wait();
    // Orders the thread's last records before they go, for ThreadSanitizer too, which does not
    // see QThread::wait.
    const std::lock_guard<std::mutex> lock(d->mutex);
}

quint16 CTNLoopbackHttpsServer::port() const
{
    return d->port;
}

QString CTNLoopbackHttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(d->port);
}

QString CTNLoopbackHttpsServer::url(const QString& path) const
{
    return baseUrl() + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

QString CTNLoopbackHttpsServer::authorityFile() const
{
    return d->authorityFile;
}

const STNTestCertificates& CTNLoopbackHttpsServer::certificates() const
{
    return d->certificates;
}

void CTNLoopbackHttpsServer::answer(const QString& path, const STNScriptedReply& reply)
{
    answerWith(path, [reply](const STNRecordedRequest&) { return reply; });
}

void CTNLoopbackHttpsServer::answerWith(const QString& path, Responder responder)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Request paths begin with a slash, so the key gets one too. A second script for the same path
    // replaces the first.
    d->responders.insert(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path, std::move(responder));
}

QList<STNRecordedRequest> CTNLoopbackHttpsServer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

QList<STNRecordedRequest> CTNLoopbackHttpsServer::requestsTo(const QString& path) const
{
    const QString wanted = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    QList<STNRecordedRequest> matching;
    // requests() takes the lock and hands back a copy; holding the mutex here as well would
    // deadlock.
    for (const STNRecordedRequest& request : requests()) {
        if (request.path == wanted)
            matching.append(request);
    }
    return matching;
}

bool CTNLoopbackHttpsServer::waitForRequests(int count, int milliseconds) const
{
    std::unique_lock<std::mutex> lock(d->mutex);
    // Counts requests to all paths since the start. The condition is tested before waiting, so a
    // count already reached returns at once; on timeout the result is false.
    return d->recorded.wait_for(
        lock, std::chrono::milliseconds(milliseconds), [this, count] { return d->requests.size() >= count; });
}

int CTNLoopbackHttpsServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->connections;
}

#include "CTNTlsStream_p.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kTlsReadBytes = 16 * 1024;

QString tlsText(const char* text)
{
    return QCoreApplication::translate("CTNTlsStream", text);
}

int tlsSocketOf(BIO* bio)
{
    return int(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
}

bool tlsWouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// OpenSSL's own socket BIO writes with write(2), which raises SIGPIPE on a connection the peer
// has closed; this one sends without the signal.
int tlsSocketWrite(BIO* bio, const char* data, size_t size, size_t* written)
{
    BIO_clear_retry_flags(bio);
    const ssize_t sent = ::send(tlsSocketOf(bio), data, size, MSG_NOSIGNAL);
    if (sent < 0) {
        if (tlsWouldBlock(errno))
            BIO_set_retry_write(bio);
        return 0;
    }
    *written = size_t(sent);
    return 1;
}

int tlsSocketRead(BIO* bio, char* data, size_t size, size_t* read)
{
    BIO_clear_retry_flags(bio);
    const ssize_t got = ::recv(tlsSocketOf(bio), data, size, 0);
    if (got < 0 && tlsWouldBlock(errno))
        BIO_set_retry_read(bio);
    if (got <= 0)
        return 0;
    *read = size_t(got);
    return 1;
}

long tlsSocketControl(BIO*, int command, long, void*)
{
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

BIO_METHOD* tlsSocketMethod()
{
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "tarnelo socket");
        BIO_meth_set_write_ex(made, tlsSocketWrite);
        BIO_meth_set_read_ex(made, tlsSocketRead);
        BIO_meth_set_ctrl(made, tlsSocketControl);
        return made;
    }();
    return method;
}

QString tlsSystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

CTNTlsStream::CTNTlsStream(const QList<QSslCertificate>& authorities, QObject* parent)
    : QObject(parent)
    , m_authorities(authorities)
{
}

CTNTlsStream::~CTNTlsStream()
{
    closeSocket();
}

void CTNTlsStream::connectToHost(const QString& host, quint16 port)
{
    m_host = host;
    m_port = port;
    m_state = EState::LookingUp;
    QMetaObject::invokeMethod(this, &CTNTlsStream::lookUp, Qt::QueuedConnection);
}

void CTNTlsStream::lookUp()
{
    if (m_state != EState::LookingUp)
        return;
    const QHostAddress address(m_host);
    if (!address.isNull()) {
        m_addresses = { address };
        connectNext();
        return;
    }
    QHostInfo::lookupHost(m_host, this, [this](const QHostInfo& info) { onLookedUp(info); });
}

void CTNTlsStream::onLookedUp(const QHostInfo& info)
{
    if (m_state != EState::LookingUp)
        return;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        end(false, info.errorString());
        return;
    }
    m_addresses = info.addresses();
    connectNext();
}

void CTNTlsStream::connectNext()
{
    closeSocket();
    while (!m_addresses.isEmpty()) {
        const QHostAddress address = m_addresses.takeFirst();
        sockaddr_storage storage {};
        socklen_t length = 0;
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
            ipv4->sin_family = AF_INET;
            ipv4->sin_port = htons(m_port);
            ipv4->sin_addr.s_addr = htonl(address.toIPv4Address());
            length = sizeof(sockaddr_in);
        } else {
            auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
            ipv6->sin6_family = AF_INET6;
            ipv6->sin6_port = htons(m_port);
            const Q_IPV6ADDR bytes = address.toIPv6Address();
            std::memcpy(&ipv6->sin6_addr, &bytes, sizeof bytes);
            length = sizeof(sockaddr_in6);
        }
        m_fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0) {
            m_lastError = tlsSystemErrorText(errno);
            continue;
        }
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0 || errno == EINPROGRESS) {
            m_state = EState::Connecting;
            m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
            m_readNotifier->setEnabled(false);
            connect(m_readNotifier, &QSocketNotifier::activated, this, &CTNTlsStream::onReadable);
            m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
            connect(m_writeNotifier, &QSocketNotifier::activated, this, &CTNTlsStream::onWritable);
            return;
        }
        m_lastError = tlsSystemErrorText(errno);
        closeSocket();
    }
    end(false, m_lastError.isEmpty() ? tlsText("The host could not be reached.") : m_lastError);
}

void CTNTlsStream::onWritable()
{
    switch (m_state) {
    case EState::Connecting:
        finishConnect();
        break;
    case EState::Handshaking:
        shakeHands();
        break;
    case EState::Open:
        m_writeNotifier->setEnabled(false);
        emit writable();
        break;
    default:
        break;
    }
}

void CTNTlsStream::onReadable()
{
    if (m_state == EState::Handshaking) {
        shakeHands();
        return;
    }
    if (m_state != EState::Open)
        return;
    readAll();
    if (m_state == EState::Open && m_writeWaitsForRead) {
        m_writeWaitsForRead = false;
        emit writable();
    }
}

void CTNTlsStream::finishConnect()
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        m_lastError = tlsSystemErrorText(error);
        connectNext();
        return;
    }
    if (!startTls())
        return;
    m_state = EState::Handshaking;
    m_readNotifier->setEnabled(true);
    shakeHands();
}

bool CTNTlsStream::startTls()
{
    m_context = SSL_CTX_new(TLS_client_method());
    if (!m_context) {
        end(false, sslFailure(SSL_ERROR_SSL, 0));
        return false;
    }
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    // The system's authorities are looked up by name in their folder as the chain needs them,
    // rather than all parsed for every connection.
    SSL_CTX_set_default_verify_dir(m_context);
    X509_STORE* store = SSL_CTX_get_cert_store(m_context);
    for (const QSslCertificate& authority : m_authorities) {
        const QByteArray der = authority.toDer();
        const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
        if (X509* certificate = d2i_X509(nullptr, &bytes, der.size())) {
            X509_STORE_add_cert(store, certificate);
            X509_free(certificate);
        }
    }
    ERR_clear_error();

    m_ssl = SSL_new(m_context);
    BIO* bio = m_ssl ? BIO_new(tlsSocketMethod()) : nullptr;
    if (!bio) {
        end(false, sslFailure(SSL_ERROR_SSL, 0));
        return false;
    }
    BIO_set_data(bio, reinterpret_cast<void*>(std::intptr_t(m_fd)));
    BIO_set_init(bio, 1);
    SSL_set_bio(m_ssl, bio, bio);
    // Bytes are handed over as each record leaves, so that progress and silence are seen
    // record by record; a peer that closes without a close_notify has closed all the same.
    SSL_set_mode(m_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE);
    SSL_set_options(m_ssl, SSL_OP_IGNORE_UNEXPECTED_EOF);
    const QByteArray host = m_host.toLatin1();
    if (!QHostAddress(m_host).isNull()) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), host.constData());
    } else {
        SSL_set_tlsext_host_name(m_ssl, host.constData());
        SSL_set1_host(m_ssl, host.constData());
    }
    SSL_set_connect_state(m_ssl);
    return true;
}

void CTNTlsStream::shakeHands()
{
    ERR_clear_error();
    const int result = SSL_do_handshake(m_ssl);
    const int error = errno;
    if (result == 1) {
        m_state = EState::Open;
        m_writeNotifier->setEnabled(false);
        emit encrypted();
        return;
    }
    const int code = SSL_get_error(m_ssl, result);
    if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
        m_writeNotifier->setEnabled(code == SSL_ERROR_WANT_WRITE);
        return;
    }
    const long verified = SSL_get_verify_result(m_ssl);
    if (verified != X509_V_OK) {
        end(false,
            tlsText("The peer's certificate could not be verified: %1")
                .arg(QString::fromLatin1(X509_verify_cert_error_string(verified))));
        return;
    }
    end(false, sslFailure(code, error));
}

qint64 CTNTlsStream::write(const char* data, qint64 size)
{
    if (m_state != EState::Open)
        return -1;
    if (size <= 0)
        return 0;
    ERR_clear_error();
    const int result = SSL_write(m_ssl, data, int(qMin<qint64>(size, 1 << 30)));
    const int error = errno;
    if (result > 0)
        return result;
    const int code = SSL_get_error(m_ssl, result);
    if (code == SSL_ERROR_WANT_WRITE) {
        m_writeNotifier->setEnabled(true);
        return 0;
    }
    if (code == SSL_ERROR_WANT_READ) {
        m_writeWaitsForRead = true;
        return 0;
    }
    if (code == SSL_ERROR_SYSCALL && (error == EPIPE || error == ECONNRESET))
        end(true, QString());
    else
        end(false, sslFailure(code, error));
    return -1;
}

void CTNTlsStream::readAll()
{
    QByteArray bytes;
    char buffer[kTlsReadBytes];
    for (;;) {
        ERR_clear_error();
        const int result = SSL_read(m_ssl, buffer, int(sizeof buffer));
        const int error = errno;
        if (result > 0) {
            bytes.append(buffer, result);
            continue;
        }
        const int code = SSL_get_error(m_ssl, result);
        if (code == SSL_ERROR_WANT_WRITE)
            m_writeNotifier->setEnabled(true);
        if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
            if (!bytes.isEmpty())
                emit received(bytes);
            return;
        }
        if (!bytes.isEmpty()) {
            emit received(bytes);
            if (m_state != EState::Open)
                return;
        }
        if (code == SSL_ERROR_ZERO_RETURN || (code == SSL_ERROR_SYSCALL && (error == 0 || error == ECONNRESET)))
            end(true, QString());
        else
            end(false, sslFailure(code, error));
        return;
    }
}

void CTNTlsStream::abort()
{
    m_state = EState::Ended;
    closeSocket();
}

void CTNTlsStream::end(bool byPeer, const QString& errorString)
{
    m_state = EState::Ended;
    closeSocket();
    if (byPeer)
        emit closed();
    else
        emit failed(errorString);
}

// The notifiers may be the senders of the signal being handled: they go once it is over.
void CTNTlsStream::closeSocket()
{
    for (QSocketNotifier* notifier :
        { std::exchange(m_readNotifier, nullptr), std::exchange(m_writeNotifier, nullptr) }) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    if (m_ssl)
        SSL_free(std::exchange(m_ssl, nullptr));
    if (m_context)
        SSL_CTX_free(std::exchange(m_context, nullptr));
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_writeWaitsForRead = false;
}

QString CTNTlsStream::sslFailure(int code, int error) const
{
    const unsigned long queued = ERR_peek_last_error();
    if (queued != 0) {
        char text[256];
        ERR_error_string_n(queued, text, sizeof text);
        return tlsText("The secure connection failed: %1").arg(QString::fromLatin1(text));
    }
    if (code == SSL_ERROR_SYSCALL && error != 0)
        return tlsSystemErrorText(error);
    return tlsText("The secure connection failed.");
}

/*
 * Runs a small threaded HTTP/1.1 server over Qt sockets, plus the range arithmetic and the openssl
 * calls that make its certificates. The constructor opens the listener and starts
 * acceptConnections, which gives an accepted descriptor to a new thread running answer; that reads
 * a request head, records it, calls the route's handler and writes the result. m_lock guards the
 * routes, the recorded requests and the two flags, and m_wake wakes threads that pause or stall.
 * On destruction the flag is set first, then the acceptor is joined before the connection threads,
 * because the acceptor is what adds to their list.
 */
#include "TestWebServer.h"

#include "CTemporaryFolder.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

namespace {

// Upper bound of one blocking socket wait, so that loops get back to checking m_stopping soon
// after the server is told to stop.
constexpr int kPollMs = 50;
// Applies separately to the TLS handshake and to the arrival of the request head.
constexpr int kRequestDeadlineMs = 10000;

const char* reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    default:
        // Codes without a case still get a phrase: 503 gives "Server Error", 301 gives "Status".
        return status >= 500 ? "Server Error" : "Status";
    }
}

std::string lowered(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

STestHttpRequest parseRequest(const std::string& head)
{
    STestHttpRequest request;
    const std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t space = line.find(' ');
    const std::size_t secondSpace = line.find(' ', space + 1);
    request.method = line.substr(0, space);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
    // from 4, "/a". A query string stays part of the path.
    request.path = line.substr(space + 1, secondSpace - space - 1);
    std::size_t position = lineEnd + 2;
    while (position < head.size()) {
        const std::size_t end = head.find("\r\n", position);
        const std::string header = head.substr(position, end - position);
        position = end == std::string::npos ? head.size() : end + 2;
        const std::size_t colon = header.find(':');
        // Header names are compared without regard to case, and the value keeps its own. The blank
        // line that ends the head has no colon and is skipped here too.
        if (colon == std::string::npos || lowered(header.substr(0, colon)) != "range")
            continue;
        std::size_t value = colon + 1;
        while (value < header.size() && header[value] == ' ')
            ++value;
        request.range = header.substr(value);
    }
    return request;
}

bool runOpenssl(const QStringList& arguments)
{
    QProcess process;
    // Merged so that the failure message below includes what openssl writes to its error stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "openssl (from scripts/install-deps) failed: " << process.readAll().toStdString();
        return false;
    }
    return true;
}

// An authority called name and a server certificate for 127.0.0.1 that it signed, under prefix.
bool makeChain(const std::string& prefix, const QString& name)
{
    const QString base = QString::fromStdString(prefix);
    // Shared by both key requests. -nodes leaves the keys unencrypted, so they load without a
    // passphrase.
    const QStringList key { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes") };
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // openssl reads it.
    std::ofstream(prefix + "ext.cnf") << "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                         "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n";
    // The order matters: the last command signs server.csr with ca.pem and ca.key, which the first
    // two write. A failure skips the remaining commands.
    return runOpenssl(QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + key
               + QStringList { QStringLiteral("-keyout"), base + "ca.key", QStringLiteral("-out"), base + "ca.pem",
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), "/CN=Test CA " + name })
        && runOpenssl(QStringList { QStringLiteral("req") } + key
            + QStringList { QStringLiteral("-keyout"), base + "server.key", QStringLiteral("-out"), base + "server.csr",
                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1") })
        && runOpenssl(QStringList { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
            base + "server.csr", QStringLiteral("-CA"), base + "ca.pem", QStringLiteral("-CAkey"), base + "ca.key",
            QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), base + "server.pem", QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-extfile"), base + "ext.cnf" });
}

} // namespace

// Expects a single range that names its first byte. For 10 bytes, "bytes=2-5" gives a 4 byte body
// and "bytes 2-5/10", "bytes=8-" ends at 9, "bytes=4-99" is clipped to 9, and "bytes=10-" is a
// 416.
STestHttpResponse VxServeTestResource(const std::string& resource, const STestHttpRequest& request)
{
    STestHttpResponse response;
    if (request.range.empty()) {
        response.body = resource;
        return response;
    }
    const std::size_t size = resource.size();
    const std::size_t dash = request.range.find('-');
    // 6 is the length of "bytes=".
    const std::size_t first = std::stoull(request.range.substr(6, dash - 6));
    const std::string lastText = request.range.substr(dash + 1);
    const std::size_t last = lastText.empty() ? size - 1 : std::min<std::size_t>(std::stoull(lastText), size - 1);
    // This also covers an empty resource: size - 1 wraps around there, but no first position is
    // below a size of 0.
    if (first >= size || last < first) {
        response.status = 416;
        return response;
    }
    response.status = 206;
    response.headers.emplace_back(
        "Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
    response.body = resource.substr(first, last - first + 1);
    return response;
}

const STestCertificates* VxTestCertificates()
{
    // Initialisation of a function's static runs once even when several threads arrive together. A
    // null result is kept as well, so a failed attempt is not repeated.
    static const std::unique_ptr<STestCertificates> certificates = []() -> std::unique_ptr<STestCertificates> {
        // Static because the paths handed out below point into this folder after the lambda has
        // returned.
        static CTemporaryFolder folder;
        const std::string trusted = folder.bytesOf("trusted-");
        const std::string untrusted = folder.bytesOf("untrusted-");
        if (!makeChain(trusted, QStringLiteral("trusted")) || !makeChain(untrusted, QStringLiteral("untrusted")))
            return nullptr;
        auto made = std::make_unique<STestCertificates>();
        made->trustedAuthority = trusted + "ca.pem";
        made->serverCertificate = trusted + "server.pem";
        made->serverKey = trusted + "server.key";
        made->untrustedServerCertificate = untrusted + "server.pem";
        made->untrustedServerKey = untrusted + "server.key";
        return made;
    }();
    return certificates.get();
}

int VxListenOnLoopback(int backlog, int* port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero initialisation leaves the port at 0, which asks the system to pick a free one;
    // getsockname then reads back the choice. *port is written only on success.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(listener, backlog) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "A test server cannot listen on 127.0.0.1";
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return listener;
}

CTestWebServer::CTestWebServer(ETls tls)
    : m_tls(tls)
{
    // Making the certificates before listening means answer can dereference them without a check.
    // If that fails there is neither listener nor thread, and isListening stays false.
    if (m_tls != ETls::None && !VxTestCertificates())
        return;
    m_listener = VxListenOnLoopback(64, &m_port);
    if (m_listener < 0)
        return;
    m_acceptor = std::thread([this] { acceptConnections(); });
}

CTestWebServer::~CTestWebServer()
{
    {
        // Setting the flag under the lock keeps a waiter from missing the wake-up between testing
        // its condition and going to sleep.
        const std::lock_guard<std::mutex> locked(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread& connection : m_connections)
        connection.join();
    // Closed only after the join, since the acceptor polls this descriptor.
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string CTestWebServer::url(const std::string& path) const
{
    // The path is appended as it is, so it needs its own leading slash. The literal address
    // matches the IP entry in the server certificate.
    return std::string(m_tls == ETls::None ? "http" : "https") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

void CTestWebServer::route(const std::string& path, TestHttpHandler handler)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    // Replaces an earlier handler for the same path. A request that has already copied the old one
    // finishes with it.
    m_routes[path] = std::move(handler);
}

void CTestWebServer::serve(const std::string& path, std::string resource)
{
    route(path, [resource = std::move(resource)](const STestHttpRequest& request) {
        return VxServeTestResource(resource, request);
    });
}

void CTestWebServer::stall(const std::string& path)
{
    route(path, [](const STestHttpRequest&) {
        STestHttpResponse response;
        response.stall = true;
        return response;
    });
}

std::vector<STestHttpRequest> CTestWebServer::requestsOf(const std::string& path) const
{
    const std::lock_guard<std::mutex> locked(m_lock);
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? std::vector<STestHttpRequest>() : found->second;
}

void CTestWebServer::releaseStalled()
{
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        // Never reset, so responses that stall after this call end at once as well.
        m_released = true;
    }
    m_wake.notify_all();
}

// True once the time has passed, false as soon as the server stops. With 0 it merely tests the
// flag. A wake-up from releaseStalled does not shorten the wait, because the condition looks at
// m_stopping alone.
bool CTestWebServer::waitUnlessStopping(int milliseconds)
{
    std::unique_lock<std::mutex> locked(m_lock);
    m_wake.wait_for(locked, std::chrono::milliseconds(milliseconds), [this] { return m_stopping; });
    return !m_stopping;
}

void CTestWebServer::acceptConnections()
{
    for (;;) {
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            if (m_stopping)
                return;
        }
        pollfd listening { m_listener, POLLIN, 0 };
        if (::poll(&listening, 1, kPollMs) <= 0)
            continue;
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0)
            continue;
        const std::lock_guard<std::mutex> locked(m_lock);
        // Finished threads stay in the list until the destructor joins them.
        m_connections.emplace_back([this, descriptor] { answer(descriptor); });
    }
}

void CTestWebServer::answer(int descriptor)
{
    // Created on the thread that uses it. No event loop runs here, so progress is made through the
    // blocking waitFor calls.
    QSslSocket socket;
    if (!socket.setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        return;
    }
    if (m_tls != ETls::None) {
        const STestCertificates& certificates = *VxTestCertificates();
        const bool trusted = m_tls == ETls::Trusted;
        socket.setLocalCertificate(
            QString::fromStdString(trusted ? certificates.serverCertificate : certificates.untrustedServerCertificate));
        // The algorithm must be named because Qt assumes an RSA key by default, while makeChain
        // creates elliptic curve keys.
        socket.setPrivateKey(
            QString::fromStdString(trusted ? certificates.serverKey : certificates.untrustedServerKey), QSsl::Ec);
        socket.startServerEncryption();
        if (!socket.waitForEncrypted(kRequestDeadlineMs))
            return;
    }
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestDeadlineMs);
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!waitUnlessStopping(0) || std::chrono::steady_clock::now() > deadline)
            return;
        // Data may already be buffered, for example after the handshake, so that is checked before
        // waiting for more. A timeout on an open connection just goes round again.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kPollMs)) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                return;
            continue;
        }
        head += socket.readAll().toStdString();
    }
    const STestHttpRequest request = parseRequest(head);
    TestHttpHandler handler;
    {
        // Recorded before the handler runs, so requestsOf also shows stalled requests and those
        // without a route. The handler is copied out and called without the lock, so one that
        // blocks does not hold up other connections.
        const std::lock_guard<std::mutex> locked(m_lock);
        m_requests[request.path].push_back(request);
        const auto found = m_routes.find(request.path);
        if (found != m_routes.end())
            handler = found->second;
    }
    STestHttpResponse response;
    if (handler)
        response = handler(request);
    else
        response.status = 404;
    if (response.stall) {
        std::unique_lock<std::mutex> locked(m_lock);
        // There is no time limit here. Returning destroys the socket, so the client sees the
        // connection end without a byte of response.
        m_wake.wait(locked, [this] { return m_stopping || m_released; });
        return;
    }

    std::string header = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonOf(response.status) + "\r\n";
    for (const auto& field : response.headers)
        header += field.first + ": " + field.second + "\r\n";
    header += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket.write(header.data(), qint64(header.size()));
    // With a 10 byte body, cutAfter 6 and pieceSize 4, total is 6 and pieces of 4 and 2 bytes go
    // out, while Content-Length still says 10. Without a pieceSize the whole total is one piece;
    // the minimum of 1 keeps the loop step above zero.
    const std::size_t total = std::min(response.body.size(), response.cutAfter);
    const std::size_t piece = response.pieceSize > 0 ? response.pieceSize : std::max<std::size_t>(total, 1);
    for (std::size_t sent = 0; sent < total; sent += piece) {
        if (sent > 0 && response.pauseMs > 0 && !waitUnlessStopping(response.pauseMs))
            return;
        socket.write(response.body.data() + sent, qint64(std::min(piece, total - sent)));
        // Pushes this piece out before the next pause; otherwise pieces could gather in Qt's
        // buffer and leave together.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kPollMs)) { }
    }
    // Needed for an empty body, where the loop above never runs and the header is still buffered.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kPollMs)) { }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
}

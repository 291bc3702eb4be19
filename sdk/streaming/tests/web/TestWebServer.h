#pragma once

// Test-only: an HTTP server of the test's own on 127.0.0.1, with TLS over a certificate made at
// test time when asked. Each connection is answered on a thread of its own and closed after one
// response. Routes answer by a handler of the test, which may ask for a slow, cut short or stalled
// response.

#include "VxBoundedWait.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct STestHttpRequest {
    std::string method;
    std::string path;
    std::string range; // the "Range" header's value, or empty
};

struct STestHttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The connection closes after this many bytes of the body, although the header announced all.
    std::size_t cutAfter = std::string::npos;
    // The body goes out in pieces of this size with a pause between them.
    std::size_t pieceSize = 0;
    int pauseMs = 0;
    // Nothing is answered until the server is released or stops.
    bool stall = false;
};

using TestHttpHandler = std::function<STestHttpResponse(const STestHttpRequest&)>;

// The answer of an ordinary server for a resource: 206 with "Content-Range" for a range of it,
// else 200 with all of it; 416 for a range outside it.
STestHttpResponse VxServeTestResource(const std::string& resource, const STestHttpRequest& request);

// The certificates that the TLS tests use, made with the openssl command once per process: a
// certificate authority the tests trust and a server certificate for 127.0.0.1 that it signed, and
// a second authority with a server certificate of its own that the tests never trust.
struct STestCertificates {
    std::string trustedAuthority; // PEM file
    std::string serverCertificate;
    std::string serverKey;
    std::string untrustedServerCertificate;
    std::string untrustedServerKey;
};
// Null after a test failure when the certificates cannot be made.
const STestCertificates* VxTestCertificates();

// Holds the answers of a route back while closed (open at first): a handler waits for it, bounded,
// and then answers normally.
class CTestGate {
public:
    void close()
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_open = false;
    }
    void open()
    {
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            m_open = true;
        }
        m_wake.notify_all();
    }
    // False when the gate stayed closed for the whole bounded wait.
    bool waitOpen()
    {
        std::unique_lock<std::mutex> locked(m_lock);
        return m_wake.wait_for(locked, std::chrono::milliseconds(kBoundedWaitMs), [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_open = true;
};

// A socket that listens on 127.0.0.1 at a free port, kept in *port; -1 after a test failure.
int VxListenOnLoopback(int backlog, int* port);

class CTestWebServer {
public:
    enum class ETls { None, Trusted, Untrusted };

    explicit CTestWebServer(ETls tls = ETls::None);
    ~CTestWebServer();
    CTestWebServer(const CTestWebServer&) = delete;
    CTestWebServer& operator=(const CTestWebServer&) = delete;

    bool isListening() const { return m_listener >= 0; }
    // "http://127.0.0.1:<port>" (https with TLS) followed by path.
    std::string url(const std::string& path) const;
    void route(const std::string& path, TestHttpHandler handler);
    // An ordinary resource at path.
    void serve(const std::string& path, std::string resource);
    // Nothing is answered at path until releaseStalled or the server stops.
    void stall(const std::string& path);
    // The requests that reached path, in order.
    std::vector<STestHttpRequest> requestsOf(const std::string& path) const;
    int requestCount(const std::string& path) const { return int(requestsOf(path).size()); }
    // Lets stalled responses end without an answer.
    void releaseStalled();

private:
    void acceptConnections();
    void answer(int descriptor);
    bool waitUnlessStopping(int milliseconds);

    const ETls m_tls;
    int m_listener = -1;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_released = false;
    std::map<std::string, TestHttpHandler> m_routes;
    std::map<std::string, std::vector<STestHttpRequest>> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

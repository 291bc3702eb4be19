#pragma once

// Test-only: a server on 127.0.0.1 that accepts connections and never sends or reads a byte, so
// that a client waits for the first answer (a TLS handshake or an HTTP response) until it gives up.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSilentTestServer {
public:
    CSilentTestServer();
    ~CSilentTestServer();
    CSilentTestServer(const CSilentTestServer&) = delete;
    CSilentTestServer& operator=(const CSilentTestServer&) = delete;

    bool isListening() const { return m_listener >= 0; }
    // scheme + "://127.0.0.1:<port>" + path.
    std::string url(const std::string& scheme, const std::string& path) const;
    // True once a client has connected; false when a generous deadline passed first.
    bool waitForConnection();

private:
    void acceptConnections();

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_lock;
    std::condition_variable m_connected;
    std::vector<int> m_connections;
    std::thread m_acceptor;
};

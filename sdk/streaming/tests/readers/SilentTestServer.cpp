#include "SilentTestServer.h"

#include "../web/TestWebServer.h"
#include "VxBoundedWait.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

CSilentTestServer::CSilentTestServer()
{
    m_listener = VxListenOnLoopback(16, &m_port);
    if (m_listener < 0)
        return;
    m_acceptor = std::thread([this] { acceptConnections(); });
}

CSilentTestServer::~CSilentTestServer()
{
    if (m_listener < 0)
        return;
    // Wakes the blocked accept, which then fails.
    ::shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    ::close(m_listener);
    for (const int connection : m_connections)
        ::close(connection);
}

std::string CSilentTestServer::url(const std::string& scheme, const std::string& path) const
{
    return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

bool CSilentTestServer::waitForConnection()
{
    std::unique_lock<std::mutex> locked(m_lock);
    return m_connected.wait_for(
        locked, std::chrono::milliseconds(kBoundedWaitMs), [this] { return !m_connections.empty(); });
}

void CSilentTestServer::acceptConnections()
{
    for (;;) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0 && errno == EINTR)
            continue;
        if (connection < 0)
            return;
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            m_connections.push_back(connection);
        }
        m_connected.notify_all();
    }
}

#include "CTNEndSignalWatcher.h"

#include "CVxMessageLogger.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEndSignals[] = { SIGTERM, SIGHUP, SIGINT };

// Read end, write end. Made once and kept open for the rest of the process: a handler still running
// on another thread as a watcher goes must never write into a descriptor reused meanwhile.
int g_endSignalPipe[2] = { -1, -1 };
bool g_watching = false;

extern "C" void writeEndSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that has not been read: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_endSignalPipe[1], &number, 1);
    errno = saved;
}

void setEndSignalHandler(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The other threads' system calls go on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals)
        sigaction(signal, &action, nullptr);
}

// What a signal before this watcher wrote is no request of its own.
void drainEndSignalPipe()
{
    unsigned char numbers[16];
    while (::read(g_endSignalPipe[0], numbers, sizeof numbers) > 0) { }
}

bool anyWindowStillShown()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

} // namespace

CTNEndSignalWatcher::CTNEndSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (g_watching)
        return;
    if (g_endSignalPipe[0] < 0 && ::pipe2(g_endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        CVxMessageLogger().error("The end signals cannot be watched: %s", std::strerror(errno));
        return;
    }
    drainEndSignalPipe();
    g_watching = true;
    m_notifier = new QSocketNotifier(g_endSignalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CTNEndSignalWatcher::readSignals);
    setEndSignalHandler(writeEndSignal);
}

CTNEndSignalWatcher::~CTNEndSignalWatcher()
{
    if (!m_notifier)
        return;
    setEndSignalHandler(SIG_DFL);
    delete m_notifier;
    g_watching = false;
}

void CTNEndSignalWatcher::readSignals()
{
    unsigned char numbers[16];
    int last = 0;
    for (ssize_t got; (got = ::read(g_endSignalPipe[0], numbers, sizeof numbers)) > 0;)
        last = numbers[got - 1];
    if (last == 0)
        return;
    if (m_closing) {
        CVxMessageLogger().info("Signal %d while the windows close: the close goes on", last);
        return;
    }
    CVxMessageLogger().info("Signal %d: the program ends as its windows close", last);
    closeEveryWindow();
}

void CTNEndSignalWatcher::closeEveryWindow()
{
    m_closing = true;
    // A window that closes may show another (the editor goes home to the start window): Qt goes on
    // until every shown window is closed, or one refuses.
    QApplication::closeAllWindows();
    if (!anyWindowStillShown()) {
        // The program ends: a signal from now on has nothing left to close.
        QCoreApplication::quit();
        return;
    }
    m_closing = false;
    CVxMessageLogger().info("A window stayed open: the program goes on");
}

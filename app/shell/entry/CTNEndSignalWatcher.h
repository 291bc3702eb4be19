#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (what a logout, a shutdown, a closed terminal or Ctrl+C send) end the
// program as the desktop's end of a session does: every window is closed, so that the editor
// saves its draft as it closes, and the event loop ends with 0. The handler only writes the
// signal's number into a pipe, which the event loop reads (async-signal-safe); the crash signals
// keep their own handler. A signal that comes while the windows close (the close save included)
// is let go: the close goes on. A window that stays open (the user kept the editor after a save
// failed) keeps the program running, and a later signal tries again.
//
// One at a time, made and destroyed on the GUI thread once the application object exists; the
// destructor gives the signals their default actions back (the pipe stays for the next watcher).
class CTNEndSignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit CTNEndSignalWatcher(QObject* parent = nullptr);
    ~CTNEndSignalWatcher() override;
    CTNEndSignalWatcher(const CTNEndSignalWatcher&) = delete;
    CTNEndSignalWatcher& operator=(const CTNEndSignalWatcher&) = delete;

    // False when the pipe or a handler could not be set up: the signals then keep their defaults.
    bool isWatching() const { return m_notifier != nullptr; }

private:
    void readSignals();
    void closeEveryWindow();

    QSocketNotifier* m_notifier = nullptr;
    bool m_closing = false;
};

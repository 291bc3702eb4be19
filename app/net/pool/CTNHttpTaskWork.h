#pragma once

#include <QThread>
#include <mutex>

class CTNHTTPSynchronization;
class CTNHttpTaskParameter;

// One worker of the pool: each run of its thread executes one request with a fresh transport,
// emits the request's signalTaskResponse and ends. The pool hands it the request while its thread
// is idle; requestStop may be called from any thread while it runs.
class CTNHttpTaskWork : public QThread {
    Q_OBJECT
public:
    explicit CTNHttpTaskWork(QObject* parent);
    // Only once the thread has ended (the pool waits for it).
    ~CTNHttpTaskWork() override;

    // The request of the next run; not owned.
    void setHttpTaskParameter(CTNHttpTaskParameter* task);
    // Ends the running request at once (it is answered as cancelled), and keeps a request handed
    // over but not yet sent from being sent.
    void requestStop();
    // requestStop when the request being run has a task id starting with the prefix.
    void requestStopOf(const QString& taskIdPrefix);

protected:
    void run() override;

private:
    CTNHttpTaskParameter* m_task = nullptr;
    // Guards the transport pointer and the stop flag between the worker and a stopping thread.
    std::mutex m_mutex;
    CTNHTTPSynchronization* m_transport = nullptr;
    bool m_stopRequested = false;
};

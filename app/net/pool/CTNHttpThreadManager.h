#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <mutex>

#include <atomic>
#include <vector>

class CTNHttpTaskParameter;
class CTNHttpTaskWork;

// The pool that runs the asynchronous requests: a queue ordered by priority (larger first, arrival
// order within one priority) and 16 workers. The pool's own thread starts at most one waiting
// request every 20 milliseconds, on the first idle worker. A request is answered by its
// signalTaskResponse, emitted in the worker's thread, so its reply slot must be connected before
// addTask. The pool never deletes a request it has queued: the reply slot does.
//
// The object lives on the thread that made it (the GUI thread), which alone may call createWorkers,
// stopWorkers and destroyInstance; addTask and raiseTaskPriority may be called from any thread.
class CTNHttpThreadManager : public QThread {
    Q_OBJECT
public:
    static constexpr int WorkerCount = 16;
    static constexpr int MaxWaitingTasks = 4000;

    // The pool, made with its workers and started on the first call.
    static CTNHttpThreadManager* getInstance();
    // Stops the workers and the pool's thread, answers every request still waiting as cancelled,
    // and deletes the pool; the next getInstance makes a new one.
    static void destroyInstance();

    // Queues a request. A request equal to a waiting one (the same kind, address, body, file and
    // task id; a multipart body is only ever equal to itself) is the same request: it is released
    // and the call answers true, since the waiting one's answer carries its task id. A full queue
    // (MaxWaitingTasks) answers false and releases the request; a null request answers false.
    bool addTask(CTNHttpTaskParameter* task);
    // Moves the first waiting request of this task id whose priority is lower than the given one
    // ahead of every waiting request of a lower priority than the given one; its own priority stays.
    void raiseTaskPriority(const QString& taskId, int priority);
    // Withdraws every request whose task id starts with the prefix: a waiting one is answered as
    // cancelled at once, a running one is ended (its worker answers it as cancelled).
    void cancelTasks(const QString& taskIdPrefix);
    // Makes the workers unless they exist and lets the pool's loop run (start() then restarts it).
    void createWorkers();
    // Stops the pool's loop, ends the running requests (each is answered as cancelled) and deletes
    // the workers; waiting requests stay queued.
    void stopWorkers();

protected:
    void run() override;

private:
    CTNHttpThreadManager();
    ~CTNHttpThreadManager() override;

    void makeWorkers();
    // One step of the pool's loop: the first waiting request on the first idle worker.
    void startWaitingTask();
    CTNHttpTaskWork* idleWorker() const;
    CTNHttpTaskParameter* takeFirstTask();
    void answerWaitingTasks();
    static void answerCancelled(const QList<CTNHttpTaskParameter*>& tasks);

    std::atomic<int> m_stopFlag { 0 };
    std::mutex m_queueMutex;
    // Waiting requests, not owned.
    QList<CTNHttpTaskParameter*> m_queue;
    // Children of the pool, guarded by m_workersMutex: the pool's loop reads them while it runs,
    // and they change only while it does not, but ThreadSanitizer cannot see QThread::wait.
    std::mutex m_workersMutex;
    std::vector<CTNHttpTaskWork*> m_workers;
    bool m_workersCreated = false;
};

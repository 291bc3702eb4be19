#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QThreadPool;

// Work for the global thread pool (loading and scaling a file, say) whose results the work leaves
// in what it captured, for the job's own thread to read after `loaded`. The job lives on the thread
// that starts it and deletes itself after `loaded`. The two atomics order the hand-overs both ways,
// also for ThreadSanitizer, which does not see Qt's own locks.
class CTNWorkerJob : public QObject {
    Q_OBJECT

public:
    explicit CTNWorkerJob(std::function<void()> work);
    ~CTNWorkerJob() override;

    // On the global pool, or on the given one (a pool of the caller's own size).
    void start(QThreadPool* pool = nullptr);
    // True once the work is done, with everything it wrote visible to the caller.
    bool isDone() const { return m_done.load(std::memory_order_acquire) != 0; }
    // Calls done on the job's thread once the work is done, unless the receiver went meanwhile. The
    // job holds the connection rather than the receiver: a functor whose receiver went while a
    // worker queued the signal to it was never freed.
    template <typename Done>
    void whenDone(QObject* receiver, Done done)
    {
        connect(this, &CTNWorkerJob::loaded, this, [this, receiver = QPointer<QObject>(receiver), done] {
            if (receiver && isDone())
                done();
        });
    }

signals:
    // Queued to the job's own thread.
    void loaded();

private:
    void run();

    std::function<void()> m_work;
    std::atomic<int> m_started { 0 };
    std::atomic<int> m_done { 0 };
};

#pragma once

#include "CTNWorkerJob.h"
#include "TNMediaProbePool.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// Probes the file on a media probe worker and hands the answer to done on the context's thread,
// unless the context is gone by then.
template <typename Result>
void probeFileOnWorker(const QObject* context, const QString& path, std::function<Result(const QString&)> probe,
    std::function<void(const Result&)> done)
{
    auto result = std::make_shared<Result>();
    // The worker writes the answer; this thread reads it only once the job says it is done.
    auto* job = new CTNWorkerJob([probe = std::move(probe), path, result] { *result = probe(path); });
    // The job, which lives on the context's thread, holds the connection rather than the context: a
    // functor whose receiver went while a worker queued the signal to it was never freed.
    QObject::connect(job, &CTNWorkerJob::loaded, job,
        [job, context = QPointer<const QObject>(context), result, done = std::move(done)] {
            if (context && job->isDone())
                done(*result);
        });
    job->start(mediaProbePool());
}

// Files probed on the media probe workers, their answers handed to the owner in the order they were
// asked for, whatever order the probes end in. A request carries what the owner needs besides the
// answer to make its tile.
//
// The answers are handed over a few at a time, each pass of the event loop for at most
// kTakeBudgetMs, so that a hundred answers ending together do not hold the thread up while their
// tiles are made.
//
// Threads: made and used on the owner's thread; only the probe runs on a worker. An owner deleted
// meanwhile hears no answers, and the jobs end and delete themselves on their own.
template <typename Request, typename Result>
class TNOrderedProbes {
public:
    static constexpr int kTakeBudgetMs = 10;

    using Probe = std::function<Result(const QString& path)>;
    using Take = std::function<void(const Request& request, const Result& result)>;

    // take hears each answer in order; finished, once none waits any more.
    TNOrderedProbes(QObject* owner, Probe probe, Take take, std::function<void()> finished)
        : m_owner(owner)
        , m_probe(std::move(probe))
        , m_take(std::move(take))
        , m_finished(std::move(finished))
    {
    }

    void start(const QString& path, const Request& request)
    {
        auto pending = std::make_shared<SPending>(SPending { path, request, {} });
        m_pending.append(pending);
        probeFileOnWorker<Result>(m_owner, path, m_probe, [this, pending](const Result& result) {
            // A removed file's late answer must not announce the end a second time.
            if (!m_pending.contains(pending))
                return;
            pending->result = result;
            takeLater();
        });
    }

    bool isEmpty() const { return m_pending.isEmpty(); }

    bool contains(const QString& path) const
    {
        for (const std::shared_ptr<SPending>& pending : m_pending)
            if (pending->path == path)
                return true;
        return false;
    }

    // The file's answers are never taken (its tile was deleted while it was probed).
    void remove(const QString& path)
    {
        const bool hadPending = !m_pending.isEmpty();
        for (int i = m_pending.size() - 1; i >= 0; --i)
            if (m_pending[i]->path == path)
                m_pending.removeAt(i);
        // The answers behind a removed one may be waiting for it.
        takeFinished(hadPending);
    }

    // The requests still waiting, in order.
    QList<Request> requests() const
    {
        QList<Request> waiting;
        for (const std::shared_ptr<SPending>& pending : m_pending)
            waiting.append(pending->request);
        return waiting;
    }

private:
    struct SPending {
        QString path;
        Request request;
        // Empty until the probe has answered.
        std::optional<Result> result;
    };

    void takeFinished(bool hadPending)
    {
        // An answer taken may lead the owner to ask or remove again: one pass at a time.
        if (m_taking || !hadPending)
            return;
        m_taking = true;
        QElapsedTimer pass;
        pass.start();
        while (!m_pending.isEmpty() && m_pending.first()->result) {
            if (pass.elapsed() >= kTakeBudgetMs) {
                takeLater();
                break;
            }
            const std::shared_ptr<SPending> pending = m_pending.takeFirst();
            m_take(pending->request, *pending->result);
        }
        m_taking = false;
        if (m_pending.isEmpty())
            m_finished();
    }

    // Once per pass of the owner's event loop: answers arriving together are taken in the next pass.
    void takeLater()
    {
        if (m_takeQueued)
            return;
        m_takeQueued = true;
        QTimer::singleShot(0, m_owner, [this] {
            m_takeQueued = false;
            takeFinished(!m_pending.isEmpty());
        });
    }

    QObject* m_owner;
    Probe m_probe;
    Take m_take;
    std::function<void()> m_finished;
    QList<std::shared_ptr<SPending>> m_pending;
    bool m_taking = false;
    bool m_takeQueued = false;
};

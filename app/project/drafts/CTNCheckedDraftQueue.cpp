#include "CTNCheckedDraftQueue_p.h"

#include <atomic>

namespace {

std::atomic<CTNCheckedDraftQueue*> g_queue { nullptr };

} // namespace

CTNCheckedDraftQueue* CTNCheckedDraftQueue::instance()
{
    static CTNCheckedDraftQueue queue;
    g_queue.store(&queue, std::memory_order_release);
    return &queue;
}

void CTNCheckedDraftQueue::post(const QString& accountId, const STNDraftInfo& checked)
{
    CTNCheckedDraftQueue* queue = g_queue.load(std::memory_order_acquire);
    if (!queue)
        return;
    {
        std::lock_guard<std::mutex> lock(queue->m_lock);
        queue->m_waiting.append({ accountId, checked });
    }
    // By name: the call is made inside Qt, and the results go by the queue's lock, which the
    // thread checker sees.
    QMetaObject::invokeMethod(queue, "deliver", Qt::QueuedConnection);
}

void CTNCheckedDraftQueue::deliver()
{
    QList<QPair<QString, STNDraftInfo>> results;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        results.swap(m_waiting);
    }
    for (const auto& [accountId, checked] : results) {
        if (m_store)
            m_store(accountId, checked);
    }
}

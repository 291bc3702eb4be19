#pragma once

#include "STNDraftInfo.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <functional>
#include <mutex>

// Hands the check jobs' results to the GUI thread: a job appends under the queue's own lock and
// asks for a delivery, which runs on the GUI thread and hands every waiting result to the store.
// Made on the GUI thread before the first job and kept to the end of the program, so that a job
// never asks an object that went.
class CTNCheckedDraftQueue : public QObject {
    Q_OBJECT

public:
    using Store = std::function<void(const QString& accountId, const STNDraftInfo& checked)>;

    // GUI thread; the first call makes the queue.
    static CTNCheckedDraftQueue* instance();
    // Where deliver hands the results; GUI thread.
    void setStore(Store store) { m_store = std::move(store); }

    // Any thread.
    static void post(const QString& accountId, const STNDraftInfo& checked);

    Q_INVOKABLE void deliver();

private:
    CTNCheckedDraftQueue() = default;

    std::mutex m_lock;
    QList<QPair<QString, STNDraftInfo>> m_waiting;
    Store m_store;
};

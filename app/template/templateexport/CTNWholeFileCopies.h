#pragma once

#include "CVxRefCountedObjBase.h"

#include <QList>
#include <QString>

#include <memory>

class CVxRunnable;
class CVxThreadPool;

// The whole footage files of one export run, each copied into the work folder on a few threads of
// their own (no more than the machine's cores) while the run goes on. Lives on the thread that
// starts the copies; only that thread calls it. Going away waits for the copies still running.
class CTNWholeFileCopies {
public:
    CTNWholeFileCopies();
    ~CTNWholeFileCopies();
    CTNWholeFileCopies(const CTNWholeFileCopies&) = delete;
    CTNWholeFileCopies& operator=(const CTNWholeFileCopies&) = delete;

    // Starts copying source to target, a new file (copyWholeFootageFile).
    void start(const QString& source, const QString& target);
    // Waits until every copy started has ended and forgets them: the source of the first copy, in
    // the order started, that failed, or empty when none failed.
    QString waitForAll();

private:
    struct SCopy {
        QString source;
        CVxRefPtr<CVxRunnable> job;
    };
    QList<SCopy> m_copies;
    // Made by the first copy, so that a dialog that never exports keeps no threads.
    std::unique_ptr<CVxThreadPool> m_pool;
};

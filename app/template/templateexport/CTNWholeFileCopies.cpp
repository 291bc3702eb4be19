#include "CTNWholeFileCopies.h"

#include "CVxRunnable.h"
#include "CVxThreadPool.h"
#include "TNTemplateFootageFiles.h"

#include <QThread>

#include <algorithm>

namespace {

// Copies out of the page cache scale with the cores, up to what the memory bus carries.
constexpr int kMostCopyThreads = 4;

} // namespace

CTNWholeFileCopies::CTNWholeFileCopies() = default;

// The pool runs what is queued before its workers stop.
CTNWholeFileCopies::~CTNWholeFileCopies() = default;

void CTNWholeFileCopies::start(const QString& source, const QString& target)
{
    if (!m_pool)
        m_pool
            = std::make_unique<CVxThreadPool>(std::min(QThread::idealThreadCount(), kMostCopyThreads), "FootageCopy");
    CVxRefPtr<CVxRunnable> job(new CVxSimpleRunnable(
        [source, target](void*) { return copyWholeFootageFile(source, target) ? 1 : 0; }, nullptr));
    m_pool->start(job.get());
    m_copies.append({ source, job });
}

QString CTNWholeFileCopies::waitForAll()
{
    QString failed;
    for (const SCopy& copy : qAsConst(m_copies)) {
        int copied = 0;
        copy.job->wait(-1, &copied);
        if (!copied && failed.isEmpty())
            failed = copy.source;
    }
    m_copies.clear();
    return failed;
}

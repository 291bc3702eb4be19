#include "CTNWholeFileCopies.h"

#include "TNTemplateFootageFiles.h"

#include <QThread>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Copies out of the page cache scale with the cores, up to what the memory bus carries.
constexpr int kMostCopyThreads = 4;

} // namespace

CTNWholeFileCopies::CTNWholeFileCopies()
{
    m_pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), kMostCopyThreads)));
}

void CTNWholeFileCopies::start(const QString& source, const QString& target)
{
    m_copies.append({ source, QtConcurrent::run(&m_pool, copyWholeFootageFile, source, target) });
}

QString CTNWholeFileCopies::waitForAll()
{
    QString failed;
    for (SCopy& copy : m_copies) {
        if (!copy.copied.result() && failed.isEmpty())
            failed = copy.source;
    }
    m_copies.clear();
    return failed;
}

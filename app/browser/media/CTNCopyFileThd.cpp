/*
 * Copies the listed files one after another on the worker thread, counting progress in whole
 * kilobytes. setCopyInfo must run before the start, since run reads the list and total it builds.
 */
#include "CTNCopyFileThd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Matches the divisor in kilobytesOf, so that one block advances the progress by one unit.
constexpr qint64 kBlockSize = 1024;

std::uint64_t kilobytesOf(const QString& path)
{
    // Rounds down: a file of 1023 bytes counts as 0.
    return std::uint64_t(QFileInfo(path).size()) / 1024;
}

// Per cent of a whole counted in kilobytes; a whole under one kilobyte counts as done.
int percentOf(std::uint64_t done, std::uint64_t whole)
{
    // Multiplied before dividing, as 3 / 8 alone would be 0; 3 of 8 gives 37.
    return whole == 0 ? 100 : int(done * 100 / whole);
}

} // namespace

void CTNCopyFileThd::setCopyInfo(const QStringList& files, const QString& targetFolder)
{
    m_targetFolder = targetFolder;
    QDir().mkpath(targetFolder);
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        m_sources.append(file);
        m_totalSize += kilobytesOf(file);
    }
}

QString CTNCopyFileThd::freeTarget(const QString& fileName, const QStringList& taken) const
{
    const QFileInfo name(fileName);
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    QString target = m_targetFolder + QLatin1Char('/') + fileName;
    // Only the last suffix stays behind the number: a second "a.tar.gz" becomes "a.tar (1).gz".
    for (int number = 1; QFileInfo::exists(target) || taken.contains(target); ++number)
        target = QStringLiteral("%1/%2 (%3)%4").arg(m_targetFolder, name.completeBaseName()).arg(number).arg(suffix);
    return target;
}

void CTNCopyFileThd::reportProgress(std::uint64_t block, std::uint64_t fileSize)
{
    m_lastTotalProgress = percentOf(block + m_copiedSize + 1, m_totalSize);
    emit signalPrograss(m_lastTotalProgress, percentOf(block + 1, fileSize));
}

bool CTNCopyFileThd::copyFile(const QString& source, const QString& target, std::uint64_t fileSize)
{
    QFile in(source);
    QFile out(target);
    // NewOnly fails if the target has appeared since freeTarget looked, and that file is left
    // untouched. The output is not created when the source cannot be opened.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[kBlockSize];
    for (std::uint64_t block = 0; !in.atEnd(); ++block) {
        const qint64 read = in.read(buffer, kBlockSize);
        if (read < 0 || out.write(buffer, read) != read) {
            out.remove();
            return false;
        }
        reportProgress(block, fileSize);
    }
    // Buffered bytes may fail to reach the disk only at the flush, so success is decided after it.
    if (!out.flush() || in.error() != QFileDevice::NoError) {
        out.remove();
        return false;
    }
    return true;
}

void CTNCopyFileThd::run()
{
    QStringList newFiles;
    QStringList failedFiles;
    for (const QString& source : m_sources) {
        if (!QFileInfo::exists(source)) {
            failedFiles.append(source);
            continue;
        }
        const std::uint64_t fileSize = kilobytesOf(source);
        const QString target = freeTarget(QFileInfo(source).fileName(), newFiles);
        if (copyFile(source, target, fileSize))
            newFiles.append(target);
        else
            failedFiles.append(source);
        // Counted for failed copies too, so the next file's progress starts beyond this one's
        // share.
        m_copiedSize += fileSize;
    }
    // A failed or vanished file leaves the whole short of 100: the progress still ends there.
    if (!m_sources.isEmpty() && m_lastTotalProgress < 100)
        emit signalPrograss(100, 100);
    // Stored before the signal, so that a receiver already finds resultsReady true.
    m_resultsReady.store(1, std::memory_order_release);
    emit signalFinished(newFiles, failedFiles);
}

#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>

// Copies the files of one import into the draft's "Assets" folder on a thread of its own. Every
// copy gets a free name there (a file of the same name is never overwritten, nor one copy by
// another), and a copy that cannot be read or written whole is removed again and named among the
// failed files instead of the new ones. Progress comes per 1024-byte block, in per cent of the
// whole and of the file.
//
// Threads: set up and started on the GUI thread; run touches only the thread's own members and the
// files; the signals are queued to the receivers' threads.
class CTNCopyFileThd : public QThread {
    Q_OBJECT

public:
    CTNCopyFileThd() = default;

    // Makes the folder (with its parents) and keeps the files that exist now.
    void setCopyInfo(const QStringList& files, const QString& targetFolder);
    // True once the run has handed over its lists. A receiver of signalFinished asks it before it
    // reads them: the atomic orders what the run wrote before the reads, also for ThreadSanitizer,
    // which does not see the lock of Qt's queued signals.
    bool resultsReady() const { return m_resultsReady.load(std::memory_order_acquire) != 0; }

signals:
    void signalPrograss(int totalProgress, int singleProgress);
    // newList: the copies, in the order of their sources; failedFiles: the sources not copied.
    void signalFinished(QStringList newList, QStringList failedFiles);

protected:
    void run() override;

private:
    QString freeTarget(const QString& fileName, const QStringList& taken) const;
    bool copyFile(const QString& source, const QString& target, std::uint64_t fileSize);
    void reportProgress(std::uint64_t block, std::uint64_t fileSize);

    QStringList m_sources;
    QString m_targetFolder;
    std::uint64_t m_totalSize = 0;
    std::uint64_t m_copiedSize = 0;
    int m_lastTotalProgress = 0;
    std::atomic<int> m_resultsReady { 0 };
};

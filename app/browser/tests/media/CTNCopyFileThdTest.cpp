// The import copy: free names in the target folder, whole copies or none, the failed sources
// named, and the progress of each block.
#include "CTNCopyFileThd.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Each test gets a temporary folder of its own, removed with the fixture. Sources are written
// anywhere in it and copies go to draft/Assets, which most tests leave for the copy to create.
class CTNCopyFileThdTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(relative);
        // Makes the folders on the way, so a test can place files of one name in different
        // folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A file that can't be opened reads as empty, so a test of an empty copy has to check
        // separately that the copy is listed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the copy to its end; what it reports arrives on this thread, as it does for the page.
    struct SResult {
        QStringList copies;
        QStringList failed;
        QList<QPair<int, int>> progress;
    };
    // Runs beforeRun between handing over the list and starting the thread, which lets a test
    // change the disk under a list that is already set.
    SResult copy(const QStringList& files, const std::function<void()>& beforeRun = {})
    {
        CTNCopyFileThd thread;
        // Lives on this thread. What the worker emits is queued to it and runs in the wait below,
        // so the result needs no lock.
        QObject receiver;
        SResult result;
        int finished = 0;
        QObject::connect(&thread, &CTNCopyFileThd::signalPrograss, &receiver,
            [&result](int total, int single) { result.progress.append({ total, single }); });
        QObject::connect(&thread, &CTNCopyFileThd::signalFinished, &receiver,
            [&](const QStringList& copies, const QStringList& failed) {
                EXPECT_TRUE(thread.resultsReady());
                result.copies = copies;
                result.failed = failed;
                ++finished;
            });
        // The thread's end as ThreadSanitizer sees it: Qt's wait for a thread is not instrumented,
        // so the object's memory, reused after the wait, would look shared with the ended thread.
        std::atomic<bool> ended { false };
        // The direct connection makes the store run in the ending thread itself. A queued one
        // would run here and say nothing about that thread's last step.
        QObject::connect(
            &thread, &QThread::finished, &thread, [&ended] { ended.store(true, std::memory_order_release); },
            Qt::DirectConnection);
        thread.setCopyInfo(files, assets());
        if (beforeRun)
            beforeRun();
        thread.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 20000));
        // The finished signal can arrive while the thread is still winding down, and destroying a
        // running QThread aborts the program.
        EXPECT_TRUE(thread.wait(20000));
        EXPECT_TRUE(ended.load(std::memory_order_acquire));
        // Delivers what is still queued, so that a second finished signal would show up in the
        // count.
        QCoreApplication::processEvents();
        EXPECT_EQ(finished, 1);
        return result;
    }
    QString assets() const { return m_folder.filePath(QStringLiteral("draft/Assets")); }

    QTemporaryDir m_folder;
};

TEST_F(CTNCopyFileThdTest, FilesOfOneNameAndFilesAlreadyThereAreNeverOverwritten)
{
    const QString first = write(QStringLiteral("one/clip.mp4"), QByteArray(3000, 'a'));
    const QString second = write(QStringLiteral("two/clip.mp4"), QByteArray(1500, 'b'));
    const QString earlier = write(QStringLiteral("draft/Assets/still.png"), "kept");
    const QString still = write(QStringLiteral("three/still.png"), "new");
    const SResult result = copy({ first, second, still });
    EXPECT_EQ(result.copies,
        (QStringList { assets() + "/clip.mp4", assets() + "/clip (1).mp4", assets() + "/still (1).png" }));
    EXPECT_TRUE(result.failed.isEmpty());
    // The sources differ in length and in bytes, so a mix-up between the two clips would be seen.
    EXPECT_EQ(read(result.copies.at(0)), QByteArray(3000, 'a'));
    EXPECT_EQ(read(result.copies.at(1)), QByteArray(1500, 'b'));
    EXPECT_EQ(read(result.copies.at(2)), QByteArray("new"));
    EXPECT_EQ(read(earlier), QByteArray("kept"));
}

TEST_F(CTNCopyFileThdTest, ASourceThatCannotBeReadOrHasGoneIsNamedAndLeavesNoCopyBehind)
{
    // A folder opens but cannot be read.
    const QString folder = m_folder.filePath(QStringLiteral("folder.mp4"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Exists when the list is set and is removed just before the start.
    const QString vanishing = write(QStringLiteral("gone.mp4"), QByteArray(2048, 'g'));
    const QString good = write(QStringLiteral("good.mp4"), QByteArray(2048, 'x'));
    // The last path doesn't exist when the list is set and turns up in neither result, while the
    // file that vanishes afterwards is reported as failed.
    const SResult result = copy({ folder, vanishing, good, m_folder.filePath(QStringLiteral("never.mp4")) },
        [&] { QFile::remove(vanishing); });
    EXPECT_EQ(result.copies, QStringList { assets() + "/good.mp4" });
    EXPECT_EQ(result.failed, (QStringList { folder, vanishing }));
    // Folders are listed too, so neither a half-written file nor a folder made for the failed
    // source can go unnoticed.
    EXPECT_EQ(QDir(assets()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList { "good.mp4" });
    ASSERT_FALSE(result.progress.isEmpty());
    EXPECT_EQ(result.progress.last().first, 100) << "the progress ends complete, so that its dialog closes";
}

TEST_F(CTNCopyFileThdTest, ProgressComesPerKilobyteBlockAndSmallFilesCountAsDone)
{
    // 2048 bytes are two blocks of 1024: after the first, both the total and the file stand at 50,
    // after the second at 100. The 10 bytes of the next file fill no block and go straight to 100.
    const SResult twoBlocks = copy({ write(QStringLiteral("two.bin"), QByteArray(2048, 'z')) });
    EXPECT_EQ(twoBlocks.progress, (QList<QPair<int, int>> { { 50, 50 }, { 100, 100 } }));
    const SResult tiny = copy({ write(QStringLiteral("tiny.bin"), QByteArray(10, 't')) });
    EXPECT_EQ(tiny.progress, (QList<QPair<int, int>> { { 100, 100 } }));
    const SResult empty = copy({ write(QStringLiteral("empty.bin"), QByteArray()) });
    EXPECT_EQ(empty.copies.size(), 1);
    EXPECT_TRUE(read(empty.copies.first()).isEmpty());
    // An empty list reports no progress, yet the thread still has to finish once, which copy()
    // checks.
    EXPECT_EQ(copy({}).progress.size(), 0);
}

} // namespace

#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"
#include "TNLoopbackTest.h"

#include <QDir>
#include <QFileInfo>

namespace {

class CTNHTTPSynchronizationDownloadTest : public TNLoopbackTest {
protected:
    CTNHttpTaskResponse download(
        const QString& name, const QString& target, int timeout = CTNHttpTaskParameter::DefaultTimeout)
    {
        auto task = request(CTNHttpTaskParameter::Download, m_server.url(name));
        task->setFilePath(target);
        task->setTimeout(timeout);
        return runInline(*task);
    }

    // What the folder holds besides the target: a download leaves nothing else behind.
    QStringList leftovers(const QString& target) const
    {
        QStringList names = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QFileInfo(target).fileName());
        return names;
    }
};

TEST_F(CTNHTTPSynchronizationDownloadTest, ADownloadReplacesItsTargetInOneStep)
{
    const qint64 size = 6 * 1024 * 1024 + 3;
    m_server.answer(QStringLiteral("/pack.zip"), STNScriptedReply::withPattern(size));
    const QString target = path(QStringLiteral("pack.zip"));
    writeFile(target, "old package");

    auto task = request(CTNHttpTaskParameter::Download, m_server.url(QStringLiteral("pack.zip")));
    task->setFilePath(target);
    qlonglong lastDone = 0;
    QObject::connect(task.get(), &CTNHttpTaskParameter::signaldDownloadTaskProgress,
        [&](const QString&, qlonglong done, qlonglong) { lastDone = done; });
    const CTNHttpTaskResponse response = runInline(*task);
    EXPECT_TRUE(response.success) << response.errorText.toStdString();
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_EQ(lastDone, size);
    EXPECT_EQ(readFile(target), patternBytes(0, size));
    EXPECT_TRUE(leftovers(target).isEmpty()) << leftovers(target).join(QLatin1Char(' ')).toStdString();
}

TEST_F(CTNHTTPSynchronizationDownloadTest, ADownloadNeedsTheServersAuthorityToBeTrusted)
{
    m_server.answer(QStringLiteral("/pack.zip"), STNScriptedReply::withPattern(4096));
    const QString target = path(QStringLiteral("pack.zip"));
    writeFile(target, "old package");

    forgetTestAuthority();
    const CTNHttpTaskResponse untrusted = download(QStringLiteral("pack.zip"), target);
    EXPECT_FALSE(untrusted.success);
    EXPECT_TRUE(untrusted.errorText.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
        << untrusted.errorText.toStdString();
    EXPECT_EQ(readFile(target), "old package");
    EXPECT_TRUE(leftovers(target).isEmpty()) << leftovers(target).join(QLatin1Char(' ')).toStdString();

    trustTestAuthority(m_server);
    const CTNHttpTaskResponse trusted = download(QStringLiteral("pack.zip"), target);
    EXPECT_TRUE(trusted.success) << trusted.errorText.toStdString();
    EXPECT_EQ(readFile(target), patternBytes(0, 4096));
}

TEST_F(CTNHTTPSynchronizationDownloadTest, ATemporaryFileLeftByAnEarlierRunIsReplaced)
{
    m_server.answer(QStringLiteral("/cover.png"), STNScriptedReply::withPattern(4096));
    const QString target = path(QStringLiteral("cover.png"));
    const QString temporary = path(QStringLiteral("cover_temp.png"));
    writeFile(temporary, "half of an earlier download");

    const CTNHttpTaskResponse response = download(QStringLiteral("cover.png"), target);
    EXPECT_TRUE(response.success);
    EXPECT_EQ(readFile(target), patternBytes(0, 4096));
    EXPECT_FALSE(QFile::exists(temporary));
}

TEST_F(CTNHTTPSynchronizationDownloadTest, AFailedDownloadLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    STNScriptedReply dropped = STNScriptedReply::withPattern(2 * 1024 * 1024);
    dropped.dropAfterBytes = 1024 * 1024;
    STNScriptedReply stalled = STNScriptedReply::withPattern(2 * 1024 * 1024);
    stalled.stallAfterBytes = 512 * 1024;
    m_server.answer(QStringLiteral("/dropped"), dropped);
    m_server.answer(QStringLiteral("/stalled"), stalled);
    m_server.answer(QStringLiteral("/internal"), STNScriptedReply::withStatus(500, "an error page"));
    // Asked for no content coding, a server that compresses anyway is not stored as it sent it.
    STNScriptedReply encoded = STNScriptedReply::withPattern(4096);
    encoded.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    m_server.answer(QStringLiteral("/encoded"), encoded);

    // Only the stall waits for its time-out; the others keep the default, so that a slow
    // handshake on a loaded machine cannot turn their failure into a time-out.
    struct SCase {
        const char* name;
        QString path;
        QString errorText;
        int timeout = CTNHttpTaskParameter::DefaultTimeout;
    };
    const SCase cases[] = {
        { "dropped half way", QStringLiteral("dropped"), QString() },
        { "stalled half way", QStringLiteral("stalled"), QStringLiteral("Timed out with the server connection!"),
            1000 },
        { "a server error", QStringLiteral("internal"), QStringLiteral("Server internal error") },
        { "not there", QStringLiteral("missing"), QString() },
        { "compressed", QStringLiteral("encoded"), QStringLiteral("Error reading the reply") },
    };
    const QString target = path(QStringLiteral("video.mp4"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(target, "the video as it was");
        const CTNHttpTaskResponse response = download(c.path, target, c.timeout);
        EXPECT_FALSE(response.success);
        EXPECT_FALSE(response.errorText.isEmpty());
        if (!c.errorText.isEmpty()) {
            EXPECT_EQ(response.errorText, c.errorText);
        }
        EXPECT_EQ(readFile(target), QByteArrayLiteral("the video as it was"));
        EXPECT_TRUE(leftovers(target).isEmpty()) << leftovers(target).join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CTNHTTPSynchronizationDownloadTest, ADownloadThatKeepsMovingIsNotCutOffByItsTimeOut)
{
    STNScriptedReply slow = STNScriptedReply::withPattern(24 * 512);
    slow.trickleBytes = 512;
    slow.trickleIntervalMs = 250;
    m_server.answer(QStringLiteral("/slow.bin"), slow);
    const QString target = path(QStringLiteral("slow.bin"));

    // Twice the time-out in all, but a tenth of it between two pieces, leaving the handshake room
    // on a loaded machine.
    const CTNHttpTaskResponse response = download(QStringLiteral("slow.bin"), target, 3000);
    EXPECT_TRUE(response.success) << response.errorText.toStdString();
    EXPECT_EQ(readFile(target), patternBytes(0, 24 * 512));
}

TEST_F(CTNHTTPSynchronizationDownloadTest, AFileThatCannotBeWrittenOrPlacedFailsClearly)
{
    m_server.answer(QStringLiteral("/file.bin"), STNScriptedReply::withPattern(1000));

    const QString unmade = path(QStringLiteral("no/such/folder/file.bin"));
    const CTNHttpTaskResponse unopened = download(QStringLiteral("file.bin"), unmade);
    EXPECT_FALSE(unopened.success);
    EXPECT_EQ(unopened.errorText,
        QStringLiteral("Failed to open file [%1]").arg(path(QStringLiteral("no/such/folder/file_temp.bin"))));
    EXPECT_TRUE(m_server.requests().isEmpty());

    // A folder where the file should go.
    const QString occupied = path(QStringLiteral("file.bin"));
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/inside")));
    const CTNHttpTaskResponse unplaced = download(QStringLiteral("file.bin"), occupied);
    EXPECT_FALSE(unplaced.success);
    EXPECT_TRUE(unplaced.errorText.startsWith(QStringLiteral("Failed to move ["))) << unplaced.errorText.toStdString();
    EXPECT_TRUE(QFileInfo(occupied).isDir());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("file_temp.bin"))));
}

TEST_F(CTNHTTPSynchronizationDownloadTest, TheReplyReachesTheTemporaryFileWhileItArrives)
{
    STNScriptedReply stalled = STNScriptedReply::withPattern(3 * 1024 * 1024);
    stalled.stallAfterBytes = 2 * 1024 * 1024;
    m_server.answer(QStringLiteral("/stalled.bin"), stalled);
    const QString target = path(QStringLiteral("stalled.bin"));

    auto task = request(CTNHttpTaskParameter::Download, m_server.url(QStringLiteral("stalled.bin")));
    task->setFilePath(target);
    task->setTimeout(1500);
    qlonglong done = 0;
    qint64 onDisk = 0;
    QObject::connect(task.get(), &CTNHttpTaskParameter::signaldDownloadTaskProgress,
        [&](const QString&, qlonglong received, qlonglong) {
            done = received;
            onDisk = QFileInfo(path(QStringLiteral("stalled_temp.bin"))).size();
        });
    const CTNHttpTaskResponse response = runInline(*task);
    EXPECT_FALSE(response.success);
    EXPECT_EQ(done, 2 * 1024 * 1024);
    // At most a write buffer's worth is still in memory when progress is told.
    EXPECT_GE(onDisk, done - 16 * 1024);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("stalled_temp.bin"))));
}

TEST_F(CTNHTTPSynchronizationDownloadTest, AChunkedReplyIsStoredAsItsPayload)
{
    STNScriptedReply chunked = STNScriptedReply::withBody("5\r\nhello\r\n7;x=y\r\n, world\r\n0\r\n\r\n");
    chunked.headers.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
    m_server.answer(QStringLiteral("/greeting.txt"), chunked);
    const QString target = path(QStringLiteral("greeting.txt"));

    const CTNHttpTaskResponse response = download(QStringLiteral("greeting.txt"), target);
    EXPECT_TRUE(response.success) << response.errorText.toStdString();
    EXPECT_EQ(readFile(target), "hello, world");
}

TEST_F(CTNHTTPSynchronizationDownloadTest, AMovedFileIsFetchedFromItsNewAddress)
{
    STNScriptedReply moved = STNScriptedReply::withStatus(302);
    moved.headers.append(qMakePair(QByteArray("Location"), m_server.url(QStringLiteral("new/icon.png")).toUtf8()));
    m_server.answer(QStringLiteral("/old/icon.png"), moved);
    m_server.answer(QStringLiteral("/new/icon.png"), STNScriptedReply::withPattern(777));
    const QString target = path(QStringLiteral("icon.png"));

    EXPECT_TRUE(download(QStringLiteral("old/icon.png"), target).success);
    EXPECT_EQ(readFile(target), patternBytes(0, 777));
}

} // namespace

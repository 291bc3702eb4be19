// Why a write failed, as the folder shows it afterwards, and the sentence that says it.
#include "TNWriteFailure.h"
#include "CTNSmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::int64_t g_free = -1;
std::int64_t freeBytes(const QString&)
{
    return g_free;
}

TEST(TNWriteFailureTest, TheFolderTellsWhyAWriteFailed)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile file(root.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::int64_t mb = 1024 * 1024;
    const struct {
        const char* what;
        QString folder;
        std::int64_t needed;
        std::int64_t free;
        ETNWriteFailure kind;
        const char* said;
    } cases[] = {
        { "a folder removed", root.filePath(QStringLiteral("gone")), 100, 100 * mb, ETNWriteFailure::FolderGone,
            "The folder %1 is gone: was its disk removed?" },
        { "a file where the folder was", file.fileName(), 100, 100 * mb, ETNWriteFailure::FolderGone,
            "The folder %1 is gone: was its disk removed?" },
        { "less free than needed", root.path(), 50 * mb, 20 * mb, ETNWriteFailure::NoSpace,
            "There is not enough space on the disk of %1: about 50.0 MB are needed and 20.0 MB are free." },
        { "a nearly full disk for a small file", root.path(), 100, 1 * mb, ETNWriteFailure::NoSpace,
            "There is no space left on the disk of %1." },
        { "a full disk, the need unknown", root.path(), 0, 0, ETNWriteFailure::NoSpace,
            "There is no space left on the disk of %1." },
        { "room enough", root.path(), 50 * mb, 200 * mb, ETNWriteFailure::Other,
            "Writing into %1 failed: Input/output error." },
    };
    setFreeBytesProbe(&freeBytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_free = c.free;
        const STNWriteFailure failure = lookAtFailedWrite(c.folder, c.needed, QStringLiteral("Input/output error"));
        EXPECT_EQ(int(failure.kind), int(c.kind));
        EXPECT_EQ(failure.folder, c.folder);
        EXPECT_EQ(writeFailureText(failure), QString::fromUtf8(c.said).arg(QDir::toNativeSeparators(c.folder)));
    }
    setFreeBytesProbe(nullptr);
    EXPECT_GT(freeBytesAt(root.path()), 0);
    EXPECT_GT(freeBytesAt(root.filePath(QStringLiteral("not/made/yet"))), 0) << "asked of the nearest folder there";
}

// A folder the write was to make is not gone when the folder it goes into takes no files: that
// folder refuses, and is named. One that went with its parent is gone.
TEST(TNWriteFailureTest, AFolderNotMadeInAReadOnlyOneIsRefusedByThatOne)
{
    QString whyNot;
    if (!CTNSmallDisk::mountable(&whyNot))
        GTEST_SKIP() << whyNot.toStdString();
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString readOnly = root.filePath(QStringLiteral("read-only"));
    CTNSmallDisk disk(readOnly, 1024 * 1024);
    ASSERT_TRUE(disk.isMounted());
    ASSERT_TRUE(disk.setReadOnly(true));
    const struct {
        const char* what;
        QString folder;
        ETNWriteFailure kind;
        QString named;
    } cases[] = {
        { "the read-only folder", readOnly, ETNWriteFailure::NotWritable, readOnly },
        { "a folder to make in it", readOnly + QStringLiteral("/new"), ETNWriteFailure::NotWritable, readOnly },
        { "a folder two levels below it", readOnly + QStringLiteral("/new/deeper"), ETNWriteFailure::FolderGone,
            readOnly + QStringLiteral("/new/deeper") },
        { "a folder gone from one that takes files", root.filePath(QStringLiteral("gone")), ETNWriteFailure::FolderGone,
            root.filePath(QStringLiteral("gone")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const STNWriteFailure failure = lookAtFailedWrite(c.folder, 100, QString());
        EXPECT_EQ(int(failure.kind), int(c.kind));
        EXPECT_EQ(failure.folder, c.named);
    }
}

} // namespace

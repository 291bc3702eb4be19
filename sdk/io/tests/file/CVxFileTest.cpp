/*
 * Exercises CVxFile from opening to renaming on real files in a temporary folder, comparing its
 * state, error and error text with the bytes left on disk. Misuse is checked through the warning
 * that it prints, captured by debugOutputOf. Limits on file size bring out write failures that
 * show up late, and a test resource bundle covers paths that start with ":/". The last fixture
 * needs a second file system, because only a rename across two of them copies data.
 */
#include "CVxFile.h"

#include "CFileSizeLimit.h"
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "LoggerTest.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

class CVxFileTest : public LoggerTest {
protected:
    CTemporaryFolder folder;
};

TEST_F(CVxFileTest, OpenModesGiveTheirAccessPositionAndContents)
{
    // Append starts at 3, the size of "abc", while the other modes start at 0. WriteOnly is paired
    // with Truncate, so its row ends with an empty file.
    struct SCase {
        CVxIODevice::OpenMode mode;
        bool readable, writable;
        std::int64_t pos;
        const char* contents;
    } cases[] = {
        { CVxIODevice::ReadOnly, true, false, 0, "abc" },
        { CVxIODevice::ReadOnly | CVxIODevice::Text, true, false, 0, "abc" },
        { CVxIODevice::WriteOnly | CVxIODevice::Truncate, false, true, 0, "" },
        { CVxIODevice::ReadWrite, true, true, 0, "abc" },
        { CVxIODevice::Append, false, true, 3, "abc" },
    };
    for (const SCase& c : cases) {
        // The file is written again for each case, since the Truncate row empties it and later
        // rows expect "abc".
        const CVxString path = folder.makeFile("f.txt", "abc");
        CVxFile file(path);
        ASSERT_TRUE(file.open(c.mode)) << c.mode;
        EXPECT_EQ(file.isReadable(), c.readable) << c.mode;
        EXPECT_EQ(file.isWritable(), c.writable) << c.mode;
        EXPECT_EQ(file.pos(), c.pos) << c.mode;
        EXPECT_EQ(file.error(), CVxFileDevice::NoError) << c.mode;
        file.close();
        // The contents are compared after close, when nothing can still be waiting in a buffer.
        EXPECT_EQ(folder.contentsOf("f.txt"), c.contents) << c.mode;
    }
}

TEST_F(CVxFileTest, OpenMisuseWarnsAndKeepsTheFileAsItWas)
{
    CVxFile file(folder.makeFile("f.txt", "abc"));
    // Starting from the opposite value shows that the call really ran inside the lambda and
    // returned false.
    bool opened = true;
    EXPECT_EQ(debugOutputOf([&] { opened = file.open(CVxIODevice::Text); }),
        "CVxIODevice::open: File access not specified\n");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(file.isOpen());

    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    // One byte is read first so that the refused second open can be shown to keep both the mode
    // and the position: "bc" is what remains.
    ASSERT_EQ(bytesOf(file.read(1)), "a");
    const std::string expected = "CVxFile::open: File (" + folder.bytesOf("f.txt") + ") already open\n";
    EXPECT_EQ(debugOutputOf([&] { opened = file.open(CVxIODevice::WriteOnly); }), expected);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(file.isWritable());
    EXPECT_EQ(bytesOf(file.readAll()), "bc");
}

TEST_F(CVxFileTest, MissingFileFailsToOpenWithTheEnginesText)
{
    CVxFile file(folder.pathOf("missing.txt"));
    EXPECT_FALSE(file.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(file.error(), CVxFileDevice::OpenError);
    EXPECT_EQ(file.errorString().toStdString(), "No such file or directory");
    EXPECT_FALSE(file.exists());
    // A failed read-only open must not create the file.
    EXPECT_FALSE(folder.exists("missing.txt"));
}

TEST_F(CVxFileTest, ReadsAfterWritesSeeTheWrittenBytes)
{
    CVxFile file(folder.pathOf("rw.bin"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadWrite | CVxIODevice::Truncate));
    ASSERT_EQ(file.write("hello world"), 11);
    // The size has to include bytes just written, even if they have not reached the disk yet.
    EXPECT_EQ(file.size(), 11);
    ASSERT_TRUE(file.seek(0));
    EXPECT_EQ(bytesOf(file.read(5)), "hello");
    EXPECT_FALSE(file.atEnd());
    // After five bytes are read the position is 5, so "!" replaces the space there. Data read
    // ahead must not shift the write, and the next read must continue at 6 with "world".
    ASSERT_EQ(file.write("!"), 1);
    EXPECT_EQ(bytesOf(file.readAll()), "world");
    EXPECT_TRUE(file.atEnd());
    file.close();
    EXPECT_EQ(folder.contentsOf("rw.bin"), "hello!world");
}

TEST_F(CVxFileTest, LinesComeWholeAndMoveThePosition)
{
    // Text mode turns "\r\n" into "\n" in the returned line, but the position still counts bytes
    // in the file: the line has four bytes while pos() is 5 in both modes.
    struct SCase {
        CVxIODevice::OpenMode mode;
        const char* first;
        const char* second;
    } cases[] = {
        { CVxIODevice::ReadOnly, "one\r\n", "two" },
        { CVxIODevice::ReadOnly | CVxIODevice::Text, "one\n", "two" },
    };
    for (const SCase& c : cases) {
        CVxFile file(folder.makeFile("lines.txt", "one\r\ntwo"));
        ASSERT_TRUE(file.open(c.mode));
        EXPECT_EQ(bytesOf(file.readLine()), c.first) << c.mode;
        EXPECT_EQ(file.pos(), 5) << c.mode;
        EXPECT_EQ(bytesOf(file.readLine()), c.second) << c.mode;
        EXPECT_TRUE(file.atEnd()) << c.mode;
        EXPECT_TRUE(file.readLine().isEmpty()) << c.mode;
    }
}

TEST_F(CVxFileTest, ResizeCutsTheFileAndPullsThePositionIn)
{
    CVxFile file(folder.makeFile("r.bin", "0123456789"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(8));
    // Position 8 lies beyond the new size of 4, so it is pulled back to 4.
    ASSERT_TRUE(file.resize(4));
    EXPECT_EQ(file.pos(), 4);
    EXPECT_EQ(file.size(), 4);
    ASSERT_TRUE(file.resize(6));
    file.close();
    // Growing from 4 to 6 adds two zero bytes. The length is given explicitly because the string
    // would otherwise end at the first zero.
    EXPECT_EQ(folder.contentsOf("r.bin"), std::string("0123\0\0", 6));

    // The parent folder does not exist, so the file can't be resized, and the failure must be
    // recorded on the object.
    CVxFile missing(folder.pathOf("missing/r.bin"));
    EXPECT_FALSE(missing.resize(3));
    EXPECT_EQ(missing.error(), CVxFileDevice::ResizeError);
}

TEST_F(CVxFileTest, PermissionsGoThroughTheEngine)
{
    const CVxString path = folder.makeFile("p.txt");
    // 0x6000 and 0x0600 are read and write for owner and user, which share the first octal digit,
    // and 0x0040 is read for the group: together 0640.
    ASSERT_TRUE(CVxFile::setPermissions(path, 0x6000 | 0x0600 | 0x0040));
    EXPECT_EQ(folder.modeOf("p.txt") & 0777, 0640u);
    // The mask leaves only the permission bits. Owner and user rights both come back, although the
    // file's mode stores them once.
    EXPECT_EQ(CVxFile::permissions(path) & 0x7777, 0x6000 | 0x0600 | 0x0040);

    CVxFile missing(folder.pathOf("missing.txt"));
    EXPECT_FALSE(missing.setPermissions(0x6000));
    EXPECT_EQ(missing.error(), CVxFileDevice::PermissionsError);
}

TEST_F(CVxFileTest, SettingANameClosesAnOpenFileFirst)
{
    CVxFile file(folder.makeFile("a.txt", "a"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    const std::string expected = "CVxFile::setFileName: File (" + folder.bytesOf("a.txt") + ") is already opened\n";
    // The name changes despite the warning: the old file is closed, and the next open reads "b"
    // from the new one.
    EXPECT_EQ(debugOutputOf([&] { file.setFileName(folder.makeFile("b.txt", "b")); }), expected);
    EXPECT_FALSE(file.isOpen());
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(bytesOf(file.readAll()), "b");
}

TEST_F(CVxFileTest, FlushWithoutAnEngineWarns)
{
    // A file that has no name and was never opened has no engine, so flush and seek must warn and
    // fail.
    CVxFile file;
    bool flushed = true;
    EXPECT_EQ(
        debugOutputOf([&] { flushed = file.flush(); }), "CVxFileDevice::flush: No file engine. Is IODevice open?\n");
    EXPECT_FALSE(flushed);
    EXPECT_EQ(debugOutputOf([&] { flushed = file.seek(0); }), "CVxFileDevice::seek: IODevice is not open\n");
    EXPECT_FALSE(flushed);
}

TEST_F(CVxFileTest, CloseKeepsTheErrorOfAFailedFlush)
{
    CVxFile file(folder.pathOf("big.bin"));
    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
    const std::string block(64 * 1024, 'x');
    {
        // The limit covers only the write and the close. 64 KB can't fit into 1024 bytes,
        // whichever of the two calls is the first to meet the limit.
        const CFileSizeLimit limit(1024);
        file.write(block.data(), std::int64_t(block.size()));
        file.close();
    }
    // close() must not reset the error, or the caller would never learn that data was lost.
    EXPECT_EQ(file.error(), CVxFileDevice::WriteError);
    EXPECT_EQ(file.errorString().toStdString(), "File too large");
}

TEST_F(CVxFileTest, ResourcePathsReadFromTheBundlesOnly)
{
    // The bundle is declared before the file and so outlives it, which keeps the resource data
    // available while the file reads it.
    CTestResourceBundle bundle({ { "fileTest/hello.txt", "hello resource" } });
    ASSERT_TRUE(bundle.registerData());
    CVxFile file(CVxString(":/fileTest/hello.txt"));
    EXPECT_TRUE(file.exists());
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(bytesOf(file.readAll()), "hello resource");
    file.close();

    // Resources can't be written. No system call failed here, so the text is the general "Unknown
    // error".
    EXPECT_FALSE(file.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(file.error(), CVxFileDevice::OpenError);
    EXPECT_EQ(file.errorString().toStdString(), "Unknown error");
}

TEST_F(CVxFileTest, ExistenceFollowsLinks)
{
    folder.makeFile("f.txt");
    // The link itself is there but its target is not, and exists() answers for the target.
    folder.makeLink("dangling", folder.bytesOf("missing"));
    EXPECT_TRUE(CVxFile::exists(folder.pathOf("f.txt")));
    EXPECT_FALSE(CVxFile::exists(folder.pathOf("dangling")));
    EXPECT_FALSE(CVxFile::exists(CVxString()));
    EXPECT_FALSE(CVxFile(folder.pathOf("dangling")).exists());
}

TEST_F(CVxFileTest, RemoveDeletesTheFile)
{
    CVxFile file(folder.makeFile("gone.txt", "x"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    // An open file can be removed without closing it first. The second attempt fails because the
    // name is already gone.
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(folder.exists("gone.txt"));
    EXPECT_FALSE(file.remove());
    EXPECT_EQ(file.error(), CVxFileDevice::RemoveError);

    bool removed = true;
    EXPECT_EQ(
        debugOutputOf([&] { removed = CVxFile::remove(CVxString()); }), "CVxFile::remove: Empty or null file name\n");
    EXPECT_FALSE(removed);
}

TEST_F(CVxFileTest, RenameRefusesWhatWouldLoseAFile)
{
    folder.makeFile("a.txt", "a");
    folder.makeFile("b.txt", "b");
    // The order of the checks shows in the first row: "a.txt" exists, so a test for an existing
    // destination made first would hide the "same file" message.
    struct SCase {
        const char* from;
        const char* to;
        const char* text;
    } cases[] = {
        { "a.txt", "a.txt", "Destination file is the same file." },
        { "missing.txt", "c.txt", "Source file does not exist." },
        { "a.txt", "b.txt", "Destination file exists" },
    };
    for (const SCase& c : cases) {
        CVxFile file(folder.pathOf(c.from));
        EXPECT_FALSE(file.rename(folder.pathOf(c.to))) << c.from << " " << c.to;
        EXPECT_EQ(file.error(), CVxFileDevice::RenameError) << c.from << " " << c.to;
        EXPECT_EQ(file.errorString().toStdString(), c.text) << c.from << " " << c.to;
    }
    EXPECT_EQ(folder.contentsOf("a.txt"), "a");
    EXPECT_EQ(folder.contentsOf("b.txt"), "b");
    EXPECT_FALSE(folder.exists("c.txt"));

    CVxFile unnamed;
    bool renamed = true;
    EXPECT_EQ(debugOutputOf([&] { renamed = unnamed.rename(folder.pathOf("c.txt")); }),
        "CVxFile::rename: Empty or null file name\n");
    EXPECT_FALSE(renamed);
    // A rename without a source name only warns and leaves the error as it was, unlike the
    // refusals above.
    EXPECT_EQ(unnamed.error(), CVxFileDevice::NoError);
}

TEST_F(CVxFileTest, RenameMovesAnOpenFileAndTakesTheNewName)
{
    CVxFile file(folder.makeFile("old.txt", "data"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    ASSERT_TRUE(file.rename(folder.pathOf("new.txt")));
    // A successful rename leaves the file closed under its new name, so a caller must open it
    // again to go on reading.
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.fileName(), folder.pathOf("new.txt"));
    EXPECT_FALSE(folder.exists("old.txt"));
    EXPECT_EQ(folder.contentsOf("new.txt"), "data");

    // A change of letter case alone must count as a real rename, not as the same file or an
    // existing destination.
    ASSERT_TRUE(CVxFile::rename(folder.pathOf("new.txt"), folder.pathOf("NEW.txt")));
    EXPECT_EQ(folder.contentsOf("NEW.txt"), "data");
}

// A second name of the same file that differs only in letter case passes the destination check;
// when the system refuses the rename, copying onto it would empty the file.
TEST_F(CVxFileTest, RenameNeverCopiesOntoTheFileItself)
{
    folder.makeFile("same.txt", "keep me");
    // A hard link gives one file two names, so both lead to the same bytes, and truncating either
    // would empty both.
    ASSERT_EQ(link(folder.bytesOf("same.txt").c_str(), folder.bytesOf("SAME.txt").c_str()), 0);
    CVxFile file(folder.pathOf("same.txt"));
    EXPECT_FALSE(file.rename(folder.pathOf("SAME.txt")));
    EXPECT_EQ(file.error(), CVxFileDevice::RenameError);
    EXPECT_EQ(file.errorString().toStdString(), "File exists");
    EXPECT_EQ(folder.contentsOf("same.txt"), "keep me");
    EXPECT_EQ(folder.contentsOf("SAME.txt"), "keep me");
}

// Only a rename between two file systems copies; without a second one the test has nothing to show.
class CVxFileCopyTest : public CVxFileTest {
protected:
    void SetUp() override
    {
        CVxFileTest::SetUp();
        struct stat here {
        }, there {};
        // Differing device numbers show that the two places are on separate file systems. A skip
        // returns before m_target is set, and TearDown still runs, which is why it checks for an
        // empty name.
        if (stat(folder.bytesOf("").c_str(), &here) != 0 || stat("/dev/shm", &there) != 0
            || here.st_dev == there.st_dev)
            GTEST_SKIP() << "no second file system at /dev/shm";
        // The process id keeps test runs going on at the same time from sharing a destination.
        m_target = "/dev/shm/vx-file-copy-" + std::to_string(getpid());
    }
    void TearDown() override
    {
        if (!m_target.empty())
            std::remove(m_target.c_str());
        CVxFileTest::TearDown();
    }

    std::string m_target;
};

TEST_F(CVxFileCopyTest, RenameAcrossFileSystemsCopiesAndKeepsPermissions)
{
    std::string contents;
    // Counting numbers make the contents differ from place to place, so a block that was skipped,
    // repeated or swapped in the copy shows up. A single repeated character would hide that.
    for (int i = 0; contents.size() < 10000; ++i)
        contents += std::to_string(i) + ",";
    const CVxString path = folder.makeFile("moved.txt", contents);
    folder.setMode("moved.txt", 0640);
    CVxFile file(path);
    ASSERT_TRUE(file.rename(CVxString::fromUtf8(m_target.c_str()))) << file.errorString().toStdString();
    EXPECT_FALSE(folder.exists("moved.txt"));
    EXPECT_EQ(file.fileName().toStdString(), m_target);
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(bytesOf(file.readAll()), contents);
    // A copy is a new file with a mode of its own, so 0640 has to be carried over explicitly.
    struct stat st { };
    ASSERT_EQ(stat(m_target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A large file fails on a write; a small one only when the destination's last bytes are flushed as
// it closes, after every write seemed to go well.
TEST_F(CVxFileCopyTest, FailedCopyKeepsTheSourceAndLeavesNoDestination)
{
    for (const std::size_t size : { std::size_t(64 * 1024), std::size_t(5000) }) {
        const std::string contents(size, 'c');
        CVxFile file(folder.makeFile("kept.bin", contents));
        bool renamed = true;
        {
            // The limit starts after the source is written, since 64 KB and 5000 bytes both exceed
            // 4096.
            const CFileSizeLimit limit(4096);
            renamed = file.rename(CVxString::fromUtf8(m_target.c_str()));
        }
        EXPECT_FALSE(renamed) << size;
        EXPECT_EQ(file.error(), CVxFileDevice::RenameError) << size;
        EXPECT_EQ(file.errorString().toStdString(), "File too large") << size;
        // The source may go only once the copy is complete, and a partial destination must be
        // removed, so a failed rename looks as if it never started.
        EXPECT_EQ(folder.contentsOf("kept.bin"), contents) << size;
        struct stat st { };
        EXPECT_NE(stat(m_target.c_str(), &st), 0) << size;
    }
}

} // namespace

/*
 * Writes archives with the zip writer and checks them field by field, through other tools and
 * through the SDK's own reader. An archive is complete only once its writer has been closed or has
 * gone out of scope, so the tests wrap the writer in a block or call close() before they read the
 * file. The later tests pin down failure: a lost entry discards the whole archive and leaves an
 * older file as it was, while a writer that could not open gets another chance as long as no entry
 * was lost.
 */
#include "CVxZipWriter.h"

#include "CVxZipReader.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "RawDeflate.h"
#include "WrittenZipArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Passes the length along, so zero bytes in random contents survive.
CVxByteArray byteArrayOf(const std::string& text)
{
    return CVxByteArray(text.data(), int(text.size()));
}

// The exit status of a shell command, with its output dropped. 127 is the shell's answer for a
// command that it cannot find, which is said as such.
int runQuietly(const std::string& command)
{
    // std::system gives a wait status that has to be unpacked; a command ended by a signal becomes
    // -1. In a pipeline the redirection appended here goes to the last command, and the exit
    // status is also that one's.
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitStatus == 127)
        ADD_FAILURE() << "the shell cannot find the tool of: " << command << "; scripts/install-deps installs it";
    return exitStatus;
}

class CVxZipWriterTest : public LoggerTest {
protected:
    // Parses the finished file, so the writer must have been closed or destroyed before.
    SWrittenZipArchive archiveAt(const std::string& name) const { return readWrittenZip(folder.contentsOf(name)); }

    CTemporaryFolder folder;
};

TEST_F(CVxZipWriterTest, ArchivesPassOtherToolsAndKeepEveryContent)
{
    // The name of the last file is split after \xBC because a hex escape takes in all hex digits
    // that follow, and b and e are such digits.
    const struct {
        std::string name, content;
    } files[] = {
        { "text.txt", compressibleText(1000000) }, { "random.bin", randomBytes(100000) }, { "empty", "" },
        { "one", "x" },
        { "\xC3\xBC"
          "ber.txt",
            "non-ASCII name" }, // "über.txt"
    };
    {
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        for (const auto& file : files)
            writer.addFile(CVxZipWriter::File, CVxString::fromUtf8(file.name.c_str()),
                folder.makeFile("src-" + file.name, file.content));
        writer.addEntry(CVxZipWriter::File, "mem/large.bin", byteArrayOf(randomBytes(300000, 5)));
        writer.addEntry(CVxZipWriter::File, "mem/empty", CVxByteArray());
        writer.addEntry(CVxZipWriter::Directory, "mem/folder/", CVxByteArray());
        writer.close();
        EXPECT_EQ(writer.status(), CVxZipWriter::NoError);
    }
    const std::string path = folder.bytesOf("out.zip");
    EXPECT_EQ(runQuietly("unzip -tq '" + path + "'"), 0);
    // testzip() returns None when every CRC fits, so the script exits with 0 for a good archive
    // and 1 for a bad entry.
    EXPECT_EQ(runQuietly("python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                         "sys.exit(z.testzip() is not None); ' '"
                  + path + "'"),
        0);
    EXPECT_EQ(runQuietly("python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' '"
                  + path + "' '" + folder.bytesOf("py") + "'"),
        0);
    for (const auto& file : files)
        EXPECT_EQ(folder.contentsOf("py/" + file.name), file.content) << file.name;
    EXPECT_EQ(folder.contentsOf("py/mem/large.bin"), randomBytes(300000, 5));

    const SWrittenZipArchive archive = archiveAt("out.zip");
    ASSERT_EQ(archive.entries.size(), 8u);
    for (const auto& file : files)
        EXPECT_EQ(archive.find(file.name)->content, file.content) << file.name;
}

TEST_F(CVxZipWriterTest, RecordsCarryTheWritersFixedFields)
{
    folder.makeFolder("tree");
    folder.makeFile("tree/file.txt", "contents");
    folder.makeFile("tree/empty.txt");
    {
        // No close() here: leaving the block finishes the archive.
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        EXPECT_TRUE(writer.addDirectoryTree(folder.pathOf("tree"), "pkg"));
    }
    const std::string bytes = folder.contentsOf("out.zip");
    const SWrittenZipArchive archive = readWrittenZip(bytes);
    EXPECT_EQ(archive.names(), (Names { "pkg/", "pkg/empty.txt", "pkg/file.txt" }));
    for (const SWrittenZipEntry& entry : archive.entries) {
        const SVxZipCentralFileHeader& h = entry.record.h;
        // Host 3, Unix, is in the high byte; 20 stands for format version 2.0, flag bit 11 for
        // UTF-8 names and method 8 for deflate.
        EXPECT_EQ(h.versionMadeBy, 0x0300);
        EXPECT_EQ(h.versionNeeded, 20);
        EXPECT_EQ(h.generalPurposeFlags, 0x0800);
        EXPECT_EQ(h.compressionMethod, 8);
        EXPECT_EQ(h.lastModified, 0u);
        // Each of the four is an unsigned 16-bit field in the format, so the sum is 0 only when
        // all are.
        EXPECT_EQ(h.extraFieldLength + h.fileCommentLength + h.diskNumberStart + h.internalAttributes, 0);
        // The upper half is the Unix mode: 0x41FD is octal 040775, a folder, and 0x81FD is
        // 0100775, a regular file.
        EXPECT_EQ(h.externalAttributes >> 16, entry.name == "pkg/" ? 0x41FDu : 0x81FDu) << entry.name;
        // The local header repeats the directory's fields.
        const SVxZipLocalFileHeader& local = entry.local;
        EXPECT_EQ(local.signature, VxZip::kLocalHeaderSignature);
        EXPECT_EQ(local.crc32, h.crc32);
        EXPECT_EQ(local.compressedSize, h.compressedSize);
        EXPECT_EQ(local.uncompressedSize, h.uncompressedSize);
        EXPECT_EQ(local.fileNameLength, h.fileNameLength);
        EXPECT_EQ(local.generalPurposeFlags, h.generalPurposeFlags);
        EXPECT_EQ(local.compressionMethod, h.compressionMethod);
    }
    // Folders and empty files hold the empty deflate stream.
    for (const char* name : { "pkg/", "pkg/empty.txt" }) {
        const SWrittenZipEntry& entry = *archive.find(name);
        // 0x03 sets the final flag and block type 1, fixed codes, and the seven zero bits of the
        // end code run into the second byte. The stream so takes 2 bytes even for a size of 0.
        EXPECT_EQ(entry.data, std::string("\x03\x00", 2)) << name;
        EXPECT_EQ(entry.record.h.compressedSize, 2u);
        EXPECT_EQ(entry.record.h.uncompressedSize, 0u);
        EXPECT_EQ(entry.record.h.crc32, 0u);
    }
    EXPECT_EQ(archive.find("pkg/file.txt")->record.h.crc32, crcOf("contents"));

    const SWrittenZipEntry& last = archive.entries.back();
    // The directory must start right where the last entry's data end, and the end record must
    // close the file. The sum relies on local headers without an extra field and on the
    // directory's last entry being the last one written.
    const std::uint32_t lastDataEnd = last.record.h.localHeaderOffset + SVxZipLocalFileHeader::Size
        + last.record.h.fileNameLength + last.record.h.compressedSize;
    EXPECT_EQ(archive.end.entriesOnThisDisk, 3);
    EXPECT_EQ(archive.end.totalEntries, 3);
    EXPECT_EQ(archive.end.directoryOffset, lastDataEnd);
    EXPECT_EQ(archive.end.directoryOffset + archive.end.directorySize + SVxZipEndOfDirectory::Size, bytes.size());
    EXPECT_EQ(archive.end.commentLength, 0);
}

TEST_F(CVxZipWriterTest, TreesAreNamedBelowTheirPrefixInListingOrder)
{
    folder.makeFolder("tree");
    folder.makeFolder("tree/a.b");
    folder.makeFile("tree/a.b/c.txt", "c");
    folder.makeFile("tree/b.txt", "b");
    folder.makeFile("tree/.hidden", "h");
    folder.makeFolder("tree/a.b/empty");
    // The hidden file is left out, and each folder comes before its contents. A trailing slash in
    // the prefix makes no difference and a backslash becomes a slash; p\q gives one entry p/q/ but
    // none for p/. An empty prefix gives no entry for the root itself.
    const struct {
        std::string prefix;
        Names names;
    } cases[] = {
        { "pkg", { "pkg/", "pkg/a.b/", "pkg/a.b/c.txt", "pkg/a.b/empty/", "pkg/b.txt" } },
        { "pkg/", { "pkg/", "pkg/a.b/", "pkg/a.b/c.txt", "pkg/a.b/empty/", "pkg/b.txt" } },
        { "p\\q", { "p/q/", "p/q/a.b/", "p/q/a.b/c.txt", "p/q/a.b/empty/", "p/q/b.txt" } },
        { "", { "a.b/", "a.b/c.txt", "a.b/empty/", "b.txt" } },
    };
    for (const auto& c : cases) {
        {
            CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
            EXPECT_TRUE(writer.addDirectoryTree(folder.pathOf("tree"), CVxString::fromStdString(c.prefix)));
        }
        const SWrittenZipArchive archive = archiveAt("out.zip");
        EXPECT_EQ(archive.names(), c.names) << c.prefix;
        for (const SWrittenZipEntry& entry : archive.entries) {
            if (entry.name.back() == '/')
                continue;
            // The fifth character from the end is the file's letter: pkg/a.b/c.txt has 13
            // characters, and the one at 8 is c, which is also its content.
            EXPECT_EQ(entry.content, entry.name.substr(entry.name.size() - 5, 1)) << entry.name;
        }
    }
}

TEST_F(CVxZipWriterTest, TheSdksReaderExtractsWhatWasWrittenWithItsPermissions)
{
    folder.makeFolder("tree");
    folder.makeFolder("tree/sub");
    folder.makeFile("tree/sub/a.txt", compressibleText(50000));
    folder.makeFile("tree/b.bin", randomBytes(20000));
    {
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        EXPECT_TRUE(writer.addDirectoryTree(folder.pathOf("tree"), "pkg"));
    }
    CVxZipReader reader(folder.pathOf("out.zip"));
    const std::vector<CVxZipReader::FileInfo> infos = reader.fileInfoList();
    ASSERT_EQ(infos.size(), 4u);
    for (const CVxZipReader::FileInfo& info : infos) {
        // The writer's fixed 0775 read back: the owner's digit stands twice, then group and
        // others.
        EXPECT_EQ(info.permissions, 0x7775u) << info.filePath.toStdString();
        // The reader gives folder paths without their trailing slash.
        EXPECT_EQ(info.isDir, info.filePath == CVxString("pkg") || info.filePath == CVxString("pkg/sub"));
    }
    folder.makeFolder("x");
    ASSERT_TRUE(reader.extractAll(folder.pathOf("x")));
    EXPECT_EQ(folder.contentsOf("x/pkg/sub/a.txt"), compressibleText(50000));
    EXPECT_EQ(folder.contentsOf("x/pkg/b.bin"), randomBytes(20000));
}

TEST_F(CVxZipWriterTest, FolderLinksAreFollowedUnlessTheyLeadBack)
{
    folder.makeFolder("tree");
    folder.makeFolder("other");
    folder.makeFile("other/o.txt", "o");
    // loop leads to the tree that holds it, and following it would walk the same tree again and
    // again. It is skipped with a message, and the call still succeeds; other leads elsewhere and
    // is stored as an ordinary folder.
    folder.makeLink("tree/loop", folder.bytesOf("tree"));
    folder.makeLink("tree/other", folder.bytesOf("other"));
    std::string log;
    {
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        log = debugOutputOf([&] { EXPECT_TRUE(writer.addDirectoryTree(folder.pathOf("tree"), "")); });
    }
    EXPECT_EQ(log,
        "CVxZipWriter::addDirectoryTree: Skipping " + folder.bytesOf("tree/loop")
            + ", which leads back to a folder it is in\n");
    EXPECT_EQ(archiveAt("out.zip").names(), (Names { "other/", "other/o.txt" }));
}

TEST_F(CVxZipWriterTest, LongNamesAreCutToTheFormatsLimit)
{
    // The format has 16 bits for the name length, so 65535 bytes are the most. addEntry and
    // addFile both cut, each with its own warning, and the data behind the cut name stay readable.
    const std::string name(70000, 'n');
    std::string log;
    {
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        log = debugOutputOf([&] {
            writer.addEntry(CVxZipWriter::File, CVxString::fromStdString(name), byteArrayOf("a"));
            writer.addFile(CVxZipWriter::File, CVxString::fromStdString(name), folder.makeFile("b", "b"));
        });
    }
    const std::string warning = "QZip: Filename is too long, chopping it to 65535 bytes\n";
    EXPECT_EQ(log, warning + warning);
    const SWrittenZipArchive archive = archiveAt("out.zip");
    ASSERT_EQ(archive.entries.size(), 2u);
    for (const SWrittenZipEntry& entry : archive.entries) {
        EXPECT_EQ(entry.name, name.substr(0, 65535));
        EXPECT_EQ(entry.local.fileNameLength, 65535);
    }
    EXPECT_EQ(archive.entries[1].content, "b");
}

TEST_F(CVxZipWriterTest, LargeFilesStreamAcrossManyBuffers)
{
    // More than the output buffer in one entry, so that its local header is written back by seeking.
    const std::string big = randomBytes(700000, 9) + compressibleText(2000000);
    {
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        // The small entry in front puts the header of big at an offset other than 0, and the entry
        // behind it shows that writing goes on at the end once that header has been written back.
        writer.addEntry(CVxZipWriter::File, "first", byteArrayOf("1"));
        writer.addFile(CVxZipWriter::File, "big", folder.makeFile("big", big));
        writer.addFile(CVxZipWriter::File, "after", folder.makeFile("after", "after"));
    }
    const SWrittenZipArchive archive = archiveAt("out.zip");
    ASSERT_EQ(archive.names(), (Names { "first", "big", "after" }));
    EXPECT_EQ(archive.entries[1].content, big);
    // The CRC is known only after all 2700000 bytes have passed through, yet the local header in
    // front of them has to hold it.
    EXPECT_EQ(archive.entries[1].local.crc32, crcOf(big));
    EXPECT_EQ(archive.entries[2].content, "after");
    EXPECT_EQ(runQuietly("unzip -tq '" + folder.bytesOf("out.zip") + "'"), 0);
}

// A source that opens but fails to read: /proc/self/mem has nothing mapped at offset 0.
constexpr const char* kUnreadable = "/proc/self/mem";

TEST_F(CVxZipWriterTest, ALostEntryDiscardsTheArchiveAndKeepsAnOlderOne)
{
    folder.makeFolder("tree");
    folder.makeFile("tree/a.txt", "a");
    folder.makeLink("tree/b.bin", kUnreadable);
    folder.makeFile("tree/c.txt", "c");
    const struct {
        const char* what;
        void (*add)(CVxZipWriter&, const CTemporaryFolder&);
    } cases[] = {
        { "missing source",
            [](CVxZipWriter& w, const CTemporaryFolder& f) {
                w.addFile(CVxZipWriter::File, "missing", f.pathOf("missing"));
            } },
        { "unreadable source",
            [](CVxZipWriter& w, const CTemporaryFolder&) {
                w.addFile(CVxZipWriter::File, "mem", CVxString(kUnreadable));
            } },
        { "unreadable file in a tree",
            [](CVxZipWriter& w, const CTemporaryFolder& f) {
                EXPECT_FALSE(w.addDirectoryTree(f.pathOf("tree"), "t"));
            } },
    };
    for (const auto& c : cases) {
        folder.makeFile("out.zip", "older");
        // Truncate does not touch the older file yet; the new archive is built elsewhere and
        // dropped when an entry is lost. FileError must also survive a later good entry and
        // close().
        CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        writer.addEntry(CVxZipWriter::File, "before", byteArrayOf("before"));
        c.add(writer, folder);
        EXPECT_EQ(writer.status(), CVxZipWriter::FileError) << c.what;
        // Nothing more is written into a lost archive.
        writer.addEntry(CVxZipWriter::File, "after", byteArrayOf("after"));
        writer.close();
        EXPECT_EQ(writer.status(), CVxZipWriter::FileError) << c.what;
        EXPECT_EQ(folder.contentsOf("out.zip"), "older") << c.what;
    }
    // grep ends with 1 when no line is left, so the listing shows no temporary file of the
    // discarded archives next to out.zip and tree.
    EXPECT_EQ(
        runQuietly("ls '" + folder.path().toStdString() + "' | grep -v -e '^out.zip$' -e '^tree$' -e '^missing$'"), 1);
}

TEST_F(CVxZipWriterTest, AnArchiveThatCannotOpenIsTriedAgainByTheNextEntry)
{
    const CVxString path = folder.pathOf("later/out.zip");
    CVxZipWriter writer(path, CVxIODevice::WriteOnly | CVxIODevice::Truncate);
    // The constructor's failed open costs nothing yet, since no entry has been lost; the next
    // entry opens the file and sets the status back to NoError.
    EXPECT_EQ(writer.status(), CVxZipWriter::FileOpenError);
    folder.makeFolder("later");
    writer.addEntry(CVxZipWriter::File, "a", byteArrayOf("a"));
    EXPECT_EQ(writer.status(), CVxZipWriter::NoError);
    writer.close();
    EXPECT_EQ(archiveAt("later/out.zip").names(), (Names { "a" }));
}

// Here an entry has been given and lost with the failed open, unlike a failure in the constructor
// alone, so the writer gives up for good.
TEST_F(CVxZipWriterTest, EntriesThatCannotOpenTheArchiveLoseIt)
{
    CVxZipWriter writer(folder.pathOf("missing/out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
    std::string log = debugOutputOf([&] { writer.addEntry(CVxZipWriter::File, "a", byteArrayOf("a")); });
    // The save file's temporary name may log on its own first.
    EXPECT_THAT(
        log, testing::EndsWith("CVxZipWriter::addEntry: Failed to open " + folder.bytesOf("missing/out.zip") + "\n"));
    EXPECT_EQ(writer.status(), CVxZipWriter::FileOpenError);
    // Even when the folder turns up, an archive without its first entry is not written.
    folder.makeFolder("missing");
    writer.addEntry(CVxZipWriter::File, "b", byteArrayOf("b"));
    writer.close();
    EXPECT_FALSE(folder.exists("missing/out.zip"));
}

TEST_F(CVxZipWriterTest, EntriesAfterCloseAreRefused)
{
    CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
    writer.addEntry(CVxZipWriter::File, "a", byteArrayOf("a"));
    writer.close();
    const std::string closed = folder.contentsOf("out.zip");
    EXPECT_EQ(debugOutputOf([&] { writer.addEntry(CVxZipWriter::File, "b", byteArrayOf("b")); }),
        "CVxZipWriter::addEntry: Archive already closed\n");
    // A second close() must leave the finished file as it is, and the refused entry does not
    // change the status.
    writer.close();
    EXPECT_EQ(folder.contentsOf("out.zip"), closed);
    EXPECT_EQ(writer.status(), CVxZipWriter::NoError);
}

TEST_F(CVxZipWriterTest, MissingTreeIsRefused)
{
    CVxZipWriter writer(folder.pathOf("out.zip"), CVxIODevice::WriteOnly | CVxIODevice::Truncate);
    // Starts as true so that the false below can come only from the call.
    bool added = true;
    EXPECT_EQ(
        debugOutputOf([&] { added = writer.addDirectoryTree(folder.pathOf("none"), "p"); }), "path is not exist\n");
    EXPECT_FALSE(added);
    writer.close();
    // A refused tree loses no entry, so close() still writes a readable archive without entries.
    EXPECT_TRUE(archiveAt("out.zip").entries.empty());
}

} // namespace

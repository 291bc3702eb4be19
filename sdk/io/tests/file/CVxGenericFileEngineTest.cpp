#include "CVxGenericFileEngine.h"

#include "CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine = CVxGenericFileEngine;
using Mode = CVxIODevice::OpenMode;

class CVxGenericFileEngineTest : public testing::Test {
protected:
    std::unique_ptr<Engine> engineOn(const std::string& name) const
    {
        return std::make_unique<Engine>(folder.pathOf(name));
    }

    std::unique_ptr<Engine> openedFile(const std::string& name, const std::string& contents, Mode mode) const
    {
        folder.makeFile(name, contents);
        std::unique_ptr<Engine> engine = engineOn(name);
        EXPECT_TRUE(engine->open(mode)) << utf8Of(engine->errorString());
        return engine;
    }

    void appendOutside(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder.bytesOf(name), std::ios::binary | std::ios::app) << text;
    }

    CTemporaryFolder folder;
};

std::string readText(CVxAbstractFileEngine& engine, std::int64_t maxSize)
{
    std::string buffer(std::size_t(maxSize), '\0');
    const std::int64_t n = engine.read(&buffer[0], maxSize);
    return n < 0 ? "<error>" : buffer.substr(0, std::size_t(n));
}

std::int64_t writeText(CVxAbstractFileEngine& engine, const std::string& text)
{
    return engine.write(text.data(), std::int64_t(text.size()));
}

// Opening

TEST_F(CVxGenericFileEngineTest, OpenWithoutANameFailsAndWarns)
{
    Engine engine;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CVxGenericFileEngine::open: No file name specified\n");
    EXPECT_EQ(engine.error(), CVxFileDevice::OpenError);
    EXPECT_EQ(engine.errorString(), "No file name specified");
}

TEST_F(CVxGenericFileEngineTest, ModesDecideWhatHappensToTheFile)
{
    struct SCase {
        const char* label;
        bool existing; // the file holds "abc" before it is opened
        Mode mode;
        const char* afterWritingXy; // the file's contents after "xy" is written and the engine closed
    } cases[] = {
        { "read-write keeps an existing file", true, CVxIODevice::ReadWrite, "xyc" },
        { "read-write creates a missing file", false, CVxIODevice::ReadWrite, "xy" },
        { "write-only empties", true, CVxIODevice::WriteOnly, "xy" },
        { "write-only creates", false, CVxIODevice::WriteOnly, "xy" },
        { "append keeps and writes at the end", true, CVxIODevice::Append, "abcxy" },
        { "append with reading", true, CVxIODevice::Append | CVxIODevice::ReadOnly, "abcxy" },
        { "truncate with read-write empties", true, CVxIODevice::ReadWrite | CVxIODevice::Truncate, "xy" },
    };
    for (const SCase& c : cases) {
        const std::string name = std::string("f") + std::to_string(&c - cases);
        if (c.existing)
            folder.makeFile(name, "abc");
        std::unique_ptr<Engine> engine = engineOn(name);
        ASSERT_TRUE(engine->open(c.mode)) << c.label << ": " << utf8Of(engine->errorString());
        EXPECT_EQ(writeText(*engine, "xy"), 2) << c.label;
        EXPECT_TRUE(engine->close()) << c.label;
        EXPECT_EQ(folder.contentsOf(name), c.afterWritingXy) << c.label;
    }
}

TEST_F(CVxGenericFileEngineTest, OpenFailuresLeaveTheEngineClosed)
{
    folder.makeFolder("dir");
    folder.makeFile("file", "abc");
    struct SCase {
        std::string name;
        Mode mode;
        CVxFileDevice::FileError error;
        const char* text;
    } cases[] = {
        { "missing", CVxIODevice::ReadOnly, CVxFileDevice::OpenError, "No such file or directory" },
        { "dir", CVxIODevice::ReadOnly, CVxFileDevice::OpenError, "file to open is a directory" },
        { "dir", CVxIODevice::ReadWrite, CVxFileDevice::OpenError, "Is a directory" },
        { "file", CVxIODevice::ReadOnly | CVxIODevice::Truncate, CVxFileDevice::OpenError, "Invalid argument" },
        // The system would stop at the zero and open "file".
        { std::string("file\0x", 6), CVxIODevice::ReadOnly, CVxFileDevice::OpenError, "Invalid argument" },
    };
    for (const SCase& c : cases) {
        Engine engine(folder.path() + CVxChar('/') + CVxString::fromUtf8(c.name.data(), int(c.name.size())));
        EXPECT_FALSE(engine.open(c.mode)) << c.name;
        EXPECT_EQ(engine.error(), c.error) << c.name;
        EXPECT_EQ(utf8Of(engine.errorString()), c.text) << c.name;
        EXPECT_FALSE(engine.close()) << c.name;
        EXPECT_FALSE(engine.supportsExtension(CVxAbstractFileEngine::FastReadLineExtension)) << c.name;
    }
    EXPECT_EQ(folder.contentsOf("file"), "abc");
}

// Reading and writing

TEST_F(CVxGenericFileEngineTest, ReadsStopAtTheEndAndSeeWhatIsAppendedLater)
{
    std::unique_ptr<Engine> engine = openedFile("f", "0123456789", CVxIODevice::ReadOnly);
    EXPECT_EQ(readText(*engine, 4), "0123");
    EXPECT_EQ(readText(*engine, 0), "");
    EXPECT_EQ(readText(*engine, 6), "456789") << "exactly to the end";
    EXPECT_EQ(readText(*engine, 5), "");
    ASSERT_TRUE(engine->seek(8));
    EXPECT_EQ(readText(*engine, 100), "89") << "a read past the end gives what is left";
    EXPECT_EQ(readText(*engine, 100), "");
    appendOutside("f", "ab");
    EXPECT_EQ(readText(*engine, 100), "ab") << "the end of the file is not remembered";
    EXPECT_EQ(engine->pos(), 12);
}

TEST_F(CVxGenericFileEngineTest, OneByteReadsMeetTheEndLikeLongerOnes)
{
    std::unique_ptr<Engine> engine = openedFile("f", "ab", CVxIODevice::ReadOnly);
    EXPECT_EQ(readText(*engine, 1), "a");
    EXPECT_EQ(readText(*engine, 1), "b");
    EXPECT_EQ(readText(*engine, 1), "");
    EXPECT_EQ(engine->error(), CVxFileDevice::UnspecifiedError) << "the end of the file is no error";
    appendOutside("f", "c");
    EXPECT_EQ(readText(*engine, 1), "c");
    EXPECT_EQ(engine->pos(), 3);
}

TEST_F(CVxGenericFileEngineTest, NegativeSizesAndClosedEnginesAreRefused)
{
    std::unique_ptr<Engine> engine = openedFile("f", "abc", CVxIODevice::ReadWrite);
    char buffer[8];
    EXPECT_EQ(engine->read(buffer, -1), -1);
    EXPECT_EQ(engine->error(), CVxFileDevice::ReadError);
    EXPECT_EQ(engine->errorString(), "Invalid argument");
    EXPECT_EQ(engine->write(buffer, -1), -1);
    EXPECT_EQ(engine->error(), CVxFileDevice::WriteError);
    EXPECT_EQ(engine->readLine(buffer, -1), -1);
    ASSERT_TRUE(engine->close());
    EXPECT_EQ(engine->read(buffer, 1), -1);
    EXPECT_EQ(engine->write(buffer, 1), -1);
    EXPECT_EQ(engine->readLine(buffer, 4), -1);
    EXPECT_EQ(engine->pos(), 0);
    EXPECT_FALSE(engine->seek(0));
}

TEST_F(CVxGenericFileEngineTest, ChangingDirectionFlushesFirst)
{
    std::unique_ptr<Engine> engine = openedFile("f", "abcdef", CVxIODevice::ReadWrite);
    EXPECT_EQ(writeText(*engine, "XY"), 2);
    EXPECT_EQ(readText(*engine, 2), "cd") << "the read starts where the write ended";
    EXPECT_EQ(writeText(*engine, "Z"), 1);
    ASSERT_TRUE(engine->seek(0));
    EXPECT_EQ(readText(*engine, 10), "XYcdZf");
    EXPECT_EQ(engine->size(), 6);
}

TEST_F(CVxGenericFileEngineTest, SizeCountsWritesStillInTheStream)
{
    std::unique_ptr<Engine> engine = openedFile("f", "", CVxIODevice::WriteOnly);
    EXPECT_EQ(engine->size(), 0);
    EXPECT_EQ(writeText(*engine, std::string(5000, 'x')), 5000);
    EXPECT_EQ(writeText(*engine, "tail"), 4);
    EXPECT_EQ(engine->size(), 5004);
    EXPECT_EQ(engine->write("", 0), 0);

    Engine missing(folder.pathOf("missing"));
    EXPECT_EQ(missing.size(), 0);
    EXPECT_EQ(missing.error(), CVxFileDevice::UnspecifiedError);
    EXPECT_EQ(missing.errorString(), "No such file or directory");
}

TEST_F(CVxGenericFileEngineTest, AFailedFlushIsReportedAndSticks)
{
    Engine engine(CVxString("/dev/full"));
    ASSERT_TRUE(engine.open(CVxIODevice::ReadWrite)) << "/dev/full: " << utf8Of(engine.errorString());
    EXPECT_TRUE(engine.isSequential());
    EXPECT_EQ(writeText(engine, "abc"), 3) << "the stream holds the bytes until a flush";
    EXPECT_FALSE(engine.flush());
    EXPECT_EQ(engine.error(), CVxFileDevice::ResourceError);
    EXPECT_EQ(engine.errorString(), "No space left on device");
    EXPECT_EQ(readText(engine, 1), std::string(1, '\0'));
    EXPECT_FALSE(engine.seek(0)) << "a seek after a read flushes first, and the flush still fails";
    EXPECT_FALSE(engine.syncToDisk());
    EXPECT_FALSE(engine.close());
}

// Lines

TEST_F(CVxGenericFileEngineTest, ReadLineHandlesEveryLineEnding)
{
    struct SCase {
        std::string contents;
        std::int64_t maxSize;
        std::vector<std::string> lines; // then a call answers -1
    } cases[] = {
        { "a\nb\n", 80, { "a\n", "b\n" } },
        { "a\r\nb\r\n", 80, { "a\r\n", "b\r\n" } },
        { "a\rb\rc\n", 80, { "a\rb\rc\n" } }, // a lone CR does not end a line
        { "\n\n\r\n", 80, { "\n", "\n", "\r\n" } },
        { "last line", 80, { "last line" } },
        { "a\r", 80, { "a\r" } },
        { "abcdefg\n", 3, { "abc", "def", "g\n" } },
        { "abc\n", 4, { "abc\n" } },
        { "abc\r\n", 4, { "abc\r", "\n" } }, // the limit may fall between CR and LF
        { std::string("x\0y\nz", 5), 80, { std::string("x\0y\n", 4), "z" } },
        { "", 80, {} },
    };
    for (const SCase& c : cases) {
        folder.makeFile("lines", c.contents);
        std::unique_ptr<Engine> engine = engineOn("lines");
        ASSERT_TRUE(engine->open(CVxIODevice::ReadOnly));
        ASSERT_TRUE(engine->supportsExtension(CVxAbstractFileEngine::FastReadLineExtension));
        for (const std::string& line : c.lines) {
            std::vector<char> buffer(std::size_t(c.maxSize) + 1, '#');
            ASSERT_EQ(engine->readLine(buffer.data(), c.maxSize), std::int64_t(line.size())) << c.contents;
            EXPECT_EQ(std::string(buffer.data(), line.size()), line) << c.contents;
        }
        char rest[81];
        EXPECT_EQ(engine->readLine(rest, 80), -1) << c.contents;
        EXPECT_EQ(engine->error(), CVxFileDevice::UnspecifiedError) << "the end of the file is no error";
    }
}

TEST_F(CVxGenericFileEngineTest, ReadLineOfZeroBytesReadsNothing)
{
    std::unique_ptr<Engine> engine = openedFile("f", "ab\n", CVxIODevice::ReadOnly);
    char buffer[1] = { '#' };
    EXPECT_EQ(engine->readLine(buffer, 0), 0);
    EXPECT_EQ(engine->pos(), 0);
}

TEST_F(CVxGenericFileEngineTest, PipesAreSequentialOnceOpen)
{
    const std::string fifo = folder.bytesOf("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Engine engine(folder.pathOf("fifo"));
    EXPECT_FALSE(engine.isSequential()) << "nothing to ask before the pipe is open";
    // Opened for reading and writing, a pipe has a writer and never blocks the open.
    ASSERT_TRUE(engine.open(CVxIODevice::ReadWrite)) << utf8Of(engine.errorString());
    EXPECT_TRUE(engine.isSequential());
    EXPECT_TRUE(engine.supportsExtension(CVxAbstractFileEngine::AtEndExtension));
    EXPECT_EQ(writeText(engine, "ab\ncd\n"), 6);
    char line[16];
    EXPECT_EQ(engine.readLine(line, 15), 3);
    EXPECT_EQ(std::string(line), "ab\n");
    EXPECT_FALSE(engine.atEnd());
    EXPECT_EQ(readText(engine, 3), "cd\n");
}

// Sizes

TEST_F(CVxGenericFileEngineTest, SetSizeKeepsThePositionInsideTheFile)
{
    struct SCase {
        std::int64_t newSize, positionAfter;
    } cases[] = { { 50, 50 }, { 200, 80 }, { 80, 80 }, { 0, 0 } };
    for (const SCase& c : cases) {
        std::unique_ptr<Engine> engine = openedFile("f", std::string(100, 'a'), CVxIODevice::ReadWrite);
        ASSERT_TRUE(engine->seek(80));
        ASSERT_TRUE(engine->setSize(c.newSize)) << c.newSize;
        EXPECT_EQ(engine->size(), c.newSize);
        EXPECT_EQ(engine->pos(), c.positionAfter) << c.newSize;
        ASSERT_TRUE(engine->close());
        const std::string contents = folder.contentsOf("f");
        EXPECT_EQ(contents.substr(0, 100), std::string(std::size_t(std::min<std::int64_t>(c.newSize, 100)), 'a'));
        EXPECT_EQ(contents.find_first_not_of('\0', 100), std::string::npos) << "growth is zero-filled";
    }
}

TEST_F(CVxGenericFileEngineTest, SetSizeFailuresLeaveFileAndPosition)
{
    std::unique_ptr<Engine> reader = openedFile("f", "abcdef", CVxIODevice::ReadOnly);
    ASSERT_TRUE(reader->seek(4));
    EXPECT_FALSE(reader->setSize(2)) << "a file open for reading only cannot change size";
    EXPECT_EQ(reader->error(), CVxFileDevice::ResizeError);
    EXPECT_EQ(reader->pos(), 4);
    EXPECT_FALSE(reader->setSize(-1));
    EXPECT_EQ(reader->pos(), 4);
    EXPECT_EQ(folder.contentsOf("f"), "abcdef");
}

TEST_F(CVxGenericFileEngineTest, SetSizeOfAClosedEngineResizesByName)
{
    folder.makeFile("f", "abcdef");
    std::unique_ptr<Engine> engine = engineOn("f");
    EXPECT_TRUE(engine->setSize(3));
    EXPECT_EQ(folder.contentsOf("f"), "abc");
    EXPECT_FALSE(engineOn("missing")->setSize(3)) << "resizing does not create a file";
    EXPECT_FALSE(folder.exists("missing"));
    EXPECT_FALSE(Engine().setSize(3));
}

// Mapping

TEST_F(CVxGenericFileEngineTest, MapsRangesInsideTheFileAndRefusesTheRest)
{
    std::string contents(3 * 4096 + 100, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i)
        contents[i] = char('a' + i % 26);
    std::unique_ptr<Engine> engine = openedFile("f", contents, CVxIODevice::ReadOnly);
    const std::int64_t size = std::int64_t(contents.size());
    struct SCase {
        std::int64_t offset, size;
        std::int64_t mappedSize; // -1: refused
    } cases[] = {
        { 0, 10, 10 },
        { 5000, 300, 300 }, // not at a page boundary
        { size - 1, 1, 1 },
        { 0, size, size },
        { 4096, 0, size - 4096 }, // size 0 maps to the end
        { 0, 0, -1 },
        { size - 10, 11, -1 }, // one byte past the end would fault when touched
        { size, 1, -1 },
        { size, 0, -1 },
        { size + 4096, 10, -1 },
        { -1, 10, -1 },
        { 10, -1, -1 },
        { 1, INT64_MAX, -1 },
    };
    for (const SCase& c : cases) {
        CVxAbstractFileEngine::MapExtensionOption option;
        option.offset = c.offset;
        option.size = c.size;
        CVxAbstractFileEngine::MapExtensionReturn output;
        const bool mapped = engine->extension(CVxAbstractFileEngine::MapExtension, &option, &output);
        EXPECT_EQ(mapped, c.mappedSize >= 0) << c.offset << "+" << c.size;
        if (!mapped) {
            EXPECT_EQ(output.address, nullptr);
            EXPECT_EQ(engine->error(), CVxFileDevice::UnspecifiedError);
            EXPECT_EQ(engine->errorString(), "Invalid argument");
            continue;
        }
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.address), std::size_t(c.mappedSize)),
            contents.substr(std::size_t(c.offset), std::size_t(c.mappedSize)));
        CVxAbstractFileEngine::UnmapExtensionOption unmap;
        unmap.address = output.address;
        EXPECT_TRUE(engine->extension(CVxAbstractFileEngine::UnmapExtension, &unmap));
        EXPECT_FALSE(engine->extension(CVxAbstractFileEngine::UnmapExtension, &unmap)) << "unmapped once only";
        EXPECT_EQ(engine->error(), CVxFileDevice::PermissionsError);
    }
}

unsigned char* mapRange(CVxAbstractFileEngine& engine, std::int64_t offset, std::int64_t size, std::uint32_t flags = 0)
{
    CVxAbstractFileEngine::MapExtensionOption option;
    option.offset = offset;
    option.size = size;
    option.flags = flags;
    CVxAbstractFileEngine::MapExtensionReturn output;
    engine.extension(CVxAbstractFileEngine::MapExtension, &option, &output);
    return output.address;
}

TEST_F(CVxGenericFileEngineTest, WritableViewsReachTheFileAndPrivateCopiesDoNot)
{
    std::unique_ptr<Engine> engine = openedFile("f", "abcdef", CVxIODevice::ReadWrite);
    unsigned char* shared = mapRange(*engine, 0, 6);
    unsigned char* copy = mapRange(*engine, 2, 4, CVxAbstractFileEngine::MapPrivateCopy);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(copy, nullptr);
    shared[0] = 'A';
    copy[0] = 'C';
    EXPECT_TRUE(engine->close()) << "views outlive the stream";
    EXPECT_EQ(shared[1], 'b');
    EXPECT_EQ(copy[1], 'd');
    engine.reset(); // unmaps both
    EXPECT_EQ(folder.contentsOf("f"), "Abcdef");
}

TEST_F(CVxGenericFileEngineTest, MappingNeedsAnEngineOpenForReading)
{
    folder.makeFile("f", "abcdef");
    std::unique_ptr<Engine> closed = engineOn("f");
    EXPECT_EQ(mapRange(*closed, 0, 6), nullptr);
    EXPECT_EQ(closed->error(), CVxFileDevice::PermissionsError);

    std::unique_ptr<Engine> writer = openedFile("g", "abcdef", CVxIODevice::WriteOnly | CVxIODevice::Append);
    EXPECT_EQ(mapRange(*writer, 0, 6), nullptr);
    EXPECT_EQ(writer->error(), CVxFileDevice::PermissionsError);
    EXPECT_EQ(writer->errorString(), "Permission denied");

    CVxAbstractFileEngine::UnmapExtensionOption unknown;
    unsigned char byte = 0;
    unknown.address = &byte;
    EXPECT_FALSE(closed->extension(CVxAbstractFileEngine::UnmapExtension, &unknown));
    EXPECT_EQ(closed->error(), CVxFileDevice::PermissionsError);
}

// File facts and names

TEST_F(CVxGenericFileEngineTest, FileFlagsDescribeTheEntry)
{
    folder.makeFile("file", "abc");
    folder.setMode("file", 0640);
    folder.makeFolder("dir");
    folder.makeFile(".hidden");
    folder.makeLink("link", "file");
    const CVxAbstractFileEngine::FileFlags all = CVxAbstractFileEngine::TypeMask | CVxAbstractFileEngine::StateMask;
    const CVxAbstractFileEngine::FileFlags someBits
        = Engine::OwnerRead | Engine::OwnerWrite | Engine::GroupRead | Engine::GroupWrite | Engine::OtherRead;
    struct SCase {
        CVxString path;
        CVxAbstractFileEngine::FileFlags wanted, expected;
    } cases[] = {
        { folder.pathOf("file"), all, Engine::IsFile | Engine::Exists | Engine::IsLocalDisk },
        { folder.pathOf("dir"), all, Engine::IsDirectory | Engine::Exists | Engine::IsLocalDisk },
        { folder.pathOf(".hidden"), all, Engine::IsFile | Engine::IsHidden | Engine::Exists | Engine::IsLocalDisk },
        { folder.pathOf("link"), all, Engine::IsLink | Engine::IsFile | Engine::Exists | Engine::IsLocalDisk },
        { folder.pathOf("link"), Engine::IsFile, Engine::IsFile },
        { folder.pathOf("missing"), Engine::TypeMask, Engine::IsFile }, // no Exists
        { folder.pathOf("missing"), Engine::StateMask, Engine::IsLocalDisk },
        { CVxString("/"), all, Engine::IsDirectory | Engine::Exists | Engine::IsRoot | Engine::IsLocalDisk },
        { folder.pathOf("missing"), Engine::PermissionMask, 0 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Engine(c.path).fileFlags(c.wanted), c.expected) << utf8Of(c.path) << " " << c.wanted;
    EXPECT_EQ(Engine(folder.pathOf("file")).fileFlags(someBits) & someBits,
        Engine::OwnerRead | Engine::OwnerWrite | Engine::GroupRead);
}

TEST_F(CVxGenericFileEngineTest, FileFlagsComeFromTheCacheUntilRefreshed)
{
    folder.makeFile("f");
    std::unique_ptr<Engine> engine = engineOn("f");
    EXPECT_TRUE(engine->fileFlags(Engine::Exists) & Engine::Exists);
    ASSERT_EQ(unlink(folder.bytesOf("f").c_str()), 0);
    EXPECT_TRUE(engine->fileFlags(Engine::Exists) & Engine::Exists);
    // The state mask holds the refresh bit itself.
    EXPECT_FALSE(engine->fileFlags(Engine::StateMask) & Engine::Exists);
}

TEST_F(CVxGenericFileEngineTest, NamesOfEveryKind)
{
    const CVxString root = folder.path();
    const CCurrentFolderGuard inFolder(root);
    struct SCase {
        CVxString path;
        int kind;
        CVxString expected;
    } cases[] = {
        { CVxString("/a/b/c.txt"), Engine::FilePathName, CVxString("/a/b/c.txt") },
        { CVxString("/a/b/c.txt"), Engine::BaseFileName, CVxString("c.txt") },
        { CVxString("/a/b/c.txt"), Engine::FolderName, CVxString("/a/b") },
        { CVxString("/a/b/c.txt"), Engine::AbsoluteFileName, CVxString("/a/b/c.txt") },
        { CVxString("/a/b/c.txt"), Engine::AbsoluteFolderName, CVxString("/a/b") },
        { CVxString("/c.txt"), Engine::AbsoluteFolderName, CVxString("/") },
        { CVxString("/a/./b/../c.txt"), Engine::AbsoluteFileName, CVxString("/a/c.txt") },
        { CVxString("/a/b/.."), Engine::AbsoluteFileName, CVxString("/a") },
        { CVxString("d/e.txt"), Engine::FolderName, CVxString("d") },
        { CVxString("d/e.txt"), Engine::AbsoluteFileName, root + CVxString("/d/e.txt") },
        { CVxString("d/../e.txt"), Engine::AbsoluteFolderName, root },
        { CVxString("e.txt"), Engine::FolderName, CVxString(".") },
        { CVxString("/a/b/c.txt"), Engine::LinkTargetName, CVxString() },
        { CVxString("/a/b/c.txt"), 99, CVxString("/a/b/c.txt") },
    };
    for (const SCase& c : cases) {
        const Engine engine(c.path);
        EXPECT_EQ(utf8Of(engine.fileName(Engine::NameKind(c.kind))), utf8Of(c.expected))
            << utf8Of(c.path) << " kind " << c.kind;
    }
    EXPECT_TRUE(Engine(CVxString("d/e.txt")).isRelativePath());
    EXPECT_FALSE(Engine(CVxString("/d/e.txt")).isRelativePath());
}

TEST_F(CVxGenericFileEngineTest, IdentityIsTheSameThroughEveryPathOfAFile)
{
    folder.makeFile("f", "abc");
    folder.makeFile("g", "abc");
    folder.makeLink("link", "f");
    std::unique_ptr<Engine> open = openedFile("f", "abc", CVxIODevice::ReadOnly);
    const CVxByteArray id = open->id();
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(engineOn("f")->id(), id);
    EXPECT_EQ(engineOn("link")->id(), id);
    EXPECT_NE(engineOn("g")->id(), id);
    EXPECT_TRUE(engineOn("missing")->id().isEmpty());
}

// Changes to the file system

TEST_F(CVxGenericFileEngineTest, RenameRefusesAnExistingTargetAndRenameOverwriteReplacesIt)
{
    folder.makeFile("source", "new");
    folder.makeFile("target", "old");
    std::unique_ptr<Engine> engine = engineOn("source");
    EXPECT_FALSE(engine->rename(folder.pathOf("target")));
    EXPECT_EQ(engine->error(), CVxFileDevice::RenameError);
    EXPECT_EQ(folder.contentsOf("target"), "old");
    EXPECT_TRUE(engine->renameOverwrite(folder.pathOf("target")));
    EXPECT_EQ(folder.contentsOf("target"), "new");
    EXPECT_FALSE(folder.exists("source"));
    EXPECT_EQ(engine->fileName(Engine::FilePathName), folder.pathOf("source")) << "the device sets the new name";

    EXPECT_FALSE(engine->renameOverwrite(folder.pathOf("elsewhere")));
    EXPECT_EQ(engine->error(), CVxFileDevice::RenameError);
    EXPECT_EQ(engine->errorString(), "No such file or directory");

    std::unique_ptr<Engine> target = engineOn("target");
    EXPECT_TRUE(target->rename(folder.pathOf("moved")));
    EXPECT_EQ(folder.contentsOf("moved"), "new");
}

TEST_F(CVxGenericFileEngineTest, RemoveDeletesTheFileAndForgetsItsFacts)
{
    folder.makeFile("f");
    std::unique_ptr<Engine> engine = engineOn("f");
    ASSERT_TRUE(engine->fileFlags(Engine::StateMask) & Engine::Exists);
    EXPECT_TRUE(engine->remove());
    EXPECT_FALSE(folder.exists("f"));
    EXPECT_FALSE(engine->fileFlags(Engine::StateMask) & Engine::Exists);
    EXPECT_FALSE(engine->remove());
    EXPECT_EQ(engine->error(), CVxFileDevice::RemoveError);
    EXPECT_EQ(engine->errorString(), "No such file or directory");
}

TEST_F(CVxGenericFileEngineTest, SetPermissionsNeedsReadOrWriteBits)
{
    folder.makeFile("f");
    std::unique_ptr<Engine> engine = engineOn("f");
    EXPECT_TRUE(engine->setPermissions(Engine::OwnerRead | Engine::OwnerWrite));
    EXPECT_EQ(folder.modeOf("f"), 0600u);
    EXPECT_FALSE(engine->setPermissions(Engine::OwnerExec));
    EXPECT_EQ(engine->error(), CVxFileDevice::PermissionsError);
    EXPECT_FALSE(engineOn("missing")->setPermissions(Engine::OwnerRead));
}

TEST_F(CVxGenericFileEngineTest, SetFileNameOnAnOpenEngineKeepsWhatWasWritten)
{
    std::unique_ptr<Engine> engine = openedFile("first", "", CVxIODevice::WriteOnly);
    EXPECT_EQ(writeText(*engine, "abc"), 3);
    engine->setFileName(folder.pathOf("second"));
    EXPECT_EQ(folder.contentsOf("first"), "abc");
    EXPECT_EQ(engine->fileName(Engine::FilePathName), folder.pathOf("second"));
    EXPECT_FALSE(engine->close()) << "the engine is closed";
}

TEST_F(CVxGenericFileEngineTest, OpeningAgainClosesTheStreamFirst)
{
    std::unique_ptr<Engine> engine = openedFile("f", "", CVxIODevice::WriteOnly);
    EXPECT_EQ(writeText(*engine, "abc"), 3);
    ASSERT_TRUE(engine->open(CVxIODevice::ReadOnly));
    EXPECT_EQ(readText(*engine, 10), "abc") << "what the first stream held was written out";
}

TEST_F(CVxGenericFileEngineTest, SyncWritesEverythingOut)
{
    std::unique_ptr<Engine> engine = openedFile("f", "", CVxIODevice::WriteOnly);
    EXPECT_EQ(writeText(*engine, "abc"), 3);
    EXPECT_TRUE(engine->syncToDisk());
    EXPECT_EQ(folder.contentsOf("f"), "abc");
    std::unique_ptr<Engine> reader = openedFile("g", "x", CVxIODevice::ReadOnly);
    EXPECT_TRUE(reader->syncToDisk()) << "nothing to write";
}

} // namespace

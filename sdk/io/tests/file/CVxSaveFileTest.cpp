/*
 * Checks that a save either replaces its target as a whole at commit or leaves it as it was. A
 * test sets up files in a temporary folder, writes through a save file, then compares the target,
 * the save file's state and the names in the folder, where a leftover temporary file would show as
 * an extra entry. The normal order is open, write, commit; other tests leave out a step, repeat
 * one or make one fail. Log text is compared too, because misuse is reported there and a plain
 * save must stay silent.
 */
#include "CVxSaveFile.h"

#include "CCreationMaskGuard.h"
#include "CFaultySaveFile.h"
#include "CFileSizeLimit.h"
#include "CTemporaryFolder.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

// Gives bare names without the folder. A set has a fixed order, so the order in which the file
// system lists entries does not matter. Links appear under their own names, and the search does
// not go into subfolders.
std::set<std::string> entriesOf(const CVxString& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(utf8Of(folder)))
        names.insert(entry.path().filename().string());
    return names;
}

// Temporary names come from a per-thread generator in the thread's storage, which the start-up code
// provides without any set-up of the tests' own.
class CVxSaveFileTest : public LoggerTest {
protected:
    // Writes text through a save file over name and commits.
    bool save(const CVxString& name, const std::string& text)
    {
        CVxSaveFile file(name);
        if (!file.open(CVxIODevice::WriteOnly))
            return false;
        // ASSERT_EQ cannot be used in a function that returns a value, so a short write is only
        // recorded here and the commit still runs.
        EXPECT_EQ(file.write(text.data(), std::int64_t(text.size())), std::int64_t(text.size()));
        return file.commit();
    }

    // The fixture is built anew for each test, so file names can be reused between tests without
    // clashes.
    CTemporaryFolder folder;
};

TEST_F(CVxSaveFileTest, CommitReplacesTheTargetAndKeepsItsPermissions)
{
    const CVxString path = folder.makeFile("doc.txt", "old contents");
    // 0640 differs from the 0644 that a new file gets under the mask 022, so finding it after the
    // commit shows that the mode came from the old target.
    folder.setMode("doc.txt", 0640);
    CVxSaveFile file(path);
    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate));
    ASSERT_EQ(file.write("new"), 3);
    // Nothing reaches the target before the commit.
    EXPECT_EQ(folder.contentsOf("doc.txt"), "old contents");
    // Two entries: doc.txt, still holding the old text, and the temporary file that takes the new
    // text.
    EXPECT_EQ(entriesOf(folder.path()).size(), 2u);
    ASSERT_TRUE(file.commit());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(folder.contentsOf("doc.txt"), "new");
    EXPECT_EQ(folder.modeOf("doc.txt"), 0640u);
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string> { "doc.txt" });
    // The save file goes by the name of its target; the temporary file's name does not show here,
    // even after the commit.
    EXPECT_EQ(file.fileName(), path);
}

// The thread runtime's start-up object must be linked even into a program that starts no thread, or
// every temporary name would warn that the thread has no storage.
TEST_F(CVxSaveFileTest, SavingOnTheMainThreadLogsNothing)
{
    // The save file is made, written, committed and destroyed inside the capture, so a warning
    // from any of these steps would end up in the log.
    const std::string log = debugOutputOf([&] { EXPECT_TRUE(save(folder.pathOf("plain.txt"), "text")); });
    EXPECT_EQ(log, "");
}

TEST_F(CVxSaveFileTest, CommitCreatesAMissingTargetWithTheUsualPermissions)
{
    // A new file's mode depends on the creation mask of whoever runs the tests. With the mask held
    // at 022, 0666 becomes 0644.
    const CCreationMaskGuard mask(022);
    ASSERT_TRUE(save(folder.pathOf("new.txt"), "fresh"));
    EXPECT_EQ(folder.contentsOf("new.txt"), "fresh");
    EXPECT_EQ(folder.modeOf("new.txt"), 0644u);
}

TEST_F(CVxSaveFileTest, TextModeWritesLineEndsAsPairs)
{
    CVxSaveFile file(folder.pathOf("t.txt"));
    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly | CVxIODevice::Text));
    // The result counts the caller's bytes, not those stored: 3 are accepted here, while the file
    // ends up with 4 because the line end becomes two.
    ASSERT_EQ(file.write("a\nb"), 3);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(folder.contentsOf("t.txt"), "a\r\nb");
}

TEST_F(CVxSaveFileTest, AnyFaultAbortsTheCommitAndLeavesTheTargetAlone)
{
    // Each row pairs a fault with the error that must remain after the commit. The two write
    // faults differ: a full disk is a ResourceError, a short write a WriteError.
    struct SCase {
        EFault fault;
        CVxFileDevice::FileError error;
    } cases[] = {
        { EFault::FullDiskWrite, CVxFileDevice::ResourceError },
        { EFault::ShortWrite, CVxFileDevice::WriteError },
        { EFault::Flush, CVxFileDevice::ResourceError },
        { EFault::Close, CVxFileDevice::ResourceError },
        { EFault::Sync, CVxFileDevice::ResourceError },
    };
    const std::string text(100, 'n');
    for (const SCase& c : cases) {
        const CVxString path = folder.makeFile("doc.txt", "old contents");
        CFaultySaveFile file(path, c.fault);
        ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
        // The result is not compared, since the faults strike at different steps. What counts is
        // that the failure, wherever it arises, is remembered until commit returns false.
        file.write(text.data(), std::int64_t(text.size()));
        // Every later write is refused, also one that would fit.
        if (c.fault == EFault::FullDiskWrite || c.fault == EFault::ShortWrite) {
            EXPECT_EQ(file.write("x"), -1) << int(c.fault);
        }
        EXPECT_FALSE(file.commit()) << int(c.fault);
        EXPECT_EQ(file.error(), c.error) << int(c.fault);
        EXPECT_FALSE(file.isOpen()) << int(c.fault);
        EXPECT_EQ(folder.contentsOf("doc.txt"), "old contents") << int(c.fault);
        // The save file is still alive at this point, so it is the failed commit, not the
        // destructor, that removed the temporary file.
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string> { "doc.txt" }) << int(c.fault);
    }
}

// The real engine on a file system that refuses to grow the file: the failure shows only when the
// buffered bytes are flushed at commit.
TEST_F(CVxSaveFileTest, FullDiskAtTheFlushAbortsTheCommit)
{
    const CVxString path = folder.makeFile("doc.txt", "old contents");
    const std::string text(3000, 'n');
    // Starts as true, so the false expected below can only come from commit.
    bool committed = true;
    CVxSaveFile file(path);
    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
    {
        // The limit object lives only in this block; the outcome is carried out of it and checked
        // afterwards. All 3000 bytes are accepted although only 1024 fit, which shows that write
        // has merely buffered them.
        const CFileSizeLimit limit(1024);
        EXPECT_EQ(file.write(text.data(), std::int64_t(text.size())), std::int64_t(text.size()));
        committed = file.commit();
    }
    EXPECT_FALSE(committed);
    // Growing past a size limit is another system error than running out of space, so this gives
    // WriteError where the full disk cases above give ResourceError.
    EXPECT_EQ(file.error(), CVxFileDevice::WriteError);
    EXPECT_EQ(file.errorString().toStdString(), "File too large");
    EXPECT_EQ(folder.contentsOf("doc.txt"), "old contents");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string> { "doc.txt" });
}

TEST_F(CVxSaveFileTest, DestroyingWithoutCommitLeavesTheTargetAlone)
{
    const CVxString path = folder.makeFile("doc.txt", "old contents");
    {
        // The inner block ends the save file's life with data written but not committed, so its
        // destructor must throw the temporary file away before the checks below.
        CVxSaveFile file(path);
        ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
        ASSERT_EQ(file.write("new"), 3);
    }
    EXPECT_EQ(folder.contentsOf("doc.txt"), "old contents");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string> { "doc.txt" });
}

TEST_F(CVxSaveFileTest, MisuseWarnsAndChangesNothing)
{
    const CVxString path = folder.makeFile("doc.txt", "old");
    CVxSaveFile file(path);
    // One save file goes through all the refused modes and is then opened properly, so a refusal
    // must leave no trace in it. Text alone gives no direction; ReadWrite and Append are refused
    // with their bits in the warning, 0x3 and 0x6.
    struct SCase {
        CVxIODevice::OpenMode mode;
        const char* warning;
    } cases[] = {
        { CVxIODevice::Text, "CVxSaveFile::open: Open mode not specified\n" },
        { CVxIODevice::ReadWrite, "CVxSaveFile::open: Unsupported open mode 0x3\n" },
        { CVxIODevice::WriteOnly | CVxIODevice::Append, "CVxSaveFile::open: Unsupported open mode 0x6\n" },
    };
    for (const SCase& c : cases) {
        bool opened = true;
        EXPECT_EQ(debugOutputOf([&] { opened = file.open(c.mode); }), c.warning);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string> { "doc.txt" });

    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
    bool opened = true;
    const std::string already = "CVxSaveFile::open: File (" + folder.bytesOf("doc.txt") + ") already open\n";
    // The second open is refused, but the first stays in force: the write and commit further down
    // still succeed.
    EXPECT_EQ(debugOutputOf([&] { opened = file.open(CVxIODevice::WriteOnly); }), already);
    EXPECT_FALSE(opened);
    // Only commit or destruction ends a save. A call to close just warns and the file stays open,
    // so that a half-finished save cannot pass for a finished one.
    EXPECT_EQ(debugOutputOf([&] { file.close(); }), "CVxSaveFile::close called\n");
    EXPECT_TRUE(file.isOpen());
    ASSERT_EQ(file.write("new"), 3);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(folder.contentsOf("doc.txt"), "new");

    bool committed = true;
    // Committing again after a success returns false without a warning, like a commit before any
    // engine was made.
    EXPECT_EQ(debugOutputOf([&] { committed = file.commit(); }), "");
    EXPECT_FALSE(committed);
}

TEST_F(CVxSaveFileTest, CommitWithoutOpenWarnsOnlyWhenAnEngineWasMade)
{
    const CVxString path = folder.makeFile("doc.txt", "old");
    CVxSaveFile file(path);
    bool committed = true;
    EXPECT_EQ(debugOutputOf([&] { committed = file.commit(); }), "");
    EXPECT_FALSE(committed);
    file.size(); // makes an engine
    // The warning names the target with its full path. The commit before size was called returned
    // false as well, but silently.
    const std::string expected = "CVxSaveFile::commit: File (" + folder.bytesOf("doc.txt") + ") is not open\n";
    EXPECT_EQ(debugOutputOf([&] { committed = file.commit(); }), expected);
    EXPECT_FALSE(committed);
}

TEST_F(CVxSaveFileTest, UnusableTargetsAreRefused)
{
    folder.makeFolder("dir");
    folder.makeFile("locked.txt", "old");
    folder.setMode("locked.txt", 0444);
    struct SCase {
        CVxString name;
        CVxFileDevice::FileError error;
        const char* text;
        // Permission bits do not hold root back, so a row with this set is skipped when the tests
        // run as root.
        bool rootMayWrite;
    } cases[] = {
        { folder.pathOf("dir"), CVxFileDevice::WriteError, "Filename refers to a directory", false },
        { folder.pathOf("locked.txt"), CVxFileDevice::WriteError, "Existing file is not writable", true },
        { CVxString(), CVxFileDevice::OpenError, "Empty or null file name", false },
        { folder.pathOf("missing/doc.txt"), CVxFileDevice::OpenError, "No such file or directory", false },
    };
    for (const SCase& c : cases) {
        if (c.rootMayWrite && geteuid() == 0)
            continue;
        // With an empty name, a temporary file made by mistake would land in the current folder.
        // Making that the folder under test lets the entry check below catch it.
        const CCurrentFolderGuard inFolder(folder.path());
        CVxSaveFile file(c.name);
        EXPECT_FALSE(file.open(CVxIODevice::WriteOnly)) << c.text;
        // A target that exists but cannot be replaced gives WriteError; an empty name or a missing
        // parent folder gives OpenError.
        EXPECT_EQ(file.error(), c.error) << c.text;
        EXPECT_EQ(file.errorString().toStdString(), c.text);
        EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string> { "dir", "locked.txt" })) << c.text;
    }
}

// A failed open keeps its write error: the next open succeeds, but the data is refused until the
// commit throws it away.
TEST_F(CVxSaveFileTest, WriteErrorOfAFailedOpenLastsUntilCommit)
{
    folder.makeFolder("doc");
    CVxSaveFile file(folder.pathOf("doc"));
    ASSERT_FALSE(file.open(CVxIODevice::WriteOnly));
    // With the folder out of the way the name becomes usable, so the refusals that follow come
    // from the remembered error and not from the file system.
    folder.removeFolder("doc");
    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(file.write("x"), -1);
    EXPECT_FALSE(file.commit());
    // The text is still that of the first open, although the second one succeeded.
    EXPECT_EQ(file.errorString().toStdString(), "Filename refers to a directory");
    EXPECT_TRUE(entriesOf(folder.path()).empty());

    // The failed commit has cleared the error, so the same object can now save normally.
    ASSERT_TRUE(file.open(CVxIODevice::WriteOnly));
    ASSERT_EQ(file.write("x"), 1);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(folder.contentsOf("doc"), "x");
}

TEST_F(CVxSaveFileTest, SavingThroughALinkReplacesWhatItLeadsTo)
{
    struct SCase {
        const char* link;
        const char* through; // a link between, or null
        const char* target;
        bool targetExists;
    } cases[] = {
        { "link.txt", nullptr, "doc.txt", true },
        { "link.txt", nullptr, "doc.txt", false }, // dangling
        { "link.txt", "middle.txt", "doc.txt", true },
    };
    for (const SCase& c : cases) {
        // Rows reuse the names link.txt and doc.txt, so each gets a folder of its own.
        CTemporaryFolder here;
        if (c.targetExists)
            here.makeFile(c.target, "old");
        if (c.through) {
            // With a link between, link.txt leads to middle.txt and that to doc.txt, both by bare
            // names that count from the link's own folder. The other branch stores a full path, so
            // both forms of link are followed.
            here.makeLink(c.through, c.target);
            here.makeLink(c.link, c.through);
        } else {
            here.makeLink(c.link, here.bytesOf(c.target));
        }
        ASSERT_TRUE(save(here.pathOf(c.link), "new")) << c.target << c.targetExists;
        EXPECT_EQ(here.contentsOf(c.target), "new");
        struct stat status { };
        // lstat describes the link itself, where stat would follow it and report a regular file
        // even if the link were intact. The check fails if the commit had put a plain file in the
        // link's place.
        ASSERT_EQ(lstat(here.bytesOf(c.link).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << c.link;
        EXPECT_EQ(here.contentsOf(c.link), "new");
    }
}

// The temporary file is named after the file that commit replaces, beside it, with the suffix given
// or the usual one; it is gone after the commit, and after a save file that was never committed.
TEST_F(CVxSaveFileTest, TheTemporaryFileIsNamedWithTheSuffixGiven)
{
    // A run of X in the suffix becomes as many letters: six for XXXXXX, eight for XXXXXXXX. In the
    // last row the save goes through link.txt, yet the temporary name starts with doc.txt, the
    // file that is replaced.
    struct SCase {
        const char* suffix;
        const char* link; // the name saved through, or null to save the target itself
        const char* temporary; // the temporary file's name beside the target
    } cases[] = {
        { nullptr, nullptr, R"(doc\.txt\.[A-Za-z]{6})" },
        { ".mine-XXXXXX", nullptr, R"(doc\.txt\.mine-[A-Za-z]{6})" },
        { "~XXXXXXXX", nullptr, R"(doc\.txt~[A-Za-z]{8})" },
        { ".mine-XXXXXX", "link.txt", R"(doc\.txt\.mine-[A-Za-z]{6})" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.temporary);
        for (const bool commit : { true, false }) {
            CTemporaryFolder here;
            here.makeFile("doc.txt", "old");
            if (c.link)
                here.makeLink(c.link, here.bytesOf("doc.txt"));
            // Holds doc.txt and, where there is one, the link. It serves twice: to pick out the
            // temporary file, and as the state to return to.
            std::set<std::string> before = entriesOf(here.path());
            {
                CVxSaveFile file(here.pathOf(c.link ? c.link : "doc.txt"));
                // The suffix is set before the open, which is the step that makes the temporary
                // file.
                if (c.suffix)
                    file.setTemporaryNameSuffix(CVxString(c.suffix));
                ASSERT_TRUE(file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate));
                ASSERT_EQ(file.write("new"), 3);
                std::set<std::string> made = entriesOf(here.path());
                // Taking away the earlier names leaves exactly the temporary file.
                for (const std::string& name : before)
                    made.erase(name);
                ASSERT_EQ(made.size(), 1u);
                // regex_match must cover the whole name, so extra characters at either end fail
                // the test.
                EXPECT_TRUE(std::regex_match(*made.begin(), std::regex(c.temporary))) << *made.begin();
                if (commit)
                    ASSERT_TRUE(file.commit());
            }
            // The names are the same with and without a commit, as the new file takes over the
            // name doc.txt; only the contents tell the two apart.
            EXPECT_EQ(entriesOf(here.path()), before);
            EXPECT_EQ(here.contentsOf("doc.txt"), commit ? "new" : "old");
        }
    }
}

TEST_F(CVxSaveFileTest, LinksThatLeadNowhereFailTheOpenWithoutATemporaryFile)
{
    // The links point at each other, so following them never reaches a file and the system gives
    // up.
    folder.makeLink("a", "b");
    folder.makeLink("b", "a");
    // A separate current folder reveals a temporary file made under a relative name, which the
    // check of the links' own folder would miss.
    CTemporaryFolder current;
    const CCurrentFolderGuard inCurrent(current.path());
    CVxSaveFile file(folder.pathOf("a"));
    EXPECT_FALSE(file.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(file.error(), CVxFileDevice::OpenError);
    EXPECT_EQ(file.errorString().toStdString(), "Too many levels of symbolic links");
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string> { "a", "b" }));
    EXPECT_TRUE(entriesOf(current.path()).empty());
}

} // namespace

/*
 * Checks how folders are made, tested for and deleted through the static CVxDir functions, on real
 * trees in a temporary folder. Results are judged twice: by the returned bool and by what is on
 * disk afterwards, above all what must have survived outside a deleted tree. Root passes most
 * permission checks, so the cases that depend on permissions run in a child process that gives up
 * root and reports through its exit code. The parent then inspects the disk, where both processes
 * see the same files.
 */
#include "CVxDir.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Each test gets a new fixture object and with it a folder of its own to build in.
class CVxDirOperations : public LoggerTest {
protected:
    CTemporaryFolder m_folder;
};

// Paths every operation refuses, with the end of the warning each one gives.
const struct {
    // Drive and resource forms count as not absolute here, just like "dir/sub".
    const char16_t* path;
    // The text after the function's name; the test puts "CVxDir::mkpath" or "CVxDir::rmdir" in
    // front of it.
    const char* warning;
} kRefusedPaths[] = {
    { u"", ": Empty or null path name\n" },
    { u"dir/sub", ": only accept absolute dir path!\n" },
    { u"C:/dir", ": only accept absolute dir path!\n" },
    { u":/dir", ": only accept absolute dir path!\n" },
};

// Runs body in a child process as an unprivileged user, since root may delete anything; body's
// result is the child's exit code.
template <typename Body> void expectInUnprivilegedChild(Body body)
{
    // A failed expectation inside the child would not reach the parent, which is why body returns
    // a bool. Exit code 2 means root could not be given up, 1 that body returned false. _exit()
    // runs no destructors or exit handlers, so cleaning up stays with the parent. The empty
    // pattern accepts whatever the child prints. When the tests don't run as root, body runs as
    // the current user.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0)
                _exit(2);
            _exit(body() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(CVxDirOperations, MisusedPathsAreRefusedWithAWarningAndTouchNothing)
{
    // With this as the current folder, "dir/sub" names a folder that exists, so its refusal is due
    // to the form of the path and not to a missing folder.
    CCurrentFolderGuard guard(m_folder.path());
    m_folder.makeFolder("dir");
    m_folder.makeFolder("dir/sub");
    for (const auto& c : kRefusedPaths) {
        const CVxString path = makeString(c.path);
        // Starts as true, so that the first check cannot pass on a value the call never set.
        bool result = true;
        EXPECT_EQ(debugOutputOf([&] { result = CVxDir::mkpath(path); }), std::string("CVxDir::mkpath") + c.warning);
        EXPECT_FALSE(result);
        EXPECT_EQ(debugOutputOf([&] { result = CVxDir::rmdir(path); }), std::string("CVxDir::rmdir") + c.warning);
        EXPECT_FALSE(result);
        // The text expected of removeRecursively() below is the one for paths that are not
        // absolute, so the empty path is left out.
        if (*c.path == u'\0')
            continue;
        EXPECT_EQ(debugOutputOf([&] { result = CVxDir::removeRecursively(path); }),
            "CVxDir::removeRecursively: only accept absolute dir path!\n");
        EXPECT_FALSE(result);
    }
    EXPECT_TRUE(m_folder.exists("dir/sub"));
    // Had "C:/dir" or ":/dir" been taken as relative, mkpath() would have left "C:" or ":" in the
    // current folder.
    EXPECT_FALSE(m_folder.exists("C:") || m_folder.exists(":"));
}

TEST_F(CVxDirOperations, MkpathMakesEveryMissingFolder)
{
    EXPECT_TRUE(CVxDir::mkpath(m_folder.pathOf("a/b/c")));
    EXPECT_TRUE(CVxDir::exists(m_folder.pathOf("a/b/c")));
    // Existing folders, '\' separators and a trailing '/' are fine.
    EXPECT_TRUE(CVxDir::mkpath(m_folder.pathOf("a/b")));
    EXPECT_TRUE(CVxDir::mkpath(makeString((textOf(m_folder.path()) + u"\\x\\y/").c_str())));
    EXPECT_TRUE(m_folder.exists("x/y"));
    m_folder.makeFile("file");
    // A file in the middle of the path cannot hold a folder, so this fails.
    EXPECT_FALSE(CVxDir::mkpath(m_folder.pathOf("file/sub")));
}

TEST_F(CVxDirOperations, RmdirRemovesOnlyAnEmptyFolder)
{
    m_folder.makeFolder("full");
    m_folder.makeFile("full/f");
    m_folder.makeFolder("empty");
    EXPECT_FALSE(CVxDir::rmdir(m_folder.pathOf("full")));
    EXPECT_TRUE(m_folder.exists("full/f"));
    EXPECT_TRUE(CVxDir::rmdir(m_folder.pathOf("empty")));
    EXPECT_FALSE(m_folder.exists("empty"));
    // A folder that is already gone is a failure here, whereas removeRecursively() answers true
    // for a missing path.
    EXPECT_FALSE(CVxDir::rmdir(m_folder.pathOf("empty")));
    EXPECT_FALSE(CVxDir::rmdir(m_folder.pathOf("full/f")));
}

TEST_F(CVxDirOperations, ExistsIsTrueForFoldersOnly)
{
    m_folder.makeFolder("folder");
    m_folder.makeFile("file");
    m_folder.makeLink("folderLink", "folder");
    m_folder.makeLink("dangling", "gone");
    const struct {
        const char* name;
        bool folder;
    } cases[] = {
        { "folder", true },
        { "folderLink", true },
        { "file", false },
        { "dangling", false },
        { "missing", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVxDir::exists(m_folder.pathOf(c.name)), c.folder) << c.name;
    EXPECT_FALSE(CVxDir::exists(CVxString()));
}

TEST_F(CVxDirOperations, RemoveRecursivelyDeletesTheWholeTree)
{
    // Parents are listed before their children, so each folder has a place to go when its turn
    // comes.
    for (const char* folder : { "tree", "tree/a", "tree/a/b", "tree/.hidden", "tree/readOnly", "outside" })
        m_folder.makeFolder(folder);
    for (const char* file : { "tree/f", "tree/a/b/deep", "tree/.hidden/.h", "tree/readOnly/inside", "tree/locked.txt",
             "outside/keep", "outsideFile" })
        m_folder.makeFile(file, "data");
    // A pipe is neither file nor folder, yet the tree cannot be removed while it is there.
    ASSERT_EQ(mkfifo(m_folder.bytesOf("tree/a/pipe").c_str(), 0600), 0);
    m_folder.makeLink("tree/toOutside", m_folder.bytesOf("outside"));
    // Relative link texts count from the link's own folder: from "tree/a", "../.." is the
    // temporary folder itself.
    m_folder.makeLink("tree/a/toFile", "../../outsideFile");
    m_folder.makeLink("tree/dangling", "gone");
    // Leads back to "tree", so following it would go round in circles.
    m_folder.makeLink("tree/a/b/up", "../..");
    // The modes are set last, since an ordinary user could no longer add "inside" once
    // "tree/readOnly" is 0555. That folder is also the harder obstacle: deleting an entry takes
    // write permission on its folder, not on the file.
    m_folder.setMode("tree/locked.txt", 0444);
    m_folder.setMode("tree/readOnly/inside", 0400);
    m_folder.setMode("tree/readOnly", 0555);
    EXPECT_TRUE(CVxDir::removeRecursively(m_folder.pathOf("tree")));
    EXPECT_FALSE(m_folder.exists("tree"));
    // Links are deleted, never followed out of the tree.
    EXPECT_EQ(m_folder.contentsOf("outside/keep"), "data");
    EXPECT_EQ(m_folder.contentsOf("outsideFile"), "data");
}

TEST_F(CVxDirOperations, RemoveRecursivelyHasNothingToDoForMissingPathsAndFiles)
{
    m_folder.makeFile("file");
    m_folder.makeLink("fileLink", "file");
    // True means that no folder is left to delete, not that something was deleted: the file and
    // the link to it must still be there afterwards.
    for (const char* name : { "missing", "file", "fileLink", "missing/below" })
        EXPECT_TRUE(CVxDir::removeRecursively(m_folder.pathOf(name))) << name;
    EXPECT_TRUE(m_folder.exists("file"));
    EXPECT_TRUE(m_folder.exists("fileLink"));
}

TEST_F(CVxDirOperations, RemoveRecursivelyOfALinkToAFolderDeletesOnlyTheLink)
{
    m_folder.makeFolder("target");
    m_folder.makeFile("target/keep", "data");
    m_folder.makeLink("link", "target");
    // Unlike a link to a file, which stays, a link to a folder is removed, and the folder behind
    // it keeps its contents.
    EXPECT_TRUE(CVxDir::removeRecursively(m_folder.pathOf("link")));
    EXPECT_FALSE(m_folder.exists("link"));
    EXPECT_EQ(m_folder.contentsOf("target/keep"), "data");
}

TEST_F(CVxDirOperations, RemoveRecursivelyOpensReadOnlyFoldersOfItsOwn)
{
    // Built inside the child, so that its user owns the tree.
    expectInUnprivilegedChild([] {
        // mkdtemp() writes the final name over the X's, so this has to be a writable array.
        char base[] = "/tmp/tarnelo-io-unprivileged-XXXXXX";
        if (!mkdtemp(base))
            return false;
        const std::string tree = std::string(base) + "/tree";
        if (mkdir(tree.c_str(), 0755) || mkdir((tree + "/sub").c_str(), 0755))
            return false;
        FILE* file = fopen((tree + "/sub/file").c_str(), "w");
        if (!file)
            return false;
        fclose(file);
        chmod((tree + "/sub/file").c_str(), 0444);
        // Without the write bit on "sub" and on the tree, even their owner cannot delete entries
        // in them. The removal can only succeed by first changing the modes, which the owner may
        // do.
        chmod((tree + "/sub").c_str(), 0555);
        chmod(tree.c_str(), 0500);
        const bool removed = CVxDir::removeRecursively(CVxString::fromStdString(tree));
        // Whatever is left goes, so that a failure leaves nothing behind in /tmp.
        chmod(tree.c_str(), 0700);
        chmod((tree + "/sub").c_str(), 0700);
        // Success here means that removeRecursively() left the entry behind. The order is from the
        // inside out, because rmdir() takes only empty folders.
        const bool fileWasLeft = unlink((tree + "/sub/file").c_str()) == 0;
        const bool subWasLeft = rmdir((tree + "/sub").c_str()) == 0;
        const bool treeWasLeft = rmdir(tree.c_str()) == 0;
        const bool gone = !fileWasLeft && !subWasLeft && !treeWasLeft;
        return removed && gone && rmdir(base) == 0;
    });
}

TEST_F(CVxDirOperations, RemoveRecursivelyDeletesWhatItCanAndKeepsTheFolderAfterAFailure)
{
    // Only root can build a folder that the child's user neither owns nor may change.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a folder that belongs to another user";
    // The tree is open to all, but one folder in it belongs to root and cannot be opened up.
    m_folder.setMode("", 0755);
    m_folder.makeFolder("tree");
    // Open to all, so the child may delete "a" and "z" although root owns them.
    m_folder.setMode("tree", 0777);
    m_folder.makeFolder("tree/locked");
    m_folder.makeFile("tree/locked/stays");
    m_folder.makeFile("tree/a");
    m_folder.makeFile("tree/z");
    // A link that cannot go must not have its target's bits changed on the way.
    m_folder.makeFile("outside");
    // The file now belongs to the child's user, who could therefore change its mode through the
    // link. Owned by root, it would keep 0444 in any case and the check below would prove nothing.
    ASSERT_EQ(chown(m_folder.bytesOf("outside").c_str(), 65534, 65534), 0);
    m_folder.setMode("outside", 0444);
    m_folder.makeLink("tree/locked/link", m_folder.bytesOf("outside"));
    const CVxString tree = m_folder.pathOf("tree");
    // The body is true when the removal reports failure, which is the expected outcome.
    expectInUnprivilegedChild([&tree] { return !CVxDir::removeRecursively(tree); });
    EXPECT_TRUE(m_folder.exists("tree/locked/stays"));
    EXPECT_TRUE(m_folder.exists("tree/locked/link"));
    EXPECT_EQ(m_folder.modeOf("outside"), 0444u);
    // Entries on both sides of the failure went.
    EXPECT_FALSE(m_folder.exists("tree/a"));
    EXPECT_FALSE(m_folder.exists("tree/z"));
}

} // namespace

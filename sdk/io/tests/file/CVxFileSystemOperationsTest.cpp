/*
 * Runs the static CVxFileSystem calls that make, remove and rename paths and set their permissions
 * against a real temporary folder, then looks at the disk as well as at the return value. The
 * fixture gives each test a folder of its own and builds the awkward paths: one with a zero unit
 * inside and one with a name that is too long. Directory calls report failure through errno, while
 * file calls fill an SVxSystemError whose scope differs between calls. Most failure tests also
 * check that nothing on disk was touched.
 */
#include "CVxFileSystem_p.h"

#include "CTemporaryFolder.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Flag = CVxFileMetaData::Flag;

class CVxFileSystemOperations : public testing::Test {
protected:
    CVxPathEntry entryOf(const std::string& name) const { return CVxPathEntry(m_folder.pathOf(name)); }

    // The path of name with a zero unit and more text after it.
    CVxPathEntry entryWithZeroAfter(const std::string& name) const
    {
        // The zero is appended as a single unit because appending a literal stops at its first
        // zero. For "made" the result is the path of "made", a zero, then "/more"; a system call
        // given those bytes would see only the path of "made".
        std::u16string units = textOf(m_folder.pathOf(name));
        units += u'\0';
        units += u"/more";
        return CVxPathEntry(stringOf(units));
    }

    CTemporaryFolder m_folder;
    // Linux file systems commonly cap one name at 255 bytes, so 300 characters bring out
    // ENAMETOOLONG without needing a long path.
    const std::string m_tooLong = std::string(300, 'n');
};

TEST_F(CVxFileSystemOperations, CreateDirectoryPathMakesEveryMissingFolder)
{
    m_folder.makeFolder("a");
    // Only "a" exists here, so "b" and "c" must both be made, and the trailing separator must not
    // count as one more, empty name.
    EXPECT_TRUE(CVxFileSystem::createDirectoryPath(entryOf("a/b/c/")));
    EXPECT_TRUE(CVxFileSystem::isDirPath(m_folder.pathOf("a/b/c"), nullptr));
    // Existing folders, the root and a cleaned ".." are fine.
    EXPECT_TRUE(CVxFileSystem::createDirectoryPath(entryOf("a/b")));
    EXPECT_TRUE(CVxFileSystem::createDirectoryPath(CVxPathEntry(makeString(u"/"))));
    // The path is cleaned to "y/z" before any folder is made, so "x" is neither needed nor left
    // behind, as the last check confirms.
    EXPECT_TRUE(CVxFileSystem::createDirectoryPath(entryOf("x/../y/z")));
    EXPECT_TRUE(m_folder.exists("y/z"));
    EXPECT_FALSE(m_folder.exists("x"));
}

TEST_F(CVxFileSystemOperations, CreateDirectoryPathWorksFromTheCurrentFolder)
{
    CCurrentFolderGuard guard(m_folder.path());
    // The backslash counts as a separator here: the call makes "s" inside "r", not one folder with
    // a backslash in its name.
    EXPECT_TRUE(CVxFileSystem::createDirectoryPath(CVxPathEntry(makeString(u"r\\s"))));
    EXPECT_TRUE(m_folder.exists("r/s"));
}

TEST_F(CVxFileSystemOperations, CreateDirectoryPathFailsClearly)
{
    m_folder.makeFile("file");
    // A file in the way gives EEXIST both as the last name and as a parent, so "file/sub" does not
    // report ENOTDIR.
    struct {
        CVxPathEntry entry;
        int error;
    } cases[] = {
        { entryOf("file/sub"), EEXIST },
        { entryOf("file"), EEXIST },
        { entryWithZeroAfter("made"), EINVAL },
        { entryOf(m_tooLong + "/sub"), ENAMETOOLONG },
    };
    for (const auto& c : cases) {
        // The first two cases expect the same EEXIST, so without this reset a value left by the
        // first could let the second pass.
        errno = 0;
        EXPECT_FALSE(CVxFileSystem::createDirectoryPath(c.entry)) << utf8Of(c.entry.filePath());
        EXPECT_EQ(errno, c.error) << utf8Of(c.entry.filePath());
    }
    // This folder would exist if the path had been cut at its zero unit and passed on.
    EXPECT_FALSE(m_folder.exists("made"));
}

TEST_F(CVxFileSystemOperations, RemoveDirectoryRemovesOnlyEmptyFolders)
{
    m_folder.makeFolder("empty");
    m_folder.makeFolder("full");
    m_folder.makeFile("full/f");
    EXPECT_TRUE(CVxFileSystem::removeDirectory(entryOf("empty")));
    EXPECT_FALSE(m_folder.exists("empty"));
    EXPECT_FALSE(CVxFileSystem::removeDirectory(entryOf("full")));
    // errno has to be read before another call can overwrite it.
    EXPECT_EQ(errno, ENOTEMPTY);
    // This path leads back to the test folder itself, which still holds "full", so it must not be
    // removed.
    EXPECT_FALSE(CVxFileSystem::removeDirectory(entryOf("full/..")));
    EXPECT_FALSE(CVxFileSystem::removeDirectory(entryWithZeroAfter("full")));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_TRUE(m_folder.exists("full/f"));
}

TEST_F(CVxFileSystemOperations, RemoveFileDeletesFilesAndLinksOnly)
{
    m_folder.makeFile("target", "kept");
    m_folder.makeLink("link", "target");
    SVxSystemError error;
    EXPECT_TRUE(CVxFileSystem::removeFile(entryOf("link"), error));
    // Removing a link must act on the link alone; following it would delete "target" and lose
    // "kept".
    EXPECT_FALSE(m_folder.exists("link"));
    EXPECT_EQ(m_folder.contentsOf("target"), "kept");

    // On POSIX systems, deleting a file needs write access to its folder, not to the file, so mode
    // 0444 must not stop the removal.
    m_folder.setMode("target", 0444);
    EXPECT_TRUE(CVxFileSystem::removeFile(entryOf("target"), error));
    EXPECT_FALSE(m_folder.exists("target"));
    // The same error object went through both successful removals and still has no scope, so
    // success reports nothing.
    EXPECT_EQ(error.scope, SVxSystemError::NoScope);
}

TEST_F(CVxFileSystemOperations, RemoveFileReportsWhyItFailed)
{
    m_folder.makeFolder("dir");
    m_folder.makeFile("file");
    // The code holds the errno value and the text is the system's message for it, so each row ties
    // the two together. A folder is refused with EISDIR and not removed, even when it is empty.
    struct {
        CVxPathEntry entry;
        int error;
        const char16_t* text;
    } cases[] = {
        { entryOf("missing"), ENOENT, u"No such file or directory" },
        { entryOf("dir"), EISDIR, u"Is a directory" },
        { entryOf(m_tooLong), ENAMETOOLONG, u"File name too long" },
        // Without the zero check this would have deleted "file".
        { entryWithZeroAfter("file"), EINVAL, u"Invalid argument" },
    };
    for (const auto& c : cases) {
        // A new object for each case keeps one failure from standing in for the next.
        SVxSystemError error;
        EXPECT_FALSE(CVxFileSystem::removeFile(c.entry, error));
        EXPECT_EQ(error.code, c.error);
        // removeFile and renameFile store errno values under WindowsScope, while setPermissions
        // uses CRuntimeScope; code that tells errors apart by scope depends on this split.
        EXPECT_EQ(error.scope, SVxSystemError::WindowsScope);
        EXPECT_EQ(textOf(error.toString()), c.text);
    }
    EXPECT_TRUE(m_folder.exists("dir"));
    EXPECT_TRUE(m_folder.exists("file"));
}

TEST_F(CVxFileSystemOperations, RenameFileMovesFilesAndFolders)
{
    m_folder.makeFile("old", "data");
    m_folder.makeFolder("dir");
    SVxSystemError error;
    EXPECT_TRUE(CVxFileSystem::renameFile(entryOf("old"), entryOf("dir/new"), error));
    EXPECT_FALSE(m_folder.exists("old"));
    EXPECT_EQ(m_folder.contentsOf("dir/new"), "data");
    // Moving the folder takes its contents along, so the file renamed a moment ago is now found at
    // "moved/new".
    EXPECT_TRUE(CVxFileSystem::renameFile(entryOf("dir"), entryOf("moved"), error));
    EXPECT_EQ(m_folder.contentsOf("moved/new"), "data");
}

TEST_F(CVxFileSystemOperations, RenameFileNeverReplacesATarget)
{
    m_folder.makeFile("source", "new");
    m_folder.makeFile("target", "old");
    m_folder.makeFolder("empty-dir");
    // POSIX rename() silently replaces an existing file, so the refusal has to be asked for. An
    // empty folder as target must give the same EEXIST as a file.
    for (const char* target : { "target", "empty-dir" }) {
        SVxSystemError error;
        EXPECT_FALSE(CVxFileSystem::renameFile(entryOf("source"), entryOf(target), error)) << target;
        EXPECT_EQ(error.code, EEXIST);
        EXPECT_EQ(error.scope, SVxSystemError::WindowsScope);
    }
    EXPECT_EQ(m_folder.contentsOf("source"), "new");
    EXPECT_EQ(m_folder.contentsOf("target"), "old");
}

TEST_F(CVxFileSystemOperations, RenameFileRefusesPathsTheSystemCannotTake)
{
    m_folder.makeFile("source");
    // Source and target are each tried with a zero unit, so both need the check. ENOENT covers a
    // missing source as well as a missing parent of the target.
    struct {
        CVxPathEntry source;
        CVxPathEntry target;
        int error;
    } cases[] = {
        { entryOf("missing"), entryOf("t"), ENOENT },
        { entryOf("source"), entryWithZeroAfter("t"), EINVAL },
        { entryWithZeroAfter("source"), entryOf("t"), EINVAL },
        { entryOf("source"), entryOf(m_tooLong), ENAMETOOLONG },
        { entryOf("source"), entryOf("no-such-dir/t"), ENOENT },
    };
    for (const auto& c : cases) {
        SVxSystemError error;
        EXPECT_FALSE(CVxFileSystem::renameFile(c.source, c.target, error));
        EXPECT_EQ(error.code, c.error) << utf8Of(c.target.filePath());
    }
    EXPECT_TRUE(m_folder.exists("source"));
    // Had the target been cut at its zero unit, the source would have been moved to "t".
    EXPECT_FALSE(m_folder.exists("t"));
}

// Pairs a set of permission flags with the POSIX mode that the file must end up with.
struct SModeCase {
    uint32_t permissions;
    unsigned mode;
};

// Owner and user flags both land in the first octal digit of the mode, so the four hex digits of
// 0x7777 become the three of 0777. In the last row OtherWrite gives 0002 and OwnerExec gives 0100,
// together 0102.
const SModeCase kModeCases[] = {
    { Flag::OwnerRead, 0400 },
    { Flag::UserRead | Flag::UserWrite, 0600 },
    { Flag::OwnerRead | Flag::OwnerWrite | Flag::GroupRead | Flag::OtherRead, 0644 },
    { 0x7777, 0777 },
    { Flag::OtherWrite | Flag::OwnerExec, 0102 },
};

class CVxFileSystemSetPermissions : public CVxFileSystemOperations, public testing::WithParamInterface<SModeCase> { };

TEST_P(CVxFileSystemSetPermissions, SetsExactlyTheBitsAskedFor)
{
    m_folder.makeFile("f");
    SVxSystemError error;
    EXPECT_TRUE(CVxFileSystem::setPermissions(entryOf("f"), GetParam().permissions, error));
    // The whole mode is compared, so bits the file had when it was made must be cleared, not just
    // added to.
    EXPECT_EQ(m_folder.modeOf("f"), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Table, CVxFileSystemSetPermissions, testing::ValuesIn(kModeCases));

TEST_F(CVxFileSystemOperations, SetPermissionsRefusesRequestsWithoutReadOrWrite)
{
    m_folder.makeFile("f");
    m_folder.setMode("f", 0640);
    // The made-up code 123 shows that a refused request leaves the error's code alone: both calls
    // return false, yet 123 is still there afterwards.
    SVxSystemError error { 123, SVxSystemError::CRuntimeScope };
    // 0x1111 asks for execute rights only, which is refused just like an empty request, and the
    // mode stays 0640.
    EXPECT_FALSE(CVxFileSystem::setPermissions(entryOf("f"), 0x1111, error));
    EXPECT_FALSE(CVxFileSystem::setPermissions(entryOf("f"), 0, error));
    EXPECT_EQ(error.code, 123);
    EXPECT_EQ(m_folder.modeOf("f"), 0640u);
}

TEST_F(CVxFileSystemOperations, SetPermissionsReportsTheRuntimeError)
{
    SVxSystemError error;
    EXPECT_FALSE(CVxFileSystem::setPermissions(entryOf("missing"), Flag::OwnerRead, error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_EQ(error.scope, SVxSystemError::CRuntimeScope);
    // Cut at its zero unit, this path would name the missing file and give ENOENT again; EINVAL
    // shows that the zero is caught first.
    EXPECT_FALSE(CVxFileSystem::setPermissions(entryWithZeroAfter("missing"), Flag::OwnerRead, error));
    EXPECT_EQ(error.code, EINVAL);
}

} // namespace

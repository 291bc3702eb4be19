/*
 * Gives a test its own folder on disk, helpers that work on names inside it, and a guard that
 * changes the current folder for a while. The folder is created under a unique name and its whole
 * tree is removed on destruction, even where a test took permissions away. Most helpers report a
 * failed system call as a test failure and carry on.
 */
#include "CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// FTW_DP marks a folder whose contents have been visited already, so it is empty by now; the rest,
// links included, is unlinked. A non-zero result ends the walk.
int removeEntry(const char* path, const struct stat*, int type, FTW*)
{
    return type == FTW_DP ? rmdir(path) : unlink(path);
}

// Entries inside a folder without write or search permission can only go once it gets them back.
void makeWritableTree(const std::string& root)
{
    nftw(
        root.c_str(),
        [](const char* path, const struct stat* st, int type, FTW*) {
            // Only folders matter, since removing an entry depends on the permissions of the
            // folder that holds it. Mode 0500 becomes 0700.
            if (type == FTW_D)
                chmod(path, st->st_mode | S_IRWXU);
            return 0;
        },
        16, FTW_PHYS);
}

} // namespace

std::string utf8Of(const CVxString& text)
{
    const CVxByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string contentsOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

CTemporaryFolder::CTemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X in place, hence the writable,
    // null-terminated copy.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarnelo-io-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        ADD_FAILURE() << "mkdtemp failed for " << pattern;
    // The real path, so that tests can compare it with what the system reports as current folder.
    char* resolved = realpath(name.data(), nullptr);
    // If the path can't be resolved, the name as created is used.
    m_path = resolved ? resolved : name.data();
    std::free(resolved);
}

CTemporaryFolder::~CTemporaryFolder()
{
    makeWritableTree(m_path);
    // Depth first, so that folders are emptied before their own turn. Links are not followed,
    // which keeps the removal inside the tree.
    nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

CVxString CTemporaryFolder::path() const
{
    return CVxString::fromStdString(m_path);
}

CVxString CTemporaryFolder::pathOf(const std::string& name) const
{
    return CVxString::fromStdString(bytesOf(name));
}

CVxString CTemporaryFolder::makeFile(const std::string& name, const std::string& contents) const
{
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the check.
    std::ofstream(bytesOf(name), std::ios::binary) << contents;
    EXPECT_TRUE(exists(name)) << name;
    return pathOf(name);
}

CVxString CTemporaryFolder::makeFolder(const std::string& name) const
{
    EXPECT_EQ(mkdir(bytesOf(name).c_str(), 0755), 0) << name;
    return pathOf(name);
}

CVxString CTemporaryFolder::makeLink(const std::string& name, const std::string& target) const
{
    // The target is stored as given, not placed under the temporary folder, and it need not exist.
    EXPECT_EQ(symlink(target.c_str(), bytesOf(name).c_str()), 0) << name;
    return pathOf(name);
}

void CTemporaryFolder::removeFolder(const std::string& name) const
{
    EXPECT_EQ(rmdir(bytesOf(name).c_str()), 0) << name;
}

void CTemporaryFolder::setMode(const std::string& name, unsigned mode) const
{
    EXPECT_EQ(chmod(bytesOf(name).c_str(), mode), 0) << name;
}

unsigned CTemporaryFolder::modeOf(const std::string& name) const
{
    struct stat status { };
    EXPECT_EQ(lstat(bytesOf(name).c_str(), &status), 0) << name;
    // Drops the file type and keeps the permission and special bits: 0100644 gives 0644. For a
    // link it is the link's own mode.
    return status.st_mode & 07777;
}

bool CTemporaryFolder::exists(const std::string& name) const
{
    struct stat status { };
    // A link counts as existing even when its target does not.
    return lstat(bytesOf(name).c_str(), &status) == 0;
}

std::string CTemporaryFolder::contentsOf(const std::string& name) const
{
    return contentsOfFile(bytesOf(name));
}

// Holds the old folder open instead of its path, so the way back works even if that folder is
// renamed meanwhile. It must be opened before the change of folder.
CCurrentFolderGuard::CCurrentFolderGuard(const CVxString& folder)
    : m_previous(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    EXPECT_EQ(chdir(utf8Of(folder).c_str()), 0);
}

CCurrentFolderGuard::~CCurrentFolderGuard()
{
    EXPECT_EQ(fchdir(m_previous), 0);
    close(m_previous);
}

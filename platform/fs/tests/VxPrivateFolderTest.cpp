#include "VxPrivateFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

class VxPrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vx-private-folder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + m_root + "'").c_str()); }

    std::string path(const char* name) const { return m_root + "/" + name; }

    static unsigned modeOf(const std::string& path)
    {
        struct stat info;
        return lstat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0xFFFFFFFFu;
    }

private:
    std::string m_root;
};

TEST_F(VxPrivateFolderTest, MakesAMissingFolderForTheOwnerAlone)
{
    const std::string folder = path("mine");
    ASSERT_EQ(VxPlatformEnsurePrivateFolder(folder.c_str()), 0);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(VxPlatformEnsurePrivateFolder(folder.c_str()), 0);
}

TEST_F(VxPrivateFolderTest, TakesAwayOthersAccessToAnOwnFolder)
{
    const std::string folder = path("shared");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(VxPlatformEnsurePrivateFolder(folder.c_str()), 0);
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST_F(VxPrivateFolderTest, RefusesWhatIsNoFolderOfItsOwn)
{
    const std::string target = path("target");
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    const std::string link = path("planted");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(VxPlatformEnsurePrivateFolder(link.c_str()), ENOTDIR);

    const std::string file = path("file");
    FILE* stream = std::fopen(file.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    EXPECT_EQ(VxPlatformEnsurePrivateFolder(file.c_str()), ENOTDIR);

    EXPECT_EQ(VxPlatformEnsurePrivateFolder(path("missing/below").c_str()), ENOENT);
}

TEST_F(VxPrivateFolderTest, RefusesAFolderOfAnotherUser)
{
    // Root hands a folder of its own to "nobody"; anyone else finds "/" owned by root.
    std::string folder = "/";
    if (VxPlatformEffectiveUserId() == 0) {
        folder = path("theirs");
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(VxPlatformEnsurePrivateFolder(folder.c_str()), EPERM);
}

} // namespace

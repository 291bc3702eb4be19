/*
 * Checks the two helpers that create folders: VxMakeDir takes a folder, VxMakePath a file name
 * whose folder is wanted. The tests look at the folders made and at the log, which stays empty on
 * success and names the folder on failure.
 */
#include "VxMakePath.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VxMakePathTest : public LoggerTest {
protected:
    CTemporaryFolder m_folder;
};

TEST_F(VxMakePathTest, MakesEveryMissingFolder)
{
    EXPECT_TRUE(VxMakeDir(m_folder.pathOf("a/b")));
    EXPECT_TRUE(m_folder.exists("a/b"));
    // The last part counts as the file, so c and c/d are made but file.txt is not.
    EXPECT_TRUE(VxMakePath(m_folder.pathOf("c/d/file.txt")));
    EXPECT_TRUE(m_folder.exists("c/d"));
    EXPECT_FALSE(m_folder.exists("c/d/file.txt"));
}

TEST_F(VxMakePathTest, ExistingFoldersNeedNothing)
{
    m_folder.makeFolder("a");
    // A slash at the end must make no difference.
    for (const CVxString& path : { m_folder.pathOf("a"), m_folder.pathOf("a/") })
        EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(VxMakeDir(path)); }), "") << utf8Of(path);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(VxMakePath(m_folder.pathOf("a/file"))); }), "");
    // A relative file name lies in the current folder, which exists.
    EXPECT_TRUE(VxMakePath(makeString(u"file.txt")));
}

TEST_F(VxMakePathTest, FailuresAreLoggedWithTheFolder)
{
    // A plain file stands where a folder is needed, so nothing can be created below it.
    m_folder.makeFile("file");
    const struct {
        CVxString folder;
        std::string log;
    } cases[] = {
        { makeString(u"relative/sub"),
            "CVxDir::mkpath: only accept absolute dir path!\nFailed to make path relative/sub\n" },
        { CVxString(), "CVxDir::mkpath: Empty or null path name\nFailed to make path \n" },
        { m_folder.pathOf("file/sub"), "Failed to make path " + m_folder.bytesOf("file/sub") + "\n" },
    };
    for (const auto& c : cases) {
        bool made = true;
        EXPECT_EQ(debugOutputOf([&] { made = VxMakeDir(c.folder); }), c.log);
        EXPECT_FALSE(made) << c.log;
    }
    bool made = true;
    // The log names the folder that could not be made, without the x.txt that was passed in.
    EXPECT_EQ(debugOutputOf([&] { made = VxMakePath(m_folder.pathOf("file/sub/x.txt")); }),
        "Failed to make path " + m_folder.bytesOf("file/sub") + "\n");
    EXPECT_FALSE(made);
    EXPECT_FALSE(m_folder.exists("relative"));
}

} // namespace

#include "CVxDir.h"

#include "CTemporaryFolder.h"
#include "VxLoggerTest.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxDirOperations : public LoggerTest {
protected:
    CTemporaryFolder m_folder;
};

// Paths every operation refuses, with the end of the warning each one gives.
const struct {
    const char16_t* path;
    const char* warning;
} kRefusedPaths[] = {
    { u"", ": Empty or null path name\n" },
    { u"dir/sub", ": only accept absolute dir path!\n" },
    { u"C:/dir", ": only accept absolute dir path!\n" },
    { u":/dir", ": only accept absolute dir path!\n" },
};

TEST_F(CVxDirOperations, MisusedPathsAreRefusedWithAWarningAndTouchNothing)
{
    CCurrentFolderGuard guard(m_folder.path());
    m_folder.makeFolder("dir");
    m_folder.makeFolder("dir/sub");
    for (const auto& c : kRefusedPaths) {
        const CVxString path = makeString(c.path);
        bool result = true;
        EXPECT_EQ(debugOutputOf([&] { result = CVxDir::mkpath(path); }), std::string("CVxDir::mkpath") + c.warning);
        EXPECT_FALSE(result);
        EXPECT_EQ(debugOutputOf([&] { result = CVxDir::rmdir(path); }), std::string("CVxDir::rmdir") + c.warning);
        EXPECT_FALSE(result);
    }
    EXPECT_TRUE(m_folder.exists("dir/sub"));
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

} // namespace

/*
 * Checks how a resource name becomes a path under a storyboard's folder, using real files in a
 * temporary directory. Names that resolve give a joined path, while refused ones give an empty
 * string and a log message, so the tests read both the result and the log.
 */
#include "VxResolveStoryboardResource.h"

#include "StoryboardContextTesting.h"
#include "StoryboardLogTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>

using ::testing::HasSubstr;

namespace {

class VxResolveStoryboardResourceTest : public StoryboardLogTest {
protected:
    void SetUp() override
    {
        StoryboardLogTest::SetUp();
        QDir(m_root.path()).mkpath("Pack/Images");
        m_files.write("dummy", "");
        // Opening for writing creates the empty file, and the temporary QFile closes it at the end
        // of the statement.
        QFile(m_root.filePath("Pack/Images/Star.PNG")).open(QIODevice::WriteOnly);
        QFile(m_root.filePath("Pack/exact.png")).open(QIODevice::WriteOnly);
        m_folder = CVxString::fromUtf8((m_root.path() + "/Pack/").toUtf8().constData());
    }

    CVxString resolve(const char* name, bool allowsAbsolute = false)
    {
        return VxResolveStoryboardResource({ m_folder, allowsAbsolute }, CVxString::fromUtf8(name));
    }

    QTemporaryDir m_root;
    StoryboardFiles m_files;
    CVxString m_folder;
};

TEST_F(VxResolveStoryboardResourceTest, NamesAreJoinedToTheFolderAndFoundWithoutCaseWhenNeeded)
{
    EXPECT_EQ(resolve("exact.png"), m_folder + CVxString("exact.png"));
    EXPECT_TRUE(takeLog().empty());
    // Both the separator and the case differ from the disk: images\star.png comes back as
    // Images/Star.PNG, and the log tells of the substitution.
    EXPECT_EQ(resolve("images\\star.png"), m_folder + CVxString("Images/Star.PNG"));
    EXPECT_THAT(takeLog(), HasSubstr("found as"));
    // A file that doesn't exist still yields its joined path; an empty result is not the sign of a
    // missing file.
    EXPECT_EQ(resolve("missing.png"), m_folder + CVxString("missing.png"));
    EXPECT_EQ(resolve(""), CVxString());
    // The folder is passed without its trailing slash, and the join has to supply it.
    EXPECT_EQ(VxResolveStoryboardResource({ m_folder.left(m_folder.size() - 1), false }, CVxString("exact.png")),
        m_folder + CVxString("exact.png"));
}

TEST_F(VxResolveStoryboardResourceTest, NamesThatLeaveAConfinedFolderAreRefused)
{
    // The third name enters Images and then climbs two levels, ending one above the folder.
    const char* const names[]
        = { "/etc/passwd", "../secret.png", "Images/../../secret.png", "..\\secret.png", "\\etc\\passwd" };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resolve(name), CVxString());
        EXPECT_THAT(takeLog(), HasSubstr("Refused the resource name"));
    }
    // Joined from pieces because a plain C string would end at the zero. It is refused even where
    // absolute names are allowed.
    const CVxString withZero = CVxString("a.png") + CVxChar(0) + CVxString("x");
    EXPECT_EQ(VxResolveStoryboardResource({ m_folder, true }, withZero), CVxString());
    // The application's own descriptions may name the user's files anywhere.
    EXPECT_EQ(resolve("/home/user/clip.png", true), CVxString("/home/user/clip.png"));
}

} // namespace

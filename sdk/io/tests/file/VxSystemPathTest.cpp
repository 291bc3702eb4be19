// Names are bytes here, and not all of them are UTF-8: every path the file layer gives for one must
// open, walk and delete like any other, and UTF-8 names keep their characters.
#include "CTemporaryFolder.h"
#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxSaveFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// "déjà" and "café" in Latin-1, as an old camera or archive leaves them.
const std::string kLatin1Folder = "root/d\xE9j\xE0";
const std::string kLatin1File = kLatin1Folder + "/caf\xE9.txt";

class VxSystemPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder.makeFolder("root");
        m_folder.makeFolder(kLatin1Folder);
        m_folder.makeFile(kLatin1File, "latin");
        m_folder.makeFile("root/caf\xC3\xA9.txt", "utf8");
        m_folder.makeLink("root/link", m_folder.bytesOf(kLatin1File));
        // The walk gives the paths; nothing here names the Latin-1 entries as strings itself.
        const int everything = CVxDirIterator::ListAll | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot;
        for (CVxDirIterator it(m_folder.pathOf("root"), everything, CVxDirIterator::Recursive); it.hasNext();) {
            const CVxString path = it.next();
            // A folder is listed before what it holds.
            if (it.fileInfo().isDir())
                m_latinFolder = path;
            else if (!m_latinFolder.isEmpty() && path.startsWith(m_latinFolder + CVxChar('/')))
                m_latinFile = path;
        }
    }

    std::string contentsOf(const CVxString& path) const
    {
        CVxFile file(path);
        EXPECT_TRUE(file.open(CVxIODevice::ReadOnly)) << utf8Of(path);
        const CVxByteArray content = file.readAll();
        return std::string(content.constData(), std::size_t(content.size()));
    }

    bool existsOnDisk(const std::string& name) const
    {
        struct stat status;
        return lstat(m_folder.bytesOf(name).c_str(), &status) == 0;
    }

    CTemporaryFolder m_folder;
    CVxString m_latinFolder;
    CVxString m_latinFile;
};

TEST_F(VxSystemPathTest, ListedPathsOpenAndAreWalkedInto)
{
    ASSERT_FALSE(m_latinFile.isEmpty()) << "the walk did not go into the Latin-1 folder";
    EXPECT_TRUE(CVxFileInfo(m_latinFolder).isDir());
    EXPECT_EQ(contentsOf(m_latinFile), "latin");
    EXPECT_EQ(contentsOf(m_folder.pathOf("root/link")), "latin");
    EXPECT_EQ(contentsOf(m_folder.path() + CVxString::fromUtf8("/root/caf\xC3\xA9.txt")), "utf8");
}

TEST_F(VxSystemPathTest, LinkTargetsAndTheCurrentFolderNameWhatTheWalkGives)
{
    EXPECT_EQ(CVxFileInfo(m_folder.pathOf("root/link")).symLinkTarget(), m_latinFile);

    const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(chdir(m_folder.bytesOf(kLatin1Folder).c_str()), 0);
    const CVxString current = CVxDir::currentPath();
    EXPECT_EQ(fchdir(previous), 0);
    close(previous);
    EXPECT_EQ(current, m_latinFolder);
}

TEST_F(VxSystemPathTest, FilesAreSavedIntoAndRemovedFromListedFolders)
{
    CVxSaveFile saved(m_latinFolder + CVxString("/saved.txt"));
    ASSERT_TRUE(saved.open(CVxIODevice::WriteOnly));
    saved.write("kept", 4);
    EXPECT_TRUE(saved.commit());
    EXPECT_EQ(m_folder.contentsOf(kLatin1Folder + "/saved.txt"), "kept");

    EXPECT_TRUE(CVxDir::removeRecursively(m_folder.pathOf("root")));
    EXPECT_FALSE(existsOnDisk("root"));
}

} // namespace

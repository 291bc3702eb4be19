/*
 * Checks how relative, unclean and odd paths become absolute ones through absoluteEntry and
 * fullPathName. The fixture moves into a temporary folder, so expected results can be written with
 * a marker that is swapped for that folder's path. Separate tests cover the two current folders
 * that need special care: the root and one that has been removed.
 */
#include "CVxFileSystem_p.h"

#include "CTemporaryFolder.h"
#include "SPathCase.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

namespace {

// Relative paths resolve against a known folder; "<cwd>" in a case stands for it.
class CVxFileSystemPath : public testing::Test {
protected:
    // Only the first marker is replaced, and a pattern without one comes back unchanged, so
    // expectations such as "/x/z" are taken literally.
    std::u16string resolved(const char16_t* pattern) const
    {
        std::u16string text(pattern);
        const std::u16string marker = u"<cwd>";
        const std::size_t at = text.find(marker);
        if (at != std::u16string::npos)
            text.replace(at, marker.size(), textOf(m_folder.path()));
        return text;
    }

    CTemporaryFolder m_folder;
    // This must stay below m_folder: members are initialised in the order they are declared, and
    // the guard takes its path from the folder.
    CCurrentFolderGuard m_guard { m_folder.path() };
};

// In "./a/../b/" the dot goes, "a/.." cancels out and the last separator is dropped, which leaves
// "b" under the current folder. An empty path gives the current folder itself.
const SPathCase kAbsoluteCases[] = {
    { u"a/b", u"<cwd>/a/b" },
    { u"./a/../b/", u"<cwd>/b" },
    { u"", u"<cwd>" },
    { u"/x/y", u"/x/y" },
    { u"/x/./y/../z", u"/x/z" },
    { u"/x//y/", u"/x/y" },
    // A drive prefix means nothing to this system: such a path is a name in the current folder.
    { u"C:dir", u"<cwd>/C:dir" },
    { u"C:/dir", u"<cwd>/C:/dir" },
    // The kernel reads leading separators as one.
    { u"//server/share/../x", u"/server/x" },
};

class CVxFileSystemAbsolute : public CVxFileSystemPath, public testing::WithParamInterface<SPathCase> { };

TEST_P(CVxFileSystemAbsolute, ResolvesAgainstTheCurrentFolder)
{
    const CVxPathEntry absolute = CVxFileSystem::absoluteEntry(CVxPathEntry(makeString(GetParam().path)));
    EXPECT_EQ(textOf(absolute.filePath()), resolved(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, CVxFileSystemAbsolute, testing::ValuesIn(kAbsoluteCases));

TEST_F(CVxFileSystemPath, AbsoluteEntryKeepsAnAbsoluteCleanEntryAsItIs)
{
    const CVxString path = makeString(u"/a/b.c");
    // Sharing the string's storage proves that an entry with nothing to resolve or clean is passed
    // through without building a new path.
    EXPECT_TRUE(CVxFileSystem::absoluteEntry(CVxPathEntry(path)).filePath().isSharedWith(path));
}

TEST_F(CVxFileSystemPath, FullPathNameMakesAnyPathAbsoluteAndClean)
{
    EXPECT_EQ(textOf(CVxFileSystem::fullPathName(makeString(u"a/./b/.."))), resolved(u"<cwd>/a"));
    // The first ".." cancels "a"; the second has nothing left to cancel and is kept, so the result
    // is "/../b" and not "/b".
    EXPECT_EQ(textOf(CVxFileSystem::fullPathName(makeString(u"/a/../../b"))), u"/../b");
    EXPECT_EQ(textOf(CVxFileSystem::fullPathName(makeString(u"name "))), resolved(u"<cwd>/name "));
    // An empty path stays empty here, whereas absoluteEntry turns it into the current folder.
    EXPECT_TRUE(CVxFileSystem::fullPathName(CVxString()).isEmpty());
}

TEST(CVxFileSystemRootFolder, ResolvesWithoutMakingANetworkPath)
{
    CCurrentFolderGuard guard(makeString(u"/"));
    // The root already ends in a separator, so adding another before "a" would give "//a".
    EXPECT_EQ(textOf(CVxFileSystem::absoluteEntry(CVxPathEntry(makeString(u"a"))).filePath()), u"/a");
    EXPECT_EQ(textOf(CVxFileSystem::fullPathName(makeString(u"a/b"))), u"/a/b");
}

TEST(CVxFileSystemRemovedFolder, KeepsRelativePathsRelative)
{
    // Resolving against a current folder that cannot be read must not invent a path under "/".
    CTemporaryFolder folder;
    // The process has to enter the folder before it is removed; only then does it have a current
    // folder whose path can no longer be read.
    CCurrentFolderGuard guard(folder.makeFolder("gone"));
    folder.removeFolder("gone");
    EXPECT_EQ(textOf(CVxFileSystem::absoluteEntry(CVxPathEntry(makeString(u"a"))).filePath()), u"a");
    // The two calls fail differently: absoluteEntry hands back the relative path, and fullPathName
    // returns an empty string.
    EXPECT_TRUE(CVxFileSystem::fullPathName(makeString(u"a")).isEmpty());
    EXPECT_EQ(textOf(CVxFileSystem::absoluteEntry(CVxPathEntry(makeString(u"C:a"))).filePath()), u"C:a");
}

} // namespace

/*
 * Checks the path functions of CVxDir, nearly all of them on text alone: cleaning a path,
 * converting separators and asking for the current folder. Where nothing has to change, the result
 * must share the input's data instead of being an equal copy. Only the current-folder tests touch
 * the disk.
 */
#include "CVxDir.h"

#include "CTemporaryFolder.h"
#include "SPathCase.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

namespace {

// A ".." cancels the name before it and stays when there is none: in "a/../../b/" the first one
// removes "a", the second is kept and the trailing '/' goes, which gives "../b". At a root it
// stays too, as in "/../a".
const SPathCase kCleanCases[] = {
    { u"a/../b", u"b" },
    { u"/a/./b/", u"/a/b" },
    { u"a//b", u"a/b" },
    { u"foo/..", u"." },
    { u"./", u"." },
    { u".", u"." },
    { u"a/b/../../..", u".." },
    { u"../../a", u"../../a" },
    { u"a/../../b/", u"../b" },
    { u"a\\b\\..\\c", u"a/c" },
    { u"C:", u"C:" },
    { u"C:/", u"C:/" },
    { u"C:/a/b/", u"C:/a/b" },
    { u"C:a/../b", u"C:b" },
    { u"C:\\a\\..", u"C:/" },
    { u"/../a", u"/../a" },
    { u"C:/a/../../b", u"C:/../b" },
    { u"//server/share/../x", u"//server/x" },
    { u"//srv/", u"//srv" },
    { u"//srv", u"//srv" },
    { u"a/.../b", u"a/.../b" },
    { u"/", u"/" },
    { u"//", u"/" },
    { u"/./", u"/" },
    { u"///a//b", u"///a/b" },
    { u"a/", u"a" },
    { u"x/../", u"." },
    // A trailing '/' of the rest survives into a result that then looks like a drive root.
    { u"ab/../c:/", u"c:/" },
};

class CVxDirCleanPath : public testing::TestWithParam<SPathCase> { };

TEST_P(CVxDirCleanPath, Normalises)
{
    EXPECT_EQ(textOf(CVxDir::cleanPath(makeString(GetParam().path))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CVxDirCleanPath, testing::ValuesIn(kCleanCases));

TEST(CVxDir, CleanPathReturnsTheInputItselfWhenNothingChanges)
{
    // "..." is an ordinary name, so this path is clean already.
    const CVxString path = makeString(u"/a/.../b");
    EXPECT_TRUE(CVxDir::cleanPath(path).isSharedWith(path));
    const CVxString empty;
    EXPECT_TRUE(CVxDir::cleanPath(empty).isNull());
}

TEST(CVxDir, CleanPathHandlesPathsLongerThanItsStackBuffer)
{
    std::u16string path;
    std::u16string cleaned;
    for (int i = 0; i < 200; ++i) {
        // Each round adds 12 units, of which 5 survive cleaning: 2400 go in and 1000 come out. The
        // changing letter makes a lost or swapped segment show.
        path += u"/seg" + std::u16string(1, char16_t(u'a' + i % 26)) + u"/./x/..";
        cleaned += u"/seg" + std::u16string(1, char16_t(u'a' + i % 26));
    }
    EXPECT_EQ(textOf(CVxDir::cleanPath(stringOf(path))), cleaned);
}

TEST(CVxDir, SeparatorsAreNativeAlready)
{
    EXPECT_EQ(CVxDir::separator(), CVxChar('/'));
    const CVxString path = makeString(u"a/b");
    EXPECT_TRUE(CVxDir::toNativeSeparators(path).isSharedWith(path));
    EXPECT_TRUE(CVxDir::fromNativeSeparators(path).isSharedWith(path));
    EXPECT_EQ(textOf(CVxDir::fromNativeSeparators(makeString(u"C:\\x\\y"))), u"C:/x/y");
}

TEST(CVxDir, CurrentPathFollowsTheProcessFolder)
{
    CTemporaryFolder folder;
    CCurrentFolderGuard guard(folder.path());
    EXPECT_EQ(textOf(CVxDir::currentPath()), textOf(folder.path()));
}

TEST(CVxDir, CurrentPathIsEmptyWhenTheFolderWasRemoved)
{
    CTemporaryFolder folder;
    const CVxString gone = folder.makeFolder("gone");
    CCurrentFolderGuard guard(gone);
    // The process is still inside the folder, so the system has no path left to report for it.
    folder.removeFolder("gone");
    EXPECT_TRUE(CVxDir::currentPath().isEmpty());
}

} // namespace

#include "CVxPathEntry.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

namespace {

struct SNameCase {
    const char16_t* path;
    const char16_t* fileName;
    const char16_t* folder;
    const char16_t* baseName;
    const char16_t* completeBaseName;
    const char16_t* suffix;
    const char16_t* completeSuffix;
};

const SNameCase kNameCases[] = {
    { u"C:/dir/archive.tar.gz", u"archive.tar.gz", u"C:/dir", u"archive", u"archive.tar", u"gz", u"tar.gz" },
    { u"C:a.txt", u"a.txt", u"C:", u"a", u"a", u"txt", u"txt" },
    { u".profile", u".profile", u".", u"", u"", u"profile", u"profile" },
    { u"name.", u"name.", u".", u"name", u"name", u"", u"" },
    { u"/a", u"a", u"/", u"a", u"a", u"", u"" },
    { u"C:/a", u"a", u"C:/", u"a", u"a", u"", u"" },
    { u"a", u"a", u".", u"a", u"a", u"", u"" },
    { u"//server/share", u"share", u"//server", u"share", u"share", u"", u"" },
    { u"/dir.d/file", u"file", u"/dir.d", u"file", u"file", u"", u"" },
    { u"dir/", u"", u"dir", u"", u"", u"", u"" },
    { u"/", u"", u"/", u"", u"", u"", u"" },
    { u"", u"", u".", u"", u"", u"", u"" },
    // A dot before a drive prefix's colon is not part of the file name.
    { u".:a.b", u"a.b", u".:", u"a", u"a", u"b", u"b" },
    { u"x/a..b.c", u"a..b.c", u"x", u"a", u"a..b", u"c", u".b.c" },
};

class CVxPathEntryNames : public testing::TestWithParam<SNameCase> { };

TEST_P(CVxPathEntryNames, AnswersEveryNameQuestion)
{
    const SNameCase& c = GetParam();
    const CVxPathEntry entry(makeString(c.path));
    EXPECT_EQ(textOf(entry.fileName()), c.fileName);
    EXPECT_EQ(textOf(entry.path()), c.folder);
    EXPECT_EQ(textOf(entry.baseName()), c.baseName);
    EXPECT_EQ(textOf(entry.completeBaseName()), c.completeBaseName);
    EXPECT_EQ(textOf(entry.suffix()), c.suffix);
    EXPECT_EQ(textOf(entry.completeSuffix()), c.completeSuffix);
    EXPECT_EQ(entry.hasHiddenName(), c.fileName[0] == u'.');
}

INSTANTIATE_TEST_SUITE_P(Table, CVxPathEntryNames, testing::ValuesIn(kNameCases));

TEST(CVxPathEntry, AnswersTheSameWhicheverNameQuestionComesFirst)
{
    // The positions are cached on first use: a suffix question before the folder question must
    // not leave a position the other one misreads.
    const CVxPathEntry suffixFirst(makeString(u"/d.x/a.b.c"));
    EXPECT_EQ(textOf(suffixFirst.completeSuffix()), u"b.c");
    EXPECT_EQ(textOf(suffixFirst.path()), u"/d.x");
    EXPECT_EQ(textOf(suffixFirst.baseName()), u"a");

    const CVxPathEntry folderFirst(makeString(u"/d.x/a.b.c"));
    EXPECT_EQ(textOf(folderFirst.path()), u"/d.x");
    EXPECT_EQ(textOf(folderFirst.suffix()), u"c");
    EXPECT_EQ(textOf(folderFirst.completeBaseName()), u"a.b");
}

TEST(CVxPathEntry, DescribesPathsLongerThanSixteenBitPositions)
{
    std::u16string longPath(40000, u'd');
    longPath += u"/name.ext";
    const CVxPathEntry entry(stringOf(longPath));
    EXPECT_EQ(textOf(entry.fileName()), u"name.ext");
    EXPECT_EQ(textOf(entry.suffix()), u"ext");
    EXPECT_EQ(textOf(entry.baseName()), u"name");
    EXPECT_EQ(entry.path().size(), 40000);
}

TEST(CVxPathEntry, BuildsEachFormAsAsked)
{
    EXPECT_EQ(textOf(CVxPathEntry(makeString(u"a\\b\\c")).filePath()), u"a/b/c");
    EXPECT_EQ(textOf(CVxPathEntry(makeString(u"a\\b"), CVxPathEntry::InternalForm).filePath()), u"a\\b");
    EXPECT_EQ(textOf(CVxPathEntry(makeString(u"/x/y"), CVxPathEntry::NativeForm).filePath()), u"/x/y");
    EXPECT_EQ(textOf(CVxPathEntry(makeString(u"/x/y")).nativeFilePath()), u"/x/y");
    EXPECT_EQ(textOf(CVxPathEntry(makeString(u"rel/y")).nativeFilePath()), u"rel/y");
    EXPECT_TRUE(CVxPathEntry().isEmpty());
    EXPECT_TRUE(CVxPathEntry(CVxString()).isEmpty());
    EXPECT_FALSE(CVxPathEntry(makeString(u"a")).isEmpty());
}

struct SShapeCase {
    const char16_t* path;
    bool relative;
    bool absolute;
    bool clean;
    bool driveRoot;
    bool root;
};

const SShapeCase kShapeCases[] = {
    // path             relative absolute clean  drive  root
    { u"", true, false, true, false, false },
    { u"a/b", true, false, true, false, false },
    { u"/dir", false, true, true, false, false },
    { u"/", false, true, true, false, true },
    { u"C:a.txt", false, false, true, false, false },
    { u"C:/", false, false, true, true, true },
    { u"z:/", false, false, true, true, true },
    { u"1:/", false, false, true, false, false },
    { u"C:/x", false, false, true, false, false },
    { u"//server", false, true, false, false, true },
    { u"//server/", false, true, false, false, true },
    { u"//server/  ", false, true, false, false, true },
    { u"//server/share", false, true, false, false, false },
    { u"/a/", false, true, true, false, false },
    { u"a//b", true, false, false, false, false },
    { u"./a", true, false, false, false, false },
    { u"a/..", true, false, false, false, false },
    { u"a/../b", true, false, false, false, false },
    { u"a/.../b", true, false, true, false, false },
    { u"a/.b/..c", true, false, true, false, false },
};

class CVxPathEntryShapes : public testing::TestWithParam<SShapeCase> { };

TEST_P(CVxPathEntryShapes, AnswersEveryShapeQuestion)
{
    const SShapeCase& c = GetParam();
    const CVxPathEntry entry(makeString(c.path));
    EXPECT_EQ(entry.isRelative(), c.relative);
    EXPECT_EQ(entry.isAbsolute(), c.absolute);
    EXPECT_EQ(entry.isClean(), c.clean);
    EXPECT_EQ(entry.isDriveRoot(), c.driveRoot);
    EXPECT_EQ(entry.isRoot(), c.root);
}

INSTANTIATE_TEST_SUITE_P(Table, CVxPathEntryShapes, testing::ValuesIn(kShapeCases));

} // namespace

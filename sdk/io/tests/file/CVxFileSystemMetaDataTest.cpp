/*
 * Checks the queries that fill a file's metadata record, from a path or from an open descriptor,
 * and the helpers for link targets, folder tests and file ids. In the record, knownFlags tells
 * which questions have been answered and entryFlags what the answers were, so a clear entry bit
 * means "no" only if its known bit is set. The caller passes the bits it wants, and a path query
 * fills the stat set even when that word is 0. A record can be passed in again to learn more, so
 * several tests query one record twice.
 */
#include "CVxFileSystem_p.h"

#include "CTemporaryFolder.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Flag = CVxFileMetaData::Flag;

class CVxFileSystemMetaData : public testing::Test {
protected:
    // Starts from a new record and returns it even when the query fails, so that a test can see
    // what a failed query leaves behind.
    CVxFileMetaData query(const CVxString& path, uint32_t wanted, bool expectedResult = true) const
    {
        CVxFileMetaData data;
        EXPECT_EQ(CVxFileSystem::fillMetaData(CVxPathEntry(path), data, wanted), expectedResult) << utf8Of(path);
        return data;
    }

    CTemporaryFolder m_folder;
};

TEST_F(CVxFileSystemMetaData, OneQueryFillsTheStatSetOfAFile)
{
    const CVxFileMetaData data = query(m_folder.makeFile("a.txt", "hello"), 0);
    EXPECT_TRUE(data.isKnown(Flag::StatSet | Flag::IsShortcut));
    EXPECT_TRUE(data.hasFlags(Flag::Exists | Flag::IsFile | Flag::HasSize));
    // The mask is applied to entryFlags directly, so a single wrong bit among the three is enough
    // to fail.
    EXPECT_FALSE(data.entryFlags & (Flag::IsDirectory | Flag::IsHidden | Flag::IsShortcut));
    EXPECT_EQ(data.size, 5);
    // The low nine bits of fileAttributes are the permission bits of the mode.
    EXPECT_EQ(data.fileAttributes & 0777, m_folder.modeOf("a.txt"));
    // Nothing beyond what was asked for: permissions and the link flag cost calls of their own.
    EXPECT_FALSE(data.knownFlags & (Flag::Permissions | Flag::IsLink));
}

TEST_F(CVxFileSystemMetaData, FolderHasNoSizeAndNoFileFlag)
{
    const CVxFileMetaData data = query(m_folder.makeFolder("d"), 0);
    // HasSize is set for a folder too, but the size is given as 0 and not as the space its listing
    // takes on disk.
    EXPECT_TRUE(data.hasFlags(Flag::Exists | Flag::IsDirectory | Flag::HasSize));
    EXPECT_FALSE(data.entryFlags & Flag::IsFile);
    EXPECT_EQ(data.size, 0);
    EXPECT_TRUE(query(m_folder.pathOf("d/.."), 0).hasFlags(Flag::IsDirectory));
}

TEST_F(CVxFileSystemMetaData, NameEndingInLnkIsAnOrdinaryFile)
{
    // Shortcut files are a Windows thing: here such a name is queried like any other.
    const CVxFileMetaData data = query(m_folder.makeFile("x.lnk"), Flag::IsShortcut);
    EXPECT_TRUE(data.hasFlags(Flag::Exists | Flag::IsFile));
    EXPECT_TRUE(data.isKnown(Flag::IsShortcut));
    EXPECT_FALSE(data.entryFlags & Flag::IsShortcut);
}

TEST_F(CVxFileSystemMetaData, DeviceIsNeitherFileNorFolder)
{
    const CVxFileMetaData data = query(makeString(u"/dev/null"), 0);
    EXPECT_TRUE(data.hasFlags(Flag::Exists));
    EXPECT_FALSE(data.entryFlags & (Flag::IsFile | Flag::IsDirectory));
}

TEST_F(CVxFileSystemMetaData, HiddenMeansANameThatStartsWithADot)
{
    EXPECT_TRUE(query(m_folder.makeFile(".profile"), 0).hasFlags(Flag::IsHidden));
    EXPECT_TRUE(query(m_folder.makeFolder(".cache"), 0).hasFlags(Flag::IsHidden));
    EXPECT_FALSE(query(m_folder.makeFile("a.b"), 0).entryFlags & Flag::IsHidden);
    // The root has no name of its own, hence no leading dot.
    EXPECT_FALSE(query(makeString(u"/"), 0).entryFlags & Flag::IsHidden);
}

TEST_F(CVxFileSystemMetaData, MissingEntryLeavesTheStatSetUnknownSoTheNextQueryTriesAgain)
{
    const CVxString path = m_folder.pathOf("late");
    CVxFileMetaData data;
    EXPECT_FALSE(CVxFileSystem::fillMetaData(CVxPathEntry(path), data, Flag::Permissions));
    // Even the permissions asked for stay unknown. The shortcut flag is the exception: its answer
    // does not depend on the entry being there.
    EXPECT_EQ(data.knownFlags, uint32_t(Flag::IsShortcut));

    m_folder.makeFile("late", "abc");
    // The same record again, now asking for 0: since the stat set is still unknown, it is looked
    // up once more and the new file is found.
    EXPECT_TRUE(CVxFileSystem::fillMetaData(CVxPathEntry(path), data, 0));
    EXPECT_TRUE(data.hasFlags(Flag::Exists | Flag::IsFile));
    EXPECT_EQ(data.size, 3);
}

TEST_F(CVxFileSystemMetaData, EmptyEntryMarksEveryBitAskedForKnownAndClear)
{
    CVxFileMetaData data;
    // Stale bits, to show that the query clears them instead of only adding to them.
    data.entryFlags = Flag::Exists | Flag::UserRead;
    EXPECT_FALSE(CVxFileSystem::fillMetaData(CVxPathEntry(), data, Flag::UserRead));
    // Unlike a missing file, an empty path is settled for good: the answers are known to be "no".
    EXPECT_TRUE(data.isKnown(Flag::StatSet | Flag::IsShortcut | Flag::UserRead));
    EXPECT_EQ(data.entryFlags, 0u);
    EXPECT_EQ(data.size, 0);
}

struct SPermissionCase {
    unsigned mode;
    // The expected bits for owner, group and other, one hex digit each: mode 0755 gives 0x7000,
    // 0x50 and 0x5. The current user's digit, 0x700, is not part of it.
    uint32_t ownerGroupOther;
};

const SPermissionCase kPermissionCases[] = {
    { 0640, Flag::OwnerRead | Flag::OwnerWrite | Flag::GroupRead },
    { 0444, Flag::OwnerRead | Flag::GroupRead | Flag::OtherRead },
    { 0755, 0x7000 | 0x50 | 0x5 },
    { 0000, 0 },
    { 0007, Flag::OtherRead | Flag::OtherWrite | Flag::OtherExec },
};

// Joins the folder and query() of the fixture with the parameter of the table, so the plain tests
// need no parameter.
class CVxFileSystemPermissions : public CVxFileSystemMetaData, public testing::WithParamInterface<SPermissionCase> { };

TEST_P(CVxFileSystemPermissions, ComeFromTheModeAndTheAccessTest)
{
    const CVxString path = m_folder.makeFile("f");
    m_folder.setMode("f", GetParam().mode);
    const CVxFileMetaData data = query(path, Flag::Permissions);
    // Checked for mode 0000 as well, where every bit of the three classes is clear but must still
    // count as answered.
    EXPECT_TRUE(data.isKnown(Flag::Permissions));
    EXPECT_EQ(data.entryFlags & 0x7077, GetParam().ownerGroupOther);
    // The user bits are the system's own answer: a privileged user may read and write anything.
    const std::string bytes = m_folder.bytesOf("f");
    // The expected value is asked of the system at run time, so the test holds for root and for
    // ordinary users.
    EXPECT_EQ(bool(data.entryFlags & Flag::UserRead), access(bytes.c_str(), R_OK) == 0);
    EXPECT_EQ(bool(data.entryFlags & Flag::UserWrite), access(bytes.c_str(), W_OK) == 0);
    EXPECT_EQ(bool(data.entryFlags & Flag::UserExec), access(bytes.c_str(), X_OK) == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CVxFileSystemPermissions, testing::ValuesIn(kPermissionCases));

TEST_F(CVxFileSystemMetaData, ReadOnlyFileKeepsItsUserWriteAnswerFromTheAccessTestAlone)
{
    const CVxString path = m_folder.makeFile("ro");
    m_folder.setMode("ro", 0444);
    const CVxFileMetaData data = query(path, Flag::OwnerWrite | Flag::UserWrite);
    // The mode tells all three classes at once, so asking for the owner's write bit makes those of
    // group and other known too.
    EXPECT_TRUE(data.isKnown(Flag::OwnerWrite | Flag::GroupWrite | Flag::OtherWrite | Flag::UserWrite));
    EXPECT_FALSE(data.entryFlags & (Flag::OwnerWrite | Flag::GroupWrite | Flag::OtherWrite));
    // The file's write bits are all clear, so only root may write to it.
    EXPECT_EQ(bool(data.entryFlags & Flag::UserWrite), geteuid() == 0);
    // UserRead was not asked for, so it was not tested.
    EXPECT_FALSE(data.isKnown(Flag::UserRead));
}

TEST_F(CVxFileSystemMetaData, LinksAreFollowedAndReported)
{
    m_folder.makeFile("target", "12345678");
    m_folder.makeFolder("dir");
    const CVxFileMetaData toFile = query(m_folder.makeLink("file-link", "target"), Flag::IsLink);
    EXPECT_TRUE(toFile.hasFlags(Flag::IsLink | Flag::IsFile | Flag::Exists));
    // The size of the target's contents. The link's own size would be 6, the length of the text
    // "target".
    EXPECT_EQ(toFile.size, 8);
    EXPECT_TRUE(query(m_folder.makeLink("dir-link", "dir"), Flag::IsLink).hasFlags(Flag::IsLink | Flag::IsDirectory));

    // What the link test found out about a plain file serves for the rest of its facts.
    const CVxFileMetaData plain = query(m_folder.pathOf("target"), Flag::IsLink);
    // Only the link flag was asked for, but the stat set is known as well.
    EXPECT_TRUE(plain.isKnown(Flag::IsLink | Flag::StatSet));
    EXPECT_FALSE(plain.entryFlags & Flag::IsLink);
    EXPECT_TRUE(plain.hasFlags(Flag::IsFile | Flag::Exists));
    EXPECT_EQ(plain.size, 8);
    EXPECT_EQ(plain.fileAttributes & 0777, m_folder.modeOf("target"));
}

TEST_F(CVxFileSystemMetaData, LinkWithAMissingTargetIsALinkThatDoesNotExist)
{
    // The query fails for want of a target, yet what it learned about the link itself is kept.
    const CVxFileMetaData data = query(m_folder.makeLink("dangling", "nowhere"), Flag::IsLink, false);
    EXPECT_TRUE(data.hasFlags(Flag::IsLink));
    // Exists is left unknown instead of known and clear, so a later query can still find a target
    // that has appeared.
    EXPECT_FALSE(data.isKnown(Flag::Exists));
}

TEST_F(CVxFileSystemMetaData, KnownLinkFlagSurvivesALaterQuery)
{
    // A folder listing marks the link flag known; asking for more later must not wipe it.
    const CVxPathEntry link(m_folder.makeLink("link", m_folder.bytesOf("target")));
    // Made after the link, which works because a link only stores a text.
    m_folder.makeFile("target");
    CVxFileMetaData data;
    ASSERT_TRUE(CVxFileSystem::fillMetaData(link, data, Flag::IsLink));
    // Asks again for the link flag that is already known, together with new bits; both must be set
    // afterwards.
    ASSERT_TRUE(CVxFileSystem::fillMetaData(link, data, Flag::IsLink | Flag::IsShortcut | Flag::UserRead));
    EXPECT_TRUE(data.hasFlags(Flag::IsLink | Flag::UserRead));
}

TEST_F(CVxFileSystemMetaData, LinkTargetIsTheAbsolutePathTheLinkNames)
{
    m_folder.makeFolder("sub");
    m_folder.makeFile("file");
    // Its target below has the ".." worked out of the text, although "elsewhere" does not exist.
    const std::string absolute = m_folder.bytesOf("elsewhere/../missing");
    const struct {
        CVxString link;
        CVxString target;
    } cases[] = {
        // Relative texts count from the link's folder, not from the current one.
        { m_folder.makeLink("sub/up", "../file"), m_folder.pathOf("file") },
        { m_folder.makeLink("sub/dangling", "gone"), m_folder.pathOf("sub/gone") },
        { m_folder.makeLink("absolute", absolute), m_folder.pathOf("missing") },
        // One level only.
        { m_folder.makeLink("chain", "sub/up"), m_folder.pathOf("sub/up") },
        { m_folder.pathOf("file"), CVxString() },
        { m_folder.pathOf("nothing"), CVxString() },
    };
    for (const auto& c : cases) {
        CVxFileMetaData data;
        EXPECT_EQ(utf8Of(CVxFileSystem::linkTarget(CVxPathEntry(c.link), data).filePath()), utf8Of(c.target))
            << utf8Of(c.link);
        // linkTarget() also records whether the path is a link, so the flag must be set for
        // exactly the rows that have a target.
        EXPECT_EQ(data.hasFlags(Flag::IsLink), !c.target.isEmpty()) << utf8Of(c.link);
    }
}

TEST_F(CVxFileSystemMetaData, LinkTargetOfARelativeLinkPathCountsFromTheCurrentFolder)
{
    m_folder.makeFolder("sub");
    m_folder.makeLink("sub/link", "target");
    CCurrentFolderGuard guard(m_folder.path());
    CVxFileMetaData data;
    // The target does not exist and the link's path is relative with a "." in it; the answer is
    // still absolute and clean.
    const CVxPathEntry target = CVxFileSystem::linkTarget(CVxPathEntry(makeString(u"sub/./link")), data);
    EXPECT_EQ(utf8Of(target.filePath()), m_folder.bytesOf("sub/target"));
}

TEST_F(CVxFileSystemMetaData, PathsTheSystemCannotTakeAreNeverQueried)
{
    m_folder.makeFile("file");
    // With the zero unit the system would have read ".../file" and found it.
    std::u16string withZero = textOf(m_folder.pathOf("file"));
    // Added as a single unit, because appending a literal stops at its first zero.
    withZero += u'\0';
    withZero += u"junk";
    CVxFileMetaData data;
    EXPECT_FALSE(CVxFileSystem::fillMetaData(CVxPathEntry(stringOf(withZero)), data, Flag::IsLink));
    EXPECT_FALSE(data.isKnown(Flag::Exists | Flag::IsLink));
    // Starts as true, so that the check below proves the call wrote false.
    bool existed = true;
    EXPECT_FALSE(CVxFileSystem::isDirPath(stringOf(textOf(m_folder.path()) + u'\0'), &existed));
    EXPECT_FALSE(existed);
    EXPECT_TRUE(CVxFileSystem::fileId(CVxPathEntry(stringOf(withZero))).isEmpty());

    // A single name of 300 bytes, beyond the 255 that common file systems allow.
    const CVxString overLong = m_folder.pathOf(std::string(300, 'n'));
    EXPECT_FALSE(CVxFileSystem::fillMetaData(CVxPathEntry(overLong), data, 0));
    EXPECT_FALSE(CVxFileSystem::isDirPath(overLong, nullptr));
}

TEST_F(CVxFileSystemMetaData, DescriptorQueryFillsTheStatSetOnly)
{
    // The name is hidden on purpose: a descriptor carries no name, so the hidden flag has to stay
    // clear below.
    m_folder.makeFile(".hidden", "abcd");
    const int descriptor = open(m_folder.bytesOf(".hidden").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    CVxFileMetaData data;
    EXPECT_TRUE(CVxFileSystem::fillMetaDataFromDescriptor(descriptor, data, Flag::IsFile | Flag::HasSize));
    EXPECT_TRUE(data.hasFlags(Flag::IsFile | Flag::Exists));
    EXPECT_FALSE(data.entryFlags & Flag::IsHidden);
    EXPECT_EQ(data.size, 4);
    // Access for the current user is tested on a path, so a descriptor query that wants nothing
    // else cannot answer.
    EXPECT_FALSE(CVxFileSystem::fillMetaDataFromDescriptor(descriptor, data, Flag::UserRead));
    // What a path query found earlier and a descriptor cannot tell stays as it was.
    data.knownFlags |= Flag::UserRead;
    data.entryFlags |= Flag::UserRead;
    // Succeeds although it wants UserRead, since that bit is known already and only IsFile has to
    // come from the descriptor.
    EXPECT_TRUE(CVxFileSystem::fillMetaDataFromDescriptor(descriptor, data, Flag::UserRead | Flag::IsFile));
    EXPECT_TRUE(data.hasFlags(Flag::UserRead | Flag::IsFile));
    close(descriptor);
}

TEST_F(CVxFileSystemMetaData, ClosedDescriptorLeavesTheRecordUnchanged)
{
    CVxFileMetaData data;
    data.knownFlags = Flag::UserRead;
    EXPECT_FALSE(CVxFileSystem::fillMetaDataFromDescriptor(-1, data, Flag::IsFile));
    EXPECT_EQ(data.knownFlags, uint32_t(Flag::UserRead));
    // -1 is the size in a new record, so the failed call has not written to it.
    EXPECT_EQ(data.size, -1);
}

TEST_F(CVxFileSystemMetaData, IsDirPathTellsFoldersAndExistence)
{
    struct {
        CVxString path;
        bool directory;
        bool existed;
    } cases[] = {
        { m_folder.makeFolder("dir"), true, true },
        { m_folder.makeFile("file"), false, true },
        { m_folder.pathOf("missing"), false, false },
        { m_folder.pathOf("file/below"), false, false },
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a call that leaves it alone fails the
        // row.
        bool existed = !c.existed;
        EXPECT_EQ(CVxFileSystem::isDirPath(c.path, &existed), c.directory) << utf8Of(c.path);
        EXPECT_EQ(existed, c.existed) << utf8Of(c.path);
    }
    // The second argument may be null when only the folder question matters.
    EXPECT_TRUE(CVxFileSystem::isDirPath(m_folder.pathOf("dir"), nullptr));
}

TEST_F(CVxFileSystemMetaData, FileIdIsSharedByThePathsOfOneFileOnly)
{
    m_folder.makeFolder("d");
    // The id belongs to the file and not to its path: another spelling and a link to it must give
    // the same one.
    const CVxByteArray id = CVxFileSystem::fileId(CVxPathEntry(m_folder.makeFile("a")));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(id == CVxFileSystem::fileId(CVxPathEntry(m_folder.pathOf("d/../a"))));
    EXPECT_TRUE(id == CVxFileSystem::fileId(CVxPathEntry(m_folder.makeLink("l", "a"))));
    // "a" still exists while "b" is made, so the system cannot reuse its identity for the new
    // file.
    EXPECT_FALSE(id == CVxFileSystem::fileId(CVxPathEntry(m_folder.makeFile("b"))));
    EXPECT_TRUE(CVxFileSystem::fileId(CVxPathEntry(m_folder.pathOf("missing"))).isEmpty());

    const int descriptor = open(m_folder.bytesOf("a").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // The id taken from an open descriptor equals the one from the path, so the two can be
    // compared.
    EXPECT_TRUE(id == CVxFileSystem::fileIdFromHandle(descriptor));
    close(descriptor);
    EXPECT_TRUE(CVxFileSystem::fileIdFromHandle(-1).isEmpty());
}

} // namespace

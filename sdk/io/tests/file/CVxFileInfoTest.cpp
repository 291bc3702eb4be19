/*
 * Checks what a CVxFileInfo handle answers: name parts taken from the path text, type, state and
 * permissions taken from the disk, and the same questions for resource paths. The name tests need
 * no files, while the others build entries in a temporary folder. A handle keeps the answers it
 * got and shares them with its copies, so the order of asking, deleting and asking again matters
 * in the caching test. setFile() is what makes a handle forget them.
 */
#include "CVxFileInfo.h"

#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace {

// The answers of the type and state questions, in one word for compact tables.
constexpr unsigned Exists = 0x1;
constexpr unsigned IsDir = 0x2;
constexpr unsigned IsFile = 0x4;
constexpr unsigned IsHidden = 0x8;
constexpr unsigned IsSymLink = 0x10;

// Folds the five answers into one word, so a single comparison also catches a flag that is set but
// should not be.
unsigned factsOf(const CVxFileInfo& info)
{
    return (info.exists() ? Exists : 0) | (info.isDir() ? IsDir : 0) | (info.isFile() ? IsFile : 0)
        | (info.isHidden() ? IsHidden : 0) | (info.isSymLink() ? IsSymLink : 0);
}

class CVxFileInfoTest : public testing::Test {
protected:
    CTemporaryFolder m_folder;
};

TEST(CVxFileInfo, DefaultHandleHasNoNamesAndIsRelative)
{
    const CVxFileInfo info;
    // All of these are empty, even path(), which is "." for a handle made from an empty string.
    for (const CVxString& name :
        { info.filePath(), info.fileName(), info.path(), info.baseName(), info.completeBaseName(), info.suffix(),
            info.completeSuffix(), info.absoluteFilePath(), info.absolutePath(), info.symLinkTarget() })
        EXPECT_TRUE(name.isEmpty()) << utf8Of(name);
    EXPECT_EQ(factsOf(info), 0u);
    EXPECT_FALSE(info.isReadable() || info.isWritable() || info.isExecutable());
    EXPECT_EQ(info.permissions(), 0u);
    EXPECT_TRUE(info.isRelative());
}

TEST(CVxFileInfo, EmptyPathIsAPathThatDoesNotExist)
{
    const CVxFileInfo info(CVxString(""));
    EXPECT_EQ(factsOf(info), 0u);
    EXPECT_TRUE(info.isRelative());
    // Unlike the default handle it has a folder, as every relative name does.
    EXPECT_EQ(utf8Of(info.path()), ".");
    EXPECT_FALSE(CVxFileInfo::exists(CVxString("")));
}

TEST(CVxFileInfo, NamePartsComeFromThePathAsGiven)
{
    // The first and the last dot divide the name. For "a.tar.gz" baseName stops at the first ("a")
    // and completeBaseName at the last ("a.tar"); suffix starts after the last ("gz") and
    // completeSuffix after the first ("tar.gz"). In ".profile" the only dot comes first, so both
    // base names are empty.
    const struct {
        const char16_t* path;
        const char16_t* filePath;
        const char16_t* folder;
        const char16_t* fileName;
        const char16_t* baseName;
        const char16_t* completeBaseName;
        const char16_t* suffix;
        const char16_t* completeSuffix;
        bool relative;
    } cases[] = {
        { u"C:\\dir\\a.tar.gz", u"C:/dir/a.tar.gz", u"C:/dir", u"a.tar.gz", u"a", u"a.tar", u"gz", u"tar.gz", false },
        { u"/srv/.profile", u"/srv/.profile", u"/srv", u".profile", u"", u"", u"profile", u"profile", false },
        { u"notes", u"notes", u".", u"notes", u"notes", u"notes", u"", u"", true },
        { u"sub/x.", u"sub/x.", u"sub", u"x.", u"x", u"x", u"", u"", true },
    };
    for (const auto& c : cases) {
        const CVxFileInfo info(makeString(c.path));
        EXPECT_EQ(textOf(info.filePath()), c.filePath);
        EXPECT_EQ(textOf(info.path()), c.folder) << utf8Of(info.filePath());
        EXPECT_EQ(textOf(info.fileName()), c.fileName) << utf8Of(info.filePath());
        EXPECT_EQ(textOf(info.baseName()), c.baseName) << utf8Of(info.filePath());
        EXPECT_EQ(textOf(info.completeBaseName()), c.completeBaseName) << utf8Of(info.filePath());
        EXPECT_EQ(textOf(info.suffix()), c.suffix) << utf8Of(info.filePath());
        EXPECT_EQ(textOf(info.completeSuffix()), c.completeSuffix) << utf8Of(info.filePath());
        EXPECT_EQ(info.isRelative(), c.relative) << utf8Of(info.filePath());
    }
}

TEST_F(CVxFileInfoTest, AbsoluteNamesCountFromTheCurrentFolder)
{
    m_folder.makeFolder("sub");
    CCurrentFolderGuard guard(m_folder.path());
    // The folder "x" does not exist: the absolute name is worked out from the text alone, with
    // "sub/.." and "." taken out.
    const CVxFileInfo info(makeString(u"sub/../x/./a.txt"));
    EXPECT_EQ(utf8Of(info.absoluteFilePath()), m_folder.bytesOf("x/a.txt"));
    EXPECT_EQ(utf8Of(info.absolutePath()), m_folder.bytesOf("x"));
    // Absolute clean paths stay as they are.
    const CVxFileInfo absolute(m_folder.pathOf("sub"));
    EXPECT_EQ(utf8Of(absolute.absoluteFilePath()), m_folder.bytesOf("sub"));
    EXPECT_EQ(utf8Of(absolute.absolutePath()), utf8Of(m_folder.path()));
    EXPECT_FALSE(absolute.isRelative());
}

TEST_F(CVxFileInfoTest, TypesAndStatesOfEntries)
{
    m_folder.makeFile("file");
    m_folder.makeFile(".hidden");
    m_folder.makeFolder("folder");
    m_folder.makeLink("fileLink", "file");
    m_folder.makeLink("folderLink", m_folder.bytesOf("folder"));
    m_folder.makeLink("dangling", "gone");
    m_folder.makeFile("a.lnk");
    ASSERT_EQ(mkfifo(m_folder.bytesOf("pipe").c_str(), 0644), 0);
    const struct {
        const char* name;
        // The complete set of expected flags; one that is not named must be clear.
        unsigned facts;
    } cases[] = {
        { "file", Exists | IsFile },
        { ".hidden", Exists | IsFile | IsHidden },
        { "folder", Exists | IsDir },
        { "folder/", Exists | IsDir },
        // Links answer for their targets, and say that they are links.
        { "fileLink", Exists | IsFile | IsSymLink },
        { "folderLink", Exists | IsDir | IsSymLink },
        { "dangling", IsSymLink },
        // Devices and pipes are neither files nor folders.
        { "pipe", Exists },
        { "missing", 0 },
        { "file/below", 0 },
        // There are no shortcut files here: the name means nothing.
        { "a.lnk", Exists | IsFile },
    };
    for (const auto& c : cases) {
        // A new handle for each entry, as a handle keeps what it has learned.
        EXPECT_EQ(factsOf(CVxFileInfo(m_folder.pathOf(c.name))), c.facts) << c.name;
        EXPECT_EQ(CVxFileInfo::exists(m_folder.pathOf(c.name)), (c.facts & Exists) != 0) << c.name;
    }
}

TEST_F(CVxFileInfoTest, SymLinkTargetIsTheAbsolutePathOfTheTarget)
{
    m_folder.makeFolder("sub");
    m_folder.makeFile("file");
    m_folder.makeLink("sub/up", "../file");
    m_folder.makeLink("sub/dangling", "gone/away");
    // An empty target stands for "not a link", and the loop derives the expected isSymLink() from
    // it.
    const struct {
        const char* name;
        std::string target;
    } cases[] = {
        { "sub/up", m_folder.bytesOf("file") },
        // A save through a dangling link must still reach the name the link gives.
        { "sub/dangling", m_folder.bytesOf("sub/gone/away") },
        { "file", "" },
        { "missing", "" },
    };
    for (const auto& c : cases) {
        const CVxFileInfo info(m_folder.pathOf(c.name));
        EXPECT_EQ(info.isSymLink(), !c.target.empty()) << c.name;
        EXPECT_EQ(utf8Of(info.symLinkTarget()), c.target) << c.name;
    }
    // From a relative path too.
    CCurrentFolderGuard guard(m_folder.path());
    // Neither the '\' nor the relative start carries over: the target is still an absolute path
    // with '/'.
    EXPECT_EQ(utf8Of(CVxFileInfo(makeString(u"sub\\up")).symLinkTarget()), m_folder.bytesOf("file"));
}

TEST_F(CVxFileInfoTest, PermissionsAndTheCurrentUsersAccess)
{
    const struct {
        unsigned mode;
        // Each octal digit of the mode moves to a hex digit of its own: owner to 0x7000, group to
        // 0x70, other to 0x7. So 0640 becomes 0x6040. The mask 0x7077 used below leaves out 0x700,
        // which holds the current user's own access.
        uint32_t ownerGroupOther;
        bool executable;
    } cases[] = {
        { 0640, 0x6040, false },
        { 0755, 0x7055, true },
        { 0604, 0x6004, false },
    };
    for (const auto& c : cases) {
        m_folder.makeFile("f");
        m_folder.setMode("f", c.mode);
        const CVxFileInfo info(m_folder.pathOf("f"));
        EXPECT_EQ(info.permissions() & 0x7077, c.ownerGroupOther) << std::oct << c.mode;
        // The owner is the current user.
        EXPECT_TRUE(info.isReadable()) << std::oct << c.mode;
        EXPECT_TRUE(info.isWritable()) << std::oct << c.mode;
        EXPECT_EQ(info.isExecutable(), c.executable) << std::oct << c.mode;
        // 0x100 is the current user's execute bit and has to agree with isExecutable().
        EXPECT_EQ((info.permissions() & 0x100) != 0, c.executable) << std::oct << c.mode;
        // Removed so that the next round starts with a new file instead of one with changed modes.
        ASSERT_EQ(unlink(m_folder.bytesOf("f").c_str()), 0);
    }
    const CVxFileInfo missing(m_folder.pathOf("missing"));
    EXPECT_EQ(missing.permissions(), 0u);
    EXPECT_FALSE(missing.isReadable() || missing.isWritable() || missing.isExecutable());
}

TEST_F(CVxFileInfoTest, AnswersAreKeptAndSharedByCopiesUntilSetFile)
{
    const CVxString path = m_folder.makeFile("file");
    CVxFileInfo info(path);
    // Copied before anything has been asked, so whatever it knows later came through the shared
    // record.
    const CVxFileInfo early(info);
    // This question has to come before the file is deleted, since it is what fills the record.
    ASSERT_TRUE(info.isFile());
    ASSERT_EQ(unlink(m_folder.bytesOf("file").c_str()), 0);
    // The record describes the file as it was when first asked, for every handle sharing it.
    EXPECT_TRUE(info.exists());
    // "early" is asked for the first time here, after the file has gone, and still knows it as a
    // file.
    EXPECT_TRUE(early.isFile());
    CVxFileInfo assigned;
    assigned = early;
    EXPECT_TRUE(assigned.exists());
    // The same path again, yet the kept answers are dropped. Only this handle is affected: "early"
    // holds on to the old record.
    info.setFile(path);
    EXPECT_FALSE(info.exists());
    EXPECT_TRUE(early.exists());
    // A path that could not be queried is asked again, so it is found once it appears.
    m_folder.makeFile("file");
    EXPECT_TRUE(info.exists());
    CVxFileInfo other(m_folder.pathOf("other"));
    // Swapping exchanges the paths, so "info" now names "other".
    other.swap(info);
    EXPECT_EQ(utf8Of(other.filePath()), utf8Of(path));
    EXPECT_EQ(utf8Of(info.fileName()), "other");
}

TEST_F(CVxFileInfoTest, CopiesLiveOnOtherThreads)
{
    CVxFileInfo info(m_folder.makeFile("file"));
    ASSERT_TRUE(info.exists());
    // join() comes before "info" is reassigned, so the two threads never use the record at the
    // same moment.
    std::thread([copy = info]() { EXPECT_TRUE(copy.isFile()); }).join();
    info = CVxFileInfo();
    EXPECT_FALSE(info.exists());
}

TEST(CVxFileInfo, ResourcePathsAreAnsweredByTheResourceEngine)
{
    // The entry ending in '/' is a folder without files; ":/shaders" gets no entry and exists
    // because of the file below it.
    CTestResourceBundle bundle({ { "shaders/a.frag", "void main() {}" }, { "empty/", "" } });
    ASSERT_TRUE(bundle.registerData());
    const CVxFileInfo file(makeString(u":/shaders/a.frag"));
    EXPECT_EQ(factsOf(file), Exists | IsFile);
    EXPECT_TRUE(file.isReadable());
    EXPECT_FALSE(file.isWritable() || file.isExecutable());
    // Read and nothing else, for owner, current user, group and other alike: one hex digit each.
    EXPECT_EQ(file.permissions() & 0x7777, 0x4444u);
    // A path that starts with ":/" is absolute, so the current folder plays no part in the names
    // below.
    EXPECT_FALSE(file.isRelative());
    EXPECT_EQ(utf8Of(file.absoluteFilePath()), ":/shaders/a.frag");
    EXPECT_EQ(utf8Of(file.absolutePath()), ":/shaders");
    EXPECT_TRUE(file.symLinkTarget().isEmpty());
    EXPECT_EQ(utf8Of(file.baseName()), "a");

    EXPECT_EQ(factsOf(CVxFileInfo(makeString(u":/shaders"))), Exists | IsDir);
    EXPECT_EQ(factsOf(CVxFileInfo(makeString(u":/empty"))), Exists | IsDir);
    EXPECT_EQ(factsOf(CVxFileInfo(makeString(u":/missing"))), 0u);
    EXPECT_TRUE(CVxFileInfo::exists(makeString(u":/shaders/a.frag")));
    EXPECT_FALSE(CVxFileInfo::exists(makeString(u":/missing")));
}

} // namespace

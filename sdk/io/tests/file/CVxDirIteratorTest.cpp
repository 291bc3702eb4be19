/*
 * Checks which entries a folder walk yields, in what order and under which paths, against real
 * trees built in a temporary folder. The table tests go through one helper that drains an iterator
 * and returns names relative to that folder, so a case is little more than a filter word and the
 * expected list. The other tests drive the iterator by hand to pin down its protocol: fileInfo()
 * describes the entry that next() gave last, and is empty before the first entry and after the
 * end.
 */
#include "CVxDirIterator.h"

#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using It = CVxDirIterator;

class CVxDirIteratorTest : public testing::Test {
protected:
    // The names the walk gives, relative to the folder, each checked against fileInfo().
    std::vector<std::string> list(int filters, int flags = It::NoIteratorFlags) const
    {
        // The prefix ends in '/', so cutting it off leaves a plain relative name: "/tmp/t/d/x" in
        // the folder "/tmp/t" becomes "d/x".
        const std::string prefix = utf8Of(m_folder.path()) + "/";
        std::vector<std::string> names;
        for (It it(m_folder.path(), filters, flags); it.hasNext();) {
            const std::string path = utf8Of(it.next());
            EXPECT_EQ(utf8Of(it.fileInfo().filePath()), path);
            EXPECT_EQ(path.compare(0, prefix.size(), prefix), 0) << path;
            names.push_back(path.substr(prefix.size()));
        }
        return names;
    }

    CTemporaryFolder m_folder;
};

using Names = std::vector<std::string>;

TEST_F(CVxDirIteratorTest, OneFileThenNothing)
{
    const CVxString file = m_folder.makeFile("only.txt");
    It it(m_folder.path(), It::ListFiles | It::SkipDot | It::SkipDotDot);
    // No entry is current until next() has been called once.
    EXPECT_TRUE(it.fileInfo().filePath().isEmpty());
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(utf8Of(it.next()), utf8Of(file));
    EXPECT_TRUE(it.fileInfo().isFile());
    EXPECT_FALSE(it.hasNext());
    // Calling next() past the end is allowed: it gives an empty path and also clears the info of
    // the last entry.
    EXPECT_TRUE(it.next().isEmpty());
    EXPECT_TRUE(it.fileInfo().filePath().isEmpty());
}

TEST_F(CVxDirIteratorTest, NothingToListGivesNoEntries)
{
    // Registered so that the two ":/" paths below name resources that exist; the walk still gives
    // nothing for them.
    CTestResourceBundle bundle({ { "a.txt", "text" } });
    ASSERT_TRUE(bundle.registerData());
    m_folder.makeFile("file");
    for (const CVxString& path : { m_folder.pathOf("missing"), m_folder.pathOf("file"), CVxString(""),
             makeString(u":/"), makeString(u":/a.txt") }) {
        It it(path, It::ListAll);
        EXPECT_FALSE(it.hasNext()) << utf8Of(path);
        EXPECT_TRUE(it.next().isEmpty()) << utf8Of(path);
    }
}

TEST_F(CVxDirIteratorTest, FiltersChooseTheEntriesInNameOrder)
{
    // The expected lists are ordered by character code, not alphabetically: '.' comes before 'C',
    // 'C' before '_', and '_' before 'a'. Files and folders are mixed in that one order.
    for (const char* name : { "b", "a", "C", ".hidden", "_x" })
        m_folder.makeFile(name);
    m_folder.makeFolder("d");
    m_folder.makeLink("l", "a");
    m_folder.makeLink("dl", "gone");
    ASSERT_EQ(mkfifo(m_folder.bytesOf("p").c_str(), 0644), 0);
    // The one file given execute bits, so that adding WantExecutable to 0x6002 leaves just "b".
    m_folder.setMode("b", 0755);
    const struct {
        // Rows that differ in one bit show its effect: 0x6103 adds ".hidden" to the list of
        // 0x6003, and 0x6203 adds "dl" and "p". The value -1 is not read as "every bit set": it
        // lists "." and ".." but neither hidden nor system entries, so it acts as a default of its
        // own.
        int filters;
        Names names;
    } cases[] = {
        { 0x6002, { "C", "_x", "a", "b", "l" } },
        { 0x6001, { "d" } },
        { 0x6003, { "C", "_x", "a", "b", "d", "l" } },
        { -1, { ".", "..", "C", "_x", "a", "b", "d", "l" } },
        { It::ListAll | It::SkipDot, { "..", "C", "_x", "a", "b", "d", "l" } },
        { 0x6103, { ".hidden", "C", "_x", "a", "b", "d", "l" } },
        // Pipes and dangling links are system entries.
        { 0x6203, { "C", "_x", "a", "b", "d", "dl", "l", "p" } },
        { 0x6003 | It::SkipLinks, { "C", "_x", "a", "b", "d" } },
        { 0x6203 | It::SkipLinks, { "C", "_x", "a", "b", "d", "dl", "p" } },
        { 0x6002 | It::WantExecutable, { "b" } },
        // All three permission filters together filter nothing.
        { 0x6072, { "C", "_x", "a", "b", "l" } },
        { It::ListFiles | It::AllDirsPass | 0x6000, { "C", "_x", "a", "b", "d", "l" } },
        // Nothing passes without a type.
        { 0x6000, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(list(c.filters), c.names) << std::hex << c.filters;
}

TEST_F(CVxDirIteratorTest, RecursiveWalkIsDepthFirstAndStaysOutOfLinks)
{
    for (const char* folder : { "d", "d/e", ".h", "outside" })
        m_folder.makeFolder(folder);
    for (const char* file : { "a", "d/x", "d/e/y", ".h/z", "f", "outside/o" })
        m_folder.makeFile(file);
    // A link to a folder is listed as an entry but not entered: "ld" appears below, "ld/o" does
    // not, while "outside/o" is reached through the real folder.
    m_folder.makeLink("ld", "outside");
    // A link back up would walk for ever if links were followed.
    m_folder.makeLink("d/up", "..");
    const int recursive = It::Recursive;
    const struct {
        int filters;
        // What a folder holds comes right after it and before its next sibling: "d", "d/e",
        // "d/e/y", then "d/up". Under 0x6002 folders are not listed yet still entered, which is
        // how "d/e/y" gets in. Without 0x100 or AllDirsPass the folder ".h" is not entered either,
        // so ".h/z" is missing too.
        Names names;
    } cases[] = {
        { 0x6003, { "a", "d", "d/e", "d/e/y", "d/up", "d/x", "f", "ld", "outside", "outside/o" } },
        { 0x6002, { "a", "d/e/y", "d/x", "f", "outside/o" } },
        { 0x6103, { ".h", ".h/z", "a", "d", "d/e", "d/e/y", "d/up", "d/x", "f", "ld", "outside", "outside/o" } },
        // Hidden folders are walked into, though not listed themselves.
        { It::ListFiles | It::AllDirsPass | 0x6000,
            { ".h/z", "a", "d", "d/e", "d/e/y", "d/up", "d/x", "f", "ld", "outside", "outside/o" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(list(c.filters, recursive), c.names) << std::hex << c.filters;
    // Without the flag only the folder itself is read.
    EXPECT_EQ(list(0x6002), (Names { "a", "f" }));
}

TEST_F(CVxDirIteratorTest, FolderPathIsKeptAsGiven)
{
    m_folder.makeFolder("sub");
    m_folder.makeFile("sub/a");
    // Only separators are tidied: a trailing '/' is not doubled and '\' turns into '/', but ".."
    // stays in the entry's path.
    const struct {
        CVxString folder;
        std::string entry;
    } cases[] = {
        { m_folder.pathOf("sub/"), m_folder.bytesOf("sub/a") },
        { makeString((textOf(m_folder.path()) + u"\\sub").c_str()), m_folder.bytesOf("sub/a") },
        { m_folder.pathOf("sub/../sub"), m_folder.bytesOf("sub/../sub/a") },
    };
    for (const auto& c : cases) {
        It it(c.folder, 0x6002);
        ASSERT_TRUE(it.hasNext()) << utf8Of(c.folder);
        EXPECT_EQ(utf8Of(it.next()), c.entry);
    }
    // The relative path below is resolved against the process folder, so the guard has to be in
    // place until the last check.
    CCurrentFolderGuard guard(m_folder.path());
    It relative(makeString(u"sub"), 0x6002);
    // next() works without a hasNext() before it.
    EXPECT_EQ(utf8Of(relative.next()), "sub/a");
    EXPECT_TRUE(relative.fileInfo().exists());
}

TEST_F(CVxDirIteratorTest, EntriesAnswerLikeAFreshFileInfo)
{
    m_folder.makeFile("file", "abc");
    m_folder.makeFolder("folder");
    m_folder.makeLink("link", "folder");
    m_folder.makeLink("dangling", "gone");
    m_folder.makeFile(".hidden");
    m_folder.setMode("file", 0750);
    // The filter includes 0x100 and 0x200, so that ".hidden" and the dangling link are visited as
    // well.
    for (It it(m_folder.path(), 0x6303); it.hasNext();) {
        const CVxString path = it.next();
        const CVxFileInfo listed = it.fileInfo();
        // Built from the path alone, so it has to ask the system itself, whereas the listed one
        // may carry facts the walk already found.
        const CVxFileInfo fresh(path);
        EXPECT_EQ(listed.exists(), fresh.exists()) << utf8Of(path);
        EXPECT_EQ(listed.isFile(), fresh.isFile()) << utf8Of(path);
        EXPECT_EQ(listed.isDir(), fresh.isDir()) << utf8Of(path);
        EXPECT_EQ(listed.isHidden(), fresh.isHidden()) << utf8Of(path);
        EXPECT_EQ(listed.isSymLink(), fresh.isSymLink()) << utf8Of(path);
        EXPECT_EQ(utf8Of(listed.symLinkTarget()), utf8Of(fresh.symLinkTarget())) << utf8Of(path);
        EXPECT_EQ(listed.permissions(), fresh.permissions()) << utf8Of(path);
    }
}

} // namespace

/*
 * Checks how the engine turns a name pattern into a new file and how that file then behaves. An
 * engine is initialised with a path, permission bits and a flag that marks the path as a pattern;
 * open fills in the letters, steps past names that are taken and creates the file. The letters
 * come from a generator in the thread's storage, so tests that expect exact names run in a fresh
 * thread. Later tests follow the open file through close, remove and rename, and through opens
 * that fail.
 */
#include "CVxTemporaryFileEngine.h"

#include "CTemporaryFolder.h"
#include "CVxThreadStorage.h"
#include "VxTestThreadValues.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using TemporaryEngine = CVxTemporaryFileEngine;

class CVxTemporaryFileEngineTest : public testing::Test {
protected:
    // setValuesLookup returns the lookup it replaces. That one is kept and put back after the
    // test, so that other tests in the same program find their thread storage as before.
    void SetUp() override { m_installedLookup = CVxThreadStorage::setValuesLookup(VxTestThreadValues); }
    void TearDown() override { CVxThreadStorage::setValuesLookup(m_installedLookup); }

    CVxThreadStorage::ValuesLookup m_installedLookup = nullptr;

    // The true passed on marks the path as a pattern, while the fixed name test passes false. The
    // caller still has to open the engine before there is a file to look at.
    std::unique_ptr<TemporaryEngine> templateEngine(const std::string& pattern, unsigned mode = 0600) const
    {
        auto engine = std::make_unique<TemporaryEngine>();
        engine->initialise(folder.pathOf(pattern), mode, true);
        return engine;
    }

    // The file name an engine made, within the folder.
    std::string nameOf(const TemporaryEngine& engine) const
    {
        const std::string path = utf8Of(engine.fileName(CVxAbstractFileEngine::FilePathName));
        // A path outside the folder is returned whole, so a failed comparison shows where the file
        // went instead of a cut-off name.
        const std::string prefix = folder.bytesOf("");
        return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
    }

    // Runs work in a thread that has not made a name before, so that its letters start afresh.
    template <typename Work> static void inFreshThread(Work work) { std::thread(work).join(); }

    CTemporaryFolder folder;
};

TEST_F(CVxTemporaryFileEngineTest, TemplatesBecomeNewFilesWithTheThreadsLetters)
{
    inFreshThread([&] {
        // The rows depend on their order, since each takes the next letters of one generator:
        // adding or moving a row changes the names below it. A pattern without X gets a dot and
        // six letters at its end, and one with X in front keeps what follows them.
        struct SCase {
            const char* pattern;
            const char* made;
        } cases[] = {
            { "dataXXXXXX", "dataDjJtDT" },
            { "dataXXXXXX", "dataNyMmZI" }, // the thread's generator goes on
            { "data", "data.ROczKK" },
            { "XXXXXX.tmp", "UzwWpG.tmp" },
        };
        for (const SCase& c : cases) {
            // ASSERT_ macros leave only the function they stand in, here the lambda, so a failure
            // ends the thread's work and the join still takes place.
            std::unique_ptr<TemporaryEngine> engine = templateEngine(c.pattern);
            ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly)) << utf8Of(engine->errorString());
            EXPECT_EQ(nameOf(*engine), c.made);
            EXPECT_TRUE(folder.exists(c.made));
            EXPECT_EQ(engine->size(), 0);
        }
    });
}

TEST_F(CVxTemporaryFileEngineTest, NamesThatAreTakenAreSteppedPast)
{
    // A file, a folder and a link (even one whose target is missing) all hold their name.
    folder.makeFile("fileDjJtDT", "keep");
    folder.makeFolder("dirDjJtDT");
    folder.makeLink("linkDjJtDT", folder.bytesOf("target"));
    // With two names in a row taken, the engine must step twice: DjJtDT, EjJtDT, then the free
    // FjJtDT.
    folder.makeFile("twiceDjJtDT");
    folder.makeFile("twiceEjJtDT");
    inFreshThread([&] {
        for (const std::string prefix : { "file", "dir", "link" }) {
            // Without this the second prefix would get the generator's next letters, NyMmZI, and
            // never meet the name that was taken on purpose.
            CVxThreadStorage::finish(*VxTestThreadValues()); // back to the first letters
            std::unique_ptr<TemporaryEngine> engine = templateEngine(prefix + "XXXXXX");
            ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly)) << prefix;
            // A taken name moves only the first letter on, from D to E; the other five stay.
            EXPECT_EQ(nameOf(*engine), prefix + "EjJtDT");
        }
        CVxThreadStorage::finish(*VxTestThreadValues());
        std::unique_ptr<TemporaryEngine> engine = templateEngine("twiceXXXXXX");
        ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly));
        EXPECT_EQ(nameOf(*engine), "twiceFjJtDT");
    });
    EXPECT_EQ(folder.contentsOf("fileDjJtDT"), "keep");
    // The link leads to a missing file. Had the open followed it, the file named target would now
    // exist.
    EXPECT_FALSE(folder.exists("target")) << "a link in the way is never followed";
}

TEST_F(CVxTemporaryFileEngineTest, NamesAreUniqueAcrossThreads)
{
    constexpr int ThreadCount = 8;
    constexpr int FilesPerThread = 40;
    // The outer vector gets its full size before the threads start, and each thread touches only
    // its own element, so no lock is needed. The engines are kept because their names are read
    // after the join.
    std::vector<std::vector<std::unique_ptr<TemporaryEngine>>> made(ThreadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        // The index is captured by value, as the loop goes on changing t while the threads run;
        // the rest is shared by reference.
        threads.emplace_back([&, t] {
            // Every thread starts from the same letters, so they race for the same names.
            for (int i = 0; i < FilesPerThread; ++i) {
                made[std::size_t(t)].push_back(templateEngine("raceXXXXXX"));
                EXPECT_TRUE(made[std::size_t(t)].back()->open(CVxIODevice::WriteOnly));
            }
        });
    }
    // The vectors may be read only after all threads have ended.
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::string> names;
    for (const auto& engines : made) {
        for (const auto& engine : engines) {
            const std::string name = nameOf(*engine);
            // insert reports false for a name already in the set, which would mean that two
            // engines got the same file.
            EXPECT_TRUE(names.insert(name).second) << name << " was made twice";
            EXPECT_TRUE(folder.exists(name));
        }
    }
    // 8 threads with 40 files each must give 320 different names.
    EXPECT_EQ(names.size(), std::size_t(ThreadCount * FilesPerThread));
}

TEST_F(CVxTemporaryFileEngineTest, TheFileGetsTheRequestedPermissions)
{
    // umask returns the former mask, which is put back at the end because it applies to the whole
    // process. Under 022, 0666 loses the write bits of group and others and becomes 0644; 0600 and
    // 0640 have none of those bits and stay.
    const mode_t mask = umask(022);
    struct SCase {
        unsigned requested, expected;
    } cases[] = { { 0600, 0600 }, { 0666, 0644 }, { 0640, 0640 } };
    for (const SCase& c : cases) {
        std::unique_ptr<TemporaryEngine> engine = templateEngine("modeXXXXXX", c.requested);
        ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly));
        EXPECT_EQ(folder.modeOf(nameOf(*engine)), c.expected) << std::oct << c.requested;
    }
    umask(mask);
}

TEST_F(CVxTemporaryFileEngineTest, CloseKeepsTheFileOpenAtItsStart)
{
    std::unique_ptr<TemporaryEngine> engine = templateEngine("dataXXXXXX");
    ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly | CVxIODevice::Truncate));
    EXPECT_EQ(engine->write("abc", 3), 3);
    // Reports success but keeps the file open and goes back to its start, which is why the read
    // below works without another open.
    EXPECT_TRUE(engine->close());
    EXPECT_EQ(engine->error(), CVxFileDevice::UnspecifiedError);
    EXPECT_TRUE(engine->errorString().isEmpty());
    EXPECT_EQ(engine->pos(), 0);
    // One byte more than is read, all zero, so the three bytes form a terminated string.
    char buffer[4] = {};
    EXPECT_EQ(engine->read(buffer, 3), 3) << "opened for reading too";
    EXPECT_EQ(std::string(buffer), "abc");
}

TEST_F(CVxTemporaryFileEngineTest, RemoveDeletesTheFileAndTheNextOpenMakesANewNameBesideIt)
{
    std::unique_ptr<TemporaryEngine> engine = templateEngine("dataXXXXXX");
    ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly));
    const std::string first = nameOf(*engine);
    EXPECT_TRUE(engine->remove());
    EXPECT_FALSE(folder.exists(first));
    // The engine goes back to its pattern rather than to the name it had: the new name differs
    // from the first but begins with data again.
    ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly)) << utf8Of(engine->errorString());
    const std::string second = nameOf(*engine);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(0, 4), "data") << second;
    EXPECT_TRUE(folder.exists(second));
}

TEST_F(CVxTemporaryFileEngineTest, RenameOverwriteReplacesTheTargetWithEverythingWritten)
{
    folder.makeFile("target", "old contents");
    std::unique_ptr<TemporaryEngine> engine = templateEngine("targetXXXXXX");
    ASSERT_TRUE(engine->open(CVxIODevice::WriteOnly));
    const std::string made = nameOf(*engine);
    EXPECT_EQ(engine->write("new", 3), 3);
    EXPECT_TRUE(engine->close());
    // Works after close and needs no new open. The file is moved, not copied, so its temporary
    // name is gone afterwards.
    EXPECT_TRUE(engine->renameOverwrite(folder.pathOf("target")));
    EXPECT_EQ(folder.contentsOf("target"), "new");
    EXPECT_FALSE(folder.exists(made));

    std::unique_ptr<TemporaryEngine> refused = templateEngine("otherXXXXXX");
    ASSERT_TRUE(refused->open(CVxIODevice::WriteOnly));
    // Unlike renameOverwrite, rename refuses a target that exists and leaves its contents alone.
    EXPECT_FALSE(refused->rename(folder.pathOf("target")));
    EXPECT_EQ(refused->error(), CVxFileDevice::RenameError);
    EXPECT_EQ(folder.contentsOf("target"), "new");
}

TEST_F(CVxTemporaryFileEngineTest, AFolderThatCannotTakeTheFileFailsTheOpen)
{
    folder.makeFolder("locked");
    // 0500 allows listing and entering the folder but not creating files in it.
    folder.setMode("locked", 0500);
    struct SCase {
        std::string pattern;
        const char* text;
    } cases[] = {
        { "missing/dataXXXXXX", "No such file or directory" },
        { std::string("data\0XXXXXX", 11), "Invalid argument" },
    };
    for (const SCase& c : cases) {
        auto engine = std::make_unique<TemporaryEngine>();
        // The path is put together from a pointer and a size for the same reason, so that the zero
        // byte reaches the engine and the open fails on it.
        engine->initialise(
            folder.path() + CVxChar('/') + CVxString::fromUtf8(c.pattern.data(), int(c.pattern.size())), 0600, true);
        EXPECT_FALSE(engine->open(CVxIODevice::WriteOnly)) << c.pattern;
        EXPECT_EQ(engine->error(), CVxFileDevice::OpenError) << c.pattern;
        EXPECT_EQ(utf8Of(engine->errorString()), c.text) << c.pattern;
    }
    // Root may write to the folder despite its mode, so the open would succeed there.
    if (geteuid() != 0) {
        std::unique_ptr<TemporaryEngine> engine = templateEngine("locked/dataXXXXXX");
        EXPECT_FALSE(engine->open(CVxIODevice::WriteOnly));
        EXPECT_EQ(engine->errorString(), "Permission denied");
    }
    folder.setMode("locked", 0700);
}

TEST_F(CVxTemporaryFileEngineTest, AFixedNameOpensThatFile)
{
    folder.makeFile("fixed", "abc");
    TemporaryEngine engine;
    // With false the path is taken as it stands: an existing file is opened and its contents kept,
    // even for WriteOnly without Append.
    engine.initialise(folder.pathOf("fixed"), 0600, false);
    ASSERT_TRUE(engine.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(nameOf(engine), "fixed");
    char buffer[4] = {};
    EXPECT_EQ(engine.read(buffer, 3), 3) << "a fixed name is opened for reading and writing, and kept";
    // Removing also clears the name. An engine with a pattern can make another, but here nothing
    // is left, so the next open warns and fails.
    EXPECT_TRUE(engine.remove());
    EXPECT_FALSE(folder.exists("fixed"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.open(CVxIODevice::WriteOnly)) << "no name is left to open";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CVxGenericFileEngine::open: No file name specified\n");
}

} // namespace

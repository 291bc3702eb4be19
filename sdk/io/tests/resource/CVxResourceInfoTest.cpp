/*
 * Checks how a CVxResourceInfo resolves a name against the bundles registered at the time. Each
 * test registers small bundles built from literal names and contents, asks an info about a name
 * and compares the answers. The lookup happens at a query, not when the info is made. A successful
 * result is kept until the name is set again or the info is cleared, while a miss is not kept. The
 * last test runs the same queries on several threads as a bundle comes and goes.
 */
#include "CVxResourceInfo.h"

#include "CTestResourceBundle.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class CVxResourceInfoTest : public LoggerTest { };

// The length comes from storedSize(), so the stored bytes need no terminating null and may hold
// nulls themselves.
std::string storedText(CVxResourceInfo& info)
{
    return std::string(reinterpret_cast<const char*>(info.storedData()), std::size_t(info.storedSize()));
}

TEST_F(CVxResourceInfoTest, ResolvesANameToItsAbsoluteForm)
{
    CTestResourceBundle bundle({ { "a.txt", "A" }, { "dir/b.txt", "B" } });
    ASSERT_TRUE(bundle.registerData());
    // fileName is the name as given, except that ":" becomes ":/". absolute only gains the slash
    // after the colon, and only once the name is found: ":dir/b.txt" gives ":/dir/b.txt", but
    // ":missing" stays as it is. Dots and doubled slashes help find the entry yet remain in the
    // absolute form.
    struct SCase {
        const char* name;
        const char* fileName;
        const char* absolute;
        bool found;
        bool container;
    } cases[] = {
        { ":", ":/", ":/", true, true },
        { ":/", ":/", ":/", true, true },
        { ":/dir/b.txt", ":/dir/b.txt", ":/dir/b.txt", true, false },
        { ":dir/b.txt", ":dir/b.txt", ":/dir/b.txt", true, false }, // found under the lock it holds already
        { "dir/b.txt", "dir/b.txt", ":/dir/b.txt", true, false },
        { ":/dir/../a.txt", ":/dir/../a.txt", ":/dir/../a.txt", true, false },
        { "://a.txt", "://a.txt", "://a.txt", true, false }, // not a network root
        { ":/dir//b.txt", ":/dir//b.txt", ":/dir//b.txt", true, false },
        { ":/dir/", ":/dir/", ":/dir/", true, true },
        { ":missing", ":missing", ":missing", false, false },
        { ":/Dir/b.txt", ":/Dir/b.txt", ":/Dir/b.txt", false, false },
    };
    for (const SCase& c : cases) {
        CVxResourceInfo info((CVxString(c.name)));
        EXPECT_EQ(info.exists(), c.found) << c.name;
        EXPECT_EQ(info.fileName(), CVxString(c.fileName)) << c.name;
        EXPECT_EQ(info.absoluteFilePath(), CVxString(c.absolute)) << c.name;
        EXPECT_EQ(info.isContainer(), c.container) << c.name;
    }
}

TEST_F(CVxResourceInfoTest, TheFirstBundleRegisteredSuppliesAFile)
{
    // Both bundles hold the same name, so the order of registration alone decides which contents
    // are seen.
    CTestResourceBundle first({ { "x.txt", "first" } });
    CTestResourceBundle second({ { "x.txt", "second" } });
    ASSERT_TRUE(first.registerData());
    ASSERT_TRUE(second.registerData());
    CVxResourceInfo info(CVxString(":/x.txt"));
    EXPECT_EQ(storedText(info), "first");

    ASSERT_TRUE(first.unregisterData());
    EXPECT_EQ(storedText(info), "first"); // resolved already
    // Setting even the same name drops the resolved entry, so the next query searches again and
    // reaches the second bundle.
    info.setFileName(CVxString(":/x.txt"));
    EXPECT_EQ(storedText(info), "second");
}

TEST_F(CVxResourceInfoTest, AFolderSpreadOverBundlesIsOneFolder)
{
    CTestResourceBundle first({ { "videoeffect/assets/a.zvlut", "a" } });
    CTestResourceBundle second({ { "videoeffect/assets/cartoon.zvlut", "c" } });
    ASSERT_TRUE(first.registerData());
    ASSERT_TRUE(second.registerData());
    CVxResourceInfo folder(CVxString(":/videoeffect/assets"));
    EXPECT_TRUE(folder.isContainer());
    // A folder has no payload: its size is zero and its data pointer null.
    EXPECT_EQ(folder.storedSize(), 0);
    EXPECT_EQ(folder.storedData(), nullptr);
    CVxResourceInfo a(CVxString(":/videoeffect/assets/a.zvlut"));
    CVxResourceInfo cartoon(CVxString(":/videoeffect/assets/cartoon.zvlut"));
    EXPECT_EQ(storedText(a), "a");
    EXPECT_EQ(storedText(cartoon), "c");
}

TEST_F(CVxResourceInfoTest, ANameThatIsAFileAndAFolderKeepsTheFirstNature)
{
    CTestResourceBundle file({ { "thing", "data" } });
    CTestResourceBundle folder({ { "thing/inside", "x" } });
    ASSERT_TRUE(file.registerData());
    ASSERT_TRUE(folder.registerData());
    CVxResourceInfo info(CVxString(":/thing"));
    // The query has to run inside the capture, because it is the lookup it triggers that writes
    // the warning. The file's bundle was registered first, so the name stays a file and keeps its
    // data.
    const std::string output = debugOutputOf([&] { EXPECT_FALSE(info.isContainer()); });
    EXPECT_NE(output.find("CVxResourceInfo: Resource [/thing] has both data and children!"), std::string::npos)
        << output;
    EXPECT_EQ(storedText(info), "data");
}

TEST_F(CVxResourceInfoTest, ANameNotFoundIsLookedUpAgainAtEachQuery)
{
    // Made before any bundle holds the name. The same object must find the file later, with no
    // call to setFileName() or clear() in between.
    CVxResourceInfo info(CVxString(":/late.txt"));
    EXPECT_FALSE(info.exists());
    CTestResourceBundle bundle({ { "late.txt", "here" } });
    ASSERT_TRUE(bundle.registerData());
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(storedText(info), "here");
}

// The bundle's tables outlive this test's registration, so only the root's own lifetime is at stake:
// ASan reports a root freed while the info still reads it, LSan one never freed.
TEST_F(CVxResourceInfoTest, ABundleRemovedWhileRelatedStaysAliveUntilCleared)
{
    CTestResourceBundle bundle({ { "kept.txt", "kept" } });
    ASSERT_TRUE(bundle.registerData());
    CVxResourceInfo info(CVxString(":/kept.txt"));
    ASSERT_TRUE(info.exists());
    // The registry gives up the bundle here, but the info still holds the root it resolved to, so
    // the name and its contents remain readable.
    ASSERT_TRUE(bundle.unregisterData());
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(storedText(info), "kept");
    // Clearing lets go of the root but not of the name. The next exists() therefore searches again
    // and finds nothing.
    info.clear();
    EXPECT_FALSE(info.exists());
    EXPECT_EQ(info.fileName(), CVxString(":/kept.txt"));
}

// Lookups of absolute and relative names on several threads while another thread registers and
// removes a bundle: the ThreadSanitizer run reports any access to the registry outside its lock.
TEST_F(CVxResourceInfoTest, ThreadsLookUpNamesWhileBundlesComeAndGo)
{
    CTestResourceBundle steady({ { "steady.txt", "steady" } });
    CTestResourceBundle coming({ { "coming.txt", "coming" } });
    ASSERT_TRUE(steady.registerData());
    // Atomic because several readers may set it at once. They report through it and leave the
    // expectation to the main thread.
    std::atomic<bool> wrong { false };
    struct SReader {
        const char* name;
        const char* contents;
    } names[] = { { ":/steady.txt", "steady" }, { ":steady.txt", "steady" }, { ":/coming.txt", "coming" } };
    std::vector<std::thread> readers;
    for (const SReader& reader : names) {
        readers.emplace_back([reader, &wrong] {
            for (int i = 0; i < 300; ++i) {
                CVxResourceInfo info((CVxString(reader.name)));
                // A name not found is passed over, since the coming bundle may be out at that
                // moment. Once exists() is true the info holds the root, so the contents can be
                // read even if the bundle is removed in between.
                if (info.exists() && storedText(info) != reader.contents)
                    wrong = true;
            }
        });
    }
    for (int i = 0; i < 300; ++i) {
        // These are expectations rather than assertions: an assertion would return from the test
        // with the readers unjoined, and destroying a joinable std::thread ends the process.
        EXPECT_TRUE(coming.registerData());
        EXPECT_TRUE(coming.unregisterData());
    }
    // The readers use names and wrong by copy and by reference, so they must end before the flag
    // is read and goes out of scope.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_FALSE(wrong);
}

} // namespace

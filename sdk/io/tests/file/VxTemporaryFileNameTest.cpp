/*
 * Checks the helpers that turn a run of X in a temporary file name into letters: finding the run,
 * filling it, and stepping a name on to the next candidate. The two table tests need no thread
 * state. Filling continues a sequence kept in per-thread storage, so the other tests replace the
 * lookup behind that storage and must put the previous one back for the tests that follow.
 */
#include "VxTemporaryFileName_p.h"

#include "CVxThreadStorage.h"
#include "VxTestText.h"
#include "VxTestThreadValues.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(VxTemporaryFileNameTest, FindsTheLastRunOfAtLeastSixX)
{
    // A miss is start -1 with length 0. Otherwise start counts from the beginning of the whole
    // name, even when just the last component is searched.
    struct SCase {
        const char* name;
        bool lastComponentOnly;
        int start, length;
    } cases[] = {
        { "/t/dataXXXXXX", true, 7, 6 },
        { "/t/dataXXXXXXXX.tmp", true, 7, 8 },
        { "XXXXXXX", true, 0, 7 },
        { "/t/XXXXXXaXXXXXX", true, 10, 6 },
        { "/t/XXXXXXaXXXXX", true, 3, 6 }, // a run of five is passed over
        { "/t/data", true, -1, 0 },
        { "/t/dataXXXXX", true, -1, 0 },
        { "/XXXXXX/data", true, -1, 0 }, // only the file name counts
        { "/XXXXXX/data", false, 1, 6 },
        { "/t/XXXXXX/", true, -1, 0 },
        { "", false, -1, 0 },
    };
    for (const SCase& c : cases) {
        const SVxPlaceholder found = VxFindPlaceholder(CVxByteArray(c.name), c.lastComponentOnly);
        EXPECT_EQ(found.start, c.start) << c.name;
        EXPECT_EQ(found.length, c.length) << c.name;
    }
}

TEST(VxTemporaryFileNameTest, AdvancingStepsTheFirstLetterAndCarriesPastZ)
{
    // The order is a to z, then A to Z; a digit goes to a. Z wraps to a and carries into the
    // letter on its right, so ZZJtDT becomes aaKtDT. Six Z leave nothing to carry into: the answer
    // is false, although the name has been rewritten to aaaaaa.
    struct SCase {
        const char* before;
        const char* after;
        bool advanced;
    } cases[] = {
        { "DjJtDT", "EjJtDT", true },
        { "zjJtDT", "AjJtDT", true },
        { "7jJtDT", "ajJtDT", true },
        { "ZjJtDT", "akJtDT", true },
        { "ZZJtDT", "aaKtDT", true },
        { "ZZZZZZ", "aaaaaa", false },
    };
    for (const SCase& c : cases) {
        CVxByteArray name((std::string("/t/data") + c.before + ".tmp").c_str());
        EXPECT_EQ(VxAdvancePlaceholder(name, { 7, 6 }), c.advanced) << c.before;
        EXPECT_EQ(bytesOf(name), std::string("/t/data") + c.after + ".tmp") << c.before;
    }
}

class VxTemporaryFileNameThreadTest : public testing::Test {
protected:
    void SetUp() override { m_installedLookup = CVxThreadStorage::setValuesLookup(VxTestThreadValues); }
    void TearDown() override { CVxThreadStorage::setValuesLookup(m_installedLookup); }

    CVxThreadStorage::ValuesLookup m_installedLookup = nullptr;

    // The names that a thread which has not made any before fills in, one after the other.
    static std::vector<std::string> namesOfFreshThread(int count)
    {
        std::vector<std::string> names;
        // The lambda fills names by reference, so the join has to come before the return. The
        // values are thread_local, which gives the new thread a sequence of its own.
        std::thread([&] {
            for (int i = 0; i < count; ++i) {
                CVxByteArray name("/t/dataXXXXXX");
                VxFillPlaceholder(name, { 7, 6 });
                names.push_back(bytesOf(name));
            }
        }).join();
        return names;
    }
};

TEST_F(VxTemporaryFileNameThreadTest, EachThreadStartsItsOwnSequence)
{
    const std::vector<std::string> expected { "/t/dataDjJtDT", "/t/dataNyMmZI", "/t/dataROczKK" };
    EXPECT_EQ(namesOfFreshThread(3), expected);
    EXPECT_EQ(namesOfFreshThread(3), expected) << "another thread does not go on from the first one";
}

TEST(VxTemporaryFileNameTest, WithoutPerThreadStorageEveryNameStartsAfresh)
{
    // Without a lookup the sequence has nowhere to live, so both names get the letters a fresh
    // thread starts with. The capture keeps messages printed meanwhile out of the test output.
    const CVxThreadStorage::ValuesLookup installed = CVxThreadStorage::setValuesLookup(nullptr);
    testing::internal::CaptureStderr();
    CVxByteArray first("XXXXXX");
    CVxByteArray second("XXXXXX");
    VxFillPlaceholder(first, { 0, 6 });
    VxFillPlaceholder(second, { 0, 6 });
    testing::internal::GetCapturedStderr();
    CVxThreadStorage::setValuesLookup(installed);
    EXPECT_EQ(bytesOf(first), "DjJtDT");
    EXPECT_EQ(bytesOf(second), "DjJtDT");
}

} // namespace

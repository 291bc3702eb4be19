// The borrowing of parsed description objects: sharing by key, refused offers and hand-backs that
// leave the cache as it was, the clean-up of what borrowers forgot, and borrowers on many threads.
#include "CVxSharedObjectCache_p.h"
#include "LoggerTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts how many of its kind are alive, so a test sees exactly what the cache destroyed.
struct SCountedDescription {
    explicit SCountedDescription(int tag)
        : tag(tag)
    {
        ++alive;
    }
    ~SCountedDescription() { --alive; }
    SCountedDescription(const SCountedDescription&) = delete;
    SCountedDescription& operator=(const SCountedDescription&) = delete;

    const int tag;
    static std::atomic<int> alive;
};
std::atomic<int> SCountedDescription::alive { 0 };

using CDescriptionCache = CVxSharedObjectCache<SCountedDescription>;

class CVxSharedObjectCacheTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
        SCountedDescription::alive = 0;
    }

    static std::string Logged()
    {
        std::string all;
        for (const std::string& record : fileRecords())
            all += record + "\n";
        return all;
    }
};

} // namespace

TEST_F(CVxSharedObjectCacheTest, BorrowersOfOnePathShareItsObjectUntilTheLastHandsItBack)
{
    CDescriptionCache cache;
    const CVxString path("/lines/a.json");
    EXPECT_EQ(cache.Get(path), nullptr);
    auto parsed = std::make_unique<SCountedDescription>(7);
    SCountedDescription* first = cache.Add(path, parsed);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(parsed, nullptr);
    EXPECT_EQ(cache.Get(path), first);
    EXPECT_EQ(cache.Get(CVxString("/lines/A.json")), nullptr) << "keys compare exactly";

    cache.Put(first);
    EXPECT_EQ(SCountedDescription::alive, 1);
    EXPECT_EQ(first->tag, 7);
    cache.Put(first);
    EXPECT_EQ(SCountedDescription::alive, 0);
    EXPECT_EQ(cache.Get(path), nullptr);
    EXPECT_EQ(Logged(), "");
}

TEST_F(CVxSharedObjectCacheTest, RefusedOffersAndHandBacksChangeNothing)
{
    CDescriptionCache cache;
    const CVxString path("/lines/a.json");
    auto parsed = std::make_unique<SCountedDescription>(1);
    SCountedDescription* held = cache.Add(path, parsed);
    ASSERT_NE(held, nullptr);

    auto again = std::make_unique<SCountedDescription>(2);
    EXPECT_EQ(cache.Add(path, again), nullptr);
    ASSERT_NE(again, nullptr) << "a refused object stays with the caller";
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Try to add an object whose key already existed!"));

    fileRecords().clear();
    // Only a misbehaving caller can offer an object the cache holds; it must not be taken twice.
    std::unique_ptr<SCountedDescription> alias(held);
    EXPECT_EQ(cache.Add(CVxString("/lines/b.json"), alias), nullptr);
    EXPECT_EQ(alias.release(), held);
    EXPECT_EQ(cache.Get(CVxString("/lines/b.json")), nullptr);
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Try to add an object which already existed!"));

    fileRecords().clear();
    cache.Put(again.get());
    cache.Put(nullptr);
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Invalid object!!!"));
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Try to put null object!!!"));
    EXPECT_EQ(SCountedDescription::alive, 2);

    // The one real reference is still there: one Put destroys the object.
    cache.Put(held);
    EXPECT_EQ(SCountedDescription::alive, 1);
}

TEST_F(CVxSharedObjectCacheTest, DestroyingTheCacheDestroysWhatBorrowersForgot)
{
    {
        CDescriptionCache cache;
        for (int i = 0; i < 3; ++i) {
            auto parsed = std::make_unique<SCountedDescription>(i);
            ASSERT_NE(cache.Add(CVxString::number(i), parsed), nullptr);
        }
        cache.Get(CVxString::number(0));
        EXPECT_EQ(SCountedDescription::alive, 3);
    }
    EXPECT_EQ(SCountedDescription::alive, 0);
    EXPECT_THAT(Logged(), ::testing::HasSubstr("3 object(s) have not been destroyed yet!!!"));
}

// Contexts on several threads borrowing a few paths at once: each gets the object of its own key,
// racing loaders keep their refused copies, and everything is destroyed once all is handed back.
TEST(CVxSharedObjectCacheThreadsTest, BorrowersOnManyThreadsLeaveNothingBehind)
{
    SCountedDescription::alive = 0;
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    constexpr int kPaths = 3;
    std::atomic<int> wrongObjects { 0 };
    {
        CDescriptionCache cache;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < kRounds; ++round) {
                    const int tag = (t + round) % kPaths;
                    const CVxString path = CVxString::number(tag);
                    SCountedDescription* borrowed = cache.Get(path);
                    std::unique_ptr<SCountedDescription> refused;
                    if (!borrowed) {
                        auto parsed = std::make_unique<SCountedDescription>(tag);
                        borrowed = cache.Add(path, parsed);
                        refused = std::move(parsed);
                    }
                    SCountedDescription* used = borrowed ? borrowed : refused.get();
                    if (used->tag != tag)
                        ++wrongObjects;
                    if (borrowed)
                        cache.Put(borrowed);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(SCountedDescription::alive, 0);
    }
    EXPECT_EQ(wrongObjects, 0);
}

#include "CVxCaptionContextQueue.h"

#include "CTestEffectDescriptor.h"
#include "EngineTimelineFakes.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const char kEditLimit[] = "VX_MAX_EDIT_CAPTION_CACHED_CONTEXT_COUNT";
constexpr const char kCompileLimit[] = "VX_MAX_COMPILE_CAPTION_CACHED_CONTEXT_COUNT";

class CVxCaptionContextQueueTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    void TearDown() override
    {
        unsetenv(kEditLimit);
        unsetenv(kCompileLimit);
        LoggerTest::TearDown();
    }
    static void setLimits(const char* edit, const char* compile)
    {
        setenv(kEditLimit, edit, 1);
        setenv(kCompileLimit, compile, 1);
    }
    static bool logged(const std::string& text)
    {
        return std::any_of(fileRecords().begin(), fileRecords().end(),
            [&](const std::string& record) { return record.find(text) != std::string::npos; });
    }
};

// The captions' owner, whose contexts count the caches they drop.
struct SCaptionOwner {
    SCaptionOwner()
    {
        for (std::int64_t id = 1; id <= 5; ++id) {
            SFakeItem item;
            item.id = id;
            item.context.reset(new CTestEffectContext(nullptr));
            items.items.push_back(item);
        }
    }
    int cacheReleasesOf(std::int64_t id) const
    {
        return static_cast<CTestEffectContext*>(items.items[std::size_t(id - 1)].context.get())->cacheReleases;
    }

    CFakeItemCallback items;
};

TEST_F(CVxCaptionContextQueueTest, TheLimitsComeFromTheEnvironmentWhenTheyLieInOneTo127)
{
    struct SCase {
        std::optional<std::string> value;
        std::int32_t expected;
    };
    const SCase cases[] = {
        { std::nullopt, 50 },
        { "0", 50 },
        { "128", 50 },
        { "-3", 50 },
        { "many", 50 },
        { "12 captions", 50 },
        { "", 50 },
        { "1", 1 },
        { "127", 127 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.value.value_or("unset"));
        fileRecords().clear();
        unsetenv(kEditLimit);
        unsetenv(kCompileLimit);
        if (c.value)
            setLimits(c.value->c_str(), c.value->c_str());
        const CVxCaptionContextQueue queue;
        EXPECT_EQ(queue.editLimit(), c.expected);
        EXPECT_EQ(queue.compileLimit(), c.expected);
        EXPECT_TRUE(logged("max edit caption cached context count:" + std::to_string(c.expected)));
        EXPECT_TRUE(logged("max compile caption cached context count:" + std::to_string(c.expected)));
    }
}

TEST_F(CVxCaptionContextQueueTest, WithoutTheEngineFlagEveryCaptionIsAdmittedAndNoneKept)
{
    setLimits("1", "1");
    CVxCaptionContextQueue queue;
    for (std::int64_t id = 0; id < 10; ++id)
        EXPECT_TRUE(queue.admit(id, nullptr, false));
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_FALSE(queue.admit(-1, nullptr, false));
}

TEST_F(CVxCaptionContextQueueTest, PastItsLimitTheQueueRefusesOrEvictsTheOldestCaptionWithAnOwner)
{
    setLimits("2", "3");
    CVxCaptionContextQueue queue;
    queue.setEnabled(true);
    SCaptionOwner owner;
    EXPECT_FALSE(queue.admit(-1, &owner.items, false));
    // Up to one more than the limit.
    for (std::int64_t id = 1; id <= 3; ++id)
        EXPECT_TRUE(queue.admit(id, nullptr, false)) << id;
    EXPECT_FALSE(queue.admit(4, nullptr, false));
    EXPECT_TRUE(queue.admit(2, nullptr, false));
    // Compiling allows one more.
    EXPECT_TRUE(queue.admit(4, nullptr, true));
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_FALSE(queue.admit(5, nullptr, true));

    // With an owner, caption 1 leaves and its context drops its caches.
    EXPECT_TRUE(queue.admit(5, &owner.items, true));
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(owner.cacheReleasesOf(1), 1);
    for (std::int64_t id = 2; id <= 5; ++id)
        EXPECT_EQ(owner.cacheReleasesOf(id), 0) << id;
    // An owner that knows no context for the oldest still gets the new caption in: 2 leaves.
    CFakeItemCallback stranger;
    EXPECT_TRUE(queue.admit(1, &stranger, true));
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_TRUE(queue.admit(3, nullptr, true));
    EXPECT_FALSE(queue.admit(2, nullptr, true));

    queue.clear();
    EXPECT_EQ(queue.size(), 0u);
}

} // namespace

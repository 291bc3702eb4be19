/*
 * Converts a numbered test video and reads the frame numbers back from the output, which shows
 * exactly which frames were written and in what order. Requests return an id at once and run one
 * after another; their progress and end arrive as notices at a getter, which the tests wait on by
 * id. A second test cancels while one task is running and another is queued behind it.
 */
#include "CVxMediaFileConvertor.h"
#include "CEnvironmentGuard.h"
#include "ConvertTesting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class MediaFileConvertorTest : public ConvertTest {
protected:
    void SetUp() override
    {
        ConvertTest::SetUp();
        // The convertor's engine keeps its temporary files in the user's cache folder.
        folder.makeFolder("user-cache");
        // Has to be set before a test creates a convertor, so that its files land in the test's
        // own folder and not in the real user's cache.
        environment.set("XDG_CACHE_HOME", folder.bytesOf("user-cache"));
    }

    CEnvironmentGuard environment;
};

std::vector<int> backwards(std::vector<int> numbers)
{
    std::reverse(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

// The source has 100 frames in 4 seconds, 25 a second, so the range from second 1 to second 3 is
// frames 25 to 74; the end is exclusive.
TEST_F(MediaFileConvertorTest, TheReverseFlagAloneTurnsTheRangeBackToFront)
{
    struct SCase {
        std::int32_t flags;
        std::vector<int> frames;
    };
    const SCase cases[] = {
        { 0, NumbersFrom(25, 74) },
        { VxMediaFileConvertReverse, backwards(NumbersFrom(25, 74)) },
        // Other bits mean nothing yet.
        { 0x2, NumbersFrom(25, 74) },
        { 0x2 | VxMediaFileConvertReverse, backwards(NumbersFrom(25, 74)) },
    };
    const CVxString source = TestVideo("convert_4s", 100, false);
    const CVxRefPtr<CVxMediaFileConvertor> convertor(new CVxMediaFileConvertor());
    for (const SCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << test.flags);
        // Each case writes a file of its own, so the output of an earlier case cannot pass for
        // this one's.
        const std::string name = "flags" + std::to_string(test.flags) + ".mp4";
        const std::int64_t id
            = convertor->convertMediaFile(getter.get(), source, outputPath(name), kSecond, 3 * kSecond, test.flags, {});
        ASSERT_EQ(getter->waitFinished(id), VxConvertCompleted);
        EXPECT_FALSE(getter->noticesOf(id, SConvertNotice::Progress).empty());
        EXPECT_THAT(FrameNumbersOf(outputPath(name)), ElementsAreArray(test.frames));
    }
}

TEST_F(MediaFileConvertorTest, CancellingStopsTheRunningTaskAndDropsTheWaitingOnes)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    const CVxRefPtr<CVxMediaFileConvertor> convertor(new CVxMediaFileConvertor());
    const CVxString source = TestVideo("convert_4s", 100, false);
    const std::int64_t running = convertor->convertMediaFile(gated.get(), source, outputPath("a.mp4"), 0, 0, 0, {});
    // Makes sure the first task has really started. Otherwise the cancel could find both of them
    // still waiting.
    ASSERT_TRUE(gated->waitProgress(running));
    const std::int64_t waiting
        = convertor->convertMediaFile(getter.get(), source, outputPath("b.mp4"), 0, 0, VxMediaFileConvertReverse, {});

    // Cancel first, then open the gate: the other way round the held task could run to its end
    // before the cancel arrives.
    convertor->cancelTask();
    gated->open();
    EXPECT_EQ(gated->waitFinished(running), VxConvertCancelled);
    // Tasks run in order: once a later one is done, the dropped one would have been too.
    const std::int64_t later
        = convertor->convertMediaFile(getter.get(), source, outputPath("c.mp4"), 0, kSecond, 0, {});
    EXPECT_EQ(getter->waitFinished(later), VxConvertCompleted);
    // The two are treated differently: the running task reports that it was cancelled, the dropped
    // one reports no end at all, so nobody may wait for its finish.
    EXPECT_THAT(getter->noticesOf(waiting, SConvertNotice::Finished), IsEmpty());
    EXPECT_FALSE(folder.exists("a.mp4"));
    EXPECT_FALSE(folder.exists("b.mp4"));
    EXPECT_THAT(FrameNumbersOf(outputPath("c.mp4")), ElementsAreArray(NumbersFrom(0, 24)));
}

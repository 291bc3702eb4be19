#include "CVxWaveformRequestQueue_p.h"

#include "WaveformTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

std::unique_ptr<SVxWaveformRequest> requestOf(std::int64_t id, const CVxRefPtr<CRecordingWaveformGetter>& getter,
    const char* path, std::int64_t samplesPerPoint, std::int64_t firstPoint = 0, std::int64_t pointCount = 0)
{
    auto request = std::make_unique<SVxWaveformRequest>();
    request->id = id;
    request->getter = getter;
    request->path = CVxString::fromLatin1(path);
    request->samplesPerPoint = samplesPerPoint;
    request->firstPoint = firstPoint;
    request->pointCount = pointCount;
    return request;
}

} // namespace

TEST(CVxWaveformRequestQueueTest, OnlyAnEqualWholeFileRequestAnswersForANewOne)
{
    CVxWaveformRequestQueue queue;
    const auto getter = CRecordingWaveformGetter::make();
    const auto other = CRecordingWaveformGetter::make();
    bool wasEmpty = false;
    EXPECT_EQ(queue.addPending(requestOf(1, getter, "a.wav", 1000), &wasEmpty), 0);
    EXPECT_TRUE(wasEmpty);
    EXPECT_EQ(queue.addPending(requestOf(2, getter, "a.wav", 1000, 0, -1), &wasEmpty), 1);
    const struct {
        std::unique_ptr<SVxWaveformRequest> request;
        const char* why;
    } separate[] = {
        { requestOf(3, getter, "a.wav", 1001), "other samples per point" },
        { requestOf(4, other, "a.wav", 1000), "other getter" },
        { requestOf(5, getter, "b.wav", 1000), "other path" },
        { requestOf(6, getter, "a.wav", 1000, 0, 5), "partial" },
        { requestOf(7, getter, "a.wav", 1000, 0, 5), "partial again" },
    };
    for (const auto& c : separate)
        EXPECT_EQ(queue.addPending(std::make_unique<SVxWaveformRequest>(*c.request), &wasEmpty), 0) << c.why;
    EXPECT_FALSE(wasEmpty);
    EXPECT_EQ(queue.pendingCount(), 6);
}

TEST(CVxWaveformRequestQueueTest, ACancelledRequestIsNeverDelivered)
{
    CVxWaveformRequestQueue queue;
    const auto getter = CRecordingWaveformGetter::make();
    bool wasEmpty = false;
    for (std::int64_t id = 1; id <= 4; ++id)
        queue.addPending(requestOf(id, getter, "a.wav", 100 * id), &wasEmpty);

    // Finished, not delivered yet: cancelling takes it back out.
    std::unique_ptr<SVxWaveformRequest> computed = queue.takePending();
    EXPECT_EQ(queue.finish(std::move(computed), &wasEmpty), nullptr);
    EXPECT_TRUE(wasEmpty);
    EXPECT_EQ(queue.cancel(1).size(), 1u);
    EXPECT_TRUE(queue.takeFinished().empty());

    // Being computed: marked, then dropped when it is finished.
    computed = queue.takePending();
    ASSERT_EQ(computed->id, 2);
    EXPECT_FALSE(queue.isCancelled(2));
    EXPECT_TRUE(queue.cancel(2).empty());
    EXPECT_TRUE(queue.isCancelled(2));
    EXPECT_NE(queue.finish(std::move(computed), &wasEmpty), nullptr);
    EXPECT_FALSE(wasEmpty);
    EXPECT_FALSE(queue.isCancelled(2));

    // Pending: taken out; 0 takes out all.
    EXPECT_EQ(queue.cancel(3).size(), 1u);
    computed = queue.takePending();
    ASSERT_EQ(computed->id, 4);
    EXPECT_TRUE(queue.cancel(99).empty());
    EXPECT_FALSE(queue.isCancelled(4)) << "another id leaves the computed request alone";
    queue.addPending(requestOf(5, getter, "a.wav", 500), &wasEmpty);
    EXPECT_EQ(queue.cancel(0).size(), 1u);
    EXPECT_TRUE(queue.isCancelled(4));
    EXPECT_NE(queue.finish(std::move(computed), &wasEmpty), nullptr);
    EXPECT_EQ(queue.pendingCount(), 0);
}

// A worker thread computes while another thread cancels: every request ends exactly once, and
// none that a cancel reached (before it was finished) is delivered.
TEST(CVxWaveformRequestQueueTest, CancellingFromAnotherThreadEndsEveryRequestOnce)
{
    constexpr std::int64_t kRequests = 400;
    CVxWaveformRequestQueue queue;
    const auto getter = CRecordingWaveformGetter::make();
    bool wasEmpty = false;
    for (std::int64_t id = 1; id <= kRequests; ++id)
        queue.addPending(requestOf(id, getter, "a.wav", id), &wasEmpty);

    std::set<std::int64_t> dropped;
    std::thread worker([&] {
        while (std::unique_ptr<SVxWaveformRequest> request = queue.takePending()) {
            const std::int64_t id = request->id;
            bool filled = false;
            if (queue.finish(std::move(request), &filled))
                dropped.insert(id);
        }
    });
    std::set<std::int64_t> cancelled;
    std::thread canceller([&] {
        for (std::int64_t id = 2; id <= kRequests; id += 2) {
            for (const auto& request : queue.cancel(id))
                cancelled.insert(request->id);
        }
    });
    worker.join();
    canceller.join();

    std::set<std::int64_t> delivered;
    for (const auto& request : queue.takeFinished())
        delivered.insert(request->id);
    EXPECT_EQ(delivered.size() + cancelled.size() + dropped.size(), std::size_t(kRequests));
    for (std::int64_t id = 2; id <= kRequests; id += 2)
        EXPECT_EQ(delivered.count(id), 0u) << id;
}

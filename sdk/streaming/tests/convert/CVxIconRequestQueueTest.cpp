#include "CVxIconRequestQueue_p.h"

#include <gtest/gtest.h>

namespace {

class CCountedGetter : public CVxIconGetter {
public:
    static CVxRefPtr<CCountedGetter> make() { return CVxRefPtr<CCountedGetter>(new CCountedGetter()); }
};

std::unique_ptr<SVxIconRequest> requestOf(
    std::int64_t id, const CVxRefPtr<CCountedGetter>& receiver, const char* path, std::int64_t time, int flags = 0)
{
    auto request = std::make_unique<SVxIconRequest>();
    request->id = id;
    request->receiver = receiver;
    request->path = CVxString::fromLatin1(path);
    request->time = time;
    request->flags = flags;
    return request;
}

} // namespace

TEST(CVxIconRequestQueueTest, APendingRequestOfTheSameReceiverPathAndTimeAnswersForANewOne)
{
    CVxIconRequestQueue queue;
    const CVxRefPtr<CCountedGetter> receiver = CCountedGetter::make();
    const CVxRefPtr<CCountedGetter> other = CCountedGetter::make();
    bool wasEmpty = false;
    EXPECT_EQ(queue.addPending(requestOf(1, receiver, "a.mp4", 100), &wasEmpty), 0);
    EXPECT_TRUE(wasEmpty);
    // The key-frame flag alone does not make a request new.
    EXPECT_EQ(queue.addPending(requestOf(2, receiver, "a.mp4", 100, 1), &wasEmpty), 1);
    EXPECT_EQ(queue.addPending(requestOf(3, receiver, "a.mp4", 101), &wasEmpty), 0);
    EXPECT_FALSE(wasEmpty);
    EXPECT_EQ(queue.addPending(requestOf(4, receiver, "b.mp4", 100), &wasEmpty), 0);
    EXPECT_EQ(queue.addPending(requestOf(5, other, "a.mp4", 100), &wasEmpty), 0);
    EXPECT_EQ(queue.pendingCount(), 4);

    // First in, first out.
    EXPECT_EQ(queue.takePending()->id, 1);
    EXPECT_EQ(queue.takePending()->id, 3);
    // Once taken, a request no longer answers for new ones.
    EXPECT_EQ(queue.addPending(requestOf(6, receiver, "a.mp4", 100), &wasEmpty), 0);
}

TEST(CVxIconRequestQueueTest, RemovingAReceiversRequestsLeavesTheOthersInOrder)
{
    CVxIconRequestQueue queue;
    const CVxRefPtr<CCountedGetter> receiver = CCountedGetter::make();
    const CVxRefPtr<CCountedGetter> other = CCountedGetter::make();
    bool wasEmpty = false;
    queue.addPending(requestOf(1, receiver, "a.mp4", 1), &wasEmpty);
    queue.addPending(requestOf(2, other, "a.mp4", 2), &wasEmpty);
    queue.addPending(requestOf(3, receiver, "a.mp4", 3), &wasEmpty);
    queue.addPending(requestOf(4, other, "a.mp4", 4), &wasEmpty);
    EXPECT_EQ(queue.removePending(receiver.get()).size(), 2u);
    EXPECT_EQ(queue.takePending()->id, 2);
    EXPECT_EQ(queue.takePending()->id, 4);
    EXPECT_EQ(queue.takePending(), nullptr);

    queue.addPending(requestOf(5, other, "a.mp4", 5), &wasEmpty);
    EXPECT_EQ(queue.removePending(nullptr).size(), 1u);
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(CVxIconRequestQueueTest, FinishedRequestsComeOutAtOnceAndSayWhenTheQueueFilled)
{
    CVxIconRequestQueue queue;
    const CVxRefPtr<CCountedGetter> receiver = CCountedGetter::make();
    EXPECT_TRUE(queue.addFinished(requestOf(1, receiver, "a.mp4", 1)));
    EXPECT_FALSE(queue.addFinished(requestOf(2, receiver, "a.mp4", 2)));
    const VxIconRequests finished = queue.takeFinished();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0]->id, 1);
    EXPECT_TRUE(queue.takeFinished().empty());
    EXPECT_TRUE(queue.addFinished(requestOf(3, receiver, "a.mp4", 3)));
}

#include "CVxReplyEvent.h"

#include "CVxWaitableEvent.h"
#include "VxBoundedWait.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

namespace {

TEST(CVxReplyEvent, DestroyingAnUndeliveredRequestReleasesItsSender)
{
    CVxWaitableEvent sender(false, false);
    auto request = std::make_unique<CVxReplyEvent>(CVxEvent::User + 7, &sender);
    EXPECT_EQ(request->type(), CVxEvent::User + 7);
    std::thread worker([dropped = std::move(request)]() mutable { dropped.reset(); });
    EXPECT_TRUE(sender.wait(kBoundedWaitMs));
    worker.join();
}

TEST(CVxReplyEvent, RepliesOnceAndThenForgetsTheSender)
{
    CVxWaitableEvent sender(false, false);
    {
        CVxReplyEvent request(CVxEvent::User, &sender);
        request.reply();
        EXPECT_TRUE(sender.wait(0));
        request.reply();
        EXPECT_FALSE(sender.wait(0));
    }
    EXPECT_FALSE(sender.wait(0)); // nor when it is destroyed

    CVxReplyEvent unanswered(CVxEvent::User, nullptr);
    unanswered.reply();
}

// The stop waits of the engines give up after a time; the reply comes later, after the sender dropped
// its waitable event.
TEST(CVxReplyEvent, AReplyAfterTheSenderGaveUpLandsInLiveMemory)
{
    auto sender = std::make_unique<CVxWaitableEvent>(false, false);
    auto request = std::make_unique<CVxReplyEvent>(CVxEvent::User, sender.get());
    EXPECT_FALSE(sender->wait(1));
    sender.reset();
    request->reply();
    request.reset();
}

TEST(CVxReplyEvent, AWorkerRepliesAfterTheSendersTimedWaitEnded)
{
    auto sender = std::make_unique<CVxWaitableEvent>(false, false);
    std::promise<void> senderGone;
    std::thread worker([request = std::make_unique<CVxReplyEvent>(CVxEvent::User, sender.get()),
                           gone = senderGone.get_future()]() mutable {
        gone.wait();
        request.reset(); // the handled request is deleted: its reply goes out now
    });
    EXPECT_FALSE(sender->wait(5));
    sender.reset();
    senderGone.set_value();
    worker.join();
}

} // namespace

// A worker job's result reaches its receiver on the job's thread, and no receiver that went while
// the work ran; the job goes either way, with the connection it holds.
#include "CTNWorkerJob.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

TEST(CTNWorkerJobTest, TheResultReachesAReceiverThatStayedAndNoneThatWent)
{
    for (const bool receiverGoes : { false, true }) {
        SCOPED_TRACE(receiverGoes ? "receiver goes" : "receiver stays");
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        auto written = std::make_shared<int>(0);
        auto receiver = std::make_unique<QObject>();
        int seen = -1;
        auto* job = new CTNWorkerJob([released, written] {
            released.wait();
            *written = 7;
        });
        const QPointer<CTNWorkerJob> alive(job);
        job->whenDone(receiver.get(), [&seen, written] { seen = *written; });
        job->start();
        if (receiverGoes)
            receiver.reset();
        release.set_value();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000)) << "the job deletes itself";
        EXPECT_EQ(seen, receiverGoes ? -1 : 7);
    }
}

} // namespace

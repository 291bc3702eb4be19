#include "CVxWebReaderManager.h"
#include "EngineTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using ::testing::ElementsAre;

using CVxStreamingEngineWebReadersTest = EngineTest;

// The readers of every kind wait on reader threads; the engine hears of the first to begin and
// the last to end, per kind, on the GUI thread.
TEST_F(CVxStreamingEngineWebReadersTest, WaitsForWebDataReachTheCallbackOnTheGuiThread)
{
    makeEngine(0);
    CVxWebReaderManager* manager = engine->webReaderManager();
    ASSERT_NE(manager, nullptr);
    callback.clear();
    std::thread readers([manager] {
        manager->beginWaiting(true);
        manager->beginWaiting(true);
        manager->beginWaiting(false);
        manager->endWaiting(true);
        manager->endWaiting(true);
        manager->endWaiting(false);
    });
    readers.join();
    const auto waitingCalls = [&] {
        std::vector<std::string> calls;
        for (const std::string& call : callback.calls()) {
            if (call.rfind("onWaitingStatusChanged", 0) == 0)
                calls.push_back(call);
        }
        return calls;
    };
    ASSERT_TRUE(pumpUntil([&] { return waitingCalls().size() == 4; }));
    EXPECT_THAT(waitingCalls(),
        ElementsAre("onWaitingStatusChanged video waiting", "onWaitingStatusChanged audio waiting",
            "onWaitingStatusChanged video done", "onWaitingStatusChanged audio done"));
    EXPECT_TRUE(callback.allOnGuiThread());
}

} // namespace

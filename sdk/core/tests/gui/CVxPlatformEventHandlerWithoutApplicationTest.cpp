// This binary makes no QCoreApplication: a handler made here has nowhere to deliver.
#include "CVxPlatformEventHandler.h"

#include "CVxEvent.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DestroyCountingEvent : public CVxEvent {
public:
    explicit DestroyCountingEvent(int& destroyed)
        : CVxEvent(CVxEvent::User)
        , m_destroyed(destroyed)
    {
    }
    ~DestroyCountingEvent() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

class CountingHandler : public CVxPlatformEventHandler {
public:
    int handled = 0;

protected:
    void handleEvent(CVxEvent*) override { ++handled; }
};

using CVxPlatformEventHandlerWithoutApplication = LoggerTest;

TEST_F(CVxPlatformEventHandlerWithoutApplication, DeletesEventsAndDropsFunctions)
{
    std::unique_ptr<CountingHandler> handler;
    const std::string output = debugOutputOf([&] { handler = std::make_unique<CountingHandler>(); });
    EXPECT_NE(output.find("QCoreApplication object is not ready!"), std::string::npos) << output;
    EXPECT_EQ(handler->id(), -1);

    int destroyed = 0;
    handler->postEvent(new DestroyCountingEvent(destroyed));
    EXPECT_EQ(destroyed, 1);
    handler->processEvents();
    EXPECT_EQ(handler->handled, 0);

    auto capture = std::make_shared<int>(0);
    handler->delayFunction(0, [capture] { ++*capture; });
    EXPECT_EQ(capture.use_count(), 1); // the function is gone already
}

} // namespace

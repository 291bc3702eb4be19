#include "VxPlatformThread.h"
#include "VxPlatformThreadLocal.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

struct ExitCall {
    void* value;
    unsigned threadId;
};

std::mutex g_exitMutex;
std::vector<ExitCall> g_exitCalls;

void recordExit(void* value)
{
    const std::lock_guard<std::mutex> lock(g_exitMutex);
    g_exitCalls.push_back({ value, VxPlatformCurrentThreadId() });
}

TEST(CVxPlatformThreadLocalSlot, KeepsOneValuePerThread)
{
    CVxPlatformThreadLocalSlot slot;
    int mine = 0;
    int theirs = 0;
    EXPECT_EQ(slot.get(), nullptr);
    slot.set(&mine);
    std::thread([&] {
        EXPECT_EQ(slot.get(), nullptr);
        slot.set(&theirs);
        EXPECT_EQ(slot.get(), &theirs);
    }).join();
    EXPECT_EQ(slot.get(), &mine);
    slot.set(nullptr);
}

TEST(CVxPlatformThreadLocalSlot, CallsTheExitFunctionOnTheEndingThreadForItsValue)
{
    g_exitCalls.clear();
    CVxPlatformThreadLocalSlot slot(recordExit);
    int value = 0;
    unsigned valueThread = 0;
    std::thread([&] {
        valueThread = VxPlatformCurrentThreadId();
        slot.set(&value);
    }).join();
    std::thread([&] { slot.set(nullptr); }).join();

    const std::lock_guard<std::mutex> lock(g_exitMutex);
    ASSERT_EQ(g_exitCalls.size(), 1u);
    EXPECT_EQ(g_exitCalls[0].value, &value);
    EXPECT_EQ(g_exitCalls[0].threadId, valueThread);
}

} // namespace

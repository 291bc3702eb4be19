#include "CVxTakenEvents_p.h"

#include "VxThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using vxtest::CVxCountedEvent;

// Enough to leave the inline room and double twice on the heap.
constexpr int kEventCount = 700;

} // namespace

TEST(CVxTakenEvents, KeepsOrderAndOwnershipPastTheInlineRoom)
{
    std::atomic<int> destroyed { 0 };
    std::vector<const CVxEvent*> appended;
    {
        CVxTakenEvents taken;
        for (int i = 0; i < kEventCount; ++i) {
            auto event = std::make_unique<CVxCountedEvent>(destroyed);
            appended.push_back(event.get());
            taken.append(std::move(event));
        }
        ASSERT_EQ(taken.size(), kEventCount);
        for (int i = 0; i < kEventCount; i += 2) {
            const std::unique_ptr<CVxEvent> event = taken.take(i);
            EXPECT_EQ(event.get(), appended[std::size_t(i)]) << "event " << i;
        }
        EXPECT_EQ(destroyed, kEventCount / 2); // each handed-out event went with its holder
        EXPECT_EQ(taken.take(0), nullptr); // a place handed out stays empty
        EXPECT_EQ(taken.size(), kEventCount);
    }
    EXPECT_EQ(destroyed, kEventCount); // the rest went with the set
}

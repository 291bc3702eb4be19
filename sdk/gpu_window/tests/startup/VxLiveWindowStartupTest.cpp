// The library's live windows are what the streaming context finds before main is entered.
#include "CVxQtLiveWindowFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(VxLiveWindowStartupTest, TheQtLiveWindowFactoryIsInstalledBeforeMain)
{
    const std::shared_ptr<IVxLiveWindowFactory> factory = VxLiveWindowFactory();
    EXPECT_NE(dynamic_cast<CVxQtLiveWindowFactory*>(factory.get()), nullptr);
}

} // namespace

#include "VxEffectProcessorCount_p.h"
#include "VxThreadCounts.h"

#include <gtest/gtest.h>

namespace {

// The start-up object sets the count before main; tests that change it put it back.
TEST(VxEffectFrameworkStartupTest, TheProcessorCountIsReadBeforeMain)
{
    EXPECT_EQ(VxEffectProcessorCount(), int(VxGetProcessorCount()));
}

} // namespace

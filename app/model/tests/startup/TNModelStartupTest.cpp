// The bridge finds the timeline and effect wrappers before main in every program that links the
// model.
#include "CTNEffectWrappers.h"
#include "CTNTimelineWrappers.h"

#include <gtest/gtest.h>

namespace {

TEST(TNModelStartupTest, TheTimelineAndEffectWrappersAreInstalledBeforeMain)
{
    EXPECT_NE(dynamic_cast<const CTNTimelineWrappers*>(timelineWrappers()), nullptr);
    EXPECT_NE(dynamic_cast<const CTNEffectWrappers*>(effectWrappers()), nullptr);
}

} // namespace

// The bridge finds the timeline wrappers before main in every program that links the model.
#include "CTNTimelineWrappers.h"

#include <gtest/gtest.h>

namespace {

TEST(TNModelStartupTest, TheTimelineWrappersAreInstalledBeforeMain)
{
    EXPECT_NE(dynamic_cast<const CTNTimelineWrappers*>(timelineWrappers()), nullptr);
}

} // namespace

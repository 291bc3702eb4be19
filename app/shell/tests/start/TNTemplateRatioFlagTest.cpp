#include "TNTemplateRatioFlag.h"

#include <gtest/gtest.h>

namespace {

// The first code of the table found in the text wins, which a code holding another one shows.
TEST(TNTemplateRatioFlagTest, MapsCodesByTheFirstHitOfTheTable)
{
    const struct {
        const char* code;
        int flag;
    } cases[] = {
        { "9v16", 4 },
        { "2d55v1", 256 },
        { "11v1", 2 },
        { "16v9", 1 },
        { "5v4", 1 },
        { "9V16", 1 },
        { "", 1 },
    };
    for (const auto& test : cases)
        EXPECT_EQ(templateAspectRatioFlag(QLatin1String(test.code)), test.flag) << test.code;
}

} // namespace

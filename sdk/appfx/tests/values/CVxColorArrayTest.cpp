#include "CVxColorArray.h"
#include "CVxFloatArray.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

using CVxColorArrayTest = LoggerTest;

CVxRefPtr<CVxColorArray> colors(std::vector<CVxColorArray::Color> values)
{
    return CVxRefPtr<CVxColorArray>(new CVxColorArray(std::move(values)));
}

TEST_F(CVxColorArrayTest, BlendsChannelByChannelAndStepsBetweenLengthsOrKinds)
{
    const auto a = colors({ { 0, 0, 1, 1 }, { 1, 1, 1, 0 } });
    CVxRefPtr<CVxFxArbitraryData> out;
    a->Interpolate(colors({ { 1, 0, 0, 1 }, { 0, 1, 0, 1 } }).get(), 0.25f, &out);
    auto* blended = dynamic_cast<CVxColorArray*>(out.get());
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->colors(),
        (std::vector<CVxColorArray::Color> { { 0.25f, 0, 0.75f, 1 }, { 0.75f, 1, 0.75f, 0.25f } }));

    const auto one = colors({ { 1, 0, 0, 1 } });
    a->Interpolate(one.get(), 0.5f, &out);
    EXPECT_EQ(out.get(), a.get());
    a->Interpolate(one.get(), 1.0f, &out);
    EXPECT_EQ(out.get(), one.get());
    const CVxRefPtr<CVxFloatArray> floats(new CVxFloatArray({ 1, 2 }));
    a->Interpolate(floats.get(), 0.5f, &out);
    EXPECT_EQ(out.get(), a.get());
}

TEST_F(CVxColorArrayTest, CopiesIntoAnotherColourArrayOnly)
{
    const auto source = colors({ { 0.5f, 0.25f, 0, 1 } });
    const auto target = colors({});
    EXPECT_TRUE(source->CopyTo(target.get()));
    EXPECT_EQ(target->colors(), source->colors());
    const CVxRefPtr<CVxFloatArray> floats(new CVxFloatArray());
    EXPECT_FALSE(source->CopyTo(floats.get()));
    EXPECT_TRUE(floats->values().empty());
}

} // namespace

#include "CVxColorArray.h"
#include "CVxMatrixValue.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

using CVxMatrixValueTest = LoggerTest;

TEST_F(CVxMatrixValueTest, BlendsElementByElementAndStepsToOtherKinds)
{
    const CVxRefPtr<CVxMatrixValue> identity(new CVxMatrixValue());
    const CVxRefPtr<CVxMatrixValue> other(new CVxMatrixValue(CVxMatrix4x4(3, 1, 0, 4, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1)));
    CVxRefPtr<CVxFxArbitraryData> out;
    identity->Interpolate(other.get(), 0.5f, &out);
    auto* blended = dynamic_cast<CVxMatrixValue*>(out.get());
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->matrix()(0, 0), 2.0f);
    EXPECT_EQ(blended->matrix()(0, 1), 0.5f);
    EXPECT_EQ(blended->matrix()(0, 3), 2.0f);
    EXPECT_EQ(blended->matrix()(3, 3), 1.0f);

    const CVxRefPtr<CVxColorArray> colors(new CVxColorArray());
    identity->Interpolate(colors.get(), 0.5f, &out);
    EXPECT_EQ(out.get(), identity.get());
    const CVxRefPtr<CVxMatrixValue> target(new CVxMatrixValue());
    EXPECT_TRUE(other->CopyTo(target.get()));
    EXPECT_EQ(target->matrix()(1, 1), 3.0f);
}

} // namespace

#pragma once

#include "SVxRect.h"

#include <gtest/gtest.h>

inline void expectRect(const SVxRectF& actual, const SVxRectF& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

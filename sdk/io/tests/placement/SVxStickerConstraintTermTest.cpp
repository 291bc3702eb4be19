#include "SVxStickerConstraintTerm.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct STermCase {
    SVxStickerConstraintTerm term;
    float expected;
};

void expectTerms(const SVxRectF& rect, std::initializer_list<STermCase> cases)
{
    for (const STermCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "measure " << c.term.measure << " operation " << c.term.operation
                                        << " operand " << c.term.operand);
        EXPECT_FLOAT_EQ(VxEvaluateStickerConstraintTerm(c.term, rect), c.expected);
    }
}

const SVxRectF kRect { 10, 50, 30, 20 };

TEST(VxEvaluateStickerConstraintTerm, CombinesAMeasureWithTheOperand)
{
    expectTerms(kRect,
        {
            { { 0, 0, 1 }, 11 },
            { { 1, 1, 1 }, 29 },
            { { 2, 2, 2 }, 40 },
            { { 3, 3, 2 }, 25 },
            { { 4, 0, 0 }, 20 },
            { { 5, 1, 0.5f }, 34.5f },
            { { 6, 1, 5 }, 15 },
            { { 7, 2, 0.5f }, 15 },
        });
    // Width and height are distances, whichever way the edges lie.
    expectTerms({ 30, 20, 10, 50 }, { { { 6, 0, 0 }, 20 }, { { 7, 0, 0 }, 30 } });
}

TEST(VxEvaluateStickerConstraintTerm, UnknownCodesGiveZero)
{
    expectTerms(kRect,
        {
            // An unknown measure reads 0 and is still combined.
            { { 9, 0, 3 }, 3 },
            { { -1, 1, 3 }, -3 },
            { { 8, 2, 3 }, 0 },
            // An unknown operation gives 0 whatever the measure.
            { { 0, 4, 3 }, 0 },
            { { 4, 4, 3 }, 0 },
            { { 6, -1, 3 }, 0 },
            { { 7, 1000, 3 }, 0 },
        });
}

TEST(VxEvaluateStickerConstraintTerm, ResultsThatAreNotFiniteGiveZero)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    expectTerms(kRect,
        {
            { { 0, 3, 0 }, 0 },
            { { 9, 3, 0 }, 0 },
            { { 3, 3, 1e-45f }, 0 },
            { { 0, 0, infinity }, 0 },
            { { 0, 2, nan }, 0 },
        });
    expectTerms({ 3e38f, 0, 0, 0 }, { { { 0, 2, 10 }, 0 }, { { 0, 1, -3e38f }, 0 }, { { 0, 3, 10 }, 3e37f } });
}

} // namespace

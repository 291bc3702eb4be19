#include "CVxExpressionVarCtx.h"
#include "CVxStoryboard3DMorphingInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxStoryboard3DMorphingInfo, BlendsByNameWithMissingWeightsAsZero)
{
    CVxRefPtr<CVxStoryboard3DMorphingInfo> a(new CVxStoryboard3DMorphingInfo);
    CVxRefPtr<CVxStoryboard3DMorphingInfo> b(new CVxStoryboard3DMorphingInfo);
    a->weights()["smile"] = 1.0f;
    b->weights()["blink"] = 1.0f;
    CVxRefPtr<CVxFxArbitraryData> out;
    a->Interpolate(b.get(), 0.5f, &out);
    auto* mixed = dynamic_cast<CVxStoryboard3DMorphingInfo*>(out.get());
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->weights(), (CVxStoryboard3DMorphingInfo::Weights { { "smile", 0.5f }, { "blink", 0.5f } }));
    a->Interpolate(nullptr, 1.0f, &out);
    EXPECT_EQ(out.get(), nullptr);
}

TEST(CVxExpressionVarCtx, CopiesItsVariablesIntoAnotherContext)
{
    CVxRefPtr<CVxExpressionVarCtx> source(new CVxExpressionVarCtx);
    CVxRefPtr<CVxExpressionVarCtx> target(new CVxExpressionVarCtx);
    source->variables()["speed"] = CVxVariant(2.0);
    target->variables()["stale"] = CVxVariant(1);
    EXPECT_TRUE(source->CopyTo(target.get()));
    EXPECT_EQ(target->variables().size(), 1u);
    EXPECT_EQ(target->variables().at("speed").toDouble(), 2.0);
    EXPECT_TRUE(source->CopyTo(source.get()));
    EXPECT_FALSE(source->CopyTo(nullptr));
    target->clear();
    EXPECT_TRUE(target->variables().empty());
}

} // namespace

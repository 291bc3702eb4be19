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

// Readers keep pointers into the map for as long as its token stays: the token must change with
// every change to the set of names, and no two maps may ever show the same one.
TEST(CVxExpressionVariables, TheTokenChangesWithTheSetOfNamesOnly)
{
    CVxExpressionVariables vars;
    std::uint64_t seen = vars.token();
    const auto changed = [&] {
        const bool differs = vars.token() != seen;
        seen = vars.token();
        return differs;
    };
    vars["speed"] = CVxVariant(1);
    EXPECT_TRUE(changed()) << "insert";
    vars["speed"] = CVxVariant(2);
    vars.at("speed") = CVxVariant(3);
    EXPECT_FALSE(changed()) << "value written in place";
    EXPECT_EQ(vars.erase("missing"), 0u);
    EXPECT_FALSE(changed()) << "nothing erased";
    EXPECT_EQ(vars.erase("speed"), 1u);
    EXPECT_TRUE(changed()) << "erase";
    vars["speed"] = CVxVariant(1);
    changed();
    vars.clear();
    EXPECT_TRUE(changed()) << "clear";

    vars["speed"] = CVxVariant(1);
    changed();
    const CVxExpressionVariables copy(vars);
    EXPECT_NE(copy.token(), vars.token());
    vars = copy;
    EXPECT_TRUE(changed()) << "copy assigned";
    CVxExpressionVariables moved(std::move(vars));
    EXPECT_TRUE(changed()) << "moved from";
    EXPECT_NE(moved.token(), vars.token());
    EXPECT_EQ(moved.at("speed").toInt(), 1);
    const std::uint64_t before = moved.token();
    moved = CVxExpressionVariables { { "other", CVxVariant(2) } };
    EXPECT_NE(moved.token(), before) << "move assigned";
}

} // namespace

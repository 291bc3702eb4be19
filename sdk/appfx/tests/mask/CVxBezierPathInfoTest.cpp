/*
 * Checks how a closed Bezier path is split at a segment and how two paths are blended, which first
 * brings them to the same number of nodes.
 */
#include "CVxBezierPathInfo.h"

#include <gtest/gtest.h>

namespace {

SVxBezierPoint node(float x, float y)
{
    // Both control points sit on the end point, so segments between such nodes are straight.
    return SVxBezierPoint { x, y, x, y, x, y };
}

CVxRefPtr<CVxBezierPathInfo> path(VxBezierPathNodes nodes)
{
    CVxRefPtr<CVxBezierPathInfo> value(new CVxBezierPathInfo);
    value->nodes() = std::move(nodes);
    return value;
}

// Null and objects of another type also give an empty list, so a test for emptiness has to check
// the type separately. The reference is good only while value keeps its object.
const VxBezierPathNodes& nodesOf(const CVxRefPtr<CVxFxArbitraryData>& value)
{
    static const VxBezierPathNodes none;
    auto* p = dynamic_cast<CVxBezierPathInfo*>(value.get());
    return p ? p->nodes() : none;
}

TEST(CVxBezierPathInfo, SubdividesASegmentByDeCasteljau)
{
    // The x values 0, 1, 3, 4 have the midpoints 0.5, 2 and 3.5, then 1.25 and 2.75, and finally 2
    // for the new node.
    const auto p = path({ SVxBezierPoint { 0, 0, 0, 0, 1, 0 }, SVxBezierPoint { 4, 0, 3, 0, 4, 0 } });
    p->subdivideSegment(0, 0.5f);
    ASSERT_EQ(p->nodes().size(), 3u);
    EXPECT_EQ(p->nodes()[0].fwdCtlPtX, 0.5f);
    EXPECT_EQ(p->nodes()[1].endPtX, 2.0f);
    EXPECT_EQ(p->nodes()[1].bwdCtlPtX, 1.25f);
    EXPECT_EQ(p->nodes()[1].fwdCtlPtX, 2.75f);
    EXPECT_EQ(p->nodes()[2].bwdCtlPtX, 3.5f);
    // Three nodes have segments 0 to 2, so index 3 changes nothing.
    p->subdivideSegment(3, 0.5f);
    EXPECT_EQ(p->nodes().size(), 3u);
}

TEST(CVxBezierPathInfo, GrowsTheShorterPathBeforeBlending)
{
    // The 2-node copy splits segment 0 (node 1 is new), then the closing segment from node 2 to 0.
    const auto two = path({ node(0, 0), node(4, 0) });
    const auto four = path({ node(0, 0), node(2, 0), node(4, 0), node(2, 0) });
    CVxRefPtr<CVxFxArbitraryData> out;
    two->Interpolate(four.get(), 0.5f, &out);
    const VxBezierPathNodes& mid = nodesOf(out);
    ASSERT_EQ(mid.size(), 4u);
    EXPECT_FLOAT_EQ(mid[1].endPtX, 2.0f);
    EXPECT_FLOAT_EQ(mid[3].endPtX, 2.0f);
    EXPECT_FLOAT_EQ(mid[2].endPtX, 4.0f);
    // Now the shorter path is the argument, so either side may be the one that grows.
    four->Interpolate(two.get(), 0.0f, &out);
    EXPECT_EQ(nodesOf(out).size(), 4u);
}

TEST(CVxBezierPathInfo, AnEmptyPathInterpolatesToAnEmptyPath)
{
    const auto empty = path({});
    const auto three = path({ node(0, 0), node(1, 0), node(0, 1) });
    CVxRefPtr<CVxFxArbitraryData> out;
    for (const auto& [from, to] : { std::make_pair(empty, three), std::make_pair(three, empty) }) {
        from->Interpolate(to.get(), 0.5f, &out);
        ASSERT_NE(dynamic_cast<CVxBezierPathInfo*>(out.get()), nullptr);
        EXPECT_TRUE(nodesOf(out).empty());
    }
}

} // namespace

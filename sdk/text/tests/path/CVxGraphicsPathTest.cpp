#include "CVxGraphicsPathIterator.h"
#include "PathTesting.h"

#include <QPainterPath>

#include <string>

namespace {

::testing::AssertionResult hasElements(const CVxGraphicsPath& path, const std::vector<SPathElement>& expected)
{
    const std::vector<SPathElement> actual = elementsOf(path);
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " elements, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].kind != expected[i].kind)
            return ::testing::AssertionFailure() << "element " << i << " is of kind " << int(actual[i].kind);
        for (std::size_t j = 0; j < actual[i].points.size(); ++j) {
            const ::testing::AssertionResult near = pointNear(actual[i].points[j], expected[i].points[j], 0);
            if (!near)
                return ::testing::AssertionFailure() << "element " << i << " point " << j << ": " << near.message();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(CVxGraphicsPathTest, BuildingKeepsOneLeadingMoveToAndNoRepeatedPoints)
{
    CVxRefPtr<CVxGraphicsPath> implicit = newPath();
    implicit->lineTo({ 5, 5 });
    EXPECT_TRUE(hasElements(*implicit, { { VxPathMoveTo, { { 0, 0 } } }, { VxPathLineTo, { { 5, 5 } } } }));

    CVxRefPtr<CVxGraphicsPath> curves = newPath();
    curves->quadTo({ 1, 2 }, { 3, 4 });
    curves->cubicTo({ 3, 4 }, { 3, 4 }, { 3, 4 });
    EXPECT_TRUE(hasElements(*curves,
        { { VxPathMoveTo, { { 0, 0 } } }, { VxPathQuadTo, { { 1, 2 }, { 3, 4 } } },
            { VxPathCubicTo, { { 3, 4 }, { 3, 4 }, { 3, 4 } } } }));

    CVxRefPtr<CVxGraphicsPath> moves = newPath();
    moves->moveTo({ 1, 1 });
    moves->moveTo({ 2, 2 });
    moves->lineTo({ 2.000001f, 2 });
    EXPECT_TRUE(hasElements(*moves, { { VxPathMoveTo, { { 2, 2 } } } }));
    EXPECT_TRUE(moves->isEmpty());
    moves->lineTo({ 2.0001f, 2 });
    EXPECT_TRUE(hasElements(*moves, { { VxPathMoveTo, { { 2, 2 } } }, { VxPathLineTo, { { 2.0001f, 2 } } } }));
    EXPECT_FALSE(moves->isEmpty());
    // A new subpath after a line, then its point replaced.
    moves->moveTo({ 7, 7 });
    moves->moveTo({ 8, 8 });
    EXPECT_EQ(elementsOf(*moves).size(), 3u);
    EXPECT_TRUE(pointNear(moves->points().back(), { 8, 8 }, 0));
    EXPECT_TRUE(newPath()->isEmpty());
}

TEST(CVxGraphicsPathTest, QtPathsConvertBothWays)
{
    QPainterPath qt;
    qt.moveTo(1, 2);
    qt.lineTo(3, 4);
    qt.cubicTo(5, 6, 7, 8, 9, 10);
    qt.moveTo(20, 20);
    qt.lineTo(30, 20);
    const CVxRefPtr<CVxGraphicsPath> path = CVxGraphicsPath::fromQPainterPath(qt);
    EXPECT_TRUE(hasElements(*path,
        { { VxPathMoveTo, { { 1, 2 } } }, { VxPathLineTo, { { 3, 4 } } },
            { VxPathCubicTo, { { 5, 6 }, { 7, 8 }, { 9, 10 } } }, { VxPathMoveTo, { { 20, 20 } } },
            { VxPathLineTo, { { 30, 20 } } } }));
    EXPECT_TRUE(path->toQPainterPath() == qt);
    EXPECT_TRUE(CVxGraphicsPath::fromQPainterPath(QPainterPath())->isEmpty());

    CVxRefPtr<CVxGraphicsPath> quadratic = newPath();
    quadratic->moveTo({ 0, 0 });
    quadratic->quadTo({ 3, 6 }, { 6, 0 });
    const QPainterPath back = quadratic->toQPainterPath();
    // Qt keeps a quadratic as the cubic with the same points.
    ASSERT_EQ(back.elementCount(), 4);
    EXPECT_DOUBLE_EQ(back.elementAt(1).x, 2);
    EXPECT_DOUBLE_EQ(back.elementAt(1).y, 4);
    EXPECT_TRUE(newPath()->toQPainterPath().isEmpty());
}

std::string walk(const CVxGraphicsPath* path, std::int32_t closing)
{
    CVxGraphicsPathIterator iterator(path, closing);
    std::string out;
    CVxPointF p[4];
    for (;;) {
        const std::int32_t kind = iterator.next(p);
        out += std::to_string(kind);
        if (kind == VxIterDone)
            return out;
        const int count = kind == VxIterMoveTo ? 1 : kind + 1;
        out += "(";
        for (int i = 0; i < count; ++i)
            out += (i ? " " : "") + std::to_string(int(p[i].x)) + "," + std::to_string(int(p[i].y));
        out += ") ";
    }
}

TEST(CVxGraphicsPathTest, IteratorClosesEverySubpathThatIsNotClosed)
{
    const CVxRefPtr<CVxGraphicsPath> triangle = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    EXPECT_EQ(walk(triangle.get(), 1), "0(0,0) 1(0,0 10,0) 1(10,0 10,10) 1(10,10 0,0) 4");
    EXPECT_EQ(walk(triangle.get(), 0), "0(0,0) 1(0,0 10,0) 1(10,0 10,10) 4");
    // Calls past the end stay done.
    CVxGraphicsPathIterator done(triangle.get(), 1);
    CVxPointF p[4];
    while (done.next(p) != VxIterDone) { }
    EXPECT_EQ(done.next(p), VxIterDone);

    const CVxRefPtr<CVxGraphicsPath> closed = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 0 } });
    EXPECT_EQ(walk(closed.get(), 1), "0(0,0) 1(0,0 10,0) 1(10,0 10,10) 1(10,10 0,0) 4");

    CVxRefPtr<CVxGraphicsPath> two = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    two->moveTo({ 20, 20 });
    two->quadTo({ 30, 20 }, { 30, 30 });
    two->moveTo({ 50, 50 });
    EXPECT_EQ(walk(two.get(), 1),
        "0(0,0) 1(0,0 10,0) 1(10,0 10,10) 1(10,10 0,0) 0(20,20) 2(20,20 30,20 30,30) 1(30,30 20,20) 4");
    EXPECT_EQ(walk(two.get(), 0), "0(0,0) 1(0,0 10,0) 1(10,0 10,10) 0(20,20) 2(20,20 30,20 30,30) 4");

    CVxRefPtr<CVxGraphicsPath> cubic = newPath();
    cubic->moveTo({ 1, 1 });
    cubic->cubicTo({ 2, 2 }, { 3, 3 }, { 4, 5 });
    EXPECT_EQ(walk(cubic.get(), 1), "0(1,1) 3(1,1 2,2 3,3 4,5) 1(4,5 1,1) 4");

    CVxRefPtr<CVxGraphicsPath> lone = newPath();
    lone->moveTo({ 3, 3 });
    EXPECT_EQ(walk(lone.get(), 1), "4");
    EXPECT_EQ(walk(nullptr, 1), "4");
}

} // namespace

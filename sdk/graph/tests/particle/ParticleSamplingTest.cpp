/*
 * Checks the random draws behind particle emission: the generator itself, the direction and shape
 * samplers, and the cell list made from an image mask. The samplers advance a seed passed by
 * pointer, so comparing the seed afterwards shows how many numbers a call consumed. The seeds are
 * fixed, which makes the statistical checks repeatable. The mask tests write small images to a
 * temporary folder and load them through a path prefix.
 */
#include "ParticleTest.h"
#include "VxParticleRandom.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

class ParticleSamplingTest : public ParticleTest { };

// In the order left, top, right, bottom with y upward: a 40 by 40 square centred on (10, 0), which
// is where the constants 40, 20 and 10 below come from.
const SVxParticleRect kSamplingRect = { -10, 20, 30, -20 };

TEST_F(ParticleSamplingTest, RandomIsTheMinimalStandardGenerator)
{
    // State 1 steps to 16807, and the unit value maps states 1 to 2147483646 onto 0 to 1, hence
    // (16807 - 1) / 2147483645.
    std::uint32_t state = 1;
    EXPECT_FLOAT_EQ(ParticleRandom(&state), float(16806 / 2147483645.0));
    EXPECT_EQ(state, 16807u);
    // The 10000th state of the minimal standard generator from 1.
    state = 1;
    for (int i = 0; i < 10000; ++i)
        state = ParticleNextState(state);
    EXPECT_EQ(state, 1043618065u);
    EXPECT_EQ(ParticleUnit(2147483646u), 1.0f);
    EXPECT_EQ(ParticleUnit(1u), 0.0f);
}

TEST_F(ParticleSamplingTest, DirectionsDrawTwoNumbers)
{
    SVxParticleDirectionDesc angle;
    angle.angle = float(M_PI / 2);
    angle.magnitude = 10;
    std::uint32_t seed = 7;
    const auto up = angle.Sample(&seed);
    EXPECT_NEAR(up.first, 0, 1e-5);
    EXPECT_NEAR(up.second, 10, 1e-5);
    // Two numbers are consumed although neither angle nor magnitude varies here, so adding a
    // variation does not shift the later draws.
    EXPECT_EQ(seed, ParticleNextState(ParticleNextState(7)));

    SVxParticleDirectionDesc point;
    point.type = SVxParticleDirectionDesc::Point;
    point.x = 1;
    point.xVariation = 2;
    point.y = -1;
    seed = 7;
    const auto sampled = point.Sample(&seed);
    // The first number drawn belongs to x. With no variation y comes back as its base value.
    const float u = ParticleUnit(ParticleNextState(7));
    EXPECT_FLOAT_EQ(sampled.first, ParticleVary(1, 2, u));
    EXPECT_FLOAT_EQ(sampled.second, -1);
}

TEST_F(ParticleSamplingTest, ShapesStayOnTheirFigure)
{
    SVxParticleShapeDesc filled;
    SVxParticleShapeDesc outline;
    outline.fill = false;
    SVxParticleShapeDesc line;
    line.type = SVxParticleShapeDesc::Line;
    SVxParticleShapeDesc mirrored = line;
    mirrored.mirrored = true;
    SVxParticleShapeDesc ellipse;
    ellipse.type = SVxParticleShapeDesc::Ellipse;
    ellipse.fill = false;
    std::uint32_t seed = 12345;
    const SVxParticleRect& r = kSamplingRect;
    // Counts outline samples per side: bottom, right, top, left. The exact comparisons need the
    // sampler to return the side's own coordinate, not a rounded neighbour.
    int sides[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < 400; ++i) {
        const auto inside = filled.SamplePosition(r, &seed, CVxString());
        EXPECT_TRUE(inside.first >= r.left && inside.first <= r.right && inside.second >= r.bottom && inside.second <= r.top);
        const auto edge = outline.SamplePosition(r, &seed, CVxString());
        sides[0] += edge.second == r.bottom;
        sides[1] += edge.first == r.right;
        sides[2] += edge.second == r.top;
        sides[3] += edge.first == r.left;
        const auto rising = line.SamplePosition(r, &seed, CVxString());
        // On the diagonal the fraction of the width covered equals the fraction of the height.
        EXPECT_NEAR((rising.first - r.left) / 40, (rising.second - r.bottom) / 40, 1e-5);
        const auto falling = mirrored.SamplePosition(r, &seed, CVxString());
        EXPECT_NEAR((falling.first - r.left) / 40, (r.top - falling.second) / 40, 1e-5);
        const auto round = ellipse.SamplePosition(r, &seed, CVxString());
        // The ellipse equation with centre (10, 0) and both radii 20; points on the outline give
        // 1.
        EXPECT_NEAR(std::pow((round.first - 10) / 20, 2) + std::pow(round.second / 20, 2), 1, 1e-4);
    }
    // An even spread of 400 samples would put about 100 on each side, so 50 leaves ample room for
    // chance.
    for (int side : sides)
        EXPECT_GT(side, 50);
}

TEST_F(ParticleSamplingTest, MaskCellsComeFromTheSetPixelsOfTheFirstRectangle)
{
    QTemporaryDir folder;
    // The left half is opaque in the image's top half only: with y upward that is the upper rows.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, so the drawing is finished
    // before the image is saved.
    QPainter(&image).fillRect(0, 0, 4, 4, Qt::red);
    ASSERT_TRUE(image.save(folder.filePath("m.png")));
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(0);
    // Third column of the bottom row, as image rows count downward.
    grey.setPixel(2, 3, qRgb(255, 255, 255));
    ASSERT_TRUE(grey.save(folder.filePath("g.png")));
    const CVxString prefix = CVxString::fromUtf8(QDir(folder.path()).absolutePath().toUtf8() + "/");

    SVxParticleShapeDesc shape;
    shape.type = SVxParticleShapeDesc::Mask;
    shape.mask = CVxString("m.png");
    shape.LoadMask({ 0, 4, 4, 0 }, prefix);
    // Two image pixels fall on each cell, so the red quarter covers columns 0 and 1 of the upper
    // rows 2 and 3. Lower rows are listed first.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = { { 0, 2 }, { 1, 2 }, { 0, 3 }, { 1, 3 } };
    EXPECT_EQ(shape.maskPoints, expected);
    std::uint32_t seed = 99;
    // Cells are offsets from the left and bottom edges: cell (0, 2) lands at x = 100, y = 12.
    const auto point = shape.SamplePosition({ 100, 14, 104, 10 }, &seed, prefix);
    EXPECT_TRUE(point.first == 100 || point.first == 101) << "cells of the first rectangle";
    EXPECT_GE(point.second, 12);

    SVxParticleShapeDesc single = shape;
    // The copy carries the loaded flag of m.png with it, so the flag is cleared before g.png is
    // loaded.
    single.maskLoaded = false;
    single.mask = CVxString("g.png");
    single.LoadMask({ 0, 2, 2, 0 }, prefix);
    // Pixel (2, 3) of 4 x 4 falls in the right column and bottom row of 2 x 2. This image has no
    // alpha channel, so brightness sets the cell.
    const std::vector<std::pair<std::int32_t, std::int32_t>> corner = { { 1, 0 } };
    EXPECT_EQ(single.maskPoints, corner);
}

TEST_F(ParticleSamplingTest, AMaskThatFailsOrIsTooLargeGivesTheCorner)
{
    SVxParticleShapeDesc missing;
    missing.type = SVxParticleShapeDesc::Mask;
    missing.mask = CVxString("none.png");
    std::uint32_t seed = 5;
    const auto corner = missing.SamplePosition(kSamplingRect, &seed, CVxString("/nonexistent/"));
    EXPECT_EQ(corner.first, kSamplingRect.left);
    EXPECT_EQ(corner.second, kSamplingRect.bottom);
    // The failure path draws no random number.
    EXPECT_EQ(seed, 5u);
    EXPECT_NE(TakeLogged().find("Failed to load mask image none.png"), std::string::npos);

    SVxParticleShapeDesc huge = missing;
    huge.maskLoaded = false;
    huge.mask = CVxString("huge.png");
    // The width, 6e38, exceeds the largest float, so a size computed in float is infinite.
    huge.LoadMask({ -3e38f, 3e38f, 3e38f, -3e38f }, CVxString("/nonexistent/"));
    EXPECT_TRUE(huge.maskPoints.empty());
    EXPECT_NE(TakeLogged().find("Failed to load mask image huge.png"), std::string::npos);
}

} // namespace

// "face mesh internal" on llvmpipe over a Qt-drawn face: the eye-size description at full strength
// widens the eye rings as a CPU warp of the same grid does, and a render that cannot place the face
// copies its input and fails. The grid's size follows the eye distance.
#include "CVxFaceMeshGrid.h"
#include "CVxFaceMeshModel.h"
#include "FrontalFace.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxFaceMeshPlacement_p.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kSide = 256;
// Landmark units to pixels: pupils 64 pixels apart around the frame's centre.
constexpr float kScale = 80;
// Centre of the drawn eye rings in landmark units: 0.425 * 80 = 34 pixels to either side of the
// middle and 0.3 * 80 = 24 above it, so columns 94 and 162 on row 104.
constexpr float kEyeX = 0.425f;
constexpr float kEyeY = 0.3f;
constexpr float kRingRadius = 14;

// Detection coordinates (y down) of the frontal face on a kSide square.
std::vector<float> facePairs()
{
    std::vector<float> pairs;
    for (const auto& point : kFrontalFace) {
        pairs.push_back(kSide / 2 + kScale * point[0]);
        // The landmarks have y up and a detection has y down, hence the minus sign.
        pairs.push_back(kSide / 2 - kScale * point[1]);
    }
    return pairs;
}

// A light face on a dark ground with two black rings as eyes. On the row through the eyes the red
// channel falls from about 0.9 on the skin to 0 on the ring, which is the step that ringEdge()
// looks for.
SCpuImage drawnFace()
{
    QImage image(kSide, kSide, QImage::Format_RGBA8888);
    image.fill(QColor(40, 60, 90));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 190, 160));
    painter.drawEllipse(QPointF(kSide / 2, kSide / 2), kScale, kScale * 1.1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 3));
    for (const float side : { -1.0f, 1.0f })
        painter.drawEllipse(QPointF(kSide / 2 + side * kScale * kEyeX, kSide / 2 - kScale * kEyeY), kRingRadius, kRingRadius);
    // Painting is closed before the pixels are read back from the image.
    painter.end();
    return SCpuImage::Generate(kSide, kSide, [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return RgbaF { float(c.red()) / 255, float(c.green()) / 255, float(c.blue()) / 255, 1.0f };
    });
}

// The vertex stage's displacement of a grid point at pixel position pos (y up).
std::array<double, 2> warpedVertex(const CVxFaceMeshModel& model, double eye, double x, double y, bool locked)
{
    const CVxVector3D centre = model.centroid();
    const double r = std::hypot(x - centre.x, y - centre.y);
    // The displacement reaches two eye distances from the centre of the mesh, 128 pixels for an
    // eye distance of 64. Locked points keep their place at any distance.
    if (locked || r > 2 * eye)
        return { x, y };
    double total = 0;
    double sumX = 0;
    double sumY = 0;
    for (int i = 0; i < model.pointCount(); ++i) {
        // The two pupils only measure the eye distance and give no weight to the warp.
        if (i == 104 || i == 105)
            continue;
        const CVxVector3D p = model.pointPosition(i);
        // The points of the outline (0 to 32) and the derived ones (106 to 118) reach a whole eye
        // distance, the others half: 64 against 32 pixels here.
        const double reach = (i < 33 || i > 105) ? eye : 0.5 * eye;
        double u = std::hypot(x - p.x, y - p.y) / reach;
        // Beyond 0.95 the distance is bent so that it approaches 1 without passing it: 0.95 stays
        // 0.95, and 1 becomes about 0.982. Unbent, 1 - u would turn negative, and its even power
        // would make the weight of far points grow again.
        if (u > 0.95)
            u = 1 - std::exp((0.95 - u) / 0.05) * 0.05;
        // Falls from about 1 at the point itself to nearly 0 at its reach. The added 0.001 keeps
        // the total above 0 where no point is near, so the division below is defined.
        const double w = std::pow(1 - u, 8) * (32 * u * u * u + 25 * u * u + 8 * u + 1) + 0.001;
        sumX += model.pointOffset(i).x * w;
        sumY += model.pointOffset(i).y * w;
        total += w;
    }
    // Full displacement up to 1.5 eye distances, then a straight fall to 0 at 2, which avoids a
    // jump at the limit tested above. With an eye distance of 64 and r = 112 the factor is (128 -
    // 112) / 32 = 0.5.
    double fade = r > 1.5 * eye ? (2 * eye - r) / (0.5 * eye) : 1.0;
    // The weighted mean of the offsets, which are given in eye distances: a mean of 0.1 moves the
    // vertex by 6.4 pixels when the eyes are 64 apart.
    return { x + sumX * eye / total * fade, y + sumY * eye / total * fade };
}

// The picture drawn through the warped grid: every pixel centre inside a warped triangle takes the
// picture at the triangle's interpolated texture coordinate.
SCpuImage cpuWarp(const SCpuImage& picture, const CVxFaceMeshModel& model, double eye, int cells)
{
    CVxFaceMeshGrid grid;
    grid.build(cells);
    std::vector<std::array<double, 2>> moved;
    // Grid coordinates run from 0 to 1 and are brought to pixels first. Vertices marked as border
    // are passed as locked, so the edge of the picture stays in place.
    for (const CVxFaceMeshGrid::SVertex& v : grid.vertices())
        moved.push_back(warpedVertex(model, eye, v.x * kSide, v.y * kSide, v.border > 0));
    // Starts as the unwarped picture, so a pixel that no triangle covers keeps its colour.
    SCpuImage out = picture;
    const std::vector<std::uint16_t>& triangles = grid.listData(0);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::size_t k[3] = { triangles[t], triangles[t + 1], triangles[t + 2] };
        const auto& a = moved[k[0]];
        const auto& b = moved[k[1]];
        const auto& c = moved[k[2]];
        const double area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        // A collapsed triangle covers no pixel, and its area is a divisor below.
        if (std::fabs(area) < 1e-12)
            continue;
        // Only the pixels around the triangle are tried, limited to the picture because moved
        // vertices may lie outside it.
        const int x0 = std::max(0, int(std::floor(std::min({ a[0], b[0], c[0] }))));
        const int x1 = std::min(kSide - 1, int(std::ceil(std::max({ a[0], b[0], c[0] }))));
        const int y0 = std::max(0, int(std::floor(std::min({ a[1], b[1], c[1] }))));
        const int y1 = std::min(kSide - 1, int(std::ceil(std::max({ a[1], b[1], c[1] }))));
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                const double x = px + 0.5;
                const double y = py + 0.5;
                // Shares of the corners b and c in this pixel, with a taking the rest. Dividing by
                // the signed area makes them positive inside the triangle for either direction of
                // turning.
                const double l1 = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / area;
                const double l2 = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / area;
                const double l0 = 1 - l1 - l2;
                // Pixels exactly on a side are kept. Two neighbours may both write such a pixel,
                // and the later one stays.
                if (l0 < 0 || l1 < 0 || l2 < 0)
                    continue;
                const auto& va = grid.vertices()[k[0]];
                const auto& vb = grid.vertices()[k[1]];
                const auto& vc = grid.vertices()[k[2]];
                // The unmoved grid coordinates of the corners are blended here. The corners have
                // moved but still carry their old place in the picture, and that is what stretches
                // it.
                const double u = l0 * va.x + l1 * vb.x + l2 * vc.x;
                const double v = l0 * va.y + l1 * vb.y + l2 * vc.y;
                // y up on the frame, rows from the top in the picture.
                out.at(px, kSide - 1 - py) = picture.Bilinear(float(u), float(1 - v));
            }
        }
    }
    return out;
}

// The first ring pixel from the eye's centre outward along its row.
int ringEdge(const SCpuImage& image, float side)
{
    const int row = int(kSide / 2 - kScale * kEyeY);
    const int centre = int(kSide / 2 + side * kScale * kEyeX);
    // Steps away from the middle of the face, to the left for side -1. A wider ring gives a larger
    // count, and -1 means that no dark pixel lies within 40 steps.
    for (int step = 0; step < 40; ++step) {
        const int x = centre + int(side) * step;
        if (image.at(x, row)[0] < 0.3f)
            return step;
    }
    return -1;
}

// Keeps one effect, its settings and its context for all the renders of a test, so a later render
// in the same test runs on what the earlier ones left in the context.
class CVxFaceMeshTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        picture = drawnFace();
        effect = CreateEffect("face mesh internal");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
        SetEyeSize(settings.get());
    }
    void TearDown() override
    {
        // The context, the settings and the effect are released in this order and before the base
        // class ends the environment they were created in.
        context.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // Slot 0 at full strength on the drawn face, detected on a frame of the same size.
    // The settings take the first landmark array they are given.
    static void SetEyeSize(IVxEffectSettings* to, const std::vector<float>& pairs = facePairs())
    {
        to->SetStringParam(800, "Internal");
        to->SetFloatParam(1140, 1.0);
        // Parameters 900 and 1000 are the width and height of the image the landmarks were
        // detected on. Equal to the frame here, they leave the positions unscaled.
        to->SetIntParam(900, kSide);
        to->SetIntParam(1000, kSide);
        to->SetFloatArrayParam(-1000, pairs.data(), std::uint32_t(pairs.size()));
    }

    SCpuImage Render(VxResult expected, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoFrame> input = halfFloat ? HalfFloatFrameOf(picture) : FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(effect.get(), { input.get() }, settings.get(), &result, context.get());
        // A render that is expected to fail is still read back, since the tests compare its output
        // with the input.
        EXPECT_EQ(result, expected);
        return output ? Read(output.get()) : SCpuImage();
    }

    SCpuImage picture;
    VxResult result = VxResultSuccess;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
};

} // namespace

TEST(CVxFaceMeshGridCellsTest, FollowTheEyeDistanceInStepsOfTwenty)
{
    // More cells for closer eyes: on a 1920 x 1080 frame, 50, 100 and 500 pixels give 200, 180 and
    // 40. A tiny positive distance still gives 200. Zero, negative, infinite or undefined
    // distances give 0, which means no grid.
    const struct {
        float eye;
        std::uint32_t width;
        std::uint32_t height;
        int cells;
    } cases[] = {
        { 100, 1920, 1080, 180 },
        { 50, 1920, 1080, 200 },
        { 500, 1920, 1080, 40 },
        { 64, 256, 256, 40 },
        { 10, 1080, 1920, 200 },
        { 1e-30f, 1920, 1080, 200 },
        { 0, 1920, 1080, 0 },
        { -1, 1920, 1080, 0 },
        { std::nanf(""), 1920, 1080, 0 },
        { INFINITY, 1920, 1080, 0 },
    };
    for (const auto& row : cases)
        EXPECT_EQ(VxFaceMeshGridCells(row.eye, row.width, row.height), row.cells) << row.eye;
}

TEST(CVxFaceMeshPlacementTest, CentresTheDetectionImageScaledToFitAndTurnsItUpright)
{
    CVxFaceMeshModel model;
    // A 100 x 50 detection image on a 400 x 400 frame: scale 4, centred.
    std::vector<float> pairs(2 * 200, 0.0f);
    // Scaled by 4, the detection image fills the width and 200 of the 400 rows, which leaves 100
    // rows free above and below. Its centre (50, 25) lands on (200, 200). Its corner (0, 0) lies
    // 100 rows from the top, which is y = 300 counted upwards.
    pairs[0] = 50;
    pairs[1] = 25;
    pairs[2] = 0;
    pairs[3] = 0;
    pairs[2 * 118] = 75;
    pairs[2 * 118 + 1] = 50;
    ASSERT_TRUE(VxPlaceFaceMeshPoints(&model, pairs, 100, 50, 400, 400));
    EXPECT_FLOAT_EQ(model.pointPosition(0).x, 200);
    EXPECT_FLOAT_EQ(model.pointPosition(0).y, 200);
    EXPECT_FLOAT_EQ(model.pointPosition(1).x, 0);
    EXPECT_FLOAT_EQ(model.pointPosition(1).y, 300);
    // Pairs past the mesh's points are not read; the last point takes the last pair it has.
    EXPECT_FLOAT_EQ(model.pointPosition(118).x, 300);
    EXPECT_FLOAT_EQ(model.pointPosition(118).y, 100);
    // A detection size of zero or less gives no scale, so the placement reports failure.
    for (const auto& size : { std::array<float, 2> { 0, 50 }, { 100, 0 }, { -1, 50 } })
        EXPECT_FALSE(VxPlaceFaceMeshPoints(&model, pairs, size[0], size[1], 400, 400));
}

TEST_F(CVxFaceMeshTest, EyeSizeWidensTheEyeRingsAsACpuWarpOfTheGrid)
{
    const SCpuImage warped = Render(VxResultSuccess);
    ASSERT_EQ(warped.width, kSide);

    CVxFaceMeshModel model;
    // Repeats on the CPU what the effect has to do: place the landmarks, add the offsets at
    // strength 1, measure the pupils' distance and warp a grid with the same number of cells.
    // Another cell count would blend the displacement differently between the vertices.
    ASSERT_TRUE(VxPlaceFaceMeshPoints(&model, facePairs(), kSide, kSide, kSide, kSide));
    model.addWeighted(CVxFaceMeshModel::loadFile(":/internal/eyeSize.xml").get(), 1.0f);
    const CVxVector3D between = model.pointPosition(105) - model.pointPosition(104);
    const double eye = std::hypot(between.x, between.y);
    const SCpuImage reference = cpuWarp(picture, model, eye, VxFaceMeshGridCells(float(eye), kSide, kSide));

    for (const float side : { -1.0f, 1.0f }) {
        const int before = ringEdge(picture, side);
        ASSERT_GT(before, 0);
        // The render has to widen the ring by at least two pixels. The next check ties the amount
        // to the reference, give or take one pixel.
        EXPECT_GE(ringEdge(warped, side), before + 2) << side;
        EXPECT_NEAR(ringEdge(warped, side), ringEdge(reference, side), 1) << side;
    }
    EXPECT_GT(ShareOfPixelsNear(warped, reference, 8.0f / 255), 0.99f);
    // An effect that only copied its input would have every pixel near the picture and fail here.
    EXPECT_LT(ShareOfPixelsNear(warped, picture, 2.0f / 255), 0.99f);
}

TEST_F(CVxFaceMeshTest, OffsetsTurnWithTheHeadOnBothTargetFormats)
{
    const SCpuImage widened = Render(VxResultSuccess);
    // The same picture goes through a half-float frame and has to look the same within two steps
    // of 8 bits.
    EXPECT_TRUE(ImagesNear(Render(VxResultSuccess, true), widened, 2.0f / 255));
    // Rolled half a turn, the offsets point the other way: the eyes narrow as at strength -1.
    settings->SetFloatParam(600, 180.0);
    const SCpuImage rolled = Render(VxResultSuccess);
    // The roll is taken back first, so that the next render differs from the first one by its
    // strength alone.
    settings->SetFloatParam(600, 0.0);
    settings->SetFloatParam(1140, -1.0);
    const SCpuImage narrowed = Render(VxResultSuccess);
    // Half a turn changes (x, y) into (-x, -y), which is also what a strength of -1 does.
    EXPECT_TRUE(ImagesNear(rolled, narrowed, 2.0f / 255));
    for (const float side : { -1.0f, 1.0f })
        EXPECT_LE(ringEdge(narrowed, side), ringEdge(picture, side) - 2) << side;
}

TEST_F(CVxFaceMeshTest, CopiesItsInputAndFailsWhenTheFaceCannotBePlaced)
{
    std::vector<float> samePupils = facePairs();
    // Both coordinates of point 105 are taken from point 104, so the eye distance is 0 and the
    // grid gets no cells.
    samePupils[2 * 105] = samePupils[2 * 104];
    samePupils[2 * 105 + 1] = samePupils[2 * 104 + 1];
    const struct {
        const char* name;
        std::vector<float> pairs;
        int detectWidth;
        int detectHeight;
    } cases[] = {
        { "no detection width", facePairs(), 0, kSide },
        { "no detection height", facePairs(), kSide, 0 },
        { "pupils on one point", samePupils, kSide, kSide },
    };
    for (const auto& row : cases) {
        // A fresh effect: the eye distance is measured on its first render.
        effect = CreateEffect("face mesh internal");
        settings = CreateSettings(effect.get());
        SetEyeSize(settings.get(), row.pairs);
        settings->SetIntParam(900, row.detectWidth);
        settings->SetIntParam(1000, row.detectHeight);
        // The failure is reported through the result, while the output still shows the input
        // picture.
        EXPECT_TRUE(ImagesNear(Render(VxResultFailure), picture, 1.0f / 255)) << row.name;
    }
    // A use type that names nothing is no pass-through: the render finds no description.
    settings = CreateSettings(effect.get());
    SetEyeSize(settings.get());
    settings->SetStringParam(800, "internal");
    EXPECT_TRUE(ImagesNear(Render(VxResultFailure), picture, 1.0f / 255));
}

TEST_F(CVxFaceMeshTest, CopiesItsInputAndFailsForADescriptionOutsideItsFolder)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    std::filesystem::create_directory(folder / "pkg");
    // Both files hold the same valid description, so only the way a path leads to them can make a
    // row fail.
    for (const char* name : { "outside.xml", "pkg/inside.xml" })
        std::ofstream(folder / name)
            << "<faceMesh><controlPoint id='52' offsetX='0.5' offsetY='0' offsetZ='0'/></faceMesh>";
    std::filesystem::create_symlink(folder / "outside.xml", folder / "pkg/leaving.xml");
    const struct {
        std::string path;
        VxResult expected;
    } cases[] = {
        { (folder / "pkg/inside.xml").string(), VxResultSuccess },
        { "../outside.xml", VxResultFailure },
        { (folder / "pkg/../outside.xml").string(), VxResultFailure },
        { (folder / "pkg/leaving.xml").string(), VxResultFailure },
    };
    // Replaces the "Internal" set by the fixture; from here on the path in parameter 100 decides
    // what is drawn.
    settings->SetStringParam(800, "External");
    for (const auto& row : cases) {
        settings->SetStringParam(100, row.path.c_str());
        const SCpuImage drawn = Render(row.expected);
        // Tests both directions: a refused path leaves the picture as it was, and the accepted one
        // has to change it visibly.
        EXPECT_EQ(ImagesNear(drawn, picture, 1.0f / 255), row.expected == VxResultFailure) << row.path;
    }
}

TEST_F(CVxFaceMeshTest, PassesThroughSettingsThatMoveNothing)
{
    // Each use type looks only at its own source: "Internal" at the strengths, "External" at the
    // path, "Test" at the text. An empty use type always passes here, while an unknown one does
    // not. Strengths as small as 1e-13 count as zero.
    const struct {
        const char* use;
        double strength;
        const char* path;
        const char* text;
        bool passes;
    } cases[] = {
        { "Internal", 1.0, "", "", false },
        { "Internal", 0.0, "", "", true },
        { "Internal", -1e-13, "", "", true },
        { "internal", 1.0, "", "", false },
        { "", 1.0, "a.xml", "<faceMesh/>", true },
        { "External", 0.0, "", "<faceMesh/>", true },
        { "External", 0.0, "a.xml", "", false },
        { "Test", 0.0, "a.xml", "", true },
        { "Test", 0.0, "", "<faceMesh/>", false },
    };
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    IVxVideoFrame* inputs[] = { input.get() };
    for (const auto& row : cases) {
        settings->SetStringParam(800, row.use);
        settings->SetFloatParam(1140, row.strength);
        settings->SetStringParam(100, row.path);
        settings->SetStringParam(200, row.text);
        // 7 is a marker. Passing through sets it to 0, the input to hand on; otherwise it has to
        // stay untouched.
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), context.get(), 0, &index), row.passes)
            << row.use << " " << row.strength << " " << row.path << " " << row.text;
        EXPECT_EQ(index, row.passes ? 0u : 7u);
    }
}

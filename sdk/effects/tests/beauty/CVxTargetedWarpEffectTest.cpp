// "specific warp" on llvmpipe over a Qt-drawn grid: the eye-size lenses and a pushing custom
// description match CPU references of the two shader formulas (the lens per pixel, the pushed grid
// rasterised), both together chain through an intermediate frame, the frame's border never moves,
// and the effect passes its input on when nothing can change it. Faces come from arrays or, through
// a stand-in face model, from a fitted face set. Pictures are saved.
#include "CTemporaryFolder.h"
#include "CVxFxArbitraryDataFaceModel2DSet.h"
#include "GpuEffectTest.h"
#include "IVxFaceModelFitter.h"
#include "IVxVideoFrame.h"
#include "IVxWarpEffectContext.h"
#include "CVxMessageLogger.h"
#include "VxSaveTestPicture.h"

#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

constexpr int kWarpSide = 128;
constexpr std::int32_t kFaceWidthSlotBit = 8;
constexpr float kEyeY = 0.1f;
constexpr float kEyeX = 0.3f;

// The gradient under the lines changes with every column and row, so a shift shows between the
// lines as well. Its channels stay between 40 and 200, away from both ends of the 8-bit range.
SCpuImage gridPicture()
{
    QImage image(kWarpSide, kWarpSide, QImage::Format_RGBA8888);
    for (int y = 0; y < kWarpSide; ++y) {
        for (int x = 0; x < kWarpSide; ++x)
            image.setPixelColor(x, y, QColor(40 + x, 60 + y, 200 - x));
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    for (int i = 6; i < kWarpSide; i += 10) {
        painter.drawLine(QPointF(i, 0), QPointF(i, kWarpSide));
        painter.drawLine(QPointF(0, i), QPointF(kWarpSide, i));
    }
    // Ends the drawing before the pixels are read back from the image.
    painter.end();
    return SCpuImage::Generate(kWarpSide, kWarpSide, [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return RgbaF { float(c.red()) / 255, float(c.green()) / 255, float(c.blue()) / 255, 1.0f };
    });
}

// 106 landmarks in device coordinates (the identity is the face's matrix): eyes at (-0.3, 0.1) and
// (0.3, 0.1), eye distance 0.6.
std::vector<float> faceLandmarks()
{
    // Three floats for each of the 106 landmarks, so landmark 74 starts at float 222 and landmark
    // 77 at float 231. The rest stay at the origin, as the tests place points on these two only.
    std::vector<float> landmarks(318, 0.0f);
    landmarks[3 * 74] = -kEyeX;
    landmarks[3 * 74 + 1] = kEyeY;
    landmarks[3 * 77] = kEyeX;
    landmarks[3 * 77 + 1] = kEyeY;
    return landmarks;
}

// A point of the lists the shaders take: position, coefficients and (radius, ratio, rotation).
struct SReferencePoint {
    float x;
    float y;
    // A lens uses all four as the coefficients of its zoom curve; a push uses only the first two,
    // as its displacement in x and y.
    std::array<float, 4> k;
    std::array<float, 3> ellipse;
};

// Turns the point back by the ellipse's rotation about its centre and stretches y by the ratio, so
// that comparing the result with the radius tests for the ellipse. A radius of 0.24 with a ratio
// of 1.5 reaches 0.24 sideways but only 0.16 up and down.
float ellipseDistance(float vx, float vy, float cx, float cy, const std::array<float, 3>& e)
{
    const float a = -e[2];
    const float dx = vx - cx;
    const float dy = vy - cy;
    const float qx = dx * std::cos(a) - dy * std::sin(a) + cx;
    const float qy = dx * std::sin(a) + dy * std::cos(a) + cy;
    return std::hypot(qx - cx, qy * e[1] - cy * e[1]);
}

// The zoom stage per pixel, lenses in device coordinates (radius too), the picture stored top-down.
SCpuImage lensReference(const SCpuImage& source, const std::vector<SReferencePoint>& lenses)
{
    return SCpuImage::Generate(source.width, source.height, [&](int px, int py) {
        const float u = (float(px) + 0.5f) / float(source.width);
        const float v = (float(py) + 0.5f) / float(source.height);
        float sumX = 0;
        float sumY = 0;
        for (const SReferencePoint& lens : lenses) {
            const float cx = (lens.x + 1) * 0.5f;
            // Device y points up and the picture's rows run down, so y is flipped here and the
            // rotation changes its sign below. The radius is halved because device coordinates
            // span 2 where texture coordinates span 1; the ratio has no unit and stays.
            const float cy = 1 - (lens.y + 1) * 0.5f;
            const std::array<float, 3> e { lens.ellipse[0] * 0.5f, lens.ellipse[1], -lens.ellipse[2] };
            const float dis = ellipseDistance(u, v, cx, cy, e);
            // Outside the radius a lens moves nothing. The centre is left out because s / dis
            // would divide by zero there, and it does not move in any case.
            if (dis >= e[0] || dis <= 0)
                continue;
            // The coefficients are given for a radius of 1. Those that stand for lengths grow with
            // the radius, while K[2] is a pure factor and stays.
            const float K[4] = { lens.k[0] * e[0], lens.k[1] * e[0], lens.k[2], lens.k[3] * e[0] };
            float s;
            // s is the distance from the centre at which the source is read. The inner part is an
            // even zoom by K[2]; the outer part bends back to meet the unchanged picture at the
            // rim, with one curve for enlarging and its inverse form for shrinking.
            if (dis < K[3])
                s = dis / K[2];
            else if (K[2] > 1)
                s = dis * dis / K[0] + K[1];
            else
                s = std::sqrt((dis - K[1]) * K[0]);
            // Each lens measures from the pixel's original place and the shifts are added, so the
            // order of the lenses does not matter and the source is sampled only once.
            sumX += (u - cx) * (s / dis - 1);
            sumY += (v - cy) * (s / dis - 1);
        }
        return source.Bilinear(u + sumX, v + sumY);
    });
}

// The distortion stage: the 201 x 201 grid pushed per vertex, then rasterised at pixel centres with
// the source sampled at the interpolated texture coordinates.
SCpuImage meshReference(const SCpuImage& source, const std::vector<SReferencePoint>& pushes)
{
    // 200 steps of 0.005 span the texture from 0 to 1, with v counted from the bottom.
    constexpr int side = 201;
    struct SVertex {
        float x;
        float y;
        float u;
        float v;
    };
    std::vector<SVertex> vertices;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const float u = float(j) * 0.005f;
            const float v = float(i) * 0.005f;
            float px = u * 2 - 1;
            float py = v * 2 - 1;
            float sumX = 0;
            float sumY = 0;
            for (const SReferencePoint& push : pushes) {
                // Unlike the lenses, the pushes are measured in device coordinates, so radius and
                // centre are used as given.
                const float dis = ellipseDistance(px, py, push.x, push.y, push.ellipse);
                const float r2 = push.ellipse[0] * push.ellipse[0];
                const float w = r2 - dis * dis;
                // The weight is largest at the centre, where it is (r2 / (2 * r2)) squared, or
                // 0.25, and falls to 0 at the rim. A push of 0.12 therefore moves its centre by
                // 0.03, about 1.9 pixels of 128. The lower limit in the divisor is separate from
                // the one above it, so a point outside gets exactly 0.
                float f = std::max(0.0f, w) / (std::max(0.001f, w) + r2);
                f *= f;
                sumX += push.k[0] * f;
                sumY += push.k[1] * f;
            }
            // Fades the sideways shift out over the last 0.05 before the left and right edges, and
            // the vertical one before the top and bottom. Vertices on an edge thus cannot leave
            // it, and the mesh keeps covering the whole picture.
            sumX *= GlslSmoothStep(0, 0.05f, 1 - std::fabs(u * 2 - 1));
            sumY *= GlslSmoothStep(0, 0.05f, 1 - std::fabs(v * 2 - 1));
            px += sumX;
            py += sumY;
            // To output pixels (rows from the top) and to the picture's own top-down coordinates.
            vertices.push_back({ (px + 1) * 0.5f * float(source.width), (1 - (py + 1) * 0.5f) * float(source.height),
                u, 1 - v });
        }
    }
    // Begins as transparent black, so a pixel that no triangle covers would stand out in a
    // comparison.
    SCpuImage out(source.width, source.height, { 0, 0, 0, 0 });
    const auto fill = [&](const SVertex& a, const SVertex& b, const SVertex& c) {
        // Twice the signed area. Dividing the weights by it cancels the sign, so triangles of
        // either winding are filled.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // A triangle squeezed to a line covers nothing, and its weights would divide by zero.
        if (area == 0)
            return;
        // The bounding box is cut to the picture, which keeps out.at within range even for
        // vertices pushed outside.
        const int x0 = std::max(0, int(std::floor(std::min({ a.x, b.x, c.x }))));
        const int x1 = std::min(source.width - 1, int(std::ceil(std::max({ a.x, b.x, c.x }))));
        const int y0 = std::max(0, int(std::floor(std::min({ a.y, b.y, c.y }))));
        const int y1 = std::min(source.height - 1, int(std::ceil(std::max({ a.y, b.y, c.y }))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float sx = float(x) + 0.5f;
                const float sy = float(y) + 0.5f;
                const float wa = ((b.x - sx) * (c.y - sy) - (c.x - sx) * (b.y - sy)) / area;
                const float wb = ((c.x - sx) * (a.y - sy) - (a.x - sx) * (c.y - sy)) / area;
                const float wc = 1 - wa - wb;
                // The small slack lets a pixel centre on a shared edge count for both triangles
                // instead of being lost to rounding. The later one overwrites the earlier with
                // practically the same colour.
                if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f)
                    continue;
                out.at(x, y) = source.Bilinear(wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v);
            }
        }
    };
    // Each of the 200 x 200 cells is split along the same diagonal, from k + 1 to k + side, so
    // neighbouring triangles share whole edges and leave no gaps.
    for (int r = 0; r < side - 1; ++r) {
        for (int c = 0; c < side - 1; ++c) {
            const int k = r * side + c;
            fill(vertices[std::size_t(k)], vertices[std::size_t(k + side)], vertices[std::size_t(k + 1)]);
            fill(vertices[std::size_t(k + 1)], vertices[std::size_t(k + side)], vertices[std::size_t(k + side + 1)]);
        }
    }
    return out;
}

// The eye-size lenses at strength 1 on this face: radius 0.4 x 0.6, ratio 1.5.
std::vector<SReferencePoint> eyeLenses()
{
    // The inner zoom ends at 0.75 of the radius, where both parts of the curve read the source at
    // 0.7: 0.75 / 1.071429, and 0.5625 / 1.458333 + 0.314286. At the rim the outer part gives 1,
    // so the lens joins the picture without a step.
    const std::array<float, 4> k { 1.458333f, 0.314286f, 1.071429f, 0.75f };
    return { { -kEyeX, kEyeY, k, { 0.24f, 1.5f, 0 } }, { kEyeX, kEyeY, k, { 0.24f, 1.5f, 0 } } };
}

// The custom description's push: (0.2, 0) eye distances from the right eye within 0.5 of them.
std::vector<SReferencePoint> rightEyePush()
{
    // In device units the push is 0.2 x 0.6 = 0.12 and its radius 0.5 x 0.6 = 0.3. These have to
    // change together with the description that UseCustomPush writes.
    return { { kEyeX, kEyeY, { 0.12f, 0, 0, 0 }, { 0.3f, 1, 0 } } };
}

::testing::AssertionResult borderUnchanged(const SCpuImage& picture, const SCpuImage& source)
{
    // One index walks all four edges, so this holds for square pictures such as the 128 x 128
    // grid. The limit of 1.5 / 255 lets one 8-bit step pass but not two.
    for (int i = 0; i < picture.width; ++i) {
        for (const int y : { 0, picture.height - 1 }) {
            if (::testing::AssertionResult near = PixelNear(picture.at(i, y), source.at(i, y), 1.5f / 255); !near)
                return near << " at (" << i << ", " << y << ")";
        }
        for (const int x : { 0, picture.width - 1 }) {
            if (::testing::AssertionResult near = PixelNear(picture.at(x, i), source.at(x, i), 1.5f / 255); !near)
                return near << " at (" << x << ", " << i << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class CVxSpecificWarpEffectTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("specific warp");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
        picture = gridPicture();
        // With the identity as the face's matrix, the landmarks are used as device coordinates,
        // which is what eyeLenses and rightEyePush count on.
        const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        settings->SetFloatArrayParam(-100, identity, 16);
        const std::vector<float> landmarks = faceLandmarks();
        settings->SetFloatArrayParam(-110, landmarks.data(), std::uint32_t(landmarks.size()));
        // At 2 the faces come from the two arrays above; the fitted-faces fixture below sets 1 to
        // have them read from its face set. No warp strength is set here, so the effect starts out
        // with nothing to do.
        settings->SetIntParam(110, 2);
        settings->SetIntParam(120, 4);
    }
    void TearDown() override
    {
        // Context and settings go before the effect that made them, and all of them before the
        // base fixture.
        context.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // Reports a failed render with EXPECT because ASSERT needs a function without a return value.
    // An empty picture is returned when there is no output, so the reading is never tried on a
    // null frame.
    SCpuImage Render(ETestRows rows = ETestRows::Uploaded, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoFrame> input = halfFloat ? HalfFloatFrameOf(picture, rows) : FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderOnUnion(effect.get(), { input.get() }, settings.get(), context.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()) : SCpuImage();
    }

    // Replaces the face-width warp by a description of one push on the right eye.
    void UseCustomPush()
    {
        // The landmark 77 is the right eye. Lengths in the description are in eye distances, not
        // in device units.
        const CVxString path = folder.makeFile("push.xml",
            "<warp landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" trans=\"(0.2,0,0)\" "
            "ellipse=\"(0.5,1,0)\"/></warp>");
        settings->SetIntParam(330, 2147483647);
        settings->SetStringParam(500, path);
        settings->SetFloatParam(160, 1.0);
    }

    bool PassesThrough()
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        IVxVideoFrame* inputs[] = { input.get() };
        // Starts at 7, so the check holds only if the effect itself sets the index to 0.
        std::uint32_t index = 7;
        const bool through = effect->IsPassThrough(inputs, 1, settings.get(), context.get(), 0, &index);
        return through && index == 0;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    SCpuImage picture;
    CTemporaryFolder folder;
};

} // namespace

TEST_F(CVxSpecificWarpEffectTest, PassesItsInputOnWhenNothingCanChangeIt)
{
    EXPECT_TRUE(PassesThrough());
    settings->SetFloatParam(140, 1.0);
    EXPECT_FALSE(PassesThrough());
    // Each of the three switches is turned off alone with the strength left at 1, and put back
    // before the next, so each proves to be enough by itself.
    settings->SetBooleanParam(130, false);
    EXPECT_TRUE(PassesThrough());
    settings->SetBooleanParam(130, true);
    settings->SetIntParam(110, 0);
    EXPECT_TRUE(PassesThrough());
    settings->SetIntParam(110, 2);
    settings->SetIntParam(120, 0);
    EXPECT_TRUE(PassesThrough());
}

TEST_F(CVxSpecificWarpEffectTest, EyeSizeMatchesTheCpuLensWhicheverWayTheInputIsStored)
{
    settings->SetFloatParam(140, 1.0);
    const SCpuImage expected = lensReference(picture, eyeLenses());
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        // More than 0.99 of the 16384 pixels have to match, which leaves room for 163 along the
        // sharp grid lines.
        EXPECT_GT(ShareOfPixelsNear(Render(rows, true), expected, 3.0f / 255), 0.99f) << "half float";
        const SCpuImage warped = Render(rows);
        ASSERT_EQ(warped.width, kWarpSide);
        EXPECT_GT(ShareOfPixelsNear(warped, expected, 3.0f / 255), 0.99f);
        EXPECT_TRUE(borderUnchanged(warped, picture));
        // Guards against a warp that does nothing. The two lenses cover about 990 pixels, some 6 %
        // of the picture, so an effect that moves them changes clearly more than 1 %.
        EXPECT_LT(ShareOfPixelsNear(warped, picture, 3.0f / 255), 0.99f);
        if (rows == ETestRows::Uploaded)
            VxSaveTestPicture(warped, "eyes-enlarged");
    }
    // Shrinking is the other lens, and a variant without built-in points leaves the picture.
    settings->SetFloatParam(140, -1.0);
    // A third coefficient below 1 selects the square-root curve. At 0.65 of the radius both parts
    // read at 0.7: 0.65 / 0.928571, and the root of (0.65 - 0.313725) * 1.457143. At the rim the
    // curve again gives 1.
    const std::array<float, 4> shrink { 1.457143f, 0.313725f, 0.928571f, 0.65f };
    EXPECT_GT(ShareOfPixelsNear(Render(),
                  lensReference(picture, { { -kEyeX, kEyeY, shrink, { 0.24f, 1.5f, 0 } },
                                             { kEyeX, kEyeY, shrink, { 0.24f, 1.5f, 0 } } }),
                  3.0f / 255),
        0.99f);
    settings->SetIntParam(310, 3);
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
}

TEST_F(CVxSpecificWarpEffectTest, ACustomPushMatchesTheCpuMeshAndChainsIntoTheLenses)
{
    UseCustomPush();
    const SCpuImage pushed = meshReference(picture, rightEyePush());
    const SCpuImage warped = Render();
    EXPECT_GT(ShareOfPixelsNear(warped, pushed, 3.0f / 255), 0.99f);
    EXPECT_TRUE(borderUnchanged(warped, picture));
    // The push is small, so this asks for a visible change as well as for a match with the mesh.
    EXPECT_LT(ShareOfPixelsNear(warped, picture, 3.0f / 255), 0.99f);
    VxSaveTestPicture(warped, "right-eye-pushed");

    settings->SetFloatParam(140, 1.0);
    const SCpuImage both = Render();
    // The lenses are laid over the pushed picture, so the order of the stages matters: the
    // reference feeds the mesh's result to the lens. Two rounds of sampling lie behind the output,
    // and the limits are a little wider.
    EXPECT_GT(ShareOfPixelsNear(both, lensReference(pushed, eyeLenses()), 4.0f / 255), 0.98f);
    EXPECT_TRUE(borderUnchanged(both, picture));
    VxSaveTestPicture(both, "pushed-and-enlarged");

    // An emptied path takes the push away again.
    settings->SetFloatParam(140, 0.0);
    settings->SetStringParam(500, CVxString());
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
}

TEST_F(CVxSpecificWarpEffectTest, WithoutWholeFacesTheInputIsCopied)
{
    // Arrays keep their first contents, so fresh settings get the short one.
    settings = CreateSettings(effect.get());
    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    settings->SetFloatArrayParam(-100, identity, 16);
    // 159 floats are 53 landmarks, half of what one face needs. The count of faces and the
    // strength are valid, so only the short array can keep the warp from happening.
    const std::vector<float> half(159, 0.0f);
    settings->SetFloatArrayParam(-110, half.data(), std::uint32_t(half.size()));
    settings->SetIntParam(110, 2);
    settings->SetIntParam(120, 4);
    settings->SetFloatParam(140, 1.0);
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
}

TEST_F(CVxSpecificWarpEffectTest, DriversChangeThePointsWhileFramesRender)
{
    // A driver on its own thread replaces the eye-size points through the context's interface while
    // the renderer places them; every frame sees one whole set or the other.
    settings->SetFloatParam(140, 1.0);
    Render();
    IVxWarpEffectContext* warp = nullptr;
    // The interface comes with a reference of its own, which is given back at the end, after the
    // thread that uses it has finished.
    ASSERT_EQ(context->QueryInterface(IID_IVxWarpEffectContext, reinterpret_cast<void**>(&warp)), VxResultSuccess);
    std::atomic<bool> rendering { true };
    std::thread driver([&] {
        SVxWarpControlPoint lens;
        lens.id = 74;
        lens.warpType = 2;
        lens.op = VxWarpOpZoom;
        // These describe the same lens as eyeLenses: the zoom factor there, 1.071429, is 0.75 /
        // 0.7.
        lens.trans[0] = 0.7f;
        lens.trans[1] = 0.75f;
        lens.ellipse[0] = 0.4f;
        lens.ellipse[1] = 1.5f;
        for (int i = 0; rendering; ++i) {
            // The number of points alternates between 1 and 2, so the set changes its length and
            // not only its values while a frame may be reading it.
            warp->SetWarpPoints(VxWarpControlPoints(std::size_t(1 + i % 2), lens), 2, 0);
            warp->RemoveWarpPoints(2, 5);
        }
    });
    for (int frame = 0; frame < 6; ++frame) {
        const SCpuImage warped = Render();
        // Which set a frame meets depends on timing, so only the border, which no set may move, is
        // checked. The check must not leave the function early: destroying a thread that has not
        // been joined ends the program.
        EXPECT_TRUE(borderUnchanged(warped, picture)) << frame;
    }
    // The driver loops until this flag falls, so it has to be cleared before the join, which would
    // otherwise never return.
    rendering = false;
    driver.join();
    warp->Release();
}

namespace {

// Stands in for the human detector's face model: one face as the warp test places it, seen
// through the warps' perspective from a distance.
class CStandInFaceModel : public IVxFaceModelFitter {
public:
    // Accepts type 1 only, so a request for another type would fail to load and leave the faces
    // unwarped.
    bool Load(std::int32_t modelType) override { return modelType == 1; }
    std::vector<SVxFittedFace> Fit(const SVxFaceModel2DSetRecord& faces, const SVxImagePosition&, float, bool) override
    {
        std::vector<SVxFittedFace> fitted;
        // Bounded by the count and by the size of the list, so a count larger than the list does
        // not read past its end.
        for (std::int32_t i = 0; i < faces.faceCount && i < std::int32_t(faces.faces.size()); ++i) {
            SVxFittedFace face;
            face.id = faces.faces[std::size_t(i)].id;
            face.landmarks = faceLandmarks();
            face.translation[2] = -1.6f;
            fitted.push_back(face);
        }
        return fitted;
    }
};

class CVxSpecificWarpFittedFacesTest : public CVxSpecificWarpEffectTest {
protected:
    void SetUp() override
    {
        CVxSpecificWarpEffectTest::SetUp();
        fitted = CreateParamObject(effect.get(), 100);
        auto* set = dynamic_cast<CVxFxArbitraryDataFaceModel2DSet*>(fitted.get());
        ASSERT_NE(set, nullptr);
        {
            // The set is filled under its own lock, and the inner block releases it before the set
            // is handed to the settings.
            const std::lock_guard<std::mutex> lock(set->Lock());
            set->Faces().faceCount = 1;
            set->Faces().faces.push_back({ 3, std::vector<float>(212, 0.0f), {} });
        }
        settings->SetObjectParam(100, set);
        settings->SetIntParam(110, 1);
        settings->SetFloatParam(140, 1.0);
    }
    void TearDown() override
    {
        // The fitter is installed for the whole process, so it is taken out after each test; the
        // test without a face model depends on finding none.
        VxInstallFaceModelFitter(nullptr);
        CVxSpecificWarpEffectTest::TearDown();
    }

    CVxRefPtr<CVxRefCountedObjBase> fitted;
};

// The log file's records while it lives, for a fixture that is not a LoggerTest.
class CCollectedLog {
public:
    CCollectedLog()
    {
        // The records are static and outlive each collector, so what an earlier one gathered is
        // dropped first.
        records().clear();
        // The sink is a plain function pointer and the lambda can capture nothing, which is why
        // the records are static. Only one collector can be in use at a time.
        m_previous = VxSetLogFileSink([](const char* text) { records().push_back(text); });
        VxSetLogToFile(true);
    }
    ~CCollectedLog()
    {
        // File logging stops before the earlier sink is put back, so that sink receives nothing
        // from this switch.
        VxSetLogToFile(false);
        VxSetLogFileSink(m_previous);
    }
    static std::vector<std::string>& records()
    {
        static std::vector<std::string> collected;
        return collected;
    }

private:
    VxLogFileSink m_previous = nullptr;
};

} // namespace

TEST_F(CVxSpecificWarpFittedFacesTest, FittedFacesAreWarpedThroughTheFaceModel)
{
    VxInstallFaceModelFitter([] { return std::make_unique<CStandInFaceModel>(); });
    const SCpuImage warped = Render();
    // There is no CPU reference for the perspective view, so the test asks only that the picture
    // changes inside and keeps its border.
    EXPECT_LT(ShareOfPixelsNear(warped, picture, 3.0f / 255), 0.99f);
    EXPECT_TRUE(borderUnchanged(warped, picture));
}

TEST_F(CVxSpecificWarpFittedFacesTest, WithoutAFaceModelTheInputIsCopiedAndTheLoadIsNotRetried)
{
    const CCollectedLog log;
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
    // The list must hold exactly one record after two renders, so a second attempt to load the
    // model would fail the test, as would any other message.
    EXPECT_THAT(CCollectedLog::records(),
        ::testing::ElementsAre(::testing::HasSubstr("Failed to Read PE model with type 1")));
}

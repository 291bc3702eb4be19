// "bezier mask" and "multi bezier mask" on llvmpipe with their real sub-effects: a square's
// coverage straight into the output, inversion with opacity, a shrink below zero held at 0 on
// half-float outputs, the mask applied as alpha, a transparent empty path; the entries of the
// multi mask combined by their modes, a first entry that subtracts, an empty list; the empty values
// both descriptors make for their shape parameter.
#include "CVxBezierPathInfo.h"
#include "CVxMultiBezierMaskInfo.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using CVxBezierMaskTest = GpuEffectTest;

constexpr int kSide = 20;

// The square from (x0, y0) to (x1, y1) of display space (y up, the frame's centre at 0).
VxBezierPathNodes Square(float x0, float y0, float x1, float y1)
{
    const auto corner = [](float x, float y) { return SVxBezierPoint { x, y, x, y, x, y }; };
    return { corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1) };
}

// Coverage of that square on the kSide frame, in picture rows from the top.
SCpuImage SquareMask(int x0, int y0, int x1, int y1, float inside, float outside)
{
    return SCpuImage::Generate(kSide, kSide, [=](int x, int y) {
        const int dx = x - kSide / 2;
        const int dy = kSide / 2 - 1 - y;
        const float v = dx >= x0 && dx < x1 && dy >= y0 && dy < y1 ? inside : outside;
        return RgbaF { v, v, v, v };
    });
}

CVxRefPtr<CVxBezierPathInfo> PathOf(const VxBezierPathNodes& nodes)
{
    CVxRefPtr<CVxBezierPathInfo> path(new CVxBezierPathInfo);
    path->nodes() = nodes;
    return path;
}

SCpuImage Picture()
{
    return SCpuImage::Generate(kSide, kSide, [](int x, int y) {
        return RgbaF { float(10 * x) / 255.0f, float(10 * y) / 255.0f, 0.6f, 1.0f };
    });
}

} // namespace

TEST_F(CVxBezierMaskTest, FillsInvertsShrinksAndAppliesTheMask)
{
    const CVxComPtr<IVxVideoEffect> mask = CreateEffect("bezier mask");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    struct SCase {
        const char* name;
        bool halfFloat;
        bool inverse;
        float alpha;
        float expansion;
        SCpuImage expected;
    };
    const SCase cases[] = {
        { "straight", false, false, 1.0f, 0.0f, SquareMask(-5, -5, 5, 5, 1, 0) },
        { "half float", true, false, 1.0f, 0.0f, SquareMask(-5, -5, 5, 5, 1, 0) },
        { "inverse at half opacity", false, true, 0.5f, 0.0f, SquareMask(-5, -5, 5, 5, 0, 0.5f) },
        { "grown", false, false, 1.0f, 2.0f, SquareMask(-7, -7, 7, 7, 1, 0) },
        { "shrunk", true, false, 1.0f, -2.0f, SquareMask(-3, -3, 3, 3, 1, 0) },
        { "shrunk away", true, false, 1.0f, -6.0f, SquareMask(0, 0, 0, 0, 1, 0) },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
        settings->SetObjectParam(100, PathOf(Square(-5, -5, 5, 5)).get());
        settings->SetBooleanParam(300, c.inverse);
        settings->SetBooleanParam(350, true);
        settings->SetFloatParam(600, c.expansion);
        settings->SetFloatParam(700, c.alpha);
        const CVxComPtr<IVxVideoFrame> in = FrameOf(Picture(), ETestRows::Uploaded, c.halfFloat);
        VxResult result = VxResultFailure;
        const SCpuImage out = Read(RenderNew(mask.get(), { in.get() }, settings.get(), &result).get());
        ASSERT_EQ(result, VxResultSuccess);
        // The grown corners are round: only the pixels away from them are compared exactly.
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                for (int ch = 0; ch < 4; ++ch)
                    wrong += std::abs(out.at(x, y)[ch] - c.expected.at(x, y)[ch]) > 1.5f / 255 ? 1 : 0;
            }
        }
        EXPECT_LE(wrong, c.expansion > 0 ? 4 * 4 * 4 : 0);
    }

    // Applied: the picture times the mask; an empty path gives nothing at all.
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
    settings->SetObjectParam(100, PathOf(Square(-5, -5, 5, 5)).get());
    settings->SetBooleanParam(200, true);
    settings->SetBooleanParam(350, true);
    VxResult result = VxResultFailure;
    const SCpuImage applied = Read(RenderNew(mask.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    const SCpuImage square = SquareMask(-5, -5, 5, 5, 1, 0);
    const SCpuImage picture = Picture();
    EXPECT_TRUE(ImagesNear(applied, SCpuImage::Generate(kSide, kSide, [&](int x, int y) {
        RgbaF p = picture.at(x, y);
        for (float& ch : p)
            ch *= square.at(x, y)[0];
        return p;
    }),
        1.5f / 255));
    settings->SetObjectParam(100, PathOf({}).get());
    const SCpuImage empty = Read(RenderNew(mask.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(ImagesNear(empty, SCpuImage(kSide, kSide), 0));
}

TEST_F(CVxBezierMaskTest, FeatheringBlursAlongTheAskedAxisOnly)
{
    const CVxComPtr<IVxVideoEffect> mask = CreateEffect("bezier mask");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
    settings->SetObjectParam(100, PathOf(Square(-5, -5, 5, 5)).get());
    settings->SetBooleanParam(350, true);
    settings->SetFloatParam(400, 3.0);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    VxResult result = VxResultFailure;
    const SCpuImage out = Read(RenderNew(mask.get(), { input.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    // Softened across the left edge, still hard across the top one.
    EXPECT_GT(out.at(4, 10)[3], 0.05f);
    EXPECT_LT(out.at(5, 10)[3], 0.95f);
    EXPECT_NEAR(out.at(10, 4)[3], 0.0f, 1.5f / 255);
    EXPECT_NEAR(out.at(10, 5)[3], 1.0f, 1.5f / 255);
}

TEST_F(CVxBezierMaskTest, MultiMaskCombinesEntriesByTheirModes)
{
    const CVxComPtr<IVxVideoEffect> multi = CreateEffect("multi bezier mask");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    const auto entry = [](const VxBezierPathNodes& nodes, std::int32_t mode, bool inverse, float opacity = 1.0f) {
        SVxBezierMaskEntry m;
        m.nodes = nodes;
        m.mode = mode;
        m.flag = inverse;
        m.opacity = opacity;
        return m;
    };
    const VxBezierPathNodes left = Square(-8, -4, 2, 4);
    const VxBezierPathNodes right = Square(-2, -4, 8, 4);
    const auto expect = [](const std::function<float(int, int)>& f) {
        return SCpuImage::Generate(kSide, kSide, [&](int x, int y) {
            const float v = f(x - kSide / 2, kSide / 2 - 1 - y);
            return RgbaF { v, v, v, v };
        });
    };
    const auto inLeft = [](int x, int y) { return x >= -8 && x < 2 && y >= -4 && y < 4; };
    const auto inRight = [](int x, int y) { return x >= -2 && x < 8 && y >= -4 && y < 4; };
    struct SCase {
        const char* name;
        std::vector<SVxBezierMaskEntry> entries;
        SCpuImage expected;
    };
    const SCase cases[] = {
        { "add", { entry(left, 0, false, 0.5f) }, expect([&](int x, int y) { return inLeft(x, y) ? 0.5f : 0.0f; }) },
        { "first subtracts", { entry(left, 1, false) }, expect([&](int x, int y) { return inLeft(x, y) ? 0.0f : 1.0f; }) },
        { "none", { entry(left, -1, false) }, expect([](int, int) { return 0.0f; }) },
        { "intersection", { entry(left, 0, false), entry(right, 2, false) },
            expect([&](int x, int y) { return inLeft(x, y) && inRight(x, y) ? 1.0f : 0.0f; }) },
        { "second none", { entry(left, 0, false), entry(right, -1, false) },
            expect([&](int x, int y) { return inLeft(x, y) ? 1.0f : 0.0f; }) },
        { "inverted add", { entry(left, 0, false), entry(right, 0, true) },
            expect([&](int x, int y) { return inLeft(x, y) || !inRight(x, y) ? 1.0f : 0.0f; }) },
        { "difference of equals", { entry(left, 0, false), entry(left, 5, false) }, expect([](int, int) { return 0.0f; }) },
        { "empty list", {}, expect([](int, int) { return 0.0f; }) },
    };
    for (const SCase& c : cases) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << c.name << " half " << halfFloat);
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(multi.get());
            CVxRefPtr<CVxMultiBezierMaskInfo> info(new CVxMultiBezierMaskInfo);
            info->masks() = c.entries;
            settings->SetObjectParam(100, info.get());
            const CVxComPtr<IVxVideoFrame> in = FrameOf(Picture(), ETestRows::Uploaded, halfFloat);
            VxResult result = VxResultFailure;
            const SCpuImage out = Read(RenderNew(multi.get(), { in.get() }, settings.get(), &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(out, c.expected, 1.5f / 255));
        }
    }
}

TEST_F(CVxBezierMaskTest, TheDescriptorsDefaultValueIsAnEmptyShapeThatMasksEverything)
{
    struct SCase {
        const char* name;
        std::function<bool(CVxRefCountedObjBase*)> isEmptyValue;
    };
    const SCase cases[] = {
        { "bezier mask",
            [](CVxRefCountedObjBase* value) {
                const auto* path = dynamic_cast<CVxBezierPathInfo*>(value);
                return path && path->nodes().empty();
            } },
        { "multi bezier mask",
            [](CVxRefCountedObjBase* value) {
                const auto* info = dynamic_cast<CVxMultiBezierMaskInfo*>(value);
                return info && info->masks().empty();
            } },
    };
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    IVxVideoFrame* inputs[] = { input.get() };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxVideoEffect> mask = CreateEffect(c.name);
        EXPECT_FALSE(CreateParamObject(mask.get(), 200));
        const CVxRefPtr<CVxRefCountedObjBase> value = CreateParamObject(mask.get(), 100);
        ASSERT_TRUE(c.isEmptyValue(value.get()));
        // Unlike no value at all, the filled-in default is drawn: an empty shape covers nothing,
        // both as the mask itself and as the alpha it gives the input.
        for (const bool apply : { false, true }) {
            SCOPED_TRACE(apply ? "applied" : "mask out");
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
            settings->SetObjectParam(100, value.get());
            settings->SetBooleanParam(200, apply);
            std::uint32_t index = 5;
            EXPECT_FALSE(mask->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
            VxResult result = VxResultFailure;
            const SCpuImage out = Read(RenderNew(mask.get(), { input.get() }, settings.get(), &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(out, SCpuImage(kSide, kSide), 0));
        }
    }
}

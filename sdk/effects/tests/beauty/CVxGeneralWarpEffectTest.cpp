// "general warp" on llvmpipe over a Qt-drawn grid: a description's push warps the face exactly as
// "specific warp" draws the same description, the sign of the strength reverses it, the description
// is read again only for a new path or on reload (the flags follow only then), and the input is
// copied whenever the description gives no points.
#include "CTemporaryFolder.h"
#include "CVxFileInfo.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int kGeneralWarpSide = 128;

SCpuImage generalWarpGrid()
{
    QImage image(kGeneralWarpSide, kGeneralWarpSide, QImage::Format_RGBA8888);
    image.fill(QColor(50, 90, 160));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 2));
    for (int i = 4; i < kGeneralWarpSide; i += 12) {
        painter.drawLine(QPointF(i, 0), QPointF(i, kGeneralWarpSide));
        painter.drawLine(QPointF(0, i), QPointF(kGeneralWarpSide, i));
    }
    painter.end();
    return SCpuImage::Generate(kGeneralWarpSide, kGeneralWarpSide, [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return RgbaF { float(c.red()) / 255, float(c.green()) / 255, float(c.blue()) / 255, 1.0f };
    });
}

// A push of the right eye (landmark 77) to the right, and one to the left.
const char* const kPushRight = "<warp landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" "
                               "trans=\"(0.2,0,0)\" ellipse=\"(0.5,1,0)\"/></warp>";
const char* const kPushLeft = "<warp landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" "
                              "trans=\"(-0.2,0,0)\" ellipse=\"(0.5,1,0)\"/></warp>";

class CVxGeneralWarpEffectTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        picture = generalWarpGrid();
        effect = CreateEffect("general warp");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        context = NewContext(effect.get());
        PlaceFace(settings.get());
    }
    void TearDown() override
    {
        context.reset();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    static CVxComPtr<IVxEffectContext> NewContext(IVxVideoEffect* of)
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(of->CreateEffectContext(false, &made), VxResultSuccess);
        return CVxComPtr<IVxEffectContext>(made);
    }

    // One face of 106 landmarks in device coordinates, eyes at (-0.3, 0.1) and (0.3, 0.1).
    static void PlaceFace(IVxEffectSettings* to)
    {
        const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        to->SetFloatArrayParam(-100, identity, 16);
        std::vector<float> landmarks(318, 0.0f);
        landmarks[3 * 74] = -0.3f;
        landmarks[3 * 74 + 1] = 0.1f;
        landmarks[3 * 77] = 0.3f;
        landmarks[3 * 77 + 1] = 0.1f;
        to->SetFloatArrayParam(-110, landmarks.data(), std::uint32_t(landmarks.size()));
    }

    SCpuImage Render(IVxVideoEffect* with, IVxEffectSettings* by, IVxEffectContext* in)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderOnUnion(with, { input.get() }, by, in, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()) : SCpuImage();
    }
    SCpuImage Render() { return Render(effect.get(), settings.get(), context.get()); }

    // The push moves about 1.5 percent of the grid's pixels; a copy moves none.
    bool Warped(const SCpuImage& image) { return ShareOfPixelsNear(image, picture, 2.0f / 255) < 0.995f; }

    SCpuImage picture;
    CTemporaryFolder folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
};

} // namespace

TEST_F(CVxGeneralWarpEffectTest, DrawsADescriptionAsTheSpecificWarpDrawsItAndItsStrengthSignReverses)
{
    const CVxString path = folder.makeFile("push-right.xml", kPushRight);
    settings->SetStringParam(130, path);
    const SCpuImage warped = Render();
    EXPECT_TRUE(Warped(warped));
    VxSaveTestPicture(warped, "general-warp-pushed");

    // The specific warp's custom description on its face-width slot draws the same points.
    const CVxComPtr<IVxVideoEffect> specific = CreateEffect("specific warp");
    const CVxComPtr<IVxEffectSettings> specificSettings = CreateSettings(specific.get());
    PlaceFace(specificSettings.get());
    specificSettings->SetIntParam(110, 2);
    specificSettings->SetIntParam(120, 4);
    specificSettings->SetIntParam(330, 2147483647);
    specificSettings->SetStringParam(500, path);
    specificSettings->SetFloatParam(160, 1.0);
    EXPECT_TRUE(ImagesNear(
        warped, Render(specific.get(), specificSettings.get(), NewContext(specific.get()).get()), 1.5f / 255));

    // Strength -1 is the opposite push, which a mirrored description also gives.
    settings->SetFloatParam(120, -1.0);
    const SCpuImage reversed = Render();
    EXPECT_TRUE(Warped(reversed));
    const CVxComPtr<IVxEffectSettings> mirrored = CreateSettings(effect.get());
    PlaceFace(mirrored.get());
    mirrored->SetStringParam(130, folder.makeFile("push-left.xml", kPushLeft));
    EXPECT_TRUE(ImagesNear(reversed, Render(effect.get(), mirrored.get(), NewContext(effect.get()).get()), 1.5f / 255));
}

TEST_F(CVxGeneralWarpEffectTest, PassesItsInputOnAtStrengthZero)
{
    settings->SetStringParam(130, folder.makeFile("push.xml", kPushRight));
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 7;
    EXPECT_FALSE(effect->IsPassThrough(inputs, 1, settings.get(), context.get(), 0, &index));
    for (const double strength : { 0.0, 0.000005 }) {
        settings->SetFloatParam(120, strength);
        EXPECT_TRUE(effect->IsPassThrough(inputs, 1, settings.get(), context.get(), 0, &index)) << strength;
        EXPECT_EQ(index, 0u);
    }
}

TEST_F(CVxGeneralWarpEffectTest, WithoutPointsTheInputIsCopied)
{
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        { "no-warp.xml", "<other/>" },
        { "specific-type.xml",
            "<warp type=\"specific\" landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" "
            "trans=\"(0.2,0,0)\" ellipse=\"(0.5,1,0)\"/></warp>" },
        { "broken.xml", "<warp landmarksType=\"106\"><controlPoint" },
    };
    for (const auto& row : cases) {
        settings->SetStringParam(130, folder.makeFile(row.name, row.text));
        EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255)) << row.name;
    }
    settings->SetStringParam(130, folder.path() + "/missing.xml");
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
    // An emptied path takes a drawn description away again.
    settings->SetStringParam(130, folder.makeFile("push.xml", kPushRight));
    EXPECT_TRUE(Warped(Render()));
    settings->SetStringParam(130, CVxString());
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
}

TEST_F(CVxGeneralWarpEffectTest, ReadsTheFileAgainOnlyForANewPathOrOnReload)
{
    const CVxString path = folder.makeFile("edited.xml", kPushRight);
    settings->SetStringParam(130, path);
    const SCpuImage right = Render();
    EXPECT_TRUE(Warped(right));

    // An edit between frames is not seen through the description cache...
    folder.makeFile("edited.xml", kPushLeft);
    EXPECT_TRUE(ImagesNear(Render(), right, 1.0f / 255));
    // ...but is at the next frame with reload, on every frame.
    settings->SetBooleanParam(160, true);
    const SCpuImage left = Render();
    EXPECT_TRUE(Warped(left));
    EXPECT_FALSE(ImagesNear(left, right, 1.0f / 255));
    folder.makeFile("edited.xml", kPushRight);
    EXPECT_TRUE(ImagesNear(Render(), right, 1.5f / 255));
}

TEST_F(CVxGeneralWarpEffectTest, NewFlagsWaitForANewPath)
{
    settings->SetStringParam(130, folder.makeFile("first.xml", kPushRight));
    EXPECT_TRUE(Warped(Render()));
    // Bit 0 asks for fitted faces from parameter 100, which holds none: once taken, nothing warps.
    settings->SetIntParam(110, 1);
    EXPECT_TRUE(Warped(Render()));
    settings->SetStringParam(130, folder.makeFile("second.xml", kPushRight));
    EXPECT_TRUE(ImagesNear(Render(), picture, 1.0f / 255));
}

TEST_F(CVxGeneralWarpEffectTest, DescriptionsThatClimbOutOfTheirFolderAreNotRead)
{
    // Every refused path names a readable push description.
    const CVxString push = folder.makeFile("push.xml", kPushRight);
    folder.makeFolder("sub");
    const CVxString inside = folder.path() + CVxString("/sub/../push.xml");
    const CVxString climbing
        = folder.path() + CVxString("/sub/../../") + CVxFileInfo(folder.path()).fileName() + CVxString("/push.xml");
    const struct {
        const char* what;
        CVxString path;
        bool warps;
    } cases[] = {
        { "the folder's own file", push, true },
        { "a step down and back", inside, false },
        { "out and back in", climbing, false },
        // Read from wherever the process runs.
        { "relative", CVxString("push.xml"), false },
    };
    for (const auto& row : cases) {
        settings->SetStringParam(130, row.path);
        ::testing::internal::CaptureStderr();
        const SCpuImage drawn = Render();
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Warped(drawn), row.warps) << row.what;
        EXPECT_EQ(logged.find("is not inside its folder") != std::string::npos, !row.warps) << row.what << logged;
    }
}

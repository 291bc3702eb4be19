// The storyboard filters inside "storyboard3d" on llvmpipe: an image source's filter draws what
// its effect draws alone, and model textures are recoloured as the fill-colour and colour-offset
// operations compute on the CPU, by the texture info (also over animated frames) and by the
// texture control of the layer.
#include "CTemporaryFolder.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "Model3DFiles.h"
#include "WarpCafFile.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRecolourWidth = 128;
constexpr int kRecolourHeight = 72;
// Three steps of an 8-bit channel, about 0.012, leave room for rounding in the texture, the shader
// and the target.
constexpr float kRecolourTolerance = 3.0f / 255.0f;
// The fixture turns the background flag off, so a pixel that the card misses shows this blue.
const RgbaF kRecolourClear { 0, 0, 1, 1 };

// BT.709 Y'UV, as both colour operations use it.
std::array<float, 3> YuvOf(const RgbaF& c)
{
    // The luma weights add up to 1 and each chroma row adds up to 0, so a grey has no chroma:
    // white gives (1, 0, 0).
    return { 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2], -0.09991f * c[0] - 0.33609f * c[1] + 0.436f * c[2],
        0.615f * c[0] - 0.55861f * c[1] - 0.05639f * c[2] };
}
RgbaF OpaqueRgbOf(float y, float u, float v)
{
    // Mixing one colour's luma with another's chroma can leave the range 0 to 1. Filling (230, 40,
    // 20) with (1, 0.8, 0.2), as the animation test does, gives a blue of about -0.29, which
    // becomes 0.
    const auto unit = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return { unit(y + 1.28033f * v), unit(y - 0.21482f * u - 0.38059f * v), unit(y + 2.12798f * u), 1 };
}
// An opaque texel filled with an opaque colour: the texel's luma, the colour's chroma.
RgbaF FilledWith(const RgbaF& texel, const RgbaF& colour)
{
    const std::array<float, 3> fill = YuvOf(colour);
    // For the tan texel (153, 102, 77) and the colour (0.3, 0.6, 0.9) the luma is about 0.435
    // against the colour's 0.558, so each channel of the colour drops by 0.122, to about (0.18,
    // 0.48, 0.78).
    return OpaqueRgbOf(YuvOf(texel)[0], fill[1], fill[2]);
}
// An opaque texel offset by a colour: luma scaled by the colour's, its chroma added.
RgbaF OffsetBy(const RgbaF& texel, const RgbaF& colour)
{
    const std::array<float, 3> t = YuvOf(texel);
    const std::array<float, 3> o = YuvOf(colour);
    // The same tan texel and colour give a luma of 0.435 * 0.558, about 0.243, and chroma sums of
    // about 0.098 and -0.073, which make (0.15, 0.25, 0.45). That is far enough from the filled
    // result for the tolerance to tell the two modes apart.
    return OpaqueRgbOf(t[0] * o[0], t[1] + o[1], t[2] + o[2]);
}

// A card 200 units square facing the viewer, in the middle of the picture.
Model3DFiles::SScene Card()
{
    Model3DFiles::SMesh card = Model3DFiles::Strip("Card", 1);
    // Coordinates from 0 to 1 become -100 to 100, which puts the card's middle at the origin.
    for (aiVector3D& p : card.positions)
        p = aiVector3D(200 * p.x - 100, 200 * p.y - 100, 0);
    // The Card node has node 0, the root, as its parent and carries mesh 0. Both transforms are
    // identity, so the positions above are also the scene's.
    return { { { "Root", -1, aiMatrix4x4(), {} }, { "Card", 0, aiMatrix4x4(), { 0 } } }, { card }, {} };
}

// With a single colour throughout, texture filtering cannot change the sampled value, so one pixel
// of the card is enough to check.
QImage Filled(const QColor& colour)
{
    QImage image(4, 4, QImage::Format_RGBA8888);
    image.fill(colour);
    return image;
}

RgbaF RgbaOf(const QColor& colour)
{
    return { float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1 };
}

// The fixture holds one "storyboard3d" effect with its wrapped filters attached, the settings and
// context that the renders share, and a folder with the card model. Object parameters set by a
// test stay in the settings for later renders, so CardCentre changes only the material, the scene
// and the time.
class CVxStoryboard3DRecolourTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("storyboard3d");
        ASSERT_TRUE(effect);
        // The engine gives an effect the sub-effects that its descriptor names; these are the ones
        // the filters here wrap.
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(effect->GetEffectDescriptor(&made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        std::vector<CVxByteArray> names;
        descriptor->GetSubEffectNames(&names);
        for (const char* name : { "fill color", "color offset" }) {
            // Checked before attaching, so that a name the descriptor does not list fails here and
            // not later as a wrong colour.
            ASSERT_NE(std::find(names.begin(), names.end(), CVxByteArray(name)), names.end()) << name;
            const CVxComPtr<IVxVideoEffect> wrapped = CreateEffect(name);
            ASSERT_TRUE(wrapped);
            effect->SetSubEffect(CVxByteArray(name), wrapped.get());
        }
        settings = CreateSettings(effect.get());
        settings->SetColorParam(200, kRecolourClear.data());
        // Input 0 stays hidden, so the white input cannot be taken for a drawn card.
        settings->SetBooleanParam(250, false);
        // The folder against which scenes name files without a directory, such as "card.gltf".
        settings->SetStringParam(150, folder.pathOf(""));
        IVxEffectContext* context = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &context), VxResultSuccess);
        use.reset(context);
        input = FrameOf(SCpuImage::Generate(kRecolourWidth, kRecolourHeight, [](int, int) { return RgbaF { 1, 1, 1, 1 }; }));
        ASSERT_TRUE(Model3DFiles::WriteGltf(Card(), folder.bytesOf("card.gltf")));
    }
    // What was made from the effect goes first, then its renderer, then the effect, and the base
    // class last. The effect can be null here, because TearDown also runs after a failed assertion
    // in SetUp.
    void TearDown() override
    {
        input.reset();
        use.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    SCpuImage Render(const QString& scene, double milliseconds = 500)
    {
        settings->SetStringParam(125, CVxString(scene.toUtf8().constData()));
        // Times are in microseconds: the default of 500 ms becomes 500000 within a range of 0 to 2
        // seconds.
        settings->SetTimes(std::int64_t(milliseconds * 1000), 0, 2000000);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kRecolourWidth, kRecolourHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        // A failed render is recorded but the frame is still read, as this function has to return
        // a picture.
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), use.get(), 0), VxResultSuccess);
        return Read(output.get());
    }
    // The card unshaded with the diffuse texture, at the time in milliseconds.
    RgbaF CardCentre(const std::string& texture, double milliseconds = 500)
    {
        CVxRefPtr<CVxStoryboard3DMaterialInfo> materials(new CVxStoryboard3DMaterialInfo);
        // The entry is for the mesh under the name "card", in lower case, and its first material.
        SVxStoryboard3DMaterial& material = materials->materials()[CVxString("card")][0];
        material.texts[1] = folder.pathOf(texture);
        // White and full opacity leave the texture's colour as it is, so the pixel can be compared
        // with the texel directly.
        material.vectors[0] = CVxVector4D { 1, 1, 1, 1 };
        material.opacity = 1;
        settings->SetObjectParam(1700, materials.get());
        // The layer's id, "model", is also the key under which the texture control test files its
        // entry.
        const QString scene = QString::fromLatin1("<storyboard3d sceneHeight=\"720\"><objectTable><camera id=\"cam\"/>"
                                                  "<layer id=\"model\" geometryType=\"geometryLoader\"><geometryParamSet>"
                                                  "<param name=\"modelFile\" value=\"%1\"/></geometryParamSet></layer>"
                                                  "</objectTable></storyboard3d>")
                                  .arg(QString::fromLatin1("card.gltf"));
        // The card is centred on the origin, so the middle pixel, (64, 36), lies on it and away
        // from its edges.
        return Render(scene, milliseconds).at(kRecolourWidth / 2, kRecolourHeight / 2);
    }
    static void ExpectColour(const RgbaF& pixel, const RgbaF& expected, const std::string& what)
    {
        // Only red, green and blue are compared; alpha is left out.
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], expected[c], kRecolourTolerance) << what << " channel " << c;
    }

    CTemporaryFolder folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> use;
    CVxComPtr<IVxVideoFrame> input;
};

TEST_F(CVxStoryboard3DRecolourTest, AnImageSourcesFilterChangesThePictureAsItsEffectDoesAlone)
{
    const RgbaF top { 0.9f, 0.3f, 0.1f, 1 };
    const RgbaF bottom { 0.2f, 0.7f, 0.4f, 1 };
    // Rows 0 to 35 get the top colour and rows 36 to 71 the bottom one.
    const SCpuImage picture = SCpuImage::Generate(
        kRecolourWidth, kRecolourHeight, [&](int, int y) { return y < kRecolourHeight / 2 ? top : bottom; });
    input = FrameOf(picture);
    const CVxComPtr<IVxVideoEffect> alone = CreateEffect("fill color");
    const CVxComPtr<IVxEffectSettings> aloneSettings = CreateSettings(alone.get());
    // Must equal the colour written in the scene below, or the two pictures would differ for that
    // reason alone.
    const RgbaF colour { 0.2f, 0.5f, 1, 1 };
    aloneSettings->SetColorParam(100, colour.data());
    const CVxComPtr<IVxVideoFrame> reference = NewFrame(false, { kRecolourWidth, kRecolourHeight, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    ASSERT_GE(alone->Render(inputs, 1, reference.get(), aloneSettings.get(), nullptr, 0), 0);
    const SCpuImage expected = Read(reference.get());

    const SCpuImage got = Render(QString::fromLatin1(
        "<storyboard3d sceneHeight=\"720\"><imageSourceTable><imageSource id=\"in\" path=\":1\">"
        "<effect name=\"fillColor\"><param name=\"color\" value=\"0.2,0.5,1,1\"/></effect></imageSource>"
        "</imageSourceTable><objectTable><camera id=\"cam\"/><layer id=\"card\" geometryType=\"plane\" "
        "source=\"in\"/></objectTable></storyboard3d>"));
    // Rows 5 and 18 lie in the top half, 54 and 67 in the bottom half; none is near the seam at
    // row 36, where sampling could mix the two colours.
    for (const int y : { 5, kRecolourHeight / 4, 3 * kRecolourHeight / 4, kRecolourHeight - 5 }) {
        for (const int x : { 5, kRecolourWidth / 2, kRecolourWidth - 5 }) {
            const std::string at = std::to_string(x) + ", " + std::to_string(y);
            ExpectColour(got.at(x, y), expected.at(x, y), at);
            // Without this the test would also pass if neither render changed the picture. By
            // FilledWith, blue rises from 0.1 to about 0.94 in the top half and from 0.4 to 1 in
            // the bottom half.
            EXPECT_GT(std::fabs(got.at(x, y)[2] - picture.at(x, y)[2]), 0.1f) << at << " unchanged";
        }
    }
}

TEST_F(CVxStoryboard3DRecolourTest, TheTextureInfoRecoloursTexturesWhoseFileNameBeginsWithAnEntry)
{
    const QColor tan(153, 102, 77);
    ASSERT_TRUE(Filled(tan).save(QString::fromStdString(folder.bytesOf("skin_tan.png"))));
    const RgbaF texel = RgbaOf(tan);
    const RgbaF colour { 0.3f, 0.6f, 0.9f, 1 };
    const struct {
        const char* prefix;
        std::int32_t mode;
        RgbaF expected;
    } cases[] = {
        { "skin", CVxStoryboard3DTextureInfo::FillColour, FilledWith(texel, colour) },
        { "skin_", CVxStoryboard3DTextureInfo::AddColourOffset, OffsetBy(texel, colour) },
        // The file name, not the path, is what an entry begins.
        { "tan", CVxStoryboard3DTextureInfo::FillColour, texel },
    };
    // All cases draw the same file through the same effect. The last one expects the plain texel
    // after two recoloured renders, so a recoloured result must not be kept in place of the file's
    // own texture.
    for (const auto& c : cases) {
        CVxRefPtr<CVxStoryboard3DTextureInfo> tints(new CVxStoryboard3DTextureInfo);
        tints->setMode(c.mode);
        tints->colours()[CVxString(c.prefix)] = { colour[0], colour[1], colour[2], colour[3] };
        settings->SetObjectParam(1800, tints.get());
        ExpectColour(CardCentre("skin_tan.png"), c.expected, c.prefix);
    }
}

TEST_F(CVxStoryboard3DRecolourTest, AnimatedFramesAreRecolouredFrameByFrame)
{
    const QColor red(230, 40, 20);
    const QColor green(30, 200, 60);
    ASSERT_TRUE(WriteWarpCafFile(QString::fromStdString(folder.bytesOf("glow.caf")), { Filled(red), Filled(green) }));
    CVxRefPtr<CVxStoryboard3DTextureInfo> tints(new CVxStoryboard3DTextureInfo);
    const RgbaF colour { 1, 0.8f, 0.2f, 1 };
    // No mode is set, so the expected values below rest on filling being the default. The entry
    // matches because "glow.caf" begins with it.
    tints->colours()[CVxString("glow")] = { colour[0], colour[1], colour[2], colour[3] };
    settings->SetObjectParam(1800, tints.get());
    const double frameMilliseconds = 1000.0 / kWarpCafFramesPerSecond;
    ExpectColour(CardCentre("glow.caf", 0), FilledWith(RgbaOf(red), colour), "first frame");
    // One and a half frame lengths is the middle of the second frame, so rounding of the time
    // cannot select a neighbour. The expected colour is about (0.80, 0.60, 0.00).
    ExpectColour(CardCentre("glow.caf", frameMilliseconds * 1.5), FilledWith(RgbaOf(green), colour), "second frame");
}

TEST_F(CVxStoryboard3DRecolourTest, TheLayersTextureControlFillsItsDiffuseTextureAndWinsOverTheTextureInfo)
{
    const QColor tan(153, 102, 77);
    ASSERT_TRUE(Filled(tan).save(QString::fromStdString(folder.bytesOf("skin_tan.png"))));
    CVxRefPtr<CVxStoryboard3DTextureInfo> tints(new CVxStoryboard3DTextureInfo);
    // This entry matches the file too and would turn the tan texel into about (1, 0.22, 0.22). The
    // control's colour gives about (0, 0.63, 0.23), so the pixel shows which of the two was
    // applied.
    tints->colours()[CVxString("skin")] = { 1, 0, 0, 1 };
    settings->SetObjectParam(1800, tints.get());
    const RgbaF colour { 0.1f, 0.9f, 0.5f, 1 };
    CVxRefPtr<CVxStoryboard3DSceneTexControlInfo> control(new CVxStoryboard3DSceneTexControlInfo);
    // A reference into the control's table: the change further down reaches the settings through
    // the same control object, without setting parameter 1600 again.
    SVxStoryboard3DTexControl& entry = control->controls()[CVxString("model")];
    // The layer's id comes first, then the path of the texture to control, which is the one
    // CardCentre gives the material.
    entry.texts = { CVxString("model"), folder.pathOf("skin_tan.png") };
    entry.flag = true;
    entry.vector = { colour[0], colour[1], colour[2], colour[3] };
    entry.value = 1;
    settings->SetObjectParam(1600, control.get());
    ExpectColour(CardCentre("skin_tan.png"), FilledWith(RgbaOf(tan), colour), "texture control");
    // Without a colour the control leaves its texture as it is.
    entry.vector = { 0, 0, 0, 0 };
    // The plain tan is expected, not the red of the texture info, which is still set: an entry
    // without a colour keeps the info from applying to its texture.
    ExpectColour(CardCentre("skin_tan.png"), RgbaOf(tan), "no colour");
}

} // namespace

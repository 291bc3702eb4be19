// Scenes of geometry layers drawn by "storyboard3d" on llvmpipe and compared with what the CPU
// reference of the shading computes at chosen pixels: unshaded pictures with their colour and
// opacity, Lambert and Blinn-Phong lighting by directional and decaying point lights, a cube's
// shadow on a plane, one light's shadow among three, a physically based sphere, crop windows per
// layer and the texture control.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelFeatureMask.h"
#include "CQelGraphicsRenderTarget.h"
#include "CTemporaryFolder.h"
#include "CVx3DGeometryBufferCache.h"
#include "CVxMatrix4x4.h"
#include "CVxStoryboard3D.h"
#include "CVxStoryboard3DDesc_p.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "Model3DFiles.h"
#include "QelRetain.h"
#include "SVxStoryboard3DRenderState.h"
#include "Storyboard3DShadingReference.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// The same 16:9 shape as the 1280 x 720 view, so at z = 0 a pixel covers ten units and pixel (64,
// 36) lies at the origin.
constexpr int kLitWidth = 128;
constexpr int kLitHeight = 72;
// Three steps of an 8-bit channel, about 0.012.
constexpr float kLitTolerance = 3.0f / 255.0f;
// Opaque blue without red or green, so it can be told apart from the red, green, yellow and grey
// that the layers draw.
const RgbaF kLitClearColour { 0, 0, 1, 1 };

// A scene of the default camera (720 units seen at z = 0) over input 0 and input 1 as sources
// "in" and "second"; objects are the lights and layers.
CVxString SceneOf(const QString& objects, const char* rootAttributes = "")
{
    // The root attributes follow directly after a closing quote, so they must start with a space.
    // Both texts go in through one arg call, which replaces in a single pass, so a percent marker
    // inside the objects would not be filled by mistake.
    const QString text
        = QString::fromLatin1("<storyboard3d sceneHeight=\"720\"%1><imageSourceTable>"
                              "<imageSource id=\"in\" path=\":1\"/><imageSource id=\"second\" path=\":2\"/>"
                              "</imageSourceTable><objectTable><camera id=\"cam\"/>%2</objectTable>"
                              "</storyboard3d>")
              .arg(QString::fromLatin1(rootAttributes), objects);
    return CVxString(text.toUtf8().constData());
}

QString ParamsOf(const QString& element, const std::vector<std::pair<const char*, double>>& values)
{
    // Gives one element of the passed name with a param for each pair, or an empty element when
    // there are no pairs. Names go in as they are, without escaping.
    QString params;
    for (const auto& value : values)
        params += QString::fromLatin1("<param name=\"%1\" value=\"%2\"/>")
                      .arg(QString::fromLatin1(value.first))
                      .arg(value.second);
    return QString::fromLatin1("<%1>%2</%1>").arg(element, params);
}

// A directional light travelling along the direction casts the shadow of the 100-unit cube that
// stands 200 units in front of the plane z = 0: where the ray from a point of the plane back
// towards the light meets the cube, the point is hidden.
bool HiddenByTheRaisedCube(const CVxVector3D& point, const CVxVector3D& direction)
{
    // Steps through the cube's depth, 200 - 50 to 200 + 50, one unit at a time and follows the ray
    // back to each depth. The light must travel towards the plane, with a direction.z below 0.
    // With (-0.5, 0, -0.866) and z = 200, t is about 231 and the ray is about 115 units to the
    // right, so the plane point x = -115 is hidden.
    for (float z = 150; z <= 250; z += 1) {
        const float t = (z - point.z) / -direction.z;
        const float x = point.x - direction.x * t;
        const float y = point.y - direction.y * t;
        if (std::fabs(x) < 50 && std::fabs(y) < 50)
            return true;
    }
    return false;
}

// The ground of the shadow scenes as a model: a card the size of the 1280 x 720 view at z = 0.
Model3DFiles::SScene GroundCard()
{
    Model3DFiles::SMesh card;
    card.name = "Ground";
    card.positions = { { -640, -360, 0 }, { 640, -360, 0 }, { -640, 360, 0 }, { 640, 360, 0 } };
    card.normals.assign(4, aiVector3D(0, 0, 1));
    card.uvs = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } };
    // Both triangles run counter-clockwise seen from +z, in agreement with the normals, so the
    // card faces the camera.
    card.faces = { { 0, 1, 3 }, { 0, 3, 2 } };
    // The root node carries no mesh; its child "Ground" refers to mesh 0.
    return { { { "Root", -1, aiMatrix4x4(), {} }, { "Ground", 0, aiMatrix4x4(), { 0 } } }, { card }, {} };
}

class CVxStoryboard3DLitRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("storyboard3d");
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        settings->SetTimes(500000, 0, 2000000);
        settings->SetColorParam(200, kLitClearColour.data());
        settings->SetBooleanParam(250, false);
        // The effect hands the context out through a raw pointer, which the smart pointer takes
        // over once the call has succeeded.
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
        White();
    }
    // Whatever came from the effect goes before its renderer is released, and the base class is
    // torn down last. The test for null covers a SetUp that stopped before an effect was made.
    void TearDown() override
    {
        inputs.clear();
        context.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // A single white picture leaves the material and light colours unchanged, so the result shows
    // the shading alone. Tests that need other pictures replace the inputs.
    void White()
    {
        inputs = { FrameOf(SCpuImage::Generate(kLitWidth, kLitHeight, [](int, int) { return RgbaF { 1, 1, 1, 1 }; })) };
    }
    // The raw pointers are borrowed from inputs, which must not change during the call. A failed
    // render is recorded, but the output is still read, so the pixel checks after it may fail too.
    SCpuImage Render(const CVxString& scene)
    {
        settings->SetStringParam(125, scene);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kLitWidth, kLitHeight, 0, 0 });
        std::vector<IVxVideoFrame*> raw;
        for (const CVxComPtr<IVxVideoFrame>& input : inputs)
            raw.push_back(input.get());
        EXPECT_EQ(effect->Render(raw.data(), std::uint32_t(raw.size()), output.get(), settings.get(), context.get(), 0),
            VxResultSuccess);
        return Read(output.get());
    }
    // The reference can exceed 1 where the picture cannot, so the expected value is cut at 1.
    // Alpha is left out; ExpectColour checks it.
    static void ExpectGrey(const SCpuImage& picture, int x, int y, float expected, float tolerance = kLitTolerance)
    {
        const RgbaF& pixel = picture.at(x, y);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], std::min(expected, 1.0f), tolerance) << "at " << x << ", " << y << " channel " << c;
    }
    static void ExpectColour(const SCpuImage& picture, int x, int y, const RgbaF& expected)
    {
        const RgbaF& pixel = picture.at(x, y);
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(pixel[c], expected[c], kLitTolerance) << "at " << x << ", " << y << " channel " << c;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    std::vector<CVxComPtr<IVxVideoFrame>> inputs;
};

TEST_F(CVxStoryboard3DLitRenderTest, AnUnshadedPlaneShowsItsPictureUprightInItsPremultipliedColourOverTheClearColour)
{
    const RgbaF top { 1, 0, 0, 1 };
    const RgbaF bottom { 0, 1, 0, 1 };
    // Red above green, so that a picture drawn upside down fails at both test points.
    inputs = { FrameOf(
        SCpuImage::Generate(kLitWidth, kLitHeight, [&](int, int y) { return y < kLitHeight / 2 ? top : bottom; })) };
    struct SCase {
        float diffuseR;
        float opacity;
    };
    for (const SCase& c : { SCase { 1, 1 }, SCase { 0.5f, 1 }, SCase { 1, 0.5f } }) {
        SCOPED_TRACE(testing::Message() << c.diffuseR << " " << c.opacity);
        const SCpuImage picture
            = Render(SceneOf(QString::fromLatin1("<layer id=\"card\" geometryType=\"plane\" source=\"in\">%1</layer>")
                                 .arg(ParamsOf("paramSet", { { "diffuseR", c.diffuseR }, { "opacity", c.opacity } }))));
        // Premultiplied over: source + clear colour x (1 - source alpha).
        const auto over = [&](const RgbaF& texel, float red) {
            // Half opacity turns the red texel into (0.5, 0, 0) and lets half of the blue through,
            // giving (0.5, 0, 0.5, 1). With diffuseR at 0.5 and full opacity the result is (0.5,
            // 0, 0, 1). Alpha ends at 1 because the clear colour is opaque.
            RgbaF out;
            const float colour[3] = { texel[0] * red * c.opacity, texel[1] * c.opacity, texel[2] * c.opacity };
            for (std::size_t k = 0; k < 3; ++k)
                out[k] = colour[k] + kLitClearColour[k] * (1 - c.opacity);
            out[3] = 1;
            return out;
        };
        ExpectColour(picture, kLitWidth / 2, 5, over(top, c.diffuseR));
        // The green texel has no red for diffuseR to scale, so a factor of 1 is right in all three
        // cases.
        ExpectColour(picture, kLitWidth / 2, kLitHeight - 5, over(bottom, 1));
    }
}

TEST_F(CVxStoryboard3DLitRenderTest, AStandardShadedPlaneIsLitAsTheCpuReferenceSays)
{
    struct SCase {
        const char* name;
        QString light;
        SStoryboard3DReferenceLight reference;
        SStoryboard3DBlinnPhong material;
    };
    // An unturned directional light travels along -z. The reference gets the same 60 degree turn
    // as the scene's rotY.
    CVxMatrix4x4 turn;
    turn.rotate(60, 0, 1, 0);
    const CVxVector3D turned = turn.map(CVxVector3D { 0, 0, -1 });
    // Each scene light stands beside the reference light that must match it. For the bulb, the
    // linear factor 0.002 follows from the half decay distance of 1000: 1 / (0.002 x 1000) = 1/2.
    // No position is written for it, so the reference also fixes the default one, (0, 0, 1000).
    const std::vector<SCase> cases {
        { "turned sun",
            QString::fromLatin1("<light id=\"sun\" type=\"directional\">%1</light>")
                .arg(ParamsOf("paramSet", { { "rotY", 60 } })),
            { true, turned, {}, { 0, 0, 1 }, 1 }, { 1, 0.8f, 0, 0.1f, 20 } },
        { "highlight", QString::fromLatin1("<light id=\"sun\" type=\"directional\"/>"), {}, { 1, 0.3f, 0.4f, 0, 2 } },
        { "decaying bulb",
            QString::fromLatin1("<light id=\"bulb\" type=\"point\">%1</light>")
                .arg(QString::fromLatin1("<paramSet><param name=\"decayMode\" value=\"linear\"/>"
                                         "<param name=\"halfDecayDistance\" value=\"1000\"/></paramSet>")),
            { false, {}, { 0, 0, 1000 }, { 0, 0.002f, 0 }, 1 }, { 1, 1, 0, 0, 20 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer's parameters are written from the same material the reference uses, so a
        // changed case stays consistent on both sides.
        const QString layer
            = QString::fromLatin1("<layer id=\"card\" geometryType=\"plane\" source=\"in\" "
                                  "shadingMode=\"standard\">%1</layer>")
                  .arg(ParamsOf("paramSet",
                      { { "diffuseR", c.material.diffuse }, { "diffuseG", c.material.diffuse },
                          { "diffuseB", c.material.diffuse }, { "specularR", c.material.specular },
                          { "specularG", c.material.specular }, { "specularB", c.material.specular },
                          { "ambientR", c.material.ambient }, { "ambientG", c.material.ambient },
                          { "ambientB", c.material.ambient }, { "glossiness", c.material.glossiness } }));
        const SCpuImage picture = Render(SceneOf(c.light + layer));
        // One pixel in the middle and two off to the sides, because the view direction, and for
        // the bulb also the light direction, changes across the plane.
        for (const auto& at : { std::pair { kLitWidth / 2, kLitHeight / 2 }, { 20, 15 }, { 110, 60 } }) {
            const CVxVector3D point = Storyboard3DPixelOnPlane(at.first, at.second, kLitWidth, kLitHeight, 0);
            // The normal is the plane's, (0, 0, 1), and (0, 0, 2000) is the eye of the default
            // camera. The last argument is the amount of shadow, 0 for none.
            ExpectGrey(picture, at.first, at.second,
                Storyboard3DBlinnPhong(c.material, c.reference, point, { 0, 0, 1 }, { 0, 0, 2000 }, 0));
        }
    }
}

TEST_F(CVxStoryboard3DLitRenderTest, ACubeLitByADirectionalLightShadowsThePlaneBehindIt)
{
    CVxMatrix4x4 turn;
    turn.rotate(30, 0, 1, 0);
    const CVxVector3D direction = turn.map(CVxVector3D { 0, 0, -1 });
    const QString sun = QString::fromLatin1("<light id=\"sun\" type=\"directional\">%1</light>")
                            .arg(ParamsOf("paramSet", { { "rotY", 30 } }));
    // Without specular the ground has two clear levels, its ambient part in shadow and ambient
    // plus diffuse in the light.
    const QString plane = QString::fromLatin1("<layer id=\"ground\" geometryType=\"plane\" source=\"in\" "
                                              "shadingMode=\"standard\" shadowReceiver=\"true\">%1</layer>")
                              .arg(ParamsOf("paramSet",
                                  { { "diffuseR", 0.6 }, { "diffuseG", 0.6 }, { "diffuseB", 0.6 }, { "specularR", 0 },
                                      { "specularG", 0 }, { "specularB", 0 }, { "ambientR", 0.2 }, { "ambientG", 0.2 },
                                      { "ambientB", 0.2 } }));
    const QString cube = QString::fromLatin1("<layer id=\"box\" geometryType=\"cube\" source=\"in\" "
                                             "shadingMode=\"standard\" shadowCaster=\"true\">%1</layer>")
                             .arg(ParamsOf("paramSet", { { "transZ", 200 } }));
    const SCpuImage picture = Render(SceneOf(sun + plane + cube));
    const SStoryboard3DReferenceLight light { true, direction, {}, { 0, 0, 1 }, 1 };
    const SStoryboard3DBlinnPhong ground { 1, 0.6f, 0, 0.2f, 20 };
    const auto hidden = [&](const CVxVector3D& point) { return HiddenByTheRaisedCube(point, direction); };
    // Counted because the loop leaves points out: if it skipped all points of one kind, the test
    // would otherwise pass without having compared them.
    int shadowed = 0;
    int lit = 0;
    // Walks along the middle row, where the light's turn about y moves the shadow sideways only.
    // Six pixels are 60 units.
    for (int x = 4; x < kLitWidth - 4; x += 6) {
        const int y = kLitHeight / 2;
        const CVxVector3D point = Storyboard3DPixelOnPlane(x, y, kLitWidth, kLitHeight, 0);
        // Leave out the cube itself and the map's soft edge.
        if (std::fabs(point.x) < 70 || hidden({ point.x + 12, point.y, 0 }) != hidden({ point.x - 12, point.y, 0 }))
            continue;
        // Points near the edge are gone by now: the tests 12 units to either side, a little over
        // one pixel, had to agree.
        const bool inShadow = hidden(point);
        (inShadow ? shadowed : lit) += 1;
        SCOPED_TRACE(testing::Message() << "x " << point.x << (inShadow ? " shadowed" : " lit"));
        ExpectGrey(picture, x, y,
            Storyboard3DBlinnPhong(ground, light, point, { 0, 0, 1 }, { 0, 0, 2000 }, inShadow ? 1.0f : 0.0f));
    }
    EXPECT_GT(shadowed, 0);
    EXPECT_GT(lit, 0);
}

// Three suns light the ground and the cube hides only the third from part of it: there the ground
// keeps the highlights of the first two, whether a geometry plane or a model draws it, in the
// standard program or in the advanced one that a specular map selects (at half strength, so that
// the picture shows which program drew it).
TEST_F(CVxStoryboard3DLitRenderTest, AShadowHidesOnlyTheHighlightOfItsOwnLightInEveryLitProgram)
{
    CTemporaryFolder folder;
    ASSERT_TRUE(Model3DFiles::WriteGltf(GroundCard(), folder.bytesOf("ground.gltf")));
    // Grey 128 stands for 128 / 255, about 0.502, the factor by which the third case scales its
    // specular reference.
    QImage half(4, 4, QImage::Format_RGBA8888);
    half.fill(QColor(128, 128, 128));
    ASSERT_TRUE(half.save(QString::fromStdString(folder.bytesOf("half.png"))));
    // The model layer below gives a bare file name, "ground.gltf", so the folder has to be set
    // before rendering.
    settings->SetStringParam(150, folder.pathOf(""));

    // The light with the shadow must stay last, since the shadowed direction is later taken from
    // the end of the references. The indices also pair each light with its reference when the sum
    // is formed.
    const struct {
        const char* id;
        float rotX;
        float rotY;
        bool shadow;
    } suns[] = { { "key", 0, -25, false }, { "fill", 20, 0, false }, { "sun", 0, 30, true } };
    QString lights;
    std::vector<SStoryboard3DReferenceLight> references;
    for (const auto& sun : suns) {
        lights += QString::fromLatin1("<light id=\"%1\" type=\"directional\" enableShadow=\"%2\">%3</light>")
                      .arg(QString::fromLatin1(sun.id), QString::fromLatin1(sun.shadow ? "true" : "false"),
                          ParamsOf("paramSet", { { "rotX", sun.rotX }, { "rotY", sun.rotY } }));
        CVxMatrix4x4 turn;
        // Each sun turns about one axis only, with the other angle 0, so the order of the two
        // rotations has no influence on these directions.
        turn.rotate(sun.rotY, 0, 1, 0);
        turn.rotate(sun.rotX, 1, 0, 0);
        references.push_back({ true, turn.map(CVxVector3D { 0, 0, -1 }), {}, { 0, 0, 1 }, 1 });
    }
    const CVxVector3D shadowed = references.back().direction;
    const QString cube = QString::fromLatin1("<layer id=\"box\" geometryType=\"cube\" source=\"in\" "
                                             "shadingMode=\"standard\" shadowCaster=\"true\">%1</layer>")
                             .arg(ParamsOf("paramSet", { { "transZ", 200 } }));
    // Diffuse and specular add at most 0.15 + 0.15 a light, or 0.9 for all three, so the expected
    // sum stays below 1 and clipping cannot hide a wrong light. The low shininess spreads the
    // highlight widely over the ground.
    constexpr float kColour = 0.15f;
    constexpr float kShininess = 2;
    const QString plane
        = QString::fromLatin1("<layer id=\"ground\" geometryType=\"plane\" source=\"in\" shadingMode=\"standard\" "
                              "shadowReceiver=\"true\">%1</layer>")
              .arg(ParamsOf("paramSet",
                  { { "diffuseR", kColour }, { "diffuseG", kColour }, { "diffuseB", kColour }, { "specularR", kColour },
                      { "specularG", kColour }, { "specularB", kColour }, { "ambientR", 0 }, { "ambientG", 0 },
                      { "ambientB", 0 }, { "glossiness", kShininess } }));
    const QString model = QString::fromLatin1(
        "<layer id=\"ground\" geometryType=\"geometryLoader\" shadingMode=\"standard\" shadowReceiver=\"true\">"
        "<geometryParamSet><param name=\"modelFile\" value=\"ground.gltf\"/></geometryParamSet></layer>");
    // The grounds are held by reference, so plane and model must outlive the table.
    const struct {
        const char* what;
        const QString& ground;
        const char* specularMap;
        float specularScale;
    } cases[]
        = { { "geometry plane, standard program", plane, nullptr, 1 }, { "model, standard program", model, nullptr, 1 },
              { "model with a specular map, advanced program", model, "half.png", 128.0f / 255.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The model layer's text sets no colours, so they come through this material entry for
        // mesh 0 of "ground". The geometry plane already has the same values in its parameters,
        // which lets all cases share one reference formula.
        CVxRefPtr<CVxStoryboard3DMaterialInfo> materials(new CVxStoryboard3DMaterialInfo);
        SVxStoryboard3DMaterial& material = materials->materials()[CVxString("ground")][0];
        if (c.specularMap)
            material.texts[4] = folder.pathOf(c.specularMap);
        material.vectors = { CVxVector4D { kColour, kColour, kColour, 1 }, CVxVector4D { kColour, kColour, kColour, 1 },
            CVxVector4D { 0, 0, 0, 1 }, CVxVector4D { 0, 0, 0, 1 } };
        material.shininess = kShininess;
        material.opacity = 1;
        settings->SetObjectParam(1700, materials.get());
        const SCpuImage picture = Render(SceneOf(lights + c.ground + cube));
        // The map scales the specular part alone: 0.15 x 128 / 255 is about 0.075, while the
        // diffuse part stays 0.15.
        const SStoryboard3DBlinnPhong ground { 1, kColour, kColour * c.specularScale, 0, kShininess };
        int inShadow = 0;
        int lit = 0;
        for (int y = 4; y < kLitHeight - 4; y += 4) {
            for (int x = 4; x < kLitWidth - 4; x += 3) {
                const CVxVector3D point = Storyboard3DPixelOnPlane(x, y, kLitWidth, kLitHeight, 0);
                // Leave out the cube itself and the map's soft edge.
                const bool hidden = HiddenByTheRaisedCube(point, shadowed);
                // The cube reaches 50 units from the axis, but its front face at z = 250 is nearer
                // to the eye and covers 50 x 2000 / 1750, about 57 units of the ground. 70 leaves
                // a margin. Each neighbour 12 units away must agree with the point itself, or it
                // is too close to the shadow's edge.
                if ((std::fabs(point.x) < 70 && std::fabs(point.y) < 70)
                    || HiddenByTheRaisedCube({ point.x + 12, point.y, 0 }, shadowed) != hidden
                    || HiddenByTheRaisedCube({ point.x, point.y + 12, 0 }, shadowed) != hidden)
                    continue;
                (hidden ? inShadow : lit) += 1;
                // Sums the lights one by one and shadows only the third. The material's ambient is
                // 0 here, since otherwise it would be counted once for each light.
                float expected = 0;
                for (std::size_t i = 0; i < references.size(); ++i)
                    expected += Storyboard3DBlinnPhong(ground, references[i], point, { 0, 0, 1 }, { 0, 0, 2000 },
                        suns[i].shadow && hidden ? 1.0f : 0.0f);
                SCOPED_TRACE(
                    testing::Message() << "x " << point.x << " y " << point.y << (hidden ? " shadowed" : " lit"));
                ExpectGrey(picture, x, y, expected);
            }
        }
        // Guards against a run where the skipping left no shadowed or no lit point.
        EXPECT_GT(inShadow, 0);
        EXPECT_GT(lit, 0);
    }
}

TEST_F(CVxStoryboard3DLitRenderTest, APhysicallyBasedSphereMatchesTheCookTorranceReference)
{
    const QString sun = QString::fromLatin1("<light id=\"sun\" type=\"directional\"/>");
    const SStoryboard3DCookTorrance material { 1, 0.1f, 0.4f, 0.3f, 1 };
    // Two parameter elements: the material goes into paramSet, the radius into geometryParamSet.
    const QString sphere
        = QString::fromLatin1("<layer id=\"ball\" geometryType=\"sphere\" shadingMode=\"pbr\">%1%2</layer>")
              .arg(ParamsOf("paramSet",
                       { { "roughness", material.roughness }, { "metalness", material.metalness },
                           { "ambientR", material.ambient }, { "ambientG", material.ambient },
                           { "ambientB", material.ambient } }),
                  ParamsOf("geometryParamSet", { { "radius", 300 } }));
    const SCpuImage picture = Render(SceneOf(sun + sphere));
    // The default reference light stands for the unturned sun of the scene.
    const SStoryboard3DReferenceLight light;
    for (const auto& at : { std::pair { kLitWidth / 2, kLitHeight / 2 }, { kLitWidth / 2 + 12, kLitHeight / 2 - 6 },
             { kLitWidth / 2 - 20, kLitHeight / 2 + 10 } }) {
        CVxVector3D point;
        // The sphere is centred on the origin, so the point on it also gives the direction of its
        // normal and is passed for both.
        ASSERT_TRUE(Storyboard3DPixelOnSphere(at.first, at.second, kLitWidth, kLitHeight, 300, &point));
        // The sphere's facets bend the normal a little from the true sphere's.
        ExpectGrey(picture, at.first, at.second,
            Storyboard3DCookTorrance(material, light, point, point, { 0, 0, 2000 }), 0.03f);
    }
    // Seen from 2000 units away, a radius of 300 covers about 30 pixels around the middle, so the
    // corner must keep the clear colour.
    ExpectColour(picture, 2, 2, kLitClearColour);
}

// Two cropped surfaces of one frame, fed pictures of other shapes, each show the middle of their
// own picture: the window is the layer's, not written into the unit plane that both share.
TEST_F(CVxStoryboard3DLitRenderTest, TwoCroppedLayersOfOneFrameEachShowTheirOwnWindow)
{
    // Both surfaces are 300 x 300 squares, so cropping keeps the middle 32 x 32 texels of either
    // picture: columns 16 to 47 of the wide one and rows 16 to 47 of the tall one. These hold no
    // green.
    const RgbaF red { 1, 0, 0, 1 };
    const RgbaF green { 0, 1, 0, 1 };
    const RgbaF yellow { 1, 1, 0, 1 };
    // 2:1 with green outer quarters, and 1:2 with green outer quarters at top and bottom.
    inputs = { FrameOf(SCpuImage::Generate(64, 32, [&](int x, int) { return x < 16 || x >= 48 ? green : red; })),
        FrameOf(SCpuImage::Generate(32, 64, [&](int, int y) { return y < 16 || y >= 48 ? green : yellow; })) };
    // The right edge is 300 units from the left one. The inner text is completed by its own arg
    // calls before it goes into the layer.
    const auto surface = [](const char* id, const char* source, float left) {
        return QString::fromLatin1("<layer id=\"%1\" geometryType=\"bilinearSurface\" source=\"%2\">%3</layer>")
            .arg(QString::fromLatin1(id), QString::fromLatin1(source))
            .arg(QString::fromLatin1(
                "<geometryParamSet>"
                "<param name=\"upperLeftX\" value=\"%1\"/><param name=\"upperLeftY\" value=\"150\"/>"
                "<param name=\"lowerLeftX\" value=\"%1\"/><param name=\"lowerLeftY\" value=\"-150\"/>"
                "<param name=\"upperRightX\" value=\"%2\"/><param name=\"upperRightY\" value=\"150\"/>"
                "<param name=\"lowerRightX\" value=\"%2\"/><param name=\"lowerRightY\" value=\"-150\"/>"
                "<param name=\"fillMode\" value=\"crop\"/></geometryParamSet>")
                     .arg(left)
                     .arg(left + 300));
    };
    // At x = -400 .. -100 and 100 .. 400 of the 1280 units across.
    const SCpuImage picture = Render(SceneOf(surface("wide", "in", -400) + surface("tall", "second", 100)));
    // Pixels 24 to 54 and 74 to 104.
    for (const int dx : { -10, 0, 10 }) {
        // The squares' middles are at pixels 39 and 89, with 15 pixels to either side. A stretched
        // picture would turn green 7.5 pixels from the middle, so the points 10 pixels away tell
        // cropping from stretching.
        ExpectColour(picture, 39 + dx, kLitHeight / 2 + dx, red);
        ExpectColour(picture, 89 + dx, kLitHeight / 2 + dx, yellow);
    }
}

// Surfaces the vertex stage bends: a bicubic one whose tangents are all 0 and a bilinear one with
// a corner lifted off its plane cover the rectangle of their corners.
TEST_F(CVxStoryboard3DLitRenderTest, PatchSurfacesCoverTheRectangleOfTheirCorners)
{
    const RgbaF red { 1, 0, 0, 1 };
    inputs = { FrameOf(SCpuImage::Generate(kLitWidth, kLitHeight, [&](int, int) { return red; })) };
    // The eight corner coordinates must stay at the front, because the bilinear surface copies
    // just the first eight entries.
    std::vector<std::pair<const char*, double>> bicubic { { "upperLeftX", -300 }, { "upperLeftY", 150 },
        { "lowerLeftX", -300 }, { "lowerLeftY", -150 }, { "lowerRightX", 300 }, { "lowerRightY", -150 },
        { "upperRightX", 300 }, { "upperRightY", 150 } };
    // The list of pairs keeps bare char pointers, so the names are all stored before any c_str is
    // taken; a growing vector could move them. The strings must also live until the last scene
    // text is built.
    std::vector<std::string> tangents;
    for (const char* corner : { "upperLeft", "lowerLeft", "lowerRight", "upperRight" }) {
        for (const char* tangent : { "BwdTg", "FwdTg" }) {
            for (const char* axis : { "X", "Y", "Z" })
                tangents.push_back(std::string(corner) + tangent + axis);
        }
    }
    for (const std::string& name : tangents)
        bicubic.emplace_back(name.c_str(), 0);
    auto bilinear = std::vector<std::pair<const char*, double>>(bicubic.begin(), bicubic.begin() + 8);
    // The lifted corner is 40 units nearer to the eye and moves outwards by about 2 %, from 300 to
    // 306 units. That is less than a pixel, so the same test points suit both surfaces.
    bilinear.emplace_back("upperRightZ", 40);
    for (const auto& [kind, params] : { std::pair { "bicubicSurface", bicubic }, { "bilinearSurface", bilinear } }) {
        SCOPED_TRACE(kind);
        const SCpuImage picture
            = Render(SceneOf(QString::fromLatin1("<layer id=\"sheet\" geometryType=\"%1\" source=\"in\">%2</layer>")
                                 .arg(QString::fromLatin1(kind), ParamsOf("geometryParamSet", params))));
        // x from -300 to 300 of 1280 units and y from -150 to 150 of 720: pixels 34 to 94 and 21 to 51.
        for (const auto& at : { std::pair { 40, 26 }, { 64, 36 }, { 88, 46 } })
            ExpectColour(picture, at.first, at.second, red);
        // One point on each side, at least five pixels beyond the edges, must show the clear
        // colour.
        for (const auto& at : { std::pair { 28, 36 }, { 100, 36 }, { 64, 15 }, { 64, 57 } })
            ExpectColour(picture, at.first, at.second, kLitClearColour);
    }
}

// Which sides of a lit plane show, facing the camera or turned away, mirrored or not: back faces
// are lit from their own side, and a mirroring transform still shows its front faces.
TEST_F(CVxStoryboard3DLitRenderTest, ALitPlaneShowsTheSidesItAsksForLitFromTheirOwnSide)
{
    struct SCase {
        const char* name;
        double rotY;
        double scaleX;
        const char* sides;
        bool shows;
    };
    // Without attributes the front is drawn and the back is not. A negative scaleX reverses the
    // winding of the triangles on the screen, yet the mirrored plane must still count as facing
    // the camera.
    const SCase cases[] = {
        { "front, facing", 0, 1, "", true },
        { "front, turned away", 180, 1, "", false },
        { "back only, facing", 0, 1, " drawFront=\"false\" drawBack=\"true\"", false },
        { "back only, turned away", 180, 1, " drawFront=\"false\" drawBack=\"true\"", true },
        { "both, turned away", 180, 1, " drawBack=\"true\"", true },
        { "front, mirrored", 0, -1, "", true },
    };
    // The sun shines along -z, onto the faces that look at the camera.
    const QString sun = QString::fromLatin1("<light id=\"sun\" type=\"directional\"/>");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString layer
            = QString::fromLatin1("<layer id=\"card\" geometryType=\"plane\" source=\"in\" "
                                  "shadingMode=\"standard\"%1>%2</layer>")
                  .arg(QString::fromLatin1(c.sides))
                  .arg(ParamsOf("paramSet",
                      { { "rotY", c.rotY }, { "scaleX", c.scaleX }, { "diffuseR", 0.7 }, { "diffuseG", 0.7 },
                          { "diffuseB", 0.7 }, { "specularR", 0 }, { "specularG", 0 }, { "specularB", 0 } }));
        const SCpuImage picture = Render(SceneOf(sun + layer));
        // 0.7 is the diffuse colour under light falling straight on. The turned-away plane reaches
        // the same value only if its back is lit with the normal reversed; with the front's normal
        // the light would come from behind.
        if (c.shows)
            ExpectGrey(picture, kLitWidth / 2, kLitHeight / 2, 0.7f);
        else
            ExpectColour(picture, kLitWidth / 2, kLitHeight / 2, kLitClearColour);
    }
}

// A texture control entry sets a layer's blending mode for its frame only; the description, which
// every use of the file shares, keeps the mode it was read with.
TEST_F(CVxStoryboard3DLitRenderTest, TheTextureControlsBlendingModeLastsOneFrameAndLeavesTheDescriptionAlone)
{
    // With green and blue at 0 the white picture becomes red at half opacity.
    const CVxString scene
        = SceneOf(QString::fromLatin1("<layer id=\"card\" geometryType=\"plane\" source=\"in\">%1</layer>")
                      .arg(ParamsOf("paramSet", { { "diffuseG", 0 }, { "diffuseB", 0 }, { "opacity", 0.5 } })));
    // Normal blending leaves half of the clear colour's blue, 0.5. Adding keeps all of it, so blue
    // alone tells the two modes apart.
    const RgbaF normal { 0.5f, 0, 0.5f, 1 };
    const RgbaF added { 0.5f, 0, 1, 1 };
    CVxRefPtr<CVxStoryboard3DSceneTexControlInfo> control(new CVxStoryboard3DSceneTexControlInfo());
    // Refers to the entry inside the control object, so later writes change what the next frame
    // gets once the object is set again.
    SVxStoryboard3DTexControl& entry = control->controls()[CVxString("card")];
    entry.code = 4; // "add"
    entry.value = 1;
    settings->SetObjectParam(1600, control.get());
    // The frame with the control comes first: if the mode were stored in the shared description,
    // the frame after it, without a control, would still add.
    ExpectColour(Render(scene), kLitWidth / 2, kLitHeight / 2, added);
    settings->SetObjectParam(1600, nullptr);
    ExpectColour(Render(scene), kLitWidth / 2, kLitHeight / 2, normal);
    auto* storyboardContext = dynamic_cast<CVxStoryboard3DEffectContext*>(context.get());
    ASSERT_NE(storyboardContext, nullptr);
    ASSERT_NE(storyboardContext->description(), nullptr);
    EXPECT_EQ(storyboardContext->description()->layers().front()->blendingMode(), 0);
    // An opacity factor of 0 leaves the layer out of that frame.
    entry.code = 0;
    entry.value = 0;
    settings->SetObjectParam(1600, control.get());
    ExpectColour(Render(scene), kLitWidth / 2, kLitHeight / 2, kLitClearColour);
}

// The effect object made directly, for what the registry's interface does not show.
class CVxStoryboard3DEffectPassesTest : public GpuEffectTest {
protected:
    // The effect made from the storyboard takes it over, so the storyboard pointer is good only
    // while effect is. The descriptor is initialised before InitEffect receives it.
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        descriptor.reset(new CVxStoryboard3DDesc("storyboard3d"));
        descriptor->Initialize(true);
        storyboard = new CVxStoryboard3D();
        storyboard->InitEffect(descriptor.get(), manager.get(), 0);
        effect.reset(storyboard->videoEffect());
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
        storyboardContext = dynamic_cast<CVxStoryboard3DEffectContext*>(made);
    }
    // Context and settings go first, then the renderer and the effect. The descriptor follows the
    // effect, which was set up with a bare pointer to it.
    void TearDown() override
    {
        context.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        descriptor.reset();
        GpuEffectTest::TearDown();
    }

    CVxComPtr<CVxStoryboard3DDesc> descriptor;
    CVxStoryboard3D* storyboard = nullptr; // effect's
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxStoryboard3DEffectContext* storyboardContext = nullptr; // context's

    // The draw item alone through the physically based model entry, seen by the default camera
    // with the description's lights, on a cleared frame.
    SCpuImage DrawModelMesh(const CVxStoryboard3DSceneLayerInfo& item, CVxStoryboard3DSceneDescription& description)
    {
        // Builds by hand the state that a frame would otherwise prepare, with the picture's
        // rectangle centred on the origin: 64 to either side, 36 up and down.
        SVxStoryboard3DRenderState state;
        state.gpuContext = CQelContext::GetCurrent();
        state.imagePositions[SVxStoryboard3DRenderState::kOutputEntry] = { kLitWidth, kLitHeight, 0, 0 };
        state.imageRects[SVxStoryboard3DRenderState::kOutputEntry]
            = { -kLitWidth / 2.0f, kLitHeight / 2.0f, kLitWidth / 2.0f, -kLitHeight / 2.0f };
        state.view.lookAt({ 0, 0, 2000 }, { 0, 0, 0 }, { 0, 1, 0 });
        state.inverseView = state.view.inverted();
        // The angle makes 720 units fill the height at a distance of 2000: 2 x atan(360 / 2000) is
        // about 20.408 degrees. The reference points rely on that view.
        state.projection.perspective(20.4079f, float(kLitWidth) / kLitHeight, 1, 10000);
        // The view applies first and the projection after it, so the projection stands on the
        // left.
        state.viewProjection = state.projection * state.view;
        state.lights = description.lights();
        // No shadow pass runs here, so the slots are reset before the mesh is drawn.
        storyboard->ResetShadowSlots(&state);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kLitWidth, kLitHeight, 0, 0 });
        const CVxRefPtr<CQelGraphicsRenderTarget> target(
            CQelGraphicsRenderTarget::Create(SQelColorAttachment(output->GetTexture()), nullptr, 0));
        const CVxRefPtr<CQelCommandBuffer> commands(state.gpuContext->CreateCommandBuffer());
        if (!target || !commands)
            return {};
        // Clearing on load gives the pixels the mesh leaves alone a known value; the test of the
        // refused mesh depends on it.
        target->colorLoadAction = QelLoadClear;
        // Viewport and draw belong between the beginning and the end of the pass, and the commands
        // must be committed before the output is read.
        commands->BeginGraphicsPass(target.get(), 0);
        const float viewport[6] = { 0, 0, float(kLitWidth), float(kLitHeight), 0, 1 };
        commands->SetViewport(viewport);
        storyboard->DrawPbrModelMesh(state, storyboardContext, item, commands.get());
        commands->EndGraphicsPass();
        commands->Commit();
        return Read(output.get());
    }
    // A frame of a scene of a sun and a physically based layer, which reads the description.
    CVxStoryboard3DSceneDescription* ReadModelScene()
    {
        // Renders a whole frame because that is what makes the context hold a description. The
        // result belongs to the context, so callers must not delete it, and it is null if the
        // frame failed. The plane layer in it serves the tests as a template for their own draw
        // items.
        settings->SetTimes(0, 0, 1000000);
        settings->SetStringParam(125,
            SceneOf(
                QString::fromLatin1("<light id=\"sun\" type=\"directional\"/>"
                                    "<layer id=\"model\" geometryType=\"plane\" source=\"in\" shadingMode=\"pbr\"/>")));
        const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage::Generate(8, 8, [](int, int) {
            return RgbaF { 1, 1, 1, 1 };
        }));
        IVxVideoFrame* inputs[1] = { input.get() };
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kLitWidth, kLitHeight, 0, 0 });
        if (effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0) != VxResultSuccess)
            return nullptr;
        return storyboardContext ? storyboardContext->description() : nullptr;
    }
};

// A frame's uniform blocks all go back to their pools when it ends, so that a long run of frames
// of a busy scene settles on a fixed number of pooled blocks.
TEST_F(CVxStoryboard3DEffectPassesTest, EveryUniformBlockOfAHundredFramesOfTwentyLayersComesBack)
{
    QString objects = QString::fromLatin1("<light id=\"sun\" type=\"directional\"><paramSet>"
                                          "<param name=\"rotX\" value=\"20\"/></paramSet></light>"
                                          "<light id=\"bulb\" type=\"point\"/>");
    static const char* const kKinds[] = { "plane", "cube", "sphere", "bilinearSurface", "bicubicSurface" };
    static const char* const kShadings[] = { "none", "standard", "pbr" };
    // Five kinds and three shadings share no factor, so the pairs repeat only after 15 layers and
    // 20 layers cover every combination. Casting and receiving on all of them brings in the shadow
    // pass as well.
    for (int i = 0; i < 20; ++i) {
        objects += QString::fromLatin1("<layer id=\"l%1\" geometryType=\"%2\" source=\"in\" shadingMode=\"%3\" "
                                       "shadowCaster=\"true\" shadowReceiver=\"true\"><paramSet>"
                                       "<param name=\"transX\" value=\"%4\"/><param name=\"opacity\" value=\"0.8\"/>"
                                       "</paramSet></layer>")
                       .arg(i)
                       .arg(QString::fromLatin1(kKinds[i % 5]), QString::fromLatin1(kShadings[i % 3]))
                       .arg(i * 40 - 400);
    }
    settings->SetStringParam(125, SceneOf(objects));
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage::Generate(64, 36, [](int x, int) {
        return RgbaF { x / 64.0f, 0.5f, 0.2f, 1 };
    }));
    std::size_t settled = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // The time moves on with every frame and stays inside the range: the last one is 99 x
        // 40000 = 3960000, below 4000000.
        settings->SetTimes(std::int64_t(frame) * 40000, 0, 4000000);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 64, 36, 0, 0 });
        IVxVideoFrame* inputs[1] = { input.get() };
        ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        // Checked after each frame, so that a block that is not returned is reported with the
        // frame that lost it, not just as growth at the end.
        ASSERT_EQ(storyboard->uniformBuffers().blocksInUse(), 0u) << "frame " << frame;
        // The pools may still grow during the first two frames; the count after the second must
        // then hold for the other 98.
        if (frame == 1)
            settled = storyboard->uniformBuffers().pooledBlockCount();
    }
    // More than one block for each of the 20 layers. Without this, pools that were never used
    // would pass the comparison below.
    EXPECT_GT(settled, 20u);
    EXPECT_EQ(storyboard->uniformBuffers().pooledBlockCount(), settled);
}

} // namespace

// The model entry of the physically based pass, given a draw item of a sphere mesh as a model
// layer's evaluation would make it: with the material's values, and with a roughness map of the
// same roughness, which takes the advanced program.
TEST_F(CVxStoryboard3DEffectPassesTest, AModelMeshInPhysicallyBasedShadingMatchesTheCookTorranceReference)
{
    CVxStoryboard3DSceneDescription* description = ReadModelScene();
    ASSERT_NE(description, nullptr);
    CVx3DGeometryBufferCache meshes;
    const SStoryboard3DCookTorrance reference { 1, 0.1f, 0.4f, 0.3f, 1 };
    // The run without the map must come first: programs stay cached, so after the map's run the
    // count of advanced programs could no longer be 0.
    for (const bool roughnessMap : { false, true }) {
        SCOPED_TRACE(roughnessMap ? "roughness map" : "material values");
        CVxStoryboard3DSceneLayerInfo item(description->layers().front(), 0);
        // Puts the sphere into the item in place of the template layer's plane, together with the
        // matrix that places and scales it.
        ASSERT_TRUE(meshes.GetSphere(300, &item.record, &item.meshMatrix));
        // With a map the plain value is deliberately off, 0.9 and not 0.4, so that a picture
        // shaded from it instead of the map would miss the reference.
        item.material.roughness = roughnessMap ? 0.9f : reference.roughness;
        item.material.metalness = reference.metalness;
        item.material.ambient[0] = item.material.ambient[1] = item.material.ambient[2] = reference.ambient;
        if (roughnessMap) {
            // 102 / 255 = 0.4.
            const CVxComPtr<IVxVideoFrame> map = FrameOf(SCpuImage::Generate(2, 2, [](int, int) {
                return RgbaF { 0.4f, 0.4f, 0.4f, 1 };
            }));
            // The map's frame ends with this block, so the slot needs a reference of its own to
            // keep the texture alive until the draw.
            item.material.textures[CVxStoryboard3DSceneLayerInfo::RoughnessSlot] = QelRetain(map->GetTexture());
        }
        const SCpuImage picture = DrawModelMesh(item, *description);
        // Only a map asks for the advanced program.
        EXPECT_EQ(storyboard->cachedProgramCount(VxStoryboard3DPBRAdvanced), roughnessMap ? 1u : 0u);
        for (const auto& at :
            { std::pair { kLitWidth / 2 + 12, kLitHeight / 2 - 6 }, { kLitWidth / 2 - 24, kLitHeight / 2 + 12 } }) {
            CVxVector3D point;
            ASSERT_TRUE(Storyboard3DPixelOnSphere(at.first, at.second, kLitWidth, kLitHeight, 300, &point));
            const RgbaF& pixel = picture.at(at.first, at.second);
            // The sphere lies around the origin, so its point serves as the normal too. The
            // default light is the reference for the scene's unturned sun.
            const float expected = Storyboard3DCookTorrance(reference, {}, point, point, { 0, 0, 2000 });
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_NEAR(pixel[c], std::min(expected, 1.0f), 0.03f) << at.first << ", " << at.second;
        }
    }
}

// A shadow map fitted to the whole scene (the viewer camera's, the face mode's) holds a model mesh
// where its mesh matrix puts it: all of its box's corners fall inside the light's view.
TEST_F(CVxStoryboard3DEffectPassesTest, AShadowMapFittedToTheSceneHoldsTheModelMeshesWhereTheyAre)
{
    CVxStoryboard3DSceneDescription* description = ReadModelScene();
    ASSERT_NE(description, nullptr);
    ASSERT_FALSE(description->lights().empty());
    SVxStoryboard3DRenderState state;
    auto item = std::make_unique<CVxStoryboard3DSceneLayerInfo>(description->layers().front(), 0);
    // The bounds are the mesh's own, around its origin. Moved by (900, 400, 300), they span 850 to
    // 950, 350 to 450 and 250 to 350, which are the corners tested below. A fit that ignored the
    // mesh matrix would surround the origin instead.
    item->setMeshBounds({ -50, 50, -50, 50, -50, 50 });
    item->meshMatrix.translate(900, 400, 300);
    state.drawList.push_back(std::move(item));
    const CVxMatrix4x4 matrix = CVxStoryboard3D::ComputeShadowMatrixFromScene(*description->lights().front(), state);
    for (const float x : { 850.0f, 950.0f })
        for (const float y : { 350.0f, 450.0f })
            for (const float z : { 250.0f, 350.0f }) {
                const CVxVector3D seen = matrix.map(CVxVector3D { x, y, z });
                // Inside the light's view each coordinate lies between -1 and 1. A tight fit puts
                // corners right on that border, so a little is allowed for rounding.
                EXPECT_LE(std::max({ std::fabs(seen.x), std::fabs(seen.y), std::fabs(seen.z) }), 1.001f)
                    << x << ", " << y << ", " << z;
            }
}

// A mesh with 32-bit indices on a device without them is refused with a message, and nothing of
// it is drawn; with 16-bit indices it draws there.
TEST_F(CVxStoryboard3DEffectPassesTest, AMeshWith32BitIndicesIsNotDrawnOnADeviceWithoutThem)
{
    // Stands before the first render and lives to the end of the test, so that the effect finds
    // its capabilities reduced and the draws below run under the same limit.
    const CQelFeatureMask noLargeIndices({ 15 });
    CVxStoryboard3DSceneDescription* description = ReadModelScene();
    ASSERT_NE(description, nullptr);
    ASSERT_FALSE(storyboard->capabilities().largeIndices);
    CVx3DGeometryBufferCache meshes;
    CVxStoryboard3DSceneLayerInfo item(description->layers().front(), 0);
    ASSERT_TRUE(meshes.GetSphere(300, &item.record, &item.meshMatrix));
    ASSERT_TRUE(item.record.indexed);
    ASSERT_EQ(item.record.indexType, 0);
    // The sphere's lit middle shows that this item draws here, so the dark pixel afterwards can
    // only come from the changed index type.
    EXPECT_GT(DrawModelMesh(item, *description).at(kLitWidth / 2, kLitHeight / 2)[0], 0.5f);
    // Only the record's type is changed; the buffer still holds 16-bit indices, so the mesh has to
    // be refused before it is drawn.
    item.record.indexType = 1;
    EXPECT_LT(DrawModelMesh(item, *description).at(kLitWidth / 2, kLitHeight / 2)[0], 0.01f);
}

// The shadow map's edge is the description's resolution raised to 64 at least, and only directional
// lights, with a caster and a receiver in the frame, get one (the maps are kept across frames, so
// the frames without one come first).
TEST_F(CVxStoryboard3DEffectPassesTest, ShadowMapsAreAtLeast64AndMadeOnlyWhenSomethingCastsOnSomething)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage::Generate(8, 8, [](int, int) {
        return RgbaF { 1, 1, 1, 1 };
    }));
    // Renders one frame and returns the width of light 0's shadow map, or 0 when there is none.
    // All frames share the effect, so a map made by one call is still there in the next.
    const auto render = [&](const char* resolution, const char* receiver, const char* lightType) {
        settings->SetTimes(0, 0, 1000000);
        // The layer text has the markers %2 and %3 and no %1. arg fills the lowest number first,
        // so %2 takes the receiver flag and %3 the light type.
        settings->SetStringParam(125,
            SceneOf(QString::fromLatin1(
                        "<light id=\"sun\" type=\"%3\"/>"
                        "<layer id=\"ground\" geometryType=\"plane\" source=\"in\" shadingMode=\"standard\" "
                        "shadowReceiver=\"%2\"/><layer id=\"box\" geometryType=\"cube\" shadowCaster=\"true\">"
                        "<paramSet><param name=\"transZ\" value=\"200\"/></paramSet></layer>")
                        .arg(QString::fromLatin1(receiver), QString::fromLatin1(lightType)),
                resolution));
        IVxVideoFrame* inputs[1] = { input.get() };
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kLitWidth, kLitHeight, 0, 0 });
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
        const CQelTexture* map = storyboard->shadowTexture(0);
        return map ? map->GetSize().width : 0;
    };
    EXPECT_EQ(render(" shadowMappingResolution=\"16\"", "false", "directional"), 0);
    EXPECT_EQ(render(" shadowMappingResolution=\"16\"", "true", "point"), 0);
    // The resolution 16 is raised to 64, while 1024 is above the limit and is kept. The second
    // size also shows that a map kept from an earlier frame is replaced when the resolution
    // changes.
    EXPECT_EQ(render(" shadowMappingResolution=\"16\"", "true", "directional"), 64);
    EXPECT_EQ(render(" shadowMappingResolution=\"1024\"", "true", "directional"), 1024);
}

// The view test and the depth order of the draw list, on cubes of one read scene placed about the
// default camera (at z = 2000 looking down -z, near plane 1).
TEST_F(CVxStoryboard3DEffectPassesTest, LayersAreCulledAgainstTheViewAndTheNearPlaneAndSortedStably)
{
    struct SCase {
        const char* id;
        double transX;
        double transZ;
        double depth;
        bool kept;
    };
    // The near plane is at z = 1999. The thin cube spans 1999.4 to 1999.6, in front of the eye but
    // before that plane, and is dropped; the deep one spans 1500 to 2500 and is kept because a
    // part lies beyond it. At z = 0 the view reaches 640 units sideways, far short of 6000. The
    // farthest cube is 5000 units away, within the far plane at 10000.
    const SCase cases[] = {
        { "front", 0, 0, 100, true },
        { "behindTheEye", 0, 2500, 100, false },
        { "betweenEyeAndNearPlane", 0, 1999.5, 0.2, false },
        { "acrossTheNearPlane", 0, 2000, 1000, true },
        { "farAside", 6000, 0, 100, false },
        { "twinOfFront", 0, 0, 100, true },
        { "farther", 0, -3000, 100, true },
    };
    QString objects;
    for (const SCase& c : cases) {
        objects += QString::fromLatin1("<layer id=\"%1\" geometryType=\"cube\">%2%3</layer>")
                       .arg(QString::fromLatin1(c.id))
                       .arg(ParamsOf("paramSet", { { "transX", c.transX }, { "transZ", c.transZ } }),
                           ParamsOf("geometryParamSet", { { "depth", c.depth } }));
    }
    settings->SetStringParam(125, SceneOf(objects));
    // The frame places the layers.
    settings->SetTimes(0, 0, 1000000);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage::Generate(8, 8, [](int, int) {
        return RgbaF { 1, 1, 1, 1 };
    }));
    IVxVideoFrame* inputs[1] = { input.get() };
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kLitWidth, kLitHeight, 0, 0 });
    // The layers need their places from a rendered frame before they can be tested one by one
    // against a state built by hand.
    ASSERT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), VxResultSuccess);
    CVxStoryboard3DSceneDescription* description = storyboardContext->description();
    ASSERT_NE(description, nullptr);
    SVxStoryboard3DRenderState state;
    state.gpuContext = CQelContext::GetCurrent();
    state.camera = description->viewCamera();
    // The same view as the default camera's, so that the culling planes match the distances in the
    // table.
    state.view.lookAt({ 0, 0, 2000 }, { 0, 0, 0 }, { 0, 1, 0 });
    state.projection.perspective(20.4079f, float(kLitWidth) / kLitHeight, 1, 10000);
    // Relies on the description listing the layers in the order in which the scene text named
    // them.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].id);
        std::unique_ptr<CVxStoryboard3DLayerInfo> info
            = storyboard->CreateLayerInfo(state, storyboardContext, description->layers()[i]);
        ASSERT_TRUE(info);
        EXPECT_EQ(CVxStoryboard3D::CullLayer(state, *info), cases[i].kept);
        // The test comes first, since moving the item into the list leaves info empty.
        if (cases[i].kept)
            state.drawList.push_back(std::move(info));
    }
    CVxStoryboard3D::SortDrawList(&state);
    std::vector<CVxString> order;
    for (const auto& info : state.drawList)
        order.push_back(info->layer()->id());
    // Farthest first; the two at one depth keep their order.
    EXPECT_EQ(order,
        (std::vector<CVxString> {
            CVxString("farther"), CVxString("front"), CVxString("twinOfFront"), CVxString("acrossTheNearPlane") }));
    state.drawList.clear();
}

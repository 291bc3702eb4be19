// Model layers drawn by "storyboard3d" on llvmpipe: a skinned, morphing, animated card against
// where the bone and the morph target put it, the same picture with bones skinned on the
// processor (no uniform buffers), the bone limit of the GPU skinning, and a skinned box's shadow.
#include "CQelFeatureMask.h"
#include "CTemporaryFolder.h"
#include "CVxStoryboard3D.h"
#include "CVxStoryboard3DDesc_p.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DSceneAnimInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "Model3DFiles.h"

#include <QImage>
#include <QString>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Builds glTF models in memory, writes them to a temporary folder, draws each as a storyboard
// layer and checks the picture against positions worked out from the model's own coordinates. A
// pass runs StartUse, then the settings objects it needs, then Render, then EndUse; StartUse makes
// new settings, so whatever was set before it is lost. A feature mask has to exist before
// StartUse, when the effect probes the device, and stay until EndUse. Several tests also search
// the captured log, clearing it just before the render whose messages they want.
constexpr int kModelWidth = 128;
constexpr int kModelHeight = 72;
// The default camera sees 720 units at z = 0: ten units a pixel.
constexpr float kUnitsPerPixel = 10;
// Three steps of an 8-bit channel, which leaves room for rounding on the way through shaders and
// frames.
constexpr float kModelTolerance = 3.0f / 255.0f;
const RgbaF kModelClear { 0, 0, 1, 1 };
const RgbaF kModelWhite { 1, 1, 1, 1 };

// A card 200 units square about the origin, every vertex on the bone "Mover", which the "slide"
// animation carries from x = -200 to x = 200 over a second; the "avatar_grow" target raises its top edge
// by 100 units.
Model3DFiles::SScene SlidingCard()
{
    Model3DFiles::SMesh card;
    card.name = "Card";
    // Vertices 2 and 3 form the top edge, the one the target raises. Both faces run
    // counter-clockwise seen from +z, in agreement with the normals.
    card.positions = { { -100, -100, 0 }, { 100, -100, 0 }, { -100, 100, 0 }, { 100, 100, 0 } };
    card.normals.assign(4, aiVector3D(0, 0, 1));
    card.uvs = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } };
    card.faces = { { 0, 1, 3 }, { 0, 3, 2 } };
    // An identity offset matrix and full weight on one bone: the card goes exactly where the
    // "Mover" node goes.
    card.bones = { { "Mover", aiMatrix4x4(), { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } } } };
    // A target holds whole positions rather than offsets, so it starts as a copy of the card and
    // then has its top edge changed. At weight 0.5 the top lies halfway, at y 150.
    Model3DFiles::STarget grow { "avatar_grow", card.positions, {} };
    grow.positions[2].y += 100;
    grow.positions[3].y += 100;
    card.targets = { grow };
    Model3DFiles::SChannel slide { "Mover", {}, {}, {} };
    // Key times are in ticks, a thousand to the second, so 500 ms falls midway and puts the bone
    // at x 0. Rotation and scaling have a single identity key each, which leaves a pure slide.
    slide.positions = { { 0, aiVector3D(-200, 0, 0) }, { 1000, aiVector3D(200, 0, 0) } };
    slide.rotations = { { 0, aiQuaternion(1, 0, 0, 0) } };
    slide.scalings = { { 0, aiVector3D(1, 1, 1) } };
    // A node's second field is the index of its parent, -1 for the root. "Mover" stands beside
    // "Card" and not above it, so the card moves through its skin alone.
    return { { { "Root", -1, aiMatrix4x4(), {} }, { "Card", 0, aiMatrix4x4(), { 0 } },
                 { "Mover", 0, aiMatrix4x4(), {} } },
        { card }, { { "slide", 1000, 1000, { slide } } } };
}

// A plain card left of the centre and, right of it, a strip skinned to the given number of bones,
// which leave every vertex where it is.
Model3DFiles::SScene ManyBones(unsigned bones)
{
    Model3DFiles::SMesh plain;
    plain.name = "Plain";
    plain.positions = { { -150, -100, 0 }, { -50, -100, 0 }, { -150, 100, 0 }, { -50, 100, 0 } };
    plain.normals.assign(4, aiVector3D(0, 0, 1));
    plain.uvs = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } };
    plain.faces = { { 0, 1, 3 }, { 0, 3, 2 } };
    // Rounded up, so the strip has at least as many vertices as there are bones: 256 bones take
    // 128 quads, 257 take 129.
    const int quads = int(bones + 1) / 2;
    Model3DFiles::SMesh strip = Model3DFiles::Strip("Skinned", quads);
    // Stretches the strip to x from 50 to 150 and y from -100 to 100, whatever the number of
    // quads, so the expected rectangle is the same for both bone counts.
    for (aiVector3D& p : strip.positions)
        p = aiVector3D(50 + 100 * p.x, -100 + 200 * p.y / float(quads), 0);
    Model3DFiles::SScene scene;
    // Nodes of their own: a glTF skin belongs to a node and would reach both meshes of one.
    scene.nodes = { { "Root", -1, aiMatrix4x4(), {} }, { "Plain", 0, aiMatrix4x4(), { 0 } },
        { "Skinned", 0, aiMatrix4x4(), { 1 } } };
    for (unsigned b = 0; b < bones; ++b) {
        // The bones' offsets and nodes are all identity, so a skinned vertex stays where it was
        // put.
        strip.bones.push_back({ "Bone" + std::to_string(b), aiMatrix4x4(), {} });
        scene.nodes.push_back({ "Bone" + std::to_string(b), 0, aiMatrix4x4(), {} });
    }
    // Bones are dealt out in turn and start again after the last one. Each vertex gets one bone at
    // full weight, and no bone is left without a vertex.
    for (unsigned v = 0; v < strip.positions.size(); ++v)
        strip.bones[v % bones].weights.push_back({ v, 1 });
    scene.meshes = { plain, strip };
    return scene;
}

// A box 100 units on a side about the origin, its faces turned outwards, every vertex on the bone
// "Lift", whose node stands 200 units towards the camera: only the skinning puts the box there.
Model3DFiles::SScene LiftedBox()
{
    Model3DFiles::SMesh box;
    box.name = "Box";
    const aiVector3D axes[3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : { -1.0f, 1.0f }) {
            const aiVector3D normal = axes[axis] * side;
            // Turning u along with the side keeps u cross v equal to the normal. For axis 0 and
            // side -1, u is (0, -1, 0) and v is (0, 0, 1), whose product is (-1, 0, 0). Without
            // the factor, the three faces on the negative sides would be wound inwards.
            const aiVector3D u = axes[(axis + 1) % 3] * side;
            const aiVector3D v = axes[(axis + 2) % 3];
            // Taken before the corners are added, as the two triangles below index from it. Each
            // face has four vertices of its own because the normals differ at the shared corners,
            // 24 in all.
            const unsigned first = unsigned(box.positions.size());
            for (const auto& [a, b] : { std::pair { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } }) {
                // The three unit directions add up to a corner at plus or minus one, which 50
                // turns into a box from -50 to 50.
                box.positions.push_back((normal + u * float(a) + v * float(b)) * 50.0f);
                box.normals.push_back(normal);
                box.uvs.push_back(aiVector3D((a + 1) / 2.0f, (b + 1) / 2.0f, 0));
            }
            box.faces.push_back({ first, first + 1, first + 2 });
            box.faces.push_back({ first, first + 2, first + 3 });
        }
    }
    Model3DFiles::SBone lift { "Lift", aiMatrix4x4(), {} };
    for (unsigned v = 0; v < box.positions.size(); ++v)
        lift.weights.push_back({ v, 1 });
    box.bones = { lift };
    aiMatrix4x4 raised;
    // The bone's offset stays identity while its node is raised, so skinning adds 200 to z and the
    // box spans 150 to 250. Drawn without its skin it would sit at the origin.
    aiMatrix4x4::Translation(aiVector3D(0, 0, 200), raised);
    return { { { "Root", -1, aiMatrix4x4(), {} }, { "Box", 0, aiMatrix4x4(), { 0 } }, { "Lift", 0, raised, {} } },
        { box }, {} };
}

// Scene units of a pixel's centre; rows run down the picture.
float PixelX(int x)
{
    // Column 0 gives -635 and column 127 gives 635. No centre falls on zero; the two middle
    // columns lie at -5 and 5.
    return (float(x) + 0.5f - kModelWidth / 2.0f) * kUnitsPerPixel;
}
float PixelY(int y)
{
    // Row 0 gives 355 and row 71 gives -355, so the scene's y runs up while rows run down.
    return (kModelHeight / 2.0f - float(y) - 0.5f) * kUnitsPerPixel;
}

class CVxStoryboard3DModelRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        // Sends the log to the file records, which is where Logged finds the messages that the
        // tests look for.
        VxSetLogToFile(true);
        input = FrameOf(SCpuImage::Generate(kModelWidth, kModelHeight, [](int, int) { return kModelWhite; }));
    }
    void TearDown() override
    {
        // The input frame and the effect's objects go before the base class takes down what they
        // were made with.
        input.reset();
        EndUse();
        GpuEffectTest::TearDown();
    }

    // A fresh effect object, so that it probes the device as it is now (masked or not).
    void StartUse()
    {
        // Ends a use that is still open, so a test may call StartUse twice in a row.
        EndUse();
        // Made directly, for the pools that the registry's interface does not show.
        descriptor.reset(new CVxStoryboard3DDesc("storyboard3d"));
        descriptor->Initialize(true);
        storyboard = new CVxStoryboard3D();
        storyboard->InitEffect(descriptor.get(), manager.get(), 0);
        // From here effect owns the object, and storyboard is only a plain pointer for looking
        // into its pools.
        effect.reset(storyboard->videoEffect());
        settings = CreateSettings(effect.get());
        settings->SetColorParam(200, kModelClear.data());
        settings->SetBooleanParam(250, false);
        // The storyboard names its files without a folder, such as "card.gltf"; this is the folder
        // they are found in.
        settings->SetStringParam(150, folder.pathOf(""));
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        use.reset(made);
    }
    void EndUse()
    {
        // The context and the settings go while the effect still exists, the renderer is released
        // before the effect itself, and the descriptor it was initialised from goes last. On a
        // fixture with nothing open this does nothing.
        use.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        storyboard = nullptr;
        descriptor.reset();
    }
    void WriteModel(const Model3DFiles::SScene& scene, const std::string& name)
    {
        ASSERT_TRUE(Model3DFiles::WriteGltf(scene, folder.bytesOf(name)));
    }
    // The model as a layer seen from both sides, at the time in milliseconds, with a sun turned
    // off the view axis so that lit pictures are not flat.
    SCpuImage Render(const std::string& model, double milliseconds, const char* shading = "none")
    {
        // The two-argument form of arg fills both places in one go by number, so %2 may stand
        // before %1 and a percent sign in the file name is not taken for a place to fill.
        const QString text
            = QString::fromLatin1("<storyboard3d sceneHeight=\"720\"><objectTable><camera id=\"cam\"/>"
                                  "<light id=\"sun\" type=\"directional\"><paramSet>"
                                  "<param name=\"rotY\" value=\"30\"/></paramSet></light>"
                                  "<layer id=\"model\" geometryType=\"geometryLoader\" drawBack=\"true\" "
                                  "shadingMode=\"%2\"><geometryParamSet>"
                                  "<param name=\"modelFile\" value=\"%1\"/>"
                                  "</geometryParamSet></layer></objectTable></storyboard3d>")
                  .arg(QString::fromStdString(model), QString::fromLatin1(shading));
        settings->SetStringParam(125, CVxString(text.toUtf8().constData()));
        // The effect counts in microseconds, so 500 ms is passed as 500000.
        settings->SetTimes(std::int64_t(milliseconds * 1000), 0, 2000000);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kModelWidth, kModelHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), use.get(), 0), VxResultSuccess);
        return Read(output.get());
    }
    void SetGrowth(float weight)
    {
        // A new object for every weight, so the value replaces the earlier one as a whole.
        CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing(new CVxStoryboard3DMorphingInfo);
        morphing->weights()[CVxByteArray("avatar_grow")] = weight;
        settings->SetObjectParam(1500, morphing.get());
    }
    struct SRectangle {
        float left, right, bottom, top;
    };
    // Every pixel whose centre lies further than a pixel from the rectangles' edges is white
    // inside one of them and the clear colour outside all.
    static void ExpectRectangles(
        const SCpuImage& picture, const std::vector<SRectangle>& rectangles, const std::string& what)
    {
        int wrong = 0;
        for (int y = 0; y < kModelHeight; ++y) {
            for (int x = 0; x < kModelWidth; ++x) {
                const float sx = PixelX(x);
                const float sy = PixelY(y);
                // Shrinks each rectangle by a pixel for the inside test and grows it by one for
                // the outside test. For an edge at x 100, the centre at 85 counts as inside and
                // 115 as outside, while 95 and 105 are left unjudged, because coverage at an edge
                // may vary.
                const float m = kUnitsPerPixel;
                bool inside = false;
                bool outside = true;
                for (const SRectangle& r : rectangles) {
                    // One rectangle is enough to be inside, but a pixel is outside only if it is
                    // clear of them all.
                    inside = inside || (sx > r.left + m && sx < r.right - m && sy > r.bottom + m && sy < r.top - m);
                    outside = outside && (sx < r.left - m || sx > r.right + m || sy < r.bottom - m || sy > r.top + m);
                }
                if (!inside && !outside)
                    continue;
                const RgbaF& expected = inside ? kModelWhite : kModelClear;
                const RgbaF& pixel = picture.at(x, y);
                for (std::size_t c = 0; c < 3; ++c) {
                    // The count rises for each wrong channel, but only the first five are
                    // described, so a misplaced card does not flood the report. White and the
                    // clear colour share their blue, so red and green are what tell them apart.
                    // Alpha is not compared.
                    if (std::fabs(pixel[c] - expected[c]) > kModelTolerance && wrong++ < 5)
                        ADD_FAILURE() << what << ": pixel " << x << ", " << y << " channel " << c << " is " << pixel[c]
                                      << ", not " << expected[c];
                }
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }
    static std::string Logged()
    {
        std::string all;
        for (const std::string& record : fileRecordsSoFar())
            all += record + "\n";
        return all;
    }

    CTemporaryFolder folder;
    CVxComPtr<CVxStoryboard3DDesc> descriptor;
    CVxStoryboard3D* storyboard = nullptr; // effect's
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> use;
    CVxComPtr<IVxVideoFrame> input;
};

TEST_F(CVxStoryboard3DModelRenderTest, TheSkinnedMorphingCardIsWhereItsBoneAndTargetPutItAtEachTime)
{
    WriteModel(SlidingCard(), "card.gltf");
    // The card's centre goes through x -200, 0 and 200 while its top edge rises through 100, 150
    // and 200, so each case tests the bone and the target together.
    const struct {
        double milliseconds;
        float growth;
    } cases[] = { { 0, 0 }, { 500, 0.5f }, { 1000, 1 } };
    // With uniform buffers the bones skin on the GPU; without them on the processor.
    for (const bool uniformBuffers : { true, false }) {
        // Declared ahead of StartUse and destroyed at the end of the pass, after EndUse, so the
        // effect sees one and the same device throughout.
        std::unique_ptr<CQelFeatureMask> mask;
        if (!uniformBuffers)
            mask = std::make_unique<CQelFeatureMask>(std::vector<std::int32_t> { 26 });
        StartUse();
        for (const auto& c : cases) {
            SetGrowth(c.growth);
            const float shift = -200 + 400 * float(c.milliseconds / 1000);
            ExpectRectangles(Render("card.gltf", c.milliseconds),
                { { shift - 100, shift + 100, -100, 100 + 100 * c.growth } },
                (uniformBuffers ? "GPU skinning at " : "CPU skinning at ") + std::to_string(c.milliseconds));
        }
        EndUse();
    }
    // One bone is far below the limit, so neither way of skinning may complain about the count.
    EXPECT_EQ(Logged().find("Too many bones"), std::string::npos) << Logged();
}

TEST_F(CVxStoryboard3DModelRenderTest, GpuAndProcessorSkinningGiveTheSamePictureInEveryShading)
{
    WriteModel(SlidingCard(), "card.gltf");
    // A checkerboard of white and dark red: a specular map that varies over the card shows up
    // texture coordinates that differ between the two ways of skinning, which a flat map would
    // hide.
    QImage speckled(8, 8, QImage::Format_RGBA8888);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            speckled.setPixelColor(x, y, (x + y) % 2 ? QColor(255, 255, 255) : QColor(60, 0, 0));
    }
    ASSERT_TRUE(speckled.save(QString::fromStdString(folder.bytesOf("speckled.png"))));
    const struct {
        const char* shading;
        bool specularMap; // the advanced program
    } cases[] = { { "none", false }, { "standard", false }, { "standard", true }, { "pbr", false } };
    for (const auto& c : cases) {
        const std::string what = std::string(c.shading) + (c.specularMap ? " with a specular map" : "");
        // The card's material with a bright highlight, and the map when asked for.
        CVxRefPtr<CVxStoryboard3DMaterialInfo> materials(new CVxStoryboard3DMaterialInfo);
        SVxStoryboard3DMaterial& material = materials->materials()[CVxString("card")][0];
        if (c.specularMap)
            material.texts[4] = folder.pathOf("speckled.png");
        // The second vector is the white highlight colour. With the low shininess of 5 the
        // highlight spreads wide, so a normal skinned differently would change many pixels.
        material.vectors = { CVxVector4D { 0.8f, 0.6f, 0.4f, 1 }, CVxVector4D { 1, 1, 1, 1 },
            CVxVector4D { 0.1f, 0.1f, 0.1f, 1 }, CVxVector4D { 0, 0, 0, 1 } };
        material.shininess = 5;
        material.opacity = 1;
        // Index 0 is the picture skinned on the GPU, index 1 the one skinned on the processor.
        SCpuImage pictures[2];
        for (const bool uniformBuffers : { true, false }) {
            std::unique_ptr<CQelFeatureMask> mask;
            if (!uniformBuffers)
                mask = std::make_unique<CQelFeatureMask>(std::vector<std::int32_t> { 26 });
            StartUse();
            SetGrowth(0.3f);
            settings->SetObjectParam(1700, materials.get());
            // At 300 ms the card's centre is at x -80 and a growth of 0.3 puts its top at 130, so
            // both the bone and the target have moved it off its bind pose.
            pictures[uniformBuffers ? 0 : 1] = Render("card.gltf", 300, c.shading);
            EndUse();
        }
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < kModelHeight; ++y) {
            for (int x = 0; x < kModelWidth; ++x) {
                const RgbaF& gpu = pictures[0].at(x, y);
                const RgbaF& cpu = pictures[1].at(x, y);
                // Blue tells the card from the background, whose blue is full. The count matters
                // because two empty pictures would also agree with each other.
                drawn += std::fabs(gpu[2] - kModelClear[2]) > kModelTolerance ? 1 : 0;
                for (std::size_t k = 0; k < 4; ++k)
                    differing += std::fabs(gpu[k] - cpu[k]) > kModelTolerance ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << what;
        // The card covers 20 by 26 pixels.
        EXPECT_GT(drawn, 400) << what;
    }
    EXPECT_EQ(Logged().find("failed"), std::string::npos) << Logged();
}

TEST_F(CVxStoryboard3DModelRenderTest, TwoHundredFiftySixBonesDrawAndOneMoreSkipsOnlyTheSkinnedMesh)
{
    for (const unsigned bones : { 256u, 257u }) {
        const std::string name = "bones" + std::to_string(bones) + ".gltf";
        WriteModel(ManyBones(bones), name);
        StartUse();
        // Cleared after StartUse, so the search below sees only what this render wrote.
        fileRecords().clear();
        const SCpuImage picture = Render(name, 0);
        const bool drawn = bones <= 256;
        // The plain card draws either way.
        std::vector<SRectangle> expected { { -150, -50, -100, 100 } };
        // With 257 bones the right half is expected in the clear colour, which proves the skinned
        // mesh was left out rather than drawn unskinned.
        if (drawn)
            expected.push_back({ 50, 150, -100, 100 });
        ExpectRectangles(picture, expected, name);
        // The message has to come exactly when the mesh is skipped: missing at 257 bones or
        // present at 256, it fails the test.
        EXPECT_EQ(Logged().find("Too many bones to fit in ubo!") != std::string::npos, !drawn) << Logged();
        EndUse();
    }
}

TEST_F(CVxStoryboard3DModelRenderTest, TheSceneAnimationEntryOfTheLayerSetsTheAnimationTime)
{
    WriteModel(SlidingCard(), "card.gltf");
    // Start and render time are both in milliseconds and their difference is the animation time.
    // 1500 less 1000 is 500, which puts the card at x 0; 4000 less 5000 is negative and holds it
    // at -200. For the other object's entry the plain 750 counts: -200 + 400 * 0.75 = 100.
    const struct {
        const char* object;
        std::int32_t start;
        double renderTime;
        float shift; // where the card's centre is
        bool backwards;
    } cases[] = {
        { "model", 1000, 1500, 0, false },
        // Not yet started: shown at its first key, with a warning.
        { "model", 5000, 4000, -200, true },
        // Another object's entry leaves the layer at the render time.
        { "other", 5000, 750, 100, false },
    };
    for (const auto& c : cases) {
        StartUse();
        CVxRefPtr<CVxStoryboard3DSceneAnimInfo> animations(new CVxStoryboard3DSceneAnimInfo);
        // The first pair joins the object's id with the animation's name. The id decides whether
        // the entry reaches the layer, which is called "model" in Render.
        animations->animations() = { { { CVxString(c.object), CVxString("slide") }, c.start, CVxString(), { 0, 0 } } };
        settings->SetObjectParam(500, animations.get());
        fileRecords().clear();
        const std::string what = std::string(c.object) + " at " + std::to_string(c.renderTime);
        ExpectRectangles(Render("card.gltf", c.renderTime), { { c.shift - 100, c.shift + 100, -100, 100 } }, what);
        EXPECT_EQ(Logged().find("Animation time go backward!") != std::string::npos, c.backwards) << what << Logged();
        EndUse();
    }
}

TEST_F(CVxStoryboard3DModelRenderTest, TheSceneTextureControlPaintsTheCardUnlessAFaceModelOverrideIsGiven)
{
    WriteModel(SlidingCard(), "card.gltf");
    QImage red(4, 4, QImage::Format_RGBA8888);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(folder.bytesOf("red.png"))));
    for (const bool faceOverride : { false, true }) {
        StartUse();
        CVxRefPtr<CVxStoryboard3DSceneTexControlInfo> control(new CVxStoryboard3DSceneTexControlInfo);
        SVxStoryboard3DTexControl& entry = control->controls()[CVxString("model")];
        // The picture is named without its folder and found in the one that StartUse set.
        entry.texts = { CVxString("model"), CVxString("red.png") };
        entry.value = 1;
        settings->SetObjectParam(1600, control.get());
        // Only built-in face models take it; this card is none.
        if (faceOverride)
            settings->SetStringParam(1300, CVxString("red.png"));
        const SCpuImage picture = Render("card.gltf", 500);
        // At 500 ms the card is centred on the origin, and this pixel's centre lies at (5, -5),
        // well inside it.
        const RgbaF& centre = picture.at(kModelWidth / 2, kModelHeight / 2);
        // With the override set the control's red is not used either, so the card keeps its own
        // white.
        const RgbaF expected = faceOverride ? kModelWhite : RgbaF { 1, 0, 0, 1 };
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(centre[k], expected[k], kModelTolerance) << faceOverride << " channel " << k;
        EndUse();
    }
}

TEST_F(CVxStoryboard3DModelRenderTest, AHundredFramesOfTheAnimatedCardGiveEveryBufferBackAndGrowNoPool)
{
    WriteModel(SlidingCard(), "card.gltf");
    StartUse();
    std::size_t settled = 0;
    for (int frame = 0; frame < 100; ++frame) {
        SetGrowth(float(frame % 10) / 10);
        // Even frames are unlit and odd ones lit, so both kinds of drawing take turns on the same
        // pools while the time runs from 0 to 990 ms.
        Render("card.gltf", frame * 10.0, frame % 2 ? "standard" : "none");
        // Checked after every frame, so a block that is not given back is reported at the frame
        // that kept it and not after the hundredth.
        ASSERT_EQ(storyboard->uniformBuffers().blocksInUse(), 0u) << "frame " << frame;
        // By frame 1 each of the two shadings has been drawn once, so the pool has met all the
        // demand it will see and should hold this size from then on.
        if (frame == 1)
            settled = storyboard->uniformBuffers().pooledBlockCount();
    }
    EXPECT_EQ(storyboard->uniformBuffers().pooledBlockCount(), settled);
    EXPECT_EQ(storyboard->uniformBuffers().ringBufferCount(), 1u);
}

TEST_F(CVxStoryboard3DModelRenderTest, AReflectionMapAddsItsColourToTheLitCard)
{
    WriteModel(SlidingCard(), "card.gltf");
    QImage green(4, 4, QImage::Format_RGBA8888);
    green.fill(QColor(0, 255, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(folder.bytesOf("green.png"))));
    RgbaF centres[2];
    for (const bool reflection : { false, true }) {
        StartUse();
        CVxRefPtr<CVxStoryboard3DMaterialInfo> materials(new CVxStoryboard3DMaterialInfo);
        SVxStoryboard3DMaterial& material = materials->materials()[CVxString("card")][0];
        // Only the first colour is lit and the rest are black. Its green is a low 0.2, which
        // leaves room for the half that the map adds without reaching the top of the range.
        material.vectors = { CVxVector4D { 0.5f, 0.2f, 0.2f, 1 }, CVxVector4D { 0, 0, 0, 1 },
            CVxVector4D { 0, 0, 0, 1 }, CVxVector4D { 0, 0, 0, 1 } };
        material.opacity = 1;
        if (reflection) {
            material.texts[2] = folder.pathOf("green.png");
            // The map's green is 1, so at 0.5 it adds 0.5 to green and nothing to red or blue.
            material.reflectivity = 0.5f;
        }
        settings->SetObjectParam(1700, materials.get());
        centres[reflection ? 1 : 0] = Render("card.gltf", 500, "standard").at(kModelWidth / 2, kModelHeight / 2);
        EndUse();
    }
    // Half the map's green on top of the lit colour, the other channels as they were.
    EXPECT_NEAR(centres[1][1], centres[0][1] + 0.5f, kModelTolerance);
    EXPECT_NEAR(centres[1][0], centres[0][0], kModelTolerance);
    EXPECT_NEAR(centres[1][2], centres[0][2], kModelTolerance);
}

TEST_F(CVxStoryboard3DModelRenderTest, PhysicallyBasedModelsDrawInStandardShadingOnDevicesWithoutTheFeature)
{
    WriteModel(SlidingCard(), "card.gltf");
    StartUse();
    // Both reference pictures come from the full device and from one use, so they differ in the
    // shading mode alone.
    const SCpuImage physicallyBased = Render("card.gltf", 500, "pbr");
    const SCpuImage standard = Render("card.gltf", 500, "standard");
    SCpuImage fallback;
    {
        // The inner block ends the mask after EndUse. A new StartUse is needed inside it, as the
        // effect already in use was set up for the full device.
        const CQelFeatureMask mask({ 30 });
        StartUse();
        fallback = Render("card.gltf", 500, "pbr");
        EndUse();
    }
    int likeStandard = 0;
    int likePhysicallyBased = 0;
    for (int y = 0; y < kModelHeight; ++y) {
        for (int x = 0; x < kModelWidth; ++x) {
            // Alpha is left out; a pixel counts as the same when its three colour channels are all
            // within the tolerance.
            const auto same = [&](const SCpuImage& other) {
                for (std::size_t k = 0; k < 3; ++k) {
                    if (std::fabs(fallback.at(x, y)[k] - other.at(x, y)[k]) > kModelTolerance)
                        return false;
                }
                return true;
            };
            likeStandard += same(standard) ? 1 : 0;
            likePhysicallyBased += same(physicallyBased) ? 1 : 0;
        }
    }
    // The fallback has to match standard shading on all 9216 pixels. The next check keeps this one
    // meaningful: if both shadings gave the same picture, a match would say nothing about which
    // was used.
    EXPECT_EQ(likeStandard, kModelWidth * kModelHeight);
    EXPECT_LT(likePhysicallyBased, kModelWidth * kModelHeight);
}

TEST_F(CVxStoryboard3DModelRenderTest, AnInputReferencePastTheInputsDrawsTheDefaultTextureAndSaysSo)
{
    WriteModel(SlidingCard(), "card.gltf");
    // ":N" names input N - 1.
    for (const char* reference : { ":1", ":2" }) {
        StartUse();
        CVxRefPtr<CVxStoryboard3DMaterialInfo> materials(new CVxStoryboard3DMaterialInfo);
        SVxStoryboard3DMaterial& material = materials->materials()[CVxString("card")][0];
        material.texts[1] = CVxString(reference);
        material.vectors[0] = CVxVector4D { 1, 1, 1, 1 };
        material.opacity = 1;
        settings->SetObjectParam(1700, materials.get());
        // Red in place of the fixture's white, since a white input could not be told from the
        // white default texture.
        input = FrameOf(SCpuImage::Generate(kModelWidth, kModelHeight, [](int, int) { return RgbaF { 1, 0, 0, 1 }; }));
        fileRecords().clear();
        // Render passes a single input, so ":1" finds it as input 0 and ":2" asks for input 1,
        // which is not there.
        const RgbaF centre = Render("card.gltf", 500).at(kModelWidth / 2, kModelHeight / 2);
        const bool present = std::string(reference) == ":1";
        // The red input, or the white default.
        EXPECT_NEAR(centre[1], present ? 0.0f : 1.0f, kModelTolerance) << reference;
        // The message counts inputs from zero, so the reference ":2" is reported as frame 1.
        EXPECT_EQ(Logged().find("Input video frame 1 which use to draw 3d scene layer is null!") != std::string::npos,
            !present)
            << reference << Logged();
        EndUse();
    }
}

TEST_F(CVxStoryboard3DModelRenderTest, EveryModelOfTheImportFuzzersCorpusRendersAFrameInEachShading)
{
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNELO_MODEL_SCENE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty file has no byte to pick a format with.
        if (bytes.empty())
            continue;
        // The fuzzer's framing: the first byte picks the format.
        static const char* const extensions[] = { ".gltf", ".glb", ".obj", ".fbx" };
        // The cast keeps the remainder from going negative where char is signed. The running
        // number gives each model a name of its own, so none replaces an earlier one in the
        // folder.
        const std::string name = "corpus" + std::to_string(models++) + extensions[std::uint8_t(bytes[0]) % 4];
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is rendered. The format byte is not part of the model and is left
        // out.
        std::ofstream(folder.bytesOf(name), std::ios::binary) << bytes.substr(1);
        StartUse();
        // What is checked is that Render reports success; the pictures themselves are not looked
        // at, as the corpus says nothing of how they should look.
        for (const char* shading : { "none", "standard", "pbr" })
            Render(name, 250, shading);
        EndUse();
    }
    // Without this an empty corpus folder would pass.
    EXPECT_GT(models, 0);
}

} // namespace

// Under a turned sun a skinned box casts the shadow that a cube where its bone puts it casts: the
// ground's picture is the same outside the casters, and darker than without one where it falls.
TEST_F(CVxStoryboard3DModelRenderTest, ASkinnedModelShadowsThePlaneAsACubeOfItsBoundsDoes)
{
    WriteModel(LiftedBox(), "box.gltf");
    StartUse();
    // Draws the same lit ground with whichever caster is put in, none for an empty string, so the
    // pictures differ only by the caster and its shadow. The ground has no specular part, which
    // keeps highlights out of the comparison.
    const auto render = [&](const QString& caster) {
        const QString text = QString::fromLatin1(
            "<storyboard3d sceneHeight=\"720\"><imageSourceTable><imageSource id=\"in\" path=\":1\"/>"
            "</imageSourceTable><objectTable><camera id=\"cam\"/><light id=\"sun\" type=\"directional\">"
            "<paramSet><param name=\"rotY\" value=\"30\"/></paramSet></light><layer id=\"ground\" "
            "geometryType=\"plane\" source=\"in\" shadingMode=\"standard\" shadowReceiver=\"true\"><paramSet>"
            "<param name=\"diffuseR\" value=\"0.6\"/><param name=\"diffuseG\" value=\"0.6\"/>"
            "<param name=\"diffuseB\" value=\"0.6\"/><param name=\"specularR\" value=\"0\"/>"
            "<param name=\"specularG\" value=\"0\"/><param name=\"specularB\" value=\"0\"/>"
            "<param name=\"ambientR\" value=\"0.2\"/><param name=\"ambientG\" value=\"0.2\"/>"
            "<param name=\"ambientB\" value=\"0.2\"/></paramSet></layer>%1</objectTable></storyboard3d>")
                                 .arg(caster);
        settings->SetStringParam(125, CVxString(text.toUtf8().constData()));
        settings->SetTimes(500000, 0, 2000000);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kModelWidth, kModelHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), use.get(), 0), VxResultSuccess);
        return Read(output.get());
    };
    const SCpuImage model = render(QString::fromLatin1(
        "<layer id=\"caster\" geometryType=\"geometryLoader\" shadingMode=\"standard\" shadowCaster=\"true\">"
        "<geometryParamSet><param name=\"modelFile\" value=\"box.gltf\"/></geometryParamSet></layer>"));
    // Stands at z 200, where the bone lifts the box. A shadow cast from the model's unskinned
    // place at the origin would fall elsewhere and fail the comparison.
    const SCpuImage cube = render(
        QString::fromLatin1("<layer id=\"caster\" geometryType=\"cube\" shadingMode=\"standard\" shadowCaster=\"true\">"
                            "<paramSet><param name=\"transZ\" value=\"200\"/></paramSet></layer>"));
    const SCpuImage bare = render(QString());
    int shadowed = 0;
    int differing = 0;
    for (int y = 0; y < kModelHeight; ++y) {
        for (int x = 0; x < kModelWidth; ++x) {
            // The casters themselves, seen in perspective from 2000 units, lie within 60 units.
            if (std::fabs(PixelX(x)) < 80 && std::fabs(PixelY(y)) < 80)
                continue;
            const float ground = cube.at(x, y)[1];
            // Counts pixels that the cube's shadow clearly darkens compared with the bare ground.
            // Without them, two pictures with no shadow at all would pass as equal.
            shadowed += bare.at(x, y)[1] - ground > 0.1f ? 1 : 0;
            differing += std::fabs(model.at(x, y)[1] - ground) > kModelTolerance ? 1 : 0;
        }
    }
    EXPECT_GT(shadowed, 20) << "the cube shadows the ground";
    // A few pixels may differ, since the two casters are separate geometry and need not agree
    // exactly along the shadow's edge.
    EXPECT_LE(differing, 4) << "the model's shadow is the cube's";
}

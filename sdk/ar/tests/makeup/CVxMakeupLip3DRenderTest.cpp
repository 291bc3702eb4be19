// A lip package's 3D layer drawn for real on llvmpipe: the makeup effect, its own context and the
// "storyboard3d" sub-effect put a written lip model, coloured by the package's material file, over a
// face picture. The picture is checked against the lip's triangles projected and filled on the CPU.
#include "CMakeupTestHost.h"
#include "GpuEffectTest.h"
#include "Model3DFiles.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLipWidth = 256;
constexpr int kLipHeight = 144;
// The face sits 360 units before a camera of 90 degrees, which sees 720 units of it from top to
// bottom: five units a pixel.
constexpr float kLipFaceDistance = 360;
constexpr float kLipUnitsPerPixel = 2 * kLipFaceDistance / kLipHeight;
constexpr float kLipTolerance = 3.0f / 255.0f;
const std::array<float, 3> kLipColour { 0.8f, 0.1f, 0.2f };

// A lip's outline in scene units, star-shaped about the origin, which fans it into triangles:
// the corners, the upper lip's bow and the lower lip.
const std::vector<aiVector3D>& lipOutline()
{
    static const std::vector<aiVector3D> outline = { { -300, 0, 0 }, { -200, -80, 0 }, { 0, -110, 0 }, { 200, -80, 0 },
        { 300, 0, 0 }, { 200, 60, 0 }, { 80, 90, 0 }, { 0, 70, 0 }, { -80, 90, 0 }, { -200, 60, 0 } };
    return outline;
}

Model3DFiles::SScene lipModel()
{
    Model3DFiles::SMesh lip;
    lip.name = "Lip";
    lip.positions = { { 0, 0, 0 } };
    lip.positions.insert(lip.positions.end(), lipOutline().begin(), lipOutline().end());
    lip.normals.assign(lip.positions.size(), aiVector3D(0, 0, 1));
    lip.uvs.assign(lip.positions.size(), aiVector3D(0.5f, 0.5f, 0));
    const unsigned corners = unsigned(lipOutline().size());
    for (unsigned i = 0; i < corners; ++i)
        lip.faces.push_back({ 0, 1 + i, 1 + (i + 1) % corners });
    return { { { "Root", -1, aiMatrix4x4(), { 0 } } }, { lip }, {} };
}

// Scene units of a pixel's centre; rows run down the picture.
aiVector3D lipScenePoint(float x, float y)
{
    return { (x + 0.5f - kLipWidth / 2.0f) * kLipUnitsPerPixel, (kLipHeight / 2.0f - y - 0.5f) * kLipUnitsPerPixel, 0 };
}

bool insideLip(const aiVector3D& p)
{
    const std::vector<aiVector3D>& outline = lipOutline();
    const auto cross = [](const aiVector3D& a, const aiVector3D& b, const aiVector3D& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const aiVector3D& a = outline[i];
        const aiVector3D& b = outline[(i + 1) % outline.size()];
        const aiVector3D centre(0, 0, 0);
        const float d1 = cross(centre, a, p);
        const float d2 = cross(a, b, p);
        const float d3 = cross(b, centre, p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive))
            return true;
    }
    return false;
}

// Whether the pixel lies inside (margin > 0) or outside (margin < 0) the lip by at least |margin| pixels.
bool lipPixel(int x, int y, float margin)
{
    const float reach = std::fabs(margin);
    for (const float dx : { -reach, 0.0f, reach }) {
        for (const float dy : { -reach, 0.0f, reach }) {
            if (insideLip(lipScenePoint(float(x) + dx, float(y) + dy)) != (margin > 0))
                return false;
        }
    }
    return true;
}

// Skin in an ellipse over a dark background, with a soft shading so that a pass that loses its
// source shows.
SCpuImage lipFacePicture()
{
    return SCpuImage::Generate(kLipWidth, kLipHeight, [](int x, int y) {
        const float dx = (float(x) - kLipWidth / 2.0f) / 70.0f;
        const float dy = (float(y) - kLipHeight / 2.0f) / 68.0f;
        if (dx * dx + dy * dy > 1)
            return RgbaF { 70.0f / 255, 80.0f / 255, 110.0f / 255, 1 };
        const float shade = std::round(float(y) / 4) / 255;
        return RgbaF { 225.0f / 255 - shade, 185.0f / 255 - shade, 160.0f / 255 - shade, 1 };
    });
}

class CVxMakeupLip3DRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        VxSetLogToFile(true);
        effect = CreateEffect("makeup");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        settings->SetFloatParam(300, 1.0);
        settings->SetTimes(0, 0, 1000000);
        settings->SetFloatParam(500, 90.0);
        // The face's pose and its second matrix, rows first.
        const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        const float pose[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -kLipFaceDistance, 0, 0, 0, 1 };
        settings->SetFloatArrayParam(-1000, identity, 16);
        settings->SetFloatArrayParam(-1100, pose, 16);
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
    }
    void TearDown() override
    {
        context.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // A lip package in its own folder: one 3D layer whose scene shows the model, and a material
    // file giving the model's only material the colour at the opacity.
    CVxString WritePackage(const std::string& folder, float opacity)
    {
        const std::string colour = std::to_string(kLipColour[0]) + "," + std::to_string(kLipColour[1]) + ","
            + std::to_string(kLipColour[2]) + ",1";
        files.Write(folder + "/lip.json",
            R"({"materials": [{"index": 0, "diffuseColor": ")" + colour + R"(", "opacity": )" + std::to_string(opacity)
                + "}]}");
        // The material file made the folder.
        EXPECT_TRUE(Model3DFiles::WriteGltf(lipModel(), files.Path(folder + "/lip.gltf").toStdString()));
        files.Write(folder + "/lip3d.xml",
            R"(<storyboard3d sceneHeight="720"><objectTable><camera id="camera"/>
            <layer id="lip" geometryType="geometryLoader" drawBack="true" shadingMode="none">
            <geometryParamSet><param name="modelFile" value="lip.gltf"/></geometryParamSet></layer>
            </objectTable></storyboard3d>)");
        return files.Write(folder + "/makeup.xml",
            R"(<makeup><effect id="lip"><effect3D source="lip3d.xml"><materialTable>
            <material id="lip.png" source="lip.json"/></materialTable></effect3D></effect></makeup>)");
    }

    SCpuImage Render(const SCpuImage& picture)
    {
        const CVxComPtr<IVxVideoFrame> frame = FrameOf(picture);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> drawn
            = RenderOnUnion(effect.get(), { frame.get() }, settings.get(), context.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return drawn ? Read(drawn.get()) : SCpuImage();
    }

    TextFiles files;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
};

} // namespace

TEST_F(CVxMakeupLip3DRenderTest, TheLipModelCoversTheFaceWhereItsTrianglesProjectInItsMaterialColour)
{
    const SCpuImage face = lipFacePicture();
    // Each opacity in a package of its own: packages are read once for their path.
    for (const float opacity : { 1.0f, 0.5f }) {
        SCOPED_TRACE(opacity);
        settings->SetStringParam(900, WritePackage("lip" + std::to_string(int(opacity * 100)), opacity));
        const SCpuImage drawn = Render(face);
        ASSERT_EQ(drawn.width, kLipWidth);
        ASSERT_EQ(drawn.height, kLipHeight);
        int inside = 0;
        int wrong = 0;
        for (int y = 0; y < kLipHeight; ++y) {
            for (int x = 0; x < kLipWidth; ++x) {
                const RgbaF& under = face.at(x, y);
                RgbaF expected = under;
                if (lipPixel(x, y, 1.5f)) {
                    ++inside;
                    for (std::size_t c = 0; c < 3; ++c)
                        expected[c] = kLipColour[c] * opacity + under[c] * (1 - opacity);
                } else if (!lipPixel(x, y, -1.5f)) {
                    continue;
                }
                for (std::size_t c = 0; c < 3; ++c) {
                    if (std::fabs(drawn.at(x, y)[c] - expected[c]) > kLipTolerance && wrong++ < 5)
                        ADD_FAILURE() << "pixel " << x << ", " << y << " channel " << c << " is " << drawn.at(x, y)[c]
                                      << ", not " << expected[c];
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inside, 1500) << "the lip covers a good part of the mouth";
    }
}

// A realtime context brought up to date by a driver, on a thread without a GPU context, makes the
// scene's context there: the sub-effects exist only once the makeup renderer was set up on the
// rendering thread, and the scene's evaluation that draws nothing asks nothing of the GPU, so
// nothing needs a context there. The lip then draws on the rendering thread.
TEST_F(CVxMakeupLip3DRenderTest, AnUpdateWithoutAGpuContextLeavesTheSceneToTheRenderingThread)
{
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(true, &made), VxResultSuccess);
    context.reset(made);
    auto* makeup = dynamic_cast<CVxMakeupContext*>(made);
    ASSERT_NE(makeup, nullptr);
    const SCpuImage face = lipFacePicture();
    // The effect's sub-effects come with its renderer, on this thread.
    Render(face);
    settings->SetStringParam(900, WritePackage("lip", 1.0f));
    CMakeupTestHost driver(effect.get());
    std::thread([&] { makeup->UpdateFromSettings(&driver, settings.get()); }).join();
    EXPECT_TRUE(makeup->HasPackage(1));
    for (const std::string& record : fileRecordsSoFar())
        EXPECT_EQ(record.find("QELA context is not available"), std::string::npos) << record;

    const int x = kLipWidth / 2;
    const int y = kLipHeight / 2;
    ASSERT_TRUE(lipPixel(x, y, 1.5f));
    const auto lipShown = [&](const SCpuImage& picture) {
        return picture.width == kLipWidth && std::fabs(picture.at(x, y)[0] - kLipColour[0]) <= kLipTolerance;
    };
    // A realtime scene shows its input until what it names is loaded, on a loader of its own.
    SCpuImage drawn = Render(face);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!lipShown(drawn) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        drawn = Render(face);
    }
    EXPECT_TRUE(lipShown(drawn));
}

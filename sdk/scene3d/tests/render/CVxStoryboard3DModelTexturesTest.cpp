// A model material's textures loaded into the effect's caches on llvmpipe, from image files that
// Qt writes.
#include "CVxStoryboard3DModelTextures.h"
#include "CTemporaryFolder.h"
#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"
#include "CVxStoryboard3DEffectContext.h"
#include "GpuEffectTest.h"
#include "SVx3DModelMaterial.h"

#include <QImage>

namespace {

// The fixture owns one cache for each kind of texture and lends them to
// CVxStoryboard3DModelTextures as plain pointers, so a test can look into a cache after a call and
// see what was kept there.
class CVxStoryboard3DModelTexturesTest : public GpuEffectTest {
protected:
    // The base class goes first because the caches are constructed with the manager it provides.
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        images = std::make_unique<CVxImageTextureCache>(manager.get(), 16);
        cubes = std::make_unique<CVxImageTextureCache>(manager.get(), 16);
        animations = std::make_unique<CVxCafTextureCache>(manager.get(), 16);
    }
    // The caches go before the base class tears down the manager they were built on.
    void TearDown() override
    {
        images.reset();
        cubes.reset();
        animations.reset();
        GpuEffectTest::TearDown();
    }
    // Failure is recorded with EXPECT because a function that returns a value cannot use ASSERT.
    // The returned path is the form a material slot stores.
    CVxString WriteImage(const std::string& name, int size, QColor colour)
    {
        QImage image(size, size, QImage::Format_RGBA8888);
        image.fill(colour);
        const CVxString path = folder.pathOf(name);
        EXPECT_TRUE(image.save(QString::fromStdString(folder.bytesOf(name))));
        return path;
    }

    CTemporaryFolder folder;
    std::unique_ptr<CVxImageTextureCache> images;
    std::unique_ptr<CVxImageTextureCache> cubes;
    std::unique_ptr<CVxCafTextureCache> animations;
    CVxComPtr<CVxStoryboard3DEffectContext> useContext { new CVxStoryboard3DEffectContext(nullptr) };
};

TEST_F(CVxStoryboard3DModelTexturesTest, FilesAndCubesAreLoadedWhileInputsAndMissingFilesAreLeftOut)
{
    SVx3DModelMaterial material;
    material.textureSlots[SVx3DModelMaterial::DiffuseSlot].path = WriteImage("skin.png", 16, Qt::red);
    // A colon and a number refer to an input frame, not to a file; the next test resolves such
    // references.
    material.textureSlots[SVx3DModelMaterial::SpecularSlot].path = CVxString(":1");
    material.textureSlots[SVx3DModelMaterial::NormalSlot].path = folder.pathOf("missing.png");
    // This is a reference into the material, so the loop fills the slot itself, and the same list
    // later serves as the key in the cube cache.
    std::vector<CVxString>& faces = material.textureSlots[SVx3DModelMaterial::IblPrefilterSlot].cubeFaces;
    for (int f = 0; f < 6; ++f)
        faces.push_back(WriteImage("face" + std::to_string(f) + ".png", 8, QColor(40 * f, 0, 0)));

    const CVxStoryboard3DModelTextures textures(images.get(), animations.get(), cubes.get());
    CVxStoryboard3DModelTextures::Textures prepared;
    textures.prepare(material, *useContext, 40.0, &prepared);
    // Four slots are filled but only the diffuse file comes back: the input reference, the missing
    // file and the cube have no entry here.
    ASSERT_EQ(prepared.size(), 1u);
    // Entries are keyed by the slot's path. Holding a reference keeps the texture alive through
    // the clear below, so the later pointer comparison cannot match a new texture at a reused
    // address.
    const CVxRefPtr<CQelTexture> skin = prepared[material.textureSlots[SVx3DModelMaterial::DiffuseSlot].path];
    ASSERT_NE(skin.get(), nullptr);
    EXPECT_EQ(skin->GetSize().width, 16);
    CVxRefPtr<CQelTexture> cube;
    EXPECT_TRUE(cubes->FindByKeys(faces, &cube));
    EXPECT_NE(cube.get(), nullptr);

    // The next frame finds both where they were.
    const std::uint32_t cached = images->count();
    prepared.clear();
    textures.prepare(material, *useContext, 80.0, &prepared);
    EXPECT_EQ(prepared.begin()->second.get(), skin.get());
    EXPECT_EQ(images->count(), cached);
    // Six face files make one cache entry.
    EXPECT_EQ(cubes->count(), 1u);
}

TEST_F(CVxStoryboard3DModelTexturesTest, InputReferencePastTheInputsGivesNoTextureAndSaysSo)
{
    const CVxComPtr<IVxVideoFrame> frame = FrameOf(SCpuImage::Generate(4, 4, [](int, int) {
        return RgbaF { 1, 1, 1, 1 };
    }));
    IVxVideoFrame* inputs[1] = { frame.get() };
    // References count from one, so ":1" is inputs[0].
    EXPECT_EQ(CVxStoryboard3DModelTextures::inputTexture(CVxString(":1"), inputs, 1), frame->GetTexture());
    VxSetLogToFile(true);
    // Emptied so that the count below covers the one failing call alone.
    fileRecords().clear();
    // With one input, ":2" means index 1, which is past the end; the message gives that zero-based
    // index.
    EXPECT_EQ(CVxStoryboard3DModelTextures::inputTexture(CVxString(":2"), inputs, 1), nullptr);
    ASSERT_EQ(fileRecords().size(), 1u);
    EXPECT_NE(
        fileRecords()[0].find("Input video frame 1 which use to draw 3d scene layer is null!"), std::string::npos);
    EXPECT_EQ(CVxStoryboard3DModelTextures::inputTexture(CVxString(":33"), inputs, 1), nullptr);
    EXPECT_EQ(CVxStoryboard3DModelTextures::inputTexture(CVxString("skin.png"), inputs, 1), nullptr);
}

} // namespace

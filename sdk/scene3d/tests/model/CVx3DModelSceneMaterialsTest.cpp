/*
 * Follows a material from three sources: the MTL file, a JSON companion beside the model, and
 * settings handed in at run time. An import fills one record for each Assimp material, and a
 * companion replaces the textures and scalars the file gave. Run-time settings leave those records
 * alone: materialOverride builds a separate result, and update hands it to the draw callback.
 * Every test starts from the same triangle, whose material is found by name because its index is
 * Assimp's choice.
 */
#include "CVx3DModelScene.h"

#include "CVxStoryboard3DMaterialInfo.h"
#include "Model3DSceneTest.h"

#include <assimp/scene.h>

#include <gtest/gtest.h>

namespace {

// One triangle whose material "skin" names its textures the way packages made on Windows do.
const char* const materialsObj = "mtllib face.mtl\n"
                                 "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\n"
                                 "usemtl skin\nf 1/1/1 2/1/1 3/1/1\n";
// The values are picked for their edge cases: Ns 0 meets the lower bound of shininess, bump stands
// where a normal map is expected, the upper case .CAF tests the extension check, and the last
// texture climbs out of the folder.
const char* const materialsMtl = "newmtl skin\n"
                                 "Kd 0.2 0.3 0.4\nKs 0.5 0.5 0.5\nNs 0\nd 0.5\n"
                                 "map_Kd tex\\skin.png\nbump bumps.png\nmap_Ke glow.CAF\n"
                                 "map_Ks ../outside.png\n";

class CVx3DModelSceneMaterialsTest : public Model3DSceneTest {
protected:
    // The MTL and the companion are looked up beside the model during the import, so both are
    // written first. An empty argument does not delete a face.obj.json written earlier, which
    // AngleReducesIntoOneTurn relies on.
    std::unique_ptr<CVx3DModelScene> ImportFace(const std::string& companion = std::string())
    {
        folder.makeFile("face.mtl", materialsMtl);
        if (!companion.empty())
            folder.makeFile("face.obj.json", companion);
        return Import(folder.makeFile("face.obj", materialsObj));
    }
    // The index of the file's material "skin" (Assimp puts a default material before it).
    static std::size_t SkinIndex(const CVx3DModelScene& scene)
    {
        for (unsigned i = 0; i < scene.scene()->mNumMaterials; ++i) {
            if (std::string(scene.scene()->mMaterials[i]->GetName().C_Str()) == "skin")
                return i;
        }
        ADD_FAILURE() << "no material skin";
        // The failure is already recorded; 0 lets the caller go on without a special case.
        return 0;
    }
    std::string Inside(const std::string& name) const { return folder.bytesOf(name); }
};

TEST_F(CVx3DModelSceneMaterialsTest, FileMaterialGivesItsTexturesColoursAndScalarsInsideTheModelFolder)
{
    const auto scene = ImportFace();
    // The records run parallel to Assimp's materials, so an index found in one is valid in the
    // other.
    ASSERT_EQ(scene->materials().size(), scene->scene()->mNumMaterials);
    const SVx3DModelMaterial& skin = scene->materials()[SkinIndex(*scene)];
    // Backslashes read as folder separators; the height map stands in for the missing normal map.
    EXPECT_EQ(skin.textureSlots[SVx3DModelMaterial::DiffuseSlot].path.toStdString(), Inside("tex/skin.png"));
    EXPECT_EQ(skin.textureSlots[SVx3DModelMaterial::NormalSlot].path.toStdString(), Inside("bumps.png"));
    EXPECT_EQ(skin.textureSlots[SVx3DModelMaterial::EmissiveSlot].path.toStdString(), Inside("glow.CAF"));
    // The extension is matched without regard to case.
    EXPECT_TRUE(skin.textureSlots[SVx3DModelMaterial::EmissiveSlot].animated);
    EXPECT_FALSE(skin.textureSlots[SVx3DModelMaterial::DiffuseSlot].animated);
    // A name that climbs out of the model's folder is refused: the slot stays empty.
    EXPECT_TRUE(skin.textureSlots[SVx3DModelMaterial::SpecularSlot].path.isEmpty());
    EXPECT_NE(TakeLogged().find("leaves its folder"), std::string::npos);
    // Without map modes in the file the wrap falls back to clamp.
    EXPECT_EQ(skin.textureSlots[SVx3DModelMaterial::DiffuseSlot].wrapU, 1);
    EXPECT_EQ(skin.textureSlots[SVx3DModelMaterial::DiffuseSlot].wrapV, 1);
    EXPECT_FLOAT_EQ(skin.diffuseColor.y, 0.3f);
    // The file's d 0.5 goes to opacity alone and leaves the alpha of the colour at 1.
    EXPECT_FLOAT_EQ(skin.diffuseColor.w, 1.0f);
    EXPECT_FLOAT_EQ(skin.shininess, 0.01f); // a file's shininess of 0 would be a point light's
    EXPECT_FLOAT_EQ(skin.opacity, 0.5f);
    // The MTL says nothing about roughness, so this is the fallback value.
    EXPECT_FLOAT_EQ(skin.roughness, 0.5f);
    EXPECT_TRUE(skin.shadowCaster);
}

TEST_F(CVx3DModelSceneMaterialsTest, CompanionMaterialReplacesTheFileTexturesAndClampsItsScalars)
{
    // A first import without a companion finds the index, which must be known before the JSON can
    // name it.
    const std::size_t index = SkinIndex(*ImportFace());
    const std::string companion = "{\"materials\": [{\"index\": " + std::to_string(index)
        + ", \"roughness\": 3, \"metalness\": -1, \"iblRotationAngleY\": -90, \"iblIntensity\": -2,"
          " \"shininess\": 0, \"shadowCaster\": 0, \"diffuseColor\": \"1,0.5,0.25\","
          " \"reflectionTexture\": \":2\", \"reflectivity\": 0.25, \"panoramicReflectionMap\": 0,"
          " \"iblPrefilterTexture\": \"a.png, b.png,c.png,d.png,e.png,f.png,g.png,h.png,i.png,j.png,k.png,l.png\","
          " \"iblIrradianceTexture\": \"a.png,b.png,c.png,d.png,e.png\"},"
          " {\"index\": "
        + std::to_string(index) + ", \"roughness\": 0.1}]}";
    const auto scene = ImportFace(companion);
    const SVx3DModelMaterial& skin = scene->materials()[index];
    // The companion names no diffuse or normal texture, yet the file's are gone: it replaces the
    // whole set and does not merge slot by slot.
    EXPECT_TRUE(skin.textureSlots[SVx3DModelMaterial::DiffuseSlot].path.isEmpty());
    EXPECT_TRUE(skin.textureSlots[SVx3DModelMaterial::NormalSlot].path.isEmpty());
    EXPECT_FLOAT_EQ(skin.roughness, 1.0f); // the first element of an index counts
    EXPECT_FLOAT_EQ(skin.metalness, 0.0f);
    // -90 + 360 = 270: angles wrap, while the scalars around them are clamped.
    EXPECT_FLOAT_EQ(skin.iblRotationAngleY, 270.0f);
    EXPECT_FLOAT_EQ(skin.iblIntensity, 0.0f);
    // A zero from the companion is kept, unlike the file's zero, which is raised to 0.01.
    EXPECT_FLOAT_EQ(skin.shininess, 0.0f);
    EXPECT_FALSE(skin.shadowCaster);
    // The companion leaves this key out, so it keeps its default.
    EXPECT_TRUE(skin.shadowReceiver);
    // Three parts give alpha 0; the importer's opacity still counts.
    EXPECT_FLOAT_EQ(skin.diffuseColor.y, 0.5f);
    EXPECT_FLOAT_EQ(skin.diffuseColor.w, 0.0f);
    EXPECT_FLOAT_EQ(skin.opacity, 0.5f);
    const SVx3DModelTextureSlot& reflection = skin.textureSlots[SVx3DModelMaterial::ReflectionSlot];
    EXPECT_EQ(reflection.path.toStdString(), ":2"); // an input stays as written
    EXPECT_FLOAT_EQ(reflection.reflectivity, 0.25f);
    EXPECT_FALSE(reflection.panoramic);
    const SVx3DModelTextureSlot& prefilter = skin.textureSlots[SVx3DModelMaterial::IblPrefilterSlot];
    // Twelve names pass because the count must be a multiple of 6, not exactly 6.
    ASSERT_EQ(prefilter.cubeFaces.size(), 12u);
    // The blank after the comma in the list is trimmed before the folder is put in front.
    EXPECT_EQ(prefilter.cubeFaces[1].toStdString(), Inside("b.png"));
    EXPECT_EQ(prefilter.wrapU, 1);
    // Five faces are not a multiple of 6, so the whole slot stays empty and the reason is logged;
    // no partial cube is kept.
    EXPECT_TRUE(skin.textureSlots[SVx3DModelMaterial::IblIrradianceSlot].path.isEmpty());
    EXPECT_TRUE(skin.textureSlots[SVx3DModelMaterial::IblIrradianceSlot].cubeFaces.empty());
    EXPECT_NE(TakeLogged().find("IBL related face image count must be multiple of 6!"), std::string::npos);
}

TEST_F(CVx3DModelSceneMaterialsTest, AngleReducesIntoOneTurn)
{
    // The result lies from 0 up to but not including 360: 725 - 2 * 360 = 5, and 360 itself
    // becomes 0.
    const struct {
        const char* angle;
        float expected;
    } cases[] = { { "-90", 270 }, { "725", 5 }, { "360", 0 }, { "0", 0 } };
    for (const auto& c : cases) {
        // Each pass overwrites the companion, and ImportFace then picks it up although it gets no
        // argument. The element names no index, and material 0 takes it.
        folder.makeFile("face.obj.json", std::string("{\"materials\": [{\"iblRotationAngleY\": ") + c.angle + "}]}");
        const auto scene = ImportFace();
        EXPECT_FLOAT_EQ(scene->materials()[0].iblRotationAngleY, c.expected) << c.angle;
    }
}

TEST_F(CVx3DModelSceneMaterialsTest, SettingOverridesAMaterialOfAModelWhoseNameItBegins)
{
    const auto scene = ImportFace();
    const std::int32_t index = std::int32_t(SkinIndex(*scene));
    const auto info = CVxRefPtr<CVxStoryboard3DMaterialInfo>(new CVxStoryboard3DMaterialInfo);
    SVxStoryboard3DMaterial setting;
    // The second text lands in the diffuse slot and the fourth in the normal slot.
    setting.texts = { CVxString("skin"), CVxString("paint.caf"), CVxString(), CVxString("n.png"), CVxString() };
    setting.vectors[0] = { 0.1f, 0.2f, 0.3f, 0.4f };
    setting.shininess = 7;
    setting.reflectivity = 0.75f;
    setting.opacity = 0.25f;
    // "fa" begins the model's name "face", which is enough for a match.
    info->materials()[CVxString("fa")][index] = setting;
    SVx3DModelMaterial out;
    ASSERT_TRUE(scene->materialOverride(info.get(), index, &out));
    // A setting's path is passed on as written, not placed inside the model's folder as a path
    // from the file is.
    EXPECT_EQ(out.textureSlots[SVx3DModelMaterial::DiffuseSlot].path.toStdString(), "paint.caf");
    EXPECT_TRUE(out.textureSlots[SVx3DModelMaterial::DiffuseSlot].animated);
    EXPECT_EQ(out.textureSlots[SVx3DModelMaterial::DiffuseSlot].wrapU, 1); // from the model's own material
    EXPECT_EQ(out.textureSlots[SVx3DModelMaterial::NormalSlot].path.toStdString(), "n.png");
    EXPECT_FLOAT_EQ(out.textureSlots[SVx3DModelMaterial::ReflectionSlot].reflectivity, 0.75f);
    // Alpha comes from the fourth component of the vector, not from the opacity of 0.25.
    EXPECT_FLOAT_EQ(out.diffuseColor.w, 0.4f);
    EXPECT_FLOAT_EQ(out.shininess, 7);
    EXPECT_FLOAT_EQ(out.roughness, 0.5f);
    // The model name matches, but no setting is stored under this index.
    EXPECT_FALSE(scene->materialOverride(info.get(), index + 1, &out));
    EXPECT_FALSE(scene->materialOverride(nullptr, index, &out));
    // The "fa" entry has to go first, or it would still match and hide the result for the longer
    // key.
    info->materials().clear();
    info->materials()[CVxString("face.obj.x")][index] = setting; // longer than the name "face"
    EXPECT_FALSE(scene->materialOverride(info.get(), index, &out));
}

TEST_F(CVx3DModelSceneMaterialsTest, DrawWalkHandsOverTheSettingsMaterialElseTheFiles)
{
    const auto scene = ImportFace();
    const std::int32_t index = std::int32_t(SkinIndex(*scene));
    struct SSeen {
        CVxVector4D diffuse;
        int items = 0;
    } seen;
    // The lambda captures nothing, so that it can be passed as a plain function pointer; its state
    // travels through context.
    auto collect = [](void* context, const SVx3DModelMeshInstance& instance) {
        auto* s = static_cast<SSeen*>(context);
        ASSERT_NE(instance.material, nullptr);
        s->diffuse = instance.material->diffuseColor;
        ++s->items;
    };
    scene->update(&seen, CVxMatrix4x4(), {}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, collect);
    EXPECT_EQ(seen.items, 1);
    EXPECT_FLOAT_EQ(seen.diffuse.x, 0.2f);
    const auto info = CVxRefPtr<CVxStoryboard3DMaterialInfo>(new CVxStoryboard3DMaterialInfo);
    info->materials()[CVxString("face")][index].vectors[0] = { 0.9f, 0, 0, 1 };
    // The same scene is walked again without a new import, so the setting is looked up during the
    // walk and wins over the file's 0.2.
    scene->update(&seen, CVxMatrix4x4(), {}, 0, nullptr, nullptr, info.get(), nullptr, nullptr, collect);
    EXPECT_FLOAT_EQ(seen.diffuse.x, 0.9f);
}

TEST_F(CVx3DModelSceneMaterialsTest, BuiltInFaceModelKeepsNoTexturePaths)
{
    folder.makeFile("face.mtl", materialsMtl);
    // The same MTL fills three texture slots in the first test; with this flag all slots must stay
    // empty. ImportFace takes no flags, so the files are written here.
    const auto scene = Import(folder.makeFile("face.obj", materialsObj), CVx3DModelScene::BuiltInFaceModel);
    for (const SVx3DModelMaterial& material : scene->materials()) {
        for (const SVx3DModelTextureSlot& slot : material.textureSlots)
            EXPECT_TRUE(slot.path.isEmpty());
    }
}

} // namespace

// The custom avatar context over part and material files in a folder of the test's own: parts shared
// between uses through the registry, the hat and hair pair, the camera part against the camera base
// scene, unchanged settings that rebuild nothing, and the lowest material slot winning.
#include "CVxCustomAvatarContext_p.h"
#include "CVxCustomAvatarDesc_p.h"
#include "CVxFile.h"
#include "CustomAvatarParts.h"
#include "IVxEffectSettings.h"
#include "LoggedFileTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytesText(const CVxByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool mentions(const CVxByteArray& text, const std::string& id)
{
    return bytesText(text).find("id=\"" + id + "\"") != std::string::npos;
}

class CVxCustomAvatarContextTest : public LoggedFileTest {
protected:
    void SetUp() override
    {
        LoggedFileTest::SetUp();
        descriptor.reset(new CVxCustomAvatarDesc("custom avatar"));
        descriptor->Initialize(true);
        settings = NewSettings();
        context = NewContext();
        lights.open(files.Write("base/lights.xml",
                        R"(<storyboard3d><objectTable><light id="baseLight"/></objectTable></storyboard3d>)"),
            false);
        camera.open(files.Write("base/camera.xml",
                        R"(<storyboard3d><objectTable><camera id="baseCamera"/></objectTable></storyboard3d>)"),
            false);
        sources = { &parts, &materials, nullptr, &lights, &camera };
    }
    void TearDown() override
    {
        GiveBack(context.get());
        context.reset();
        LoggedFileTest::TearDown();
    }

    CVxComPtr<IVxEffectSettings> NewSettings()
    {
        IVxEffectSettings* made = nullptr;
        EXPECT_EQ(descriptor->CreateEffectSettings(&made), VxResultSuccess);
        return CVxComPtr<IVxEffectSettings>(made);
    }
    CVxComPtr<CVxCustomAvatarContext> NewContext()
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(descriptor->CreateEffectContext(false, &made), VxResultSuccess);
        return CVxComPtr<CVxCustomAvatarContext>(dynamic_cast<CVxCustomAvatarContext*>(made));
    }
    // Whether the update changed a part path.
    bool Update(CVxCustomAvatarContext* which = nullptr)
    {
        bool changed = false;
        (which ? which : context.get())->update(sources, settings.get(), &changed);
        return changed;
    }
    static void GiveBack(CVxCustomAvatarContext* which) { which->Cleanup(nullptr, nullptr, nullptr); }

    CVxComPtr<CVxCustomAvatarDesc> descriptor;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<CVxCustomAvatarContext> context;
    SVxCustomAvatarDescriptionEntry::Cache parts;
    SVxCustomAvatarMaterialEntry::Cache materials;
    CVxStoryboard3dAbstractor lights;
    CVxStoryboard3dAbstractor camera;
    SVxCustomAvatarSources sources;
};

TEST_F(CVxCustomAvatarContextTest, APartIsReadOnceAndDestroyedWhenItsLastUseIsGivenBack)
{
    const CVxString face = files.Write("pkg/face.xml", customAvatarPartText("face"));
    settings->SetStringParam(100, face);
    EXPECT_TRUE(Update());
    const CVxComPtr<CVxCustomAvatarContext> other = NewContext();
    EXPECT_TRUE(Update(other.get()));

    EXPECT_TRUE(mentions(context->descriptionText(), "face"));
    EXPECT_TRUE(mentions(context->descriptionText(), "baseLight"));
    EXPECT_TRUE(mentions(context->descriptionText(), "baseCamera"));
    // The file is gone: whatever the uses show came from the one reading.
    ASSERT_TRUE(CVxFile::remove(face));
    EXPECT_EQ(context->descriptionText(), other->descriptionText());

    GiveBack(context.get());
    EXPECT_TRUE(context->descriptionText().isEmpty());
    SVxCustomAvatarDescriptionEntry* held = parts.acquire(face);
    ASSERT_NE(held, nullptr) << "the other use still holds the part";
    parts.put(held);
    GiveBack(other.get());
    EXPECT_EQ(parts.acquire(face), nullptr);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxCustomAvatarContextTest, UnchangedSettingsReportNoChangeAndAMissingPartIsTriedAgain)
{
    settings->SetStringParam(100, files.Write("pkg/face.xml", customAvatarPartText("face")));
    settings->SetStringParam(400, files.Path("pkg/glasses.xml"));
    EXPECT_TRUE(Update());
    EXPECT_FALSE(mentions(context->descriptionText(), "glasses"));
    EXPECT_NE(TakeLogged().find("Failed to open custom avatar description file "), std::string::npos);
    // The missing part left its slot empty, so the same settings try it again.
    files.Write("pkg/glasses.xml", customAvatarPartText("glasses"));
    EXPECT_TRUE(Update());
    EXPECT_TRUE(mentions(context->descriptionText(), "glasses"));
    const CVxByteArray text = context->descriptionText();
    EXPECT_FALSE(Update());
    EXPECT_EQ(context->descriptionText(), text);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxCustomAvatarContextTest, ACameraPartTakesThePlaceOfTheCameraBaseScene)
{
    settings->SetStringParam(100, files.Write("pkg/face.xml", customAvatarPartText("face")));
    Update();
    EXPECT_TRUE(mentions(context->descriptionText(), "baseCamera"));
    settings->SetStringParam(1110,
        files.Write("pkg/cam.xml",
            R"(<storyboard3d><objectTable><camera id="partCamera"/><light id="partLight"/></objectTable></storyboard3d>)"));
    EXPECT_TRUE(Update());
    EXPECT_FALSE(mentions(context->descriptionText(), "baseCamera"));
    EXPECT_TRUE(mentions(context->descriptionText(), "partCamera")) << "the camera part keeps its cameras";
    // Another part gives only its layers.
    settings->SetStringParam(150,
        files.Write("pkg/body.xml",
            R"(<storyboard3d><objectTable><camera id="bodyCamera"/><layer id="body"/></objectTable></storyboard3d>)"));
    Update();
    EXPECT_TRUE(mentions(context->descriptionText(), "body"));
    EXPECT_FALSE(mentions(context->descriptionText(), "bodyCamera"));
}

TEST_F(CVxCustomAvatarContextTest, HairAndHatAreReplacedByTheirVariantsOnlyAsAPair)
{
    struct SCase {
        bool hairVariant;
        bool hatVariant;
    } const cases[] = { { true, true }, { true, false }, { false, true } };
    for (const SCase& test : cases) {
        const std::string folder = "pkg" + std::to_string(test.hairVariant) + std::to_string(test.hatVariant);
        settings->SetStringParam(200, files.Write(folder + "/hair/hair01.fbx.xml", customAvatarPartText("hair")));
        settings->SetStringParam(300, files.Write(folder + "/hat/cap.xml", customAvatarPartText("cap")));
        if (test.hairVariant)
            files.Write(folder + "/hair/hair01_with_hat.fbx.xml", customAvatarPartText("hairUnderHat"));
        if (test.hatVariant)
            files.Write(folder + "/hat/cap_with_hair.xml", customAvatarPartText("capOverHair"));
        Update();
        const bool pair = test.hairVariant && test.hatVariant;
        const CVxByteArray& text = context->descriptionText();
        EXPECT_EQ(mentions(text, "hairUnderHat"), pair) << folder;
        EXPECT_EQ(mentions(text, "capOverHair"), pair) << folder;
        EXPECT_EQ(mentions(text, "hair"), !pair) << folder;
        EXPECT_EQ(mentions(text, "cap"), !pair) << folder;
    }
}

TEST_F(CVxCustomAvatarContextTest, VariantNamesAndPathsStayInTheirFolders)
{
    EXPECT_EQ(VxCustomAvatarVariantPath(CVxString("/p/hair.a.fbx"), "_with_hat"), CVxString("/p/hair_with_hat.a.fbx"));
    EXPECT_EQ(VxCustomAvatarVariantPath(CVxString("/p/hair"), "_with_hat"), CVxString("/p/hair_with_hat."));
    EXPECT_EQ(VxContainedPackageFile(CVxString("/p/q/face.xml")), CVxString("/p/q/face.xml"));
    EXPECT_EQ(VxContainedPackageFile(CVxString(":/ar/face.xml")), CVxString(":/ar/face.xml"));
    for (const char* refused : { "face.xml", "/p/../q/face.xml", "/p/q/..", "" })
        EXPECT_TRUE(VxContainedPackageFile(CVxString(refused)).isEmpty()) << refused;
    // A part named by a path that climbs out is not read at all.
    files.Write("outside.xml", customAvatarPartText("outside"));
    settings->SetStringParam(100, files.Path("pkg/../outside.xml"));
    Update();
    EXPECT_TRUE(context->descriptionText().isEmpty());
    EXPECT_EQ(parts.acquire(files.Path("pkg/../outside.xml")), nullptr);
}

TEST_F(CVxCustomAvatarContextTest, OfOneMaterialNameAndIndexTheLowestSlotWins)
{
    const auto material = [](int index, const char* texture) {
        return std::string(R"({"index": )") + std::to_string(index) + R"(, "diffuseTexture": ")" + texture + "\"}";
    };
    settings->SetStringParam(1200, files.Write("a/skin.json", "{\"materials\": [" + material(1, "a1.png") + "]}"));
    settings->SetStringParam(1900,
        files.Write("b/skin.json", "{\"materials\": [" + material(1, "b1.png") + ", " + material(2, "b2.png") + "]}"));
    settings->SetStringParam(2000, files.Write("c/other.json", "{\"materials\": [" + material(1, "c1.png") + "]}"));
    Update();
    ASSERT_NE(context->combinedMaterials(), nullptr);
    const CVxStoryboard3DMaterialInfo::Materials& byName = context->combinedMaterials()->materials();
    ASSERT_EQ(byName.size(), 2u);
    const auto& skin = byName.at(CVxString("skin"));
    ASSERT_EQ(skin.size(), 2u);
    EXPECT_EQ(skin.at(1).texts[1], files.Path("a/a1.png"));
    EXPECT_EQ(skin.at(2).texts[1], files.Path("b/b2.png"));
    EXPECT_EQ(byName.at(CVxString("other")).at(1).texts[1], files.Path("c/c1.png"));

    GiveBack(context.get());
    EXPECT_EQ(context->combinedMaterials(), nullptr);
    EXPECT_EQ(materials.acquire(files.Path("a/skin.json")), nullptr);
    EXPECT_EQ(TakeLogged(), "");
}

} // namespace

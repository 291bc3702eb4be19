// The custom avatar's five resource files: the alignment and shape-operation JSON by table (key
// precedence, wrong types, case-sensitive sub-operation types, first name wins), the chain that stops
// at the first file that fails and starts again on the next load, and the built-in files compiled in,
// whose camera and lights the 3D scene reads without refusing a parameter.
#include "CVxCustomAvatarResources.h"
#include "CVxFile.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DLight.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxStoryboardParamSet.h"
#include "CVxXmlStreamReader.h"
#include "LoggedFileTest.h"
#include "VxCustomAvatarResourceReading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SAlignmentCase {
    const char* json;
    CVxVector3D scale;
    CVxVector3D rotation;
    CVxVector3D translation;
};

void expectNear(const CVxVector3D& actual, const CVxVector3D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

TEST(CustomAvatarResourceFiles, AlignmentEntriesOverrideOnlyTheKeysTheyHold)
{
    const SAlignmentCase cases[] = {
        { R"({"alignment": [{"scaleX": 2}, {"rotationY": 90}]})", { 2, 1, 1 }, { 0, 90, 0 }, {} },
        { R"({"alignment": [{"scaleX": 2}, {"scaleX": 3}]})", { 3, 1, 1 }, {}, {} },
        { R"({"alignment": [{"transX": "5", "transY": 4}]})", { 1, 1, 1 }, {}, { 0, 4, 0 } },
        { R"({"alignment": [{"scaleZ": null}, 7, [1], {"transZ": -2}]})", { 1, 1, 0 }, {}, { 0, 0, -2 } },
        { R"({"alignment": {"scaleX": 2}})", { 1, 1, 1 }, {}, {} },
        { R"([])", { 1, 1, 1 }, {}, {} },
        { R"({})", { 1, 1, 1 }, {}, {} },
    };
    for (const SAlignmentCase& test : cases) {
        SVxCustomAvatarAlignment alignment;
        alignment.scale = { 9, 9, 9 };
        ASSERT_TRUE(VxParseCustomAvatarAlignment(CVxByteArray(test.json), &alignment)) << test.json;
        expectNear(alignment.scale, test.scale, test.json);
        expectNear(alignment.rotation, test.rotation, test.json);
        expectNear(alignment.translation, test.translation, test.json);
    }
    SVxCustomAvatarAlignment untouched;
    for (const char* broken : { "", "{", "{\"alignment\": [}", "\xff\xfe" })
        EXPECT_FALSE(VxParseCustomAvatarAlignment(CVxByteArray(broken), &untouched)) << broken;
}

TEST(CustomAvatarResourceFiles, TheAlignmentMatrixScalesThenTurnsThenMoves)
{
    SVxCustomAvatarAlignment alignment;
    alignment.scale = { 2, 1, 1 };
    alignment.rotation = { 0, 0, 90 };
    alignment.translation = { 10, 0, 0 };
    const CVxVector3D moved = alignment.matrix().map(CVxVector3D { 1, 0, 0 });
    // Scaled to (2, 0, 0), rolled a quarter turn to (0, 2, 0), then moved.
    expectNear(moved, { 10, 2, 0 }, "mapped point");
}

struct SBoneCase {
    const char* subOperation;
    bool kept;
    const char* bone;
    CVxVector3D scale;
    CVxVector3D rotation;
    CVxVector3D translation;
};

TEST(CustomAvatarResourceFiles, OnlyBoneSubOperationsBecomeBoneOperationsWithTheirDefaults)
{
    const SBoneCase cases[] = {
        { R"({"type": "bone", "boneName": "neck", "scale": {"y": 2}})", true, "neck", { 1, 2, 1 }, {}, {} },
        { R"({"type": "bone", "rotation": {"x": 10, "z": "1"}, "translation": {"y": -3}})", true, "", { 1, 1, 1 },
            { 10, 0, 0 }, { 0, -3, 0 } },
        { R"({"type": "bone", "boneName": 5, "scale": [2, 2, 2]})", true, "", { 1, 1, 1 }, {}, {} },
        { R"({"type": "Bone", "boneName": "neck"})", false, "", {}, {}, {} },
        { R"({"boneName": "neck"})", false, "", {}, {}, {} },
        { R"("bone")", false, "", {}, {}, {} },
    };
    for (const SBoneCase& test : cases) {
        const std::string json
            = std::string(R"({"ops": [{"name": "avatar_lip_thickness", "maxValue": [)") + test.subOperation + "]}]}";
        VxCustomAvatarFloatOperations operations;
        ASSERT_TRUE(VxParseCustomAvatarFloatOperations(CVxByteArray(json.c_str()), &operations)) << json;
        const VxCustomAvatarBoneOps& read = operations.at(CVxString("avatar_lip_thickness")).maxValue;
        ASSERT_EQ(read.size(), test.kept ? 1u : 0u) << test.subOperation;
        if (!test.kept)
            continue;
        EXPECT_EQ(read[0].boneName, CVxString(test.bone)) << test.subOperation;
        expectNear(read[0].scale, test.scale, test.subOperation);
        expectNear(read[0].rotation, test.rotation, test.subOperation);
        expectNear(read[0].translation, test.translation, test.subOperation);
    }
}

TEST(CustomAvatarResourceFiles, TheFirstOperationOfANameAndTheFirstTypeOfAnIndexWin)
{
    VxCustomAvatarFloatOperations floats;
    ASSERT_TRUE(VxParseCustomAvatarFloatOperations(CVxByteArray(R"({"ops": [
        {"name": "avatar_lip_thickness", "minValue": [{"type": "bone", "boneName": "first"}]},
        {"name": "avatar_lip_thickness", "minValue": [{"type": "bone", "boneName": "second"}]},
        {"name": 3, "maxValue": [{"type": "bone", "boneName": "nameless"}, {"type": "bone", "boneName": "b"}]}]})"),
        &floats));
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats.at(CVxString("avatar_lip_thickness")).minValue.at(0).boneName, CVxString("first"));
    ASSERT_EQ(floats.at(CVxString()).maxValue.size(), 2u) << "the file's order is kept";
    EXPECT_EQ(floats.at(CVxString()).maxValue[1].boneName, CVxString("b"));

    VxCustomAvatarEnumOperations enums;
    ASSERT_TRUE(VxParseCustomAvatarEnumOperations(CVxByteArray(R"({"ops": [{"name": "avatar_chin_type", "types": [
        {"name": "no index", "subOps": [{"type": "bone", "boneName": "zero"}]},
        {"index": 0, "subOps": [{"type": "bone", "boneName": "later zero"}]},
        {"index": 2.5, "name": "fraction"},
        {"index": 3, "name": "three", "subOps": [{"type": "bone", "boneName": "chin"}]}]}]})"),
        &enums));
    const SVxCustomAvatarEnumOperation& chin = enums.at(CVxString("avatar_chin_type"));
    EXPECT_EQ(chin.types.size(), 2u) << "a missing and a fractional index are both index 0";
    EXPECT_EQ(chin.types.at(0).subOps.at(0).boneName, CVxString("zero"));
    EXPECT_EQ(chin.types.at(3).name, CVxString("three"));
    // A second file adds to the maps without replacing what they hold.
    ASSERT_TRUE(VxParseCustomAvatarEnumOperations(
        CVxByteArray(R"({"ops": [{"name": "avatar_chin_type", "types": []}, {"name": "avatar_eye_type"}]})"), &enums));
    EXPECT_EQ(enums.size(), 2u);
    EXPECT_EQ(enums.at(CVxString("avatar_chin_type")).types.size(), 2u);
}

class CustomAvatarResourceChain : public LoggedFileTest {
protected:
    void WriteAll()
    {
        files.Write("avatar/alignment.json", R"({"alignment": [{"transX": 4}]})");
        files.Write("avatar/attachment_camera.xml",
            R"(<storyboard3d><objectTable><camera id="c"/></objectTable></storyboard3d>)");
        files.Write("avatar/attachment_light.xml",
            R"(<storyboard3d><objectTable><light id="l"/></objectTable></storyboard3d>)");
        files.Write("avatar/operation_float.json", R"({"ops": [{"name": "avatar_nose_tip_size"}]})");
        files.Write("avatar/operation_enum.json", R"({"ops": [{"name": "avatar_eye_type"}]})");
    }
};

TEST_F(CustomAvatarResourceChain, AFailedFileStopsTheChainAndTheNextLoadStartsItAgain)
{
    WriteAll();
    const CVxString folder = files.Path("avatar");
    ASSERT_TRUE(CVxFile::remove(files.Path("avatar/attachment_camera.xml")));
    CVxCustomAvatarResources resources(folder);
    resources.load();
    EXPECT_FALSE(resources.loaded());
    EXPECT_EQ(resources.alignment()(0, 3), 4) << "the alignment was read";
    EXPECT_EQ(resources.lights(), nullptr) << "no file after the failed one is read";
    EXPECT_TRUE(resources.floatOperations().empty());
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("Failed to open custom avatar description file "), std::string::npos) << logged;

    // The alignment changes before the chain comes round again: it is read anew.
    files.Write("avatar/alignment.json", R"({"alignment": [{"transY": 6}]})");
    files.Write(
        "avatar/attachment_camera.xml", R"(<storyboard3d><objectTable><camera id="c"/></objectTable></storyboard3d>)");
    resources.load();
    ASSERT_TRUE(resources.loaded());
    EXPECT_EQ(resources.alignment()(0, 3), 0);
    EXPECT_EQ(resources.alignment()(1, 3), 6);
    ASSERT_NE(resources.camera(), nullptr);
    EXPECT_EQ(resources.camera()->objects().size(), 1u);
    ASSERT_NE(resources.lights(), nullptr);
    EXPECT_EQ(resources.lights()->objects().size(), 1u);
    EXPECT_EQ(resources.floatOperations().size(), 1u);
    EXPECT_EQ(resources.enumOperations().size(), 1u);
    EXPECT_EQ(TakeLogged(), "");

    // Once read, the files are never read again.
    ASSERT_TRUE(CVxFile::remove(files.Path("avatar/alignment.json")));
    resources.load();
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CustomAvatarResourceChain, EachFileFailsWithItsOwnMessage)
{
    struct SCase {
        const char* file;
        const char* content; // null: the file is missing
        const char* message;
    } const cases[] = {
        { "alignment.json", nullptr, "Failed to open alignment info file " },
        { "alignment.json", "{", "Custom avatar alignment info file: " },
        { "attachment_light.xml", nullptr, "Failed to open custom avatar description file " },
        { "operation_float.json", nullptr, "Failed to open operation info file " },
        { "operation_enum.json", "[1,", "Custom avatar operation info file: " },
    };
    for (const SCase& test : cases) {
        WriteAll();
        const std::string name = std::string("avatar/") + test.file;
        if (test.content)
            files.Write(name, test.content);
        else
            ASSERT_TRUE(CVxFile::remove(files.Path(name)));
        CVxCustomAvatarResources resources(files.Path("avatar"));
        resources.load();
        EXPECT_FALSE(resources.loaded()) << test.file;
        const std::string logged = TakeLogged();
        EXPECT_NE(logged.find(test.message), std::string::npos) << test.file << ": " << logged;
    }
}

TEST_F(CustomAvatarResourceChain, TheBuiltInFilesAreReadWhole)
{
    CVxCustomAvatarResources resources;
    resources.load();
    ASSERT_TRUE(resources.loaded()) << TakeLogged();
    EXPECT_EQ(resources.floatOperations().size(), 3u);
    EXPECT_EQ(resources.enumOperations().size(), 3u);
    ASSERT_NE(resources.camera(), nullptr);
    EXPECT_FALSE(resources.camera()->objects().empty());
    ASSERT_NE(resources.lights(), nullptr);
    EXPECT_FALSE(resources.lights()->objects().empty());
    EXPECT_EQ(TakeLogged(), "");
}

// A parameter name the scene does not know is dropped with a message, which left the avatar's
// camera without a field of view and drew nothing.
TEST_F(CustomAvatarResourceChain, TheBuiltInCameraAndLightsSetOnlyParametersTheSceneKnows)
{
    CVxStoryboard3DSceneStore store;
    const auto read = [&](const char* name) {
        CVxFile file(CVxString(":/ar/customavatar/") + CVxString(name));
        EXPECT_TRUE(file.open(CVxFile::ReadOnly)) << name;
        CVxXmlStreamReader reader(file.readAll());
        return store.ReadDescription(reader, 5000);
    };
    const std::unique_ptr<CVxStoryboard3DSceneDescription> camera = read("attachment_camera.xml");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->viewCamera(), nullptr);
    EXPECT_DOUBLE_EQ(camera->viewCamera()->paramSet()->GetFloat(CVxString("fovY"), 0, nullptr), 30);
    EXPECT_DOUBLE_EQ(camera->viewCamera()->paramSet()->GetFloat(CVxString("transZ"), 0, nullptr), 1340);
    const std::unique_ptr<CVxStoryboard3DSceneDescription> lights = read("attachment_light.xml");
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->lights().size(), 2u);
    for (CVxStoryboard3DLight* light : lights->lights())
        EXPECT_GT(light->paramSet()->GetFloat(CVxString("colorB"), 0, nullptr), 0.3);
    EXPECT_EQ(TakeLogged(), "");
}

} // namespace

/*
 * Imports a skinned, morphing model with extra settings beside it or passed along with it, and
 * checks what the scene takes over from them. A side file has to lie next to the model before the
 * import, which reads it by the model's name. The results are then read back from the importer's
 * properties, the scene and the captured log. Side data that cannot be used drops out, while the
 * model itself still loads.
 */
#include "CVx3DModelScene.h"

#include "Model3DSceneTest.h"

#include <assimp/Importer.hpp>

#include <gtest/gtest.h>

namespace {

using namespace Model3DFiles;

class CVx3DModelSceneSideFilesTest : public Model3DSceneTest {
protected:
    // The companion is named after the whole model file, "walk.glb.json" and not "walk.json", and
    // is written before the caller imports the returned path.
    CVxString writeWithCompanion(const std::string& companion)
    {
        const CVxString path = WriteModel(SkinnedMorphingAnimated(), "walk.glb");
        folder.makeFile("walk.glb.json", companion);
        return path;
    }
};

TEST_F(CVx3DModelSceneSideFilesTest, CompanionFileSetsTheNormalOptions)
{
    // Only a JSON true turns 904 into 910; the number 1 does not count as true. An angle of 175 is
    // still taken, 176 and 200 leave the property unset, -3 is raised to 0, and the text "30" is
    // no number and is ignored.
    const struct {
        const char* companion;
        int removedComponents;
        float smoothingAngle; // -1: the property is not set
    } cases[] = {
        { "{}", 904, -1 },
        { "{\"useGeneratedNormals\": true, \"maxSmoothAngle\": 30}", 910, 30 },
        { "{\"useGeneratedNormals\": 1, \"maxSmoothAngle\": 175}", 904, 175 },
        { "{\"maxSmoothAngle\": 176}", 904, -1 },
        { "{\"maxSmoothAngle\": 200}", 904, -1 },
        { "{\"maxSmoothAngle\": -3}", 904, 0 },
        { "{\"maxSmoothAngle\": \"30\"}", 904, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.companion);
        const auto scene = Import(writeWithCompanion(c.companion));
        ASSERT_TRUE(scene->importer());
        // The -1 is what the importer returns for a property that was never set, so an unset
        // property cannot pass for a real value.
        EXPECT_EQ(scene->importer()->GetPropertyInteger("PP_RVC_FLAGS", -1), c.removedComponents);
        EXPECT_EQ(scene->importer()->GetPropertyFloat("PP_GSN_MAX_SMOOTHING_ANGLE", -1), c.smoothingAngle);
        EXPECT_EQ(scene->importer()->GetPropertyInteger("PP_SBP_REMOVE", -1), 3);
        EXPECT_EQ(scene->importer()->GetPropertyInteger("PP_SLM_TRIANGLE_LIMIT", -1), 21845);
        EXPECT_EQ(scene->importer()->GetPropertyInteger("IMPORT_FBX_READ_TEXTURES", -1), 0);
        EXPECT_FALSE(scene->companionDocument().isNull());
    }
}

TEST_F(CVx3DModelSceneSideFilesTest, BrokenCompanionFileIsReportedAndIgnored)
{
    const CVxString path = writeWithCompanion("{ not json");
    const auto scene = Import(path);
    EXPECT_TRUE(scene->companionDocument().isNull());
    EXPECT_EQ(TakeLoggedWith("companion"), "3D model companion file: " + path.toStdString() + ".json is invalid!\n");
    EXPECT_EQ(scene->importer()->GetPropertyInteger("PP_RVC_FLAGS", -1), 904);
}

TEST_F(CVx3DModelSceneSideFilesTest, PhysicsFileDeclaresChainsOnExistingNodes)
{
    const CVxString path = WriteModel(SkinnedMorphingAnimated(), "walk.glb");
    // The first entry stops at its missing reference, so its missing root is not reported as well.
    // The second gets as far as the root. The empty reference name and the bare 7 are dropped
    // without a physics message, which leaves one chain.
    folder.makeFile("walk.glb.physics.json", R"json({"bonePhysicsArray": [
        {"refObjectName": "Lost", "rootName": "Missing"},
        {"refObjectName": "Root", "rootName": "Missing"},
        {"refObjectName": "", "rootName": "Hip"},
        {"refObjectName": "Root", "rootName": "Hip", "damping": 0.5, "inert": "x",
         "gravity": "0,-9.8,0", "force": "1", "stiffnessCurve": "(0,1)(0,1)(0.3,1)(1,0.5)(0.7,0.5)(1,0.5)"},
        7
    ]})json");
    const auto scene = Import(path);
    EXPECT_EQ(TakeLoggedWith("physics"),
        "Can't find physics reference object node: Lost\n"
        "Can't find bone physics root node: Missing\n");
    ASSERT_EQ(scene->bonePhysics().size(), 1u);
    const SVx3DModelBonePhysics& chain = *scene->bonePhysics().front();
    EXPECT_EQ(chain.reference, scene->findNode(CVxString("Root")));
    EXPECT_EQ(chain.root, scene->findNode(CVxString("Hip")));
    // Damping comes from the file. Elasticity and stiffness are not given, and inert is the
    // unreadable "x", so these three show their defaults. The direction is gravity at unit length:
    // (0, -9.8, 0) becomes (0, -1, 0).
    EXPECT_FLOAT_EQ(chain.damping, 0.5f);
    EXPECT_FLOAT_EQ(chain.elasticity, 0.03f);
    EXPECT_FLOAT_EQ(chain.stiffness, 0.1f);
    EXPECT_FLOAT_EQ(chain.inert, 0.7f);
    EXPECT_FLOAT_EQ(chain.gravity.y, -9.8f);
    EXPECT_FLOAT_EQ(chain.gravityDirection.y, -1.0f);
    EXPECT_FLOAT_EQ(chain.force.x, 1.0f);
    ASSERT_TRUE(chain.stiffnessCurve);
    // Six points make two keys, as the curve text is read in threes.
    EXPECT_EQ(VxBezierCurveKeyCount(chain.stiffnessCurve.get()), 2);
    EXPECT_FALSE(chain.dampingCurve);
}

TEST_F(CVx3DModelSceneSideFilesTest, LayerTextsReachTheAnimationsAndReflectivity)
{
    // The first text holds reflectivities, the second wrap modes, which the import hands to the
    // animation of the same name.
    const CVxString texts[2] = { CVxString("chrome.png,0.8"), CVxString("walk,mirror(0;500;2):run,linear") };
    const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), "walk.glb"), 0, texts);
    EXPECT_FLOAT_EQ(scene->reflectivityOverrides().at(CVxString("chrome.png")), 0.8f);
    EXPECT_EQ(scene->wrapModes().size(), 2u);
    const SVx3DModelWrapMode& walk = scene->animations().front()->wrapMode;
    EXPECT_EQ(walk.mode, SVx3DModelWrapMode::Mirror);
    EXPECT_EQ(walk.end, 500);
    EXPECT_EQ(walk.count, 2);
}

} // namespace

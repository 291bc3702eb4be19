// The bone operations of the shape parameters over operation tables of the test's own (weights,
// the minValue side, two operations on one bone, types that are not there), the eye closing by
// bone name, the neck's share of the head pose in each orientation, and the premultiplied tints.
#include "CVxCustomAvatarDesc_p.h"
#include "IVxEffectSettings.h"
#include "VxCustomAvatarBoneOperations_p.h"

#include <gtest/gtest.h>

namespace {

SVxStoryboard3DBoneOp boneOp(const char* bone, CVxVector3D scale, CVxVector3D rotation, CVxVector3D translation)
{
    SVxStoryboard3DBoneOp op;
    op.boneName = CVxString(bone);
    op.scale = scale;
    op.rotation = rotation;
    op.translation = translation;
    return op;
}

void expectBone(const CVxVector3D& actual, const CVxVector3D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class VxCustomAvatarBoneOperationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        descriptor.reset(new CVxCustomAvatarDesc("custom avatar"));
        descriptor->Initialize(true);
        IVxEffectSettings* made = nullptr;
        ASSERT_EQ(descriptor->CreateEffectSettings(&made), VxResultSuccess);
        settings.reset(made);
        SVxCustomAvatarFloatOperation bridge;
        bridge.name = CVxString("avatar_nose_bridge_height");
        bridge.maxValue = { boneOp("nose", { 2, 1, 1 }, { 10, 0, 0 }, { 0, 4, 0 }) };
        bridge.minValue = { boneOp("nose", { 0, 1, 1 }, { 0, 20, 0 }, {}) };
        floats.emplace(bridge.name, bridge);
        SVxCustomAvatarFloatOperation lip;
        lip.name = CVxString("avatar_lip_thickness");
        lip.maxValue = { boneOp("jaw", { 2, 2, 2 }, {}, { 1, 0, 0 }) };
        floats.emplace(lip.name, lip);
        SVxCustomAvatarEnumOperation chin;
        chin.name = CVxString("avatar_chin_type");
        SVxCustomAvatarEnumType pointed;
        pointed.index = 1;
        pointed.subOps = { boneOp("jaw", { 0.5f, 1, 1 }, {}, { 0, 1, 0 }) };
        chin.types.emplace(1, pointed);
        enums.emplace(chin.name, chin);
    }
    const CVxStoryboard3DBoneOpInfo::Operations& Build()
    {
        built = VxBuildCustomAvatarBoneOperations(settings.get(), floats, enums);
        return built->operations();
    }

    CVxComPtr<CVxCustomAvatarDesc> descriptor;
    CVxComPtr<IVxEffectSettings> settings;
    VxCustomAvatarFloatOperations floats;
    VxCustomAvatarEnumOperations enums;
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> built;
};

TEST_F(VxCustomAvatarBoneOperationsTest, ShapeValuesWeightTheirSideAndOperationsOnOneBoneActAsOne)
{
    EXPECT_TRUE(Build().empty()) << "untouched parameters make no operation";
    settings->SetFloatParam(3100, 0.5);
    expectBone(Build().at(CVxString("nose")).scale, { 1.5f, 1, 1 }, "half of the maxValue scale");
    expectBone(Build().at(CVxString("nose")).rotation, { 5, 0, 0 }, "half of the maxValue turn");
    expectBone(Build().at(CVxString("nose")).translation, { 0, 2, 0 }, "half of the maxValue offset");
    settings->SetFloatParam(3100, -0.5);
    expectBone(Build().at(CVxString("nose")).scale, { 0.5f, 1, 1 }, "the minValue side");
    expectBone(Build().at(CVxString("nose")).rotation, { 0, 10, 0 }, "the minValue side");
    settings->SetFloatParam(3100, 0.000001);
    EXPECT_TRUE(Build().empty()) << "a value within 1e-5 of zero does nothing";

    settings->SetFloatParam(3300, 1);
    settings->SetIntParam(3600, 1);
    const SVxStoryboard3DBoneOp& jaw = Build().at(CVxString("jaw"));
    expectBone(jaw.scale, { 1, 2, 2 }, "scales multiply");
    expectBone(jaw.translation, { 1, 1, 0 }, "translations add");
    settings->SetIntParam(3600, 7);
    expectBone(Build().at(CVxString("jaw")).scale, { 2, 2, 2 }, "a type the operation lacks adds nothing");
}

TEST_F(VxCustomAvatarBoneOperationsTest, TurnsOnOneBoneComposeAsRotations)
{
    SVxStoryboard3DBoneOp held = boneOp("b", { 1, 1, 1 }, { 30, 0, 0 }, {});
    VxComposeBoneOperation(&held, boneOp("b", { 1, 1, 1 }, { 15, 0, 0 }, {}));
    expectBone(held.rotation, { 45, 0, 0 }, "about one axis the angles add");
    SVxStoryboard3DBoneOp yawed = boneOp("b", { 1, 1, 1 }, { 0, 90, 0 }, {});
    VxComposeBoneOperation(&yawed, boneOp("b", { 1, 1, 1 }, { 0, 0, 0 }, {}));
    expectBone(yawed.rotation, { 0, 90, 0 }, "no turn keeps the held one");
}

TEST_F(VxCustomAvatarBoneOperationsTest, AClosingEyeFadesTheTurnAndOffsetOfItsOwnEyeBones)
{
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> info(new CVxStoryboard3DBoneOpInfo());
    for (const char* bone : { "eye_lid_L", "eye_lid_R", "Eye_lid_L", "eye_L_lid" })
        info->operations()[CVxString(bone)] = boneOp(bone, { 2, 2, 2 }, { 10, 0, 0 }, { 0, 4, 0 });
    CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing(new CVxStoryboard3DMorphingInfo());
    morphing->weights()[CVxByteArray("avatar_eye_left_close")] = 0.75f;
    VxApplyEyeClosing(info.get(), morphing.get());
    const auto& ops = info->operations();
    expectBone(ops.at(CVxString("eye_lid_L")).rotation, { 2.5f, 0, 0 }, "a quarter of the turn stays");
    expectBone(ops.at(CVxString("eye_lid_L")).translation, { 0, 1, 0 }, "a quarter of the offset stays");
    expectBone(ops.at(CVxString("eye_lid_L")).scale, { 2, 2, 2 }, "the scale stays");
    for (const char* untouched : { "eye_lid_R", "Eye_lid_L", "eye_L_lid" })
        expectBone(ops.at(CVxString(untouched)).rotation, { 10, 0, 0 }, untouched);
    VxApplyEyeClosing(info.get(), nullptr);
    expectBone(ops.at(CVxString("eye_lid_R")).rotation, { 10, 0, 0 }, "no morphing info closes nothing");
}

TEST_F(VxCustomAvatarBoneOperationsTest, TheNeckTakesNineTenthsOfTheHeadTurnSeenUpright)
{
    struct SCase {
        std::int32_t orientation;
        float roll; // of the face pose, degrees about z
        float pitch;
        CVxVector3D neck;
    } const cases[] = {
        { 1, 90, 0, { 0, 0, 0 } },
        { 0, 90, 0, { 0, 0, 81 } },
        { 0, 0, 30, { 27, 0, 0 } },
        { 2, 180, 10, { 9, 0, 0 } },
    };
    for (const SCase& test : cases) {
        CVxMatrix4x4 pose;
        pose.rotate(test.roll, 0, 0, 1);
        pose.rotate(test.pitch, 1, 0, 0);
        CVxRefPtr<CVxStoryboard3DBoneOpInfo> info(new CVxStoryboard3DBoneOpInfo());
        info->operations()[CVxString("neck")] = boneOp("neck", { 3, 3, 3 }, { 1, 1, 1 }, { 1, 1, 1 });
        VxApplyHeadPose(info.get(), test.orientation, pose);
        const SVxStoryboard3DBoneOp& neck = info->operations().at(CVxString("neck"));
        const std::string what = "orientation " + std::to_string(test.orientation);
        expectBone(neck.rotation, test.neck, what);
        expectBone(neck.scale, { 1, 1, 1 }, what + ": the shape operations' neck is replaced");
        expectBone(neck.translation, {}, what);
    }
}

TEST_F(VxCustomAvatarBoneOperationsTest, TintsArePremultipliedAndTheBackgroundColourNeedsAlpha)
{
    float background[4] = { 9, 9, 9, 9 };
    const float hair[4] = { 0.2f, 0.4f, 0.8f, 0.5f };
    settings->SetColorParam(2900, hair);
    CVxRefPtr<CVxStoryboard3DTextureInfo> tints = VxBuildCustomAvatarTints(settings.get(), background);
    ASSERT_EQ(tints->colours().size(), 1u);
    const SVxColor& tint = tints->colours().at(CVxString("avatar_hair_"));
    EXPECT_NEAR(tint.blue, 0.4f, 1e-6);
    EXPECT_NEAR(tint.alpha, 0.5f, 1e-6);
    EXPECT_EQ(background[3], 0) << "no background colour";
    const float red[4] = { 1, 0, 0, 0.5f };
    settings->SetColorParam(3000, red);
    tints = VxBuildCustomAvatarTints(settings.get(), background);
    EXPECT_NEAR(background[0], 0.5f, 1e-6);
    EXPECT_NEAR(background[3], 0.5f, 1e-6);
    EXPECT_EQ(tints->colours().count(CVxString("avatar_background_")), 1u);
}

} // namespace

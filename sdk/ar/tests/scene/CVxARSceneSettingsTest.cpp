// The settings the AR scene builds for its sub-effects, checked by id on stand-ins registered under
// the sub-effect rows: its own parameters copied under the sub-effects' ids, and the values taken
// from the frame's faces, pose records and geometry.
#include "ARSceneEffectTest.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneRegistry.h"
#include "CVxExpressionVarCtx.h"
#include "CVxFaceLandmarks2D.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "VxEffectSettingsValues.h"

#include <cmath>

namespace {

// One parameter of the scene and the sub-effect parameter it reaches.
struct SCopy {
    // The id under which setValue writes into the scene's settings.
    std::int32_t ar;
    // The id under which expectValue reads the value back from the sub-effect's settings.
    std::int32_t sub;
    char type; // f float, i int, b bool, s string, m menu, c colour
    // Strings ignore it, as their text comes from the id, and colours use it for red only.
    double value;
};

void setValue(IVxEffectSettings* settings, const SCopy& copy)
{
    switch (copy.type) {
    case 'f':
        settings->SetFloatParam(copy.ar, copy.value);
        break;
    case 'i':
        settings->SetIntParam(copy.ar, std::int32_t(copy.value));
        break;
    case 'b':
        settings->SetBooleanParam(copy.ar, copy.value != 0);
        break;
    case 'm':
        settings->SetMenuParam(copy.ar, std::uint32_t(copy.value));
        break;
    case 's':
        // The text is built from the id, 1000 giving "1000.file", so two files that were swapped
        // on the way cannot pass for each other.
        settings->SetStringParam(copy.ar, CVxString::number(copy.ar) + CVxString(".file"));
        break;
    case 'c': {
        // Only red varies; the other channels are fixed, so the reader knows what to expect of
        // them.
        const float rgba[4] = { float(copy.value), 0.25f, 0.5f, 1 };
        settings->SetColorParam(copy.ar, rgba);
        break;
    }
    default:
        FAIL() << copy.type;
    }
}

// The counterpart of setValue: it derives the same value from the same row, but looks for it under
// the sub-effect's id. A change to how one of them forms a value has to be made in the other too.
void expectValue(IVxEffectSettings* settings, const SCopy& copy)
{
    const std::string where = "AR " + std::to_string(copy.ar) + " as sub " + std::to_string(copy.sub);
    switch (copy.type) {
    case 'f':
        // The margin leaves room for a value that passed through a float on its way.
        EXPECT_NEAR(settings->GetFloatParam(copy.sub), copy.value, 1e-6) << where;
        break;
    case 'i':
        EXPECT_EQ(settings->GetIntParam(copy.sub), std::int32_t(copy.value)) << where;
        break;
    case 'b':
        EXPECT_EQ(settings->GetBooleanParam(copy.sub), copy.value != 0) << where;
        break;
    case 'm':
        EXPECT_EQ(settings->GetMenuParam(copy.sub), std::uint32_t(copy.value)) << where;
        break;
    case 's':
        EXPECT_EQ(settings->GetStringParam(copy.sub), CVxString::number(copy.ar) + CVxString(".file")) << where;
        break;
    case 'c': {
        float rgba[4] {};
        settings->GetColorParam(copy.sub, rgba);
        // Red is the value from the row. Blue, always 0.5, shows that the remaining channels came
        // along in their places.
        EXPECT_FLOAT_EQ(rgba[0], float(copy.value)) << where;
        EXPECT_FLOAT_EQ(rgba[2], 0.5f) << where;
        break;
    }
    default:
        FAIL() << copy.type;
    }
}

std::vector<float> matrixValues(const CVxMatrix4x4& matrix)
{
    // Sixteen floats in the matrix's own storage order, by columns.
    return std::vector<float>(matrix.constData(), matrix.constData() + 16);
}

// As a reader that takes 16 floats as a general matrix expects them.
std::vector<float> rowValues(const CVxMatrix4x4& matrix)
{
    return matrixValues(matrix.transposed());
}

// A face of the detector's full record: 106 landmarks, fitted vertices, 240-point parts, cheeks,
// mouth scores and a pose.
SVxFaceDetection fullFace(std::int32_t id, float left, float width)
{
    // The sizes are what make the record complete: 318 floats are 106 vertices, 268 are 134 extra
    // points, 402 are 134 extra vertices and 18 are 6 cheek points. Tests clear or shorten one
    // array to get a face that is only partly usable.
    SVxFaceDetection face;
    face.id = id;
    // Width is a parameter because the advanced beauty derives its radius from the widest face.
    face.rect = { left, 100, left + width, 100 + width };
    // Point n lies at (left + 2n, left + 2n + 1), so with left at 0 point 1 has x = 2.
    for (int k = 0; k < 212; ++k)
        face.landmarks.push_back(left + float(k));
    // The id is part of each value, so vertices of the wrong face are noticed. Vertex 1 of face 2
    // has x = 2.03.
    for (int k = 0; k < 318; ++k)
        face.meshVertices.push_back(float(id) + 0.01f * float(k));
    for (int k = 0; k < 268; ++k)
        face.extraLandmarks.push_back(float(k));
    for (int k = 0; k < 402; ++k)
        face.extraVertices.push_back(-float(k));
    face.cheekShape.assign(18, 2.0f);
    face.landmarkScores.assign(106, 0.75f);
    face.pose = { 1, 2, -300, 0.1f, -0.2f, 0.05f };
    face.yaw = 10;
    face.pitch = -5;
    face.roll = 3;
    face.faceActions[VxFaceAction::MouthOpenness] = 0.4f;
    // One expression weight well above the avatar's limit of 0.01 and one below it, to show which
    // of them is passed on.
    face.expression[17] = 0.6f;
    face.expression[3] = 0.005f;
    return face;
}

// Builds the pose record that normally goes with a detected face. The head matrix gets a
// translation of its own, (3, 4, 5), so it cannot be mistaken for the pose matrix.
SVxARSceneFacePose poseOf(const SVxFaceDetection& face)
{
    SVxARSceneFacePose pose;
    pose.headMatrix.translate(3, 4, 5);
    pose.poseMatrix.translate(face.pose[0], face.pose[1], face.pose[2]);
    // The turn about y makes the matrix unsymmetric in its rotation part as well, so an exchange
    // of rows and columns shows there too.
    pose.poseMatrix.rotate(20, 0, 1, 0);
    pose.translationMatrix.translate(face.pose[0], face.pose[1], face.pose[2]);
    pose.rotation = { face.pose[3], face.pose[4], face.pose[5] };
    pose.meshVertices = face.meshVertices;
    pose.cheekShape = face.cheekShape;
    pose.extraVertices = face.extraVertices;
    // Matches the openness in fullFace; the occlusion exists only in this record.
    pose.mouthOpenness = 0.4f;
    pose.mouthOcclusion = 0.25f;
    return pose;
}

// Calls the scene's settings builders directly, without rendering. A test fills arSettings with
// SetAll, builds a frame state with FacesState, lets the scene make one sub-effect's settings and
// compares them with ExpectAll, using the same table for both.
class CVxARSceneSettingsTest : public ARSceneEffectTest {
protected:
    void SetUp() override
    {
        ARSceneEffectTest::SetUp();
        MakeScene();
    }
    // The frame with the faces, each with a pose record unless it is left out.
    SVxARSceneFrameState FacesState(const std::vector<SVxFaceDetection>& faces, std::int32_t unposed = -99)
    {
        SVxARSceneFrameState state = FrameState();
        state.detection.faces = faces;
        for (const SVxFaceDetection& face : faces) {
            // The default of -99 is no face's id in these tests, so by default every face gets a
            // record.
            if (face.id != unposed)
                state.facePoses.emplace(face.id, poseOf(face));
        }
        return state;
    }
    void SetAll(const std::vector<SCopy>& copies)
    {
        for (const SCopy& copy : copies)
            setValue(arSettings.get(), copy);
    }
    static void ExpectAll(IVxEffectSettings* settings, const std::vector<SCopy>& copies)
    {
        // Ends only this helper, but keeps the loop from reading through a null pointer.
        ASSERT_NE(settings, nullptr);
        for (const SCopy& copy : copies)
            expectValue(settings, copy);
    }
};

} // namespace

TEST_F(CVxARSceneSettingsTest, BeautyTakesTheSceneValuesAndLeavesSmoothingToAdvancedBeauty)
{
    // Each row is the scene's id, the sub-effect's id, the kind and the value.
    const std::vector<SCopy> copies = { { 700, 400, 'b', 1 }, { 900, 600, 'b', 1 }, { 500, 200, 'f', 0.2 },
        { 600, 300, 'f', 0.1 }, { 800, 500, 'f', 0.7 }, { 1000, 700, 's', 0 }, { 1100, 800, 's', 0 },
        { 1200, 900, 's', 0 }, { 1300, 1000, 'b', 1 }, { 1400, 1100, 'b', 1 } };
    SetAll(copies);
    arSettings->SetFloatParam(400, 0.3);
    SVxARSceneFrameState state = FrameState();
    state.advancedBeautyOn = true;
    struct SCase {
        double advancedIntensity;
        double strength;
    };
    // An advanced intensity of 1e-13 counts as none, so beauty keeps its strength of 0.3. At 0.5
    // the advanced beauty does the smoothing and the strength becomes 0. The other values are
    // copied in both cases.
    for (const SCase c : { SCase { 1e-13, 0.3 }, SCase { 0.5, 0.0 } }) {
        arSettings->SetFloatParam(4910, c.advancedIntensity);
        CVxComPtr<IVxEffectSettings> settings;
        scene->SetupBeautySettings(state, &settings);
        ExpectAll(settings.get(), copies);
        EXPECT_NEAR(settings->GetFloatParam(100), c.strength, 1e-9) << c.advancedIntensity;
    }
}

TEST_F(CVxARSceneSettingsTest, AdvancedBeautyChoosesItsNeatValuesByTypeAndTheWidestFace)
{
    const std::vector<SCopy> copies
        = { { 4910, 200, 'f', 0.9 }, { 4920, 300, 'f', 0.2 }, { 4930, 400, 'f', 0.3 }, { 4940, 500, 'f', 0.4 },
              { 4960, 700, 'f', 0.6 }, { 4950, 600, 's', 0 }, { 4970, 800, 's', 0 }, { 4921, 310, 's', 0 },
              { 5020, 900, 'f', 0.5 }, { 5030, 1000, 'f', 12 }, { 5040, 1100, 'f', 2 }, { 5050, 1200, 'f', 3 },
              { 5060, 1300, 'i', 7 }, { 5070, 1400, 'i', 16 }, { 5080, 1500, 'i', 24 }, { 5090, 1600, 'i', 9 } };
    SetAll(copies);
    // These values differ from the fixed ones in the table below, which shows whether a type
    // follows the settings or replaces them.
    arSettings->SetMenuParam(4980, 1);
    arSettings->SetFloatParam(4990, 0.35);
    arSettings->SetFloatParam(5000, 0.45);
    arSettings->SetFloatParam(5010, 0.5);
    // Both radii start from 300, the width of the wider face: 300 / 70 * 0.5 is about 2.143 and
    // 300 / 23 * 0.5 is about 6.522.
    const double a = 300.0f / 70 * 0.5f;
    const double b = 300.0f / 23 * 0.5f;
    // "Advanced Beauty Type" is declared from -1 to 1, so the settings hold no other type.
    struct SCase {
        std::int32_t type;
        std::uint32_t mode;
        double details, threshold, radius;
        bool strong;
    };
    // Types 0 and 1 ignore the mode, details and threshold from the settings and use 2, 0.15 and
    // 0.1. Only type 1 sets the strong flag. Type -1 takes the settings' values, with a radius
    // halfway between the two, about 4.332.
    const SCase cases[] = {
        { 0, 2, 0.15, 0.1, b, false },
        { 1, 2, 0.15, 0.1, b, true },
        { -1, 1, 0.35, 0.45, 0.5 * a + 0.5 * b, false },
    };
    // The narrower face comes first, so a radius taken from the first face instead of the widest
    // would come out at half the size.
    const SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 150), fullFace(2, 400, 300) });
    for (const SCase& c : cases) {
        arSettings->SetIntParam(4911, c.type);
        CVxComPtr<IVxEffectSettings> settings;
        scene->SetupAdvancedBeautySettings(state, &settings);
        ExpectAll(settings.get(), copies);
        EXPECT_EQ(settings->GetMenuParam(220), c.mode) << c.type;
        EXPECT_NEAR(settings->GetFloatParam(230), c.details, 1e-6) << c.type;
        EXPECT_NEAR(settings->GetFloatParam(240), c.threshold, 1e-6) << c.type;
        EXPECT_NEAR(settings->GetFloatParam(250), c.radius, 1e-5) << c.type;
        EXPECT_EQ(settings->GetBooleanParam(210), c.strong) << c.type;
    }
    EXPECT_NEAR(b, 6.521739, 1e-5);

    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupAdvancedBeautySettings(state, &settings);
    const auto set = objectParam<CVxHumanMaskLandmarks>(settings.get(), 100);
    ASSERT_TRUE(set);
    // Each face appears in both groups, since both records are complete and both have a pose.
    EXPECT_EQ(set->groups()[0].people.size(), 2u);
    EXPECT_EQ(set->groups()[1].people.size(), 2u);
    EXPECT_EQ(set->detection()[0], 1920);
    EXPECT_EQ(set->groups()[0].people[1].landmarks2D, state.detection.faces[1].landmarks);
    const CVxMatrix4x4& pose = state.facePoses.at(2).poseMatrix;
    // The fourth number of the first row is the translation along x, here 1. Read by columns, the
    // same place would hold 0.
    EXPECT_FLOAT_EQ(set->groups()[0].people[1].groups[0].w, pose(0, 3)) << "the pose matrix by rows";

    // Face 1 is the first in the frame, so the set ends before it holds anyone, even though face 2
    // has a record.
    scene->SetupAdvancedBeautySettings(FacesState({ fullFace(1, 0, 150), fullFace(2, 400, 300) }, 1), &settings);
    EXPECT_FALSE(objectParam<CVxHumanMaskLandmarks>(settings.get(), 100)) << "a face without a record ends the set";
}

TEST_F(CVxARSceneSettingsTest, TheLandmarkSetsTakeOnlyFacesWithCompleteArrays)
{
    // Keeps the fitted mesh but loses the 134 extra points, so it can only join group 0.
    SVxFaceDetection partial = fullFace(3, 0, 100);
    partial.extraLandmarks.clear();
    SVxFaceDetection broken = fullFace(4, 0, 100);
    // The mesh is cut from 318 floats to 300, while its extra arrays stay whole, so it can only
    // join group 1.
    broken.meshVertices.resize(300);
    // Face 5 has complete arrays but no pose record. It stands last, so the faces before it are
    // already in the set when it ends there.
    const SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100), partial, broken, fullFace(5, 0, 90) }, 5);
    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupHumanMaskSettings(state, &settings);
    const auto set = objectParam<CVxHumanMaskLandmarks>(settings.get(), 200);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->groups()[0].code, 0);
    EXPECT_EQ(set->groups()[1].code, 1);
    // Faces 1 and 3 make up this group, and faces 1 and 4 the other.
    EXPECT_EQ(set->groups()[0].people.size(), 2u) << "the full face and the one without 240-point parts";
    EXPECT_EQ(set->groups()[1].people.size(), 2u) << "the full face and the one with a short mesh";
    EXPECT_EQ(settings->GetMenuParam(100), 11u);
    EXPECT_DOUBLE_EQ(settings->GetFloatParam(400), 1.0);

    CVxComPtr<IVxEffectSettings> empty;
    scene->SetupHumanMaskSettings(FrameState(), &empty);
    // Settings are made even for a frame without faces; only the landmarks and the mode that goes
    // with them are left out.
    ASSERT_TRUE(empty);
    CVxComPtr<IVxEffectSettings> defaults;
    sceneEffect->CreateEffectSettings(nullptr);
    EXPECT_FALSE(objectParam<CVxHumanMaskLandmarks>(empty.get(), 200));
    EXPECT_NE(empty->GetMenuParam(100), 11u) << "without faces the defaults stay";
}

TEST_F(CVxARSceneSettingsTest, SkinColourReadsTheFirstFaceOnly)
{
    const std::vector<SCopy> copies
        = { { 4500, 200, 'i', 4 }, { 4400, 300, 'f', 0.6 }, { 4800, 600, 'b', 1 }, { 4700, 500, 'm', 5 } };
    SetAll(copies);
    int refreshes = 0;
    // Counts how often it is asked and says yes only the first time, so both the answer and the
    // number of questions can be checked.
    const auto refresh = [&] { return ++refreshes == 1; };
    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupSkinColorSettings(FacesState({ fullFace(1, 0, 100) }), refresh, &settings);
    ExpectAll(settings.get(), copies);
    // The answer of the refresh callback, written under 400.
    EXPECT_TRUE(settings->GetBooleanParam(400));
    const auto points = objectParam<CVxFaceLandmarks2D>(settings.get(), 100);
    ASSERT_TRUE(points);
    ASSERT_EQ(points->points().size(), 106u);
    EXPECT_FLOAT_EQ(points->points()[1].x, 2.0f);

    // Face 1 now lacks its record while face 2 has one. No points may be written, and the callback
    // must not be asked.
    scene->SetupSkinColorSettings(FacesState({ fullFace(1, 0, 100), fullFace(2, 0, 100) }, 1), refresh, &settings);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(objectParam<CVxFaceLandmarks2D>(settings.get(), 100)) << "a later face does not stand in";
    EXPECT_EQ(refreshes, 1) << "the refresh is taken only when it is written";
}

TEST_F(CVxARSceneSettingsTest, MakeupTakesTheLayersAndTheFacesRecord)
{
    std::vector<SCopy> copies = { { 11500, 300, 'f', 0.8 }, { 11400, 200, 'i', 77 }, { 11600, 800, 's', 0 } };
    // Nine layers, each with a file, a colour and a float, in steps of 100 on both sides. Layer 2
    // maps 11900 to 1100, 13800 to 2000 and 14700 to 2900.
    for (std::int32_t layer = 0; layer < 9; ++layer) {
        copies.push_back({ 11700 + 100 * layer, 900 + 100 * layer, 's', 0 });
        copies.push_back({ 13600 + 100 * layer, 1800 + 100 * layer, 'c', 0.1 * layer });
        copies.push_back({ 14500 + 100 * layer, 2700 + 100 * layer, 'f', 0.05 * layer });
    }
    SetAll(copies);
    CVxRefPtr<CVxMakeupEffectInfo> custom(new CVxMakeupEffectInfo);
    arSettings->SetObjectParam(11300, custom.get());
    arSettings->SetBooleanParam(4000, true);
    // Two faces, and the second one is asked for, so that taking the first face by mistake would
    // show.
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100), fullFace(2, 300, 100) });
    state.fieldOfView = 50;
    state.extraFaceVertices = true;

    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupMakeupSettings(state, 2, &settings);
    ExpectAll(settings.get(), copies);
    // The same object has to arrive, not one with equal contents, hence the comparison of
    // pointers.
    EXPECT_EQ(objectParam<CVxMakeupEffectInfo>(settings.get(), 100), custom.get());
    EXPECT_EQ(settings->GetIntParam(400), 2);
    EXPECT_FLOAT_EQ(float(settings->GetFloatParam(500)), 50.0f);
    EXPECT_FLOAT_EQ(float(settings->GetFloatParam(3600)), 0.4f);
    EXPECT_FLOAT_EQ(float(settings->GetFloatParam(3700)), 0.25f);
    const std::vector<float> head = floatArray(settings.get(), -1000);
    // The makeup reads its matrices by rows, so they are compared with the transposed values.
    EXPECT_EQ(head, rowValues(state.facePoses.at(2).headMatrix));
    ASSERT_EQ(head.size(), 16u);
    EXPECT_EQ(std::vector<float>({ head[3], head[7], head[11], head[15] }), std::vector<float>({ 3, 4, 5, 1 }))
        << "the translation ends the rows the makeup reads";
    EXPECT_EQ(floatArray(settings.get(), -1100), rowValues(state.facePoses.at(2).poseMatrix));
    EXPECT_TRUE(settings->GetBooleanParam(700));
    const auto fake = objectParam<CVxStoryboard3DFakeFaceLandmarks>(settings.get(), 600);
    ASSERT_TRUE(fake);
    // The three sets are the fitted vertices, the cheek points and the extra vertices: 318 / 3, 18
    // / 3 and 402 / 3.
    EXPECT_EQ(fake->pointSets()[0].size(), 106u);
    EXPECT_EQ(fake->pointSets()[1].size(), 6u);
    EXPECT_EQ(fake->pointSets()[2].size(), 134u);
    EXPECT_FLOAT_EQ(fake->pointSets()[0][1].x, 2.03f);
    ASSERT_TRUE(objectParam<CVxHumanMaskLandmarks>(settings.get(), 3800));

    // Without a face the layers are still copied, but everything taken from a record stays out.
    // The same pointer is used again, so this also shows that nothing of face 2 is left behind.
    scene->SetupMakeupSettings(state, -1, &settings);
    ExpectAll(settings.get(), copies);
    EXPECT_EQ(settings->GetIntParam(400), -1);
    EXPECT_EQ(floatArray(settings.get(), -1000).size(), 0u) << "no record for face -1";
    EXPECT_FALSE(objectParam<CVxStoryboard3DFakeFaceLandmarks>(settings.get(), 600));
    EXPECT_FALSE(objectParam<CVxHumanMaskLandmarks>(settings.get(), 3800));
}

TEST_F(CVxARSceneSettingsTest, TheWarpsTakeTheTwentyTwoMembersInSlotOrder)
{
    // The order is that of the slots, not of the ids: 1800 comes after 3200, at index 16.
    const std::int32_t bases[] = { 1600, 1700, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 3000,
        3100, 3200, 1800, 3230, 3240, 3250, 3260, 3270 };
    std::vector<SCopy> copies;
    // The first 17 slots step by 10 and the last five follow on by 1. Slot 2 maps 1900 to 160,
    // 1901 to 330 and 1910 to 500. Slot 17 maps 3230 to 301, 3231 to 471 and 3232 to 650.
    for (int k = 0; k < 22; ++k) {
        const std::int32_t b = bases[k];
        const bool early = k < 17;
        copies.push_back({ b, early ? 140 + 10 * k : 301 + (k - 17), 'f', 0.04 * (k + 1) - 0.5 });
        copies.push_back({ b + 1, early ? 310 + 10 * k : 471 + (k - 17), 'i', double(k + 1) });
        // From 3230 on the bases are only 10 apart, so a file at base + 10 would land on the next
        // member. Those five keep it at base + 2.
        copies.push_back({ b % 100 == 0 ? b + 10 : b + 2, 480 + 10 * k, 's', 0 });
    }
    SetAll(copies);
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100) });
    state.fieldOfView = 45;
    state.shapeBeautificationOn = true;
    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupSpecificWarpSettings(state, state.detection.faces[0], &settings);
    ExpectAll(settings.get(), copies);
    EXPECT_EQ(settings->GetIntParam(110), 4);
    EXPECT_EQ(settings->GetIntParam(120), 4);
    EXPECT_TRUE(settings->GetBooleanParam(130));
    CVxMatrix4x4 projection;
    // Rebuilds the expected matrix from the state's field of view, the frame's aspect and a camera
    // at the origin that looks along -z. The order matters: pose first, then view, then
    // projection.
    projection.perspective(45, 1920.0f / 1080.0f, 0.1f, 100000);
    CVxMatrix4x4 view;
    view.lookAt({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 });
    const std::vector<float> expected
        = rowValues(projection * view * state.facePoses.at(1).poseMatrix);
    const std::vector<float> got = floatArray(settings.get(), -100);
    // Stops here unless all 16 values are there, since the loop below indexes them without a
    // check.
    ASSERT_EQ(got.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_NEAR(got[k], expected[k], 1e-4 * std::max(1.0f, std::fabs(expected[k]))) << k;
    EXPECT_EQ(floatArray(settings.get(), -110), state.detection.faces[0].meshVertices);

    // The sliders do not depend on the pose record, so they must survive its loss; only the matrix
    // goes.
    state.facePoses.clear();
    scene->SetupSpecificWarpSettings(state, state.detection.faces[0], &settings);
    ExpectAll(settings.get(), copies);
    EXPECT_EQ(settings->GetFloatArrayCount(-100), 0u) << "no record, no projection";
}

TEST_F(CVxARSceneSettingsTest, TheDescribedWarpAndMeshJoinTheirFileToTheScenePath)
{
    arSettings->SetFloatParam(3300, -0.4);
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100) });
    // The path ends in a slash and the file name is put straight behind it.
    state.scenePath = CVxString("/scenes/cat/");
    // Differs from the frame's 1920 by 1080, which shows that the mesh takes the detection's size.
    state.detectionImagePosition = { 720, 1280, 0, 0 };
    CVxComPtr<IVxEffectSettings> warp;
    scene->SetupGeneralWarpSettings(CVxString("warp.xml"), &state, state.detection.faces[0], true, &warp);
    ASSERT_TRUE(warp);
    EXPECT_EQ(warp->GetStringParam(130), CVxString("/scenes/cat/warp.xml"));
    EXPECT_NEAR(warp->GetFloatParam(120), -0.4, 1e-9);
    EXPECT_EQ(warp->GetIntParam(110), 4);
    EXPECT_TRUE(warp->GetBooleanParam(160));
    EXPECT_EQ(warp->GetFloatArrayCount(-100), 16u);

    CVxComPtr<IVxEffectSettings> mesh;
    scene->SetupFaceMeshExternalSettings(CVxString("mesh.xml"), &state, state.detection.faces[0], true, &mesh);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetStringParam(800), CVxString("External"));
    EXPECT_EQ(mesh->GetStringParam(100), CVxString("/scenes/cat/mesh.xml"));
    EXPECT_TRUE(mesh->GetBooleanParam(300));
    EXPECT_EQ(mesh->GetIntParam(900), 720) << "the upright detection size";
    EXPECT_EQ(mesh->GetIntParam(1000), 1280);
    // The face's yaw, 10, goes in as it is.
    EXPECT_FLOAT_EQ(float(mesh->GetFloatParam(500)), 10.0f);
    EXPECT_EQ(floatArray(mesh.get(), -1000), state.detection.faces[0].landmarks);

    // The pointer still holds the settings of the call before, so it has to be cleared and not
    // just left alone.
    scene->SetupFaceMeshExternalSettings(CVxString("mesh.xml"), nullptr, state.detection.faces[0], true, &mesh);
    EXPECT_FALSE(mesh) << "no frame, no settings";
}

TEST_F(CVxARSceneSettingsTest, TheInternalMeshPutsFaceSizeSixteenth)
{
    // 16200 stands at index 16, behind ids that are larger, because the list follows the slots of
    // the sub-effect.
    const std::int32_t bases[] = { 16000, 16100, 16300, 16400, 16500, 16600, 16700, 16800, 16900, 17000, 17100, 17200,
        17300, 17400, 17500, 17600, 16200, 17700, 17800, 17900, 18000, 18100 };
    std::vector<SCopy> copies;
    // Slot 16 maps 16200 to 1300 and its file 16210 to 1640. Slot 17 maps 17700 to 1301 and 17710
    // to 1650.
    for (int k = 0; k < 22; ++k) {
        copies.push_back({ bases[k], k < 17 ? 1140 + 10 * k : 1301 + (k - 17), 'f', 0.5 - 0.04 * k });
        copies.push_back({ bases[k] + 10, 1480 + 10 * k, 's', 0 });
    }
    SetAll(copies);
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100) });
    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupFaceMeshInternalSettings(state, state.detection.faces[0], &settings);
    ExpectAll(settings.get(), copies);
    EXPECT_EQ(settings->GetStringParam(800), CVxString("Internal"));
    // Pitch under 400 and roll under 600, with the signs the detector gave them.
    EXPECT_FLOAT_EQ(float(settings->GetFloatParam(400)), -5.0f);
    EXPECT_FLOAT_EQ(float(settings->GetFloatParam(600)), 3.0f);
    EXPECT_EQ(settings->GetIntParam(900), 1920);
}

TEST_F(CVxARSceneSettingsTest, TheAvatarTakesItsPartsAndTheFace)
{
    std::vector<SCopy> copies = { { 5200, 4100, 'b', 1 }, { 5300, 4200, 'b', 1 }, { 5400, 4300, 'b', 1 },
        { 10700, 3100, 'f', 0.25 }, { 10800, 3200, 'f', -0.5 }, { 10900, 3300, 'f', 0.75 }, { 11000, 3400, 'i', 3 },
        { 11100, 3500, 'i', 4 }, { 11200, 3600, 'i', 5 } };
    // These pairs are the other way round from SCopy: the avatar's id first, then the scene's.
    const std::int32_t files[][2] = { { 100, 5600 }, { 150, 5750 }, { 200, 5900 }, { 300, 6100 }, { 400, 6300 },
        { 500, 6500 }, { 600, 6700 }, { 700, 6900 }, { 800, 7100 }, { 900, 7300 }, { 1000, 7500 }, { 1100, 7700 },
        { 1110, 7702 }, { 1200, 7900 }, { 1300, 8100 }, { 1400, 8300 }, { 1500, 8500 }, { 1600, 8700 }, { 1700, 8900 },
        { 1800, 9100 }, { 1900, 9300 }, { 2000, 9500 }, { 2100, 9700 } };
    // Swaps each pair into the order SCopy expects.
    for (const auto& file : files)
        copies.push_back({ file[1], file[0], 's', 0 });
    const std::int32_t colours[] = { 9800, 9900, 10000, 10100, 10200, 10300, 10400, 10500, 10600 };
    for (std::int32_t k = 0; k < 9; ++k)
        copies.push_back({ colours[k], 2200 + 100 * k, 'c', 0.1 * k });
    SetAll(copies);
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100) });
    state.orientation = 3;
    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupCustomAvatarSettings(&state, 1, &settings);
    ExpectAll(settings.get(), copies);
    EXPECT_EQ(settings->GetIntParam(4400), 3);
    EXPECT_EQ(settings->GetIntParam(3700), 1);
    // Compared without transposing, unlike the matrices of the makeup and the warps.
    EXPECT_EQ(floatArray(settings.get(), -1000), matrixValues(state.facePoses.at(1).poseMatrix))
        << "the custom avatar reads its pose by columns";
    const auto morph = objectParam<CVxStoryboard3DMorphingInfo>(settings.get(), 3900);
    ASSERT_TRUE(morph);
    // Of the two weights in fullFace only the 0.6 at index 17 is left; the 0.005 at index 3 falls
    // under the limit.
    ASSERT_EQ(morph->weights().size(), 1u) << "weights under 0.01 are left out";
    EXPECT_FLOAT_EQ(morph->weights().at("avatar_jaw_open"), 0.6f);

    // With no face the parts, files and colours stay, while the id is -1 and no pose is written.
    scene->SetupCustomAvatarSettings(&state, -1, &settings);
    ExpectAll(settings.get(), copies);
    EXPECT_EQ(settings->GetIntParam(3700), -1);
    EXPECT_EQ(settings->GetFloatArrayCount(-1000), 0u);
}

// Adds a 3D entry that is filled in by hand, so no scene file has to be written or loaded. Tests
// set only the fields they need before asking for the storyboard's settings.
class CVxARSceneStoryboard3DSettingsTest : public CVxARSceneSettingsTest {
protected:
    // The order of these members matters: the description takes the registry's address and the
    // entry takes the description's, and members are built in the order they are declared.
    CVxARSceneRegistry registry;
    CVxARSceneDescription description { &registry };
    CVxARSceneEffect3D entry { &description };
};

TEST_F(CVxARSceneStoryboard3DSettingsTest, TheBackdropCoversTheView)
{
    entry.source = CVxString("model.xml");
    entry.targetCameraFarPlane = 100;
    struct SCase {
        unsigned width, height;
        float scaleX, scaleY;
    };
    // At depth 95 the view is 2 * 95 * tan(22.5 degrees) = 78.70 high. The backdrop keeps a shape
    // of 9 to 16, so it is 44.27 wide. A landscape frame sees 78.70 * 16 / 9 = 139.91 across, so
    // the backdrop grows to that width and becomes 248.73 high. The narrow 720 by 1600 frame is
    // already covered by the first size.
    const SCase cases[]
        = { { 1080, 1920, 44.27f, 78.70f }, { 1920, 1080, 139.91f, 248.73f }, { 720, 1600, 44.27f, 78.70f } };
    for (const SCase& c : cases) {
        SVxARSceneFrameState state = FrameState(c.width, c.height);
        CVxComPtr<IVxEffectSettings> settings;
        scene->SetupStoryboard3DSettings(&description, entry, &state, 0, CVxString("/s/"), &settings);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->GetStringParam(100), CVxString("/s/model.xml"));
        auto* variables = dynamic_cast<CVxExpressionVarCtx*>(settings->GetExpressionVarContext());
        ASSERT_NE(variables, nullptr);
        // The backdrop stands a little before the far plane at 100, so that it is not clipped
        // away.
        EXPECT_NEAR(variables->variables()["bgTransZ"].toDouble(), -95, 1e-4);
        EXPECT_NEAR(variables->variables()["bgScaleX"].toDouble(), c.scaleX, 0.01) << c.width;
        EXPECT_NEAR(variables->variables()["bgScaleY"].toDouble(), c.scaleY, 0.01) << c.width;
    }
}

TEST_F(CVxARSceneStoryboard3DSettingsTest, AFaceTargetIsPlacedOnlyByVerticesItHas)
{
    // Vertex 46 takes floats 138 to 140 of the mesh, which the full face with its 318 floats has.
    entry.bindLandmarkId = 46;
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100) });
    CVxComPtr<IVxEffectSettings> settings;
    scene->SetupStoryboard3DSettings(&description, entry, &state, 1, CVxString(), &settings);
    ASSERT_TRUE(settings);
    const std::vector<float> model = floatArray(settings.get(), -1000);
    ASSERT_EQ(model.size(), 16u);
    const CVxMatrix4x4 placed(model.data());
    // The model matrix must no longer equal the plain head matrix once the entry is bound to a
    // vertex.
    EXPECT_NE(model, matrixValues(state.facePoses.at(1).headMatrix)) << "moved onto vertex 46";
    EXPECT_EQ(settings->GetFloatArrayCount(-1100), 16u);
    EXPECT_EQ(settings->GetIntParam(1050), 1);

    // A face whose mesh was not fitted has no vertex 46.
    state.facePoses.at(1).meshVertices.resize(30);
    // Thirty floats are ten vertices, 0 to 9. The settings are still made, but with neither
    // matrix, so the entry is not placed at a wrong spot.
    scene->SetupStoryboard3DSettings(&description, entry, &state, 1, CVxString(), &settings);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetFloatArrayCount(-1000), 0u);
    EXPECT_EQ(settings->GetFloatArrayCount(-1100), 0u);

    // Turns the binding off so that the triangle alone decides the placement. All three of its
    // corners, 52, 55 and 46, lie past the ten vertices left.
    entry.bindLandmarkId = -1;
    entry.hasAlignmentTriangle = true;
    entry.alignmentTriangle = { 52, 55, 46 };
    scene->SetupStoryboard3DSettings(&description, entry, &state, 1, CVxString(), &settings);
    EXPECT_EQ(settings->GetFloatArrayCount(-1000), 0u) << "the triangle lies past the short mesh";
}

TEST_F(CVxARSceneStoryboard3DSettingsTest, AFakeFaceShowsItsClosedMouthBelowTheThreshold)
{
    entry.fakeFace = true;
    entry.fakeFaceTexture = CVxString("open.png");
    entry.mouthClosedFakeFaceTexture = CVxString("closed.png");
    SVxARSceneFrameState state = FacesState({ fullFace(1, 0, 100) });
    struct SCase {
        float openness;
        const char* texture;
    };
    // The two values sit on either side of the switch: 0.05 still counts as closed, 0.06 is open.
    for (const SCase c : { SCase { 0.05f, "closed.png" }, SCase { 0.06f, "open.png" } }) {
        // Replaces the 0.4 from poseOf, which would count as open in both cases.
        state.facePoses.at(1).mouthOpenness = c.openness;
        CVxComPtr<IVxEffectSettings> settings;
        scene->SetupStoryboard3DSettings(&description, entry, &state, 1, CVxString(), &settings);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->GetStringParam(1300), CVxString(c.texture)) << c.openness;
        EXPECT_TRUE(settings->GetBooleanParam(1200));
    }
}

/*
 * Checks the logic of the base human detector through a scripted subclass, which logs each hook
 * call as a string and returns the faces and hands a test gives it. The tests follow a detector
 * from setup and added models, through requests and the detection steps they cause, to face
 * fitting, expression models and face statistics. The log grows with each call, so a test clears
 * it before the step it wants to look at.
 */
#include "CScriptedBaseDetector.h"
#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxDetectorFlags.h"
#include "VxExpressionTesting.h"
#include "VxFitTesting.h"
#include "VxHumanFeatureFlags.h"
#include "VxPixelFormat.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A 1280 x 720 frame as the fit tests' camera sees it.
CVxComPtr<IVxVideoFrame> detectorFrame()
{
    // One allocator serves all calls, while each call allocates a frame of its own.
    static const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(32);
    return allocateFrame(allocator.get(), VxPixelFormatRGBA, kFitImageSize[0], kFitImageSize[1]);
}

// The landmarks are the model's own points projected at a known pose, so the fit has an exact
// solution to find. tx moves the face sideways: -200 and 200 give two separate faces.
SVxFaceDetection templateFace(int id, float tx)
{
    CVxPointDistributionModel model;
    model.loadModel(1);
    SVxFaceDetection face;
    face.id = id;
    face.landmarks = projectedLandmarks(model, posedState({ 0, 0, 0 }, { tx, 0, 900 }));
    face.landmarkScores.assign(106, 1.0f);
    return face;
}

} // namespace

// The test framework builds a new fixture for each test, so each starts with a detector that has
// not been set up.
class CVxBaseHumanDetectorTest : public LoggerTest {
protected:
    CScriptedBaseDetector m_detector;
};

TEST_F(CVxBaseHumanDetectorTest, SetupSetsTheParameterTableThroughTheHooksOnce)
{
    ASSERT_TRUE(m_detector.setup("face.model", "", 0x1 | 0x2 | 0x8 | 0x20, nullptr));
    // The match is exact in order and number, so an added, dropped or moved parameter fails here,
    // even one set to 0.
    EXPECT_THAT(m_detector.calls,
        ElementsAre("init 1 40", "float 0=45.000000", "float 1=0.500000", "float 2=0.500000", "float 4=5.000000",
            "int 0=5", "int 2=10", "bool 1=1", "bool 2=1", "bool 4=1", "bool 6=0", "bool 7=0", "int 1=15",
            "bool 3=1", "bool 0=1", "defaults"));
    EXPECT_EQ(m_detector.enabledFeatures(), 0x1u | 0x2 | 0x8 | 0x20);
    EXPECT_EQ(m_detector.mode(), 0);

    // With the log emptied, any hook the second setup calls would show. Its flags differ from the
    // first ones in both features and mode, so a change could not go unnoticed.
    m_detector.calls.clear();
    EXPECT_TRUE(m_detector.setup("other.model", "", 0x200 | 0x10, nullptr));
    EXPECT_TRUE(m_detector.calls.empty()) << "a second setup changes nothing";
    EXPECT_EQ(m_detector.enabledFeatures(), 0x1u | 0x2 | 0x8 | 0x20);

    // Flag 0x10 selects mode 1, where int 1 becomes 1 instead of 15 and bools 0 and 3 are off
    // instead of on.
    CScriptedBaseDetector image;
    ASSERT_TRUE(image.setup("face.model", "", 0x1 | 0x10, nullptr));
    EXPECT_EQ(image.mode(), 1);
    EXPECT_EQ(image.intParam(1), 1);
    EXPECT_FALSE(image.boolParam(0));
    EXPECT_FALSE(image.boolParam(3));
}

TEST_F(CVxBaseHumanDetectorTest, IntParametersStandInForZeroCountsAndIgnoreBadIndexes)
{
    struct Case {
        int index, value, stored;
    };
    // Zero is replaced for indexes 0 and 2 by the values setup gives them, 5 and 10, but is a real
    // value for index 1. The log shows that the hook receives the replaced value: setting int 0 to
    // 0 logs "int 0=5".
    for (const Case c : { Case { 0, 0, 5 }, Case { 2, 0, 10 }, Case { 1, 0, 0 }, Case { 0, 3, 3 } }) {
        m_detector.calls.clear();
        m_detector.setIntParam(c.index, c.value);
        EXPECT_EQ(m_detector.intParam(c.index), c.stored) << c.index << " " << c.value;
        EXPECT_THAT(m_detector.calls, ElementsAre("int " + std::to_string(c.index) + "=" + std::to_string(c.stored)));
    }
    // Indexes on both sides of the range are dropped before the hook. Setup uses bools up to 7, so
    // 8 is the first one beyond them.
    m_detector.calls.clear();
    m_detector.setIntParam(-1, 4);
    m_detector.setIntParam(4, 4);
    m_detector.setFloatParam(7, 1);
    m_detector.setBoolParam(-1, true);
    m_detector.setBoolParam(8, true);
    EXPECT_TRUE(m_detector.calls.empty());
}

TEST_F(CVxBaseHumanDetectorTest, FailedSetupKeepsModeAndSettingsButNothingElse)
{
    m_detector.initSucceeds = false;
    CVxRefPtr<CVxHumanDetectorSettings> settings(new CVxHumanDetectorSettings);
    EXPECT_FALSE(m_detector.setup("face.model", "", 0x1 | 0x10, settings.get()));
    // Mode and settings are stored before the core is initialised and survive its failure.
    // Features and parameters come after it: float 0 would be 45 following a successful setup and
    // is still 0 here.
    EXPECT_EQ(m_detector.mode(), 1);
    EXPECT_EQ(m_detector.settings(), settings.get());
    EXPECT_EQ(m_detector.enabledFeatures(), 0u);
    EXPECT_EQ(m_detector.floatParam(0), 0.0f);
    m_detector.initSucceeds = true;
    EXPECT_TRUE(m_detector.setup("face.model", "", 0x1 | 0x10, nullptr)) << "a later setup may still succeed";
}

TEST_F(CVxBaseHumanDetectorTest, AddModelKeepsOnlyTheSubFeatureOfItsOwnType)
{
    ASSERT_TRUE(m_detector.setup("face.model", "", 0x1 | 0x8 | 0x20, nullptr));
    // 0x2 belongs to type 0x1 and is dropped for a model of type 0x200, so the features gain 0x200
    // alone. The next call passes 0x400, which does belong to 0x200, and it is kept.
    EXPECT_TRUE(m_detector.addModel("hand.model", "", 0x2 | 0x200));
    EXPECT_EQ(m_detector.enabledFeatures(), 0x1u | 0x8 | 0x20 | 0x200);
    EXPECT_TRUE(m_detector.addModel("hand.model", "", 0x400 | 0x200));
    EXPECT_EQ(m_detector.enabledFeatures() & 0x400, 0x400u);
    const std::string log = debugOutputOf([&] { EXPECT_FALSE(m_detector.addModel("x", "", 0x80)); });
    EXPECT_THAT(log, HasSubstr("Failed to recognize the model."));

    struct Case {
        std::uint64_t type, sub;
        bool allowed;
    };
    // A sub-feature passes for a single type that owns it. A combination on either side, such as
    // type 0x201 or sub-feature 0x402, is refused even though one of its bits would match.
    for (const Case c : { Case { 0x1, 0x2, true }, Case { 0x200, 0x400, true }, Case { 0x201, 0x2, false },
             Case { 0x1, 0x402, false }, Case { 0x200, 0x2, false } })
        EXPECT_EQ(VxIsSubFeatureAllowed(c.type, c.sub), c.allowed) << c.type << " " << c.sub;
}

TEST_F(CVxBaseHumanDetectorTest, RequestsRunOnlyTheDetectionsTheyAskFor)
{
    ASSERT_TRUE(m_detector.setup("face.model", "", 0x1 | 0x8 | 0x20, nullptr));
    m_detector.setFitThreadCount(2);
    m_detector.faces = { templateFace(1, -200), templateFace(2, 200) };
    SVxHandDetection hand;
    hand.rect = { 150, 118, 250, 182 };
    // Three x, y pairs; as 3D points they become the 9 values expected of the hand request below.
    hand.keypoints = { 170, 120, 230, 125, 200, 180 };
    m_detector.hands = { hand };
    const CVxComPtr<IVxVideoFrame> frame = detectorFrame();

    struct Case {
        const char* name;
        SVxHumanDetectionRequest request;
        std::vector<std::string> calls;
        std::size_t faces, meshValues, hands, keypoints3D;
    };
    SVxHumanDetectionRequest segmentation, avatar, plainFaces, meshes, hands, nothing;
    segmentation.segmentationBits = 0x1;
    avatar.avatarBits = 0x1;
    plainFaces.faceBits = 0x1;
    meshes.faceBits = 0x2;
    meshes.faceActionBits = 0x80;
    hands.handBits = 0x3;
    // An empty request leaves the result untouched, so its 9 entries remain, whereas any other
    // request clears both lists first, even one for segmentation alone. The 318 mesh values are
    // 106 points of three coordinates.
    const Case cases[] = {
        { "nothing", nothing, {}, 9, 0, 9, 0 },
        { "segmentation only", segmentation, { "segmentation" }, 0, 0, 0, 0 },
        { "avatar alone finds no face", avatar, {}, 0, 0, 0, 0 },
        { "2D faces", plainFaces, { "faces" }, 2, 0, 0, 0 },
        { "meshes with the avatar step", meshes, { "faces", "avatar" }, 2, 318, 0, 0 },
        { "hands with quads", hands, { "hands" }, 0, 0, 1, 9 },
    };
    for (const Case& c : cases) {
        SVxHumanDetectionData result;
        // Entries left from an earlier detection, which tell a list that was cleared from one that
        // was not touched.
        result.faces.resize(9);
        result.hands.resize(9);
        m_detector.calls.clear();
        m_detector.detectAll(result, frame.get(), c.request);
        EXPECT_EQ(m_detector.calls, c.calls) << c.name;
        ASSERT_EQ(result.faces.size(), c.faces) << c.name;
        ASSERT_EQ(result.hands.size(), c.hands) << c.name;
        // Looks at the second face, so a fit that handled just the first would be noticed.
        if (c.faces == 2) {
            EXPECT_EQ(result.faces[1].meshVertices.size(), c.meshValues) << c.name;
            EXPECT_EQ(result.faces[1].cheekShape.size(), c.meshValues ? 18u : 0u) << c.name;
            EXPECT_TRUE(result.faces[1].extraVertices.empty()) << c.name;
        }
        if (c.hands == 1)
            EXPECT_EQ(result.hands[0].keypoints3D.size(), c.keypoints3D) << c.name;
    }
    EXPECT_FALSE(m_detector.meshSeenByAvatarStep) << "the core's avatar step comes before the fit";
}

TEST_F(CVxBaseHumanDetectorTest, TheOwnExpressionModelRunsOnTheFittedFaces)
{
    CTemporaryFolder folder;
    ASSERT_TRUE(m_detector.setup("face.model", "", 0x1 | 0x8 | 0x20, nullptr));
    EXPECT_FALSE(m_detector.loadExpressionModel(0, folder.pathOf("missing.model")));
    // A file that can be opened but holds nothing except zero bytes is refused like one that does
    // not exist.
    const std::string file = std::string(12, '\0');
    EXPECT_FALSE(m_detector.loadExpressionModel(1, folder.makeFile("placeholder.model", file)));

    const CVxString path = folder.makeFile("expression.model", expressionModelFile());
    ASSERT_TRUE(m_detector.loadExpressionModel(0, path));
    EXPECT_TRUE(m_detector.loadExpressionModel(0, path)) << "the same id and path keep the model";

    m_detector.faces = { templateFace(1, 0) };
    SVxHumanDetectionRequest request;
    // The mesh request makes the core find and fit faces; the avatar request runs the loaded model
    // on them. With that model the fit precedes the avatar step, the reverse of the order when
    // none is loaded.
    request.faceBits = 0x2;
    request.avatarBits = 0x1;
    SVxHumanDetectionData result;
    m_detector.calls.clear();
    m_detector.detectAll(result, detectorFrame().get(), request);
    EXPECT_THAT(m_detector.calls, ElementsAre("faces", "avatar"));
    EXPECT_TRUE(m_detector.meshSeenByAvatarStep) << "the faces are fitted before the own model runs";

    // Without faces the own model still post-processes, and the avatar step does not run.
    m_detector.faces.clear();
    m_detector.calls.clear();
    m_detector.detectAll(result, detectorFrame().get(), request);
    EXPECT_THAT(m_detector.calls, ElementsAre("faces"));
}

TEST_F(CVxBaseHumanDetectorTest, TheMeanFaceGivesUnitScaleAndNoOffsetWithEitherMask)
{
    std::vector<float> mean;
    m_detector.meanFaceShape(mean);
    ASSERT_EQ(mean.size(), 318u);
    std::vector<float> quad;
    m_detector.meanQuadShape(quad);
    // Four corners at 70 units from the centre in x and y, all in the plane z = 0.
    EXPECT_EQ(quad, (std::vector<float> { -70, 70, 0, 70, 70, 0, 70, -70, 0, -70, -70, 0 }));

    SVxFaceDetection face;
    face.meshVertices = mean;
    // The unmasked case runs again after the masked one, so statistics that the masked run altered
    // for later calls would show.
    for (bool masked : { false, true, false }) {
        std::array<float, 3> scale {}, offset {};
        m_detector.estimateFaceTransform(scale, offset, face, masked);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_FLOAT_EQ(scale[std::size_t(axis)], 1.0f) << masked;
            EXPECT_FLOAT_EQ(offset[std::size_t(axis)], 0.0f) << masked;
        }
    }
    // Twice as large about the same centre: the masked statistics are the masked points' own.
    for (float& v : face.meshVertices)
        v *= 2;
    std::array<float, 3> scale {}, offset {};
    m_detector.estimateFaceTransform(scale, offset, face, true);
    EXPECT_FLOAT_EQ(scale[0], 2.0f);
}

TEST_F(CVxBaseHumanDetectorTest, ReleaseDeletesAtZero)
{
    // The count starts at 0, so the first AddRef gives 1. The last Release deletes the object,
    // which is why there is no delete here and the pointer must not be used afterwards.
    auto* detector = new CScriptedBaseDetector;
    EXPECT_EQ(detector->AddRef(), 1);
    EXPECT_EQ(detector->AddRef(), 2);
    EXPECT_EQ(detector->Release(), 1);
    EXPECT_EQ(detector->Release(), 0);
}

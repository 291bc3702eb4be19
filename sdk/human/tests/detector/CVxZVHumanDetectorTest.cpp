/*
 * Runs the detector that VxCreateHumanDetector makes against a scripted detection core, and checks
 * both what the detector passes to the core and what it makes of the answers. A test puts results
 * or error codes into the script, runs a setup or a detection, then reads back the recorded
 * configurations, frame views and call strings. The script has to be filled before the call that
 * uses it. Recorded calls pile up over a test, so some tests clear them between steps.
 */
#include "CTemporaryFolder.h"
#include "IVxHumanDetector.h"
#include "LoggerTest.h"
#include "VxCoreFaceRecords.h"
#include "VxCreateHumanDetector.h"
#include "VxFitTesting.h"
#include "VxFrameTesting.h"
#include "VxPixelFormat.h"
#include "VxPoseMatrix.h"
#include "VxScriptedDetectionCore.h"
#include "VxVideoFrameProperties.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

namespace {

CVxComPtr<IVxVideoFrame> zvFrame(int format = VxPixelFormatNV12)
{
    static const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(64);
    return allocateFrame(allocator.get(), format, kFitImageSize[0], kFitImageSize[1]);
}

// Only id and box are set and the rest stays zero, which is enough for requests that do not fit a
// mesh.
SVxcFaceResult boxFace(std::uint64_t id, int left, int top, int right, int bottom)
{
    SVxcFaceResult face {};
    face.trackId = id;
    face.box[0] = left;
    face.box[1] = top;
    face.box[2] = right;
    face.box[3] = bottom;
    return face;
}

// The detector is reference counted, so the pointer gives its reference back through Release
// instead of deleting the object.
struct SDetectorDeleter {
    void operator()(IVxHumanDetector* d) const { d->Release(); }
};
using DetectorPtr = std::unique_ptr<IVxHumanDetector, SDetectorDeleter>;

// If creation leaves the pointer null, the result is empty and the deleter does not run.
DetectorPtr createDetector()
{
    IVxHumanDetector* detector = nullptr;
    VxCreateHumanDetector(&detector);
    return DetectorPtr(detector);
}

} // namespace

class CVxZVHumanDetectorTest : public LoggerTest {
protected:
    // Has to stay ahead of m_core, which binds to a part of it: members are initialised in the
    // order of their declaration. Detectors are locals of the tests and so are released before
    // this scope ends.
    SVxScriptedCoreScope m_scope;
    SVxScriptedCore& m_core = m_scope.core;
    CTemporaryFolder m_folder;
};

TEST_F(CVxZVHumanDetectorTest, SetupCreatesTheFaceContextAndForwardsTheDefaults)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup("gesicht-\xc3\xa9.model", "", 0x1 | 0x8 | 0x20, nullptr));
    ASSERT_EQ(m_core.faceConfigs.size(), 1u);
    EXPECT_EQ(m_core.modelPaths[0], "gesicht-\xc3\xa9.model") << "paths go to the core in UTF-8";
    EXPECT_EQ(m_core.faceConfigs[0].detectThreads, 1);
    EXPECT_EQ(m_core.faceConfigs[0].trackThreads, 2);
    EXPECT_EQ(m_core.faceConfigs[0].runMode, 0);
    // Other calls are recorded as well, so the test asks for these to be among them and not for an
    // exact list.
    EXPECT_THAT(m_core.calls, IsSupersetOf({ "max 5", "idle 15", "redetect 8", "threshold 0.700000", "forget 0" }));

    CVxRefPtr<CVxHumanDetectorSettings> settings(new CVxHumanDetectorSettings);
    // The one key given, so the detect threads become 3 while the landmark threads fall back to 2.
    settings->setIntValue("ZV Face Detect Interpreter Thread Num", 3);
    DetectorPtr image = createDetector();
    // 0x2000 adds a second face detector, which takes the number of contexts from 1 to 3: index 0
    // belongs to the first detector, 1 and 2 to this one. 0x10 gives run mode 1.
    ASSERT_TRUE(image->setup("face.model", "", 0x1 | 0x10 | 0x2000, settings.get()));
    ASSERT_EQ(m_core.faceConfigs.size(), 3u) << "the second face detector gets a context of its own";
    EXPECT_EQ(m_core.faceConfigs[1].detectThreads, 3);
    EXPECT_EQ(m_core.faceConfigs[1].landmarkThreads, 2) << "a missing key counts 2";
    EXPECT_EQ(m_core.faceConfigs[1].runMode, 1);

    // The code the core returns must reach the log text, and a setup that failed this way must
    // leave no feature enabled.
    m_core.faceCreateCode = 3;
    DetectorPtr failing = createDetector();
    const std::string log = debugOutputOf([&] { EXPECT_FALSE(failing->setup("face.model", "", 0x9, nullptr)); });
    EXPECT_THAT(log, HasSubstr("Failed to create ZV face handle. Error: 3"));
    EXPECT_EQ(failing->enabledFeatures(), 0u);
}

TEST_F(CVxZVHumanDetectorTest, ModelsAreAddedByExactType)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup("face.model", "", 0x9 | 0x20, nullptr));
    // The file holds ten bytes, and the core is told 10: the detector reads the file and hands
    // over its contents.
    EXPECT_TRUE(detector->addModel(m_folder.makeFile("seg.model", "0123456789"), "", 0x100));
    EXPECT_THAT(m_core.calls, Contains("segmentCreate 10"));
    EXPECT_TRUE(detector->addModel("hand.model", "", 0x200));
    EXPECT_THAT(m_core.calls, Contains("handCreate 0"));
    EXPECT_TRUE(detector->addModel("", "", 0x10000));
    EXPECT_FALSE(detector->addModel("x", "", 0x101)) << "a combination of types is not supported";
    // Two different failures of the same type follow: here the file cannot be opened, below it can
    // but the core refuses its contents.
    const std::string missing = debugOutputOf([&] { EXPECT_FALSE(detector->addModel(m_folder.pathOf("no"), "", 0x4000)); });
    EXPECT_THAT(missing, HasSubstr("Failed to open file: "));
    m_core.segmentCreateCode = 10;
    const std::string bad = debugOutputOf([&] { EXPECT_FALSE(detector->addModel(m_folder.makeFile("sky", "x"), "", 0x4000)); });
    EXPECT_THAT(bad, HasSubstr("Failed to create ZV segment handle. Error: 10"));
    // Lists the types that were accepted. 0x4000 is absent after its two failed attempts, and the
    // refused 0x101 has added nothing.
    EXPECT_EQ(detector->enabledFeatures(), 0x9u | 0x20 | 0x100 | 0x200 | 0x10000);
}

TEST_F(CVxZVHumanDetectorTest, ThreeFrontalFacesComeOutFittedOntoTheirLandmarks)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup("face.model", "", 0x1 | 0x8 | 0x20, nullptr));
    // The id is wider than 32 bits on purpose: 0x100000007 has to come out as 7.
    SVxcFaceResult first = coreFace(0x100000007ull, -250);
    // Set for the first face alone; its 134 extra points give 268 coordinates, while the second
    // face must have none.
    first.hasExtraPoints = 1;
    m_core.faceRuns = { { first, coreFace(8, 0), coreFace(9, 250) } };
    const CVxComPtr<IVxVideoFrame> frame = zvFrame();
    frame->SetProperty("phys-orient", CVxVariant(45));
    SVxHumanDetectionRequest request;
    request.faceBits = 0x2;
    SVxHumanDetectionData result;
    detector->detectAll(result, frame.get(), request);

    ASSERT_EQ(m_core.faceViews.size(), 1u);
    EXPECT_EQ(m_core.faceViews[0].rotation, 0) << "45 degrees is no orientation code";
    EXPECT_EQ(m_core.faceViews[0].format, VxPixelFormatNV12);
    EXPECT_THAT(m_core.calls, IsSupersetOf({ "mirror 0", "redetect 8" }));
    ASSERT_EQ(result.faces.size(), 3u);
    EXPECT_EQ(result.faces[0].id, 7) << "the low 32 bits of the core's id";
    EXPECT_EQ(result.faces[0].extraLandmarks.size(), 268u);
    EXPECT_EQ(result.faces[0].extraLandmarkWeights, std::vector<float>(134, 1.0f));
    EXPECT_TRUE(result.faces[1].extraLandmarks.empty());
    EXPECT_EQ(result.faces[2].rect[0], float(coreFace(9, 250).box[0]));

    // Focal length in pixels for a vertical view of 45 degrees: half the image height over the
    // tangent of half the angle. With a height of 720 this is 360 / tan(22.5°), about 869.
    const float focal = float(kFitImageSize[1]) * 0.5f / std::tan(45.0f * float(M_PI) / 360.0f);
    for (const SVxFaceDetection& face : result.faces) {
        ASSERT_EQ(face.meshVertices.size(), 318u) << face.id;
        EXPECT_NEAR(face.yaw, 0, 5) << face.id;
        double worst = 0;
        for (std::size_t i = 0; i < 106; ++i) {
            // The inner lips are closed after the correction, on purpose off their landmarks.
            if (i >= 97 && i <= 103)
                continue;
            // Repeats the projection by hand to check the fit independently. The pose takes the
            // vertex into camera space, where visible points have negative z, so the depth is -z.
            // Image rows grow downwards, hence the minus for y.
            const CVxVector3D x = VxPoseMatrix(face.pose).map(
                CVxVector3D { face.meshVertices[3 * i], face.meshVertices[3 * i + 1], face.meshVertices[3 * i + 2] });
            const double px = double(kFitImageSize[0] / 2) + focal * x.x / -x.z;
            const double py = double(kFitImageSize[1] / 2) - focal * x.y / -x.z;
            worst = std::max({ worst, std::fabs(px - face.landmarks[2 * i]), std::fabs(py - face.landmarks[2 * i + 1]) });
        }
        // The largest distance over the checked landmarks, in pixels. A bound this tight holds
        // only if the vertices were corrected onto their landmarks, not merely fitted near them.
        EXPECT_LT(worst, 1e-3) << face.id;
    }
}

TEST_F(CVxZVHumanDetectorTest, RegionsAreClampedAndTheirFacesMovedDeduplicatedAndRenumbered)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup("face.model", "", 0x1 | 0x10 | 0x2000, nullptr));
    // Region 1 finds the face of region 0 again (dropped), one overlapping it by 5% (kept) and
    // one by 20% (dropped); coordinates are the region's own.
    m_core.faceRuns = { { boxFace(1, 100, 100, 200, 200) },
        { boxFace(2, 100 - 301, 100 - 51, 200 - 301, 200 - 51), boxFace(3, 195 - 301, 100 - 51, 295 - 301, 200 - 51),
            boxFace(4, 180 - 301, 100 - 51, 280 - 301, 200 - 51) } };
    const CVxComPtr<IVxVideoFrame> frame = zvFrame();
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    // The call by regions is made through the base class. The cast is unchecked and relies on the
    // created detector deriving from it.
    auto* regionDetector = static_cast<CVxBaseHumanDetector*>(detector.get());
    SVxHumanDetectionRequest request;
    request.faceBits = 0x1;
    SVxHumanDetectionData result;
    // The first region reaches beyond the frame on all sides and is cut to 1280 x 720. The third
    // gets no detection, as there are two face contexts.
    regionDetector->detectAllInRegions(
        result, frame.get(), { { -40, -10, 2000, 801 }, { 301, 51, 700, 400 }, { 0, 0, 10, 10 } }, request);

    ASSERT_EQ(m_core.faceViews.size(), 2u) << "two face contexts serve the first two regions";
    EXPECT_EQ(m_core.faceViews[0].plane0, planes.data[0]);
    EXPECT_EQ(m_core.faceViews[0].width, 1280);
    EXPECT_EQ(m_core.faceViews[0].height, 720);
    // The corner 301, 51 becomes 300, 50, because NV12 stores colour for blocks of two by two
    // pixels and a view cannot start inside one. The size follows: 700 - 300 = 400 and 400 - 50 =
    // 350.
    EXPECT_EQ(m_core.faceViews[1].plane0, planes.data[0] + 50 * planes.lineSize[0] + 300) << "aligned to even";
    EXPECT_EQ(m_core.faceViews[1].width, 400);
    EXPECT_EQ(m_core.faceViews[1].height, 350);
    ASSERT_EQ(result.faces.size(), 2u);
    EXPECT_EQ(result.faces[0].id, 1);
    // Each context counts its own ids, so those of the second region are raised by 65535 and
    // cannot be taken for small ids of the first: 3 becomes 65538.
    EXPECT_EQ(result.faces[1].id, 3 + 65535);
    // One less than the 195 and 100 written above, because the region really starts at 300, 50:
    // 195 - 301 + 300 = 194 and 100 - 51 + 50 = 99.
    EXPECT_EQ(result.faces[1].rect, (std::array<float, 4> { 194, 99, 294, 199 }));

    // An empty region costs no core call.
    m_core.faceViews.clear();
    // One pixel wide, so nothing is left once its edges are rounded to even.
    regionDetector->detectAllInRegions(result, frame.get(), { { 500, 500, 501, 900 } }, request);
    EXPECT_TRUE(m_core.faceViews.empty());
}

TEST_F(CVxZVHumanDetectorTest, AvatarCoefficientsAreMappedAndOpenTheJaw)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup("face.model", "", 0x9 | 0x20, nullptr));
    // The expression file does not exist, yet adding the model succeeds, since the core's avatar
    // step takes over.
    ASSERT_TRUE(detector->addModel(m_folder.pathOf("no-expression-model"), "", 0x4));
    EXPECT_THAT(m_core.calls, Contains("avatarCreate")) << "the own model does not load: the core's runs";
    const CVxComPtr<IVxVideoFrame> frame = zvFrame();
    SVxHumanDetectionRequest request;
    request.faceBits = 0x1;
    request.avatarBits = 0x1;
    struct Case {
        std::vector<float> coefficients;
        float e57, e17, e0, e22;
    };
    std::vector<float> full(52, 0.0f);
    // The core's coefficients 51, 17, 1 and 46 arrive as expressions 57, 17, 0 and 22. With 51 at
    // 0.5, expression 17 is raised from 0.1 to 0.2; with 51 at 0.3 in the next case it keeps its
    // 0.1.
    full[51] = 0.5f;
    full[17] = 0.1f;
    full[1] = 0.25f;
    full[46] = 0.75f;
    std::vector<float> low = full;
    low[51] = 0.3f;
    // Just two coefficients: expressions whose source lies past the end must come out as 0 and not
    // be read from beyond the vector.
    std::vector<float> short10 = { 0, 0.25f };
    for (const Case& c : { Case { full, 0.5f, 0.2f, 0.25f, 0.75f }, Case { low, 0.3f, 0.1f, 0.25f, 0.75f },
             Case { short10, 0.0f, 0.0f, 0.25f, 0.0f } }) {
        m_core.avatarCoefficients = c.coefficients;
        m_core.faceRuns = { { coreFace(1, 0) } };
        SVxHumanDetectionData result;
        detector->detectAll(result, frame.get(), request);
        ASSERT_EQ(result.faces.size(), 1u);
        EXPECT_FLOAT_EQ(result.faces[0].expression[57], c.e57);
        EXPECT_FLOAT_EQ(result.faces[0].expression[17], c.e17);
        EXPECT_FLOAT_EQ(result.faces[0].expression[0], c.e0);
        EXPECT_FLOAT_EQ(result.faces[0].expression[22], c.e22);
    }
}

TEST_F(CVxZVHumanDetectorTest, MasksAreCopiesTurnedBackToTheDisplayOrientation)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup(m_folder.makeFile("seg.model", "abc"), "", 0x100 | 0x8 | 0x20, nullptr));
    const CVxComPtr<IVxVideoFrame> frame = zvFrame();
    SVxHumanDetectionRequest request;
    // Bits 0 and 2 ask for the masks at index 0 and 2, so two runs are expected and index 1 stays
    // empty.
    request.segmentationBits = 0x5;
    request.segmentationParam = 3;
    SVxHumanDetectionData result;
    m_core.calls.clear();
    detector->detectAll(result, frame.get(), request);
    EXPECT_THAT(m_core.calls, IsSupersetOf({ "segmentParam 3", "segmentRun 0 0", "segmentRun 0 1" }));
    EXPECT_THAT(m_core.calls, Not(Contains(HasSubstr("segmentRotate"))));
    ASSERT_TRUE(result.masks[0].frame() && result.masks[2].frame());
    EXPECT_FALSE(result.masks[1].frame());
    EXPECT_EQ(result.masks[0].scale(), 1.0f);
    SVxImagePlanes first, third;
    result.masks[0].frame()->GetHostPlanes(&first);
    result.masks[2].frame()->GetHostPlanes(&third);
    // The scripted core marks each mask with the number of its run. The first mask still shows 1
    // after the second run, so the detector must have copied it out of the core.
    EXPECT_EQ(first.data[0][7 + 5 * first.lineSize[0]], 1) << "the first run's mask outlives the second run";
    EXPECT_EQ(third.data[0][0], 2);

    const std::string log = debugOutputOf([&] {
        // Asks for the kind at index 1, for which no model was added: the request is logged and
        // costs no run.
        request.segmentationBits = 0x2;
        detector->detectAll(result, frame.get(), request);
    });
    EXPECT_THAT(log, HasSubstr("Failed to detect 1 segment, function is not enabled."));

    frame->SetProperty(VxPropertyFlipHorizontally, CVxVariant(true));
    request.segmentationBits = 0x1;
    m_core.calls.clear();
    detector->detectAll(result, frame.get(), request);
    EXPECT_THAT(m_core.calls, Contains("segmentRotate 0 1")) << "a mirrored frame is mirrored back";
    // Taken back so that the next check sees the rotation alone.
    frame->SetProperty(VxPropertyFlipHorizontally, CVxVariant(false));
    frame->SetProperty("phys-orient", CVxVariant(90));
    m_core.calls.clear();
    detector->detectAll(result, frame.get(), request);
    // A frame at 90 degrees is run with orientation 1, and the mask is then rotated by 3: one
    // quarter turn and three more make a full turn.
    EXPECT_THAT(m_core.calls, IsSupersetOf({ "segmentRun 1 0", "segmentRotate 3 0" }));

    IVxVideoFrame* kept = result.masks[0].frame();
    // A reference of its own, returned by the Release at the end, keeps the mask alive while it is
    // read after the detector is gone.
    kept->AddRef();
    detector.reset();
    SVxImagePlanes planes;
    kept->GetHostPlanes(&planes);
    // The fourth run: two from the first request, none for the kind without a model, one mirrored
    // and one rotated.
    EXPECT_EQ(planes.data[0][0], 4) << "a mask stays readable after its detector is gone";
    kept->Release();
}

TEST_F(CVxZVHumanDetectorTest, HandsCarryTheirRecordAndGesture)
{
    DetectorPtr detector = createDetector();
    ASSERT_TRUE(detector->setup("hand.model", "", 0x200 | 0x8 | 0x20, nullptr));
    SVxcHandResult open {};
    open.classId = 1;
    open.rect[0] = 10;
    open.rect[1] = 20;
    open.rect[2] = 110;
    open.rect[3] = 120;
    open.keyPoints[0] = { 30, 40 };
    open.score = 0.8f;
    open.handId = 5;
    // Differs from the first hand in its class alone: class 1 sets gesture 3, while class 6 must
    // set none.
    SVxcHandResult none = open;
    none.classId = 6;
    m_core.hands = { open, none };
    SVxHumanDetectionRequest request;
    request.handBits = 0x1;
    request.gestureBits = 0x1;
    SVxHumanDetectionData result;
    detector->detectAll(result, zvFrame().get(), request);
    ASSERT_EQ(result.hands.size(), 2u);
    EXPECT_EQ(result.hands[0].id, 5);
    EXPECT_EQ(result.hands[0].rect, (std::array<float, 4> { 10, 20, 110, 120 }));
    EXPECT_EQ(result.hands[0].keypoints.size(), 6u);
    EXPECT_EQ(result.hands[0].gestures[3], 1.0f);
    EXPECT_EQ(std::count(result.hands[1].gestures.begin(), result.hands[1].gestures.end(), 1.0f), 0);

    // The gesture request remains, so hands are still reported, but without id and points. The
    // same result object is used again, so values left over from the first detection would show.
    request.handBits = 0;
    detector->detectAll(result, zvFrame().get(), request);
    EXPECT_EQ(result.hands[0].id, -1) << "without 0x1 only the gesture";
    EXPECT_TRUE(result.hands[0].keypoints.empty());
    // A zero count stands for the default, so the core is told 10.
    detector->setIntParam(2, 0);
    EXPECT_THAT(m_core.calls, Contains("hand 10"));
}

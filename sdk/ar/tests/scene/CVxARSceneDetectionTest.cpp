// The AR scene's detection over the scripted detection core: what the detector is asked, the same
// faces and pose records whether it runs inline or on the "Human Detector" thread, the pose
// records' matrices, the detection regions and the face data file.
#include "CRecordingSceneCallback.h"
#include "CTemporaryFolder.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "CVxARScene_p.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "IVxHumanDetector.h"
#include "LoggerTest.h"
#include "NumericLocale.h"
#include "VxBuiltinEffects.h"
#include "VxCoreFaceRecords.h"
#include "VxCreateHumanDetector.h"
#include "VxFitTesting.h"
#include "VxFrameTesting.h"
#include "VxPixelFormat.h"
#include "VxScriptedDetectionCore.h"

#include <gmock/gmock.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// Lets a unique_ptr hold a detector: the reference is given back through Release() instead of
// delete. unique_ptr does not call its deleter for a null pointer, so there is no null check here.
struct SDetectorRelease {
    void operator()(IVxHumanDetector* detector) const { detector->Release(); }
};

// A file that cannot be opened gives an empty string rather than an error, so a caller comparing
// contents sees a missing file as an empty one.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The OS names of this process's threads.
std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    DIR* tasks = opendir("/proc/self/task");
    // If the directory cannot be opened, tasks is null, the loop ends before its first pass and
    // the list stays empty.
    while (dirent* entry = tasks ? readdir(tasks) : nullptr) {
        if (entry->d_name[0] == '.')
            continue;
        // The kernel ends comm with a newline, which is removed below so that names compare
        // exactly. Linux keeps at most 15 characters of a thread name; "Human Detector" has 14 and
        // so is found whole.
        std::string name = readFile(std::string("/proc/self/task/") + entry->d_name + "/comm");
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        names.push_back(name);
    }
    if (tasks)
        closedir(tasks);
    return names;
}

// Gives each test a fresh scene, settings, detector and NV12 frame over a scripted core. Tests
// start from FaceState() and DetectionSetup() and change only what they are about; the detection
// writes its results back into the frame state they pass.
class CVxARSceneDetectionTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        IVxEffectDescriptor* made = nullptr;
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so the tests can use the
        // members set here without checking them again.
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("ar scene", &made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        m_scene = new CVxARScene();
        m_scene->InitEffect(descriptor.get(), nullptr, 0);
        m_effect.reset(m_scene->videoEffect());
        IVxEffectSettings* settings = nullptr;
        ASSERT_EQ(m_effect->CreateEffectSettings(&settings), VxResultSuccess);
        m_settings.reset(settings);
        m_detector = NewDetector();
        m_frame = allocateFrame(m_allocator.get(), VxPixelFormatNV12, kFitImageSize[0], kFitImageSize[1]);
    }

    // A detector of its own smooths and tracks its own faces.
    static std::unique_ptr<IVxHumanDetector, SDetectorRelease> NewDetector()
    {
        IVxHumanDetector* made = nullptr;
        VxCreateHumanDetector(&made);
        std::unique_ptr<IVxHumanDetector, SDetectorRelease> detector(made);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning the detector.
        EXPECT_TRUE(detector->setup("face.model", "", 0x1 | 0x8 | 0x20, nullptr));
        return detector;
    }
    // Asks for faces together with their vertices. makeupOn matters for the two scripted faces: in
    // the table of the maximum face count test, the row with only the beauty family on allows 5
    // faces, while the row with everything off allows 1.
    SVxARSceneFrameState FaceState() const
    {
        SVxARSceneFrameState state;
        state.imagePosition = { kFitImageSize[0], kFitImageSize[1], 0, 0 };
        state.settings = m_settings.get();
        state.faceDetectionNeeded = true;
        state.detectionNeeded = true;
        state.faceVerticesNeeded = true;
        state.makeupOn = true;
        return state;
    }
    // The plain setup has a detector but neither a context nor a description; a test that needs
    // one of these adds it to its copy.
    SVxARSceneDetectionSetup DetectionSetup() const
    {
        SVxARSceneDetectionSetup setup;
        setup.detector = m_detector.get();
        return setup;
    }
    // Each entry of faceRuns stands for one run of the core, so the count must cover all the
    // detections a test makes: 2 for one inline and one threaded detection, 20 for twenty frames.
    void ScriptTwoFaces(int runs)
    {
        for (int run = 0; run < runs; ++run)
            m_core.faceRuns.push_back({ coreFace(7, -60), coreFace(9, 80) });
    }

    // Declared first because members are destroyed in reverse order: the detector, the effect and
    // the frame are gone before the scripted core is taken away. m_core refers into this object
    // and must therefore follow it.
    SVxScriptedCoreScope m_scope;
    SVxScriptedCore& m_core = m_scope.core;
    CVxComPtr<IVxVideoFrameAllocator> m_allocator = makeHostAllocator(64);
    // A plain pointer for calling the scene's own methods. The lifetime hangs on m_effect, so this
    // pointer must not be used once m_effect has been reset.
    CVxARScene* m_scene = nullptr;
    CVxComPtr<IVxVideoEffect> m_effect;
    CVxComPtr<IVxEffectSettings> m_settings;
    std::unique_ptr<IVxHumanDetector, SDetectorRelease> m_detector;
    CVxComPtr<IVxVideoFrame> m_frame;
};

// EXPECT_FLOAT_EQ allows a difference of 4 units in the last place. As the checks are not fatal,
// all differing elements are reported, each with its index.
void expectSameMatrix(const CVxMatrix4x4& a, const CVxMatrix4x4& b)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(a.constData()[k], b.constData()[k]) << "element " << k;
}

} // namespace

// Gives the same frame to two detectors, one called inline and one through the worker, and
// compares the results face by face. Sharing one detector would let the smoothing and tracking of
// the first run change the second.
TEST_F(CVxARSceneDetectionTest, DetectionOnTheWorkerThreadFindsWhatTheInlineDetectionFinds)
{
    // Each detector sees the faces for the first time.
    ScriptTwoFaces(2);
    const auto threadDetector = NewDetector();
    SVxARSceneFrameState inlineState = FaceState();
    m_scene->DetectHumans(m_frame.get(), &inlineState, DetectionSetup());
    // Fatal, because with no faces the comparison loop below would run zero times and the test
    // would pass without comparing anything.
    ASSERT_EQ(inlineState.detection.faces.size(), 2u);
    // Has to be checked before RequestDetection(), after which the scene has its thread.
    EXPECT_FALSE(m_scene->hasDetectionThread()) << "inline detection needs no thread";

    SVxARSceneFrameState threadState = FaceState();
    SVxARSceneDetectionSetup threadSetup = DetectionSetup();
    threadSetup.detector = threadDetector.get();
    m_scene->RequestDetection(m_frame.get(), &threadState, threadSetup);
    // The worker fills threadState through the pointer given to RequestDetection(), so the state
    // must stay alive and unread until this call returns.
    m_scene->WaitForDetection();
    EXPECT_TRUE(m_scene->hasDetectionThread());
    // The thread outlives the finished request, which is why its name can still be found after the
    // wait.
    EXPECT_THAT(threadNames(), ::testing::Contains("Human Detector"));

    // Equal sizes keep the index f valid for both lists in the loop.
    ASSERT_EQ(threadState.detection.faces.size(), inlineState.detection.faces.size());
    for (std::size_t f = 0; f < inlineState.detection.faces.size(); ++f) {
        const SVxFaceDetection& a = inlineState.detection.faces[f];
        const SVxFaceDetection& b = threadState.detection.faces[f];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.landmarks, b.landmarks);
        EXPECT_EQ(a.meshVertices, b.meshVertices);
        // Checked before the at() calls, which throw for an id that is not in the map.
        ASSERT_EQ(threadState.facePoses.count(a.id), 1u);
        const SVxARSceneFacePose& poseA = inlineState.facePoses.at(a.id);
        const SVxARSceneFacePose& poseB = threadState.facePoses.at(a.id);
        expectSameMatrix(poseA.poseMatrix, poseB.poseMatrix);
        EXPECT_EQ(poseA.meshVertices, a.meshVertices) << "vertices are copied when the frame needs them";
        EXPECT_FLOAT_EQ(poseA.mouthOcclusion, 0.0f) << "every mouth landmark is fully visible";
        EXPECT_TRUE(poseA.headMatrix.isIdentity()) << "neither a description nor the avatar is in use";
    }
}

// Makes three detections with the same context: inline, on the worker, and without a detector. The
// recorder notes a time and the reporting thread for the first two only, in that order.
TEST_F(CVxARSceneDetectionTest, TheDetectionTimeComesFromTheThreadThatDetected)
{
    ScriptTwoFaces(2);
    const CVxComPtr<CVxARSceneContext> context(new CVxARSceneContext(nullptr));
    const CVxComPtr<CRecordingSceneCallback> recorder(new CRecordingSceneCallback());
    context->SetStatusListener(recorder->listener());
    SVxARSceneDetectionSetup setup = DetectionSetup();
    setup.context = context.get();

    SVxARSceneFrameState inlineState = FaceState();
    m_scene->DetectHumans(m_frame.get(), &inlineState, setup);
    SVxARSceneFrameState threadState = FaceState();
    // Reusing the inline run's detector does no harm here, since the test looks at times and
    // threads and not at the faces.
    m_scene->RequestDetection(m_frame.get(), &threadState, setup);
    m_scene->WaitForDetection();
    SVxARSceneFrameState undetected = FaceState();
    SVxARSceneDetectionSetup withoutDetector;
    withoutDetector.context = context.get();
    m_scene->DetectHumans(m_frame.get(), &undetected, withoutDetector);

    // The recorder is also called on the worker thread, so its lists are read under its lock.
    const std::lock_guard<std::mutex> guard(recorder->lock);
    ASSERT_EQ(recorder->detectionTimes.size(), 2u) << "none without a detector";
    EXPECT_GE(recorder->detectionTimes[0], 0.0f);
    EXPECT_EQ(recorder->detectionThreads[0], std::this_thread::get_id());
    EXPECT_NE(recorder->detectionThreads[1], std::this_thread::get_id()) << "reported by the \"Human Detector\"";
}

// Repeats request and wait on one worker. The state is a new local in each pass, so a wait that
// returned on an earlier frame's result would show as a state without faces, and the worker would
// then write into a state that has gone out of scope.
TEST_F(CVxARSceneDetectionTest, ManyDetectionsOnTheWorkerThreadEachWaitForTheirOwnResult)
{
    constexpr int kFrames = 20;
    ScriptTwoFaces(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        SVxARSceneFrameState state = FaceState();
        m_scene->RequestDetection(m_frame.get(), &state, DetectionSetup());
        m_scene->WaitForDetection();
        ASSERT_EQ(state.detection.faces.size(), 2u) << "frame " << frame;
        ASSERT_EQ(state.facePoses.size(), 2u);
    }
}

// Drops the scene straight after a request, with no WaitForDetection() between. Reading the state
// afterwards is sound only because destroying the scene finishes the request first; state itself
// lives until the end of the test.
TEST_F(CVxARSceneDetectionTest, DestroyingTheSceneFinishesTheDetectionItWasAsked)
{
    ScriptTwoFaces(1);
    SVxARSceneFrameState state = FaceState();
    m_scene->RequestDetection(m_frame.get(), &state, DetectionSetup());
    // Cleared before the reset, so that the fixture keeps no pointer to a destroyed scene.
    m_scene = nullptr;
    m_effect.reset();
    EXPECT_EQ(state.detection.faces.size(), 2u) << "the worker went only after its last request";
}

TEST_F(CVxARSceneDetectionTest, AHeadMatrixWithoutReferencePointsIsTheIdentity)
{
    // The avatar follows the face and no description gives reference points: the scale would be
    // 0 / 0.
    ScriptTwoFaces(2);
    CVxARSceneRegistry registry;
    const CVxARSceneDescription description(&registry);
    // The cast gives both list elements one type; a bare nullptr beside &description would leave
    // the list's type undeducible.
    for (const CVxARSceneDescription* given : { static_cast<const CVxARSceneDescription*>(nullptr), &description }) {
        SVxARSceneFrameState state = FaceState();
        state.customAvatarOn = true;
        state.avatarFollowsFace = true;
        SVxARSceneDetectionSetup setup = DetectionSetup();
        setup.description = given;
        m_scene->DetectHumans(m_frame.get(), &state, setup);
        // Without any pose the loop below would check nothing.
        ASSERT_FALSE(state.facePoses.empty());
        for (const auto& [id, pose] : state.facePoses) {
            EXPECT_TRUE(pose.headMatrix.isIdentity()) << "face " << id;
            // Checked apart from isIdentity(), so a NaN or infinite element is caught whatever
            // that method makes of it.
            for (int k = 0; k < 16; ++k)
                EXPECT_TRUE(std::isfinite(pose.headMatrix.constData()[k]));
        }
    }
}

// The reference points are chosen for easy arithmetic. The eye middles are (-2,0,0) and (2,0,0),
// so the eyes are 4 apart and their midpoint is the origin; the nose tip lies 2 below it. The
// centre, halfway between that midpoint and the nose, is (0,-1,0).
TEST_F(CVxARSceneDetectionTest, TheHeadMatrixPlacesTheScenesFaceOnTheDetectorsMeanFace)
{
    ScriptTwoFaces(1);
    CTemporaryFolder folder;
    const CVxString path = folder.makeFile("scene.arscene",
        "<arscene faceDetection='1' leftInnerEyeCorner='-1,0,0' leftOuterEyeCorner='-3,0,0' "
        "rightInnerEyeCorner='1,0,0' rightOuterEyeCorner='3,0,0' noseTip='0,-2,0'/>");
    CVxARSceneRegistry registry;
    const auto description = CVxARSceneDescription::load(&registry, path);
    SVxARSceneFrameState state = FaceState();
    SVxARSceneDetectionSetup setup = DetectionSetup();
    setup.description = description.get();
    m_scene->DetectHumans(m_frame.get(), &state, setup);
    ASSERT_FALSE(state.facePoses.empty());

    std::vector<float> mean;
    m_detector->meanFaceShape(mean);
    // The mean shape is a flat list of x, y, z triples, so vertex 46 takes its values from indices
    // 138, 139 and 140.
    const auto vertex = [&](std::size_t n) { return CVxVector3D { mean[3 * n], mean[3 * n + 1], mean[3 * n + 2] }; };
    const auto middle = [](const CVxVector3D& a, const CVxVector3D& b) {
        return CVxVector3D { (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2 };
    };
    const CVxVector3D leftEye = middle(vertex(52), vertex(55));
    const CVxVector3D rightEye = middle(vertex(58), vertex(61));
    // Built just as the scene's centre is: halfway between the eyes' midpoint and vertex 46. The
    // matrix must carry (0,-1,0) to this point.
    const CVxVector3D modelCentre = middle(middle(leftEye, rightEye), vertex(46));
    const CVxMatrix4x4& head = state.facePoses.begin()->second.headMatrix;
    const CVxVector3D placed = head.map(CVxVector3D { 0, -1, 0 });
    EXPECT_NEAR(placed.x, modelCentre.x, 1e-4);
    EXPECT_NEAR(placed.y, modelCentre.y, 1e-4);
    EXPECT_NEAR(placed.z, modelCentre.z, 1e-4);
    // Mean face distance over scene distance: the 4 is the gap between the scene's eye middles,
    // and the 2 in the next line is the drop from the eyes to the nose tip.
    const float scaleX = (rightEye.x - leftEye.x) / 4;
    const float scaleY = (middle(leftEye, rightEye).y - vertex(46).y) / 2;
    // The root mean square of the two ratios makes one factor for all axes. Ratios of 3 and 1, for
    // instance, give the square root of 5, about 2.24.
    const float g = std::sqrt((scaleX * scaleX + scaleY * scaleY) / 2);
    // The probe lies 2 to the right of the centre, so after mapping it must lie 2 * g to the right
    // of the placed centre.
    EXPECT_NEAR(head.map(CVxVector3D { 2, -1, 0 }).x - placed.x, 2 * g, 1e-4) << "scaled alike on every axis";
}

// A face is scripted, so an empty result comes from the missing detector and not from an empty
// script. The wait must also return when the request had nothing to run.
TEST_F(CVxARSceneDetectionTest, NoDetectorLeavesTheFrameWithoutFaces)
{
    ScriptTwoFaces(1);
    SVxARSceneFrameState state = FaceState();
    m_scene->RequestDetection(m_frame.get(), &state, SVxARSceneDetectionSetup {});
    m_scene->WaitForDetection();
    EXPECT_TRUE(state.detection.faces.empty());
    EXPECT_TRUE(state.facePoses.empty());
}

// A unified count of 0 sets no limit: the switches alone decide, or 5 applies when useMin is on. A
// positive count replaces the switches' number, as in the fourth row, which gives 2 despite
// avatarSingle. With useMin the smaller number wins: 1 against 2 gives 1, and 5 against 3 gives 3.
TEST_F(CVxARSceneDetectionTest, TheMaximumFaceCountFollowsTheSwitchesAndTheHost)
{
    struct SCase {
        bool useMin;
        std::int32_t unified;
        bool beautyFamily;
        bool avatarFollows;
        bool avatarSingle;
        std::int32_t expected;
    };
    const SCase cases[] = {
        { true, 0, false, false, false, 5 },
        { false, 0, false, false, false, 1 },
        { true, 2, false, true, true, 1 },
        { false, 2, false, true, true, 2 },
        { false, 0, true, false, false, 5 },
        { true, 3, true, false, false, 3 },
        { false, 0, false, true, false, 5 },
    };
    for (const SCase& c : cases) {
        // The settings object is shared by all the cases, so both parameters are written in every
        // pass and nothing carries over from the row before.
        m_settings->SetBooleanParam(3950, c.useMin);
        m_settings->SetIntParam(3900, c.unified);
        SVxARSceneFrameState state;
        state.settings = m_settings.get();
        state.makeupOn = c.beautyFamily;
        state.customAvatarOn = c.avatarFollows;
        state.avatarFollowsFace = c.avatarFollows;
        state.avatarSingleFace = c.avatarSingle;
        EXPECT_EQ(CVxARScene::MaxFaces(state, nullptr), c.expected)
            << c.useMin << " " << c.unified << " " << c.beautyFamily << " " << c.avatarFollows;
    }
}

// The needs are switched on in stages on one state: none, then those for faces and the avatar,
// then hands. That shows handBits staying 0 until hands themselves are needed.
TEST_F(CVxARSceneDetectionTest, TheRequestAsksForWhatTheFrameUses)
{
    SVxARSceneFrameState state;
    EXPECT_EQ(CVxARScene::DetectionRequest(state, nullptr).faceBits, 0u);
    state.faceDetectionNeeded = true;
    state.faceVerticesNeeded = true;
    state.extraFaceVertices = true;
    state.customAvatarOn = true;
    state.avatarFollowsFace = true;
    const SVxHumanDetectionRequest faces = CVxARScene::DetectionRequest(state, nullptr);
    EXPECT_EQ(faces.faceBits, 0xFu);
    EXPECT_EQ(faces.faceActionBits, 2u) << "mouth openness for the meshes";
    EXPECT_EQ(faces.avatarBits, 1u);
    EXPECT_EQ(faces.handBits, 0u);
    state.handDetectionNeeded = true;
    EXPECT_EQ(CVxARScene::DetectionRequest(state, nullptr).handBits, 3u);
}

// Rectangles are left, top, right, bottom, and each value is clamped on its own, x to 0..1920 and
// y to 0..1080. An empty piece between semicolons is skipped silently, while a wrong number of
// values, NaN or infinity drops the piece and logs one error. Order is not checked:
// "300,10,200,50" is kept as written, and a rectangle beyond the output shrinks to its corner.
TEST_F(CVxARSceneDetectionTest, RegionTextKeepsWellFormedRectanglesInsideTheOutput)
{
    struct SCase {
        const char* text;
        std::vector<std::array<float, 4>> regions;
        std::size_t errors;
    };
    const SCase cases[] = {
        { "10,10,5000,5000;;abc", { { 10, 10, 1920, 1080 } }, 1 },
        { "-5,-6,100,90", { { 0, 0, 100, 90 } }, 0 },
        { "300,10,200,50", { { 300, 10, 200, 50 } }, 0 },
        { "1,2,3;1,2,3,4,5;nan,0,1,1;inf,0,1,1", {}, 4 },
        { "0.5,1.5,20.25,30", { { 0.5f, 1.5f, 20.25f, 30 } }, 0 },
        { "5000,4000,6000,7000", { { 1920, 1080, 1920, 1080 } }, 0 },
    };
    // German writes a decimal comma, so a parser that followed the locale would stop at the point
    // and read "0.5" as 0. C comes last and is the locale left set after the loop.
    for (const ENumericLocale locale : { ENumericLocale::German, ENumericLocale::C }) {
        UseNumericLocale(locale);
        for (const SCase& c : cases) {
            SVxARSceneFrameState state;
            state.imagePosition = { 1920, 1080, 0, 0 };
            const std::string log = debugOutputOf([&] { CVxARScene::ParseRegions(CVxString(c.text), &state); });
            EXPECT_EQ(state.regions, c.regions) << c.text << " " << NumericLocaleName(locale);
            std::size_t errors = 0;
            // Counts the messages by resuming the search one character past each match until
            // find() returns npos.
            for (std::size_t at = log.find("Wrong ROI format ..."); at != std::string::npos;
                 at = log.find("Wrong ROI format ...", at + 1))
                ++errors;
            EXPECT_EQ(errors, c.errors) << c.text;
        }
    }
}

TEST_F(CVxARSceneDetectionTest, ARegionOfTheUprightPictureIsReadWhereTheFrameStoresIt)
{
    // The top-left quarter of the picture as shown, turned clockwise by the rotation's quarters or
    // mirrored, lies in this quarter of the 1280 x 720 stored frame.
    const struct {
        const char* name;
        int rotation;
        bool mirrored;
        int left, top;
    } cases[] = {
        { "upright", 0, false, 0, 0 },
        { "a quarter turn", 1, false, 0, 360 },
        { "a half turn", 2, false, 640, 360 },
        { "three quarters", 3, false, 640, 0 },
        { "mirrored", 0, true, 640, 0 },
    };
    SVxImagePlanes planes;
    // The planes are read once, as all cases use the same frame; data[0] is the origin for the
    // offsets compared below.
    m_frame->GetHostPlanes(&planes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->SetDisplayRotation(c.rotation);
        // Set in every pass, also to false, because the frame keeps its properties from one case
        // to the next.
        m_frame->SetProperty("fliphorizontally", CVxVariant(c.mirrored));
        // An odd number of quarter turns swaps the sides: the picture shown is 720 x 1280, and its
        // quarter of 360 x 640 covers 640 x 360 in the stored frame.
        const bool turned = c.rotation % 2 == 1;
        const unsigned width = turned ? kFitImageSize[1] : kFitImageSize[0];
        const unsigned height = turned ? kFitImageSize[0] : kFitImageSize[1];
        SVxARSceneFrameState state = FaceState();
        state.imagePosition = { width, height, 0, 0 };
        state.regions = { { 0, 0, float(width / 2), float(height / 2) } };
        // Drops the views of the earlier cases, so that the single entry expected below belongs to
        // this one.
        m_core.faceViews.clear();
        m_scene->DetectHumans(m_frame.get(), &state, DetectionSetup());
        ASSERT_EQ(m_core.faceViews.size(), 1u);
        const SVxScriptedCore::SView& view = m_core.faceViews[0];
        EXPECT_EQ(view.width, 640);
        EXPECT_EQ(view.height, 360);
        // NV12 stores one byte per pixel in plane 0, so the offset is whole lines plus columns:
        // the half turn expects 360 * lineSize[0] + 640. The difference also shows that the
        // detector reads the frame's own memory and not a copy.
        EXPECT_EQ(view.plane0 - planes.data[0], std::ptrdiff_t(c.top) * planes.lineSize[0] + c.left);
    }
}

// Each of the 1000 rectangles is well formed and inside the 64 x 64 output, so only the limit on
// their number can drop any.
TEST_F(CVxARSceneDetectionTest, RegionTextIsBoundedInCount)
{
    std::string text;
    for (int k = 0; k < 1000; ++k)
        text += "1,1,10,10;";
    SVxARSceneFrameState state;
    state.imagePosition = { 64, 64, 0, 0 };
    const std::string log = debugOutputOf([&] { CVxARScene::ParseRegions(CVxString(text.c_str()), &state); });
    EXPECT_EQ(state.regions.size(), 64u);
    EXPECT_THAT(log, HasSubstr("Too many detection regions"));
}

class CVxARSceneFaceDumpTest : public CVxARSceneDetectionTest {
protected:
    void TearDown() override
    {
        // The environment belongs to the whole process; left set, the variable would switch the
        // dump on for tests that run later.
        unsetenv("VX_AR_FACE_DUMP");
        CVxARSceneDetectionTest::TearDown();
    }
    // A frame state with one face of three landmarks and one vertex.
    SVxARSceneFrameState DumpState() const
    {
        SVxARSceneFrameState state = FaceState();
        SVxFaceDetection face;
        // 1.5 and 2.25 reveal the decimal separator, and 1234567 has more digits than the six that
        // are written, so it comes out as 1.23457e+06.
        face.landmarks = { 1.5f, 2.25f, 1234567.0f };
        face.meshVertices = { -0.125f, 0.0f, 3.0f };
        state.detection.faces.push_back(face);
        return state;
    }
    // The path travels through the settings, as it would from a host; DumpLandmarks() gets no
    // separate path argument.
    void Dump(const std::string& path)
    {
        m_settings->SetStringParam(3800, CVxString(path.c_str()));
        m_scene->DumpLandmarks(m_settings.get(), DumpState());
    }

    std::string PathOf(const char* name) const
    {
        return std::string(m_folder.path().toUtf8().constData()) + "/" + name;
    }

    CTemporaryFolder m_folder;
};

TEST_F(CVxARSceneFaceDumpTest, TheHostSwitchesTheDumpOnAndNumbersAreWrittenTheSameInEveryLocale)
{
    const std::string path = PathOf("face.txt");
    // Both refused dumps share one capture, so a message repeated by the second would give
    // different first and last positions below.
    const std::string refused = debugOutputOf([&] {
        Dump(path);
        Dump(path);
    });
    EXPECT_FALSE(std::ifstream(path).good()) << "not written without VX_AR_FACE_DUMP=1";
    EXPECT_EQ(refused.find("VX_AR_FACE_DUMP"), refused.rfind("VX_AR_FACE_DUMP")) << "said once: " << refused;

    // Set only after two refusals, so the dump must notice a switch that changes while the process
    // runs.
    setenv("VX_AR_FACE_DUMP", "1", 1);
    UseNumericLocale(ENumericLocale::German);
    Dump(path);
    UseNumericLocale(ENumericLocale::C);
    const std::string expected = "2D Landmarks:\n1.5\n2.25\n1.23457e+06\n3D Vertices:\n-0.125\n0\n3\n";
    EXPECT_EQ(readFile(path), expected);
    // The filler is longer than the dump, so a write that did not truncate the file would leave a
    // tail of x characters. The temporary stream closes at the end of the statement, before the
    // next dump.
    std::ofstream(path) << std::string(500, 'x');
    Dump(path);
    EXPECT_EQ(readFile(path), expected) << "an existing file is replaced";
}

// Puts a symbolic link and a named pipe where the dump file would go; both must be refused with a
// logged reason.
TEST_F(CVxARSceneFaceDumpTest, TheDumpNeverFollowsALinkNorOpensAPipe)
{
    setenv("VX_AR_FACE_DUMP", "1", 1);
    const std::string target = PathOf("precious.txt");
    std::ofstream(target) << "keep me";
    const std::string link = PathOf("face.txt");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const std::string pipe = PathOf("pipe");
    // The pipe has no reader, so a plain blocking open for writing would hang the test instead of
    // failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : { link, pipe }) {
        const std::string log = debugOutputOf([&] { Dump(path); });
        EXPECT_THAT(log, HasSubstr("Failed to open file: " + path + " due to: ")) << path;
    }
    // Had the link been followed, the dump would have replaced this text.
    EXPECT_EQ(readFile(target), "keep me");
}

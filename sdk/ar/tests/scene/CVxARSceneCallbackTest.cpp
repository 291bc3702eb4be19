// What the AR scene tells its host's callback: the faces in the output's normalised coordinates,
// the render time after a frame that ran its steps to the end, and whether the custom avatar is
// ready; and nothing for a listener that does not answer the callback.
#include "ARSceneEffectTest.h"
#include "CRecordingSceneCallback.h"
#include "CVxARSceneContext_p.h"


namespace {

// Face reports made directly through the scene and reports made during whole renders both land in
// the one recorder. The fixture keeps its own reference to that recorder, so its lists can still
// be read after a test has given the context another listener.
class ARSceneCallbackTest : public ARSceneEffectTest {
protected:
    void SetUp() override
    {
        ARSceneEffectTest::SetUp();
        // The order matters: the listener is set on the context that MakeContext leaves in place,
        // so it can only go in last.
        MakeScene();
        MakeContext();
        context->SetStatusListener(recorder->listener());
    }

    // A 200 by 100 output of the ratios with one face whose box reaches past the left and bottom
    // edges and whose landmarks sit on the corners and the centre.
    SVxARSceneFrameState OneFaceState(SVxRational pixelAspectRatio, SVxRational proxyScale) const
    {
        SVxARSceneFrameState state = FrameState(200, 100);
        state.pixelAspectRatio = pixelAspectRatio;
        state.proxyScale = proxyScale;
        // FrameState filled the state before the two ratios were changed, so the image rectangle
        // is worked out again from them. Left as it was, it would still describe the picture
        // without them.
        state.imageRect = VxImageRectWithAspect(state.imagePosition, pixelAspectRatio, proxyScale);
        SVxFaceDetection face;
        face.id = 7;
        face.score = 0.9f;
        // In the 200 by 100 output the left edge at -20 and the last edge at 120 lie outside the
        // picture, while 10 and 150 lie inside, so one box shows both clamped and untouched edges.
        face.rect = { -20, 10, 150, 120 };
        face.landmarks = { 0, 0, 200, 100, 100, 50 };
        face.meshVertices = { 0.5f, -0.25f, 3 };
        face.eyeCentres = { 1, 2, 3, 4 };
        face.pose = { 1, 2, 3, 0.1f, 0.2f, 0.3f };
        state.detection.faces.push_back(face);
        return state;
    }

    void RenderFrame()
    {
        const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 16, 16, 0, 0 });
        // Starts as a failure, so a render that leaves the result unwritten fails the check as
        // well.
        VxResult result = VxResultFailure;
        RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
        EXPECT_EQ(result, VxResultSuccess);
    }

    CVxComPtr<CRecordingSceneCallback> recorder { new CRecordingSceneCallback() };
};

void expectRect(const std::array<float, 4>& rect, const std::array<float, 4>& expected, const char* what)
{
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(rect[k], expected[k], 1e-5) << what << " edge " << k;
}

// The three cases expect the same numbers: the pixel aspect ratio and the proxy scale must cancel
// out on the way to the normalised coordinates.
TEST_F(ARSceneCallbackTest, FacesAreReportedOverThePictureWithOnlyTheRectanglesClamped)
{
    struct SCase {
        const char* what;
        SVxRational pixelAspectRatio;
        SVxRational proxyScale;
    };
    const SCase cases[] = {
        { "square pixels", { 1, 1 }, { 1, 1 } },
        { "wide pixels", { 2, 1 }, { 1, 1 } },
        { "half-size proxy", { 1, 1 }, { 1, 2 } },
    };
    for (const SCase& c : cases) {
        // The checks below look at entry 0 of each list, so what the case before recorded has to
        // go first.
        recorder->faces.clear();
        recorder->rects.clear();
        recorder->rectIds.clear();
        scene->ReportFaces(OneFaceState(c.pixelAspectRatio, c.proxyScale), context);
        ASSERT_EQ(recorder->faces.size(), 1u) << c.what;
        ASSERT_EQ(recorder->faces[0].size(), 1u);
        const SVxFaceDetection& face = recorder->faces[0][0];
        EXPECT_EQ(face.id, 7);
        EXPECT_FLOAT_EQ(face.score, 0.9f);
        // x runs from -1 at the left to 1 at the right, and y from 1 at the top to -1 at the
        // bottom. The landmark (0, 0) thus becomes (-1, 1), (200, 100) becomes (1, -1) and the
        // centre (100, 50) becomes (0, 0).
        const std::vector<float> corners = { -1, 1, 1, -1, 0, 0 };
        ASSERT_EQ(face.landmarks.size(), corners.size());
        for (std::size_t k = 0; k < corners.size(); ++k)
            EXPECT_NEAR(face.landmarks[k], corners[k], 1e-5) << c.what << " landmark value " << k;
        // The rectangle inside the face data may leave the range: x gives -20 / 200 * 2 - 1 = -1.2
        // and y gives 1 - 120 / 100 * 2 = -1.4.
        expectRect(face.rect, { -1.2f, 0.8f, 0.5f, -1.4f }, c.what);
        EXPECT_EQ(face.meshVertices, (std::vector<float> { 0.5f, -0.25f, 3 })) << "3D vertices stay as fitted";
        EXPECT_FLOAT_EQ(face.pose[3], 0.1f);
        EXPECT_TRUE(face.eyeCentres.empty()) << "arrays the host is not given stay empty";

        ASSERT_EQ(recorder->rects.size(), 1u);
        EXPECT_EQ(recorder->rectIds[0], (std::vector<std::int32_t> { 7 }));
        ASSERT_EQ(recorder->rects[0].size(), 1u);
        // The separate rectangle report is held to -1..1, so -1.2 and -1.4 both become -1 while
        // 0.8 and 0.5 stay.
        expectRect(recorder->rects[0][0], { -1, 0.8f, 0.5f, -1 }, c.what);
    }
}

TEST_F(ARSceneCallbackTest, AListenerWithoutTheCallbackHearsNothingAndTheOldOneIsLetGo)
{
    const SVxARSceneFrameState state = OneFaceState({ 1, 1 }, { 1, 1 });
    scene->ReportFaces(state, context);
    ASSERT_EQ(recorder->faces.size(), 1u);

    // An object that answers IUnknown but not the scene callback. Setting it must also drop the
    // recorder, so the count of reports stays at one from here on.
    const CVxComPtr<CVxLightUnknown> plain(new CVxLightUnknown());
    context->SetStatusListener(plain.get());
    scene->ReportFaces(state, context);
    context->SetStatusListener(nullptr);
    scene->ReportFaces(state, context);
    EXPECT_EQ(recorder->faces.size(), 1u);
    EXPECT_EQ(recorder->rects.size(), 1u);
    // Release returns the references that are left. After the extra AddRef that is 1, the
    // fixture's own; a reference still held by the scene would make it 2.
    recorder->AddRef();
    EXPECT_EQ(recorder->Release(), 1u) << "the scene keeps no reference to a listener the host replaced";
}

TEST_F(ARSceneCallbackTest, TheRenderTimeFollowsOnlyFramesWhoseStepsRanToTheEnd)
{
    struct SCase {
        const char* what;
        std::function<void()> set;
        std::size_t reports;
    };
    const CVxString drawnScene = WriteScene("<particle name='' source='p.xml'/>", "", "drawn.arscene");
    const CVxString offScene = WriteScene("<shapeBeautification name='warp'/>", "", "off.arscene");
    const SCase cases[] = {
        { "the fixed pipeline without steps", [] {}, 1 },
        { "the fixed pipeline with beauty",
            [&] {
                arSettings->SetBooleanParam(300, true);
                arSettings->SetFloatParam(400, 0.5);
            },
            1 },
        { "a scene that drew its entry", [&] { arSettings->SetStringParam(200, drawnScene); }, 1 },
        { "the face data dump", [&] { arSettings->SetBooleanParam(3700, true); }, 0 },
        { "a scene whose only entry is off", [&] { arSettings->SetStringParam(200, offScene); }, 0 },
    };
    for (const SCase& c : cases) {
        // Each case gets new settings, so a parameter set by one does not reach the next. The
        // setter has to run after this, as it writes to whatever arSettings holds at that moment.
        arSettings = CreateSettings(sceneEffect.get());
        c.set();
        recorder->renderTimes.clear();
        RenderFrame();
        // The count is what tells the cases apart. The time itself depends on the machine, so it
        // is only required not to be negative.
        ASSERT_EQ(recorder->renderTimes.size(), c.reports) << c.what;
        for (const float time : recorder->renderTimes)
            EXPECT_GE(time, 0.0f) << c.what;
    }
}

TEST_F(ARSceneCallbackTest, ARenderThatLooksForFacesReportsThemAndTheAvatarSaysWhetherItIsReady)
{
    RenderFrame();
    EXPECT_TRUE(recorder->faces.empty()) << "no detection asked for";
    EXPECT_TRUE(recorder->avatarReady.empty());

    arSettings->SetBooleanParam(3600, true);
    arSettings->SetBooleanParam(5100, true);
    RenderFrame();
    // The callback is made even when there is nothing to report: one call with an empty list,
    // which differs from the first render, where no call came at all.
    ASSERT_EQ(recorder->faces.size(), 1u);
    EXPECT_TRUE(recorder->faces[0].empty()) << "no detection frame: no faces";
    EXPECT_EQ(recorder->rects.size(), 1u);
    EXPECT_EQ(recorder->avatarReady, std::vector<bool> { false }) << "the stand-in avatar loads no 3D scene";
}

} // namespace

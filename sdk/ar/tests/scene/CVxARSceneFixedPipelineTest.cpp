// The AR scene's fixed pipeline on the real sub-effects over llvmpipe: beauty kept to the detected
// face through "human mask" and "blend with mask", then the look-up table, drawn by "ar scene" and
// drawn again by calling the same sub-effects one after another with the same settings.
#include "CStandInEffect.h"
#include "CTemporaryFolder.h"
#include "CVxARScene_p.h"
#include "CVxHumanMaskLandmarks.h"
#include "GpuEffectTest.h"
#include "IVxARSceneContext.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "IVxHumanDetector.h"
#include "VxCoreFaceRecords.h"
#include "VxCreateHumanDetector.h"
#include "VxFrameTesting.h"
#include "VxHumanDetectionRegistration.h"
#include "VxPixelFormat.h"
#include "VxScriptedDetectionCore.h"

#include <cmath>

namespace {

// Draws one generated picture twice and compares the pixels read back to the CPU. SetUp scripts
// the face detections, builds the scene with its sub-effects and settings, and hands the detection
// frame to the effect context. The test renders through the scene, then DetectedFace() repeats the
// detection step and RenderWith() runs each sub-effect on the output of the step before. Beauty
// takes its values from the scene's own settings object, while the table's file and intensity come
// from the constants here, so neither side can drift from the other.
constexpr int kFixedPipelineWidth = 640;
constexpr int kFixedPipelineHeight = 360;
constexpr const char* kFixedPipelineLook = ":/videoeffect/assets/beauty_redden.zvlut";
constexpr float kFixedPipelineLookIntensity = 0.8f;

// Texture for the smoothing to flatten and colour for the tables to move.
SCpuImage FixedPipelinePicture()
{
    // A checkerboard of three-pixel squares lies over two ramps, red repeating every 160 columns
    // and green every 120 rows. Pixel (0, 0) has red 60/255 and blue 0.45; pixel (3, 0) is on a
    // grain square, with red 63/255 + 0.08 and blue 0.37. Red peaks at 219/255 + 0.08, about 0.94,
    // so no channel is clipped.
    return SCpuImage::Generate(kFixedPipelineWidth, kFixedPipelineHeight, [](int x, int y) {
        const float grain = ((x / 3 + y / 3) % 2) ? 0.08f : 0.0f;
        return RgbaF { (60.0f + float(x % 160)) / 255.0f + grain, (90.0f + float(y % 120)) / 255.0f, 0.45f - grain,
            1.0f };
    });
}

class ARSceneFixedPipelineTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(registerHumanDetectionModel(true, folder.makeFile("face.model", "face"), "", 43, nullptr));
        // One detection for the scene, one for the direct sequence; each detector sees the face first.
        core.faceRuns.push_back({ coreFace(7, 0) });
        core.faceRuns.push_back({ coreFace(7, 0) });
        IVxEffectDescriptor* descriptor = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("ar scene", &descriptor), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> held(descriptor);
        arScene = new CVxARScene();
        // The detector manager's models are those registered for flag 1, as the engine's effects are.
        arScene->InitEffect(descriptor, manager.get(), 1);
        scene.reset(arScene->videoEffect());
        AttachSubEffects();
        settings = CreateSettings(scene.get());
        // SetBeauty() and DetectedFace() read this object again, so a value changed here reaches
        // the direct sequence too. The switches for beauty and for keeping it to the face are the
        // exception: DetectedFace() sets their flags by hand.
        settings->SetBooleanParam(300, true); // "Beauty Effect"
        settings->SetFloatParam(400, 0.9); // "Beauty Strength"
        settings->SetFloatParam(500, 0.4); // "Beauty Whitening"
        settings->SetBooleanParam(700, true); // "Default Beauty Enabled"
        settings->SetBooleanParam(4200, true); // "Beauty Face Only"
        settings->SetStringParam(3400, CVxString(kFixedPipelineLook));
        settings->SetFloatParam(3500, kFixedPipelineLookIntensity);
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(scene->CreateEffectContext(false, &made), VxResultSuccess);
        effectContext.reset(made);
        // The detection frame has a size of its own, not the picture's 640 by 360. Landmarks and
        // face rectangles come out in its pixels, which is why the test scales them before it
        // looks into the picture. Nothing is drawn into it, as the faces are scripted.
        detectionFrame = allocateFrame(hostAllocator.get(), VxPixelFormatNV12, kFitImageSize[0], kFitImageSize[1]);
        ASSERT_TRUE(detectionFrame);
        auto* arContext = dynamic_cast<IVxARSceneContext*>(made);
        ASSERT_NE(arContext, nullptr);
        // The frame travels in the effect context, not among the render's inputs, so the scene's
        // render must be given this same context.
        arContext->SetDetectionFrame(detectionFrame.get());
        input = FrameOf(FixedPipelinePicture());
    }

    void TearDown() override
    {
        // gtest runs TearDown even when an assertion stopped SetUp halfway, hence the null checks.
        // The context is cleaned up before it is dropped, and the scene releases its renderer
        // while it is still held.
        input.reset();
        detectionFrame.reset();
        if (effectContext)
            effectContext->Cleanup(nullptr, nullptr, nullptr);
        effectContext.reset();
        settings.reset();
        if (scene)
            scene->ReleaseRenderer();
        scene.reset();
        // These are bare pointers to objects that standIns holds, so they go first.
        standInsMade.clear();
        standIns.clear();
        closeHumanDetection(true);
        GpuEffectTest::TearDown();
    }

    // As the engine's effect cache does: every sub-effect the descriptor names, made on the same
    // manager; a row without an effect yet gets a stand-in so that the scene can start.
    void AttachSubEffects()
    {
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(scene->GetEffectDescriptor(&made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        std::vector<CVxByteArray> names;
        descriptor->GetSubEffectNames(&names);
        for (const CVxByteArray& name : names) {
            if (IsBuiltinVideoEffectUnfilled(name.constData())) {
                standInsMade.push_back(CStandInEffect::Attach(scene.get(), manager.get(), name.constData(), &standIns));
                continue;
            }
            const CVxComPtr<IVxVideoEffect> subEffect = CreateEffect(name.constData());
            // A failure here leaves only this helper. SetUp carries on, but gtest then skips the
            // test's body because a fatal failure was recorded.
            ASSERT_TRUE(subEffect) << name.constData();
            scene->SetSubEffect(name, subEffect.get());
        }
    }

    // The face as the scene's detection step finds it, through a detector of the test's own.
    SVxARSceneFrameState DetectedFace()
    {
        IVxHumanDetector* made = nullptr;
        VxCreateHumanDetector(&made);
        // EXPECT is used because ASSERT cannot return from a function with a result. A null
        // detector is recorded as a failure here and checked again before its release.
        EXPECT_TRUE(made && made->setup("face.model", "", 0x1 | 0x8 | 0x20, nullptr));
        SVxARSceneFrameState state;
        state.imagePosition = { kFixedPipelineWidth, kFixedPipelineHeight, 0, 0 };
        state.settings = settings.get();
        state.fieldOfView = float(settings->GetFloatParam(270));
        // These flags are set by hand and have to agree with parameters 300 and 4200 in SetUp.
        state.beautyOn = true;
        state.beautyInMask = true;
        state.faceDetectionNeeded = true;
        state.detectionNeeded = true;
        SVxARSceneDetectionSetup setup;
        setup.detector = made;
        // Fills the state with the faces and their poses, which MaskLandmarks() and the test read
        // after the detector has been released.
        arScene->DetectHumans(detectionFrame.get(), &state, setup);
        if (made)
            made->Release();
        return state;
    }

    // The face landmarks of every posed face in the detection frame's pixels, as "human mask" reads them.
    static CVxRefPtr<CVxHumanMaskLandmarks> MaskLandmarks(const SVxARSceneFrameState& state)
    {
        CVxRefPtr<CVxHumanMaskLandmarks> set(new CVxHumanMaskLandmarks);
        set->detection() = { std::int32_t(kFitImageSize[0]), std::int32_t(kFitImageSize[1]), 0, 0 };
        set->groups()[1].code = 1;
        for (const SVxFaceDetection& face : state.detection.faces) {
            // The pose is looked up by the face's id, not by its place in the list, so every
            // detected face needs an entry in facePoses.
            const CVxMatrix4x4& pose = state.facePoses.at(face.id).poseMatrix;
            std::array<CVxVector4D, 4> rows;
            for (int r = 0; r < 4; ++r)
                rows[std::size_t(r)] = { pose(r, 0), pose(r, 1), pose(r, 2), pose(r, 3) };
            set->groups()[0].people.push_back({ face.landmarks, face.meshVertices, rows, 0 });
        }
        return set;
    }

    // Runs one step with a new effect and new settings, so nothing carries over between steps;
    // parameters that the callback leaves alone keep the values the settings were created with.
    // The inputs are bare pointers, so the caller must hold each earlier result until the call
    // returns. A failed render is recorded but does not stop the test.
    CVxComPtr<IVxVideoFrame> RenderWith(
        const char* name, const std::vector<IVxVideoFrame*>& inputs, const std::function<void(IVxEffectSettings*)>& set)
    {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> stepSettings = CreateSettings(effect.get());
        set(stepSettings.get());
        // Starting from failure means a render that never reports a result is not taken for a
        // success.
        VxResult result = VxResultFailure;
        CVxComPtr<IVxVideoFrame> out = RenderNew(effect.get(), inputs, stepSettings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess) << name;
        return out;
    }

    // Beauty's settings as the scene's parameters give them.
    void SetBeauty(IVxEffectSettings* beauty) const
    {
        // Each beauty parameter is the scene's number less 300: the strength 0.9 goes from 400 to
        // 100, the whitening 0.4 from 500 to 200. Those that SetUp does not set, such as 600 or
        // 1300, pass on the scene's own values.
        beauty->SetBooleanParam(400, settings->GetBooleanParam(700));
        beauty->SetBooleanParam(600, settings->GetBooleanParam(900));
        beauty->SetFloatParam(100, settings->GetFloatParam(400));
        beauty->SetFloatParam(200, settings->GetFloatParam(500));
        beauty->SetFloatParam(300, settings->GetFloatParam(600));
        beauty->SetFloatParam(500, settings->GetFloatParam(800));
        beauty->SetBooleanParam(1000, settings->GetBooleanParam(1300));
        beauty->SetBooleanParam(1100, settings->GetBooleanParam(1400));
    }

    // Declared first because core refers into it; members are destroyed in reverse, so the
    // scripted core outlives every effect and frame below.
    SVxScriptedCoreScope scope;
    SVxScriptedCore& core = scope.core;
    CTemporaryFolder folder;
    CVxARScene* arScene = nullptr; // held by scene
    CVxComPtr<IVxVideoEffect> scene;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    std::vector<CStandInEffect*> standInsMade; // held by standIns
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> effectContext;
    CVxComPtr<IVxVideoFrame> detectionFrame;
    CVxComPtr<IVxVideoFrame> input;
};

// Walks the pixels of a and uses the same index in b, so both pictures must have the same size;
// the test asserts that before calling.
float LargestChannelDifference(const SCpuImage& a, const SCpuImage& b)
{
    float largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (std::size_t c = 0; c < 4; ++c)
            largest = std::max(largest, std::fabs(a.pixels[i][c] - b.pixels[i][c]));
    return largest;
}

// Lets one step of an 8-bit channel pass and no more: 1/255 is under the limit of 1.5/255, 2/255
// is over it.
bool SameToTheByte(const RgbaF& a, const RgbaF& b)
{
    for (std::size_t c = 0; c < 4; ++c)
        if (std::fabs(a[c] - b[c]) > 1.5f / 255.0f)
            return false;
    return true;
}

} // namespace

TEST_F(ARSceneFixedPipelineTest, DrawsWhatItsSubEffectsDrawCalledInSequence)
{
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> drawn
        = RenderNew(scene.get(), { input.get() }, settings.get(), &result, effectContext.get());
    ASSERT_EQ(result, VxResultSuccess);
    for (const CStandInEffect* standIn : standInsMade)
        EXPECT_TRUE(standIn->calls.empty()) << "the fixed pipeline needs only real sub-effects";

    // Takes the second scripted detection, after the scene has been drawn. The assertions that
    // follow also protect the use of faces[0] further down.
    const SVxARSceneFrameState state = DetectedFace();
    ASSERT_EQ(state.detection.faces.size(), 1u);
    ASSERT_EQ(state.detection.faces[0].meshVertices.size(), 318u) << "the face joins the mask's landmark set";
    const CVxComPtr<IVxVideoFrame> beauty
        = RenderWith("beauty", { input.get() }, [&](IVxEffectSettings* s) { SetBeauty(s); });
    const CVxComPtr<IVxVideoFrame> mask = RenderWith("human mask", { input.get() }, [&](IVxEffectSettings* s) {
        s->SetObjectParam(200, MaskLandmarks(state).get());
        s->SetMenuParam(100, 11);
        s->SetFloatParam(400, 1.0);
    });
    const CVxComPtr<IVxVideoFrame> blended
        = RenderWith("blend with mask", { input.get(), beauty.get(), mask.get() }, [](IVxEffectSettings*) {});
    const auto look = [](IVxEffectSettings* s) {
        s->SetStringParam(100, CVxString(kFixedPipelineLook));
        s->SetFloatParam(200, kFixedPipelineLookIntensity);
    };
    // The table comes last and covers the whole picture, so away from the face the result should
    // equal the table applied to the bare input.
    const CVxComPtr<IVxVideoFrame> expected = RenderWith("lut", { blended.get() }, look);

    const SCpuImage ours = Read(drawn.get());
    const SCpuImage sequence = Read(expected.get());
    ASSERT_EQ(ours.width, sequence.width);
    ASSERT_EQ(ours.height, sequence.height);
    EXPECT_LE(LargestChannelDifference(ours, sequence), 1.0f / 255.0f);

    // Both sides kept the beauty to the face: the look alone away from it, more within it.
    const SCpuImage lookOnly = Read(RenderWith("lut", { input.get() }, look).get());
    const SVxFaceDetection& face = state.detection.faces[0];
    const float scaleX = float(kFixedPipelineWidth) / float(kFitImageSize[0]);
    const float scaleY = float(kFixedPipelineHeight) / float(kFitImageSize[1]);
    // Moves the rectangle's middle from detection pixels to picture pixels. With edges at 100 and
    // 200 and a scale of 0.5, the column is 75.
    const int centreX = int((face.rect[0] + face.rect[2]) / 2 * scaleX);
    const int centreY = int((face.rect[1] + face.rect[3]) / 2 * scaleY);
    EXPECT_FALSE(SameToTheByte(ours.at(centreX, centreY), lookOnly.at(centreX, centreY))) << "beauty on the face";
    EXPECT_TRUE(SameToTheByte(ours.at(4, 4), lookOnly.at(4, 4))) << "no beauty in the corner";
}

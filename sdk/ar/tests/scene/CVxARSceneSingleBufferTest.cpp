// Single buffer mode: the host's detection frame becomes the working image, drawn upright in the
// output's shape whatever its turn, mirroring and scale; and its detection on the "Human
// Detector" thread while engine threads prune the contexts and release the renderer.
#include "ARSceneEffectTest.h"
#include "CRecordingSceneCallback.h"
#include "CTemporaryFolder.h"
#include "CVxARSceneContext_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxCoreFaceRecords.h"
#include "VxFrameTesting.h"
#include "VxHumanDetectionRegistration.h"
#include "VxPixelFormat.h"
#include "VxScriptedDetectionCore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr RgbaF kRed { 1, 0, 0, 1 };
constexpr RgbaF kGreen { 0, 1, 0, 1 };
constexpr RgbaF kBlue { 0, 0, 1, 1 };
constexpr RgbaF kWhite { 1, 1, 1, 1 };

// A picture of four plain quadrants.
SCpuImage Quadrants(int width, int height, RgbaF topLeft, RgbaF topRight, RgbaF bottomLeft, RgbaF bottomRight)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const bool left = x < width / 2;
        if (y < height / 2)
            return left ? topLeft : topRight;
        return left ? bottomLeft : bottomRight;
    });
}

class ARSceneSingleBufferTest : public ARSceneEffectTest {
protected:
    void SetUp() override
    {
        ARSceneEffectTest::SetUp();
        MakeScene();
        MakeContext();
        arSettings->SetBooleanParam(250, true);
    }

    // An RGBA host frame of the picture, as a camera hands it over.
    CVxComPtr<IVxVideoFrame> HostFrameOf(const SCpuImage& image, SVxRational proxyScale, SVxRational pixelAspectRatio)
    {
        IVxVideoFrame* made = nullptr;
        EXPECT_EQ(hostAllocator->AllocateVideoFrame(VxPixelFormatRGBA,
                      { unsigned(image.width), unsigned(image.height), 0, 0 }, pixelAspectRatio, proxyScale, 0, &made),
            VxResultSuccess);
        CVxComPtr<IVxVideoFrame> frame(made);
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        for (int y = 0; y < image.height; ++y) {
            std::uint8_t* row = planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0];
            for (int x = 0; x < image.width; ++x) {
                for (int c = 0; c < 4; ++c)
                    row[4 * x + c] = std::uint8_t(image.at(x, y)[std::size_t(c)] * 255.0f + 0.5f);
            }
        }
        return frame;
    }
};

TEST_F(ARSceneSingleBufferTest, TheHostFrameIsDrawnUprightInTheOutputsShape)
{
    // Beauty copies its source, so the output shows the working image.
    arSettings->SetBooleanParam(300, true);
    arSettings->SetFloatParam(400, 0.5);
    CStandInEffect* beauty = standInsByName["beauty"];
    beauty->draw = [&](IVxVideoFrame* from, IVxVideoFrame* to) {
        CopyGpuVideoFrame(from, to, manager.get());
        return VxResultSuccess;
    };
    // Every stored picture shows red, green, blue and white quadrants (reading order) once
    // displayed: turned clockwise by its rotation's quarters, or mirrored.
    const struct {
        const char* name;
        int rotation;
        bool mirrored;
        bool onGpu;
        SVxRational proxyScale;
        SVxRational pixelAspectRatio;
        int width, height;
        RgbaF topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        { "upright", 0, false, false, { 1, 1 }, { 1, 1 }, 32, 16, kRed, kGreen, kBlue, kWhite },
        { "a quarter turn", 1, false, false, { 1, 1 }, { 1, 1 }, 16, 32, kGreen, kWhite, kRed, kBlue },
        { "a half turn", 2, false, false, { 1, 1 }, { 1, 1 }, 32, 16, kWhite, kBlue, kGreen, kRed },
        { "three quarters", 3, false, false, { 1, 1 }, { 1, 1 }, 16, 32, kBlue, kRed, kWhite, kGreen },
        { "mirrored", 0, true, false, { 1, 1 }, { 1, 1 }, 32, 16, kGreen, kRed, kWhite, kBlue },
        { "at half the proxy scale", 0, false, false, { 1, 2 }, { 1, 1 }, 16, 8, kRed, kGreen, kBlue, kWhite },
        { "of pixels twice as wide", 0, false, false, { 1, 1 }, { 2, 1 }, 16, 16, kRed, kGreen, kBlue, kWhite },
        { "a quarter turn on the GPU", 1, false, true, { 1, 1 }, { 1, 1 }, 16, 32, kGreen, kWhite, kRed, kBlue },
    };
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(32, 16, { 0, 0, 0, 1 }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SCpuImage stored = Quadrants(c.width, c.height, c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
        const CVxComPtr<IVxVideoFrame> host = c.onGpu ? FrameOf(stored, ETestRows::Uploaded, false, 0, 0, c.proxyScale)
                                                      : HostFrameOf(stored, c.proxyScale, c.pixelAspectRatio);
        host->SetDisplayRotation(c.rotation);
        if (c.mirrored)
            host->SetProperty("fliphorizontally", CVxVariant(true));
        context->SetDetectionFrame(host.get());
        beauty->calls.clear();
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
        EXPECT_EQ(result, VxResultSuccess);
        ASSERT_EQ(beauty->calls.size(), 1u);
        EXPECT_NE(beauty->calls[0].input, input.get()) << "the host frame stands for the input";
        EXPECT_EQ(host->GetDisplayRotation(), c.rotation) << "the host's frame is left as it came";
        const SCpuImage shown = Read(output.get());
        ASSERT_EQ(shown.width, 32);
        ASSERT_EQ(shown.height, 16);
        const struct {
            int x, y;
            RgbaF colour;
        } probes[] = { { 8, 4, kRed }, { 24, 4, kGreen }, { 8, 12, kBlue }, { 24, 12, kWhite } };
        for (const auto& probe : probes) {
            const RgbaF& pixel = shown.at(probe.x, probe.y);
            for (std::size_t channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], probe.colour[channel], 0.01f) << probe.x << "," << probe.y;
        }
    }
    context->SetDetectionFrame(nullptr);
}

TEST_F(ARSceneSingleBufferTest, AnUprightFrameOnTheGpuIsTheWorkingImageItself)
{
    arSettings->SetBooleanParam(300, true);
    arSettings->SetFloatParam(400, 0.5);
    const CVxComPtr<IVxVideoFrame> host = FrameOf(Quadrants(32, 16, kRed, kGreen, kBlue, kWhite));
    context->SetDetectionFrame(host.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(32, 16, { 0, 0, 0, 1 }));
    VxResult result = VxResultFailure;
    RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
    ASSERT_EQ(standInsByName["beauty"]->calls.size(), 1u);
    EXPECT_EQ(standInsByName["beauty"]->calls[0].input, host.get());
    context->SetDetectionFrame(nullptr);
}

// Holds every face detection of the scripted core until both engine threads have acted on it,
// so that they act while the frame waits for its detection.
struct SDetectionGate {
    std::mutex lock;
    std::condition_variable changed;
    int entered = 0;
    int opened = 0;
    std::array<int, 2> acted {};

    static SDetectionGate*& slot()
    {
        static SDetectionGate* gate = nullptr;
        return gate;
    }
    static decltype(SVxDetectionCore::faceDetect)& scripted()
    {
        static decltype(SVxDetectionCore::faceDetect) detect = nullptr;
        return detect;
    }
    void pass()
    {
        std::unique_lock<std::mutex> guard(lock);
        const int turn = ++entered;
        changed.notify_all();
        changed.wait_for(guard, std::chrono::minutes(1), [&] { return opened >= turn; });
    }
    // On engine thread number engine: acts once during each of the first rounds detections, and
    // then holds none.
    void actDuringDetections(int rounds, std::size_t engine, const std::function<void()>& act)
    {
        for (int turn = 1; turn <= rounds; ++turn) {
            {
                std::unique_lock<std::mutex> guard(lock);
                if (!changed.wait_for(guard, std::chrono::minutes(1), [&] { return entered >= turn; }))
                    break;
            }
            act();
            finish(engine, turn);
        }
        finish(engine, INT_MAX);
    }
    void finish(std::size_t engine, int turn)
    {
        const std::lock_guard<std::mutex> guard(lock);
        acted[engine] = turn;
        opened = std::min(acted[0], acted[1]);
        changed.notify_all();
    }
};

class ARSceneThreadedDetectionTest : public ARSceneSingleBufferTest {
protected:
    void SetUp() override
    {
        SDetectionGate::slot() = &gate;
        SVxDetectionCore core = scriptedDetectionCore();
        SDetectionGate::scripted() = core.faceDetect;
        core.faceDetect = [](CVxFaceContextImpl** face, const SVxImagePlanes* image, int width, int height, int format,
                              int rotation, std::vector<SVxcFaceResult>* results) {
            SDetectionGate::slot()->pass();
            return SDetectionGate::scripted()(face, image, width, height, format, rotation, results);
        };
        VxSetDetectionCore(&core);
        // The scene was made with the host flag false.
        ASSERT_TRUE(registerHumanDetectionModel(false, folder.makeFile("face.model", "face"), "", 43, nullptr));
        ARSceneSingleBufferTest::SetUp();
    }
    void TearDown() override
    {
        ARSceneSingleBufferTest::TearDown();
        closeHumanDetection(false);
        SDetectionGate::slot() = nullptr;
    }

    SVxScriptedCoreScope scope;
    CTemporaryFolder folder;
    SDetectionGate gate;
};

TEST_F(ARSceneThreadedDetectionTest, PruningAndReleasingWhileTheFrameWaitsForItsDetection)
{
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round)
        scope.core.faceRuns.push_back({ coreFace(7, -60) });
    arSettings->SetBooleanParam(3600, true); // faces, and nothing that draws with them
    // A turned host frame, so the working image is drawn while the detection reads the frame.
    const CVxComPtr<IVxVideoFrame> host = allocateFrame(hostAllocator.get(), VxPixelFormatNV12, 32, 16);
    ASSERT_TRUE(host);
    host->SetDisplayRotation(1);
    context->SetDetectionFrame(host.get());
    // The detection time is reported from the detection thread, the faces from this one.
    const CVxComPtr<CRecordingSceneCallback> recorder(new CRecordingSceneCallback());
    context->SetStatusListener(recorder->listener());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(16, 32, { 0, 1, 0, 1 }));

    // The engine's threads, while each detection is under way: one prunes, the other releases the
    // renderer (the frame holds no sub-effect while it waits).
    std::thread pruner([&] {
        gate.actDuringDetections(kRounds, 0, [&] {
            scene->PruneContexts();
            scene->PruneContexts();
        });
    });
    std::thread releaser([&] { gate.actDuringDetections(kRounds, 1, [&] { sceneEffect->ReleaseRenderer(); }); });
    for (int round = 0; round < kRounds; ++round) {
        // One context more each round that only the scene holds, for the prunes to drop.
        IVxEffectContext* spare = nullptr;
        ASSERT_EQ(sceneEffect->CreateEffectContext(false, &spare), VxResultSuccess);
        scene->RememberContext(dynamic_cast<CVxARSceneContext*>(spare));
        spare->Release();
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
        EXPECT_EQ(result, VxResultSuccess) << "round " << round;
        EXPECT_TRUE(output) << "round " << round;
    }
    pruner.join();
    releaser.join();
    EXPECT_TRUE(scene->hasDetectionThread());
    EXPECT_EQ(gate.entered, kRounds) << "one detection a frame";
    EXPECT_TRUE(scope.core.faceRuns.empty());
    EXPECT_EQ(scene->contextCount(), 0u) << "the last release emptied the list";
    const std::lock_guard<std::mutex> guard(recorder->lock);
    EXPECT_EQ(recorder->detectionTimes.size(), std::size_t(kRounds));
    EXPECT_EQ(recorder->faces.size(), std::size_t(kRounds));
    for (const std::thread::id thread : recorder->detectionThreads)
        EXPECT_NE(thread, std::this_thread::get_id());
    context->SetStatusListener(nullptr);
    context->SetDetectionFrame(nullptr);
}

} // namespace

// The context's capture effect chain: every time the device's preview resolution becomes known
// during a capture preview or recording, the capture effects forget where they started and the
// engine gets their description anew; none when there are none.
#include "CVxAppFxDesc.h"
#include "CVxCaptureScene.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "CaptureSceneTesting.h"
#include "ContextTestFixture.h"
#include "VxEngineMainThreadEvents.h"
#include "VxRatioClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using ::testing::IsEmpty;

// The start time an effect gets when it is first rendered. Removing it makes the effect start
// again at its next render.
const CVxByteArray kStreamTime("capture-filter-in-steram-time");
// A start time chosen by the user. It outlives a new preview resolution, and only
// resetStreamTime(true) removes it.
const CVxByteArray kUserStreamTime("capture-filter-in-steram-time-user-set");
// Used both to install the package and to open the scene, so the two must agree.
const char kChainSceneId[] = "6B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D";

// Records that its stream time was reset, and whether its keys were gone by then.
class CResetRecordingItem : public CVxCaptureItem {
public:
    using CVxCaptureItem::CVxCaptureItem;
    // One entry per reset, so the length also tells how often the hook ran.
    std::vector<bool> resetsWithKeysGone;

protected:
    void onStreamTimeReset(bool) override
    {
        // An item without an instance has no keys and counts as gone; testing for it first avoids
        // a null dereference.
        resetsWithKeysGone.push_back(!instance() || !instance()->getExprVar(kStreamTime).isValid());
    }
};

// Runs a context with a started engine, and reads from the journal what reaches the video source.
// In these tests the line "video source 1017" stands for the handover of the effect description.
class ContextCaptureTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        VxSetLogToFile(true);
        makeContext();
        ASSERT_TRUE(context->EnsureStreamingEngine());
        engine = context->streamingEngine();
        // Starting the engine leaves a line of its own, and later than the call returns. Waiting
        // for it before clearing keeps it out of the tests' journal.
        ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1000" }).size() == 1; }));
        journal->clear();
    }
    void TearDown() override
    {
        // The tests put the engine into capture or recording by hand, so it is set back to state 0
        // before the base class takes the context down.
        engine->setState(0, 0, false);
        ContextTest::TearDown();
    }

    // Makes a new instance on each call. A missing descriptor is recorded as a failure and gives
    // null, as ASSERT cannot be used in a function with a result.
    CVxRefPtr<CVxAppFxInstance> blur()
    {
        const CVxAppFxDesc* descriptor = context->ensureResources()->findVideoAppFxDesc(CVxByteArray("Box Blur"));
        EXPECT_NE(descriptor, nullptr);
        return descriptor ? descriptor->createInstance() : nullptr;
    }
    // The video source's report as the engine hands it to the context.
    void reportPreviewResolution()
    {
        // Device 0 reports 1280 by 720. The event is handled only while the test pumps, hence the
        // wait. In a test that expects a handover, the engine state must be set before this call.
        engine->postEvent(new CVxStreamingCapturePreviewResEvent(0, { 1280, 720, 1, 1, 0, 0 }));
        ASSERT_TRUE(pumpUntil([&] { return context->isCapturePreviewReady(); }));
    }
    // A scene of two background pictures, one foreground picture with an alpha mask, and effects on
    // every track, installed and set as the context's scene.
    void useScene()
    {
        // The package is installed for 16v9, the shape of the reported 1280 by 720 preview. Its
        // folder is known only after this call, so the pictures are written next.
        const std::string folder = packages.install(
            context->ensureResources()->assetPackageManager(), kChainSceneId, "16v9", { { "scene.json", R"({
                "captureTrack": {"filters": [{"descFile": "beauty.xml"}]},
                "backgroundTrack": {"clips": [{"file": "sky.png", "clipFilters": [{"descFile": "tint.xml"}]},
                                              {"file": "hills.png"}],
                                    "trackFilters": [{"descFile": "haze.xml"}]},
                "foregroundTrack": {"clips": [{"file": "frame.png", "alpha": "frame.png"}],
                                    "trackFilters": [{"descFile": "rain.xml", "isDynamic": true,
                                                      "isRetriggerable": true}]},
                "timelineFilters": [{"descFile": "grade.xml", "isDynamic": true}]})" } });
        for (const char* picture : { "sky.png", "hills.png", "frame.png" })
            writePicture(folder + "/" + picture, 64, 36);
        sceneFolder = folder;
        // The scene is opened last, once its package and pictures are in place.
        context->captureScene()
            = std::make_unique<CVxCaptureScene>(CVxString(kChainSceneId), context->ensureResources());
    }
    // The full path of a scene file, as the description reports it.
    CVxString inScene(const std::string& name) const { return CVxString::fromStdString(sceneFolder + "/" + name); }

    CCaptureScenePackages packages { folder.bytesOf("home") };
    CVxStreamingEngine* engine = nullptr;
    std::string sceneFolder;
};

} // namespace

TEST_F(ContextCaptureTest, WithNoEffectsTheEngineGetsNoDescriptionWheneverThePreviewResolutionIsKnown)
{
    // The state comes first: a resolution that arrives while the engine is stopped hands nothing
    // over.
    engine->setState(CVxStreamingEngine::VxStateCapture, 0, false);
    reportPreviewResolution();
    // The video source is told even though there is no effect to describe.
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 1; }));
    EXPECT_TRUE(contextCallback.calls().size() >= 1);
    EXPECT_EQ(contextCallback.calls().back(), "onCaptureDevicePreviewResolutionReady 0");

    // The end of the capture takes back the readiness that the resolution report gave.
    engine->postEvent(new CVxStreamingStatusEvent(VxStatusCaptureStopped, 0, 0));
    ASSERT_TRUE(pumpUntil([&] { return !context->isCapturePreviewReady(); }));
    // Not ready: nothing is handed over.
    context->updateCaptureEffects();
    pump();
    // Still the one line from before. The pump gives a wrongly sent second one the time to arrive.
    EXPECT_EQ(journal->lines({ "video source 1017" }).size(), 1u);
}

TEST_F(ContextCaptureTest, WhileTheEngineIsStoppedNothingIsHandedOver)
{
    // With an effect present, an empty journal can only come from the engine's state, which this
    // test leaves as it was after start-up.
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(blur(), 0, CVxString()));
    reportPreviewResolution();
    // The resolution is known by now, so the direct call is held back by the state alone.
    context->updateCaptureEffects();
    pump();
    EXPECT_THAT(journal->lines({ "video source 1017" }), IsEmpty());
}

TEST_F(ContextCaptureTest, ANewPreviewResolutionRestartsTheEffectsAndHandsTheirDescriptionOver)
{
    const CVxRefPtr<CVxAppFxInstance> effect = blur();
    // Both start times are set, to different values, so the checks can tell which one was removed.
    effect->setExprVar(kStreamTime, CVxVariant(5000000LL));
    effect->setExprVar(kUserStreamTime, CVxVariant(6000000LL));
    const CVxRefPtr<CVxAppFxInstance> held = blur();
    held->setExprVar(kStreamTime, CVxVariant(5000000LL));
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(effect, 0, CVxString()));
    context->heldCaptureEffects().push_back(std::make_unique<CVxCaptureItem>(held));
    // Recording hands the effects over just as the capture preview in the other tests does.
    engine->setState(CVxStreamingEngine::VxStateRecording, 0, false);
    reportPreviewResolution();
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 1; }));

    EXPECT_FALSE(effect->getExprVar(kStreamTime).isValid());
    EXPECT_EQ(effect->getExprVar(kUserStreamTime).toLongLong(), 6000000);
    // Held effects only live with the description.
    EXPECT_TRUE(held->getExprVar(kStreamTime).isValid());

    // The journal shows that a handover took place but not its content, so the test builds the
    // description again to look inside.
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = context->buildCaptureEffectDescription();
    ASSERT_TRUE(description);
    // One entry, not two: the held effect is not listed among the capture effects.
    ASSERT_EQ(description->captureEffects().size(), 1u);
    EXPECT_EQ(description->captureEffects()[0].instance.get(), effect.get());
    // The application's own effect stays usable after the description is gone, unlike the
    // watermark's.
    EXPECT_FALSE(description->captureEffects()[0].detach);
}

TEST_F(ContextCaptureTest, ADescriptionBuiltBeforeThePreviewIsKnownSaysSo)
{
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(blur(), 0, CVxString()));
    // An unknown resolution is logged but does not stop the build.
    EXPECT_TRUE(context->buildCaptureEffectDescription());
    EXPECT_TRUE(hasFileRecord("Capture device preview resolution was not ready yet!"));
    // An effect without an instance spoils the build.
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(nullptr, 0, CVxString()));
    // The first effect is still good, yet one null instance gives no description at all.
    EXPECT_FALSE(context->buildCaptureEffectDescription());
}

TEST_F(ContextCaptureTest, EveryItemRunsItsOwnResetOnceItsStreamTimeIsGone)
{
    const CVxRefPtr<CVxAppFxInstance> effect = blur();
    effect->setExprVar(kStreamTime, CVxVariant(5000000LL));
    effect->setExprVar(kUserStreamTime, CVxVariant(6000000LL));
    CResetRecordingItem item(effect);
    // With true, the user's start time goes as well; the context's own restart leaves it alone.
    item.resetStreamTime(true);
    // The hook ran once, and after the keys were removed. An override may therefore rely on the
    // old start being gone.
    EXPECT_EQ(item.resetsWithKeysGone, std::vector<bool> { true });
    EXPECT_FALSE(effect->getExprVar(kUserStreamTime).isValid());
    CResetRecordingItem empty(nullptr);
    empty.resetStreamTime(false);
    // The hook runs for an item without an instance too.
    EXPECT_EQ(empty.resetsWithKeysGone, std::vector<bool> { true });
}

TEST_F(ContextCaptureTest, TheSceneLaysItsClipsAndEffectsAroundTheCapture)
{
    useScene();
    engine->setState(CVxStreamingEngine::VxStateCapture, 0, false);
    reportPreviewResolution();
    // Handed over as soon as the preview resolution is known.
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 1; }));

    // Resources are kept by aspect ratio, and 1280 by 720 is 16v9. Asking for the same one the
    // context uses makes the pointers below comparable.
    const SVxCaptureSceneResources* scene = context->captureScene()->getResources(VxAspectRatio16v9);
    ASSERT_NE(scene, nullptr);
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = context->buildCaptureEffectDescription();
    ASSERT_TRUE(description);
    ASSERT_EQ(description->captureEffects().size(), 1u);
    // The description holds the scene's own instance, not a copy.
    EXPECT_EQ(description->captureEffects()[0].instance.get(), scene->captureTrackFx[0].get());

    // Track 2 takes the background clips, in the order of the scene file, and track 1 the
    // foreground clip.
    ASSERT_EQ(description->lowerClips().size(), 2u);
    EXPECT_EQ(description->lowerClips()[0].path, inScene("sky.png"));
    EXPECT_EQ(description->lowerClips()[1].path, inScene("hills.png"));
    ASSERT_EQ(description->clipEffects(2, 0).size(), 1u);
    EXPECT_EQ(description->clipEffects(2, 0)[0].get(), scene->backgroundClips[0].effects[0].get());
    ASSERT_EQ(description->upperClips().size(), 1u);
    ASSERT_EQ(description->clipEffects(1, 0).size(), 1u);
    // The foreground clip lists no clipFilters. Its one effect comes from the "alpha" entry, which
    // becomes an effect with the mask's path as a parameter.
    EXPECT_EQ(description->clipEffects(1, 0)[0]->getStringParam("Alpha File"), inScene("frame.png"));

    // Track effects carry their timed and restart flags.
    ASSERT_EQ(description->trackEffects(2).size(), 1u);
    // The haze filter sets neither isDynamic nor isRetriggerable, which gives 0 and 0.
    EXPECT_EQ(description->trackEffects(2)[0].flags, (std::array<std::uint8_t, 2> { 0, 0 }));
    ASSERT_EQ(description->trackEffects(1).size(), 1u);
    // The rain filter sets both, which gives 1 and 1.
    EXPECT_EQ(description->trackEffects(1)[0].flags, (std::array<std::uint8_t, 2> { 1, 1 }));
    std::vector<std::int64_t> items;
    description->collectRenderItems(&items);
    // The one entry of timelineFilters, listed by the description itself, not by a track.
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(ContextCaptureTest, ClipOverridesReplaceTheScenesFilesAndKeepItsEffectsByIndex)
{
    useScene();
    engine->setState(CVxStreamingEngine::VxStateCapture, 0, false);
    reportPreviewResolution();
    const std::string own = folder.bytesOf("own.png");
    const std::string extra = folder.bytesOf("extra.png");
    writePicture(own, 32, 32);
    writePicture(extra, 32, 32);
    // More clips than the scene has: the last has no effects of the scene to take.
    context->backgroundClipOverride() = { { CVxString::fromStdString(own), {}, {} }, { CVxString(), {}, {} },
        { CVxString::fromStdString(extra), {}, {} } };

    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = context->buildCaptureEffectDescription();
    ASSERT_TRUE(description);
    // Three overrides give two clips: the entry with an empty path is left out, and extra.png
    // moves up to place 1.
    ASSERT_EQ(description->lowerClips().size(), 2u);
    EXPECT_EQ(description->lowerClips()[0].path, CVxString::fromStdString(own));
    EXPECT_EQ(description->lowerClips()[1].path, CVxString::fromStdString(extra));
    // The first override takes over the tint effect of sky.png, which had the same index in the
    // scene.
    EXPECT_EQ(description->clipEffects(2, 0).size(), 1u);
    EXPECT_TRUE(description->clipEffects(2, 1).empty());
    // The other side keeps the scene's clips.
    ASSERT_EQ(description->upperClips().size(), 1u);
    EXPECT_EQ(description->upperClips()[0].path, inScene("frame.png"));
}

TEST_F(ContextCaptureTest, TheWatermarkGoesOverTheCaptureAtThePreviewSize)
{
    const std::string picture = folder.bytesOf("logo.png");
    // Twice as wide as high, so that a height derived from the width can be told from a fixed one.
    writePicture(picture, 400, 200);
    // Width 200 with height 0 leaves the height to be worked out from the picture; the last two
    // values are the margins, 20 across and 10 down.
    context->captureWatermark() = { CVxString::fromStdString(picture), 200, 0, 0.5f, 2, 20, 10 };
    // Handed over as soon as the preview resolution is known.
    engine->setState(CVxStreamingEngine::VxStateCapture, 0, false);
    reportPreviewResolution();
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 1; }));
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = context->buildCaptureEffectDescription();
    ASSERT_TRUE(description);
    ASSERT_EQ(description->captureEffects().size(), 1u);
    const SVxCaptureFxEntry& watermark = description->captureEffects()[0];
    // The application holds no instance for the watermark, and this entry is detached with the
    // description.
    EXPECT_TRUE(watermark.detach);
    const std::string text = watermark.instance->getStringParam("Description String").toStdString();
    // The storyboard takes its size from the reported preview, so the watermark needs that report
    // first.
    EXPECT_NE(text.find(R"(<storyboard sceneWidth="1280" sceneHeight="720">)"), std::string::npos) << text;
    // The height follows the picture's shape: 200 * 200 / 400 = 100.
    EXPECT_NE(text.find(R"(width="200" height="100")"), std::string::npos) << text;
    // Offsets run from the middle of the scene to the middle of the picture: -1280 / 2 + 20 + 200
    // / 2 = -520.
    EXPECT_NE(text.find(R"(<param name="transX" value="-520"/>)"), std::string::npos) << text;
    // The same sum down the other axis: -720 / 2 + 10 + 100 / 2 = -300.
    EXPECT_NE(text.find(R"(<param name="transY" value="-300"/>)"), std::string::npos) << text;
}

// The context's capture effect chain: every time the device's preview resolution becomes known
// during a capture preview or recording, the capture effects forget where they started and the
// engine gets their description anew; none when there are none.
#include "CVxAppFxDesc.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "ContextTestFixture.h"
#include "VxEngineMainThreadEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::IsEmpty;

const CVxByteArray kStreamTime("capture-filter-in-steram-time");
const CVxByteArray kUserStreamTime("capture-filter-in-steram-time-user-set");

class ContextCaptureTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        VxSetLogToFile(true);
        makeContext();
        ASSERT_TRUE(context->EnsureStreamingEngine());
        engine = context->streamingEngine();
        ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1000" }).size() == 1; }));
        journal->clear();
    }
    void TearDown() override
    {
        engine->setState(0, 0, false);
        ContextTest::TearDown();
    }

    CVxRefPtr<CVxAppFxInstance> blur()
    {
        const CVxAppFxDesc* descriptor = context->ensureResources()->findVideoAppFxDesc(CVxByteArray("Box Blur"));
        EXPECT_NE(descriptor, nullptr);
        return descriptor ? descriptor->createInstance() : nullptr;
    }
    // The video source's report as the engine hands it to the context.
    void reportPreviewResolution()
    {
        engine->postEvent(new CVxStreamingCapturePreviewResEvent(0, { 1280, 720, 1, 1, 0, 0 }));
        ASSERT_TRUE(pumpUntil([&] { return context->isCapturePreviewReady(); }));
    }
    CVxStreamingEngine* engine = nullptr;
};

} // namespace

TEST_F(ContextCaptureTest, WithNoEffectsTheEngineGetsNoDescriptionWheneverThePreviewResolutionIsKnown)
{
    engine->setState(CVxStreamingEngine::VxStateCapture, 0, false);
    reportPreviewResolution();
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 1; }));
    EXPECT_TRUE(contextCallback.calls().size() >= 1);
    EXPECT_EQ(contextCallback.calls().back(), "onCaptureDevicePreviewResolutionReady 0");

    engine->postEvent(new CVxStreamingStatusEvent(VxStatusCaptureStopped, 0, 0));
    ASSERT_TRUE(pumpUntil([&] { return !context->isCapturePreviewReady(); }));
    // Not ready: nothing is handed over.
    context->updateCaptureEffects();
    pump();
    EXPECT_EQ(journal->lines({ "video source 1017" }).size(), 1u);
}

TEST_F(ContextCaptureTest, WhileTheEngineIsStoppedNothingIsHandedOver)
{
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(blur(), 0, CVxString()));
    reportPreviewResolution();
    context->updateCaptureEffects();
    pump();
    EXPECT_THAT(journal->lines({ "video source 1017" }), IsEmpty());
}

TEST_F(ContextCaptureTest, ANewPreviewResolutionRestartsTheEffectsAndHandsTheirDescriptionOver)
{
    const CVxRefPtr<CVxAppFxInstance> effect = blur();
    effect->setExprVar(kStreamTime, CVxVariant(5000000LL));
    effect->setExprVar(kUserStreamTime, CVxVariant(6000000LL));
    const CVxRefPtr<CVxAppFxInstance> held = blur();
    held->setExprVar(kStreamTime, CVxVariant(5000000LL));
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(effect, 0, CVxString()));
    context->heldCaptureEffects().push_back(std::make_unique<CVxCaptureItem>(held));
    engine->setState(CVxStreamingEngine::VxStateRecording, 0, false);
    reportPreviewResolution();
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 1; }));

    EXPECT_FALSE(effect->getExprVar(kStreamTime).isValid());
    EXPECT_EQ(effect->getExprVar(kUserStreamTime).toLongLong(), 6000000);
    // Held effects only live with the description.
    EXPECT_TRUE(held->getExprVar(kStreamTime).isValid());

    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = context->buildCaptureEffectDescription();
    ASSERT_TRUE(description);
    ASSERT_EQ(description->captureEffects().size(), 1u);
    EXPECT_EQ(description->captureEffects()[0].instance.get(), effect.get());
    EXPECT_FALSE(description->captureEffects()[0].detach);
}

TEST_F(ContextCaptureTest, ADescriptionBuiltBeforeThePreviewIsKnownSaysSo)
{
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(blur(), 0, CVxString()));
    EXPECT_TRUE(context->buildCaptureEffectDescription());
    EXPECT_TRUE(hasFileRecord("Capture device preview resolution was not ready yet!"));
    // An effect without an instance spoils the build.
    context->captureVideoEffects().push_back(std::make_unique<CVxCaptureVideoEffect>(nullptr, 0, CVxString()));
    EXPECT_FALSE(context->buildCaptureEffectDescription());
}

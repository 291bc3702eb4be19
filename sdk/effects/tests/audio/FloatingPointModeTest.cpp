// Debian's SoundTouch is built with fast-math, whose start-up code turns on flush-to-zero and
// denormals-are-zero when this binary loads it; the SDK must give its callers IEEE numbers back.
#include "AudioEffectTest.h"
#include "CVxByteArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxStreamingContext.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

namespace {

bool subnormalSurvives()
{
    volatile double tiny = 1e-310;
    volatile double half = tiny / 2;
    return tiny > 0.0 && half > 0.0;
}

TEST(FloatingPointModeTest, SubnormalsKeepTheirValueOnceTheSdkIsInitialised)
{
    ASSERT_NE(VxInitStreamingContext(nullptr, 0), nullptr);
    EXPECT_TRUE(subnormalSurvives());
    CVxJsonParseError error;
    const CVxJsonDocument document = CVxJsonDocument::fromJson("{\"v\": 1e-310}", &error);
    EXPECT_EQ(error.error, CVxJsonParseError::NoError);
    EXPECT_GT(document.object().value(CVxLatin1String("v")).toDouble(), 0.0);
    bool ok = false;
    EXPECT_GT(CVxByteArray("4.9e-324").toDouble(&ok), 0.0);
    EXPECT_TRUE(ok);
    CVxStreamingContext::destroyInstance();
}

// The effects whose feedback decays into subnormals flush them only while they render.
class FeedbackEffectModeTest : public OneAudioEffectTest, public testing::WithParamInterface<const char*> { };

TEST_P(FeedbackEffectModeTest, RenderingPutsTheFloatingPointModeBack)
{
    Use(GetParam());
    const VxTestWave impulse = [](int, int frame) { return frame == 0 ? 1.0 : 0.0; };
    ASSERT_NE(VxInitStreamingContext(nullptr, 0), nullptr);
    RenderWave({ VxSampleFormatFloat, 2, 4000, 1000, kRate }, impulse);
    EXPECT_TRUE(subnormalSurvives());
    CVxStreamingContext::destroyInstance();
}

INSTANTIATE_TEST_SUITE_P(
    FeedbackEffects, FeedbackEffectModeTest, testing::Values("audio_reverb", "audio_wahwah", "audio_echo"));

} // namespace

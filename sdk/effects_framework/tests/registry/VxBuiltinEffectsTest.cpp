/*
 * Registers test descriptor factories for three rows of the built-in effect tables while the
 * program's static objects are constructed, then looks effects up by name. The three answers to
 * tell apart are a filled row, which creates, a row that exists but is unfilled, which is not
 * implemented, and a name without a row, which is not found. The registrations last for the whole
 * run and are shared by the tests, so no test fills those rows for itself.
 */
#include "VxBuiltinEffects.h"
#include "CTestEffectDescriptor.h"
#include "CVxBuiltinEffectRegistration.h"
#include "SVxBuiltinEffectRow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

VxResult createTestDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    // The local pointer gives up its reference on return, so the AddRef below leaves the caller
    // one of its own, to be ended with Release.
    auto descriptor = CTestEffectDescriptor::create(name, {});
    *out = descriptor.get();
    (*out)->AddRef();
    return VxResultSuccess;
}

VxResult createTestAudioDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    // The last argument makes this an audio descriptor, which the tests see as IsVideoEffect
    // returning 0.
    auto descriptor = CTestEffectDescriptor::create(name, {}, false);
    *out = descriptor.get();
    (*out)->AddRef();
    return VxResultSuccess;
}

// Rows of effects from libraries above the framework, filled here the way their libraries do it.
const CVxBuiltinVideoEffectRegistration kEmptiness("emptiness", createTestDescriptor, nullptr);
// The null third argument leaves the row without a way to make the effect, so its descriptor can
// be created but the effect cannot.
const CVxBuiltinVideoEffectRegistration kFastBlur("fast blur", createTestDescriptor, nullptr);
const CVxBuiltinAudioEffectRegistration kMixer("audio_mixer", createTestAudioDescriptor, nullptr);

TEST(VxBuiltinEffectsTest, TheTablesHoldEveryNameOnceInTheirOrder)
{
    const auto video = VxBuiltinVideoEffectRows();
    // The sizes and positions are fixed here, so adding, removing or moving a row means changing
    // these numbers.
    ASSERT_EQ(video.size(), 120u);
    EXPECT_STREQ(video.front().name, "host_gpu_copier");
    EXPECT_STREQ(video[12].name, "gpu_interlacing");
    EXPECT_STREQ(video.back().name, "motion tile");
    const auto audio = VxBuiltinAudioEffectRows();
    ASSERT_EQ(audio.size(), 11u);
    EXPECT_STREQ(audio.front().name, "audio_copier");
    EXPECT_STREQ(audio.back().name, "custom_audio_effect");
    // Compares each of the 7140 pairs of the 120 video names once.
    for (std::size_t i = 0; i < video.size(); ++i) {
        for (std::size_t j = i + 1; j < video.size(); ++j)
            EXPECT_STRNE(video[i].name, video[j].name);
    }
}

TEST(VxBuiltinEffectsTest, FilledRowsCreateAndUnknownNamesAreNotFound)
{
    IVxEffectDescriptor* descriptor = nullptr;
    // An ASSERT, because the next line uses the pointer.
    ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("fast blur", &descriptor), VxResultSuccess);
    EXPECT_EQ(descriptor->IsVideoEffect(), 1);
    descriptor->Release();

    // The address 1 is a marker that is only compared, never followed: a lookup that finds nothing
    // must not write to the caller's pointer.
    IVxEffectDescriptor* untouched = reinterpret_cast<IVxEffectDescriptor*>(1);
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor("Fast Blur", &untouched), VxResultNotFound);
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor("fast blur ", &untouched), VxResultNotFound);
    EXPECT_EQ(untouched, reinterpret_cast<IVxEffectDescriptor*>(1));
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor(nullptr, &descriptor), VxResultNullPointer);
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor("fast blur", nullptr), VxResultNullPointer);

    ASSERT_EQ(CreateBuiltinAudioEffectDescriptor("audio_mixer", &descriptor), VxResultSuccess);
    EXPECT_EQ(descriptor->IsVideoEffect(), 0);
    descriptor->Release();
    // The video and audio tables are searched separately, so a filled video name is unknown here.
    EXPECT_EQ(CreateBuiltinAudioEffectDescriptor("fast blur", &descriptor), VxResultNotFound);
}

TEST(VxBuiltinEffectsTest, UnfilledRowsAnswerNotImplemented)
{
    IVxEffectDescriptor* descriptor = nullptr;
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor("motion tile", &descriptor), VxResultNotImplemented);
    IVxVideoEffect* effect = nullptr;
    // A filled descriptor does not help: this row has no effect factory. The null manager does not
    // stop the call from reaching that answer.
    EXPECT_EQ(CreateBuiltinVideoEffect("fast blur", nullptr, 0, &effect), VxResultNotImplemented);
    EXPECT_EQ(CreateBuiltinVideoEffect("no such effect", nullptr, 0, &effect), VxResultNotFound);
    EXPECT_EQ(CreateBuiltinVideoEffect(nullptr, nullptr, 0, &effect), VxResultNullPointer);
    EXPECT_EQ(CreateBuiltinAudioEffectDescriptor("audio_volume", &descriptor), VxResultNotImplemented);
    IVxAudioEffect* audio = nullptr;
    // The audio call, unlike the video one, answers the null argument before it reports the
    // unfilled row.
    EXPECT_EQ(CreateBuiltinAudioEffect("audio_volume", nullptr, &audio), VxResultNullPointer);
}

TEST(VxBuiltinEffectsTest, ARowIsFilledOnceAndOnlyByItsOwnName)
{
    // The registrations report from their constructors, so capturing has to start before them.
    testing::internal::CaptureStderr();
    // No other test looks up "emptiness", so a second filling cannot disturb them.
    const CVxBuiltinVideoEffectRegistration again("emptiness", createTestDescriptor, nullptr);
    const CVxBuiltinVideoEffectRegistration unknown("no such effect", createTestDescriptor, nullptr);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("The built-in effect row 'emptiness' was filled twice"), std::string::npos);
    EXPECT_NE(output.find("No built-in effect row is named 'no such effect'"), std::string::npos);
}

TEST(VxBuiltinEffectsTest, SpecialNamesMatchExactly)
{
    for (const char* name : { "ar scene", "face unity", "sense time", "custom gpu", "segmentation",
             "segmentation background fill", "graph renderer" })
        EXPECT_TRUE(IsSpecialEffectName(CVxByteArray(name))) << name;
    // A name that merely begins like a special one does not match, nor does one in another case or
    // with a trailing space.
    EXPECT_FALSE(IsSpecialEffectName(CVxByteArray("segmentation edge")));
    EXPECT_FALSE(IsSpecialEffectName(CVxByteArray("AR scene")));
    EXPECT_TRUE(IsArSceneEffectName(CVxByteArray("ar scene")));
    EXPECT_FALSE(IsArSceneEffectName(CVxByteArray("ar scene ")));
}

} // namespace

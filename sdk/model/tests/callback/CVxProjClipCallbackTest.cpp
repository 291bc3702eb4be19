/*
 * Checks what a clip's callback tells the engine about effects, volume, attributes, placement and
 * file facts. Each test builds a still or a sound through the fixture, changes it through the
 * clip's own interface and then asks the callback. Many output variables start with a value that
 * no right answer would give, which separates an answer written from one left untouched. Times
 * passed to the callback are in microseconds, whereas the fixture's sound lengths are a thousand
 * times coarser.
 */
#include "CVxAppFxDesc.h"
#include "CVxProjAudioFx.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Settings the engine would hand to applyFilterSettings for the instance's effect.
CVxComPtr<IVxEffectSettings> clipTestSettings(const CVxAppFxInstance& instance)
{
    IVxEffectDescriptor* builtin = nullptr;
    instance.descriptor()->getBuiltinDescriptor(&builtin);
    // Wrapped before the first return, so that both exits give the descriptor up in the same way.
    const CVxComPtr<IVxEffectDescriptor> owned(builtin);
    IVxEffectSettings* raw = nullptr;
    if (!builtin || builtin->CreateEffectSettings(&raw) != VxResultSuccess)
        return {};
    return CVxComPtr<IVxEffectSettings>(raw);
}

using ProjClipCallbackTest = ProjClipFixture;

TEST_F(ProjClipCallbackTest, ListsEffectsInTheOrderTheyApplyAndDescribesThem)
{
    // The raw effect is appended second on purpose: the list below must still put it first, which
    // appending order alone would not do.
    CVxProjVideoClip* clip = addStill(0, 2000000);
    CVxRefPtr<CVxProjVideoFx> blur;
    CVxRefPtr<CVxProjVideoFx> raw;
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur", &blur, 100, 500));
    ASSERT_TRUE(clip->appendRawBuiltinFx("Box Blur", &raw));
    clip->enablePropertyVideoFx(true);
    ASSERT_NE(clip->getPropertyVideoFx(), nullptr);
    SVxClipCallback* callback = clip->clipCallback();

    // The 99 already in the list shows whether the callback appends or replaces.
    std::vector<std::int64_t> ids { 99 };
    callback->getFilterIds(&ids, true);
    // Appended after what was there; raw effects first; the property effect is not listed.
    EXPECT_EQ(
        ids, (std::vector<std::int64_t> { 99, raw->effectInstance()->itemId(), blur->effectInstance()->itemId() }));
    std::int64_t propertyId = 0;
    EXPECT_TRUE(callback->getPropertyFxId(&propertyId));
    EXPECT_EQ(propertyId, clip->getPropertyVideoFx()->effectInstance()->itemId());

    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getFilterInfo(blur->effectInstance()->itemId(), &info, true));
    EXPECT_EQ(info.instance.get(), blur->effectInstance());
    EXPECT_EQ(info.effectName, blur->getBuiltinEffectName());
    EXPECT_TRUE(info.descriptor);
    EXPECT_FALSE(info.raw);
    EXPECT_EQ(info.inPoint, 100);
    // The effect was added with in point 100 and duration 500, so it ends at 600.
    EXPECT_EQ(info.outPoint, 600);
    ASSERT_TRUE(callback->getFilterInfo(raw->effectInstance()->itemId(), &info, true));
    EXPECT_TRUE(info.raw);
    // The raw effect was appended without a range, and -1 is the out point reported for it.
    EXPECT_EQ(info.outPoint, -1);

    // A miss, or asking the audio side for a video effect, leaves the record as it was.
    EXPECT_FALSE(callback->getFilterInfo(12345, &info, true));
    EXPECT_FALSE(callback->getFilterInfo(blur->effectInstance()->itemId(), &info, false));
    // Still the raw effect from the last query that succeeded, although two failed ones came after
    // it.
    EXPECT_EQ(info.instance.get(), raw->effectInstance());
    EXPECT_FALSE(callback->getFilterInfo(raw->effectInstance()->itemId(), nullptr, true));

    CVxComPtr<IVxEffectSettings> settings = clipTestSettings(*blur->effectInstance());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(callback->applyFilterSettings(blur->effectInstance()->itemId(), settings.get(), true));
    EXPECT_FALSE(callback->applyFilterSettings(blur->effectInstance()->itemId(), nullptr, true));
    EXPECT_FALSE(callback->applyFilterSettings(12345, settings.get(), true));

    // A removed effect is gone for the engine, while its instance lives on in the record.
    const std::int64_t blurId = blur->effectInstance()->itemId();
    ASSERT_TRUE(callback->getFilterInfo(blurId, &info, true));
    // Index 0 is the blur here, although the raw effect is listed first: raw effects are not
    // counted by this index.
    ASSERT_TRUE(clip->removeFx(0));
    EXPECT_FALSE(callback->getFilterInfo(blurId, &info, true));
    EXPECT_TRUE(info.instance);
}

// The engine plays the media an effect names on a track of its own, and lets "set alpha" follow
// the clip's trim when asked to.
TEST_F(ProjClipCallbackTest, EffectsThatNameFilesHandThemOn)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    CVxRefPtr<CVxProjVideoFx> alpha;
    ASSERT_TRUE(clip->appendBuiltinFx("Set Alpha", &alpha));
    alpha->effectInstance()->setBoolParam("Clip Trim Used", true);
    SVxEffectQueryInfo info;
    ASSERT_TRUE(clip->clipCallback()->getFilterInfo(alpha->effectInstance()->itemId(), &info, true));
    // The name comes back in lower case, although the effect was appended as "Set Alpha".
    EXPECT_EQ(info.effectName, CVxByteArray("set alpha"));
    EXPECT_TRUE(info.clipTrimUsed);
    // Stops the test at a count of 0, where the size check would pass on an empty list and front()
    // would be undefined.
    ASSERT_GT(alpha->effectInstance()->hasFilePath(), 0);
    EXPECT_EQ(info.filePaths.size(), std::size_t(alpha->effectInstance()->hasFilePath()));
    EXPECT_EQ(info.filePaths.front(), alpha->effectInstance()->getFilePath(0));
}

TEST_F(ProjClipCallbackTest, AudioEffectsLeaveTheVolumeEffectOut)
{
    CVxProjClip* clip = addSound(1000);
    CVxRefPtr<CVxProjAudioFx> echo;
    ASSERT_TRUE(clip->appendAudioFx("Audio Echo", &echo));
    // The volume effect has to exist before the list is asked for, or its absence from the list
    // would prove nothing.
    ASSERT_NE(clip->getAudioVolumeFx(), nullptr);
    SVxClipCallback* callback = clip->clipCallback();
    std::vector<std::int64_t> ids;
    callback->getFilterIds(&ids, false);
    EXPECT_EQ(ids, std::vector<std::int64_t> { echo->effectInstance()->itemId() });
    // The callback appends, so the audio ids have to go before the video side can be seen to add
    // none.
    ids.clear();
    callback->getFilterIds(&ids, true);
    EXPECT_TRUE(ids.empty());

    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getFilterInfo(echo->effectInstance()->itemId(), &info, false));
    EXPECT_EQ(info.instance.get(), echo->effectInstance());
    EXPECT_FALSE(info.parametersKeyframed);
    // Left out of the list, the volume effect cannot be reached by its id either.
    EXPECT_FALSE(callback->getFilterInfo(clip->getAudioVolumeFx()->effectInstance()->itemId(), &info, false));
    CVxComPtr<IVxEffectSettings> settings = clipTestSettings(*echo->effectInstance());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(callback->applyFilterSettings(echo->effectInstance()->itemId(), settings.get(), false));
}

TEST_F(ProjClipCallbackTest, VolumeMultipliesTheGainsAndFades)
{
    CVxProjClip* clip = addSound(4000);
    clip->setAudioFadeInDuration(1000000);
    clip->setAudioFadeOutDuration(1000000);
    // Track and clip gains multiply: 0.5 * 2 = 1 on the left and 0.25 * 2 = 0.5 on the right,
    // which are the values expected at 2000000, where neither fade is active.
    audioTrack->setVolumeGain(0.5f, 0.25f);
    clip->setVolumeGain(2.0f, 2.0f);
    SVxClipCallback* callback = clip->clipCallback();
    struct SCase {
        std::int64_t time;
        float left;
        float right;
    };
    // The in-out quadratic easing is 0.5 half-way; the fade out ends at the clip's out point.
    for (const SCase c : { SCase { 0, 0.0f, 0.0f }, SCase { 500000, 0.5f, 0.25f }, SCase { 2000000, 1.0f, 0.5f },
             SCase { 3500000, 0.5f, 0.25f }, SCase { 4000000, 0.0f, 0.0f } }) {
        // Starting at -1 makes a channel that was not written differ from the expected silence at
        // both ends.
        float left = -1;
        float right = -1;
        callback->getVolumeAtTime(&left, &right, c.time);
        EXPECT_NEAR(left, c.left, 1e-5) << c.time;
        EXPECT_NEAR(right, c.right, 1e-5) << c.time;
    }
    // Both outputs may be null; the call just has to return.
    callback->getVolumeAtTime(nullptr, nullptr, 0);

    // The volume effect's gains at the clip-relative time join in once the GUI thread made it.
    clip->getAudioVolumeFx()->effectInstance()->setFloatParam("Left Gain", 0.5);
    float left = 0;
    // At this time no fade is active, so the left gain is 0.5 * 2 from track and clip, times 0.5
    // from the volume effect. The right output is null, as a caller may want one channel.
    callback->getVolumeAtTime(&left, nullptr, 2000000);
    EXPECT_NEAR(left, 0.5f, 1e-5);
}

TEST_F(ProjClipCallbackTest, AFadeLongerThanTheClipEndsAtItsEdges)
{
    CVxProjClip* clip = addSound(1000);
    clip->setAudioFadeInDuration(4000000);
    float left = 0;
    clip->clipCallback()->getVolumeAtTime(&left, nullptr, 500000);
    // Half-way through a ramp cut to the clip's one second the easing gives 0.5. Over the full
    // four seconds progress would be 0.125, and the same easing would give about 0.03.
    EXPECT_NEAR(left, 0.5f, 1e-5);
    // Cleared before the fade out is tried, because the fades multiply and the middle would then
    // be 0.25.
    clip->setAudioFadeInDuration(0);
    clip->setAudioFadeOutDuration(4000000);
    clip->clipCallback()->getVolumeAtTime(&left, nullptr, 500000);
    EXPECT_NEAR(left, 0.5f, 1e-5);
}

// Covers known keys on both kinds of clip, a key that a sound has no answer for, a key in the
// wrong letter case and an unknown one. The last three have to give an empty variant.
TEST_F(ProjClipCallbackTest, AnswersAttributesByClipKind)
{
    CVxProjVideoClip* video = addStill(0, 1000000);
    CVxProjClip* sound = addSound(1000);
    struct SCase {
        CVxProjClip* clip;
        const char* key;
        CVxVariant expected;
    };
    const SCase cases[] = {
        { sound, "enable-curves-variable-speed", CVxVariant(false) },
        { sound, "videoclip-opacity", CVxVariant() },
        { video, "videoclip-opacity", CVxVariant(1.0f) },
        { video, "decode-Temporal-Layer", CVxVariant(-1) },
        { video, "videoclip-proxy-scale", CVxVariant(1ULL) },
        { video, "videoclip-has-raw-filter", CVxVariant(false) },
        { video, "clip-start-speed", CVxVariant(1.0) },
        { video, "VideoClip-Opacity", CVxVariant() },
        { video, "no such key", CVxVariant() },
    };
    for (const SCase& c : cases) {
        // Starts as true, so that an answer of false or an empty variant has to be written to
        // pass.
        CVxVariant value(true);
        // The callback returns the pointer it was given, which lets the last check of this test
        // chain toBool() on the call.
        EXPECT_EQ(c.clip->clipCallback()->getAttribute(&value, CVxString(c.key)), &value);
        // The type is compared as well as the text, since values of different types can print
        // alike.
        EXPECT_EQ(value.type(), c.expected.type()) << c.key;
        EXPECT_EQ(value.toString(), c.expected.toString()) << c.key;
    }
    // Added after the table has run, because the table expects the answer false for a clip without
    // raw effects.
    ASSERT_TRUE(video->appendRawBuiltinFx("Box Blur"));
    CVxVariant raw;
    EXPECT_TRUE(video->clipCallback()->getAttribute(&raw, CVxString("videoclip-has-raw-filter"))->toBool());
}

TEST_F(ProjClipCallbackTest, VideoOnlyQuestionsToASoundAreLoggedAndAnsweredNeutrally)
{
    SVxClipCallback* sound = addSound(1000)->clipCallback();
    // The 7s show whether a question that does not apply writes into the caller's buffer.
    float values[4] = { 7, 7, 7, 7 };
    const std::vector<std::function<void()>> questions {
        [&] { EXPECT_EQ(sound->getReferenceFill(values, nullptr), 0); },
        [&] { EXPECT_EQ(sound->getImageMotionMode(), 0); },
        [&] { EXPECT_FALSE(sound->isImageMotionDisabled()); },
        [&] { sound->getImageMotionROI(values, values); },
        [&] { sound->getImageRegion(values); },
        [&] { EXPECT_FALSE(sound->getPlacementOffset(values, values)); },
        [&] { EXPECT_EQ(sound->getPlacementBackground(values), 0); },
    };
    // Questions run one at a time, each with its own captured output, so that one log entry cannot
    // stand in for another; the index names the one that failed.
    for (std::size_t i = 0; i < questions.size(); ++i)
        EXPECT_NE(debugOutputOf(questions[i]).find("Shouldn't reach here!"), std::string::npos) << i;
    EXPECT_EQ(values[0], 7.0f);
    // The answers from here on are checked by value alone, without looking for a log entry. Size
    // and id start at 5 and must be overwritten, with 0 and -1.
    std::uint64_t size = 5;
    EXPECT_EQ(*sound->getReferenceSize(&size), 0u);
    EXPECT_EQ(sound->getGopSize(), 0);
    EXPECT_TRUE(sound->isPlacementFlagSet());
    std::int64_t id = 5;
    EXPECT_FALSE(sound->getPropertyFxId(&id));
    EXPECT_EQ(id, -1);
}

TEST_F(ProjClipCallbackTest, StillsAnswerTheirPlacementAndMotion)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    clip->setReferenceSize(640, 360);
    clip->setImageMotionMode(1);
    clip->setImageMotionAnimationEnabled(false);
    SVxClipCallback* callback = clip->clipCallback();
    std::uint64_t packed = 0;
    callback->getReferenceSize(&packed);
    std::int32_t size[2] = { 0, 0 };
    // The size travels as two 32-bit integers packed into one 64-bit value, width first in memory;
    // copying the bytes avoids reading it through a pointer of another type.
    std::memcpy(size, &packed, sizeof(size));
    EXPECT_EQ(size[0], 640);
    EXPECT_EQ(size[1], 360);
    EXPECT_EQ(callback->getImageMotionMode(), 1);
    EXPECT_TRUE(callback->isImageMotionDisabled());
    float region[4] = { 0, 0, 0, 0 };
    callback->getImageRegion(region);
    EXPECT_EQ(std::vector<float>(region, region + 4), (std::vector<float> { -1, 1, 1, -1 }));
    float x = 3;
    // False does not mean untouched here: x is set to 0, and the null second output is accepted.
    EXPECT_FALSE(callback->getPlacementOffset(&x, nullptr));
    EXPECT_EQ(x, 0.0f);

    // Without the property effect enabled there is nothing to name.
    std::int64_t id = 5;
    EXPECT_FALSE(callback->getPropertyFxId(&id));
    EXPECT_EQ(id, -1);

    // File facts come from the context: a still has no keyframes the context knows of.
    context.gopSize = 12;
    EXPECT_EQ(callback->getGopSize(), 12);
    EXPECT_FALSE(callback->getAVFileInfo(nullptr));
    // The context has seen exactly one probe, of the clip's own path, even though the record
    // passed above was null.
    EXPECT_EQ(context.engineProbes, std::vector<CVxString> { clip->getFilePath() });
}

} // namespace

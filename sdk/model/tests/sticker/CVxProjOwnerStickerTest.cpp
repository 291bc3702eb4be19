/*
 * Drives timeline and clip stickers directly, without going through the methods that add them to
 * an owner, and checks what they write to their effect instance and tell the engine. The fixture
 * builds an effect with a known description and hands it to a sticker together with the shared
 * context, whose package manager and released list the tests set or read. Several tests detach the
 * sticker from that context and then read it again, since a detached sticker must still answer.
 * Sound is read through a callback object made from the sticker, once from a second thread.
 */
#include "CTestPackageHome.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxStickerSoundCallback.h"
#include "ProjStoryboardFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {

const char kBase[] = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.caf\"/></storyboard>";

// The using declarations make the duration and package lookup callable from the tests, which look
// at them apart from the description they feed.
class CTimelineSticker : public CVxProjTimelineAnimatedSticker {
public:
    using CVxProjTimelineAnimatedSticker::CVxProjTimelineAnimatedSticker;
    using CVxProjTimelineAnimatedSticker::getDurationMs;
    using CVxProjTimelineAnimatedSticker::resolveAnimationPackage;
};

class CClipSticker : public CVxProjClipAnimatedSticker {
public:
    using CVxProjClipAnimatedSticker::CVxProjClipAnimatedSticker;
    using CVxProjClipAnimatedSticker::getDurationMs;
};

// Each sticker's instance starts with the base description.
struct ProjOwnerStickerTest : ProjStoryboardFixture {
    CVxRefPtr<CVxAppFxInstance> stickerStoryboard()
    {
        CVxRefPtr<CVxAppFxInstance> effect = storyboard();
        effect->setStringParam("Description String", CVxString::fromLatin1(kBase));
        return effect;
    }

    CVxRefPtr<CTimelineSticker> timelineSticker(const SVxAnimatedStickerInfo& info = {})
    {
        CVxRefPtr<CVxAppFxInstance> effect = stickerStoryboard();
        return CVxRefPtr<CTimelineSticker>(new CTimelineSticker(timeline.get(), effect.get(), info, false, &context));
    }
};

TEST_F(ProjOwnerStickerTest, InstalledPeriodAnimationIsRetimedIntoTheSticker)
{
    CTestPackageHome packages;
    context.packages = &packages.manager();
    const std::string id = "6B1B2C3D-0000-4E5F-8A9B-0123456789AB";
    const std::string folder = packages.makePackageFolder(16, id);
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder + "/info.json") << "{\"uuid\": \"" << id
                                         << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", \"refDuration\": 500, "
                                         << "\"supportedAspectRatio\": \"16v9\"}";
    // The key sits at 250 in an animation whose refDuration is 500. With the period set to 1000
    // below, it must be written as 250 * 1000 / 500 = 500.
    std::ofstream(folder + "/animation.xml") << "<track source=\"spin.caf\"><key time=\"250\"/></track>";

    CVxRefPtr<CTimelineSticker> sticker = timelineSticker();
    sticker->setRange(0, 3000000);
    EXPECT_EQ(sticker->getDurationMs(), 3000);
    sticker->stickerEffect()->setIntParam("Sticker Anim Period", 1000);
    ASSERT_TRUE(sticker->applyPeriodAnimation(CVxString::fromUtf8(id.c_str())));
    const std::string written = sticker->stickerEffect()->getStringParam("Description String").toStdString();
    // The extra 1 skips the separator after the root folder, leaving the package path that the
    // rewritten source carries behind "../../".
    const std::string relative = folder.substr(packages.manager().rootFolder().toStdString().size() + 1);
    EXPECT_NE(
        written.find("<track source=\"../../" + relative + "/spin.caf\"><key time=\"500\"/></track></trackGroup>"),
        std::string::npos)
        << written;

    SVxStickerAnimationPackage package;
    // Each refusal has its own cause: an id that isn't installed, a type the lookup doesn't
    // support, and an empty id.
    std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(sticker->resolveAnimationPackage(CVxString::fromLatin1("nowhere"), 17, package)); });
    EXPECT_NE(log.find("Invalid sticker in animation package id.nowhere"), std::string::npos) << log;
    log = debugOutputOf(
        [&] { EXPECT_FALSE(sticker->resolveAnimationPackage(CVxString::fromLatin1("x"), 7, package)); });
    EXPECT_NE(log.find("Can not support current assetTyp for desc!"), std::string::npos) << log;
    EXPECT_FALSE(sticker->resolveAnimationPackage(CVxString(), 16, package));
    // The package home is local to this test while the context belongs to the fixture, so the
    // pointer must be cleared before the home is destroyed.
    context.packages = nullptr;
}

TEST_F(ProjOwnerStickerTest, ASoundingStickerStopsTheEngineBeforeItMoves)
{
    SVxAnimatedStickerInfo info;
    CVxRefPtr<CTimelineSticker> silent = timelineSticker(info);
    // Only growth of the released list counts, so whatever building the sticker put there doesn't
    // matter.
    const std::size_t before = context.released.size();
    silent->onBeforeRangeChange();
    EXPECT_EQ(context.released.size(), before);
    info.audioSourcePath = CVxString::fromLatin1("/r/sticker/S/sound.wav");
    CVxRefPtr<CTimelineSticker> sounding = timelineSticker(info);
    sounding->onBeforeRangeChange();
    EXPECT_EQ(context.released.size(), before + 1);
}

TEST_F(ProjOwnerStickerTest, TheSoundPlaysAtTheStickersGains)
{
    SVxAnimatedStickerInfo info;
    info.audioSourcePath = still();
    CVxRefPtr<CTimelineSticker> sticker = timelineSticker(info);
    sticker->setVolumeGain(0.5f, 0.25f);
    CVxAudioClipCallbackForTimelineAnimatedSticker sound(sticker.get(), info.audioSourcePath);
    float left = 0;
    float right = 0;
    sound.getVolumeAtTime(&left, &right, 0);
    // The callback multiplies each side's gain by the timeline's fade at the asked time.
    EXPECT_FLOAT_EQ(left, 0.5f * timeline->getAudioFadeFactor(0));
    EXPECT_FLOAT_EQ(right, 0.25f * timeline->getAudioFadeFactor(0));
    EXPECT_FALSE(sound.getAVFileInfo(nullptr));
    std::uint64_t size = 7;
    EXPECT_EQ(*sound.getReferenceSize(&size), 0u);

    sticker->detach(&context);
    // The value -1 is no possible gain, so finding it again shows that a detached sticker leaves
    // the outputs untouched.
    left = right = -1;
    sound.getVolumeAtTime(&left, &right, 0);
    EXPECT_EQ(left, -1);
}

TEST_F(ProjOwnerStickerTest, TheEngineReadsGainsWhileTheyChange)
{
    SVxAnimatedStickerInfo info;
    info.audioSourcePath = CVxString::fromLatin1("/r/sticker/S/sound.wav");
    CVxRefPtr<CTimelineSticker> sticker = timelineSticker(info);
    CVxAudioClipCallbackForTimelineAnimatedSticker sound(sticker.get(), info.audioSourcePath);
    // The first pair already has right at twice left, so the check holds even if the thread reads
    // before the loop below starts.
    sticker->setVolumeGain(0.5f, 1);
    std::atomic<bool> done { false };
    std::thread engine([&] {
        while (!done) {
            float left = 0;
            float right = 0;
            sound.getVolumeAtTime(&left, &right, 1000);
            // A pair is set together, so it is read together.
            EXPECT_FLOAT_EQ(right, left * 2);
        }
    });
    // Each pair keeps the ratio: i = 3 gives 0.375 and 0.75. A mix of two pairs, such as 0.375
    // with 1, would fail the check.
    for (int i = 0; i < 2000; ++i)
        sticker->setVolumeGain(float(i % 7) / 8, float(i % 7) / 4);
    // The thread loops until it sees this flag, so join would never return if it came first.
    done = true;
    engine.join();
}

TEST_F(ProjOwnerStickerTest, DetachedForwardersGiveNeutralValues)
{
    CVxRefPtr<CTimelineSticker> sticker = timelineSticker();
    sticker->setScale(2);
    sticker->setRotationZ(30);
    sticker->setTranslation(10, 20);
    sticker->setOpacity(0.5f);
    sticker->detach(&context);
    float x = 1;
    float y = 1;
    sticker->getTranslation(&x, &y);
    EXPECT_EQ(sticker->getScale(), 1);
    EXPECT_EQ(sticker->getRotationZ(), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FLOAT_EQ(sticker->getOpacity(), 0.5f);
    // The set after detaching is dropped: the base class still holds the 2 from before, although
    // the forwarding getter answers 1.
    sticker->setScale(3);
    EXPECT_FLOAT_EQ(sticker->CVxProjAnimatedSticker::getScale(), 2);
}

TEST_F(ProjOwnerStickerTest, StickersScaleWithTheirTimelinesCanvas)
{
    ASSERT_TRUE(timeline->changeVideoSize(1920, 1080, false));
    CVxRefPtr<CVxAppFxInstance> effect = stickerStoryboard();
    effect->setMenuParam("Fill Mode", CVxString::fromLatin1("Letter Box"));
    CVxRefPtr<CTimelineSticker> sticker(
        new CTimelineSticker(timeline.get(), effect.get(), SVxAnimatedStickerInfo(), false, &context));
    // The scene is 1280 by 720, so the 1920 by 1080 canvas gives 1.5 on both sides.
    EXPECT_FLOAT_EQ(sticker->fillScaleFactor(), 1.5f);
    SVxProjVideoSettings portrait = timeline->videoSettings();
    portrait.width = 720;
    portrait.height = 1280;
    sticker->onVideoResolutionChanged(portrait);
    // Letter Box takes the smaller ratio: 720 / 1280 = 0.5625 against 1280 / 720, about 1.78.
    EXPECT_FLOAT_EQ(sticker->fillScaleFactor(), 0.5625f);
    EXPECT_EQ(sticker->videoResolution().width, 720);
}

TEST_F(ProjOwnerStickerTest, ClipStickerRunsToTheClipsEnd)
{
    CVxProjVideoClip* clip = addStill(0, 3000000);
    CVxRefPtr<CVxAppFxInstance> effect = stickerStoryboard();
    CVxRefPtr<CClipSticker> sticker(new CClipSticker(clip, effect.get(), SVxAnimatedStickerInfo(), false, &context));
    // An out point of -1 means the clip's end: 3 s less the 1 s in point leaves 2000 ms.
    sticker->setRange(1000000, -1);
    EXPECT_EQ(sticker->getDurationMs(), 2000);
    sticker->onClipChanged();
    EXPECT_NE(effect->getStringParam("Description String").toStdString().find("<trackGroup>"), std::string::npos);

    // Starting at the clip's end leaves no time. The duration is then reported as 1 ms, not 0, and
    // a clip change leaves the description alone.
    sticker->setRange(3000000, -1);
    EXPECT_EQ(sticker->getDurationMs(), 1);
    effect->setStringParam("Description String", CVxString::fromLatin1("unchanged"));
    sticker->onClipChanged();
    EXPECT_EQ(effect->getStringParam("Description String").toStdString(), "unchanged");
}

} // namespace

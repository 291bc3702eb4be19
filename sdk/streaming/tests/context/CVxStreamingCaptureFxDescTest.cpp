// The capture effect description as the engine reads it: the capture clip's effects anchored to
// the stream time they were first rendered at, timed effects, the clips under and over the
// captured picture, and the constant answers of its clips.
#include "CVxStreamingCaptureFxDesc.h"
#include "CTemporaryFolder.h"
#include "CVxAppFxDesc.h"
#include "CaptureTesting.h"
#include "IVxEffectContext.h"
#include "IVxEffectContextReleaser.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTrackCallback.h"
#include "VxAppFxRegistry.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Microseconds in a day: 86,400 s times 1,000,000. The product, 86,400,000,000, is beyond 32 bits,
// hence the 64-bit type.
constexpr std::int64_t kDay = 86400000000;
// Given to each build here as the length of a still picture, 4 s. A video clip keeps the length of
// its own file instead.
constexpr std::int64_t kImageDuration = 4000000;

// Holds one blur descriptor per test, from which a test makes as many separate effect instances as
// it needs.
class CVxStreamingCaptureFxDescTest : public CCaptureLoggerTest {
protected:
    void SetUp() override
    {
        CCaptureLoggerTest::SetUp();
        blurDesc = createVideoAppFxDesc("Box Blur");
        // blur() dereferences this pointer. A fatal failure in SetUp keeps the test body from
        // running, so no test gets there with a null descriptor.
        ASSERT_TRUE(blurDesc);
    }

    // Makes a new instance on each call, so expression variables set on one effect do not show up
    // on another, and tests can tell effects apart by pointer.
    CVxRefPtr<CVxAppFxInstance> blur() const { return blurDesc->createInstance(); }
    // Reads one video effect of the capture clip, which is clip 0 of track 0. The read is not
    // passive: an effect's first read fixes its start time. EXPECT is used because ASSERT cannot
    // return from a function that has a result, so a failed read yields whatever the info held.
    static SVxEffectQueryInfo captureEffectInfo(CVxStreamingCaptureFxDesc& description, std::int64_t index)
    {
        SVxEffectQueryInfo info;
        EXPECT_TRUE(description.getClipCallback(0, 0)->getFilterInfo(index, &info, true));
        return info;
    }

    std::unique_ptr<CVxAppFxDesc> blurDesc;
};

} // namespace

TEST_F(CVxStreamingCaptureFxDescTest, ANullEffectInstanceGivesNoDescription)
{
    // Each round puts a null instance into just one of the three lists, starting from fresh lists,
    // so one list's check cannot hide that another has none.
    for (int list = 0; list < 3; ++list) {
        SCOPED_TRACE(list);
        SVxCaptureFxLists lists;
        if (list == 0)
            lists.captureEffects.push_back({});
        if (list == 1)
            lists.heldEffects.push_back({});
        if (list == 2)
            lists.timelineEffects.push_back({});
        EXPECT_FALSE(VxCreateStreamingCaptureFxDesc(kImageDuration, lists));
    }
}

TEST_F(CVxStreamingCaptureFxDescTest, CaptureEffectsAreAnchoredToTheirFirstRender)
{
    // Three cases side by side: no variables at all, a window of its own, and a start time set by
    // the user.
    const CVxRefPtr<CVxAppFxInstance> always = blur();
    const CVxRefPtr<CVxAppFxInstance> fiveSeconds = blur();
    // In and out are offsets from the effect's start, not stream times. With the start at 2000000
    // in the clip, 0 and 5000000 become 2000000 and 7000000.
    fiveSeconds->setExprVar(CVxByteArray("capture-filter-effect-in"), CVxVariant(0));
    fiveSeconds->setExprVar(CVxByteArray("capture-filter-effect-out"), CVxVariant(5000000));
    const CVxRefPtr<CVxAppFxInstance> userSet = blur();
    // Both start keys are set, to different values, to show which one wins. The spelling "steram"
    // is part of the key; a corrected spelling would name another variable.
    userSet->setExprVar(CVxByteArray("capture-filter-in-steram-time-user-set"), CVxVariant(7000000LL));
    userSet->setExprVar(CVxByteArray("capture-filter-in-steram-time"), CVxVariant(9000000LL));
    SVxCaptureFxLists lists;
    lists.captureEffects = { { always, false }, { fiveSeconds, false }, { userSet, false } };
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, lists);
    ASSERT_TRUE(description);
    // A stream start other than zero tells clip time from stream time: the capture clip's effects
    // are reported relative to this 1000000.
    description->setStreamRange(1000000, 1000000 + CVxStreamingCaptureFxDesc::kStreamSpan);
    // Must come before the first getFilterInfo, which takes the current time as the start of an
    // effect that has none yet.
    description->setCurrentStreamTime(3000000);

    std::vector<std::int64_t> ids;
    description->getClipCallback(0, 0)->getFilterIds(&ids, true);
    // The ids are places in captureEffects, in list order.
    EXPECT_EQ(ids, (std::vector<std::int64_t> { 0, 1, 2 }));

    SVxEffectQueryInfo info = captureEffectInfo(*description, 0);
    // Stream time 3000000 less the stream start 1000000.
    EXPECT_EQ(info.inPoint, 2000000);
    // Without an out variable the window is 30 days long.
    EXPECT_EQ(info.outPoint, 2000000 + 30 * kDay);
    EXPECT_EQ(info.instance.get(), always.get());
    // The name is reported in lower case, though the descriptor was asked for as "Box Blur".
    EXPECT_EQ(info.effectName, CVxByteArray("box blur"));
    // The first read writes the start back into the instance as absolute stream time, 3000000, not
    // as the clip's 2000000. Later reads find it there.
    EXPECT_EQ(always->getExprVar(CVxByteArray("capture-filter-in-steram-time")).toLongLong(), 3000000);

    info = captureEffectInfo(*description, 1);
    EXPECT_EQ(info.inPoint, 2000000);
    EXPECT_EQ(info.outPoint, 7000000);
    // Later reads keep the window where the first one put it.
    description->setCurrentStreamTime(8000000);
    // Anchored anew at 8000000, the window would run from 7000000 to 12000000.
    info = captureEffectInfo(*description, 1);
    EXPECT_EQ(info.inPoint, 2000000);
    EXPECT_EQ(info.outPoint, 7000000);

    info = captureEffectInfo(*description, 2);
    // The user's 7000000 less the stream start 1000000. Had the other key been used, the answer
    // would be 8000000.
    EXPECT_EQ(info.inPoint, 6000000);
    EXPECT_FALSE(info.clipTrimUsed);

    // The value 42 is a marker: a query that fails must leave the caller's struct as it was. Index
    // 3 is past the end of the list, and index 0 is a video effect asked for as audio.
    SVxEffectQueryInfo untouched;
    untouched.inPoint = 42;
    EXPECT_FALSE(description->getClipCallback(0, 0)->getFilterInfo(3, &untouched, true));
    EXPECT_FALSE(description->getClipCallback(0, 0)->getFilterInfo(0, &untouched, false));
    EXPECT_EQ(untouched.inPoint, 42);
}

TEST_F(CVxStreamingCaptureFxDescTest, TheCaptureClipAnswersForItsVideoAndAudioEffectsApart)
{
    const std::unique_ptr<CVxAppFxDesc> volumeDesc = createAudioAppFxDesc("Audio Volume");
    ASSERT_TRUE(volumeDesc);
    const CVxRefPtr<CVxAppFxInstance> volume = volumeDesc->createInstance();
    SVxCaptureFxLists lists;
    // The audio effect sits between two video ones, so renumbering the effects by kind would show
    // up in the ids.
    lists.captureEffects = { { blur(), false }, { volume, false }, { blur(), false } };
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, lists);
    ASSERT_TRUE(description);
    description->setStreamRange(0, CVxStreamingCaptureFxDesc::kStreamSpan);
    SVxClipCallback* clip = description->getClipCallback(0, 0);

    for (const bool video : { true, false }) {
        SCOPED_TRACE(video ? "video" : "audio");
        std::vector<std::int64_t> ids;
        clip->getFilterIds(&ids, video);
        // Ids stay places in the whole list: the second video effect is 2, not 1.
        EXPECT_EQ(ids, video ? (std::vector<std::int64_t> { 0, 2 }) : (std::vector<std::int64_t> { 1 }));
        for (const std::int64_t id : { 0, 1, 2 }) {
            SVxEffectQueryInfo info;
            // True when the kind asked for matches the effect. Id 1 with video false gives true !=
            // false, a hit; id 1 with video true gives true != true, a miss; ids 0 and 2 go the
            // other way round.
            EXPECT_EQ(clip->getFilterInfo(id, &info, video), (id == 1) != video) << id;
        }
    }
    SVxEffectQueryInfo info;
    ASSERT_TRUE(clip->getFilterInfo(1, &info, false));
    EXPECT_EQ(info.instance.get(), volume.get());
}

TEST_F(CVxStreamingCaptureFxDescTest, TimedEffectsRunForTheirDurationFromTheirFirstRead)
{
    SVxCaptureFxLists lists;
    // The first flag marks an effect as timed. The first two are timed, but only the first gets a
    // duration below; the third is not timed.
    lists.upperTrackEffects = { { blur(), { 1, 0 } }, { blur(), { 1, 0 } }, { blur(), { 0, 0 } } };
    lists.timelineEffects.push_back({ blur(), { 1, 0, 0, 0 } });
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, lists);
    ASSERT_TRUE(description);
    description->setStreamRange(500, 500 + CVxStreamingCaptureFxDesc::kStreamSpan);
    // Track 1, effect 0, for 2000000. No start is given: the duration waits until the effect is
    // first read and runs from the stream time of that moment.
    description->addPendingTimedEffect(1, 0, 2000000);
    description->addPendingTimedEffect(CVxStreamingCaptureFxDesc::kTimelineGroup, 0, 1000000);
    description->setCurrentStreamTime(4000000);

    SVxTrackCallback* upper = description->getTrackCallback(1);
    ASSERT_NE(upper, nullptr);
    std::vector<std::int64_t> ids;
    upper->collectRenderItems(&ids);
    // Listing does not look at the windows; the timed effect without a duration is listed too.
    EXPECT_EQ(ids.size(), 3u);
    SVxEffectQueryInfo info;
    ASSERT_TRUE(upper->getItemInfo(0, &info));
    // Track items are reported in absolute stream time. The stream start of 500 is not taken off,
    // as it would be for effects of the capture clip.
    EXPECT_EQ(info.inPoint, 4000000);
    EXPECT_EQ(info.outPoint, 6000000);
    description->setCurrentStreamTime(5000000);
    ASSERT_TRUE(upper->getItemInfo(0, &info));
    // The first read settled the window, so moving the stream time on by 1000000 does not shift
    // it.
    EXPECT_EQ(info.inPoint, 4000000);
    EXPECT_EQ(info.outPoint, 6000000);
    // Timed but never listed: nothing.
    ASSERT_TRUE(upper->getItemInfo(1, &info));
    // An empty window, though the query itself succeeds.
    EXPECT_EQ(info.inPoint, 0);
    EXPECT_EQ(info.outPoint, 0);
    // Not timed: the whole stream.
    ASSERT_TRUE(upper->getItemInfo(2, &info));
    // The range given to setStreamRange, unchanged.
    EXPECT_EQ(info.inPoint, 500);
    EXPECT_EQ(info.outPoint, 500 + CVxStreamingCaptureFxDesc::kStreamSpan);

    ASSERT_TRUE(description->getItemInfo(0, &info));
    // The timeline effect was added while no time was set and is first read here, after the move
    // to 5000000. Its window is therefore 5000000 to 6000000, not one from 4000000.
    EXPECT_EQ(info.inPoint, 5000000);
    EXPECT_EQ(info.outPoint, 6000000);
    EXPECT_FALSE(description->getItemInfo(1, &info));

    ids.clear();
    description->getTrackCallback(0)->collectRenderItems(&ids);
    // Track 0 carries the capture clip and has no track effects here. Tracks 1 and 2 lie over and
    // under it, and 3 does not exist.
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(description->getTrackCallback(3), nullptr);
}

TEST_F(CVxStreamingCaptureFxDescTest, CaptionsAndStickersShowForTheirWindowFromTheirBase)
{
    // Both effects get the same variables and differ just in the third flag, which makes the first
    // a caption.
    const CVxRefPtr<CVxAppFxInstance> caption = blur();
    caption->setExprVar(CVxByteArray("capture-filter-effect-in"), CVxVariant(1000000));
    caption->setExprVar(CVxByteArray("capture-filter-effect-out"), CVxVariant(3000000));
    const CVxRefPtr<CVxAppFxInstance> plain = blur();
    plain->setExprVar(CVxByteArray("capture-filter-effect-in"), CVxVariant(1000000));
    plain->setExprVar(CVxByteArray("capture-filter-effect-out"), CVxVariant(3000000));
    SVxCaptureFxLists lists;
    lists.timelineEffects = { { caption, { 0, 0, 1, 0 } }, { plain, { 0, 0, 0, 0 } } };
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, lists);
    ASSERT_TRUE(description);
    description->setCurrentStreamTime(10000000);

    SVxEffectQueryInfo info;
    ASSERT_TRUE(description->getItemInfo(0, &info));
    EXPECT_TRUE(info.caption);
    EXPECT_FALSE(info.sticker);
    // The base is the stream time at the read, 10000000, with in and out added to it: 11000000 and
    // 13000000.
    EXPECT_EQ(info.inPoint, 11000000);
    EXPECT_EQ(info.outPoint, 13000000);
    // Only captions and stickers have windows of their own.
    ASSERT_TRUE(description->getItemInfo(1, &info));
    // The variables are ignored here. As setStreamRange was not called, this is also the default
    // range.
    EXPECT_EQ(info.inPoint, 0);
    EXPECT_EQ(info.outPoint, CVxStreamingCaptureFxDesc::kStreamSpan);
}

TEST_F(CVxStreamingCaptureFxDescTest, ClipsUnderAndOverThePictureAreStillsAndVideosOnly)
{
    CTemporaryFolder folder;
    const std::string still = folder.bytesOf("still.png");
    const std::string video = folder.bytesOf("clip.mp4");
    const std::string sound = folder.bytesOf("song.mp3");
    ASSERT_TRUE(VxWriteTestStill(still, 64, 48));
    STestVideoSpec videoSpec;
    videoSpec.frameCount = 10;
    ASSERT_TRUE(VxWriteTestVideo(video, videoSpec));
    STestAudioSpec soundSpec;
    soundSpec.container = "mp3";
    soundSpec.tracks[0].codec = ETestAudioCodec::Mp3;
    ASSERT_TRUE(VxWriteTestAudioFile(sound, soundSpec));

    const CVxRefPtr<CVxAppFxInstance> lowerBlur = blur();
    SVxCaptureFxLists lists;
    // The still stands between two entries that are dropped, so it moves from place 1 to place 0
    // and its effect has to move with it.
    lists.lowerClips = { { CVxString::fromStdString(sound), {} }, { CVxString::fromStdString(still), { lowerBlur } },
        { folder.pathOf("missing.png"), {} } };
    lists.upperClips = { { CVxString::fromStdString(video), {} } };
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, lists);
    // An unusable clip is logged and left out; it does not fail the build as a null effect does.
    ASSERT_TRUE(description);

    EXPECT_TRUE(logged("Invalid file type for " + sound));
    EXPECT_TRUE(logged("Failed to get AV file information for " + folder.bytesOf("missing.png")));
    ASSERT_EQ(description->lowerClips().size(), 1u);
    EXPECT_EQ(description->lowerClips()[0].path, CVxString::fromStdString(still));
    EXPECT_EQ(description->lowerClips()[0].duration, kImageDuration);
    ASSERT_EQ(description->upperClips().size(), 1u);
    // The video's length comes from the file, not from kImageDuration. The tolerance of 40000
    // allows for rounding in the container's timing.
    EXPECT_NEAR(double(description->upperClips()[0].duration), double(VxTestFrameTime(videoSpec, 10)), 40000.0);

    SVxClipCallback* lower = description->getClipCallback(2, 0);
    ASSERT_NE(lower, nullptr);
    SVxAVFileInfo info {};
    ASSERT_TRUE(lower->getAVFileInfo(&info));
    EXPECT_EQ(info.avFileType, VxAVFileTypeImage);
    std::vector<std::int64_t> ids;
    lower->getFilterIds(&ids, true);
    EXPECT_EQ(ids, (std::vector<std::int64_t> { 0 }));
    SVxEffectQueryInfo effect;
    ASSERT_TRUE(lower->getFilterInfo(0, &effect, true));
    EXPECT_EQ(effect.instance.get(), lowerBlur.get());
    // A clip effect has -1 for its out point, not a time as the capture clip's effects have.
    EXPECT_EQ(effect.outPoint, -1);
    // The capture clip has no file behind it to describe.
    EXPECT_FALSE(description->getClipCallback(0, 0)->getAVFileInfo(&info));

    // Three lower clips were given but one is left, so index 1 is already out of range.
    EXPECT_EQ(description->getClipCallback(2, 1), nullptr);
    EXPECT_TRUE(logged("Clip index out of range!"));
    EXPECT_EQ(description->getClipCallback(3, 0), nullptr);
}

// The last reference goes on an engine thread: the effect objects of the effects detached with the
// description go to the owning context, which releases them on the thread that renders them.
TEST_F(CVxStreamingCaptureFxDescTest, DetachedEffectsHandTheirObjectsToTheOwningContext)
{
    // Records raw pointers without taking references. They can be compared later because the test
    // holds both objects itself.
    class CReleaser : public IVxEffectContextReleaser {
    public:
        bool releaseEffectContext(IVxEffectContext* context) override
        {
            released.push_back(context);
            return true;
        }
        std::vector<IVxEffectContext*> released;
    };
    const std::unique_ptr<CVxAppFxDesc> customDesc = createVideoAppFxDesc("Custom GPU Effect");
    ASSERT_TRUE(customDesc);
    const CVxRefPtr<CVxAppFxInstance> detached = customDesc->createInstance();
    const CVxRefPtr<CVxAppFxInstance> kept = customDesc->createInstance();
    CVxComPtr<IVxEffectContext> detachedObject;
    CVxComPtr<IVxEffectContext> keptObject;
    // The objects must exist before the description goes, or there would be nothing to hand over.
    detached->getEffectObject(&detachedObject, true);
    kept->getEffectObject(&keptObject, true);
    ASSERT_TRUE(detachedObject && keptObject);
    SVxCaptureFxLists lists;
    // The second member asks for the effect to be detached together with the description.
    lists.captureEffects = { { detached, true }, { kept, false } };
    CReleaser owner;
    // The description is given a plain pointer to the owner. The owner is declared first and so is
    // destroyed last. The reference is not const, so that it can be moved into the thread.
    CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, lists, &owner);
    ASSERT_TRUE(description);
    // The lambda is mutable because reset() changes its captured reference. Joining before the
    // checks orders the thread's write to released before the reads below.
    std::thread([held = std::move(description)]() mutable { held.reset(); }).join();
    // Exactly one object is handed over, that of the detached effect; the kept effect holds on to
    // its own.
    EXPECT_EQ(owner.released, std::vector<IVxEffectContext*> { detachedObject.get() });
    CVxComPtr<IVxEffectContext> again;
    detached->getEffectObject(&again, true);
    EXPECT_FALSE(again) << "detached for good";
}

TEST_F(CVxStreamingCaptureFxDescTest, ItsClipsArePlacedOverTheWholeFrameAtFullVolume)
{
    // Empty lists are valid: the description still has its capture clip.
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(kImageDuration, {});
    ASSERT_TRUE(description);
    SVxClipCallback* clip = description->getClipCallback(0, 0);
    float left = 0, right = 0;
    clip->getVolumeAtTime(&left, &right, 0);
    EXPECT_EQ(left, 1.0f);
    EXPECT_EQ(right, 1.0f);
    float region[4] = {};
    clip->getImageRegion(region);
    // Left, top, right and bottom, in coordinates from -1 to 1 with y pointing up.
    EXPECT_EQ(std::vector<float>(region, region + 4), (std::vector<float> { -1.0f, 1.0f, 1.0f, -1.0f }));
    float start[4] = {}, end[4] = {};
    clip->getImageMotionROI(start, end);
    EXPECT_EQ(std::vector<float>(end, end + 4), std::vector<float>(region, region + 4));
    EXPECT_EQ(clip->getImageMotionMode(), 2);
    EXPECT_TRUE(clip->isImageMotionDisabled());
    EXPECT_TRUE(clip->isPlacementFlagSet());
    // Starts at 0 so that the -1 below proves the call writes its output even when it returns
    // false, unlike getFilterInfo.
    std::int64_t propertyFx = 0;
    EXPECT_FALSE(clip->getPropertyFxId(&propertyFx));
    EXPECT_EQ(propertyFx, -1);
    CVxVariant value;
    EXPECT_EQ(clip->getAttribute(&value, CVxString("videoclip-opacity"))->toFloat(), 1.0f);
    EXPECT_EQ(clip->getAttribute(&value, CVxString("videoclip-proxy-scale"))->toFloat(), 1.0f);
    // An unknown name gives a pointer to an invalid variant, not null, so the result can be
    // dereferenced without a check.
    EXPECT_FALSE(clip->getAttribute(&value, CVxString("videoclip-other"))->isValid());
    EXPECT_FALSE(description->getTrackCallback(1)->getAttribute(CVxString("track-opacity")).isValid());
}

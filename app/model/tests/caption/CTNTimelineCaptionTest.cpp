// The caption, compound caption and sticker wrappers over SDK objects of a real timeline: getters
// answer from the SDK object while one is held and from the copy after; setters change nothing
// without one.
#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"

namespace {

// A timeline of four seconds of content, with the test packages installed.
class CaptionModelTest : public ModelTimelineTest {
protected:
    void SetUp() override
    {
        // The base goes first because the context, sound, timeline and clip used below are the
        // fixture's own.
        ModelTimelineTest::SetUp();
        ASSERT_TRUE(installStickerAndCompoundCaption(*context, sound));
        // This track stays empty at index 0 and the content goes to the next one at index 1. A
        // track that a test appends therefore gets index 2, and the tests fetch tracks by these
        // numbers.
        ASSERT_NE(timeline->appendVideoTrack(), nullptr);
        CTNVideoTrack* main = timeline->appendVideoTrack();
        ASSERT_NE(main, nullptr);
        for (int index = 0; index < 10; ++index)
            ASSERT_NE(main->appendClip(clip), nullptr);
    }

    // Gives a test its own counted reference, so it can change the SDK caption directly and
    // compare it with the wrapper. The reference starts null, which is why callers assert on it
    // before use.
    CVxRefPtr<CVxProjTimelineCaption> sdkOf(const CTNTimelineCaption& caption) const
    {
        CVxRefPtr<CVxProjTimelineCaption> held;
        caption.getVxsCaption(&held);
        return held;
    }
};

// Runs in two phases split by setVxsCaption(nullptr). In the first, changes made directly on the
// SDK caption show through the wrapper; in the second, the values that come back are those the
// wrapper itself was given.
TEST_F(CaptionModelTest, ABoundCaptionAnswersFromTheSdkAndKeepsItsCopyAfterUnbinding)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("Hello"), 1000000, 2000000, false, QString());
    ASSERT_NE(caption, nullptr);
    CVxRefPtr<CVxProjTimelineCaption> sdk = sdkOf(*caption);
    ASSERT_TRUE(sdk);
    EXPECT_FALSE(sdk->isClipAffinityEnabled());

    caption->setRotationZ(45.5f);
    caption->setZValue(3);
    EXPECT_FLOAT_EQ(sdk->getZValue(), 3.0f);
    // The wrapper's getter cuts the fraction off instead of rounding, so 2.9 reads as 2. The write
    // bypasses the wrapper, so its copy still holds 3, which the unbound phase relies on.
    sdk->setZValue(2.9f);
    EXPECT_EQ(caption->getZValue(), 2);
    // Behind the wrapper's back: the getters still follow the SDK caption.
    sdk->setDrawOutline(!caption->isDrawOutline());
    // The outline was inverted rather than set to a fixed value, so the check proves a change
    // whatever the default is.
    EXPECT_EQ(caption->isDrawOutline(), sdk->isDrawOutline());
    sdk->setText(CVxString::fromLatin1("Changed"));
    EXPECT_EQ(caption->getText(), QStringLiteral("Changed"));

    caption->setVxsCaption(nullptr);
    EXPECT_FALSE(caption->isBound());
    EXPECT_FLOAT_EQ(caption->getRotationZ(), 45.5f);
    // 3 and "Hello" went through the wrapper. The later 2.9 and "Changed" went straight to the SDK
    // caption and did not reach the copy.
    EXPECT_EQ(caption->getZValue(), 3);
    EXPECT_EQ(caption->getText(), QStringLiteral("Hello"));
    caption->setText(QStringLiteral("Unbound"));
    EXPECT_EQ(caption->getText(), QStringLiteral("Hello"));
    // Without an SDK caption a time change answers -1 and leaves the stored in point at 1000000.
    EXPECT_EQ(caption->changeInPoint(0), -1);
    EXPECT_EQ(caption->getInPoint(), 1000000);
    EXPECT_FALSE(caption->applyCaptionStyle(QStringLiteral("any")));
    // Attachments have no copy in the wrapper: one set while unbound is dropped and reads back
    // empty.
    caption->setAttachment(QStringLiteral("clipTag"), QStringLiteral("1|1|0"));
    EXPECT_EQ(caption->getAttachment(QStringLiteral("clipTag")), QString());
}

// The caption starts as 1000000 to 2000000. Moving the out point to 2500000 gives a length of
// 1500000, and moving the in point to 500000 then gives 2000000, so changing one end leaves the
// other where it was.
TEST_F(CaptionModelTest, TimesChangeOnTheSdkCaptionAndAreReadBack)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("A"), 1000000, 1000000, false, QString());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->changeOutPoint(2500000), 2500000);
    EXPECT_EQ(caption->getDuration(), 1500000);
    EXPECT_EQ(caption->changeInPoint(500000), 500000);
    EXPECT_EQ(caption->getDuration(), 2000000);
    // The argument is an offset, not a target: both ends shift by 250000, from 500000 and 2500000
    // to 750000 and 2750000.
    caption->movePosition(250000);
    EXPECT_EQ(caption->getInPoint(), 750000);
    EXPECT_EQ(sdkOf(*caption)->getOutPoint(), 2750000);
}

TEST_F(CaptionModelTest, TheClipTagNamesClipTrackAndTrackType)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("A"), 0, 1000000, false, QString());
    ASSERT_NE(caption, nullptr);
    // The order in the text is clip, track, track type, so these arguments must come out as 2|1|0.
    caption->setClipTag(2, 1, 0);
    EXPECT_EQ(caption->getClipTag(), QStringLiteral("2|1|0"));
    const struct {
        const char* tag;
        int clipIndex;
        int trackIndex;
        int trackType;
    } cases[] = {
        { "4|1|0", 4, 1, 0 },
        { "", -1, -1, -1 },
        { "4|1", -1, -1, -1 },
        { "4|1|0|2", -1, -1, -1 },
        { "x|1|0", 0, 1, 0 },
        { "4|1|", 4, 1, 0 },
        { "7|0|1", 7, 0, 1 },
    };
    // The number of parts decides first: unless there are exactly three, all three fields are -1.
    // With three parts, one that is not a number reads as 0, as in "x|1|0", and so does the empty
    // part at the end of "4|1|". A 0 therefore does not prove that the tag held a zero.
    for (const auto& tag : cases) {
        // Written as a plain attachment, because setClipTag takes numbers and could not produce
        // the malformed texts.
        caption->setAttachment(QStringLiteral("clipTag"), QLatin1String(tag.tag));
        const TNClipLocation location = caption->getClipTagInfo();
        EXPECT_EQ(location.clipIndex, tag.clipIndex) << tag.tag;
        EXPECT_EQ(location.trackIndex, tag.trackIndex) << tag.tag;
        EXPECT_EQ(location.trackType, tag.trackType) << tag.tag;
    }
    caption->clearClipTag();
    EXPECT_EQ(caption->getClipTag(), QString());
}

TEST_F(CaptionModelTest, APercentageLetterSpacingBecomesAbsoluteWithoutMarkingTheStyle)
{
    const struct {
        float percent;
        float absolute;
    } cases[] = { { 150, 30 }, { 100, 0 }, { 50, -30 } };
    for (const auto& spacing : cases) {
        CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("A"), 0, 1000000, false, QString());
        ASSERT_NE(caption, nullptr);
        CVxRefPtr<CVxProjTimelineCaption> sdk = sdkOf(*caption);
        // False selects percentage spacing. It is set on the SDK caption itself, because the
        // wrapper's setters leave a timeline caption with absolute spacing and there would be
        // nothing to convert.
        sdk->setLetterSpacingType(false);
        sdk->setLetterSpacing(spacing.percent);
        // A line spacing other than the letter spacing's values, to show that the conversion
        // leaves it alone.
        sdk->setLineSpacing(1.5f);
        // Taken after the direct setters above, so that marks they make are already in it and a
        // difference later could come from the conversion alone.
        const std::uint32_t marks = sdk->styleChangeMask();
        caption->convertLetterSpacing();
        EXPECT_EQ(caption->getLetterSpacingType(), 1);
        EXPECT_NEAR(caption->getLetterSpacing(), spacing.absolute, 1e-3) << spacing.percent;
        EXPECT_NEAR(caption->getLineSpacing(), 1.5f, 1e-3);
        EXPECT_EQ(sdk->styleChangeMask(), marks);
        // A second call must do nothing. Were 30 taken for a percentage again, it would turn into
        // (30 - 100) * 0.6 = -42.
        caption->convertLetterSpacing();
        EXPECT_NEAR(caption->getLetterSpacing(), spacing.absolute, 1e-3) << "an absolute spacing stays";
    }
}

// The change mask of the SDK caption records which style values the user has set. The wrapper's
// outline and letter spacing setters have to change the value and still leave the mask as it was.
TEST_F(CaptionModelTest, OutlineAndSpacingSettersAreNotRecordedAsTheUsersStyle)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("A"), 0, 1000000, false, QString());
    ASSERT_NE(caption, nullptr);
    CVxRefPtr<CVxProjTimelineCaption> sdk = sdkOf(*caption);
    const std::uint32_t marks = sdk->styleChangeMask();
    caption->setDrawOutline(true);
    caption->setOutlineWidth(4.0f);
    caption->setLetterSpacing(12.0f);
    EXPECT_EQ(sdk->styleChangeMask(), marks);
    // Shows that the setter reached the SDK caption, since an unchanged mask would also result
    // from a call that did nothing.
    EXPECT_TRUE(sdk->isDrawOutline());
    // Comes last because it does change the mask. It also proves that the mask reacts to setters,
    // without which the equality above would mean little. The value is inverted so that it differs
    // from the current one.
    caption->setBold(!caption->isBold());
    EXPECT_NE(sdk->styleChangeMask(), marks);
}

// The item texts are copied at the first binding and afterwards change only through setItemText of
// the wrapper. The test changes item 0 behind the wrapper and item 1 through it, then unbinds to
// see which texts the copy holds.
TEST_F(CaptionModelTest, ACompoundCaptionKeepsTheItemsOfItsFirstBinding)
{
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(0, 2000000, kTestCompoundCaptionId);
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->getPackageId(), QLatin1String(kTestCompoundCaptionId));
    ASSERT_EQ(compound->getItemCount(), 2);
    EXPECT_EQ(compound->getItemText(0), QStringLiteral("Title"));
    CVxRefPtr<CVxProjTimelineCompoundCaption> sdk;
    compound->getVxsCompoundCaption(&sdk);
    ASSERT_TRUE(sdk);
    EXPECT_FALSE(sdk->isClipAffinityEnabled());

    sdk->setItemText(0, CVxString::fromLatin1("Behind"));
    // Binds the same object a second time. Had this taken the items again, the copy of item 0
    // would become "Behind" and the check for "Title" after unbinding would fail.
    compound->setVxsCompoundCaption(sdk.get());
    EXPECT_EQ(compound->getItemText(0), QStringLiteral("Behind")) << "bound: from the SDK";
    // Goes to the SDK object and to the copy, so "Lower" survives the unbinding.
    EXPECT_TRUE(compound->setItemText(1, QStringLiteral("Lower")));
    compound->setRotationZ(12.5f);
    compound->setVxsCompoundCaption(nullptr);
    EXPECT_EQ(compound->getItemText(0), QStringLiteral("Title")) << "the first binding's copy";
    EXPECT_EQ(compound->getItemText(1), QStringLiteral("Lower"));
    // The package has two items, so 7 is out of range and gives an empty text instead of failing.
    EXPECT_EQ(compound->getItemText(7), QString());
    EXPECT_FLOAT_EQ(compound->getRotationZ(), 12.5f);
    // Unbound, the item setter reports false and changing the out point reports -1, so a caller
    // can tell that nothing happened.
    EXPECT_FALSE(compound->setItemText(0, QStringLiteral("No")));
    EXPECT_EQ(compound->changeOutPoint(1), -1);

    // Bound again because attachments live on the SDK object.
    compound->setVxsCompoundCaption(sdk.get());
    compound->setAttachment(QString(), QStringLiteral("v"));
    compound->setAttachment(QStringLiteral("k"), QString());
    // Neither an empty key nor an empty value may create an entry, so the list is still empty
    // after both calls.
    EXPECT_TRUE(sdk->getTemplateAttachments().empty());
    compound->setAttachment(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(compound->getAttachment(QStringLiteral("k")), QStringLiteral("v"));
}

// Follows one sticker from bound to unbound. Volume is the exception among the look's values: its
// setter works without an SDK sticker, while applying an animation does not.
TEST_F(CaptionModelTest, AStickerKeepsItsVolumeAndItsOwnAnimationIds)
{
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 2000000, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sdk;
    sticker->getVxsSticker(&sdk);
    ASSERT_TRUE(sdk);
    EXPECT_TRUE(sticker->hasAudio());
    // Different gains on the two sides show which one the getter takes. Equal ones, as the
    // wrapper's own setter writes them, could not.
    sdk->setVolumeGain(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(sticker->getVolume(), 0.25f);
    sticker->setRotationZ(30.5f);
    sticker->setZValue(4);
    // The wrapper gives up its reference here; the local one still holds the SDK sticker.
    sticker->setVxsSticker(nullptr);
    // The sound is a property of the SDK sticker, so without one the answer is false even though
    // the same sticker had audio a moment ago.
    EXPECT_FALSE(sticker->hasAudio());
    EXPECT_FLOAT_EQ(sticker->getRotationZ(), 30.5f);
    EXPECT_EQ(sticker->getZValue(), 4);
    sticker->setVolume(0.5f);
    EXPECT_FLOAT_EQ(sticker->getVolume(), 0.5f);
    EXPECT_FALSE(sticker->applyStickerInAnimation(QStringLiteral("any")));
    // The refused call above must not leave "any" behind as the id.
    EXPECT_EQ(sticker->getInAnimationId(), QString());
}

TEST_F(CaptionModelTest, TheTimelineListsFollowTheSdkOrderAndRemovalGivesTheNext)
{
    // With no captions or stickers yet, the highest z value is -1.
    EXPECT_EQ(timeline->getMaxZValue(), -1);
    // An empty text is refused with null, and fileRecords stays empty, so the refusal leaves no
    // record there.
    EXPECT_EQ(timeline->addCaption(QString(), 0, 1000000, false, QString()), nullptr);
    EXPECT_TRUE(fileRecords().empty());
    // Made out of time order on purpose. The spans are late 2000000 to 3000000, early 0 to 2500000
    // and middle 1000000 to 1500000, so the order of time and the order of creation give different
    // lists.
    CTNTimelineCaption* late = timeline->addCaption(QStringLiteral("late"), 2000000, 1000000, false, QString());
    CTNTimelineCaption* early = timeline->addCaption(QStringLiteral("early"), 0, 2500000, false, QString());
    CTNTimelineCaption* middle = timeline->addModularCaption(QStringLiteral("middle"), 1000000, 500000);
    ASSERT_TRUE(late && early && middle);
    EXPECT_EQ(middle->getLetterSpacingType(), 1);
    // The walk goes by in point: early, middle, late. After the last one it ends with null.
    EXPECT_EQ(timeline->getFirstCaption(), early);
    EXPECT_EQ(timeline->getNextCaption(early), middle);
    EXPECT_EQ(timeline->getNextCaption(middle), late);
    EXPECT_EQ(timeline->getNextCaption(late), nullptr);
    // Starts with an entry to show that this overload appends: late stays in front although it
    // does not cover 1200000, and early and middle follow.
    QList<CTNTimelineCaption*> covering { late };
    timeline->getCaptionByPosition(1200000, covering);
    EXPECT_EQ(covering, (QList<CTNTimelineCaption*> { late, early, middle }));
    // The overload for SDK captions clears the list first. At 2200000 it finds early and late, so
    // the size is 2; with the null entry kept it would be 3.
    std::vector<CVxProjTimelineCaption*> sdkCovering { nullptr };
    timeline->getCaptionByPosition(2200000, sdkCovering);
    EXPECT_EQ(sdkCovering.size(), 2u);

    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(0, 1000000, kTestCompoundCaptionId);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(500000, 1000000, kTestStickerId, false, false, QString());
    ASSERT_TRUE(compound && sticker);
    early->setZValue(1);
    compound->setZValue(1);
    sticker->setZValue(5);
    EXPECT_EQ(timeline->getMaxZValue(), 5);
    // Captions come before compound captions when they share a z value.
    EXPECT_EQ(timeline->getObjectsByZValue(1), (QList<CTNTimelineObj*> { early, compound }));
    QList<CTNTimelineSticker*> stickers;
    timeline->getAnimatedStickersByPosition(1200000, stickers);
    // The sticker spans 500000 to 1500000, so 1200000 lies inside it.
    EXPECT_EQ(stickers, (QList<CTNTimelineSticker*> { sticker }));

    // Creation order: late, early, middle. The one after the removed one in that list comes back.
    EXPECT_EQ(timeline->removeCaption(early), middle);
    // After early is gone the list is late, middle. Middle is its last entry, so there is no next
    // one, even though late follows it in time.
    EXPECT_EQ(timeline->removeCaption(middle), nullptr);
    QList<CTNTimelineCaption*> all;
    timeline->getAllCaptions(all);
    EXPECT_EQ(all, (QList<CTNTimelineCaption*> { late }));
    EXPECT_EQ(timeline->removeCompoundCaption(compound), nullptr);
    EXPECT_EQ(timeline->removeAnimatedSticker(sticker), nullptr);
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), nullptr);
    // Removing the wrapper has to take the SDK sticker off the SDK timeline as well.
    EXPECT_EQ(sdkTimelineOf(*timeline)->getFirstAnimatedSticker(), nullptr);
    // Late is the one object left, so the maximum falls back from 5 to its z value.
    EXPECT_EQ(timeline->getMaxZValue(), late->getZValue());
}

// A clip keeps pairs of z value and in point for the captions bound to it, and the timeline looks
// the captions up by them. Both numbers have to match the same caption.
TEST_F(CaptionModelTest, BoundCaptionsAreFoundByZValueAndInPoint)
{
    CTNTimelineCaption* first = timeline->addCaption(QStringLiteral("one"), 1000000, 500000, false, QString());
    CTNTimelineCaption* second = timeline->addCaption(QStringLiteral("two"), 2000000, 500000, false, QString());
    ASSERT_TRUE(first && second);
    first->setZValue(2);
    second->setZValue(3);
    // Index 1 is the track with the content; the one at index 0 is empty.
    CTNClip* media = timeline->getVideoTrackByIndex(1)->getClipByIndex(0);
    ASSERT_NE(media, nullptr);
    // The first pair finds second and the next one finds first. {2, -1} has a known z value but no
    // such in point, and {4, 1000000} the reverse, so neither finds a caption. The result comes in
    // the timeline's order, not in the order of the pairs.
    media->setAutoCaptionList({ { 3, 2000000 }, { 2, 1000000 }, { 2, -1 }, { 4, 1000000 } });
    EXPECT_EQ(timeline->getBoundCaptions(media), (QList<CTNTimelineCaption*> { first, second }));
    EXPECT_TRUE(timeline->getBoundCaptions(nullptr).isEmpty());
}

// The objects are added to the SDK timeline directly, so no wrappers exist for them until the
// rebuild makes them.
TEST_F(CaptionModelTest, TheRebuildWrapsEveryCaptionCompoundCaptionAndStickerOfTheSdkTimeline)
{
    CVxRefPtr<CVxProjTimeline> sdk = sdkTimelineOf(*timeline);
    ASSERT_TRUE(sdk->addCaption(CVxString::fromLatin1("made"), 0, 1000000, false, CVxString()));
    ASSERT_TRUE(sdk->addCompoundCaption(0, 1000000, CVxString::fromLatin1(kTestCompoundCaptionId)));
    ASSERT_TRUE(sdk->addAnimatedSticker(0, 1000000, CVxString::fromLatin1(kTestStickerId), false, false, CVxString()));
    timeline->rebuildFromVxsTimeline(true);
    ASSERT_NE(timeline->getFirstCaption(), nullptr);
    EXPECT_EQ(timeline->getFirstCaption()->getText(), QStringLiteral("made"));
    ASSERT_NE(timeline->getFirstCompoundCaption(), nullptr);
    // The text comes from the SDK object, which took it from the package; the test sets none.
    EXPECT_EQ(timeline->getFirstCompoundCaption()->getItemText(1), QStringLiteral("Sub"));
    ASSERT_NE(timeline->getFirstAnimatedSticker(), nullptr);
    // The rebuild has to recover the package id from the SDK sticker, since no wrapper was given
    // it.
    EXPECT_EQ(timeline->getFirstAnimatedSticker()->getPackageId(), QLatin1String(kTestStickerId));
}

// Track captions differ from timeline captions in two ways checked here: their spacing setter
// marks the style as the user's, and they can stay with percentage spacing.
TEST_F(CaptionModelTest, ATrackCaptionRecordsEveryChangeAsTheUsersAndKeepsAPercentageSpacing)
{
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->addCaption(QString(), 0, 1000000, false, QString()), nullptr);
    CTNTrackCaption* onTrack = overlay->addCaption(QStringLiteral("track"), 0, 1000000, false, QString());
    CTNTimelineCaption* onTimeline = timeline->addCaption(QStringLiteral("timeline"), 0, 1000000, false, QString());
    ASSERT_TRUE(onTrack && onTimeline);
    EXPECT_EQ(overlay->getCaptions(), (QList<CTNTrackCaption*> { onTrack }));
    CVxRefPtr<CVxProjTrackCaption> sdk;
    onTrack->getVxsCaption(&sdk);
    ASSERT_TRUE(sdk);
    EXPECT_FALSE(sdk->isClipAffinityEnabled());

    const std::uint32_t marks = sdk->styleChangeMask();
    onTrack->setLetterSpacing(130.0f);
    // The opposite of a timeline caption, where the same setter leaves the mask unchanged.
    EXPECT_NE(sdk->styleChangeMask(), marks);
    // Runs the same calls on both kinds through their common base, so a difference afterwards
    // comes from the kind of caption and not from the calls.
    for (CTNCaptionLook* caption : { static_cast<CTNCaptionLook*>(onTrack), static_cast<CTNCaptionLook*>(onTimeline) }) {
        caption->setLetterSpacingType(0);
        caption->setLetterSpacing(130.0f);
        EXPECT_FALSE(caption->applyCaptionStyle(QStringLiteral("no such style")));
    }
    EXPECT_EQ(onTrack->getLetterSpacingType(), 0);
    // Asked for type 0 like the track caption, the timeline caption still ends up with type 1.
    EXPECT_EQ(onTimeline->getLetterSpacingType(), 1);

    onTrack->setRotationZ(10.5f);
    onTrack->setZValue(2.9f);
    onTrack->setVxsCaption(nullptr);
    EXPECT_FLOAT_EQ(onTrack->getRotationZ(), 10.5f);
    // The copy drops the fraction of the z value, so 2.9 comes back as 2 once unbound, whereas the
    // rotation keeps its 10.5.
    EXPECT_FLOAT_EQ(onTrack->getZValue(), 2.0f);
    EXPECT_EQ(onTrack->getText(), QStringLiteral("track"));
}

// Captions on a video track need clips beneath them. The rebuild with false, for a template, puts
// one placeholder under them together; with true, for a project, it puts a carrier clip under each
// caption.
TEST_F(CaptionModelTest, TheRebuildWrapsTrackCaptionsOverPlaceholdersForATemplateAndCarriersForAProject)
{
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    CVxRefPtr<CVxProjTrack> sdkTrack;
    overlay->getVxsTrack(&sdkTrack);
    // The cast holds because the track was made by appendVideoTrack. The raw pointer stays valid
    // as long as sdkTrack keeps its reference.
    auto* sdkOverlay = static_cast<CVxProjVideoTrack*>(sdkTrack.get());
    for (const std::int64_t start : { 0, 2000000 })
        ASSERT_TRUE(sdkOverlay->addCaption(CVxString::fromLatin1("old draft"), start, 1000000, false, CVxString()));
    // Read before the rebuild, so that the placeholder added by it cannot influence the expected
    // end.
    const std::int64_t contentEnd = timeline->getMaxOutPointExceptBackgroundTrack();

    timeline->rebuildFromVxsTimeline(false);
    // Fetched by index rather than through overlay, so the checks look at what the rebuild left on
    // the timeline. Index 2 follows the two tracks of SetUp.
    CTNVideoTrack* rebuilt = timeline->getVideoTrackByIndex(2);
    ASSERT_EQ(rebuilt->getCaptions().size(), 2);
    EXPECT_EQ(rebuilt->getCaptions().first()->getText(), QStringLiteral("old draft"));
    ASSERT_EQ(rebuilt->getClipCount(), 1) << "one placeholder under the template's captions";
    // The placeholder reaches to the end of the content and not just to 3000000, where the second
    // caption ends.
    EXPECT_EQ(rebuilt->getClipByIndex(0)->getTrimOut(), contentEnd);

    // The placeholder of the template's rebuild goes, so that the project's starts from the captions.
    ASSERT_TRUE(rebuilt->removeClip(0, false));
    timeline->rebuildFromVxsTimeline(true);
    rebuilt = timeline->getVideoTrackByIndex(2);
    ASSERT_EQ(rebuilt->getClipCount(), 2) << "a carrier under each caption";
    for (int index = 0; index < 2; ++index) {
        // The cast gives null for a clip of another class, so the assertion also checks the kind
        // of clip.
        const auto* carrier = qobject_cast<CTNVideoClip*>(rebuilt->getClipByIndex(index));
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(carrier->getClipType(), CTNVideoTrack::kCarriedCaption);
        // The first carrier belongs to the caption at 0 and the second to the one at 2000000, with
        // the gap between them left open.
        EXPECT_EQ(carrier->getInPoint(), rebuilt->getCaptions()[index]->getInPoint());
    }
}

// Takes a compound caption and a sticker of a track through the same two phases: changes through
// the wrapper and directly on the SDK object while bound, then reads and refused changes after
// both are let go.
TEST_F(CaptionModelTest, TrackCompoundCaptionsAndStickersAnswerFromTheSdkWhileBoundAndFromTheirCopyAfter)
{
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    CTNTrackCompoundCaption* compound
        = overlay->addCompoundCaption(1000000, 1000000, QString::fromLatin1(kTestCompoundCaptionId));
    CTNTrackSticker* sticker
        = overlay->addAnimatedSticker(0, 2000000, QString::fromLatin1(kTestStickerId), false, QString(), false);
    ASSERT_TRUE(compound && sticker);
    // An unknown package and a negative in point both give null instead of a wrapper without an
    // SDK object.
    EXPECT_EQ(overlay->addCompoundCaption(0, 1000000, QStringLiteral("no such package")), nullptr);
    EXPECT_EQ(overlay->addAnimatedSticker(-1, 1000000, QString::fromLatin1(kTestStickerId), false, QString(), false),
        nullptr);
    CVxRefPtr<CVxProjTrackCompoundCaption> sdkCompound;
    compound->getVxsCompoundCaption(&sdkCompound);
    CVxRefPtr<CVxProjTrackAnimatedSticker> sdkSticker;
    sticker->getVxsSticker(&sdkSticker);
    ASSERT_TRUE(sdkCompound && sdkSticker);
    EXPECT_FALSE(compound->isClipAffinityEnabled());
    EXPECT_FALSE(sdkSticker->isClipAffinityEnabled());

    EXPECT_TRUE(compound->setItemText(1, QStringLiteral("Changed")));
    // An index past the two items is refused even while bound.
    EXPECT_FALSE(compound->setItemText(7, QStringLiteral("none")));
    compound->setRotationZ(12.5f);
    compound->setZValue(2.9f);
    // Set directly on the SDK object, so the wrapper can only give 0.25 by asking it.
    sdkCompound->setOpacity(0.25f);
    EXPECT_FLOAT_EQ(compound->getOpacity(), 0.25f) << "read from the SDK object";
    // The SDK object gets the full 2.9; the fraction is missing from the wrapper's copy alone, as
    // the check for 2.0 after unbinding shows.
    EXPECT_FLOAT_EQ(sdkCompound->getZValue(), 2.9f);
    sticker->setVolume(0.5f);
    sticker->setRotationZ(-30.5f);
    sticker->setVerticalFlip(true);
    EXPECT_FALSE(sticker->applyStickerInAnimation(QStringLiteral("no such animation")));
    // Overrides the 0.5 that the wrapper had set on both sides. The answer 0.75 shows that the
    // getter neither uses its copy nor averages the two, which would give 0.5.
    sdkSticker->setVolumeGain(0.75f, 0.25f);
    EXPECT_FLOAT_EQ(sticker->getVolume(), 0.75f) << "the left gain";

    // From here on both wrappers answer from their copies, although the local references keep the
    // SDK objects alive.
    compound->setVxsCompoundCaption(nullptr);
    sticker->setVxsSticker(nullptr);
    EXPECT_EQ(compound->getItemText(1), QStringLiteral("Changed"));
    EXPECT_EQ(compound->getPackageId(), QLatin1String(kTestCompoundCaptionId));
    EXPECT_FLOAT_EQ(compound->getRotationZ(), 12.5f);
    EXPECT_FLOAT_EQ(compound->getZValue(), 2.0f);
    EXPECT_EQ(compound->getInPoint(), 1000000);
    EXPECT_FALSE(compound->setItemText(0, QStringLiteral("unbound")));
    // Dropped without a sign, as the setter returns nothing; the 12.5 set while bound remains.
    compound->setRotationZ(90.0f);
    EXPECT_FLOAT_EQ(compound->getRotationZ(), 12.5f);
    EXPECT_FLOAT_EQ(sticker->getRotationZ(), -30.5f);
    EXPECT_TRUE(sticker->isVerticalFlip());
    EXPECT_EQ(sticker->getInAnimationId(), QString());
    sticker->setVolume(0.125f);
    EXPECT_FLOAT_EQ(sticker->getVolume(), 0.125f) << "the volume is kept unbound too";
    sticker->setScale(3.0f);
    // Still the scale read at binding: unlike the volume just above, a scale set while unbound is
    // not kept.
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.0f);
}

// Two orders matter here. The walks and the searches by position follow the SDK track, which goes
// by time, while a removal hands back the next object in the order of creation.
TEST_F(CaptionModelTest, ATracksCompoundCaptionsAndStickersAreWalkedInTheSdkOrderAndRemovedWithTheirSdkObjects)
{
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    CTNVideoTrack* other = timeline->appendVideoTrack();
    ASSERT_TRUE(overlay && other);
    const QString compoundId = QString::fromLatin1(kTestCompoundCaptionId);
    const QString stickerId = QString::fromLatin1(kTestStickerId);
    // Made out of time order: the walks follow the SDK track's.
    CTNTrackCompoundCaption* lateCompound = overlay->addCompoundCaption(2000000, 500000, compoundId);
    CTNTrackCompoundCaption* earlyCompound = overlay->addCompoundCaption(0, 500000, compoundId);
    CTNTrackSticker* lateSticker = overlay->addAnimatedSticker(2000000, 500000, stickerId, false, QString(), false);
    CTNTrackSticker* earlySticker = overlay->addAnimatedSticker(0, 3000000, stickerId, false, QString(), false);
    // Sits on another track, to check that overlay neither walks to nor removes a sticker that is
    // not its own.
    CTNTrackSticker* elsewhere = other->addAnimatedSticker(0, 500000, stickerId, false, QString(), false);
    ASSERT_TRUE(lateCompound && earlyCompound && lateSticker && earlySticker && elsewhere);
    CVxRefPtr<CVxProjTrack> held;
    overlay->getVxsTrack(&held);
    auto* sdkOverlay = static_cast<CVxProjVideoTrack*>(held.get());

    std::vector<CTNTrackCompoundCaption*> compounds;
    // The end of the walk is null, so the loop also shows that the walk comes to an end after the
    // last object.
    for (CTNTrackCompoundCaption* at = overlay->getFirstCompoundCaption(); at; at = overlay->getNextCompoundCaption(at))
        compounds.push_back(at);
    std::vector<CTNTrackSticker*> stickers;
    for (CTNTrackSticker* at = overlay->getFirstSticker(); at; at = overlay->getNextSticker(at))
        stickers.push_back(at);
    EXPECT_EQ(compounds, (std::vector<CTNTrackCompoundCaption*> { earlyCompound, lateCompound }));
    EXPECT_EQ(stickers, (std::vector<CTNTrackSticker*> { earlySticker, lateSticker }));
    // A sticker of another track ends the walk, and so does null, rather than starting it over at
    // the first one.
    EXPECT_EQ(overlay->getNextSticker(elsewhere), nullptr) << "another track's sticker";
    EXPECT_EQ(overlay->getNextSticker(nullptr), nullptr);

    QList<CTNTrackSticker*> over;
    // 2100000 lies in both stickers, 0 to 3000000 and 2000000 to 2500000. They come in time order
    // although lateSticker was made first.
    overlay->getAnimatedStickersByPosition(2100000, over);
    EXPECT_EQ(over, (QList<CTNTrackSticker*> { earlySticker, lateSticker }));
    QList<CTNTrackCompoundCaption*> overCompound;
    // 100000 lies in the first compound caption, which ends at 500000; the other begins at
    // 2000000.
    overlay->getCompoundCaptionsByPosition(100000, overCompound);
    EXPECT_EQ(overCompound, (QList<CTNTrackCompoundCaption*> { earlyCompound }));

    // Null here means that nothing was removed, yet a removal of the last object gives null too,
    // so the next check looks at the other track itself.
    EXPECT_EQ(overlay->removeAnimatedSticker(elsewhere), nullptr);
    EXPECT_EQ(other->getFirstSticker(), elsewhere) << "one of another track stays";
    // The list of creation is late, early, so early is next although it starts sooner. The
    // compound captions below were made in the same order.
    EXPECT_EQ(overlay->removeAnimatedSticker(lateSticker), earlySticker) << "the next in the order of creation";
    EXPECT_EQ(overlay->removeCompoundCaption(lateCompound), earlyCompound);
    EXPECT_EQ(overlay->getFirstSticker(), earlySticker);
    EXPECT_EQ(overlay->getNextSticker(earlySticker), nullptr);
    EXPECT_EQ(overlay->getFirstCompoundCaption(), earlyCompound);
    EXPECT_EQ(overlay->getNextCompoundCaption(earlyCompound), nullptr);
    // Nothing after the first one means that the SDK track lost its object along with the wrapper.
    EXPECT_EQ(sdkOverlay->getNextTrackAnimatedSticker(sdkOverlay->getFirstTrackAnimatedSticker()), nullptr);
    EXPECT_EQ(sdkOverlay->getNextTrackCompoundCaption(sdkOverlay->getFirstTrackCompoundCaption()), nullptr);
}

// The same two rebuilds as for track captions, now with a compound caption at 1000000 to 2000000
// and a sticker at 2500000 to 3000000, both put on the SDK track without wrappers.
TEST_F(CaptionModelTest, TheRebuildWrapsTrackCompoundCaptionsAndStickersOverTheirPlaceholdersOrCarriers)
{
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    CVxRefPtr<CVxProjTrack> sdkTrack;
    overlay->getVxsTrack(&sdkTrack);
    auto* sdkOverlay = static_cast<CVxProjVideoTrack*>(sdkTrack.get());
    CVxRefPtr<CVxProjTrackCompoundCaption> compound;
    ASSERT_TRUE(
        sdkOverlay->addCompoundCaption(1000000, 1000000, CVxString::fromLatin1(kTestCompoundCaptionId), &compound));
    // Differs from the package's own "Title", so the check after the rebuild shows that the
    // current text is taken and not the default one.
    ASSERT_TRUE(compound->setItemText(0, CVxString::fromLatin1("Old title")));
    ASSERT_TRUE(sdkOverlay->addAnimatedSticker(
        2500000, 500000, CVxString::fromLatin1(kTestStickerId), false, false, CVxString()));

    timeline->rebuildFromVxsTimeline(false);
    CTNVideoTrack* rebuilt = timeline->getVideoTrackByIndex(2);
    ASSERT_NE(rebuilt->getFirstCompoundCaption(), nullptr);
    EXPECT_EQ(rebuilt->getFirstCompoundCaption()->getItemText(0), QStringLiteral("Old title"));
    EXPECT_EQ(rebuilt->getFirstCompoundCaption()->getDuration(), 1000000);
    ASSERT_NE(rebuilt->getFirstSticker(), nullptr);
    EXPECT_EQ(rebuilt->getFirstSticker()->getPackageId(), QLatin1String(kTestStickerId));
    EXPECT_EQ(rebuilt->getClipCount(), 1) << "one placeholder under the template's objects";

    // Takes the placeholder away, so that the second rebuild finds the objects without a clip
    // beneath them and has to make the carriers.
    ASSERT_TRUE(rebuilt->removeClip(0, false));
    timeline->rebuildFromVxsTimeline(true);
    rebuilt = timeline->getVideoTrackByIndex(2);
    ASSERT_EQ(rebuilt->getClipCount(), 2) << "a carrier under each object";
    const struct {
        int kind;
        std::int64_t inPoint;
        std::int64_t outPoint;
    } carriers[] = { { CTNVideoTrack::kCarriedCompoundCaption, 1000000, 2000000 },
        { CTNVideoTrack::kCarriedSticker, 2500000, 3000000 } };
    // The carriers come in time order and span exactly their objects: 1000000 + 1000000 = 2000000
    // and 2500000 + 500000 = 3000000. Their clip type tells which kind of object they carry.
    for (int index = 0; index < 2; ++index) {
        const auto* carrier = qobject_cast<CTNVideoClip*>(rebuilt->getClipByIndex(index));
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(carrier->getClipType(), carriers[index].kind);
        EXPECT_EQ(carrier->getInPoint(), carriers[index].inPoint);
        EXPECT_EQ(carrier->getOutPoint(), carriers[index].outPoint);
    }
    // Objects wrapped by a rebuild need clip affinity off just like those added through the
    // wrapper.
    EXPECT_FALSE(rebuilt->getFirstSticker()->isClipAffinityEnabled());
}

} // namespace

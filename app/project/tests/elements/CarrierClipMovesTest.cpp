// A transparent clip that carries a track's sticker, caption or compound caption takes it along
// when it moves to another track: the object comes to the clip's new in point with all its
// settings, its fill of the frame among them, and leaves the track it was on.
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamWriter.h"
#include "TNItemWrappers.h"
#include "TNTimelineItemElements.h"
#include "TimelineItemsTest.h"

namespace {

constexpr std::int64_t kLength = 1000000;
// Far enough along to come after the media clip of mediaTrack(), as the test looks for the moved
// clip at index 1.
constexpr std::int64_t kMovedTo = 3000000;

// The track's three object lists as the document writes them.
QString objectsOf(const CTNVideoTrack& track)
{
    // The inner block ends the writer before its text is read. A track without objects has to give
    // an empty text, which equals QString(); the tests use that to show that nothing came along.
    CVxString written;
    {
        CVxXmlStreamWriter writer(&written);
        writeTrackCaptions(writer, track);
        writeTrackCompoundCaptions(writer, track);
        writeTrackStickers(writer, track);
    }
    return written.toQString();
}

// The tests build a source track with carrierTrack(), move a clip off it and compare the
// objectsOf() texts from before and after. Both helpers return null when a step fails, so a test
// has to check the tracks before it uses them.
class CarrierClipMovesTest : public TimelineItemsTest {
protected:
    // A track with one clip of media, where the moves go.
    CTNVideoTrack* mediaTrack()
    {
        CTNVideoTrack* track = main->appendVideoTrack();
        return track && track->appendClip(clipPath()) ? track : nullptr;
    }
    // A track whose one transparent clip carries an object of the kind, made with its settings.
    CTNVideoTrack* carrierTrack(int kind)
    {
        CTNVideoTrack* track = main->appendVideoTrack();
        auto* carrier = track ? qobject_cast<CTNVideoClip*>(
                            track->appendClip(CTNEngineManager::getDefaultTransparentImagePath(), 0, kLength))
                              : nullptr;
        if (!carrier)
            return nullptr;
        // The type says which kind of object the clip carries. Clip and object both run from 0 to
        // kLength, so the object covers the clip's in point.
        carrier->setClipType(kind);
        if (kind == CTNVideoTrack::kCarriedSticker) {
            CTNTrackSticker* sticker
                = track->addAnimatedSticker(0, kLength, QString::fromLatin1(kTestStickerId), false, QString(), false);
            if (!sticker)
                return nullptr;
            sticker->setScale(0.75f);
            sticker->setRotationZ(-12.5f);
            sticker->setVerticalFlip(true);
            CVxProjTrackAnimatedSticker* sdkSticker = sdkOf(*sticker);
            // The fill is set on the SDK effect behind the wrapper, so the scale that depends on
            // it has to be worked out by a call of its own, after the new value is in. The caption
            // below does the same.
            sdkSticker->stickerEffect()->setMenuParam("Fill Mode", CVxString::fromLatin1("Letter Box"));
            sdkSticker->updateFillScaleFactor(sdkSticker->videoResolution());
        } else if (kind == CTNVideoTrack::kCarriedCaption) {
            CTNTrackCaption* caption = track->addModularCaption(QStringLiteral("Carried"), 0, kLength);
            if (!caption)
                return nullptr;
            caption->setRotationZ(30.0f);
            caption->setOpacity(0.25f);
            sdkOf(*caption)->captionEffect()->setMenuParam("Fill Mode", CVxString::fromLatin1("Stretch"));
            sdkOf(*caption)->recomputeScaleFactor();
            caption->setFontSize(64.0f);
        } else {
            CTNTrackCompoundCaption* compound
                = track->addCompoundCaption(0, kLength, QString::fromLatin1(kTestCompoundCaptionId));
            // A refused item text gives null as well, so a test stops at its ASSERT instead of
            // going on with a setting missing.
            if (!compound || !compound->setItemText(1, QStringLiteral("Carried title")))
                return nullptr;
            compound->displayName = QStringLiteral("Shown");
            compound->setOpacity(0.5f);
        }
        return track;
    }
};

constexpr int kCarriedKinds[]
    = { CTNVideoTrack::kCarriedSticker, CTNVideoTrack::kCarriedCaption, CTNVideoTrack::kCarriedCompoundCaption };

TEST_F(CarrierClipMovesTest, AMovedCarrierClipTakesItsObjectToItsNewPlace)
{
    for (const int kind : kCarriedKinds) {
        SCOPED_TRACE(kind);
        CTNVideoTrack* target = mediaTrack();
        CTNVideoTrack* source = carrierTrack(kind);
        ASSERT_TRUE(target && source);
        const QString before = objectsOf(*source);
        // Without an in point written as 0, the replace() below would find nothing to change.
        ASSERT_TRUE(before.contains(QLatin1String("inPoint=\"0\"")));
        EXPECT_EQ(before.contains(QLatin1String("fillMode=")), kind != CTNVideoTrack::kCarriedCompoundCaption);
        const int tracks = main->getVideoTrackCount();

        ASSERT_TRUE(main->moveClipToTrackPosition(source, 0, target, kMovedTo, false, true, true));
        // The carrier was the only clip of the source track, so the track goes with it and source
        // must not be used any more. That is why its objects were kept as text.
        EXPECT_EQ(main->getVideoTrackCount(), tracks - 1) << "the emptied source track went";
        ASSERT_EQ(target->getClipCount(), 2);
        EXPECT_EQ(target->getClipByIndex(1)->getInPoint(), kMovedTo);
        // Only the in point may differ, 0 becoming 3000000; the rest of the text, with rotation,
        // opacity and fill, has to match letter for letter.
        EXPECT_EQ(objectsOf(*target),
            QString(before).replace(QLatin1String("inPoint=\"0\""), QStringLiteral("inPoint=\"%1\"").arg(kMovedTo)));
        ASSERT_TRUE(main->removeVideoTrack(target->getTrackIndex()));
    }
}

TEST_F(CarrierClipMovesTest, AMediaClipTakesNothingAndAnObjectOffTheInPointStays)
{
    CTNVideoTrack* target = main->appendVideoTrack();
    ASSERT_NE(target, nullptr);
    CTNVideoTrack* source = carrierTrack(CTNVideoTrack::kCarriedSticker);
    ASSERT_NE(source, nullptr);
    // A second carrier whose sticker starts after its in point: nothing covers that point.
    auto* late = qobject_cast<CTNVideoClip*>(
        source->appendClip(CTNEngineManager::getDefaultTransparentImagePath(), 0, kLength));
    ASSERT_NE(late, nullptr);
    late->setClipType(CTNVideoTrack::kCarriedSticker);
    // This sticker runs from 1500000 to 1700000 on a carrier that starts at 1000000, just where
    // the first sticker ends.
    ASSERT_NE(source->addAnimatedSticker(
                  kLength + 500000, 200000, QString::fromLatin1(kTestStickerId), false, QString(), false),
        nullptr);
    ASSERT_NE(source->appendClip(clipPath()), nullptr);
    const QString before = objectsOf(*source);

    // The media clip at index 2 goes first, since taking clip 1 away would shift it. The first
    // carrier stays, so the source track isn't emptied and can still be read below.
    ASSERT_TRUE(main->moveClipToTrackPosition(source, 2, target, kMovedTo, false, true, true));
    ASSERT_TRUE(main->moveClipToTrackPosition(source, 1, target, 0, false, true, true));
    EXPECT_EQ(objectsOf(*source), before);
    EXPECT_EQ(objectsOf(*target), QString());
}

TEST_F(CarrierClipMovesTest, AMoveWhoseOldClipStaysLeavesTheObjectOnItsCarrier)
{
    for (const int kind : kCarriedKinds) {
        SCOPED_TRACE(kind);
        CTNVideoTrack* target = mediaTrack();
        CTNVideoTrack* source = carrierTrack(kind);
        ASSERT_TRUE(target && source);
        // The SDK refuses to take a theme's trailer off its track.
        auto* carrier = static_cast<CVxProjVideoClip*>(source->getClipByIndex(0)->getVxsProjClip());
        ASSERT_NE(carrier, nullptr);
        carrier->setThemeRole(2);
        const QString before = objectsOf(*source);

        // The move fails only when the old clip won't go, so the new one has to be taken off the
        // target again and the object must not have left yet.
        EXPECT_FALSE(main->moveClipToTrackPosition(source, 0, target, kMovedTo, false, true, true));
        EXPECT_EQ(target->getClipCount(), 1) << "the new clip went again";
        EXPECT_EQ(objectsOf(*source), before);
        EXPECT_EQ(objectsOf(*target), QString());
        // The role is taken back before the track is removed with its clip. Each index is asked
        // for at its own removal, as the first one can shift the other track.
        carrier->setThemeRole(0);
        ASSERT_TRUE(main->removeVideoTrack(source->getTrackIndex()));
        ASSERT_TRUE(main->removeVideoTrack(target->getTrackIndex()));
    }
}

} // namespace

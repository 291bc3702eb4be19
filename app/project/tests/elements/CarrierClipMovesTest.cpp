// A transparent clip that carries a track's sticker, caption or compound caption takes it along
// when it moves to another track: the object comes to the clip's new in point with all its
// settings and leaves the track it was on.
#include "CTNTrackCaption.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "CVxXmlStreamWriter.h"
#include "TNTimelineItemElements.h"
#include "TimelineItemsTest.h"

namespace {

constexpr std::int64_t kLength = 1000000;
constexpr std::int64_t kMovedTo = 3000000;

// The track's three object lists as the document writes them.
QString objectsOf(const CTNVideoTrack& track)
{
    CVxString written;
    {
        CVxXmlStreamWriter writer(&written);
        writeTrackCaptions(writer, track);
        writeTrackCompoundCaptions(writer, track);
        writeTrackStickers(writer, track);
    }
    return written.toQString();
}

class CarrierClipMovesTest : public TimelineItemsTest {
protected:
    CVxProjVideoTrack* sdkTrackOf(const CTNVideoTrack& track) const
    {
        CVxRefPtr<CVxProjTimeline> sdk;
        main->getVxsTimeline(&sdk);
        return sdk->getVideoTrackByIndex(std::uint32_t(track.getTrackIndex()));
    }
    // A track whose one transparent clip carries an object of the kind, made with its settings.
    CTNVideoTrack* carrierTrack(int kind)
    {
        CTNVideoTrack* track = main->appendVideoTrack();
        auto* carrier = track ? qobject_cast<CTNVideoClip*>(track->appendClip(
                                    CTNEngineManager::getDefaultTransparentImagePath(), 0, kLength))
                              : nullptr;
        if (!carrier)
            return nullptr;
        carrier->setClipType(kind);
        CVxProjVideoTrack* sdk = sdkTrackOf(*track);
        if (kind == 1) {
            CVxRefPtr<CVxProjTrackAnimatedSticker> sticker;
            if (!sdk->addAnimatedSticker(
                    0, kLength, CVxString::fromLatin1(kTestStickerId), false, false, CVxString(), &sticker))
                return nullptr;
            sticker->setScale(0.75f);
            sticker->setRotationZ(-12.5f);
            sticker->setVerticalFlip(true);
        } else if (kind == CTNVideoTrack::kCarriedCaption) {
            CTNTrackCaption* caption = track->addModularCaption(QStringLiteral("Carried"), 0, kLength);
            if (!caption)
                return nullptr;
            caption->setRotationZ(30.0f);
            caption->setOpacity(0.25f);
            caption->setFontSize(64.0f);
        } else {
            CVxRefPtr<CVxProjTrackCompoundCaption> compound;
            if (!sdk->addCompoundCaption(0, kLength, CVxString::fromLatin1(kTestCompoundCaptionId), &compound)
                || !compound->setItemText(1, CVxString::fromLatin1("Carried title")))
                return nullptr;
            compound->setOpacity(0.5f);
        }
        return track;
    }
};

TEST_F(CarrierClipMovesTest, AMovedCarrierClipTakesItsObjectToItsNewPlace)
{
    for (const int kind : { 1, CTNVideoTrack::kCarriedCaption, 5 }) {
        SCOPED_TRACE(kind);
        CTNVideoTrack* target = main->appendVideoTrack();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->appendClip(clipPath()), nullptr);
        CTNVideoTrack* source = carrierTrack(kind);
        ASSERT_NE(source, nullptr);
        const QString before = objectsOf(*source);
        ASSERT_TRUE(before.contains(QLatin1String("inPoint=\"0\"")));
        const int tracks = main->getVideoTrackCount();

        ASSERT_TRUE(main->moveClipToTrackPosition(source, 0, target, kMovedTo, false, true, true));
        EXPECT_EQ(main->getVideoTrackCount(), tracks - 1) << "the emptied source track went";
        ASSERT_EQ(target->getClipCount(), 2);
        EXPECT_EQ(target->getClipByIndex(1)->getInPoint(), kMovedTo);
        EXPECT_EQ(objectsOf(*target),
            QString(before).replace(QLatin1String("inPoint=\"0\""), QStringLiteral("inPoint=\"%1\"").arg(kMovedTo)));
        ASSERT_TRUE(main->removeVideoTrack(target->getTrackIndex()));
    }
}

TEST_F(CarrierClipMovesTest, AMediaClipTakesNothingAndAnObjectOffTheInPointStays)
{
    CTNVideoTrack* target = main->appendVideoTrack();
    ASSERT_NE(target, nullptr);
    CTNVideoTrack* source = carrierTrack(1);
    ASSERT_NE(source, nullptr);
    // A second carrier whose sticker starts after its in point: nothing covers that point.
    auto* late = qobject_cast<CTNVideoClip*>(
        source->appendClip(CTNEngineManager::getDefaultTransparentImagePath(), 0, kLength));
    ASSERT_NE(late, nullptr);
    late->setClipType(1);
    ASSERT_TRUE(sdkTrackOf(*source)->addAnimatedSticker(kLength + 500000, 200000,
        CVxString::fromLatin1(kTestStickerId), false, false, CVxString(), nullptr));
    ASSERT_NE(source->appendClip(clipPath()), nullptr);
    const QString before = objectsOf(*source);

    ASSERT_TRUE(main->moveClipToTrackPosition(source, 2, target, kMovedTo, false, true, true));
    ASSERT_TRUE(main->moveClipToTrackPosition(source, 1, target, 0, false, true, true));
    EXPECT_EQ(objectsOf(*source), before);
    EXPECT_EQ(objectsOf(*target), QString());
}

} // namespace

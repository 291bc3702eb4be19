// An older draft's captions, compound captions and stickers, kept on tracks of their own, taken
// up to the timeline: each comes with its look, its track's z value and index, the tracks go, and
// the rows are numbered by the track each object came from; a step that fails stops the upgrade
// with what was made so far.
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "CVxXmlStreamWriter.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNTimelineItemElements.h"
#include "TimelineItemsTest.h"

#include "CTNSDKCommonInterface.h"

#include <QDir>

namespace {

// Fills video tracks with captions, compound captions and stickers, runs
// changeTrackEffectToTimelineEffect on the main timeline and checks what stands there afterwards.
// appendTrackCarrying marks a track by the type of its clip and returns the SDK track, on which
// the first three tests place their objects; main and bridge() come from the base fixture. One
// test goes the opposite way, from a timeline caption back to a track caption, with
// switchCaptionStyle. The last saves and reopens the draft before the upgrade, which replaces
// main, so pointers into the earlier timeline must not be used after that.
class TrackObjectsUpgradeTest : public TimelineItemsTest {
protected:
    // A video track whose clip carries the kind (0 for a media clip); its SDK track.
    CVxProjVideoTrack* appendTrackCarrying(int kind)
    {
        CTNVideoTrack* track = main->appendVideoTrack();
        EXPECT_NE(track, nullptr);
        auto* carrier = track ? qobject_cast<CTNVideoClip*>(track->appendClip(clipPath())) : nullptr;
        EXPECT_NE(carrier, nullptr);
        // ASSERT macros return void and cannot stand in a function with a result, so a failure is
        // recorded by EXPECT and passed on as null, which callers check before use.
        if (!carrier)
            return nullptr;
        carrier->setClipType(kind);
        // The new track is the last one, so count - 1 finds it in the SDK timeline. The pointer is
        // raw and must not be used once the upgrade has removed the track.
        return sdkTimeline()->getVideoTrackByIndex(std::uint32_t(main->getVideoTrackCount() - 1));
    }
    CVxRefPtr<CVxProjTimeline> sdkTimeline() const
    {
        CVxRefPtr<CVxProjTimeline> sdk;
        main->getVxsTimeline(&sdk);
        return sdk;
    }
    QList<CTNTimelineCaption*> captions() const
    {
        QList<CTNTimelineCaption*> all;
        main->getAllCaptions(all);
        return all;
    }
};

TEST_F(TrackObjectsUpgradeTest, TrackObjectsComeToTheTimelineWithTheirLookTheirTracksZValueAndOneRowPerTrack)
{
    CVxProjVideoTrack* first = appendTrackCarrying(4);
    ASSERT_NE(first, nullptr);
    CVxRefPtr<CVxProjTrackCaption> one;
    ASSERT_TRUE(first->addModularCaption(CVxString::fromLatin1("One"), 0, 1000000, &one));
    one->setFontSize(60.0f);
    one->setTextColor(SVxColor { 1.0f, 0.0f, 0.5f, 1.0f });
    one->setRotationZ(20.0f);
    one->setDrawOutline(true);
    one->setOutlineWidth(3.0f);
    one->setOpacity(0.5f);
    one->setTextAlignment(2);
    one->setClipAffinityEnabled(true);
    CVxRefPtr<CVxProjTrackCompoundCaption> compound;
    ASSERT_TRUE(first->addCompoundCaption(200000, 700000, CVxString::fromLatin1(kTestCompoundCaptionId), &compound));
    // The text is changed after creation, so a compound caption merely made anew from its package
    // would fail the comparison.
    ASSERT_TRUE(compound->setItemText(1, CVxString::fromLatin1("Changed")));
    compound->setRotationZ(-10.0f);
    CVxRefPtr<CVxProjTrackAnimatedSticker> sticker;
    ASSERT_TRUE(first->addAnimatedSticker(
        100000, 600000, CVxString::fromLatin1(kTestStickerId), false, false, CVxString(), &sticker));
    sticker->setScale(0.5f);
    sticker->setHorizontalFlip(true);
    sticker->setVolumeGain(0.25f, 0.25f);
    CTNVideoTrack* ordinary = nullptr;
    // This media track stands between the two carriers at index 2: it must survive, and it makes
    // the carriers' indices 1 and 3 while their z values are 0 and 1.
    ASSERT_NE(appendTrackCarrying(0), nullptr);
    ordinary = main->getVideoTrackByIndex(2);
    CVxProjVideoTrack* second = appendTrackCarrying(4);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->addModularCaption(CVxString::fromLatin1("Two"), 1500000, 500000));
    // The effect is already on the timeline before the upgrade and must end up above the objects
    // that arrive.
    CTNTimelineFilter* fx = main->addBuiltinTimelineVideoFx(50000, 1000000, QStringLiteral("Box Blur"));
    ASSERT_NE(fx, nullptr);

    // Starts as the opposite of the expected answer, so the call has to set it; the failing test
    // does the same with true.
    bool changed = false;
    ASSERT_TRUE(bridge()->changeTrackEffectToTimelineEffect(main.data(), &changed));
    EXPECT_TRUE(changed);
    // Four tracks, 0 to 3, lose the carriers 1 and 3; the media track moves from index 2 to 1 and
    // is still the same object.
    ASSERT_EQ(main->getVideoTrackCount(), 2);
    EXPECT_EQ(main->getVideoTrackByIndex(1), ordinary);

    const QList<CTNTimelineCaption*> made = captions();
    ASSERT_EQ(made.size(), 2);
    // Told apart by text, so the test does not depend on the order in which the captions are
    // listed.
    CTNTimelineCaption* madeOne = made[0]->getText() == QLatin1String("One") ? made[0] : made[1];
    CTNTimelineCaption* madeTwo = madeOne == made[0] ? made[1] : made[0];
    EXPECT_EQ(madeOne->getInPoint(), 0);
    EXPECT_EQ(madeOne->getDuration(), 1000000);
    EXPECT_TRUE(madeOne->isModular());
    EXPECT_FLOAT_EQ(madeOne->getRotationZ(), 20.0f);
    EXPECT_TRUE(madeOne->isDrawOutline());
    EXPECT_FLOAT_EQ(madeOne->getOutlineWidth(), 3.0f);
    EXPECT_FLOAT_EQ(madeOne->getOpacity(), 0.5f);
    EXPECT_EQ(madeOne->getTextAlignment(), 2);
    EXPECT_TRUE(madeOne->isClipAffinityEnabled());
    CVxRefPtr<CVxProjTimelineCaption> sdkOne;
    madeOne->getVxsCaption(&sdkOne);
    ASSERT_TRUE(sdkOne);
    EXPECT_FLOAT_EQ(sdkOne->getFontSize(), 60.0f);
    EXPECT_EQ(madeOne->getTextColor(), (SVxColor { 1.0f, 0.0f, 0.5f, 1.0f }));
    QList<CTNTimelineCompoundCaption*> compounds;
    main->getAllCompoundCaptions(compounds);
    ASSERT_EQ(compounds.size(), 1);
    EXPECT_EQ(compounds[0]->getItemText(1), QStringLiteral("Changed"));
    EXPECT_FLOAT_EQ(compounds[0]->getRotationZ(), -10.0f);
    EXPECT_EQ(compounds[0]->getInPoint(), 200000);
    QList<CTNTimelineSticker*> stickers;
    main->getAllAnimatedStickers(stickers);
    ASSERT_EQ(stickers.size(), 1);
    EXPECT_FLOAT_EQ(stickers[0]->getScale(), 0.5f);
    EXPECT_TRUE(stickers[0]->isHorizontalFlip());
    EXPECT_FLOAT_EQ(stickers[0]->getVolume(), 0.25f);

    // The first track's objects at z 0, the second's at 1, the effect above them.
    EXPECT_EQ(madeOne->getZValue(), 0);
    EXPECT_EQ(compounds[0]->getZValue(), 0);
    EXPECT_EQ(stickers[0]->getZValue(), 0);
    EXPECT_EQ(madeTwo->getZValue(), 1);
    // Each track with objects takes one z value, 0 and 1, and the effect is raised to the next, 2.
    EXPECT_EQ(fx->getZValue(), 2);
    // The property keeps the index the track had before the upgrade, with track 0 and the media
    // track counted, so the numbers have a gap where the z values do not.
    EXPECT_EQ(madeOne->property("track-index").toInt(), 1);
    EXPECT_EQ(madeTwo->property("track-index").toInt(), 3);
    // Rows by the latest in point of each track: the second track's caption on top.
    EXPECT_EQ(madeTwo->uiIndex, 1);
    // The first track's latest in point is the compound caption's 200000 against 1500000 on the
    // second, so its three objects share row 2; the effect and the media track follow in rows 3
    // and 4.
    EXPECT_EQ(madeOne->uiIndex, 2);
    EXPECT_EQ(compounds[0]->uiIndex, 2);
    EXPECT_EQ(stickers[0]->uiIndex, 2);
    EXPECT_EQ(fx->getUiIndex(), 3);
    EXPECT_EQ(ordinary->getUiIndex(), 4);
}

TEST_F(TrackObjectsUpgradeTest, APlainCaptionWithoutStyleStopsTheUpgradeWithWhatWasMadeAndEveryTrackKept)
{
    CVxProjVideoTrack* track = appendTrackCarrying(2);
    ASSERT_NE(track, nullptr);
    // This caption comes first and can be taken up, so the failure of the next one strikes when
    // something has already been made.
    ASSERT_TRUE(track->addModularCaption(CVxString::fromLatin1("Made"), 0, 400000));
    ASSERT_TRUE(track->addCaption(CVxString::fromLatin1("Unstyled"), 500000, 400000, false, CVxString()));
    bool changed = true;
    EXPECT_FALSE(bridge()->changeTrackEffectToTimelineEffect(main.data(), &changed));
    // After a failure the flag is false although the timeline has gained a caption, so it cannot
    // be read as nothing having happened.
    EXPECT_FALSE(changed);
    EXPECT_EQ(main->getVideoTrackCount(), 2);
    const QList<CTNTimelineCaption*> made = captions();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->getText(), QStringLiteral("Made"));
}

TEST_F(TrackObjectsUpgradeTest, ACaptionsLookGoesBackToItsTrackFormWithTheFontItsFamilyNames)
{
    CVxProjVideoTrack* track = appendTrackCarrying(4);
    ASSERT_NE(track, nullptr);
    CVxRefPtr<CVxProjTrackCaption> trackCaption;
    ASSERT_TRUE(track->addModularCaption(CVxString::fromLatin1("Track"), 0, 400000, &trackCaption));
    const CVxString trackFont = trackCaption->getFontFilePath();
    CTNTimelineCaption* caption = main->addModularCaption(QStringLiteral("Timeline"), 0, 400000);
    ASSERT_NE(caption, nullptr);
    CVxRefPtr<CVxProjTimelineCaption> timelineCaption;
    caption->getVxsCaption(&timelineCaption);
    timelineCaption->setFontFamily(CVxString::fromLatin1("Unlisted Sans"));
    timelineCaption->setItalic(true);

    // With false as the last argument the look goes from the timeline caption to the track
    // caption, and the text goes with it.
    EXPECT_TRUE(bridge()->switchCaptionStyle(trackCaption.get(), timelineCaption.get(), false));
    EXPECT_EQ(trackCaption->getText().toQString(), QStringLiteral("Timeline"));
    EXPECT_TRUE(trackCaption->isItalic());
    EXPECT_EQ(trackCaption->getFontFilePath(), trackFont) << "a family without a file leaves the font";

    const QString listed = media.tone;
    bridge()->setFontFiles({ { QStringLiteral("Unlisted Sans"), listed } });
    EXPECT_TRUE(bridge()->switchCaptionStyle(trackCaption.get(), timelineCaption.get(), false));
    EXPECT_EQ(trackCaption->getFontFilePath().toQString(), listed);

    // Null objects give false in either direction.
    EXPECT_FALSE(bridge()->switchCaptionStyle(nullptr, timelineCaption.get(), true));
    EXPECT_FALSE(bridge()->switchCompoundCaptionStyle(nullptr, nullptr, true));
    EXPECT_FALSE(bridge()->switchStickerStyle(nullptr, nullptr, false));
}

TEST_F(TrackObjectsUpgradeTest, AnOlderDraftsTrackObjectsComeBackFromTheDraftAndAreTakenUpWithTheirLook)
{
    // Drafts of earlier tests are cleared away, so the first entry of the index read below is the
    // one saved here.
    QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
    ASSERT_NE(appendTrackCarrying(CTNVideoTrack::kCarriedCaption), nullptr);
    CTNVideoTrack* track = main->getVideoTrackByIndex(1);
    CTNTrackCaption* caption = track->addModularCaption(QStringLiteral("Old <&> text"), 100000, 600000);
    ASSERT_NE(caption, nullptr);
    caption->setRotationZ(30.0f);
    caption->setOutlineWidth(5.0f);
    caption->setDrawOutline(true);
    caption->setOpacity(0.25f);
    // This own z value of the caption does not survive the upgrade, which gives it the value of
    // its track, 0.
    caption->setZValue(2.0f);
    caption->setClipAffinityEnabled(true);
    caption->setAttachment(QStringLiteral("kept"), QStringLiteral("yes"));
    CTNTrackCompoundCaption* compound
        = track->addCompoundCaption(300000, 400000, QString::fromLatin1(kTestCompoundCaptionId));
    ASSERT_NE(compound, nullptr);
    ASSERT_TRUE(compound->setItemText(0, QStringLiteral("Kept title")));
    compound->setRotationZ(7.0f);
    compound->setOpacity(0.5f);
    ASSERT_NE(appendTrackCarrying(1), nullptr);
    CTNTrackSticker* sticker = main->getVideoTrackByIndex(2)->addAnimatedSticker(
        200000, 500000, QString::fromLatin1(kTestStickerId), false, QString(), false);
    ASSERT_NE(sticker, nullptr);
    sticker->setScale(0.75f);
    sticker->setRotationZ(-12.0f);
    sticker->setVerticalFlip(true);
    sticker->setVolume(0.5f);
    sticker->setClipAffinityEnabled(true);
    // Writes a track's objects as XML, so that the state before saving and after opening can be
    // compared as one text, without a check for each attribute.
    const auto elementOf = [](const CTNVideoTrack& videoTrack) {
        CVxString written;
        {
            // The writer works on written; the block ends its life before the text is read.
            CVxXmlStreamWriter writer(&written);
            writeTrackCaptions(writer, videoTrack);
            writeTrackCompoundCaptions(writer, videoTrack);
            writeTrackStickers(writer, videoTrack);
        }
        return written.toQString();
    };
    const QString before = elementOf(*track);
    const QString stickersBefore = elementOf(*main->getVideoTrackByIndex(2));
    EXPECT_TRUE(stickersBefore.startsWith(QLatin1String("<trackStickers><sticker type=\"general\"")));
    EXPECT_TRUE(before.contains(QLatin1String("<trackCaptions><caption type=\"modular\"")));
    // Just the text before the closing trackCaptions tag is searched, so a colour in the compound
    // captions behind it does not count.
    EXPECT_FALSE(before.section(QLatin1String("</trackCaptions>"), 0, 0).contains(QLatin1String(" color=")))
        << "the style's colour is not written";
    EXPECT_FALSE(before.contains(QLatin1String("uiIndex")));
    EXPECT_TRUE(before.contains(QLatin1String("</trackCaptions><trackCompoundCaptions><compoundCaption")));

    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Older");
    save.timeline = main.data();
    save.footages = localFootages(media, false);
    save.audioFootages = localFootages(media, true);
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const STNDraftInfo entry = readDraftIndex(fileContent(draftIndexFile())).value(0);
    // The timeline is released before the engine is destroyed, and openDraft then builds a new one
    // from the files. The pointers track, caption, compound and sticker must not be used from here
    // on; the two texts are copies and stay valid.
    main.reset();
    CTNEngineManager::destroyInstance();
    QStringList footages;
    QStringList audioFootages;
    main = openDraft(*bridge(), entry, &footages, &audioFootages);
    ASSERT_TRUE(main);
    ASSERT_GE(main->getVideoTrackCount(), 2);
    const CTNVideoTrack* reopened = main->getVideoTrackByIndex(1);
    ASSERT_EQ(reopened->getCaptions().size(), 1);
    EXPECT_EQ(elementOf(*reopened), before);
    ASSERT_GE(main->getVideoTrackCount(), 3);
    EXPECT_EQ(elementOf(*main->getVideoTrackByIndex(2)), stickersBefore);

    bool changed = false;
    ASSERT_TRUE(bridge()->changeTrackEffectToTimelineEffect(main.data(), &changed));
    EXPECT_TRUE(changed);
    const QList<CTNTimelineCaption*> made = captions();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->getText(), QStringLiteral("Old <&> text"));
    EXPECT_EQ(made[0]->getInPoint(), 100000);
    EXPECT_FLOAT_EQ(made[0]->getRotationZ(), 30.0f);
    EXPECT_FLOAT_EQ(made[0]->getOutlineWidth(), 5.0f);
    EXPECT_FLOAT_EQ(made[0]->getOpacity(), 0.25f);
    EXPECT_TRUE(made[0]->isClipAffinityEnabled());
    EXPECT_EQ(made[0]->getZValue(), 0) << "the first track's objects";
    QList<CTNTimelineCompoundCaption*> madeCompounds;
    main->getAllCompoundCaptions(madeCompounds);
    ASSERT_EQ(madeCompounds.size(), 1);
    EXPECT_EQ(madeCompounds[0]->getInPoint(), 300000);
    EXPECT_EQ(madeCompounds[0]->getItemText(0), QStringLiteral("Kept title"));
    EXPECT_FLOAT_EQ(madeCompounds[0]->getRotationZ(), 7.0f);
    EXPECT_FLOAT_EQ(madeCompounds[0]->getOpacity(), 0.5f);
    EXPECT_EQ(madeCompounds[0]->getZValue(), 0);
    QList<CTNTimelineSticker*> madeStickers;
    main->getAllAnimatedStickers(madeStickers);
    ASSERT_EQ(madeStickers.size(), 1);
    EXPECT_EQ(madeStickers[0]->getInPoint(), 200000);
    EXPECT_FLOAT_EQ(madeStickers[0]->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(madeStickers[0]->getRotationZ(), -12.0f);
    EXPECT_FLOAT_EQ(madeStickers[0]->getVolume(), 0.5f);
    EXPECT_TRUE(madeStickers[0]->isClipAffinityEnabled());
    // The sticker's track is the second with objects, so z is 1 though its index was 2.
    EXPECT_EQ(madeStickers[0]->getZValue(), 1) << "the second track's objects";
    EXPECT_EQ(main->getVideoTrackCount(), 1) << "both tracks went";
}

} // namespace

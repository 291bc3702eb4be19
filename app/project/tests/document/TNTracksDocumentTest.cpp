// The tracks and clips of the project document: every element kind written, read into a new
// timeline and written again alike; the reading rules of the clip, positioner and transition
// elements; media that went away and came back.
#include "BridgeTesting.h"
#include "CTNAudioClipFilter.h"
#include "CTNAudioTrack.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTransition.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxProjClip.h"
#include "ModelTesting.h"
#include "TNDraftFiles.h"
#include "TNDraftOpen.h"
#include "TNEveryKindTimeline.h"
#include "TNProjectDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Takes tracks and clips through the whole cycle: a timeline is filled, saved with
// getTimelineXmlData(), read into a fresh timeline and often saved again for a comparison of the
// texts. Other tests feed hand-written clip elements to readProject() or, by way of a file, to
// openProjectFile(), and check what the reader made of doubtful values. agrees() compares the
// model's tracks with those of the SDK after a read. The main timeline already holds a base video
// track, so the first one a test appends has index 1, while audio tracks start at 0.
constexpr std::int64_t kRuler = 5000000;

class TNTracksDocumentTest : public BridgeTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests use the media and the
    // main timeline without checking them again.
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeTestMedia(folder.path(), clipPath(), &media));
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
    }
    // Timelines go back to the bridge before the base fixture's teardown, and the last reference
    // to the main one is dropped in between.
    void TearDown() override
    {
        for (const QSharedPointer<CTNTimeline>& timeline : made)
            bridge()->destroyVxsTimeline(timeline.data());
        made.clear();
        bridge()->destroyVxsTimeline(main.data());
        main.reset();
        BridgeTest::TearDown();
    }
    // A timeline of the main timeline's settings, without tracks.
    QSharedPointer<CTNTimeline> freshTimeline()
    {
        // Same size, rates and flags as the main timeline: a read into a given timeline changes
        // its size but not its rates, so other rates would make the second save differ from the
        // first.
        const QSharedPointer<CTNTimeline> timeline = bridge()->createTimeline(
            main->getVideoResolution(), main->getFrameRate(), main->getAudioResolution(), main->getFlags());
        made.append(timeline);
        return timeline;
    }
    // Stops at the first track that disagrees and adds its kind and index to the message. A
    // timeline without tracks passes.
    static ::testing::AssertionResult agrees(const CTNTimeline& timeline)
    {
        for (int index = 0; index < timeline.getVideoTrackCount(); ++index) {
            if (auto agree = agreesWithSdkTrack(*timeline.getVideoTrackByIndex(index)); !agree)
                return agree << " (video track " << index << ")";
        }
        for (int index = 0; index < timeline.getAudioTrackCount(); ++index) {
            if (auto agree = agreesWithSdkTrack(*timeline.getAudioTrackByIndex(index)); !agree)
                return agree << " (audio track " << index << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // The document with a single clip element in place of the first video track's clips.
    QByteArray documentWithClip(const QString& clip) const
    {
        // The empty first track takes the place of the base track, which the reader treats
        // specially, so the clip under test lands on track 1.
        return (QStringLiteral("<TNProject><timeline resWidth=\"1280\" resHeight=\"720\"><videoTracks>"
                               "<videoTrack uiIndex=\"-1\"/><videoTrack uiIndex=\"1\"><videos>")
            + clip + QStringLiteral("</videos></videoTrack></videoTracks></timeline></TNProject>"))
            .toUtf8();
    }
    // Null when the track is missing or its first clip is not a video clip; callers assert on it
    // before use.
    CTNVideoClip* firstClipOfTrack1(const CTNTimeline& timeline) const
    {
        const CTNVideoTrack* track = timeline.getVideoTrackByIndex(1);
        return track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(0)) : nullptr;
    }

    // Declared first and so destroyed last, after the timelines that play files from it.
    QTemporaryDir folder;
    STNTestMedia media;
    QSharedPointer<CTNTimeline> main;
    QList<QSharedPointer<CTNTimeline>> made;
};

TEST_F(TNTracksDocumentTest, EveryElementKindReadIntoANewTimelineWritesTheSameBytes)
{
    ASSERT_TRUE(fillEveryKind(*main, media));
    // The cloud entry goes at the end of the local footages. The second save has to list them in
    // the same order for the texts to match.
    const QString cloud = cloudFootageEntry();
    const QStringList footages = localFootages(media, false) << cloud;
    const QStringList audioFootages = localFootages(media, true);
    const QByteArray xml = bridge()->getTimelineXmlData(main.data(), kRuler, footages, audioFootages);
    // Guards the round trip against proving nothing: were an element kind no longer filled or
    // written, both saves would lack it and still be equal.
    for (const char* part :
        { "<videoTracks>", "<audioTracks>", "<positioner type=\"advanced\"", "defName=\"Fast Blur\"",
            "bgMode=\"color\"", "bgMode=\"blur\"", "bgImageName=\"bk1.jpg\"", "<rawVideoFxs>", "<audioFxs>",
            "<volumeFx>", "defName=\"Fade\"", "defName=\"Audio Fading\"", "motionMode=\"zoomIn\"", "<thumbnailItem",
            "<waveInfo leftChannelUrl=\"\" rightChannelUrl=", "resourceId=\"8723\"", "trackName=\"main\"" })
        EXPECT_TRUE(xml.contains(part)) << part;
    // Saving must leave the model as it was. A getter that makes the effect on demand would add
    // one to this clip merely by being asked.
    EXPECT_EQ(main->getVideoTrackByIndex(1)->getClipByIndex(1)->getVxsProjClip()->findAudioVolumeFx(), nullptr)
        << "the save made a volume effect";

    // What reading brings back of a cloud footage is in the resource cache alone.
    CTNHttpGetEffectManager::getInstance()->setResourceInfo(cloudPublicPath(), SResourceInfo());
    const QSharedPointer<CTNTimeline> fresh = freshTimeline();
    ASSERT_TRUE(fresh);
    QStringList readFootages;
    QStringList readAudioFootages;
    ASSERT_EQ(bridge()->readProject(xml, fresh, &readFootages, &readAudioFootages), fresh);
    // The list read back holds the local files alone; the cloud footage is found in the resource
    // cache checked next.
    EXPECT_EQ(readFootages, localFootages(media, false));
    EXPECT_EQ(readAudioFootages, audioFootages);
    const SResourceInfo resource = CTNHttpGetEffectManager::getInstance()->getCachedResourceInfo(cloudPublicPath());
    EXPECT_EQ(resource.id, QStringLiteral("8723"));
    EXPECT_EQ(resource.thumbnails.size(), 2);
    EXPECT_EQ(resource.thumbnailInterval, 500);
    EXPECT_EQ(resource.filePath, QStringLiteral("/downloads/moving.mp4"));
    EXPECT_TRUE(agrees(*fresh));
    EXPECT_EQ(fresh->getMaxOutPointExceptBackgroundTrack(), main->getMaxOutPointExceptBackgroundTrack());

    // The media page lists its cloud footages again from the cache.
    const QByteArray again
        = bridge()->getTimelineXmlData(fresh.data(), kRuler, readFootages << cloud, readAudioFootages);
    EXPECT_EQ(QString::fromUtf8(again), QString::fromUtf8(xml));
}

TEST_F(TNTracksDocumentTest, ReadingTakesOnlyWhatItCanTrust)
{
    const QString path = media.video;
    // The clip text has %1 for the media path, and check looks at the one clip that was read from
    // it.
    struct SCase {
        const char* name;
        QString clip;
        std::function<void(CTNVideoClip&)> check;
    };
    const auto positioner = [](CTNVideoClip& clip) { return clip.getPropertyVideoFx(); };
    const std::vector<SCase> cases {
        { "a background outside its folder is none",
            QStringLiteral(
                "<video path=\"%1\"><positioner bgMode=\"image\" bgImageName=\"../../etc/passwd\"/></video>"),
            [&](CTNVideoClip& clip) {
                // The name climbs out of the folder, so the image stays empty, yet the mode still
                // becomes 2, the value for "image". A refused name does not undo the attribute
                // beside it.
                EXPECT_EQ(positioner(clip)->getStringVal("Background Image"), QString());
                EXPECT_EQ(positioner(clip)->getIntVal("Background Mode"), 2);
            } },
        { "a background in its folder is found there",
            QStringLiteral("<video path=\"%1\"><positioner bgMode=\"image\" bgImageName=\"bk1.jpg\"/></video>"),
            [&](CTNVideoClip& clip) {
                // The document stores a bare file name, which the reader completes with this
                // computer's data folder.
                EXPECT_EQ(positioner(clip)->getStringVal("Background Image"),
                    CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/bk1.jpg"));
            } },
        { "a missing background takes the downloaded one, else none",
            QStringLiteral("<video path=\"%1\"><positioner bgMode=\"image\" bgImageName=\"bk7.jpg\"/></video>"),
            [&](CTNVideoClip& clip) {
                // The file is not in the background folder, so the path registered for it before
                // the loop is used instead.
                EXPECT_EQ(positioner(clip)->getStringVal("Background Image"), QStringLiteral("/downloads/bk7.jpg"));
            } },
        { "a package id that names a path is not taken",
            QStringLiteral("<video path=\"%1\"><positioner packageId=\"../x\" package2Id=\"OUT-1\"/></video>"),
            [&](CTNVideoClip& clip) {
                // The two ids are judged separately: "../x" is refused while "OUT-1" in the same
                // element is taken.
                EXPECT_EQ(positioner(clip)->getStringVal("Package Id"), QString());
                EXPECT_EQ(positioner(clip)->getStringVal("Package2 Id"), QStringLiteral("OUT-1"));
            } },
        { "a colour of three parts and an unknown mode change nothing",
            QStringLiteral(
                "<video path=\"%1\"><positioner bgMode=\"Color\" bgColor=\"1,0,0\" bgBlurRadius=\"7\"/></video>"),
            [&](CTNVideoClip& clip) {
                // "Color" with a capital is not the mode "color", and three numbers do not make a
                // colour, so the mode stays 0. The radius 7 in the same element is still applied.
                EXPECT_EQ(positioner(clip)->getIntVal("Background Mode"), 0);
                EXPECT_EQ(positioner(clip)->getFloatVal("Background Blur Radius"), 7.0);
                EXPECT_TRUE(clip.isDisableAmbiguousCrop());
            } },
        { "the flags only the document keeps come back",
            QStringLiteral("<video path=\"%1\" blankClip=\"true\" splitAudio=\"true\" rawVideoFx=\"false\" "
                           "extraRotation=\"45\" blendingMode=\"Screen\"/>"),
            [&](CTNVideoClip& clip) {
                EXPECT_TRUE(clip.isBlankClip());
                EXPECT_TRUE(clip.isSplitAudio());
                EXPECT_FALSE(clip.isRawVideoFx());
                // The name "Screen", written with a capital, gives blending mode 0.
                EXPECT_EQ(clip.getBlendingMode(), 0);
            } },
    };
    // Maps the place where bk7.jpg would lie to its downloaded copy. It has to be registered
    // before the reads, as the positioner is resolved during them.
    bridge()->setBackgroundImagePath(CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/bk7.jpg"),
        QStringLiteral("/downloads/bk7.jpg"));
    for (const SCase& one : cases) {
        SCOPED_TRACE(one.name);
        // A new timeline for each case, so nothing a former case set can satisfy the next.
        const QSharedPointer<CTNTimeline> fresh = freshTimeline();
        ASSERT_EQ(bridge()->readProject(documentWithClip(one.clip.arg(path)), fresh, nullptr, nullptr), fresh);
        CTNVideoClip* clip = firstClipOfTrack1(*fresh);
        ASSERT_NE(clip, nullptr);
        one.check(*clip);
    }
}

TEST_F(TNTracksDocumentTest, MediaMovedAwayReopenAsPlaceholdersAndComeBackWhenTheyReturn)
{
    QTemporaryDir away;
    const QString video = folder.filePath(QStringLiteral("lost.mp4"));
    const QString tone = folder.filePath(QStringLiteral("lost.m4a"));
    // Copies are moved instead of the shared media, which leaves the still image in place as a
    // clip that is not lost.
    ASSERT_TRUE(QFile::copy(media.video, video));
    ASSERT_TRUE(QFile::copy(media.tone, tone));
    CTNVideoTrack* videoTrack = main->appendVideoTrack();
    CTNAudioTrack* audioTrack = main->appendAudioTrack();
    ASSERT_TRUE(videoTrack && audioTrack);
    videoTrack->setUiIndex(1);
    audioTrack->setUiIndex(2);
    ASSERT_TRUE(videoTrack->appendClip(video) && videoTrack->appendClip(media.still, 0, 1000000));
    ASSERT_TRUE(audioTrack->appendClip(tone, 0, 500000));
    const QByteArray saved = bridge()->getTimelineXmlData(main.data(), kRuler, {}, {});

    const QString movedVideo = away.filePath(QStringLiteral("lost.mp4"));
    const QString movedTone = away.filePath(QStringLiteral("lost.m4a"));
    ASSERT_TRUE(QFile::rename(video, movedVideo) && QFile::rename(tone, movedTone));
    const QSharedPointer<CTNTimeline> lost = freshTimeline();
    ASSERT_EQ(bridge()->readProject(saved, lost, nullptr, nullptr), lost);
    // Video index 1 is the appended track, after the base track; audio has no base track, so its
    // index is 0.
    const CTNClip* lostVideo = lost->getVideoTrackByIndex(1)->getClipByIndex(0);
    const CTNClip* lostTone = lost->getAudioTrackByIndex(0)->getClipByIndex(0);
    ASSERT_TRUE(lostVideo && lostTone);
    EXPECT_EQ(lostVideo->getFilePath(), CTNEngineManager::getDefaultMissingVideoPath());
    // The placeholder takes over the file path, and the attachment keeps the real one. A later
    // save and a later open both depend on it.
    EXPECT_EQ(lostVideo->getAttachment(QStringLiteral("oriPath")), video);
    EXPECT_EQ(lostTone->getFilePath(), CTNEngineManager::getDefaultMissingAudioPath());
    EXPECT_EQ(lostTone->getAttachment(QStringLiteral("oriPath")), tone);
    EXPECT_TRUE(agrees(*lost));

    // Saved while the media are away, the document still names them.
    const QByteArray savedAway = bridge()->getTimelineXmlData(lost.data(), kRuler, {}, {});
    // A save that wrote the placeholder's path would lose the user's file for good, even after it
    // returned.
    EXPECT_FALSE(savedAway.contains("default_missing"));
    // The closing "/>" matters: the video element has an oriPath too, but with more attributes
    // after it, so this matches just an element that ends with the path.
    EXPECT_TRUE(savedAway.contains("oriPath=\"" + video.toUtf8() + "\"/>")) << "the attachment is kept";

    ASSERT_TRUE(QFile::rename(movedVideo, video) && QFile::rename(movedTone, tone));
    const QSharedPointer<CTNTimeline> back = freshTimeline();
    ASSERT_EQ(bridge()->readProject(savedAway, back, nullptr, nullptr), back);
    const CTNClip* backVideo = back->getVideoTrackByIndex(1)->getClipByIndex(0);
    const CTNClip* backTone = back->getAudioTrackByIndex(0)->getClipByIndex(0);
    ASSERT_TRUE(backVideo && backTone);
    EXPECT_EQ(backVideo->getFilePath(), video);
    // Once the file is found the attachment is dropped, and the save below equals the first one:
    // the time away leaves no trace in the document.
    EXPECT_EQ(backVideo->getAttachment(QStringLiteral("oriPath")), QString());
    EXPECT_EQ(backTone->getFilePath(), tone);
    EXPECT_EQ(QString::fromUtf8(bridge()->getTimelineXmlData(back.data(), kRuler, {}, {})), QString::fromUtf8(saved));
}

// A damaged clip element opens mended, not dropped: a file that cannot be read plays as the
// placeholder with its effects kept, trims keep within the media, a speed out of range stays 1.
// Each mend is logged and marks the open as changed; a whole clip marks nothing.
TEST_F(TNTracksDocumentTest, DamagedClipsOpenMendedAndEachMendIsLoggedAndCounted)
{
    // The file exists but its content is no media, so this tests a failed open rather than a
    // missing path. The inner block closes the file, which puts its bytes on disk before anything
    // reads it.
    const QString unreadable = folder.filePath(QStringLiteral("unreadable.mp4"));
    {
        QFile file(unreadable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const QString blur = QStringLiteral("<videoFxs><videoFx type=\"builtin\" defName=\"Fast Blur\"/></videoFxs>");
    // The length of the test video, to which trims beyond its end are brought back.
    const std::int64_t length = 400000;
    struct SCase {
        const char* name;
        QString clip;
        bool changed;
        std::function<void(const CTNVideoClip&)> check;
    };
    // The numbers are captured by value, because the returned check outlives this call.
    const auto trims = [](std::int64_t in, std::int64_t out) {
        return [in, out](const CTNVideoClip& clip) {
            EXPECT_EQ(clip.getTrimIn(), in);
            EXPECT_EQ(clip.getTrimOut(), out);
        };
    };
    // At speed 1 the 200000 between the trims gives an out point of 200000; another speed would
    // move it.
    const auto speedOne = [](const CTNVideoClip& clip) {
        EXPECT_EQ(clip.getVxsProjClip()->getSpeed(), 1.0);
        EXPECT_EQ(clip.getVxsProjClip()->getOutPoint(), 200000);
    };
    // A trim out past the end is cut to the length and the trim in stays: 100000 to 400000. A trim
    // in that is negative, past the end or behind the trim out voids the pair, and the whole media
    // from 0 to 400000 is used, even where the other value was usable.
    const std::vector<SCase> cases {
        { "a whole clip", QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"100000\" trimOut=\"300000\" speed=\"2\"/>"),
            false,
            [](const CTNVideoClip& clip) {
                // Speed 2 halves the 200000 between the trims, so the clip ends at 100000.
                EXPECT_EQ(clip.getVxsProjClip()->getSpeed(), 2.0);
                EXPECT_EQ(clip.getVxsProjClip()->getOutPoint(), 100000);
            } },
        // Named with the missing files as the draft opens, not as a change of the read.
        { "a file that cannot be read",
            QStringLiteral(
                "<video path=\"@UNREADABLE@\" avfileType=\"0\" trimIn=\"0\" trimOut=\"300000\">@BLUR@</video>"),
            false,
            [&](const CTNVideoClip& clip) {
                EXPECT_EQ(clip.getFilePath(), CTNEngineManager::getDefaultMissingVideoPath());
                EXPECT_EQ(clip.getAttachment(QStringLiteral("oriPath")), unreadable);
                // The effect has to survive on the placeholder, or saving the opened draft would
                // lose it.
                EXPECT_EQ(clip.getFxCount(), 1);
                EXPECT_EQ(clip.getTrimOut(), 300000) << "a placeholder keeps the trims of the file";
            } },
        { "a trim out past the media's end",
            QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"100000\" trimOut=\"90000000000\"/>"), true,
            trims(100000, length) },
        { "a trim in past the media's end",
            QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"500000\" trimOut=\"900000\"/>"), true, trims(0, length) },
        { "a negative trim in", QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"-5\" trimOut=\"200000\"/>"), true,
            trims(0, length) },
        { "trims the wrong way round", QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"300000\" trimOut=\"100000\"/>"),
            true, trims(0, length) },
        { "speed 0", QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"0\" trimOut=\"200000\" speed=\"0\"/>"), true,
            speedOne },
        { "speed 1000", QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"0\" trimOut=\"200000\" speed=\"1000\"/>"),
            true, speedOne },
        { "a speed that is no number",
            QStringLiteral("<video path=\"@VIDEO@\" trimIn=\"0\" trimOut=\"200000\" speed=\"fast\"/>"), true,
            speedOne },
    };
    const QString path = folder.filePath(QStringLiteral("project.xml"));
    for (const SCase& one : cases) {
        SCOPED_TRACE(one.name);
        // The log is checked for the presence and the absence of a message, so lines of the former
        // case must be gone.
        log.clear();
        // replace() edits its string in place, so it works on a copy of the constant case.
        ASSERT_TRUE(writeDraftFile(path,
            documentWithClip(QString(one.clip)
                                 .replace(QStringLiteral("@VIDEO@"), media.video)
                                 .replace(QStringLiteral("@UNREADABLE@"), unreadable)
                                 .replace(QStringLiteral("@BLUR@"), blur))));
        // Starts at the opposite of the expected value, which proves that openProjectFile() sets
        // it in both directions.
        bool changed = !one.changed;
        const QSharedPointer<CTNTimeline> opened = openProjectFile(*bridge(), path, nullptr, nullptr, &changed);
        ASSERT_TRUE(opened);
        // A mended clip does not count as a draft read in part; the two states are reported
        // separately.
        EXPECT_FALSE(bridge()->isDraftReadInPart());
        EXPECT_EQ(changed, one.changed);
        EXPECT_EQ(log.contains("read with a change"), one.changed);
        const CTNVideoClip* clip = firstClipOfTrack1(*opened);
        ASSERT_NE(clip, nullptr);
        one.check(*clip);
        EXPECT_TRUE(agrees(*opened));
    }

    // A clip the track cannot hold is left out, and that is said too.
    log.clear();
    // The clip at -400000 would start before the timeline and cannot be placed. The one at 400000
    // stays where it was and does not move up into the gap.
    ASSERT_TRUE(writeDraftFile(path,
        documentWithClip(QStringLiteral("<video path=\"@VIDEO@\" inPoint=\"-400000\"/>"
                                        "<video path=\"@VIDEO@\" inPoint=\"400000\"/>")
                             .replace(QStringLiteral("@VIDEO@"), media.video))));
    bool changed = false;
    const QSharedPointer<CTNTimeline> opened = openProjectFile(*bridge(), path, nullptr, nullptr, &changed);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(log.contains("is left out"));
    ASSERT_EQ(opened->getVideoTrackByIndex(1)->getClipCount(), 1);
    EXPECT_EQ(firstClipOfTrack1(*opened)->getInPoint(), 400000);
}

TEST_F(TNTracksDocumentTest, TracksAndTransitionsReadAsTheirElementsSay)
{
    // %1 is the element name, %2 the path and %3 the in point. With a length of 400000, in points
    // 0 and 400000 make two clips that touch, which gives the transition at index 0 its cut.
    const QString clip = QStringLiteral("<%1 path=\"%2\" trimIn=\"0\" trimOut=\"400000\" inPoint=\"%3\"/>");
    const QString videos = clip.arg("video", media.video, "0") + clip.arg("video", media.video, "400000");
    const QString audios = clip.arg("audio", media.tone, "0") + clip.arg("audio", media.tone, "400000");
    // The tracks differ in one rule at a time: a base track with a foreign path, one with a
    // negative volume and a type in the wrong case, one with a short transition and no type, an
    // audio track whose transition claims to be a package, and an empty audio track.
    const QByteArray xml
        = (QStringLiteral("<TNProject><timeline resWidth=\"1280\" resHeight=\"720\"><videoTracks>"
                          "<videoTrack><videos>%1</videos></videoTrack>"
                          "<videoTrack uiIndex=\"-1\" volume=\"-0.5\"><videos>%2</videos><transitions>"
                          "<transition index=\"0\" type=\"Builtin\" defName=\"Fade\"/>"
                          "</transitions></videoTrack>"
                          "<videoTrack uiIndex=\"2\"><videos>%2</videos><transitions>"
                          "<transition index=\"0\" defName=\"Fade\" duration=\"50000\" matchMode=\"2\"/>"
                          "</transitions></videoTrack></videoTracks><audioTracks>"
                          "<audioTrack uiIndex=\"3\"><audios>%3</audios><transitions>"
                          "<transition index=\"0\" type=\"package\" defName=\"Audio Fading\" "
                          "duration=\"200000\" matchMode=\"2\"/></transitions></audioTrack>"
                          "<audioTrack/></audioTracks></timeline></TNProject>")
                .arg(clip.arg("video", QStringLiteral("/elsewhere/black.png"), "0"), videos, audios))
              .toUtf8();
    const QSharedPointer<CTNTimeline> fresh = freshTimeline();
    ASSERT_EQ(bridge()->readProject(xml, fresh, nullptr, nullptr), fresh);
    ASSERT_EQ(fresh->getVideoTrackCount(), 3);
    ASSERT_EQ(fresh->getAudioTrackCount(), 2);
    EXPECT_TRUE(agrees(*fresh));
    // The base track shows this computer's black picture; a later track without a row keeps its media.
    EXPECT_EQ(
        fresh->getVideoTrackByIndex(0)->getClipByIndex(0)->getFilePath(), CTNEngineManager::getDefaultBlackImagePath());
    const CTNVideoTrack* unnumbered = fresh->getVideoTrackByIndex(1);
    EXPECT_EQ(unnumbered->getClipByIndex(0)->getFilePath(), media.video);
    // The volume -0.5 is raised to 0.
    EXPECT_EQ(unnumbered->getVolume(), 0.0f);
    EXPECT_EQ(unnumbered->getTransitionBySourceClipIndex(0), nullptr) << "only \"builtin\" is built-in";
    // This transition has no type attribute, and that reads as built-in, unlike the misspelt type
    // on the track before.
    const CTNTransition* fade = fresh->getVideoTrackByIndex(2)->getTransitionBySourceClipIndex(0);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getMatchMode(), 2);
    EXPECT_EQ(fade->getDuration(), 100000) << "raised to the shortest the engine takes";
    const CTNTransition* fading = fresh->getAudioTrackByIndex(0)->getTransitionBySourceClipIndex(0);
    ASSERT_NE(fading, nullptr);
    // The type "package" does not keep the audio transition from being found by its built-in name.
    EXPECT_EQ(fading->getTransitionName(), QStringLiteral("Audio Fading"));
    EXPECT_EQ(fading->getDuration(), 200000);
    // The document says 2, yet an audio transition comes back with match mode 1, while the video
    // transition above keeps its 2.
    EXPECT_EQ(fading->getMatchMode(), 1);

    // A video track of one clip writes no transitions, an empty audio track an empty list.
    const QString written = QString::fromUtf8(bridge()->getTimelineXmlData(fresh.data(), kRuler, {}, {}));
    // Closing tags begin with "</" and are not counted. The four are video tracks 1 and 2, which
    // have two clips each, and both audio tracks; the base track with its single clip adds none.
    EXPECT_EQ(written.count(QStringLiteral("<transitions")), 4);
    EXPECT_TRUE(written.contains(QStringLiteral("<audioTrack volume=\"1\" uiIndex=\"-1\">\n"
                                                "                <transitions/>\n"
                                                "            </audioTrack>")));
}

TEST_F(TNTracksDocumentTest, AMaterialOnlyPreviewedIsNotSaved)
{
    CTNVideoTrack* kept = main->appendVideoTrack();
    ASSERT_TRUE(kept && kept->appendClip(media.video));
    // Taken before the preview starts, as the text that the save during it must repeat.
    const QByteArray before = bridge()->getTimelineXmlData(main.data(), kRuler, {}, {});
    main->setPreviewMode(true);
    CTNVideoTrack* preview = main->appendVideoTrack();
    ASSERT_TRUE(preview && preview->appendClip(media.still, 0, 1000000));
    // Two separate marks keep previews out of the document: temporary on the track and preview on
    // the timeline effect. Without either, the texts would differ.
    preview->setTemporary(true);
    ASSERT_TRUE(main->addBuiltinTimelineVideoFx(0, 100000, QStringLiteral("Fast Blur")));
    main->getFirstTimelineVideoFx()->setPreview(true);
    EXPECT_EQ(bridge()->getTimelineXmlData(main.data(), kRuler, {}, {}), before);
    // The base track and the kept one; the temporary track is not in the count.
    EXPECT_EQ(main->getVideoTrackCount(), 2);
}

} // namespace

// The bytes of a small draft as saved, so that a faster writer shows any byte it changes.
TEST_F(TNTracksDocumentTest, ASmallDraftIsWrittenByteForByteAsBefore)
{
    CTNVideoTrack* videoTrack = main->appendVideoTrack();
    ASSERT_TRUE(videoTrack);
    // A transition sits between two clips, so one clip would leave index 0 without a cut.
    for (int clip = 0; clip < 2; ++clip)
        ASSERT_TRUE(videoTrack->appendClip(media.video, 0, 400000));
    CTNVideoClipFilter* blur
        = qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(0))->appendBuiltinFx(QStringLiteral("Fast Blur"));
    ASSERT_TRUE(blur);
    // Two keys give the written curve handles at one and two thirds of the way. From 2.5 to 7.125
    // the difference is 4.625, so the handles are 4.04167 at 33333 and 5.58333 at 66667.
    blur->setFloatValAtTime("Radius", 2.5, 0);
    blur->setFloatValAtTime("Radius", 7.125, 100000);
    ASSERT_TRUE(videoTrack->setBuiltinTransition(0, QStringLiteral("Fade")));
    CTNAudioTrack* audioTrack = main->appendAudioTrack();
    ASSERT_TRUE(audioTrack);
    for (int clip = 0; clip < 2; ++clip)
        ASSERT_TRUE(audioTrack->appendClip(media.tone, 0, 400000));
    // Asked of the second clip alone, so the first audio element below has no volumeFx.
    const QSharedPointer<CTNAudioClipFilter> volume = audioTrack->getClipByIndex(1)->getAudioVolumeFx();
    ASSERT_TRUE(volume);
    volume->setFloatValAtTime("Left Gain", 0.25, 0);
    // A third has no finite decimal form and so pins the precision: it is written with six digits
    // as 0.333333, and the handle two thirds of the way from 0.25 as 0.305556.
    volume->setFloatValAtTime("Left Gain", 1.0 / 3.0, 100000);
    ASSERT_TRUE(audioTrack->setBuiltinAudioTransition(0, QStringLiteral("Audio Fading")));

    // Paths that change from run to run become markers. The video goes before the folder: if it
    // lies in there, replacing the folder first would alter its path and @VIDEO@ would never be
    // found.
    QString written = QString::fromUtf8(bridge()->getTimelineXmlData(main.data(), kRuler, {}, {}));
    written.replace(media.video, QStringLiteral("@VIDEO@"))
        .replace(folder.path(), QStringLiteral("@FOLDER@"))
        .replace(CTNEngineManager::getDefaultBlackImagePath(), QStringLiteral("@BLACK@"));
    // The raw string starts right after the bracket and ends with a line break, as the document
    // does, so moving either bracket changes the expected bytes. The base picture's trim out is
    // 10000000 below the largest 64-bit number, not that number itself.
    EXPECT_EQ(written, QString::fromUtf8(R"xml(<?xml version="1.0" encoding="UTF-8"?>
<TNProject version="1.4.1" rulerDuration="5000000" rulerSliderValue="0" lastSeekPos="0" lastScrollBarValue="0">
    <draftSettings>
        <draftSetting name="MediaType" value="0"/>
        <draftSetting name="ImportType" value="1"/>
    </draftSettings>
    <timeline resWidth="1280" resHeight="720" fps="30/1" sampleRate="48000">
        <videoTracks>
            <videoTrack volume="1" uiIndex="-1">
                <videos>
                    <video clipType="0" cropTransX="0" cropTransY="0" cropScale="1" blankClip="false" splitAudio="false" oriPath="@BLACK@" reversePath="" publicPath="" displayName="" index="0" path="@BLACK@" avfileType="1" trimIn="0" trimOut="9223372036844775807" inPoint="0" outPoint="9223372036844775807" volume="1" speed="1" curvesSpeedString="" keepAudioPitch="false" fadeInDuration="0" fadeOutDuration="0" extraRotation="0" enableClipFreezeFrame="false" freezeFrameTrimPos="0" startROI="-1,1,1,-1" endROI="-0.8,1,0.8,-0.6" motionAnimationEnabled="true" motionMode="ROI" blendingMode="normal" rawVideoFx="false"/>
                </videos>
            </videoTrack>
            <videoTrack volume="1" uiIndex="-1">
                <videos>
                    <video clipType="0" cropTransX="0" cropTransY="0" cropScale="1" blankClip="false" splitAudio="false" oriPath="@VIDEO@" reversePath="" publicPath="" displayName="" index="0" path="@VIDEO@" avfileType="0" trimIn="0" trimOut="400000" inPoint="0" outPoint="400000" volume="1" speed="1" curvesSpeedString="" keepAudioPitch="false" fadeInDuration="0" fadeOutDuration="0" extraRotation="0" enableClipFreezeFrame="false" freezeFrameTrimPos="0" blendingMode="normal" rawVideoFx="false">
                        <videoFxs>
                            <videoFx type="builtin" defName="Fast Blur" intensity="1" isRegional="false" isIgnoreBackground="false" isInverseRegion="false" regionalFeatherWidth="5" regionCoordinateSystemType="NDC">
                                <fxParams>
                                    <paramKeyframe type="float" key="Radius" list="(0,2.5,0.00,0,66667.00,5.58333)--(100000,7.125,33333.00,4.04167,100000.00,7.125)--"/>
                                </fxParams>
                            </videoFx>
                        </videoFxs>
                    </video>
                    <video clipType="0" cropTransX="0" cropTransY="0" cropScale="1" blankClip="false" splitAudio="false" oriPath="@VIDEO@" reversePath="" publicPath="" displayName="" index="1" path="@VIDEO@" avfileType="0" trimIn="0" trimOut="400000" inPoint="400000" outPoint="800000" volume="1" speed="1" curvesSpeedString="" keepAudioPitch="false" fadeInDuration="0" fadeOutDuration="0" extraRotation="0" enableClipFreezeFrame="false" freezeFrameTrimPos="0" blendingMode="normal" rawVideoFx="false"/>
                </videos>
                <transitions>
                    <transition index="0" type="builtin" defName="Fade" duration="1000000" matchMode="0" displayName=""/>
                </transitions>
            </videoTrack>
        </videoTracks>
        <audioTracks>
            <audioTrack volume="1" uiIndex="-1">
                <audios>
                    <audio publicPath="" displayName="" path="@FOLDER@/tone.m4a" trimIn="0" trimOut="400000" inPoint="0" outPoint="400000" canReplace="" volume="1" speed="1" curvesSpeedString="" keepAudioPitch="false" fadeInDuration="0" fadeOutDuration="0"/>
                    <audio publicPath="" displayName="" path="@FOLDER@/tone.m4a" trimIn="0" trimOut="400000" inPoint="400000" outPoint="800000" canReplace="" volume="1" speed="1" curvesSpeedString="" keepAudioPitch="false" fadeInDuration="0" fadeOutDuration="0">
                        <volumeFx>
                            <fxParams>
                                <paramKeyframe type="float" key="Left Gain" list="(0,0.25,0.00,0,66667.00,0.305556)--(100000,0.333333,33333.00,0.277778,100000.00,0.333333)--"/>
                            </fxParams>
                        </volumeFx>
                    </audio>
                </audios>
                <transitions>
                    <transition index="0" type="builtin" defName="Audio Fading" duration="1000000" matchMode="0"/>
                </transitions>
            </audioTrack>
        </audioTracks>
    </timeline>
</TNProject>
)xml"));
}

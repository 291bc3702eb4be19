// The road of a project from one session to the next: a timeline of generated clips on video and
// audio tracks, with effects, transitions, transforms and backgrounds (and then with captions,
// compound captions and stickers on the timeline and on a track), is saved as a draft, opened in a
// fresh bridge, found the same, and exported to frames and sound that match its export before the
// save.
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "NumericLocale.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNEveryKindTimeline.h"
#include "VxBoundedWait.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The decoded export, small enough to compare whole: grey frames of 160 x 90, and the sound as
// 16-bit stereo at 48 kHz.
QByteArray decoded(const QString& path, bool sound)
{
    QStringList arguments { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path };
    if (sound)
        arguments << QStringLiteral("-vn") << QStringLiteral("-f") << QStringLiteral("s16le") << QStringLiteral("-ac")
                  << QStringLiteral("2") << QStringLiteral("-ar") << QStringLiteral("48000");
    else
        arguments << QStringLiteral("-an") << QStringLiteral("-vf") << QStringLiteral("scale=160:90")
                  << QStringLiteral("-f") << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt")
                  << QStringLiteral("gray");
    arguments << QStringLiteral("-");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(kBoundedWaitMs) || ffmpeg.exitCode() != 0)
        return QByteArray();
    return ffmpeg.readAllStandardOutput();
}

// The largest difference of two byte streams of the same length, as unsigned samples of the size.
int largestDifference(const QByteArray& first, const QByteArray& second, bool sixteenBit)
{
    int largest = 0;
    if (sixteenBit) {
        const auto* a = reinterpret_cast<const std::int16_t*>(first.constData());
        const auto* b = reinterpret_cast<const std::int16_t*>(second.constData());
        for (int index = 0; index < first.size() / 2; ++index)
            largest = std::max(largest, std::abs(int(a[index]) - int(b[index])));
    } else {
        for (int index = 0; index < first.size(); ++index)
            largest = std::max(largest, std::abs(int(std::uint8_t(first[index])) - int(std::uint8_t(second[index]))));
    }
    return largest;
}

class DraftReopenExportRoadTest : public EmptyDraftsRootTest {
protected:
    void TearDown() override
    {
        UseNumericLocale(ENumericLocale::C);
        EmptyDraftsRootTest::TearDown();
    }

    STNTestMedia media;
    // Exports the whole content of the timeline to the file, waiting for the end.
    void exportTimeline(CTNTimeline& timeline, const QString& output)
    {
        CRecordingContextCallback callback;
        ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
        // A failed check returns early: an export still running must not call the gone callback.
        const auto unregister = qScopeGuard([&] {
            if (callback.compilesCompleted == 0)
                bridge()->stop(0);
            bridge()->setStreamingContextCallback(nullptr);
        });
        const std::int64_t end = timeline.getMaxOutPointExceptBackgroundTrack();
        ASSERT_GT(end, 0);
        ASSERT_TRUE(bridge()->compileTimeline(&timeline, 0, end, output, 360, CVxSettingsMap(), kSoftwareEncoding));
        ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > 0; }));
        EXPECT_EQ(callback.lastCompletionCode, 0);
    }
    // Saves the timeline as a draft and exports it, opens the draft in a fresh bridge, and checks
    // that the reopened project writes the same bytes and exports the same frames and sound.
    void checkReopenedDraftExportsAlike(const QSharedPointer<CTNTimeline>& timeline, const QStringList& lists);
};

void DraftReopenExportRoadTest::checkReopenedDraftExportsAlike(
    const QSharedPointer<CTNTimeline>& timeline, const QStringList& lists)
{
    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Road");
    save.timeline = timeline.data();
    save.rulerDuration = 2000000;
    save.footages = localFootages(media, false);
    save.audioFootages = localFootages(media, true);
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QByteArray saved = fileContent(draftFolder(bridge()->getDraftId()) + QStringLiteral("/project.xml"));
    for (const QString& list : lists)
        EXPECT_TRUE(saved.contains(list.toUtf8())) << list.toStdString();
    const QString before = folder.filePath(QStringLiteral("before.mp4"));
    exportTimeline(*timeline, before);
    const std::int64_t length = timeline->getMaxOutPointExceptBackgroundTrack();

    const STNDraftInfo entry = readDraftIndex(fileContent(draftIndexFile())).value(0);
    CTNEngineManager::destroyInstance();
    QStringList footages;
    QStringList audioFootages;
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, &footages, &audioFootages);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(bridge()->isDraftReadInPart());
    EXPECT_EQ(footages, save.footages);
    EXPECT_EQ(audioFootages, save.audioFootages);
    EXPECT_EQ(opened->getMaxOutPointExceptBackgroundTrack(), length);
    EXPECT_EQ(QString::fromUtf8(bridge()->getTimelineXmlData(opened.data(), 2000000, footages, audioFootages)),
        QString::fromUtf8(saved));
    const QString after = folder.filePath(QStringLiteral("after.mp4"));
    exportTimeline(*opened, after);

    for (const bool sound : { false, true }) {
        SCOPED_TRACE(sound ? "sound" : "frames");
        const QByteArray first = decoded(before, sound);
        const QByteArray second = decoded(after, sound);
        ASSERT_FALSE(first.isEmpty());
        ASSERT_EQ(first.size(), second.size());
        // The encoders may round a sample apart between two runs; a lost setting moves far more.
        EXPECT_LE(largestDifference(first, second, sound), sound ? 16 : 2);
    }
}

TEST_F(DraftReopenExportRoadTest, AReopenedDraftIsTheSavedProjectAndExportsTheSameFramesAndSound)
{
    ASSERT_TRUE(writeTestMedia(folder.path(), clipPath(), &media));
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(fillEveryKind(*timeline, media));
    checkReopenedDraftExportsAlike(timeline, { QStringLiteral("<audioTracks>") });
}

// Under German numeric conventions too, so that no number of the document follows the locale.
TEST_F(DraftReopenExportRoadTest, CaptionsCompoundCaptionsAndStickersOnTheTimelineAndATrackComeBackAndExportAlike)
{
    UseNumericLocale(ENumericLocale::German);
    ASSERT_TRUE(writeTestMedia(folder.path(), clipPath(), &media));
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(fillEveryKind(*timeline, media));
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), media.tone));
    CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("Timeline caption"), 100000, 900000);
    ASSERT_NE(caption, nullptr);
    caption->setFontSize(80.0f);
    caption->setTextColor(SVxColor { 1.0f, 0.5f, 0.25f, 1.0f });
    caption->setRotationZ(12.5f);
    caption->setOpacity(0.75f);
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(300000, 700000, kTestCompoundCaptionId);
    ASSERT_NE(compound, nullptr);
    ASSERT_TRUE(compound->setItemText(0, QStringLiteral("Title card")));
    compound->setScaleX(1.25f);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(200000, 800000, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    sticker->setScale(0.5f);
    sticker->setVolume(0.5f);
    sticker->setTranslation(CVxPointF { -200.5f, 80.25f });

    // A track whose transparent clip carries its captions, with a compound caption and a sticker.
    CTNVideoTrack* track = timeline->appendVideoTrack();
    ASSERT_NE(track, nullptr);
    auto* carrier = qobject_cast<CTNVideoClip*>(
        track->appendClip(CTNEngineManager::getDefaultTransparentImagePath(), 0, 1500000));
    ASSERT_NE(carrier, nullptr);
    carrier->setClipType(CTNVideoTrack::kCarriedCaption);
    CTNTrackCaption* trackCaption = track->addModularCaption(QStringLiteral("Track caption"), 1000000, 400000);
    ASSERT_NE(trackCaption, nullptr);
    trackCaption->setRotationZ(-30.5f);
    trackCaption->setOpacity(0.5f);
    CTNTrackCompoundCaption* trackCompound
        = track->addCompoundCaption(1100000, 300000, QString::fromLatin1(kTestCompoundCaptionId));
    ASSERT_NE(trackCompound, nullptr);
    ASSERT_TRUE(trackCompound->setItemText(1, QStringLiteral("Track title")));
    trackCompound->setOpacity(0.5f);
    CTNTrackSticker* trackSticker = track->addAnimatedSticker(
        900000, 500000, QString::fromLatin1(kTestStickerId), false, QString(), false);
    ASSERT_NE(trackSticker, nullptr);
    trackSticker->setScale(0.75f);
    trackSticker->setRotationZ(-12.5f);

    checkReopenedDraftExportsAlike(timeline,
        { QStringLiteral("<timelineCaptions>"), QStringLiteral("<timelineCompoundCaptions>"),
            QStringLiteral("<timelineStickers>"), QStringLiteral("<trackCaptions>"),
            QStringLiteral("<trackCompoundCaptions>"), QStringLiteral("<trackStickers>"),
            QStringLiteral("opacity=\"0.75\"") });
}

} // namespace

// The road of a project from one session to the next: a timeline of generated clips on video and
// audio tracks, with effects, transitions, transforms and backgrounds, is saved as a draft, opened
// in a fresh bridge, found the same, and exported to frames and sound that match its export before
// the save.
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNEveryKindTimeline.h"
#include "VxBoundedWait.h"

#include <QDir>
#include <QProcess>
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
    // Exports the whole content of the timeline to the file, waiting for the end.
    void exportTimeline(CTNTimeline& timeline, const QString& output)
    {
        CRecordingContextCallback callback;
        ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
        const std::int64_t end = timeline.getMaxOutPointExceptBackgroundTrack();
        ASSERT_GT(end, 0);
        ASSERT_TRUE(bridge()->compileTimeline(&timeline, 0, end, output, 360, CVxSettingsMap(), kSoftwareEncoding));
        ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > 0; }));
        EXPECT_EQ(callback.lastCompletionCode, 0);
        bridge()->setStreamingContextCallback(nullptr);
    }
};

TEST_F(DraftReopenExportRoadTest, AReopenedDraftIsTheSavedProjectAndExportsTheSameFramesAndSound)
{
    STNTestMedia media;
    ASSERT_TRUE(writeTestMedia(folder.path(), clipPath(), &media));
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(fillEveryKind(*timeline, media));
    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Road");
    save.timeline = timeline.data();
    save.rulerDuration = 2000000;
    save.footages = localFootages(media, false);
    save.audioFootages = localFootages(media, true);
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QByteArray saved = fileContent(draftFolder(bridge()->getDraftId()) + QStringLiteral("/project.xml"));
    ASSERT_TRUE(saved.contains("<audioTracks>"));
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

} // namespace

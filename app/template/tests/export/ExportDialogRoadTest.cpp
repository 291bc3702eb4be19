// The export as a user runs it: a three-clip timeline exported through the dialog to MP4 and to
// MOV at two resolutions, each file checked with ffprobe and a decoded frame; the finished page
// shows the file's full path and opens its folder; a cancel leaves no file behind, an export over
// an earlier one keeps that until it is whole, and so does the desktop ending the dialog.
#include "CFileSizeLimit.h"
#include "CTNClip.h"
#include "CTNExportBackground.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "ExportDialogTesting.h"
#include "TNAppSettings.h"
#include "TNFileDialogs.h"
#include "TNModalAnswer.h"
#include "TNOpenFolder.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TNWriteFailure.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>

namespace {

constexpr int kLateCancelWaitMs = 240000;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportDialogRoadTest : public ExportDialogTest {
protected:
    // Moves the box's choice by the steps, with the arrow keys as a user would.
    void choose(const char* box, int steps)
    {
        QComboBox* combo = part<QComboBox>(box);
        combo->setFocus();
        for (int step = 0; step < std::abs(steps); ++step)
            typeKeyAsUser(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    // The finished page's path, without the places where it may wrap.
    QString shownPath() { return part<QLabel>("label_fullName")->text().remove(QChar(0x200b)); }
    // Exports through the dialog as it stands and waits for the finished page.
    void exportAndFinish(const QString& screenshotPrefix)
    {
        const int before = opener.completions;
        bool progressShot = false;
        opener.onProgress = [&](int percent) {
            if (progressShot || percent <= 0)
                return;
            progressShot = true;
            EXPECT_FALSE(part<QPushButton>("btn_Export")->isVisible());
            EXPECT_TRUE(part<QPushButton>("btn_Cancel")->isVisible());
            saveScreenshot(opener.dialog, screenshotPrefix + QStringLiteral("-progress"));
        };
        clickAsUser(part<QPushButton>("btn_Export"));
        ASSERT_TRUE(waitForCompletion(before));
        opener.onProgress = nullptr;
        EXPECT_EQ(opener.lastCompletionCode, 0);
        EXPECT_EQ(part<QLabel>("label_info")->text(), QStringLiteral("Finished"));
        EXPECT_TRUE(part<QPushButton>("btn_open")->isVisible());
        EXPECT_TRUE(part<QPushButton>("btn_closeDlg")->isVisible());
        EXPECT_FALSE(part<QPushButton>("btn_Cancel")->isVisible());
        saveScreenshot(opener.dialog, screenshotPrefix + QStringLiteral("-finished"));
    }
    // An MP4 under the name exported into the test's folder in software, its dialog closed: the
    // bytes that later exports under the name leave as they were until they are whole.
    QByteArray exportEarlier(CTNTimeline* timeline, const QString& name, const QString& screenshotPrefix)
    {
        setExportPath(folder.path());
        setHardEncoding(false);
        openDialog(timeline, name);
        exportAndFinish(screenshotPrefix);
        clickAsUser(part<QPushButton>("btn_closeDlg"));
        EXPECT_TRUE(dialogClosed());
        return contentOf(folder.filePath(name + QStringLiteral(".mp4")));
    }
};

TEST_F(ExportDialogRoadTest, AThreeClipTimelineExportsToMp4AndMovAtTwoResolutions)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(3, 10);
    ASSERT_TRUE(timeline);
    QList<QUrl> opened;
    const TNOpenFolderHook previous = setOpenFolderHook([&](const QUrl& folder) {
        opened << folder;
        return true;
    });

    // First into the default folder, which does not exist yet, with hardware encoding chosen in
    // the settings: this machine has no hardware encoder, so the software one is asked for.
    const QString movies = CTNSDKCommonInterface::getMoviesDir() + QStringLiteral("/Tarnelo/");
    QDir(movies).removeRecursively();
    openDialog(timeline.data(), QStringLiteral("road"));
    QLineEdit* name = part<QLineEdit>("lineEdit");
    clickAsUser(name);
    typeKeyAsUser(name, Qt::Key_End);
    typeTextAsUser(name, QStringLiteral("-small"));
    choose("comboBox_res", -2);
    EXPECT_EQ(part<QComboBox>("comboBox_res")->currentText(), QStringLiteral("480P"));
    saveScreenshot(opener.dialog, QStringLiteral("mp4-settings"));
    exportAndFinish(QStringLiteral("mp4"));
    // The notice says software was asked for from the start; the file came from libx264, whose
    // signature its stream carries.
    EXPECT_FALSE(opener.lastHardwareEncoder);
    const QString mp4 = QDir::cleanPath(movies + QStringLiteral("road-small.mp4"));
    EXPECT_EQ(shownPath(), mp4);
    QFile written(mp4);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("x264 - core"));
    clickAsUser(part<QPushButton>("btn_open"));
    EXPECT_TRUE(dialogClosed());
    EXPECT_EQ(opened, (QList<QUrl> { QUrl::fromLocalFile(movies) }));

    // Then into a folder chosen with Browse, as MOV at 720P, in software.
    setHardEncoding(false);
    CFolderAnswer answer(folder.path());
    openDialog(timeline.data(), QStringLiteral("road"));
    clickAsUser(part<QPushButton>("btn_Browse"));
    EXPECT_EQ(getExportPath(), folder.path());
    choose("comboBox_res", -1);
    choose("comboBox_format", 1);
    exportAndFinish(QStringLiteral("mov"));
    const QString mov = folder.filePath(QStringLiteral("road.mov"));
    EXPECT_EQ(shownPath(), mov);
    clickAsUser(part<QPushButton>("btn_closeDlg"));
    EXPECT_TRUE(dialogClosed());
    setOpenFolderHook(previous);

    struct SExpected {
        QString path;
        const char* height;
        const char* brand;
    };
    for (const SExpected& file : { SExpected { mp4, "480", "isom" }, SExpected { mov, "720", "qt" } }) {
        SCOPED_TRACE(file.path.toStdString());
        const QMap<QString, QString> probed = probeVideoFile(file.path);
        EXPECT_EQ(probed.value(QStringLiteral("height")), QString::fromUtf8(file.height));
        EXPECT_EQ(probed.value(QStringLiteral("codec_name")), QStringLiteral("h264"));
        EXPECT_NEAR(probed.value(QStringLiteral("duration")).toDouble(), 3 * 10 * kFrameDuration / 1e6, 0.1);
        EXPECT_EQ(probeEntry(file.path, QStringLiteral("format_tags=major_brand")), QString::fromUtf8(file.brand));
        // The export's rate: 30 frames per second.
        EXPECT_EQ(probeEntry(file.path, QStringLiteral("stream=r_frame_rate")), QStringLiteral("30/1"));
        for (const double seconds : { 0.2, 0.6, 1.0 }) {
            std::string why;
            EXPECT_TRUE(showsQuarters(decodedFrame(file.path, seconds), &why)) << seconds << ": " << why;
        }
    }
}

// The bytes the dialog's size stands for before the export: "812.5 KB" is that to six digits,
// "2 M" anything from 2 to 3 megabytes, as the whole megabytes are shown cut down.
struct SShownSize {
    double least = -1;
    double most = -1;
};

SShownSize shownSize(const QString& shown)
{
    const QStringList parts = shown.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return {};
    const double number = parts[0].toDouble();
    if (parts[1] == QLatin1String("KB"))
        return { number * 1024, number * 1024 };
    if (parts[1] == QLatin1String("M"))
        return { number * 1024 * 1024, (number + 1) * 1024 * 1024 };
    return {};
}

// Each quality's estimate is what its export weighs, give or take a third: the estimate comes
// from the bitrate the quality gives the encoder. The clip is grainy, as camera pictures are, so
// that the encoder has a use for every bit it is given.
TEST_F(ExportDialogRoadTest, EachQualitysSizeEstimateIsWhatItsExportWeighs)
{
    const QString clip = folder.filePath(QStringLiteral("grainy.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=854x480:rate=25:duration=4,noise=alls=24:allf=t",
            "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-c:v", "libx264", "-preset", "veryfast", "-crf", "8",
            "-pix_fmt", "yuv420p", "-c:a", "aac", clip });
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    CTNTrack* track = timeline->appendVideoTrack();
    ASSERT_TRUE(track && track->appendClip(clip));
    setExportPath(folder.path());
    const struct {
        const char* quality;
        int steps;
    } qualities[] = { { "Low", -1 }, { "Medium", 0 }, { "High", 1 } };
    for (const auto& quality : qualities) {
        SCOPED_TRACE(quality.quality);
        openDialog(timeline.data(), QString::fromLatin1(quality.quality));
        choose("comboBox_res", -2);
        choose("comboBox_rate", quality.steps);
        ASSERT_EQ(part<QComboBox>("comboBox_rate")->currentText(), QString::fromLatin1(quality.quality));
        const QString shown = part<QLabel>("label_size")->text();
        const SShownSize estimate = shownSize(shown);
        ASSERT_GT(estimate.least, 0) << shown.toStdString();
        saveScreenshot(opener.dialog, QStringLiteral("estimate-%1").arg(QString::fromLatin1(quality.quality)));
        exportAndFinish(QStringLiteral("estimate-%1").arg(QString::fromLatin1(quality.quality)));
        const double weighs = double(QFileInfo(folder.filePath(QString::fromLatin1(quality.quality) + ".mp4")).size());
        RecordProperty(std::string(quality.quality) + "_estimate", shown.toStdString());
        RecordProperty(std::string(quality.quality) + "_export_bytes", QString::number(weighs, 'f', 0).toStdString());
        EXPECT_GE(weighs, 0.7 * estimate.least) << shown.toStdString() << " for a file of " << weighs << " bytes";
        EXPECT_LE(weighs, 1.3 * estimate.most) << shown.toStdString() << " for a file of " << weighs << " bytes";
        clickAsUser(part<QPushButton>("btn_closeDlg"));
        EXPECT_TRUE(dialogClosed());
    }
}

// The export leaves the black background picture out, and not one frame changes for it: a
// picture narrower than the frame shows black bars, a fade goes through, a half-seen clip over
// them; under another blending mode the picture stays, and either way it is back after.
TEST_F(ExportDialogRoadTest, LeavingTheBlackBackgroundOutOfTheExportChangesNoFrame)
{
    const QString square = folder.filePath(QStringLiteral("square.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=240x240:rate=25:duration=1", "-c:v", "libx264",
            "-pix_fmt", "yuv420p", square });
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 25);
    ASSERT_TRUE(timeline);
    CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
    ASSERT_TRUE(main && main->appendClip(square));
    CTNVideoTransition* fade = main->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_TRUE(fade);
    fade->setDuration(400000, fade->getMatchMode());
    CTNVideoTrack* over = timeline->appendVideoTrack();
    auto* halfSeen = over ? qobject_cast<CTNVideoClip*>(over->appendClip(square)) : nullptr;
    CTNVideoClipFilter* placement = halfSeen ? CTNEngineManager::getClipPropertyFx(halfSeen, true) : nullptr;
    ASSERT_TRUE(placement);
    placement->setFloatVal("Opacity", 0.5);
    placement->setFloatVal("Scale X", 0.5);
    placement->setFloatVal("Scale Y", 0.5);
    CTNClip* black = timeline->getVideoTrackByIndex(0)->getClipByIndex(0);
    const std::int64_t blackTrimOut = black->getTrimOut();

    // Through the dialog: the background is left out while it compiles.
    setExportPath(folder.path());
    setHardEncoding(false);
    openDialog(timeline.data(), QStringLiteral("without"));
    choose("comboBox_res", -2);
    bool leftOut = false;
    QObject::connect(opener.dialog, &CTNExportDialog::signalCompileStarted, opener.dialog,
        [&] { leftOut = black->getTrimOut() < blackTrimOut; });
    exportAndFinish(QStringLiteral("without-background"));
    EXPECT_TRUE(leftOut);
    EXPECT_EQ(black->getTrimOut(), blackTrimOut) << "the background is back";
    const CVxSettingsMap configuration = opener.dialog->compileConfig();
    clickAsUser(part<QPushButton>("btn_closeDlg"));
    EXPECT_TRUE(dialogClosed());

    // The bridge's compile of the same choices, with the background.
    const QString with = folder.filePath(QStringLiteral("with.mp4"));
    const int before = opener.completions;
    ASSERT_TRUE(bridge()->compileTimeline(
        timeline.data(), 0, timeline->getMaxOutPointExceptBackgroundTrack(), with, 480, configuration, 2081));
    ASSERT_TRUE(waitForCompletion(before));
    const QString without = folder.filePath(QStringLiteral("without.mp4"));
    for (const double seconds : { 0.5, 1.0, 1.5 }) {
        SCOPED_TRACE(seconds);
        const QImage a = decodedFrame(without, seconds);
        const QImage b = decodedFrame(with, seconds);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        // The encoder's average bitrate is kept on threads, so its bits differ a little from one
        // export to the next: the pictures are compared, not the bits.
        double difference = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                difference += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        EXPECT_LT(difference / (a.width() * a.height()), 1.0);
        saveScreenshot(a, QStringLiteral("without-background-at-%1").arg(seconds));
    }

    // Another blending mode over black is not the same as over nothing: the picture stays.
    halfSeen->setBlendingMode(1);
    CTNExportBackground kept;
    kept.leaveOut(timeline.data());
    EXPECT_FALSE(kept.isLeftOut());
    EXPECT_EQ(black->getTrimOut(), blackTrimOut);
}

TEST_F(ExportDialogRoadTest, CancelAsksFirstThenStopsTheCompileAndLeavesNoFile)
{
    // Long enough that the compile is still running when the user cancels.
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(3, 150);
    ASSERT_TRUE(timeline);
    setExportPath(folder.path());
    setHardEncoding(false);
    openDialog(timeline.data(), QStringLiteral("stopped"));
    clickAsUser(part<QPushButton>("btn_Export"));
    ASSERT_TRUE(VxPumpUntil([&] { return opener.progressNotices > 0; }));
    const QString output = folder.filePath(QStringLiteral("stopped.mp4"));

    // The box's own Cancel keeps the compile going.
    answerNextModal([](QWidget* box) {
        EXPECT_EQ(box->size(), QSize(380, 190));
        saveScreenshot(box, QStringLiteral("cancel-question"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
    });
    clickAsUser(part<QPushButton>("btn_Cancel"));
    ASSERT_TRUE(opener.dialog && opener.dialog->isVisible());
    EXPECT_EQ(opener.completions, 0);
    const int noticesBefore = opener.progressNotices;
    EXPECT_TRUE(VxPumpUntil([&] { return opener.progressNotices > noticesBefore || opener.completions > 0; }));
    ASSERT_EQ(opener.completions, 0) << "the compile ended before the cancel could be tried";

    answerNextModal([](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    clickAsUser(part<QPushButton>("btn_Cancel"));
    EXPECT_TRUE(dialogClosed());
    EXPECT_EQ(bridge()->getStreamingEngineState(), 0);
    EXPECT_FALSE(QFile::exists(output));
    // Nothing the writer could still finish comes back later.
    QTest::qWait(500);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList { QStringLiteral("clip-150.mp4") }));
}

// Wherever the writer is when the user cancels, the dialog waits for it to let the file go and
// nothing is left in the folder.
TEST_F(ExportDialogRoadTest, ACancelAtAnyPointOfTheCompileLeavesNothingBehind)
{
    // Past the last point, a fifth of the frames is left to cancel: seconds of compile under the
    // sanitizers.
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(3, 80);
    ASSERT_TRUE(timeline);
    setExportPath(folder.path());
    setHardEncoding(false);
    for (const int cancelAt : { 1, 35, 80 }) {
        SCOPED_TRACE(cancelAt);
        const QString name = QStringLiteral("at-%1").arg(cancelAt);
        openDialog(timeline.data(), name);
        const int noticesBefore = opener.progressNotices;
        int reached = 0;
        opener.onProgress = [&](int percent) { reached = percent; };
        clickAsUser(part<QPushButton>("btn_Export"));
        // The sanitizers slow the compile down; the later points take a while to reach.
        ASSERT_TRUE(VxPumpUntil([&] { return reached >= cancelAt || opener.completions > 0; }, kLateCancelWaitMs));
        opener.onProgress = nullptr;
        ASSERT_EQ(opener.completions, 0) << "the compile ended before " << cancelAt << "%";
        EXPECT_GT(opener.progressNotices, noticesBefore);
        answerNextModal([](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
        clickAsUser(part<QPushButton>("btn_Cancel"));
        EXPECT_TRUE(dialogClosed());
        EXPECT_EQ(bridge()->getStreamingEngineState(), 0);
        QTest::qWait(200);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList { QStringLiteral("clip-80.mp4") }));
        opener.completions = 0;
    }
}

// A disk with that many bytes free, whatever the folder, while it lives.
class CDiskWithRoom {
public:
    explicit CDiskWithRoom(std::int64_t bytes)
    {
        s_bytes = bytes;
        setFreeBytesProbe([](const QString&) { return s_bytes; });
    }
    ~CDiskWithRoom() { setFreeBytesProbe(nullptr); }
    CDiskWithRoom(const CDiskWithRoom&) = delete;
    CDiskWithRoom& operator=(const CDiskWithRoom&) = delete;

private:
    static inline std::int64_t s_bytes = 0;
};

// An export over an earlier one writes beside it: the earlier file stays as it was until the new
// one is whole, whether the user cancels, or the disk fills up (which the page tells, with what the
// export needs), or the export finishes, when the new one takes its place.
TEST_F(ExportDialogRoadTest, AnOverwriteKeepsTheEarlierExportUntilTheNewOneIsWhole)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(3, 80);
    ASSERT_TRUE(timeline);
    const QByteArray earlier = exportEarlier(timeline.data(), QStringLiteral("holiday"), QStringLiteral("earlier"));
    ASSERT_FALSE(earlier.isEmpty());
    const QString target = folder.filePath(QStringLiteral("holiday.mp4"));
    const QStringList onlyThose { QStringLiteral("clip-80.mp4"), QStringLiteral("holiday.mp4") };
    // The dialog opened again on the same name, Export clicked and the overwrite agreed to; returns
    // once the compile has reached the percent.
    const auto overwriteUntil = [&](int percent) {
        opener.completions = 0;
        openDialog(timeline.data(), QStringLiteral("holiday"));
        int reached = 0;
        opener.onProgress = [&](int at) { reached = at; };
        answerNextModal([](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
        clickAsUser(part<QPushButton>("btn_Export"));
        const bool got = VxPumpUntil([&] { return reached >= percent || opener.completions > 0; }, kLateCancelWaitMs);
        opener.onProgress = nullptr;
        return got && opener.completions == 0;
    };

    // Cancelled: the new file is written beside the earlier one, which the cancel leaves as it was.
    ASSERT_TRUE(overwriteUntil(30)) << "the compile ended before it could be cancelled";
    EXPECT_TRUE(contentOf(target) == earlier) << "the earlier export changed";
    const QStringList whileWriting = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(whileWriting.size(), 3) << whileWriting.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(
        whileWriting.filter(QRegularExpression(QStringLiteral("^tarnelo-export-[A-Za-z0-9]{8}\\.part\\.mp4$"))).size()
        == 1)
        << whileWriting.join(QLatin1Char(',')).toStdString();
    answerNextModal([](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    clickAsUser(part<QPushButton>("btn_Cancel"));
    ASSERT_TRUE(dialogClosed());
    EXPECT_TRUE(contentOf(target) == earlier) << "the earlier export changed";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), onlyThose);

    // The disk full in the middle: the writes fail, the page says why, with what the export needs.
    ASSERT_TRUE(overwriteUntil(5)) << "the compile ended before the disk could fill";
    {
        const CDiskWithRoom room(300 * 1024);
        const CFileSizeLimit full(rlim_t(earlier.size()) / 2);
        ASSERT_TRUE(waitForCompletion(0));
        EXPECT_EQ(part<QLabel>("label_info")->text(), QStringLiteral("Failed"));
        QLabel* reason = part<QLabel>("label_failure");
        EXPECT_TRUE(reason->isVisible());
        const QRegularExpression said(QStringLiteral("^There is not enough space on the disk of %1: about "
                                                     "[0-9.]+ [kKM]B are needed and [0-9.]+ [kKM]B are free\\.$")
                                          .arg(QRegularExpression::escape(QDir::toNativeSeparators(folder.path()))));
        EXPECT_TRUE(said.match(reason->text()).hasMatch()) << reason->text().toStdString();
    }
    saveScreenshot(opener.dialog, QStringLiteral("disk-full"));
    EXPECT_TRUE(contentOf(target) == earlier) << "the earlier export changed";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), onlyThose);
    clickAsUser(part<QPushButton>("btn_closeDlg"));
    ASSERT_TRUE(dialogClosed());

    // Finished: it takes the earlier one's place, and nothing is left beside it.
    opener.completions = 0;
    openDialog(timeline.data(), QStringLiteral("holiday"));
    choose("comboBox_res", -2);
    answerNextModal([](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    exportAndFinish(QStringLiteral("replaced"));
    EXPECT_TRUE(contentOf(target) != earlier) << "the new export did not take its place";
    EXPECT_EQ(probeEntry(target, QStringLiteral("stream=height")), QStringLiteral("480"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), onlyThose);
}

// The export's folder removed while it compiles, the file the export was written in with it: the
// page says that the folder is gone and nothing of the video is left, never that it is kept.
TEST_F(ExportDialogRoadTest, AFolderRemovedWhileItCompilesIsToldGoneWithTheVideo)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(3, 80);
    ASSERT_TRUE(timeline);
    const QString into = folder.filePath(QStringLiteral("removed"));
    ASSERT_TRUE(QDir().mkpath(into));
    setExportPath(into);
    setHardEncoding(false);
    openDialog(timeline.data(), QStringLiteral("gone"));
    bool removed = false;
    opener.onProgress = [&](int percent) {
        if (percent >= 20 && !removed)
            removed = QDir(into).removeRecursively();
    };
    clickAsUser(part<QPushButton>("btn_Export"));
    ASSERT_TRUE(waitForCompletion(0));
    opener.onProgress = nullptr;
    ASSERT_TRUE(removed) << "the compile ended before the folder could be removed";
    EXPECT_EQ(part<QLabel>("label_info")->text(), QStringLiteral("Failed"));
    const QString said = part<QLabel>("label_failure")->text();
    EXPECT_TRUE(said.contains(QStringLiteral("The folder %1 is gone").arg(QDir::toNativeSeparators(into))))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("kept"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("export it again"))) << said.toStdString();
    saveScreenshot(opener.dialog, QStringLiteral("folder-removed"));
    EXPECT_FALSE(QFileInfo::exists(into));
}

// The ways the desktop ends the dialog while it compiles over an earlier export: its window closed
// (the close keys), the session's end (Qt closes every window, the modal one first) and the program
// quitting (the dialog's exec() returns and deletes it). A close asks as Cancel does and is refused
// when the user says no; the quit cannot ask. Either way the compile stops before the dialog goes,
// only its own file is removed, the earlier export stays byte for byte and the timeline is whole.
TEST_F(ExportDialogRoadTest, TheDesktopEndingTheDialogWhileItCompilesStopsTheExportFirst)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(3, 80);
    ASSERT_TRUE(timeline);
    CTNClip* black = timeline->getVideoTrackByIndex(0)->getClipByIndex(0);
    const std::int64_t blackTrimOut = black->getTrimOut();
    const QByteArray earlier
        = exportEarlier(timeline.data(), QStringLiteral("holiday"), QStringLiteral("before-the-desktop"));
    ASSERT_FALSE(earlier.isEmpty());
    const QString target = folder.filePath(QStringLiteral("holiday.mp4"));
    const QStringList onlyThose { QStringLiteral("clip-80.mp4"), QStringLiteral("holiday.mp4") };
    // The window stands for the edit window; the program's loop, which the test runs, ends when the
    // test says, not when the session closes the last window.
    window.setAttribute(Qt::WA_QuitOnClose, false);

    const struct {
        const char* what;
        const char* shot;
        bool asks;
        std::function<void()> end;
    } roads[] = {
        { "its window closed", "window-closed", true, [&] { opener.dialog->windowHandle()->close(); } },
        { "the session's end", "session-end", true, [] { QApplication::closeAllWindows(); } },
        { "the program quitting", "quit", false, [] { QCoreApplication::quit(); } },
    };
    QImage cover(640, 360, QImage::Format_RGB32);
    cover.fill(QColor(70, 110, 160));
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        window.show();
        opener.completions = 0;
        int reached = 0;
        bool drove = false;
        // Inside the dialog's exec(): the overwrite agreed to, Export clicked, and the desktop's
        // step taken once the compile is under way.
        const auto whileCompiling = [&] {
            answerNextModal(
                [](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
            opener.onProgress = [&](float at) { reached = int(at); };
            clickAsUser(part<QPushButton>("btn_Export"));
            const bool underWay
                = VxPumpUntil([&] { return reached >= 5 || opener.completions > 0; }, kLateCancelWaitMs);
            opener.onProgress = nullptr;
            if (!underWay || opener.completions > 0) {
                ADD_FAILURE() << "the compile ended before the desktop's step";
                return;
            }
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
            if (road.asks) {
                answerNextModal([&](QWidget* box) {
                    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("label_12px"))->text(),
                        QStringLiteral("click OK button to stop video compiling"));
                    saveScreenshot(screenWith({ opener.dialog.data(), box }),
                        QStringLiteral("desktop-close-question-%1").arg(QLatin1String(road.shot)));
                    clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
                });
                road.end();
                const int notices = opener.progressNotices;
                if (!opener.dialog || !opener.dialog->isVisible()
                    || !VxPumpUntil([&] { return opener.progressNotices > notices || opener.completions > 0; })
                    || opener.completions > 0) {
                    ADD_FAILURE() << "the close the user said no to did not leave the export running";
                    return;
                }
                answerNextModal(
                    [](QWidget* box) { clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
            }
            drove = true;
            road.end();
        };
        // As the edit windows run it, in the program's loop.
        QTimer::singleShot(0, [&] {
            opener.dialog = new CTNExportDialog(cover, timeline.data(), &window, QStringLiteral("holiday"));
            answerNextModal([&](QWidget*) { whileCompiling(); });
            opener.dialog->exec();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
        EXPECT_TRUE(drove);
        EXPECT_TRUE(opener.dialog.isNull()) << "exec() returned without deleting the dialog";
        EXPECT_EQ(bridge()->getStreamingEngineState(), 0);
        EXPECT_EQ(opener.completions, 1);
        EXPECT_EQ(opener.lastCompletionCode, 1) << "the compile was not stopped";
        EXPECT_TRUE(contentOf(target) == earlier) << "the earlier export changed";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), onlyThose);
        EXPECT_EQ(black->getTrimOut(), blackTrimOut) << "the background is not back";
    }
}

} // namespace

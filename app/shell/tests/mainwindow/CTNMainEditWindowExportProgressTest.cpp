// An export of an edit of the kinds of files users bring, started from the title bar and the
// dialog's button as a user starts it: while frames are written the dialog's bar and remaining
// time keep moving, by fractions of a percent, and the bar reaches its end.
#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "CTNVideoTrack.h"
#include "TNAppSettings.h"
#include "TNEditWindowTest.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"
#include "TNTitleButtons.h"
#include "TNUserInput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

constexpr int kFfmpegWaitMs = 60000;
constexpr int kExportWaitMs = 240000;
constexpr int kSampleMs = 50;
// The bar moves with every frame and the remaining time about every second. On a machine loaded
// with other work the frames come unevenly, and while they slow down the estimate grows as fast as
// time goes by; seen up to three seconds at four exports on three cores, never this long.
constexpr qint64 kLongestStandstillMs = 5000;

QStringList picture(const char* size, double seconds)
{
    return { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=%1:r=30:d=%2").arg(QLatin1String(size)).arg(seconds) };
}

const QStringList kSine { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
    QStringLiteral("sine=frequency=440:sample_rate=48000:duration=8.5") };
const QStringList kH264 { QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
    QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-shortest") };

// The edit's files as the ffmpeg command makes them, pictures in the order of the video track;
// the still lasts as long as it is trimmed to.
const struct {
    const char* name;
    QStringList make;
} kMediaFiles[] = {
    { "full-hd.mp4", picture("1920x1080", 2) + kSine + kH264 },
    { "hd.mp4", picture("1280x720", 2) + kSine + kH264 },
    { "camera.avi", picture("1280x720", 1.5) + QStringList { QStringLiteral("-c:v"), QStringLiteral("mjpeg") } },
    { "still.png", picture("1920x1080", 0.04) + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1") } },
    { "loop.gif", picture("480x270", 1.5) },
    { "music.mp3", kSine + QStringList { QStringLiteral("-c:a"), QStringLiteral("libmp3lame") } },
};
constexpr std::int64_t kStillUs = 1500000;

bool makeMedia(const QString& path, const QStringList& make)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") } + make + QStringList { path });
    return ffmpeg.waitForFinished(kFfmpegWaitMs) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// What the dialog's progress page shows at a moment of the export.
struct SShownProgress {
    qint64 ms = 0;
    int bar = 0;
    QString remains;
    QString percent;
};

std::string describe(const std::vector<SShownProgress>& shown)
{
    std::ostringstream out;
    for (const SShownProgress& moment : shown)
        out << moment.ms << " ms: bar " << moment.bar << ", " << moment.percent.toStdString() << ", remains "
            << moment.remains.toStdString() << "\n";
    return out.str();
}

// The longest time the part of the page stayed as it was, among the moments.
template <typename Part>
qint64 longestStandstill(const std::vector<SShownProgress>& moments, Part part)
{
    qint64 longest = 0;
    qint64 since = moments.empty() ? 0 : moments.front().ms;
    for (std::size_t index = 1; index < moments.size(); ++index) {
        if (part(moments[index]) != part(moments[index - 1]))
            since = moments[index].ms;
        longest = std::max(longest, moments[index].ms - since);
    }
    return longest;
}

class CTNMainEditWindowExportProgressTest : public TNEditWindowTest {
protected:
    // The pictures one after the other on a video track, the sound under them.
    void buildMixedEdit()
    {
        QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
        ASSERT_TRUE(timeline);
        CTNVideoTrack* pictures = timeline->appendVideoTrack();
        CTNAudioTrack* sound = timeline->appendAudioTrack();
        ASSERT_TRUE(pictures && sound);
        for (const auto& file : kMediaFiles) {
            const QString path = m_folder.filePath(QLatin1String(file.name));
            ASSERT_TRUE(makeMedia(path, file.make)) << file.name;
            CTNClip* added = path.endsWith(QStringLiteral(".mp3")) ? sound->appendClip(path)
                : path.endsWith(QStringLiteral(".png"))            ? pictures->appendClip(path, 0, kStillUs)
                                                                   : pictures->appendClip(path);
            ASSERT_TRUE(added) << file.name;
        }
    }
};

TEST_F(CTNMainEditWindowExportProgressTest, TheBarAndTheRemainingTimeMoveWhileAMixedEditIsWritten)
{
    CTNMainEditWindow* window = showWindow();
    buildMixedEdit();
    setHardEncoding(false);
    const QString exports = m_folder.filePath(QStringLiteral("exports"));
    std::vector<SShownProgress> shown;
    int barEnd = 0;
    int barAtFinish = -1;
    bool halfwayShot = false;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_Path"))->setText(exports);
        auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        auto* remains = dialog->findChild<QLabel*>(QStringLiteral("label_remains"));
        auto* info = dialog->findChild<QLabel*>(QStringLiteral("label_info"));
        ASSERT_TRUE(bar && remains && info);
        barEnd = bar->maximum();
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
        QElapsedTimer clock;
        clock.start();
        while (bar->isVisible() && clock.elapsed() < kExportWaitMs) {
            shown.push_back({ clock.elapsed(), bar->value(), remains->text(), info->text() });
            if (!halfwayShot && bar->value() >= barEnd / 2) {
                saveScreenshot(dialog, QStringLiteral("export-progress-halfway"));
                halfwayShot = true;
            }
            QTest::qWait(kSampleMs);
        }
        barAtFinish = bar->value();
        EXPECT_EQ(info->text(), QStringLiteral("Finished"));
        saveScreenshot(dialog, QStringLiteral("export-progress-finished"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_closeDlg")));
    });
    clickAsUser(visibleTitleButton(*window, QStringLiteral("Export")));
    EXPECT_TRUE(halfwayShot);
    EXPECT_EQ(barAtFinish, barEnd) << "the bar reaches its end";

    // From the first frame written to the last: the readers open before it, the file is closed
    // after it.
    std::vector<SShownProgress> writing;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(writing),
        [&](const SShownProgress& at) { return at.bar > 0 && at.bar < barEnd; });
    ASSERT_GT(writing.size(), 10u) << describe(shown);
    EXPECT_LE(longestStandstill(writing, [](const SShownProgress& at) { return at.bar; }), kLongestStandstillMs)
        << describe(shown);
    // Once less than a second is left, the remaining time has nowhere to go.
    std::vector<SShownProgress> estimating;
    std::copy_if(writing.begin(), writing.end(), std::back_inserter(estimating),
        [](const SShownProgress& at) { return at.remains != QStringLiteral("00:00:00"); });
    EXPECT_LE(longestStandstill(estimating, [](const SShownProgress& at) { return at.remains; }), kLongestStandstillMs)
        << describe(shown);
    // Within a whole percent the bar moves on and the remaining time is estimated again.
    bool barMovedWithinAPercent = false;
    bool remainsMovedWithinAPercent = false;
    for (std::size_t index = 1; index < writing.size(); ++index)
        if (writing[index].percent == writing[index - 1].percent) {
            barMovedWithinAPercent |= writing[index].bar != writing[index - 1].bar;
            remainsMovedWithinAPercent |= writing[index].remains != writing[index - 1].remains;
        }
    EXPECT_TRUE(barMovedWithinAPercent) << describe(shown);
    EXPECT_TRUE(remainsMovedWithinAPercent) << describe(shown);
}

} // namespace

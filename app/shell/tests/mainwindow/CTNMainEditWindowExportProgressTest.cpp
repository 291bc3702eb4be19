// An export of an edit of the kinds of files users bring, started from the title bar and the
// dialog's button as a user starts it: every progress report while frames are written moves the
// dialog's bar on, by fractions of a percent, and gives the remaining time that the frames written
// so far give; the bar reaches its end.
#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNExportDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "CTNVideoTrack.h"
#include "TNAppSettings.h"
#include "TNCompileTimeLeft.h"
#include "TNEditWindowTest.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"
#include "TNTimeTexts.h"
#include "TNTitleButtons.h"
#include "TNUserInput.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

namespace {

constexpr int kFfmpegWaitMs = 60000;
// Only against a hang: the export takes well under a minute even under a sanitizer on two cores.
constexpr int kExportWaitMs = 240000;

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
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") } + make
            + QStringList { path });
    return ffmpeg.waitForFinished(kFfmpegWaitMs) && ffmpeg.exitStatus() == QProcess::NormalExit
        && ffmpeg.exitCode() == 0;
}

// What the dialog's progress page shows once it has taken in one of the engine's progress
// reports, with the bounds of the time the export had taken when the dialog estimated from it.
struct SShownReport {
    float percent = 0.0f;
    int bar = 0;
    QString info;
    QString remains;
    qint64 earliestMs = 0;
    qint64 latestMs = 0;
};

std::string describe(const std::vector<SShownReport>& reports)
{
    std::ostringstream out;
    for (const SShownReport& report : reports)
        out << report.percent << " % after " << report.earliestMs << " to " << report.latestMs << " ms: bar "
            << report.bar << ", " << report.info.toStdString() << ", remains " << report.remains.toStdString() << "\n";
    return out.str();
}

// The time on the clock when the last queued call reached the watched object, before any of the
// slots it runs.
class CQueuedCallArrivals : public QObject {
public:
    explicit CQueuedCallArrivals(const QElapsedTimer& clock)
        : m_clock(clock)
    {
    }

    qint64 lastMs() const { return m_lastMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && m_clock.isValid())
            m_lastMs = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
    qint64 m_lastMs = 0;
};

// Whether the remaining time shown is what the report's percent gives after some time between the
// bounds: the estimate follows from the frames written, not from a guess of the machine's speed.
bool remainsFollowFromTheReport(const SShownReport& report)
{
    const std::optional<int> fewest = compileSecondsLeft(report.percent, report.earliestMs);
    const std::optional<int> most = compileSecondsLeft(report.percent, report.latestMs);
    if (!most)
        return true;
    for (int seconds = fewest.value_or(0); seconds <= *most; ++seconds)
        if (report.remains == formatSecondsHHMMSS(seconds))
            return true;
    return false;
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
    auto* follower = window->findChild<CTNExportCompileFollower*>();
    ASSERT_TRUE(follower);
    const QString exports = m_folder.filePath(QStringLiteral("exports"));
    std::vector<SShownReport> reports;
    int barEnd = 0;
    int barAtFinish = -1;
    bool halfwayShot = false;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_Path"))->setText(exports);
        // The smallest picture the dialog offers: the reports come per frame whatever its size.
        auto* resolution = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_res"));
        ASSERT_TRUE(resolution);
        resolution->setFocus();
        QTest::keyClick(resolution, Qt::Key_Home);
        ASSERT_EQ(resolution->currentText(), QStringLiteral("480P"));
        auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        auto* remains = dialog->findChild<QLabel*>(QStringLiteral("label_remains"));
        auto* info = dialog->findChild<QLabel*>(QStringLiteral("label_info"));
        ASSERT_TRUE(bar && remains && info);
        barEnd = bar->maximum();
        // The dialog starts its clock within the click, just before it says the compile started:
        // one clock started before the click and one at that signal bound the time it divides by.
        QElapsedTimer beforeClick;
        QElapsedTimer sinceStarted;
        QObject::connect(dialog, &CTNExportDialog::signalCompileStarted, dialog, [&] { sinceStarted.start(); });
        CQueuedCallArrivals arrivals(sinceStarted);
        follower->installEventFilter(&arrivals);
        // After the dialog's own connection, so that the page already shows the report.
        const QMetaObject::Connection taken = QObject::connect(
            follower, &CTNExportCompileFollower::compileProgress, dialog, [&](float percent) {
                reports.push_back(
                    { percent, bar->value(), info->text(), remains->text(), arrivals.lastMs(), beforeClick.elapsed() });
                if (!halfwayShot && bar->value() >= barEnd / 2) {
                    saveScreenshot(dialog, QStringLiteral("export-progress-halfway"));
                    halfwayShot = true;
                }
            });
        beforeClick.start();
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, kExportWaitMs));
        QObject::disconnect(taken);
        follower->removeEventFilter(&arrivals);
        barAtFinish = bar->value();
        EXPECT_EQ(info->text(), QStringLiteral("Finished"));
        saveScreenshot(dialog, QStringLiteral("export-progress-finished"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_closeDlg")));
    });
    clickAsUser(visibleTitleButton(*window, QStringLiteral("Export")));
    EXPECT_TRUE(halfwayShot);
    EXPECT_EQ(barAtFinish, barEnd) << "the bar reaches its end";

    // Every report moves the bar on and is estimated again; the label counts whole percents.
    ASSERT_GT(reports.size(), 10u) << describe(reports);
    bool movedWithinAPercent = false;
    for (std::size_t index = 0; index < reports.size(); ++index) {
        const SShownReport& report = reports[index];
        SCOPED_TRACE(testing::Message() << "report " << index << " of\n" << describe(reports));
        EXPECT_EQ(report.info, QString::number(int(report.percent)) + QLatin1Char('%'));
        EXPECT_TRUE(remainsFollowFromTheReport(report));
        if (index == 0)
            continue;
        EXPECT_GT(report.bar, reports[index - 1].bar);
        movedWithinAPercent |= report.info == reports[index - 1].info && report.bar != reports[index - 1].bar;
    }
    EXPECT_TRUE(movedWithinAPercent) << "the bar moves by fractions of a percent";
}

} // namespace

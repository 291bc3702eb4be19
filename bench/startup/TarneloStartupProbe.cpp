// The start-up benchmark's own process: the entry function needs a process of its own, since it
// makes the application object. Prints the moments it sees on CLOCK_MONOTONIC, one per line, for
// the benchmark that started it:
//   tarnelo_startup_probe program <folder of clips>
//     "start-window <ns>"   the start window is exposed
//     "clicked <ns>"        "Start" was clicked
//     "editable <ns>"       the main edit window is exposed, its views hold the timeline, which
//                           takes drops
//     "import-clicked <ns>" the window has settled (its monitor's first frame drawn, which under
//                           software GL compiles shaders for a fifth of a second) and the import
//                           tile was clicked
//     "imported <ns> <stall ns>"  every clip of the folder has its tile on the media page; the
//                           longest the GUI thread was late for a 5 ms watchdog timer meanwhile
//   tarnelo_startup_probe floor
//     "start-window <ns>"   a bare frameless QMainWindow with the same style sheet is exposed
#include "CTNBrowserPanel.h"
#include "CTNIconItem.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNStartWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTrackListWidget.h"
#include "TNAppSettings.h"
#include "TNApplicationLook.h"
#include "TNFileDialogs.h"
#include "TNProgramEntry.h"
#include "TNProgramProbeSteps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kWatchdogMs = 5;

void say(const char* moment, long long ns, long long extra = -1)
{
    if (extra < 0)
        std::printf("%s %lld\n", moment, ns);
    else
        std::printf("%s %lld %lld\n", moment, ns, extra);
    std::fflush(stdout);
}

// The import dialog answered at once with the folder's clips.
class CFolderClips : public ITNFileDialogProvider {
public:
    QString selectFile(const QString&, const QString&) override { return QString(); }
    QStringList selectFiles(const QString&, const QString&) override { return files; }
    QString selectExportPath(const QString&) override { return QString(); }
    QStringList files;
};

// How late the GUI thread is for a short timer, at worst, while it runs.
class CWatchdog {
public:
    CWatchdog()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestStall = std::max(m_longestStall, now - m_last - kWatchdogMs * 1000000LL);
            m_last = now;
        });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_clock.start();
        m_last = 0;
        m_timer.start(kWatchdogMs);
    }
    qint64 longestStallNs() const { return std::max<qint64>(m_longestStall, 0); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestStall = 0;
};

CFolderClips s_clips;
CWatchdog* s_watchdog = nullptr;

void importAndEnd(CTNMainEditWindow* editor)
{
    CTNPageAsset* media = editor->browserPanel()->assetPage();
    setFileDialogProvider(&s_clips);
    s_watchdog = new CWatchdog;
    say("import-clicked", monotonicNs());
    click(media->importTile());
    when([media] { return !media->hasPendingProbes() && media->records().size() == s_clips.files.size(); },
        [] {
            say("imported", monotonicNs(), s_watchdog->longestStallNs());
            delete s_watchdog;
            setFileDialogProvider(nullptr);
            QCoreApplication::exit(0);
        },
        "the imported clips' tiles");
}

void driveTheProgram()
{
    const QString nowhere = QStringLiteral("https://127.0.0.1:9/");
    setSettingValue(QStringLiteral("Network/CloudServer"), nowhere);
    setSettingValue(QStringLiteral("Network/MaterialServer"), nowhere);
    setSettingValue(QStringLiteral("Network/MallServer"), nowhere);
    const auto start = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<CTNStartWindow*>(widget))
                return window;
        return static_cast<CTNStartWindow*>(nullptr);
    };
    when([start] { return exposed(start()); },
        [start] {
            say("start-window", monotonicNs());
            CTNStartWindow* window = start();
            say("clicked", monotonicNs());
            click(window->findChild<QWidget*>(QStringLiteral("btnVideoNew")));
            when(
                [window] {
                    CTNMainEditWindow* editor = window->mainEditWindow();
                    return exposed(editor) && editor->timelineWidget()->currentTimeline()
                        && editor->timelineWidget()->trackListWidget()->acceptDrops();
                },
                [window] {
                    say("editable", monotonicNs());
                    whenSettled([window] { importAndEnd(window->mainEditWindow()); });
                },
                "an editable editor after Start");
        },
        "the start window");
}

bool s_driveProgram = false;

void driveWhenTheLoopRuns()
{
    if (s_driveProgram)
        QTimer::singleShot(0, driveTheProgram);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(driveWhenTheLoopRuns)

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "program") == 0) {
        for (const QFileInfo& clip : QDir(QString::fromLocal8Bit(argv[2])).entryInfoList({ "*.mp4" }, QDir::Files))
            s_clips.files.append(clip.filePath());
        s_driveProgram = true;
        char name[] = "tarnelo";
        char* arguments[] = { name, nullptr };
        return tarneloMain(1, arguments);
    }
    if (argc == 2 && std::strcmp(argv[1], "floor") == 0) {
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
        QApplication application(argc, argv);
        setApplicationFont();
        loadApplicationStyleSheet();
        QMainWindow window;
        window.setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
        window.resize(842, 598);
        window.show();
        when([&window] { return exposed(&window); },
            [] {
                say("start-window", monotonicNs());
                QCoreApplication::exit(0);
            },
            "the window");
        return application.exec();
    }
    std::fprintf(stderr, "usage: tarnelo_startup_probe program <folder of clips> | floor\n");
    return 2;
}

#include "TNScreenshots.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Generous: the sanitizers' program starts slowly on a loaded machine.
constexpr int kProgramDeadlineMs = 180000;

// Starts the built program as a user would, on the test's display, with a home, XDG folders and a
// temporary folder of the test's own.
class TarneloProgramTest : public ::testing::Test {
protected:
    struct SRun {
        bool finished = false;
        QProcess::ExitStatus status = QProcess::CrashExit;
        int exitCode = 0;
        QString errors;
    };

    QString temporaryFolder() const { return m_root.filePath(QStringLiteral("tmp")); }

    // preload: a library loaded into the program before its own, or empty.
    QProcessEnvironment programEnvironment(const QString& preload)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR" }) {
            const QString path = m_root.filePath(QString::fromLatin1(folder));
            QDir().mkpath(path);
            environment.insert(QString::fromLatin1(folder), path);
        }
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder());
        const QString runtime = m_root.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // Mesa's EGL library and software driver are unloaded when Qt lets its display go; loaded
        // with the program, they stay, and what they leak is still told by their names
        // (tools/sanitizers/lsan.supp). The sanitizer's own library then is not the first one.
        environment.insert(QStringLiteral("LD_PRELOAD"),
            QStringLiteral("libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so ") + preload);
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        // The program picks its platform itself: X11 on the display that the launcher started.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
        return environment;
    }

    void start(QProcess& program, const QString& preload = QString())
    {
        program.setProcessEnvironment(programEnvironment(preload));
        program.start(QStringLiteral(TARNELO_PROGRAM), QStringList());
    }

    static SRun finish(QProcess& program)
    {
        SRun result;
        result.finished = program.waitForFinished(kProgramDeadlineMs);
        result.status = program.exitStatus();
        result.exitCode = program.exitCode();
        result.errors = QString::fromLocal8Bit(program.readAllStandardError());
        return result;
    }

    QTemporaryDir m_root;
};

// xdotool, on the launcher's display: its output, or a failure when it fails or does not finish.
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kProgramDeadlineMs) || tool.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << tool.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// What the display shows in the window's place (xdotool's --shell geometry), as ffmpeg grabs it.
void saveDisplayScreenshot(const QString& geometry, const QString& step)
{
    QMap<QString, QString> values;
    for (const QString& line : geometry.split(QLatin1Char('\n')))
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    QProcess grab;
    grab.start(QStringLiteral("ffmpeg"),
        { "-v", "error", "-y", "-f", "x11grab", "-video_size", values.value("WIDTH") + "x" + values.value("HEIGHT"),
            "-i", qEnvironmentVariable("DISPLAY") + "+" + values.value("X") + "," + values.value("Y"), "-frames:v", "1",
            screenshotPath(step) });
    EXPECT_TRUE(grab.waitForFinished(kProgramDeadlineMs) && grab.exitCode() == 0)
        << grab.readAllStandardError().toStdString();
}

// The program's windows, once one shows (xdotool's ids, the first one first).
QString firstWindowOf(const QProcess& program)
{
    const QString windows
        = xdotool({ "search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()) });
    return windows.section(QLatin1Char('\n'), 0, 0);
}

// Closes the start window as a user does, with its close button at the top right.
void clickStartWindowClose(const QString& window, const QString& geometry)
{
    const int width = geometry.section(QStringLiteral("WIDTH="), 1).section(QLatin1Char('\n'), 0, 0).toInt();
    xdotool({ "mousemove", "--sync", "--window", window, QString::number(width - 30), "25", "click", "1" });
}

// The program shows its start window, and ends with 0 when the user closes it, leaving the lock.
TEST_F(TarneloProgramTest, ShowsTheStartWindowAndEndsWithZeroWhenItIsClosed)
{
    QProcess program;
    start(program);
    ASSERT_TRUE(program.waitForStarted(kProgramDeadlineMs));
    const QString window = firstWindowOf(program);
    ASSERT_FALSE(window.isEmpty()) << "no window of the program";
    EXPECT_EQ(xdotool({ "getwindowname", window }), QStringLiteral("Tarnelo"));
    const QString geometry = xdotool({ "getwindowgeometry", "--shell", window });
    // The window waits for the user; give it a moment to draw its drafts.
    QThread::msleep(1500);
    EXPECT_EQ(program.state(), QProcess::Running);
    saveDisplayScreenshot(geometry, QStringLiteral("start-window"));
    clickStartWindowClose(window, geometry);
    const SRun run = finish(program);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Sanitizer"))) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(temporaryFolder()).filePath(QStringLiteral("Tarnelo.lock"))));
}

// A second copy tells the user in a message box and ends with -1 once the user has closed it; the
// first copy (here the test's lock) is not disturbed.
TEST_F(TarneloProgramTest, RefusesToRunBesideACopyThatHoldsTheLock)
{
    QDir().mkpath(temporaryFolder());
    QLockFile lock(QDir(temporaryFolder()).filePath(QStringLiteral("Tarnelo.lock")));
    ASSERT_TRUE(lock.tryLock(0));
    QProcess program;
    start(program);
    ASSERT_TRUE(program.waitForStarted(kProgramDeadlineMs));
    const QString box = xdotool({ "search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()) });
    ASSERT_FALSE(box.isEmpty()) << "no window of the program";
    const QString window = box.section(QLatin1Char('\n'), 0, 0);
    const QString geometry = xdotool({ "getwindowgeometry", "--shell", window });
    EXPECT_TRUE(geometry.contains(QStringLiteral("WIDTH=360")) && geometry.contains(QStringLiteral("HEIGHT=160")))
        << geometry.toStdString();
    EXPECT_EQ(program.state(), QProcess::Running) << "the box waits for the user";
    saveDisplayScreenshot(geometry, QStringLiteral("refusal"));
    xdotool({ "windowfocus", "--sync", window, "key", "Escape" });

    const SRun run = finish(program);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 255) << "-1 as the system keeps it: " << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Sanitizer"))) << run.errors.toStdString();
    EXPECT_TRUE(lock.isLocked());
}

// Whatever a library loaded with the program did to the floating-point mode, the program computes
// with subnormal numbers as they are.
TEST_F(TarneloProgramTest, SubnormalsKeepTheirValueBesideAFastMathLibrary)
{
    QProcess program;
    start(program, QStringLiteral(FAST_MATH_LIBRARY_PATH));
    ASSERT_TRUE(program.waitForStarted(kProgramDeadlineMs));
    const QString window = firstWindowOf(program);
    ASSERT_FALSE(window.isEmpty()) << "no window of the program";
    clickStartWindowClose(window, xdotool({ "getwindowgeometry", "--shell", window }));
    const SRun run = finish(program);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("fast-math library: subnormals keep their value\n")))
        << run.errors.toStdString();
}

QSet<QString> symbolsOf(const QStringList& arguments)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), arguments);
    if (!nm.waitForFinished(kProgramDeadlineMs) || nm.exitCode() != 0) {
        ADD_FAILURE() << "nm " << arguments.join(QLatin1Char(' ')).toStdString() << " failed";
        return {};
    }
    QSet<QString> symbols;
    const QStringList lines = QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString name = line.section(QLatin1Char(' '), -1);
        if (name.contains(QStringLiteral("CVxString")))
            symbols.insert(name);
    }
    return symbols;
}

// A plug-in is built against the SDK's headers only: the string members it calls must be found in
// the program that loads it.
TEST(TarneloProgramExportsTest, TheProgramExportsEveryStringMemberAPlugInCalls)
{
    const QSet<QString> needed = symbolsOf({ "-D", "--undefined-only", QStringLiteral(STRING_PLUGIN_PATH) });
    const QSet<QString> exported = symbolsOf({ "-D", "--defined-only", QStringLiteral(TARNELO_PROGRAM) });
    ASSERT_FALSE(needed.isEmpty());
    for (const QString& symbol : needed)
        EXPECT_TRUE(exported.contains(symbol)) << symbol.toStdString();
}

} // namespace

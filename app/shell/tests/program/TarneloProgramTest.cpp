#include "TNProgramProcess.h"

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

    QString temporaryFolder() const { return programTemporaryFolder(m_root.path()); }

    void start(QProcess& program, const QString& preload = QString())
    {
        program.setProcessEnvironment(programEnvironment(m_root.path(), preload));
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

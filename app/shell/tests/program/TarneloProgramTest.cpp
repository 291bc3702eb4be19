#include "TNProgramProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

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

    void start(QProcess& program, const QString& preload = QString(), const QString& temporary = QString())
    {
        QProcessEnvironment environment = programEnvironment(m_root.path(), preload);
        if (!temporary.isEmpty())
            environment.insert(QStringLiteral("TMPDIR"), temporary);
        program.setProcessEnvironment(environment);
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

    void expectLockNotMade(const QString& temporary, const QString& reason, const QString& step);

    QTemporaryDir m_root;
};

// What a session manager waits for a program to end after its signal, before it kills it.
constexpr int kSessionEndWaitMs = 30000;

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

// The signals of a logout, a shutdown, a closed terminal and Ctrl+C end the program as a close does:
// with 0, within the seconds a session manager waits before it kills, the lock given back.
TEST_F(TarneloProgramTest, EndSignalsEndTheProgramAsACloseDoes)
{
    for (const int signal : { SIGTERM, SIGHUP, SIGINT }) {
        SCOPED_TRACE(strsignal(signal));
        QProcess program;
        start(program);
        ASSERT_TRUE(program.waitForStarted(kProgramDeadlineMs));
        ASSERT_FALSE(firstWindowOf(program).isEmpty()) << "no window of the program";
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.processId()), signal);
        const bool ended = program.waitForFinished(kSessionEndWaitMs);
        std::fprintf(stderr, "%s: the program ended after %lld ms\n", strsignal(signal),
            static_cast<long long>(clock.elapsed()));
        ASSERT_TRUE(ended) << "the program still runs";
        const SRun run = finish(program);
        EXPECT_EQ(run.status, QProcess::NormalExit) << "the signal itself ended the program";
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Sanitizer"))) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(temporaryFolder()).filePath(QStringLiteral("Tarnelo.lock"))));
    }
}

// A lock that cannot be made in the temporary folder is no copy that runs: the program says why in
// a box of its own, and ends with 1 once the user has closed it.
void TarneloProgramTest::expectLockNotMade(const QString& temporary, const QString& reason, const QString& step)
{
    QProcess program;
    start(program, QString(), temporary);
    ASSERT_TRUE(program.waitForStarted(kProgramDeadlineMs));
    const QString window = firstWindowOf(program);
    ASSERT_FALSE(window.isEmpty()) << "no window of the program";
    const QString geometry = xdotool({ "getwindowgeometry", "--shell", window });
    EXPECT_TRUE(geometry.contains(QStringLiteral("WIDTH=440")))
        << "not the second copy's box: " << geometry.toStdString();
    saveDisplayScreenshot(geometry, step);
    xdotool({ "windowfocus", "--sync", window, "key", "Escape" });
    const SRun run = finish(program);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(
        QStringLiteral("Tarnelo cannot make its lock file ") + temporary + QStringLiteral("/Tarnelo.lock: ") + reason))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Sanitizer"))) << run.errors.toStdString();
}

TEST_F(TarneloProgramTest, ATemporaryFolderThatIsNotThereIsToldAsWhyTheLockCannotBeMade)
{
    const QString missing = m_root.filePath(QStringLiteral("no-such-folder"));
    expectLockNotMade(
        missing, QStringLiteral("The folder %1 is gone").arg(missing), QStringLiteral("lock-folder-missing"));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Tarnelo.lock"))) << "no lock in the working folder instead";
}

// A small file system of its own at the folder while it lives, filled to its last byte; mounted
// only when the test runs as root.
class CFullFileSystem {
public:
    explicit CFullFileSystem(const QString& folder)
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            m_refusal = "a file system of its own is mounted by root only";
            return;
        }
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k") != 0) {
            m_refusal = std::string("no tmpfs could be mounted: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        const QByteArray block(4096, 'x');
        if (filler.open(QIODevice::WriteOnly))
            while (filler.write(block) == block.size() && filler.flush()) { }
    }
    ~CFullFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    CFullFileSystem(const CFullFileSystem&) = delete;
    CFullFileSystem& operator=(const CFullFileSystem&) = delete;

    // Why there is none; empty when it is mounted.
    const std::string& refusal() const { return m_refusal; }

private:
    QByteArray m_folder;
    std::string m_refusal;
    bool m_mounted = false;
};

TEST_F(TarneloProgramTest, AFullTemporaryFolderIsToldAsWhyTheLockCannotBeMade)
{
    const QString full = m_root.filePath(QStringLiteral("full"));
    const CFullFileSystem disk(full);
    if (!disk.refusal().empty())
        GTEST_SKIP() << disk.refusal();
    expectLockNotMade(full, QStringLiteral("There is no space left on the disk of %1.").arg(full),
        QStringLiteral("lock-folder-full"));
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

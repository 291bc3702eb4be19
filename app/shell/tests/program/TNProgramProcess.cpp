#include "TNProgramProcess.h"

#include "TNScreenshots.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

QString programTemporaryFolder(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("tmp"));
}

QProcessEnvironment programEnvironment(const QString& root, const QString& preload)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR" }) {
        const QString path = QDir(root).filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(folder), path);
    }
    // A temporary folder that does not exist would send the single-instance lock to /tmp, where
    // programs of other tests hold it.
    QDir().mkpath(programTemporaryFolder(root));
    environment.insert(QStringLiteral("TMPDIR"), programTemporaryFolder(root));
    const QString runtime = QDir(root).filePath(QStringLiteral("runtime"));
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

QString firstWindowOf(const QProcess& program)
{
    const QString windows
        = xdotool({ "search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()) });
    return windows.section(QLatin1Char('\n'), 0, 0);
}

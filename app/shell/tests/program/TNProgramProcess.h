#pragma once

// Test-only: the built program started as a user starts it, on the test's display (the test runs
// under xvfb-run), and the display driven from outside the program with xdotool.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// Generous: the sanitizers' program starts slowly on a loaded machine.
constexpr int kProgramDeadlineMs = 180000;

// The program's environment: a home, XDG folders, a temporary and a runtime folder under root.
// preload: a library loaded into the program before its own, or empty.
QProcessEnvironment programEnvironment(const QString& root, const QString& preload = QString());
// The temporary folder that environment names.
QString programTemporaryFolder(const QString& root);

// xdotool, on the launcher's display: its output, or a failure when it fails or does not finish.
QString xdotool(const QStringList& arguments);
// What the display shows in the window's place (xdotool's --shell geometry), as ffmpeg grabs it.
void saveDisplayScreenshot(const QString& geometry, const QString& step);
// The program's windows, once one shows (xdotool's ids, the first one first).
QString firstWindowOf(const QProcess& program);

#pragma once

#include <QString>

class QWidget;

// Saves what the widget shows as "<suite>.<test>-<step>.png" under the build folder's screenshots/,
// so that a reviewer sees what a user would, and prints the file's path. Answers the path, or the
// empty string when the picture could not be saved (the test fails then).
QString saveScreenshot(QWidget* widget, const QString& step);

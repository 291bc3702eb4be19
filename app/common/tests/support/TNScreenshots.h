#pragma once

#include <QList>
#include <QString>

class QImage;
class QWidget;

// What the widget shows, as a user sees it: taken from the window system where a native child
// window, as the live window's, draws part of it, which QWidget::grab leaves out.
QImage shownPicture(QWidget* widget);
// Saves what the widget shows as "<suite>.<test>-<step>.png" under the build folder's screenshots/,
// so that a reviewer sees what a user would (as shownPicture takes it), and prints the file's path.
// Answers the path, or the empty string when the picture could not be saved (the test fails then).
QString saveScreenshot(QWidget* widget, const QString& step);
// The same for a picture the test composed itself.
QString saveScreenshot(const QImage& picture, const QString& step);
// Where the screenshot of this step goes, for a tool that writes it itself (its folder exists).
QString screenshotPath(const QString& step);

// The screen as the user sees it with these top-level windows on it, the first at the bottom: each
// drawn at its place over a plain desktop. Translucent windows show what lies under them.
QImage screenWith(const QList<QWidget*>& windows);

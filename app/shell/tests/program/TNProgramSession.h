#pragma once

// Test-only: a user's session with the program started through its entry function, on a display
// of its own (the test runs under xvfb-run), with a home and XDG folders of its own and servers
// that are configured but do not answer. The binary's main() comes with it.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>

// Runs the program's entry function and, once its event loop runs, `session`; the program is ended
// with exit code 0 after it. Answers the entry function's exit code.
int runProgramSession(std::function<void()> session);

class CTNIconItem;
class CTNMainEditWindow;
class CTNPageAsset;
class QFileDialog;

// "Start" clicked on the start window: the main edit window it opens, shown maximized and exposed;
// null, after the test's failure, when it does not come.
QPointer<CTNMainEditWindow> startNewProject();

// "Close" on the editor's title bar, then the only draft's tile on the start window: the main edit
// window it opens, shown; null, after the test's failure, when it does not come. The start window
// is saved as the screenshot `homeStep`.
QPointer<CTNMainEditWindow> reopenTheDraftFromHome(QPointer<CTNMainEditWindow> editor, const QString& homeStep);

// Qt's own file dialog answered as a user answers it: the folder typed and entered, then the files'
// names, quoted, typed, shown as the screenshot `step`, and entered.
void chooseFilesAsUser(QFileDialog* dialog, const QString& folder, const QStringList& names, const QString& step);

// The media page's tile of the file; null without one.
CTNIconItem* mediaTile(CTNPageAsset* page, const QString& path);

// The top-level window of that type, shown or not; null without one.
template <typename Window> Window* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    return nullptr;
}

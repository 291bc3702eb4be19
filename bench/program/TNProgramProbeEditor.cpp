/*
 * Walks the program from its start window into the editor and back by clicks, handing control on
 * through callbacks instead of blocking. A step clicks, polls with when() until the widgets show
 * the result, and lets whenSettled() pass before its callback runs. The draft can be opened only
 * from home, so driveFromHome comes first, then openTheDraft, plays, and closeTheEditor before the
 * next opening. Windows are looked up afresh while waiting, because the editor comes and goes
 * between steps.
 */
#include "TNProgramProbeEditor.h"

#include "CTNIconPushBtn.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNStartWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "TNAppSettings.h"
#include "TNProgramProbeSteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

namespace {

// Tiles take one click a second, counted from the last click on any of them: an editor opened and
// closed within a second would otherwise ignore the click.
constexpr int kTileClickIntervalMs = 1000;

QListWidget* draftList()
{
    CTNStartWindow* start = startWindow();
    return start ? start->findChild<QListWidget*>(QStringLiteral("listWidget_draft")) : nullptr;
}

} // namespace

CTNStartWindow* startWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CTNStartWindow*>(widget))
            return window;
    return nullptr;
}

// The order of the tests matters: exposed() is false for a null start window, which guards the
// dereference after it. Exactly one tile must be listed, and an idle global thread pool stands for
// finished background work.
bool atHome()
{
    QListWidget* drafts = draftList();
    return exposed(startWindow()) && !startWindow()->mainEditWindow() && drafts && drafts->count() == 1
        && QThreadPool::globalInstance()->activeThreadCount() == 0;
}

void driveFromHome(std::function<void()> session)
{
    // The zero timer puts this off until the event loop runs; a start-up function is called while
    // the application object is still being constructed.
    QTimer::singleShot(0, [session] {
        const QString nowhere = QStringLiteral("https://127.0.0.1:9/");
        setSettingValue(QStringLiteral("Network/CloudServer"), nowhere);
        setSettingValue(QStringLiteral("Network/MaterialServer"), nowhere);
        setSettingValue(QStringLiteral("Network/MallServer"), nowhere);
        when(
            atHome, [session] { whenSettled(session); }, "the start window with the draft's tile");
    });
}

void openTheDraft(std::function<void(CTNMainEditWindow*)> opened)
{
    // Shared by all calls and invalid until the first click, so the first opening does not wait.
    // Later ones need more than 1000 ms: at 1000 the poll goes on, at 1001 it clicks.
    static QElapsedTimer sinceLastClick;
    when([] { return !sinceLastClick.isValid() || sinceLastClick.elapsed() > kTileClickIntervalMs; },
        [opened] {
            QListWidget* drafts = draftList();
            click(drafts->itemWidget(drafts->item(0))->findChild<QWidget*>(QStringLiteral("widgetPreview")));
            sinceLastClick.start();
            when(
                [] {
                    // Null until the editor exists; exposed() then returns false before the
                    // timeline is asked for.
                    CTNMainEditWindow* editor = startWindow()->mainEditWindow();
                    return exposed(editor) && editor->timelineWidget()->currentTimeline();
                },
                [opened] { whenSettled([opened] { opened(startWindow()->mainEditWindow()); }); },
                "the editor with the draft's timeline after a click on its tile");
        },
        "a second since the last click on a tile");
}

void closeTheEditor(CTNMainEditWindow* editor, std::function<void()> closed)
{
    click(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    // The wait asks the start window and does not capture `editor`, which may be gone by then.
    when(
        atHome, [closed] { whenSettled(closed); }, "the start window after the editor's close");
}

void playThrough(CTNMainEditWindow* editor, std::function<void()> played)
{
    CTNPlayerPanel* player = editor->playerPanel();
    click(player->playButton());
    when(
        [player] { return !player->isPlaying(); }, [played] { whenSettled(played); }, "the end of a play of the draft");
}

// The title menu, the hidden shortcut menu, what their rows do, and the editor's keys.
#include "CTNMainEditWindow.h"

#include "CTNAboutDialog.h"
#include "CTNBrowserPanel.h"
#include "CTNCommandManager.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNMsgDialog.h"
#include "CTNPlayerPanel.h"
#include "CTNPolicyDialog.h"
#include "CTNProjectTaskManager.h"
#include "CTNShorCutDialog.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNVersionUpdateDialog.h"
#include "TNAppVersion.h"
#include "TNEditKeys.h"
#include "TNMainMenuTable.h"
#include "TNMenuLook_p.h"
#include "TNTextInput.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace {

bool isEditingTemplate()
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    return state && state->m_templateEditMode;
}

void setActionEnabled(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on);
}

// At the needle, wherever the pointer's preview line is.
void pasteAtNeedle(CTNTimeLineWidget* timeline)
{
    timeline->rememberPastePosition();
    timeline->pasteClip(timeline->pastePosition());
}

// A zoom by key keeps the time under the pointer, as one by the wheel does.
void anchorZoomAtPointer(CTNTimeLineWidget* timeline)
{
    timeline->setZoomAnchor(timeline->mapFromGlobal(QCursor::pos()).x());
}

// Of the window's focus widget, which takes its keys also while another window is active.
QString focusClassName(const QWidget* window)
{
    const QWidget* focus = window->focusWidget();
    return focus ? QLatin1String(focus->metaObject()->className()) : QString();
}

} // namespace

void CTNMainEditWindow::initMenus()
{
    m_titleMenu = new QMenu(this);
    givePopupLook(m_titleMenu, "title_menu");
    const auto addSubmenu = [this](const QString& title, const QStringList& rows) {
        auto* submenu = new QMenu(title, m_titleMenu);
        givePopupLook(submenu, "sub_title_menu");
        for (const QString& row : rows)
            addMenuAction(row, submenu);
        m_titleMenu->addMenu(submenu);
    };
    addSubmenu(tr("File"), { tr("NewDraft"), tr("Import"), tr("Export") });
    addSubmenu(tr("Edit"), { tr("Undo"), tr("Redo"), tr("Copy"), tr("Cut"), tr("Paste"), tr("Delete") });
    addSubmenu(tr("TNSetting"),
        { tr("Agreement"), tr("Policy"), tr("Version") + QStringLiteral(": ") + QLatin1String(kTarneloVersion) });
    addSubmenu(tr("Help"), { tr("Shortcut"), tr("About") });
    const auto addPlainAction = [this](const QString& text, const char* data) {
        QAction* action = m_titleMenu->addAction(text);
        action->setData(QLatin1String(data));
        connect(action, &QAction::triggered, this, &CTNMainEditWindow::on_btnTriggered);
    };
    addPlainAction(tr("Back"), "backAction");
    addPlainAction(tr("Exit"), "exitAction");

    // Never shown, so its rows take no keys: they are what the shortcut dialog lists, every key the
    // window's key handling and its full-screen player serve.
    m_shortcutMenu = new QMenu(this);
    givePopupLook(m_shortcutMenu, "sub_title_menu");
    for (const QString& row : { tr("Undo"), tr("Redo"), tr("Enlarge"), tr("Reduce"), tr("Play/Pause"), tr("Split"),
             tr("Forward"), tr("Backward"), tr("PreIn/Out"), tr("NextIn/Out"), tr("Copy"), tr("Cut"), tr("Paste"),
             tr("Delete"), tr("SelectAll"), tr("ClearSelection"), tr("TrimIn"), tr("TrimOut"), tr("GroupClips"),
             tr("ExitFullScreen") }) {
        QAction* action = addMenuAction(row, m_shortcutMenu);
        if (const QKeySequence other = menuActionShape(row).alsoListed; !other.isEmpty())
            action->setShortcuts({ action->shortcut(), other });
    }

    m_btnMenu->setMenu(m_titleMenu);
}

QAction* CTNMainEditWindow::addMenuAction(const QString& text, QMenu* menu)
{
    auto* action = new QAction(text, menu);
    // The version row shows its number but is told by the word alone.
    const QString version = tr("Version");
    action->setData(text.contains(version) ? version : text);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, &CTNMainEditWindow::on_btnTriggered);
    const TNMenuActionShape shape = menuActionShape(text);
    action->setShortcut(shape.shortcut);
    action->setEnabled(shape.initiallyEnabled);
    m_actions.append(action);
    return action;
}

QAction* CTNMainEditWindow::findAction(const QString& text) const
{
    for (QAction* action : m_actions) {
        if (action->data().toString() == text)
            return action;
    }
    return nullptr;
}

void CTNMainEditWindow::updateEditActions()
{
    const CTNCommandManager* commands = CTNCommandManager::instance();
    setActionEnabled(findAction(tr("Undo")), commands->canUndo());
    setActionEnabled(findAction(tr("Redo")), commands->canRedo());
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const bool selected = state && state->getSelectedClipData(nullptr);
    for (const QString& text : { tr("Copy"), tr("Cut"), tr("Delete") })
        setActionEnabled(findAction(text), selected);
    const bool canPaste = m_engineManager && m_engineManager->hasCopyData();
    setActionEnabled(findAction(tr("Paste")), canPaste);
    if (m_timelineWidget && m_timelineWidget->pasteMenu()) {
        const QString paste = QCoreApplication::translate("CTNTimeLineWidget", "Paste");
        for (QAction* action : m_timelineWidget->pasteMenu()->actions()) {
            if (action->data().toString() == paste)
                action->setEnabled(canPaste);
        }
    }
}

void CTNMainEditWindow::endEditing(bool exiting)
{
    if (CTNProjectTaskManager::getInstance()->hasUploadTask()) {
        CTNMsgDialog box(
            QString(), tr("A project is being uploaded. If you exit, the upload may fail"), this, true, false);
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        box.setFixedSize(350, 140);
        if (box.exec() != QDialog::Accepted)
            return;
    }
    m_exiting = exiting;
    // A draft that could not be saved may keep the user here, with the transfers going on.
    if (!close()) {
        m_exiting = false;
        return;
    }
    // Ends every upload and download still running.
    CTNProjectTaskManager::destroyInstance();
    emit closeWindow();
}

void CTNMainEditWindow::on_btnShortcutClicked()
{
    if (m_shortcutMenu)
        (new CTNShorCutDialog(m_shortcutMenu, this))->exec();
}

void CTNMainEditWindow::on_btnTriggered()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action || isEditingTemplate())
        return;
    const TNMenuCommand command = menuCommand(action->data().toString());
    // The rows that take the selection away, reached by their keys after a press on a greyed field;
    // a menu row clicked has had a press of its own first.
    const bool removesSelection = command == TNMenuCommand::Delete || command == TNMenuCommand::Cut;
    if (removesSelection && m_pressedGreyedField)
        return;
    switch (command) {
    case TNMenuCommand::Undo:
        m_timelineWidget->on_btn_undo_clicked();
        return;
    case TNMenuCommand::Redo:
        m_timelineWidget->on_btn_redo_clicked();
        return;
    case TNMenuCommand::Delete:
        // Its key fires the row as the last press left it: a tile clicked then has taken the
        // timeline's selection away, and the key deletes the tile as it does without the row.
        if (!hasTimelineSelection() && m_browserPanel->deleteSelectedItems())
            return;
        m_timelineWidget->on_btn_del_clicked();
        return;
    case TNMenuCommand::ShowShortcuts:
        on_btnShortcutClicked();
        return;
    case TNMenuCommand::ShowAbout:
        (new CTNAboutDialog(this))->exec();
        return;
    case TNMenuCommand::Exit:
        endEditing(true);
        return;
    case TNMenuCommand::Back:
        close();
        return;
    case TNMenuCommand::Import:
        m_browserPanel->importMedia();
        return;
    case TNMenuCommand::Export:
        on_exportClicked();
        return;
    case TNMenuCommand::NewDraft:
        emit createNewProject();
        return;
    case TNMenuCommand::ShowAgreement:
        (new CTNPolicyDialog(tr("Agreement"), QStringLiteral(":/res/policy/ServiceAgreeMent.html"), this))->exec();
        return;
    case TNMenuCommand::ShowPolicy:
        (new CTNPolicyDialog(tr("Policy"), QStringLiteral(":/res/policy/PrivacyPolicy_ch.html"), this))->exec();
        return;
    case TNMenuCommand::ShowVersion:
        (new CTNVersionUpdateDialog(this))->exec();
        return;
    case TNMenuCommand::Copy:
        m_timelineWidget->copySelectedClip();
        return;
    case TNMenuCommand::Cut:
        m_timelineWidget->cutSelectedClip();
        return;
    case TNMenuCommand::Paste:
        pasteAtNeedle(m_timelineWidget);
        return;
    case TNMenuCommand::None:
        return;
    }
}

void CTNMainEditWindow::handleShortcutKey(QEvent* event)
{
    // Typing into a text field is not editing the timeline.
    const QWidget* focus = focusWidget();
    if (focus && isTextInput(focus))
        return;
    auto* key = static_cast<QKeyEvent*>(event);
    // A key the editor takes is the editor's alone: the focused list, slider or button does not
    // act on it too.
    if (event->type() == QEvent::KeyPress && onEditKeyPressed(key))
        key->accept();
    else if (event->type() == QEvent::KeyRelease)
        onEditKeyReleased(key);
}

void CTNMainEditWindow::routeKeysByPress(const QPoint& globalPos)
{
    m_pressedGreyedField = false;
    if (!m_editPanel)
        return;
    const QRect panel(m_editPanel->mapToGlobal(QPoint(0, 0)), m_editPanel->size());
    if (panel.contains(globalPos)) {
        const QWidget* pressed = m_editPanel->childAt(m_editPanel->mapFromGlobal(globalPos));
        m_pressedGreyedField = pressed && !pressed->isEnabled();
        // The timeline and the browser's lists lose the keyboard, so that select-all does not pick
        // what the user does not look at. A field that takes the focus takes it from the panel as
        // the press goes on; one inside the panel keeps it, so that a click in a box being typed
        // into does not end the typing.
        if (!editPanelHasFocus())
            m_editPanel->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (editPanelHasFocus())
        focusWidget()->clearFocus();
}

bool CTNMainEditWindow::editPanelHasFocus() const
{
    const QWidget* focus = focusWidget();
    return m_editPanel && focus && (focus == m_editPanel || m_editPanel->isAncestorOf(focus));
}

bool CTNMainEditWindow::hasTimelineSelection() const
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    return state && !state->selection().isEmpty();
}

bool CTNMainEditWindow::onEditKeyPressed(QKeyEvent* event)
{
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    if (event->key() == Qt::Key_Control) {
        state->m_ctrlPressed = true;
        m_browserPanel->setMultiSelectKey(true);
    }
    const bool templateMode = isEditingTemplate();
    // A held key stays the editor's where it does nothing again (Space).
    if (editKeyCommand(event->key(), event->modifiers(), false, templateMode) == TNEditKeyCommand::None)
        return false;
    const TNEditKeyCommand command
        = editKeyCommand(event->key(), event->modifiers(), event->isAutoRepeat(), templateMode);
    // Keys that would have edited the greyed field's text remove nothing from the timeline.
    const bool removesSelection = command == TNEditKeyCommand::Delete || command == TNEditKeyCommand::Cut;
    if (removesSelection && m_pressedGreyedField)
        return true;
    runEditKey(command);
    return true;
}

void CTNMainEditWindow::runEditKey(TNEditKeyCommand command)
{
    switch (command) {
    case TNEditKeyCommand::None:
        return;
    case TNEditKeyCommand::GroupClips:
        m_timelineWidget->groupSelectedClips(true);
        return;
    case TNEditKeyCommand::SelectAll:
        if (m_engineManager)
            m_engineManager->stop(0);
        if (focusClassName(this) == QLatin1String("CTNListWidget")) {
            m_browserPanel->selectAllItems();
            m_timelineWidget->clearClipSelection();
        } else if (focusClassName(this) == QLatin1String("CTNTrackListWidget") || m_timelineWidget->hasFocus()) {
            m_timelineWidget->selectAllClips();
            m_browserPanel->on_ClearMultiAssetSelected();
        }
        return;
    case TNEditKeyCommand::Copy:
        m_timelineWidget->copySelectedClip();
        return;
    case TNEditKeyCommand::Paste:
        pasteAtNeedle(m_timelineWidget);
        return;
    case TNEditKeyCommand::Cut:
        m_timelineWidget->cutSelectedClip();
        return;
    case TNEditKeyCommand::Redo:
        m_timelineWidget->on_btn_redo_clicked();
        return;
    case TNEditKeyCommand::Undo:
        m_timelineWidget->on_btn_undo_clicked();
        return;
    case TNEditKeyCommand::PlayPause:
        m_playerPanel->on_btnClicked();
        return;
    case TNEditKeyCommand::ZoomIn:
        anchorZoomAtPointer(m_timelineWidget);
        m_timelineWidget->on_smallSlider_clicked();
        return;
    case TNEditKeyCommand::ZoomOut:
        anchorZoomAtPointer(m_timelineWidget);
        m_timelineWidget->on_bigSlider_clicked();
        return;
    case TNEditKeyCommand::Split:
        m_timelineWidget->splitClip(false);
        return;
    case TNEditKeyCommand::TrimStartToNeedle:
        m_timelineWidget->trimClipToNeedle(true);
        return;
    case TNEditKeyCommand::TrimEndToNeedle:
        m_timelineWidget->trimClipToNeedle(false);
        return;
    case TNEditKeyCommand::ClearSelection:
        m_timelineWidget->clearClipSelection();
        return;
    case TNEditKeyCommand::Delete:
        if (!m_browserPanel->deleteSelectedItems())
            m_timelineWidget->on_btn_del_clicked();
        return;
    case TNEditKeyCommand::StepBack:
        m_timelineWidget->stepFrame(false);
        return;
    case TNEditKeyCommand::StepForward:
        m_timelineWidget->stepFrame(true);
        return;
    case TNEditKeyCommand::PreviousEditPoint:
        m_timelineWidget->jumpToClipEdge(false);
        return;
    case TNEditKeyCommand::NextEditPoint:
        m_timelineWidget->jumpToClipEdge(true);
        return;
    }
}

// A second deletion on the Delete key's release would ask again about tiles the user just chose
// to keep.
void CTNMainEditWindow::onEditKeyReleased(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Control)
        return;
    CTNTimelineWidgetManager::getInstance()->m_ctrlPressed = false;
    m_browserPanel->setMultiSelectKey(false);
}

/*
 * Builds the panel's context menus, decides on a right click which menu opens with which entries
 * enabled, and carries out the chosen entry. An entry's translated text, stored as its action's
 * data, is the key for everything: enabling looks it up, and one slot matches it against a table
 * of handlers. Many handlers are the toolbar's own slots, so both ways lead to the same edits. A
 * paste needs the clicked time, which is kept in the panel until the entry is triggered.
 */
#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNWidgetAction.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>

#include <functional>
#include <utility>

namespace {

// The clip menu's entries in their order; "Freeze" and those after it start disabled.
const char* const kClipMenuEntries[]
    = { QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Cut"), QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Copy"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Delete"), QT_TRANSLATE_NOOP("CTNTimeLineWidget", "AVSplite"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Freeze"), QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Upend"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Mirror"), QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Rotate"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "Trim"), QT_TRANSLATE_NOOP("CTNTimeLineWidget", "del all keyframe"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "del select keyframe"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "caption binding"),
          QT_TRANSLATE_NOOP("CTNTimeLineWidget", "cancel caption binding") };
// An index into the table above: "Cut" is 0 and "Freeze" is 4. It has to move along when entries
// are inserted or reordered before "Freeze".
constexpr int kFirstDisabledEntry = 4;

// QAction::setEnabled is not virtual, so the call is made through the entry's own type where it
// has one. A null action is ignored, which lets callers pass a failed lookup.
void setActionEnabled(QAction* action, bool enabled)
{
    if (auto* entry = qobject_cast<CTNWidgetAction*>(action))
        entry->setEnabled(enabled);
    else if (action)
        action->setEnabled(enabled);
}

bool covers(const CTNClipData* view, std::int64_t time)
{
    return view && view->inPoint <= time && time < view->outPoint;
}

} // namespace

QMenu* CTNTimeLineWidget::newMenu()
{
    auto* menu = new QMenu(this);
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    return menu;
}

// The texts arrive translated, so they are compared with translated keywords to choose the
// shortcut and the starting state.
void CTNTimeLineWidget::addMenuAction(const QString& text, QMenu* menu)
{
    auto* action = new CTNWidgetAction(menu);
    action->setText(text);
    if (text == tr("Copy"))
        action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_C));
    else if (text == tr("Cut"))
        action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_X));
    else if (text == tr("Delete"))
        action->setShortcut(QKeySequence(Qt::Key_Delete));
    else if (text == tr("Paste")) {
        action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_V));
        action->setEnabled(false);
    }
    for (int entry = kFirstDisabledEntry; entry < int(std::size(kClipMenuEntries)); ++entry)
        if (text == tr(kClipMenuEntries[entry]))
            action->setEnabled(false);
    // Lookups and the trigger slot read this data, not the label; without it the entry would never
    // be found or handled.
    action->setData(text);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, &CTNTimeLineWidget::onBtnTriggered);
    // "Paste" is looked up in this list too, though it belongs to another menu.
    m_clipMenuActions.append(action);
}

void CTNTimeLineWidget::createClipMenu()
{
    m_clipMenu = newMenu();
    for (const char* entry : kClipMenuEntries)
        addMenuAction(tr(entry), m_clipMenu);
}

void CTNTimeLineWidget::createGroupMenu()
{
    m_groupMenu = newMenu();
    // The two entries are opposites: openGroupMenu enables exactly one of them each time.
    for (const QString& text : { tr("ClipGroup"), tr("CancelClipGroup") }) {
        auto* action = new CTNWidgetAction(m_groupMenu);
        action->setText(text);
        action->setData(text);
        action->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_G));
        m_groupMenu->addAction(action);
        m_groupMenuActions.append(action);
        connect(action, &QAction::triggered, this, &CTNTimeLineWidget::onBtnTriggered);
    }
}

QAction* CTNTimeLineWidget::findClipMenuAction(const QString& text) const
{
    for (QAction* action : m_clipMenuActions)
        if (action->data().toString() == text)
            return action;
    return nullptr;
}

QAction* CTNTimeLineWidget::findGroupMenuAction(const QString& text) const
{
    for (QAction* action : m_groupMenuActions)
        if (action->data().toString() == text)
            return action;
    return nullptr;
}

void CTNTimeLineWidget::setMenuActionEnabled(const QString& text, bool enabled)
{
    setActionEnabled(findClipMenuAction(text), enabled);
}

// Tries the cases in order: template mode, several selected items, one current item, then a paste
// on a track. With a selection, a click outside the selected items opens nothing, not even the
// paste menu.
void CTNTimeLineWidget::onRightButtonClicked(std::int64_t time, CTNTrackWidget* trackWidget)
{
    if (m_state->m_templateEditMode) {
        m_state->m_ctrlPressed = false;
        // Only footage clips are selected and grouped there: over anything else nothing is offered.
        const CTNClipData* item = trackWidget ? trackWidget->getClipDataAtTime(time) : nullptr;
        if (item && item->kind == STNClipViewFields::kVideoClip)
            openGroupMenu();
        return;
    }
    const QList<CTNClipData*> selection = m_state->selection();
    CTNClipData* current = currentClipData();
    if (m_state->hasMultipleSelection()) {
        const bool hit = std::any_of(
            selection.begin(), selection.end(), [time](const CTNClipData* view) { return covers(view, time); });
        if (!hit)
            return;
        const bool keyframes = std::any_of(
            selection.begin(), selection.end(), [](const CTNClipData* view) { return !view->keyframes.isEmpty(); });
        // Sets every entry anew, so states left by an earlier single clip menu don't remain.
        for (QAction* action : qAsConst(m_clipMenuActions)) {
            const QString text = action->data().toString();
            setActionEnabled(action,
                text == tr("Cut") || text == tr("Copy") || text == tr("Delete")
                    || (text == tr("del all keyframe") && keyframes));
        }
        // Must follow the loop, which has just switched both binding entries off.
        enableBindingEntries();
        m_clipMenu->popup(QCursor::pos());
        return;
    }
    if (current) {
        if (!covers(current, time))
            return;
        // Starts with these entries off and turns on what the clip's kind allows. Cut, Copy and
        // Delete are not touched, as no path here disables them.
        for (const char* entry : { "AVSplite", "Freeze", "Upend", "Mirror", "Rotate", "Trim" })
            setMenuActionEnabled(tr(entry), false);
        if (current->kind == STNClipViewFields::kVideoClip) {
            setMenuActionEnabled(tr("Mirror"), true);
            setMenuActionEnabled(tr("Rotate"), true);
            setMenuActionEnabled(tr("Upend"), !current->isImage);
            // Follows the toolbar button, so it depends on where the needle stands and not on the
            // clicked time.
            setMenuActionEnabled(tr("Freeze"), ui->btn_freeze->isEnabled());
            setMenuActionEnabled(tr("AVSplite"), current->isVideoWithAudio() && !current->isFreeze);
        }
        setMenuActionEnabled(tr("del all keyframe"), !current->keyframes.isEmpty());
        setMenuActionEnabled(tr("del select keyframe"), !current->selectedKeyframes.isEmpty());
        enableBindingEntries();
        m_clipMenu->popup(QCursor::pos());
        return;
    }
    if (!trackWidget)
        return;
    setMenuActionEnabled(tr("Paste"), m_engine && m_engine->hasCopyData());
    // popup returns at once and the entry is triggered later, so the clicked time has to be stored
    // first.
    m_pastePosition = time;
    m_pasteMenu->popup(QCursor::pos());
}

// One slot serves all menus and learns the entry from sender(), so it does nothing when called
// directly. A new entry needs a row in the table below with the same source text as in its menu.
void CTNTimeLineWidget::onBtnTriggered()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // The entries' texts are translated: each is told by its text in the user's language.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        { QT_TR_NOOP("Delete"), [this] { on_btn_del_clicked(); } },
        { QT_TR_NOOP("Copy"), [this] { copySelectedClip(); } },
        { QT_TR_NOOP("Cut"), [this] { cutSelectedClip(); } },
        { QT_TR_NOOP("Paste"), [this] { pasteClip(-1); } },
        { QT_TR_NOOP("Freeze"), [this] { on_btn_freeze_clicked(); } },
        { QT_TR_NOOP("Upend"), [this] { on_btn_upend_clicked(); } },
        { QT_TR_NOOP("Mirror"), [this] { on_btn_mirror_clicked(); } },
        { QT_TR_NOOP("Rotate"), [this] { on_btn_rotate_clicked(); } },
        { QT_TR_NOOP("Trim"), [this] { on_btn_trim_clicked(); } },
        { QT_TR_NOOP("AVSplite"), [this] { separateAudio(); } },
        { QT_TR_NOOP("del all keyframe"), [this] { delKeyframe(true); } },
        { QT_TR_NOOP("del select keyframe"), [this] { delKeyframe(false); } },
        { QT_TR_NOOP("ClipGroup"), [this] { groupSelectedClips(true); } },
        { QT_TR_NOOP("CancelClipGroup"), [this] { groupSelectedClips(false); } },
        { QT_TR_NOOP("caption binding"), [this] { bindCaptions(true); } },
        { QT_TR_NOOP("cancel caption binding"), [this] { bindCaptions(false); } },
    };
    const QString text = action->data().toString();
    // The first match wins, so two entries must not share a translation.
    for (const auto& [keyword, handle] : handlers)
        if (text == tr(keyword)) {
            handle();
            return;
        }
}

// Describes the clip's own file as an audio asset and adds it at the clip's start. The video clip
// itself is not changed here.
void CTNTimeLineWidget::separateAudio()
{
    const CTNClipData* view = currentClipData();
    if (!view)
        return;
    STNAssetItemInfo audio;
    audio.type = ITEM_AUDIO;
    audio.filePath = view->filePath;
    audio.fileName = QFileInfo(view->filePath).fileName();
    // The asset's duration is a thousand times finer than the view's length: 4000 becomes 4000000.
    audio.duration = view->mediaLength * 1000;
    audio.publicPath = view->resourceUrl;
    audio.subTitle = view->displayName;
    addAssetItem(&audio, true);
}

void CTNTimeLineWidget::copySelectedClip()
{
    ui->listWidget->copySelectedToClipboard();
}

void CTNTimeLineWidget::cutSelectedClip()
{
    if (!currentClipData())
        return;
    // The copy has to come first, while the clip is still on the timeline.
    copySelectedClip();
    on_btn_del_clicked();
}

// Stores the needle where a right click would store the clicked time.
void CTNTimeLineWidget::rememberPastePosition()
{
    m_pastePosition = m_needleTime;
}

// Passes the same -1 as the menu's Paste entry, in place of a time of its own.
void CTNTimeLineWidget::pasteAtNeedle()
{
    pasteClip(-1);
}

/*
 * Shows one draft or cloud project as a tile in a QListWidget: a cover with buttons over it, and
 * the name, size and duration below. User actions leave as signals that carry the list item, and
 * the receiver does the work. The menu, the decoded cover, the cloud mark and the download
 * indicator are made only when first needed, which keeps filling a long list cheap. Manage mode
 * turns clicks into ticks, and a few flags decide whether a mouse release opens the tile. An
 * opened local draft takes no further opening click until onBackHome() is called.
 */
#include "CTNListWidgetItemDraft.h"

#include "CTNDownLoadStateWidget.h"
#include "CTNGeneralLogicClass.h"
#include "CTNLabelCover.h"
#include "CTNLabelIcon.h"
#include "CTNReminderWidget.h"
#include "TNDraftCover.h"
#include "TNDraftDurationText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Travels as the menu action's data and is read back in onactionTriggered().
enum MenuAction { kRename = 0, kCopy = 1, kDelete = 2, kDownload = 4 };

// One click a second across all tiles: a double click, or two tiles clicked at once, open once.
bool passesClickInterval()
{
    // Starts ten seconds in the past so that the very first click passes.
    static qint64 lastRelease = QDateTime::currentMSecsSinceEpoch() - 10000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 elapsed = now - lastRelease;
    // A refused click restarts the wait too: of releases at 0, 700 and 1400 ms only the first
    // passes, as each gap is below 1000.
    lastRelease = now;
    return elapsed >= 1000;
}

} // namespace

CTNListWidgetItemDraft::CTNListWidgetItemDraft(QListWidgetItem* item, QWidget* parent, bool isCloud)
    : CTNBaseItem(parent)
    , m_listItem(item)
    , m_isCloud(isCloud)
{
    // The main layout below adds widgetPreview, so the preview has to exist by then.
    buildPreview();

    m_itemName = new QLineEdit(this);
    m_itemName->setObjectName(QStringLiteral("m_itemName"));
    m_itemName->setFixedSize(100, 13);
    // The name is a line edit so that it can be renamed in place; it is read-only except while
    // that lasts.
    m_itemName->setReadOnly(true);
    m_itemName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont nameFont = m_itemName->font();
    nameFont.setFamily(QStringLiteral("Microsoft YaHei"));
    m_itemName->setFont(nameFont);
    // Fires on Enter and on loss of focus; the slot uses the read-only state to tell a rename from
    // the rest.
    connect(m_itemName, &QLineEdit::editingFinished, this, &CTNListWidgetItemDraft::onitemNameEditFinished);
    lbFilesize = new QLabel(this);
    lbFilesize->setObjectName(QStringLiteral("lbFilesize"));
    lbFilesize->setFixedHeight(12);
    lbFiletime = new QLabel(this);
    lbFiletime->setObjectName(QStringLiteral("lbFiletime"));
    lbFiletime->setFixedHeight(12);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(1, 8);

    auto* mainVBoxLoayout = new QVBoxLayout(this);
    mainVBoxLoayout->setSpacing(6);
    mainVBoxLoayout->setContentsMargins(0, 0, 0, 0);
    mainVBoxLoayout->addWidget(widgetPreview);
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(m_itemName);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(lbFilesize);
    horizontalLayout->addWidget(line);
    horizontalLayout->addWidget(lbFiletime);
    horizontalLayout->addStretch();
    verticalLayout->addLayout(horizontalLayout);
    mainVBoxLoayout->addLayout(verticalLayout);
}

void CTNListWidgetItemDraft::removeRow(QListWidget* list, QListWidgetItem* item)
{
    // The tile is looked up while the item is still in the list. It is deleted later because the
    // removal may be a reaction to one of its own signals, and its code still runs when the signal
    // returns.
    if (QWidget* tile = list->itemWidget(item))
        tile->deleteLater();
    // takeItem() gives up ownership, so the item is deleted here; for an item that is not in the
    // list it returns null and nothing is deleted.
    delete list->takeItem(list->row(item));
}

void CTNListWidgetItemDraft::buildPreview()
{
    widgetPreview = new QWidget(this);
    widgetPreview->setObjectName(QStringLiteral("widgetPreview"));
    widgetPreview->setFixedSize(100, 100);
    // The filter sees hovering and releases over the whole cover area, which eventFilter() turns
    // into showing the menu button or ticking.
    widgetPreview->installEventFilter(this);
    // Made before the buttons and left out of the layout: it fills the area and lies beneath them.
    labelPreview = new CTNLabelCover(widgetPreview);
    labelPreview->setObjectName(QStringLiteral("labelPreview"));
    labelPreview->setFixedSize(100, 100);
    // Lets the mouse through to widgetPreview, whose filter handles it; the label's own filter is
    // there for its paint events.
    labelPreview->setAttribute(Qt::WA_TransparentForMouseEvents);
    labelPreview->installEventFilter(this);

    btnMore = new QToolButton(widgetPreview);
    btnMore->setObjectName(QStringLiteral("btnMore"));
    btnMore->setFixedSize(16, 16);
    btnMore->hide();
    btnSelect = new QRadioButton(widgetPreview);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setFixedSize(16, 16);
    // A lone auto-exclusive radio button cannot be unticked by a click; here a second click has to
    // untick it.
    btnSelect->setAutoExclusive(false);
    btnSelect->hide();
    connect(btnSelect, &QRadioButton::clicked, this, &CTNListWidgetItemDraft::onbtnSelectclicked);

    auto* column = new QVBoxLayout(widgetPreview);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // Stays empty until a cloud mark or a download indicator is first shown.
    m_topRow = new QHBoxLayout;
    m_topRow->setContentsMargins(0, 10, 10, 0);
    m_topRow->addStretch();
    column->addLayout(m_topRow);
    column->addStretch();
    auto* bottomRow = new QHBoxLayout;
    bottomRow->setContentsMargins(5, 0, 5, 5);
    bottomRow->addStretch();
    bottomRow->addWidget(btnMore);
    bottomRow->addWidget(btnSelect);
    column->addLayout(bottomRow);
}

void CTNListWidgetItemDraft::buildMenu()
{
    // Built once, so the entries reflect m_damaged at that moment: setDamaged() has to come before
    // the first hover.
    if (btnMore->menu())
        return;
    auto* menu = new QMenu(btnMore);
    menu->setObjectName(QStringLiteral("startMoreMenu"));
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    const struct {
        MenuAction data;
        const char* text;
        bool local;
        bool cloud;
    } actions[] = {
        { kRename, QT_TR_NOOP("Rename"), true, false },
        { kCopy, QT_TR_NOOP("Copy"), true, false },
        { kDelete, QT_TR_NOOP("Delete"), true, true },
        { kDownload, QT_TR_NOOP("DownLoad"), false, true },
    };
    for (const auto& entry : actions) {
        // A local draft gets Rename, Copy and Delete, a cloud project Delete and DownLoad, and a
        // damaged one of either kind only Delete.
        if (!(m_isCloud ? entry.cloud : entry.local) || (m_damaged && entry.data != kDelete))
            continue;
        QAction* action = menu->addAction(tr(entry.text));
        action->setData(int(entry.data));
        connect(action, &QAction::triggered, this, &CTNListWidgetItemDraft::onactionTriggered);
    }
    btnMore->setMenu(menu);
    btnMore->setPopupMode(QToolButton::InstantPopup);
}

// The full name is kept apart because the field may show it shortened; renaming and comparing use
// m_fullName, never the shown text.
void CTNListWidgetItemDraft::setItemName(const QString& name)
{
    m_fullName = name;
    m_itemName->setToolTip(name);
    m_itemName->setText(m_itemName->fontMetrics().elidedText(name, Qt::ElideMiddle, width() - 2));
}

void CTNListWidgetItemDraft::setFileSize(qint64 bytes)
{
    // A negative size counts as 0, since the unsigned conversion would make -1 an enormous number.
    lbFilesize->setText(CTNGeneralLogicClass::getSizeText(quint64(qMax<qint64>(bytes, 0))));
    updateSeparator();
}

void CTNListWidgetItemDraft::setDuration(qint64 microseconds)
{
    // Microseconds come in and milliseconds go on: 5000000 becomes 5000.
    lbFiletime->setText(formatDuration(microseconds / 1000));
    updateSeparator();
}

// Hides the line when no size stands before it, as on a tile given only a duration. It never shows
// the line again; setShowFileInfo() does.
void CTNListWidgetItemDraft::updateSeparator()
{
    if (lbFilesize->text().isEmpty())
        line->hide();
}

// Besides changing the texts, the flag limits the menu to Delete and keeps a click from marking
// the tile as opening.
void CTNListWidgetItemDraft::setDamaged()
{
    m_damaged = true;
    lbFilesize->setText(tr("Damaged"));
    lbFiletime->clear();
    line->hide();
}

void CTNListWidgetItemDraft::setCoverPath(const QString& path)
{
    // A missing file leaves the present cover, and any cover still waiting, as it was.
    if (!QFileInfo::exists(path))
        return;
    m_coverPath = path;
    // Nothing is decoded here: the repaint asked for below reaches eventFilter(), which calls
    // loadCover() if the tile is on screen.
    m_coverPending = true;
    labelPreview->update();
}

void CTNListWidgetItemDraft::loadCover()
{
    // Cleared before decoding, so an unreadable image is tried once and not again at each paint.
    m_coverPending = false;
    // Decoded at the size it shows: the list is filled on the GUI thread, a cover per tile.
    const QPixmap cover = QPixmap::fromImage(readDraftCover(m_coverPath, labelPreview->size()));
    if (!cover.isNull())
        labelPreview->setCover(cover, 4, true, false);
}

// Governs the size and the line only; the duration stays visible.
void CTNListWidgetItemDraft::setShowFileInfo(bool show)
{
    lbFilesize->setVisible(show);
    line->setVisible(show);
}

void CTNListWidgetItemDraft::setCloudMarkVisible(bool show)
{
    if (m_isCloud)
        return;
    // Made when first shown: few drafts belong to a cloud project.
    if (!m_cloudMark && show) {
        m_cloudMark = new CTNLabelIcon(widgetPreview);
        m_cloudMark->setFixedSize(20, 20);
        m_cloudMark->setIconPixmap(QPixmap(QStringLiteral(":/res/images/startWindow/cloud.png")));
        m_topRow->addWidget(m_cloudMark);
    }
    if (m_cloudMark)
        m_cloudMark->setVisible(show);
}

void CTNListWidgetItemDraft::setProjectInfo(const SProjectInfo& info)
{
    m_project = info;
    setItemName(info.title);
    // The server counts milliseconds.
    setDuration(info.duration * 1000);
}

// Copies field by field and so leaves the duration and the local cover path as they were.
void CTNListWidgetItemDraft::updateProjectInfo(const SProjectInfo& info)
{
    // Compared before the old value is overwritten below, and without the last three digits: 5000
    // and 5999 count as equal, 6000 as a change. A change hides the indicator, as the downloaded
    // state belongs to the earlier version.
    if (info.modifyAt / 1000 != m_project.modifyAt / 1000)
        setDownloadStateVisible(false);
    m_project.coverUrl = info.coverUrl;
    m_project.createdAt = info.createdAt;
    m_project.title = info.title;
    m_project.modifyAt = info.modifyAt;
    m_project.uuid = info.uuid;
    m_project.multiProjectUrl = info.multiProjectUrl;
    m_project.recognitionResultUrl = info.recognitionResultUrl;
    m_project.jobId = info.jobId;
    m_project.infoUrl = info.infoUrl;
    setItemName(info.title);
}

void CTNListWidgetItemDraft::setProjectCoverPath(const QString& path)
{
    // Only recorded; the picture shown changes through setCoverPath().
    m_project.coverPath = path;
}

void CTNListWidgetItemDraft::setDownloadStateVisible(bool show)
{
    // Hiding what was never made should not create it.
    if (!show && !m_downloadState)
        return;
    if (!m_downloadState) {
        m_downloadState = new CTNDownLoadStateWidget(2, 2, widgetPreview);
        m_downloadState->setObjectName(QStringLiteral("downloadState"));
        m_downloadState->setFixedWidth(30);
        m_topRow->addWidget(m_downloadState);
    }
    // Loading ends before the indicator is hidden, so isDownloading() does not stay true behind
    // it.
    if (!show)
        m_downloadState->setLoading(false);
    m_downloadState->setVisible(show);
}

bool CTNListWidgetItemDraft::isDownloadStateVisible() const
{
    // isHidden() tells whether the indicator itself was hidden; isVisible() would also be false
    // while the tile or its window is not on screen.
    return m_downloadState && !m_downloadState->isHidden();
}

void CTNListWidgetItemDraft::setDownloading(bool on)
{
    // Starting creates the indicator when needed; stopping without one does nothing.
    if (on)
        setDownloadStateVisible(true);
    if (!m_downloadState)
        return;
    m_downloadState->setLoading(on);
    // Still, the indicator says the project is here.
    if (!on)
        m_downloadState->setDownloaded(false);
}

bool CTNListWidgetItemDraft::isDownloading() const
{
    return m_downloadState && m_downloadState->isLoading();
}

void CTNListWidgetItemDraft::setItemChecked(bool on)
{
    m_listItem->setSelected(on);
    btnSelect->setChecked(on);
    // Ticks exist only in manage mode: outside it both marks end cleared, even when on is true.
    if (!m_manageMode) {
        m_listItem->setSelected(false);
        btnSelect->setChecked(false);
    }
}

bool CTNListWidgetItemDraft::isItemChecked() const
{
    return btnSelect->isChecked();
}

// Switches manage mode and does not select the tile. Leaving the mode clears both the tick and the
// list's selection, so the next time starts empty.
void CTNListWidgetItemDraft::setSelected(bool on, bool)
{
    m_manageMode = on;
    btnSelect->setVisible(on);
    if (on) {
        btnMore->hide();
        return;
    }
    btnSelect->setChecked(false);
    m_listItem->setSelected(false);
}

STNAssetItemInfo CTNListWidgetItemDraft::itemInfo() const
{
    return STNAssetItemInfo();
}

void CTNListWidgetItemDraft::onBackHome()
{
    // Lets the tile be opened again after the editor was left.
    m_opening = false;
}

bool CTNListWidgetItemDraft::eventFilter(QObject* watched, QEvent* event)
{
    // A list holds hundreds of tiles and shows a few: a cover is decoded when it is first painted.
    if (watched == labelPreview && event->type() == QEvent::Paint && m_coverPending)
        loadCover();
    // Past this point only the preview's events matter. They are watched and still passed on to
    // the base class, never swallowed here.
    if (watched != widgetPreview)
        return CTNBaseItem::eventFilter(watched, event);
    const bool menuMayShow = !m_manageMode && !m_menuSuppressed;
    switch (event->type()) {
    case QEvent::Enter:
        if (menuMayShow) {
            // Made when first needed: a list fills hundreds of tiles at once.
            buildMenu();
            btnMore->show();
        }
        break;
    case QEvent::Leave:
        if (menuMayShow)
            btnMore->hide();
        break;
    case QEvent::MouseButtonRelease:
        // click() toggles the button and emits clicked, so onbtnSelectclicked() carries the new
        // state to the list item.
        if (m_manageMode)
            btnSelect->click();
        break;
    default:
        break;
    }
    return CTNBaseItem::eventFilter(watched, event);
}

void CTNListWidgetItemDraft::mousePressEvent(QMouseEvent* event)
{
    // Consumed, so that the list neither changes its selection nor reports a click of its own.
    event->accept();
}

void CTNListWidgetItemDraft::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second release of a double click still arrives, and passesClickInterval() refuses it
    // when it follows within a second.
    event->accept();
}

void CTNListWidgetItemDraft::mouseReleaseEvent(QMouseEvent* event)
{
    // Asked first, so a release of any button restarts the interval for all tiles.
    if (!passesClickInterval())
        return;
    // A visible select button means manage mode, where a release ticks and must not open.
    if (event->button() == Qt::LeftButton && !m_menuUsed && !m_opening && !btnSelect->isVisible()) {
        emit itemClicked(m_listItem, 0);
        // Only an intact local draft is locked until onBackHome(); cloud and damaged tiles go on
        // reporting clicks.
        if (!m_isCloud && !m_damaged)
            m_opening = true;
    }
    // A menu choice blocks one release that gets this far, and the next one opens the tile again.
    m_menuUsed = false;
}

void CTNListWidgetItemDraft::resizeEvent(QResizeEvent* event)
{
    CTNBaseItem::resizeEvent(event);
    // The shortened name depends on the width, so it is worked out anew from the full one.
    setItemName(m_fullName);
}

void CTNListWidgetItemDraft::onbtnSelectclicked(bool checked)
{
    // Runs for clicks only; setChecked() does not emit clicked, which is why setItemChecked()
    // updates the list item itself.
    m_listItem->setSelected(checked);
}

void CTNListWidgetItemDraft::onactionTriggered()
{
    btnMore->hide();
    m_menuUsed = true;
    auto* action = qobject_cast<QAction*>(sender());
    // A call that did not come from an action gives -1 and falls to the default case.
    switch (action ? action->data().toInt() : -1) {
    case kRename:
        m_itemName->setReadOnly(false);
        // The full name replaces the shortened one, or the ellipsis would become part of the new
        // name.
        m_itemName->setText(m_fullName);
        m_itemName->setFocus();
        // Selected on the next turn of the event loop, after the focus change has been dealt with;
        // the timer is dropped if the field goes first.
        QTimer::singleShot(0, m_itemName, &QLineEdit::selectAll);
        break;
    case kCopy:
        emit itemCopyClicked(m_listItem, 0);
        break;
    case kDelete:
        emit itemDeleteClicked(m_listItem, 0);
        break;
    case kDownload:
        emit itemDownClicked(m_listItem, 0);
        break;
    default:
        break;
    }
}

void CTNListWidgetItemDraft::onitemNameEditFinished()
{
    if (m_itemName->isReadOnly())
        return;
    // Set before anything else, so that a loss of focus caused by the reminder or a receiver does
    // not handle the same rename twice.
    m_itemName->setReadOnly(true);
    const QString name = m_itemName->text();
    if (name.isEmpty()) {
        showReminder(tr("The name cannot be empty!"), this);
        setItemName(m_fullName);
        return;
    }
    if (name == m_fullName) {
        // No signal for an unchanged name; the call only puts the shortened form back.
        setItemName(m_fullName);
        return;
    }
    // Receivers run while m_fullName still holds the old name; the tile then takes the new one
    // without waiting for an answer.
    emit itemNameChanged(m_listItem, name);
    setItemName(name);
}

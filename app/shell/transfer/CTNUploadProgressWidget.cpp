/*
 * Sorts upload reports into a running and a finished list and sizes itself and its host to the
 * list on show. Reports enter through updateUploadProgress, which either updates a running row in
 * place or hands the file to addUploadRow to create or finish a row. Maps keyed by file name find
 * a file's row widget and list item again, so they must change together with the lists. After rows
 * are added or removed, a tab is clicked or the widget is shown, fitToRows picks the page and the
 * heights.
 */
#include "CTNUploadProgressWidget.h"

#include "CTNProgressWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr float kFinished = 0.99f;

QPushButton* tabButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setFlat(true);
    return button;
}

} // namespace

CTNUploadProgressWidget::CTNUploadProgressWidget(QWidget* host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    setMinimumSize(370, 100);
    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setFixedHeight(35);
    m_btnUploading = tabButton("m_btnUploading", tr("Taskuploading"), title);
    m_btnUploadfinish = tabButton("m_btnUploadfinish", tr("TaskuploadFinish"), title);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(15, 0, 0, 0);
    titleRow->setSpacing(12);
    titleRow->addWidget(m_btnUploading);
    titleRow->addWidget(m_btnUploadfinish);
    titleRow->addStretch();

    m_pages = new QStackedWidget(this);
    m_emptyPage = new QWidget(m_pages);
    auto* tip = new QLabel(tr("no task"), m_emptyPage);
    tip->setObjectName(QStringLiteral("uploadTiplabel"));
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->addWidget(tip, 0, Qt::AlignCenter);
    m_uploadingList = makeList();
    m_finishedList = makeList();
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_uploadingList);
    m_pages->addWidget(m_finishedList);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(m_pages);

    auto* tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    tabs->addButton(m_btnUploading);
    tabs->addButton(m_btnUploadfinish);
    connect(tabs, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNUploadProgressWidget::on_frameBtnClicked);
    // Clicked last, because the slot reads both lists and the pages: this checks the first tab and
    // gives the widget its initial height.
    m_btnUploading->click();
}

QListWidget* CTNUploadProgressWidget::makeList()
{
    auto* list = new QListWidget(m_pages);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(8);
    list->setMovement(QListView::Static);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->verticalScrollBar()->setSingleStep(30);
    // Drawn like the program's other scroll bars, not in the platform's light grey.
    list->verticalScrollBar()->setObjectName(QStringLiteral("hover_scrollbar"));
    return list;
}

void CTNUploadProgressWidget::updateUploadProgress(const QString& fileName, float progress)
{
    // A file that was never seen running may arrive here too; it goes straight to the finished
    // list.
    if (progress > kFinished) {
        addUploadRow(fileName, progress);
        return;
    }
    auto row = m_uploadingRows.find(fileName);
    if (row == m_uploadingRows.end()) {
        m_uploadingRows.insert(fileName, addUploadRow(fileName, progress));
        return;
    }
    // A report below the shown progress is dropped: after 0.5, a 0.3 leaves the row at 0.5. An
    // equal one is applied again.
    if (!row.value() || row.value()->progress() > progress)
        return;
    row.value()->setFileName(fileName);
    row.value()->setProgress(progress);
}

CTNProgressWidget* CTNUploadProgressWidget::appendRow(
    QListWidget* list, const QString& fileName, float progress, bool finished)
{
    // Constructing the item with the list appends it at once, and setItemWidget below needs an
    // item that is already in the list.
    auto* item = new QListWidgetItem(list);
    item->setSizeHint(QSize(350, 30));
    auto* row = new CTNProgressWidget(list);
    row->resize(350, 30);
    row->setFileName(fileName);
    row->setProgress(progress);
    row->setFinished(finished);
    list->setItemWidget(item, row);
    // Only running rows need their item found again, to remove it when the file finishes. The row
    // widget itself is recorded by the callers.
    if (!finished)
        m_uploadingItems.insert(fileName, item);
    return row;
}

CTNProgressWidget* CTNUploadProgressWidget::addUploadRow(const QString& fileName, float progress)
{
    CTNProgressWidget* result = nullptr;
    if (progress < kFinished) {
        result = appendRow(m_uploadingList, fileName, progress, false);
    } else {
        if (QListWidgetItem* item = m_uploadingItems.value(fileName)) {
            // Both maps forget the file before its widget and item are deleted, so no later report
            // can reach a dangling pointer through them.
            m_uploadingRows.remove(fileName);
            m_uploadingItems.remove(fileName);
            // The list only forgets a removed row's widget; left alive it stays drawn over the next row.
            QWidget* rowWidget = m_uploadingList->itemWidget(item);
            m_uploadingList->removeItemWidget(item);
            delete rowWidget;
            // Deleting an item also takes it out of its list, so the row count is right when
            // fitToRows reads it.
            delete item;
        }
        // A repeated finished report adds no second row and returns null.
        if (!m_finishedRows.contains(fileName)) {
            result = appendRow(m_finishedList, fileName, progress, true);
            m_finishedRows.insert(fileName, result);
        }
    }
    fitToRows();
    return result;
}

// The button is not needed: the exclusive group has already updated the checked state, which
// fitToRows reads.
void CTNUploadProgressWidget::on_frameBtnClicked(QAbstractButton*)
{
    fitToRows();
}

void CTNUploadProgressWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitToRows();
}

void CTNUploadProgressWidget::fitToRows()
{
    const bool uploadingTab = m_btnUploading->isChecked();
    QListWidget* list = uploadingTab ? m_uploadingList : m_finishedList;
    const int rows = list->count();
    // An empty list is replaced by the page with the "no task" tip, on either tab.
    m_pages->setCurrentWidget(rows > 0 ? static_cast<QWidget*>(list) : m_emptyPage);
    // Three rows give 3 * 40 + 50 = 170; the empty page has a fixed 120.
    setFixedHeight(rows > 0 ? rows * 40 + 50 : 120);
    if (m_host) {
        // The new height is already in force here, so three rows make the host 170 + 4 = 174 high.
        m_host->setFixedHeight(height() + 4);
        m_host->setMaximumHeight(350);
    }
}

/*
 * Pages one material query into a grid, keeping for each of three views a page number, a count of
 * materials asked for and the server's total. Showing, scrolling to the end, resizing or switching
 * view leads to requestNextPage, which records a task id and hands the query to the service. The
 * answer arrives by signal in slotGetAssetsFinish, which drops unknown ids, then either passes the
 * materials to the derived list's appendMaterials or takes the counters back so that the page can
 * be asked for again. The pending flag keeps one request open at a time, and a stack swaps the
 * grid for a note when a view is empty.
 */
#include "CTNMaterialListWidgetBase.h"

#include "CTNBasePagePanel.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNLoadWaitingWidget.h"
#include "CTNReminderWidget.h"
#include "TNAppSettings.h"
#include "TNNetworkSettings.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int kTemplateType = 19;
// Page size once the view has a total, and the threshold below which the computed first page
// counts as too small.
constexpr int kLaterPageSize = 31;
constexpr int kSmallAreaPageSize = 93;
// Side of the square that stands for one tile when the first page is sized from the list's area;
// the real tiles have other sizes.
constexpr int kPageTileSide = 80;

} // namespace

CTNMaterialListWidgetBase::CTNMaterialListWidgetBase(const STNMaterialType& key, QWidget* parent)
    : QFrame(parent)
    , m_service(CTNHttpGetEffectManager::getInstance())
    , m_chineseNames(isChineseLocale())
    , m_queryKey(key)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_typeBar = new QWidget(this);
    m_typeBar->setFixedHeight(40);
    auto* bar = new QHBoxLayout(m_typeBar);
    // Type 2 with category 3, and type 3 with category 2 and kinds 3 to 5, get 10 pixels below the
    // buttons; other keys get none.
    const bool spaced = (key.type == 2 && key.category == 3) || (key.type == 3 && key.category == 2 && key.kind >= 3 && key.kind <= 5);
    bar->setContentsMargins(12, 5, 0, spaced ? 10 : 0);
    bar->setSpacing(0);
    bar->setAlignment(Qt::AlignLeft);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    m_allButton = makeViewButton(tr("all"));
    m_buyButton = makeViewButton(tr("buy"));
    m_selfButton = makeViewButton(tr("self"));
    for (QPushButton* button : { m_allButton, m_buyButton, m_selfButton }) {
        group->addButton(button);
        bar->addWidget(button);
    }
    m_typeBar->setVisible(m_service && m_service->isLoggedIn());
    column->addWidget(m_typeBar);

    m_stack = new QStackedWidget(this);
    m_list = new CTNListWidget(m_stack);
    CTNBasePagePanel::initListView(m_list, QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(8);
    m_list->setMovement(QListView::Static);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->verticalScrollBar()->setSingleStep(30);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->addWidget(m_list);
    m_emptyWidget = new QWidget(m_stack);
    auto* emptyLayout = new QVBoxLayout(m_emptyWidget);
    m_emptyLabel = new QLabel(tr("You don't have the material yet, go ahead and make it"), m_emptyWidget);
    m_emptyLabel->setObjectName(QStringLiteral("effectList_tiplabel"));
    // In a narrow edit panel the note wraps rather than widen the panel.
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_emptyLabel, 0, Qt::AlignCenter);
    m_stack->addWidget(m_emptyWidget);
    m_stack->setCurrentWidget(m_list);
    column->addWidget(m_stack, 1);

    m_waitingWidget = new CTNLoadWaitingWidget(this);
    m_waitingWidget->setFixedHeight(50);
    m_waitingWidget->hide();
    column->addWidget(m_waitingWidget);

    // Only created here with its interval; the derived list reaches it through tileTimer() and
    // decides when it runs.
    m_tileTimer = new QTimer(m_list);
    m_tileTimer->setInterval(100);

    // Clicked before the group is connected: construction asks for nothing.
    m_allButton->click();
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNMaterialListWidgetBase::on_typeBtnClicked);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &CTNMaterialListWidgetBase::slotBarValueChange);
    // The lambdas call virtual slots, two of them pure here, so an emission has to find the
    // derived list fully built. With this as context object, the connections end when the list is
    // destroyed.
    if (m_service) {
        connect(m_service, &CTNHttpGetEffectManager::signalLoadAssetFinish, this,
            [this](QString uuid, bool success, QString message) { slotDownLoadAssetFinish(uuid, success, message); });
        connect(m_service, &CTNHttpGetEffectManager::signalloadAssetBagFinish, this,
            [this](QString uuid, bool success, QString message) { slotLoadEffectBagFinish(uuid, success, message); });
        connect(m_service, &CTNHttpGetEffectManager::signalGetAssetsFinish, this,
            [this](QList<STNEffectInfo> list, int total, QString taskId, bool success, QString message) {
                slotGetAssetsFinish(list, total, taskId, success, message);
            });
    }
    setAcceptDrops(true);
    registerMaterialList(QStringLiteral("%1+%2+%3)").arg(key.type).arg(key.category).arg(key.kind), this);
}

CTNMaterialListWidgetBase::~CTNMaterialListWidgetBase()
{
    // Pairs with the registration at the end of the constructor.
    unregisterMaterialList(this);
}

QPushButton* CTNMaterialListWidgetBase::makeViewButton(const QString& text)
{
    auto* button = new QPushButton(text, m_typeBar);
    button->setCheckable(true);
    button->setFixedSize(72, 24);
    button->setObjectName(QStringLiteral("btn_effecttype"));
    return button;
}

QList<QAbstractButton*> CTNMaterialListWidgetBase::viewButtons() const
{
    return { m_allButton, m_buyButton, m_selfButton };
}

// Returns true both when a request went out and when none was needed, so false means only that the
// service is absent or did not take the request. The counters of the current view decide: with 75
// asked for and a total of 40 nothing is due, with a total of 200 the next 31 are.
bool CTNMaterialListWidgetBase::requestNextPage()
{
    const int total = m_totalByView.value(m_view);
    int pageSize = kLaterPageSize;
    // The first page fills the visible area.
    if (total == 0 && m_queryKey.type != kTemplateType) {
        // One tile per 80 by 80 pixels: a list of 800 by 600 gives 480000 / 6400 = 75, which is
        // kept. One of 400 by 300 gives 18, not above 31, so 93 are asked for instead.
        pageSize = m_list->height() * m_list->width() / (kPageTileSide * kPageTileSide);
        if (pageSize <= kLaterPageSize)
            pageSize = kSmallAreaPageSize;
    }
    // A view whose total is still 0 after a successful reply also stops here, because its
    // requested count stays above 0. A failed reply lowers that count again, which opens the way
    // for a new attempt.
    if (total < m_requestedByView.value(m_view) || m_requestPending)
        return true;
    if (!m_service)
        return false;
    STNEffectListParam param;
    param.pageNum = m_pageByView.value(m_view);
    param.pageSize = pageSize;
    // The key's -1 means no type and goes out as 0; category and kind are passed on unchanged.
    param.type = m_queryKey.type == -1 ? 0 : m_queryKey.type;
    param.category = m_queryKey.category;
    param.kind = m_queryKey.kind;
    param.taskId = QUuid::createUuid().toString();
    // Recorded before the service is called, since slotGetAssetsFinish ignores a reply whose id is
    // not in this map. The size is kept to be subtracted if the page fails.
    m_requestedPages.insert(param.taskId, pageSize);
    setWaiting(true);
    // The parameter already holds the old number, so this moves the view on to the page after the
    // one being asked for.
    ++m_pageByView[m_view];
    if (!m_service->getEffectInfos(param, m_view)) {
        // Not asked: the next showing asks again.
        --m_pageByView[m_view];
        setWaiting(false);
        return false;
    }
    // Counted only once the service has taken the request, so the refused path above has just the
    // page number to restore.
    m_requestedByView[m_view] += pageSize;
    return true;
}

void CTNMaterialListWidgetBase::ensureLoaded()
{
    // Before the first successful page the type bar keeps the visibility the constructor gave it.
    if (m_loadedOnce && m_service)
        setTypeBarVisible(m_service->isLoggedIn());
    if (!m_knownMaterials.isEmpty())
        return;
    // A request already under way also returns true, so a call made right after the show event
    // neither asks twice nor shows a failure.
    if (requestNextPage())
        return;
    showNothingToShow();
    sayPageFailure(networkExceptionText());
}

QString CTNMaterialListWidgetBase::networkExceptionText()
{
    return tr(" Network exception please try again ");
}

QString CTNMaterialListWidgetBase::pageFailureText(const QString& message, int replyTotal) const
{
    // Materials are already on show and the reply counted none, so the failure stays silent;
    // sayPageFailure drops an empty text.
    if (m_totalByView.value(m_view) != 0 && replyTotal == 0)
        return QString();
    // Without a server the page could not be asked for at all.
    return message == QLatin1String(NetworkFaultText) ? networkExceptionText() : message;
}

void CTNMaterialListWidgetBase::sayPageFailure(const QString& text)
{
    // A showing asks more than once (shown, then refreshed by its page): it says so once.
    if (!isVisible() || text.isEmpty() || m_failureSaid)
        return;
    m_failureSaid = true;
    showMessage(text);
}

void CTNMaterialListWidgetBase::showNothingToShow()
{
    // A panel's list keeps its "none" tile in view.
    if (m_list->count() == 0)
        updateEmptyState(0);
}

void CTNMaterialListWidgetBase::setTypeBarVisible(bool visible)
{
    if (m_loadedOnce)
        m_typeBar->setVisible(visible);
}

QString CTNMaterialListWidgetBase::emptyText() const
{
    switch (m_view) {
    case 1:
        return tr("You haven't bought the material yet, go ahead and make it  ");
    case 2:
        return tr("You don't have homemade the material yet, go ahead and make it  ");
    default:
        return tr("You don't have the material yet, go ahead and make it  ");
    }
}

// Also picks the note's wording from the current view, so the view has to be set before this is
// called.
void CTNMaterialListWidgetBase::updateEmptyState(int total)
{
    if (total != 0) {
        m_stack->setCurrentWidget(m_list);
        return;
    }
    m_emptyLabel->setText(emptyText());
    m_stack->setCurrentWidget(m_emptyWidget);
}

void CTNMaterialListWidgetBase::setWaiting(bool waiting)
{
    // This flag is what requestNextPage tests, so leaving it set would block further pages in all
    // three views.
    m_requestPending = waiting;
    m_waitingWidget->setVisible(waiting);
    m_waitingWidget->setLoading(waiting);
}

void CTNMaterialListWidgetBase::showMessage(const QString& text)
{
    showReminder(text, this);
}

// Counts the known materials belonging to the current view against its total. In view 1 a material
// counts if it was received for that view or is authed, whichever view brought it. With no total
// yet the answer is true, as 0 >= 0.
bool CTNMaterialListWidgetBase::isAllLoaded() const
{
    int count = 0;
    for (const STNEffectInfo& info : m_knownMaterials)
        if (info.requestAuthed == m_view || (m_view == 1 && info.authed))
            ++count;
    return count >= m_totalByView.value(m_view);
}

void CTNMaterialListWidgetBase::applyViewFilter(QListWidgetItem* item, const STNEffectInfo& info)
{
    if (!item)
        return;
    // Stays false for a view number outside 0 to 2, which hides the row.
    bool shown = false;
    switch (m_view) {
    case 0:
        shown = info.publicListed;
        break;
    case 1:
        shown = info.authed;
        break;
    case 2:
        shown = info.privateState;
        break;
    }
    item->setHidden(!shown);
}

void CTNMaterialListWidgetBase::refreshViewFilter()
{
    // Without a login the rows keep the visibility they have.
    if (!m_service || !m_service->isLoggedIn())
        return;
    for (int row = 0; row < m_list->count(); ++row) {
        CTNIconItem* tile = m_list->iconItemAt(row);
        if (!tile)
            continue;
        applyViewFilter(m_list->item(row), tile->effectInfo());
        // These two kinds of tile are not subject to the view, so the filter just applied is
        // undone for them.
        if (tile->itemType() == ITEM_OPTION || tile->itemType() == ITEM_DEFAULT_CAPTION)
            m_list->item(row)->setHidden(false);
    }
}

TNItemType CTNMaterialListWidgetBase::tileItemType() const
{
    const int category = m_queryKey.category;
    const int kind = m_queryKey.kind;
    switch (m_queryKey.type) {
    case 2:
        return category == 1 ? ITEM_FILTER : (category == 2 || category == 3) ? ITEM_EFFECT : ITEM_NONE;
    case 3:
        // Has to come before the category test below: type 3, category 2, kind 4 is an animation,
        // while the same category with kind 1 falls through to a caption renderer.
        if (category == 2 && kind >= 3 && kind <= 5)
            return ITEM_ANIMATION;
        return category == 1 ? ITEM_CAPTION_STYLE : ITEM_CAPTION_RENDERER;
    case 4:
        return category == 3 && kind >= 1 && kind <= 3 ? ITEM_ANIMATION : ITEM_STICKER;
    case 5:
        return ITEM_TRANSITION;
    case 15:
        return ITEM_COMPOUND_CAPTION;
    case kTemplateType:
        return ITEM_TEMPLATE;
    default:
        return ITEM_NONE;
    }
}

QSize CTNMaterialListWidgetBase::tileSizeForType(TNItemType type)
{
    switch (type) {
    case ITEM_CAPTION_STYLE:
    case ITEM_EFFECT:
    case ITEM_FILTER:
    case ITEM_TRANSITION:
    case ITEM_ANIMATION:
        return QSize(90, 115);
    case ITEM_CAPTION_RENDERER:
    case ITEM_STICKER:
        return QSize(90, 90);
    case ITEM_COMPOUND_CAPTION:
        return QSize(90, 75);
    default:
        return QSize(80, 80);
    }
}

QListWidgetItem* CTNMaterialListWidgetBase::itemAt(int row) const
{
    // Rows outside the grid give null, which itemWidgetOf accepts, so the two calls can be chained
    // without a check.
    return row >= 0 && row < m_list->count() ? m_list->item(row) : nullptr;
}

QWidget* CTNMaterialListWidgetBase::itemWidgetOf(QListWidgetItem* item) const
{
    return item ? m_list->itemWidget(item) : nullptr;
}

void CTNMaterialListWidgetBase::slotGetAssetsFinish(
    QList<STNEffectInfo> effectInfos, int total, QString tastID, bool bSuccess, QString msg)
{
    // The service's signal reaches each list connected to it, so the task id tells this list's
    // replies from the others'.
    if (!m_requestedPages.contains(tastID))
        return;
    setWaiting(false);
    if (bSuccess) {
        // The grid is brought forward before tiles are added, and a total of 0 brings up the note
        // instead.
        updateEmptyState(total);
        m_totalByView[m_view] = total;
        appendMaterials(effectInfos);
        m_loadedOnce = true;
        return;
    }
    // The page was not had: a later request asks for it again.
    --m_pageByView[m_view];
    // Undoes what requestNextPage counted: after a failed first page of 75 the requested count is
    // 0 again and the page number is back at 1, so the same page is due once more.
    m_requestedByView[m_view] -= m_requestedPages.value(tastID);
    // Only a view without materials falls back to the note; otherwise the tiles already there stay
    // in view.
    if (m_totalByView.value(m_view) == 0) {
        m_loadedOnce = false;
        showNothingToShow();
    }
    sayPageFailure(pageFailureText(msg, total));
}

void CTNMaterialListWidgetBase::slotBarValueChange(int value)
{
    const QScrollBar* bar = m_list->verticalScrollBar();
    // The maximum grows as tiles are added, so remembering it allows one request per list length,
    // however often the bar returns to its end. It starts at 0, so a list too short to scroll asks
    // for nothing here.
    if (bar->maximum() == m_lastRequestedMaximum || value != bar->maximum() || isAllLoaded())
        return;
    m_lastRequestedMaximum = bar->maximum();
    requestNextPage();
}

void CTNMaterialListWidgetBase::on_typeBtnClicked(QAbstractButton* btn)
{
    if (btn == m_allButton)
        m_view = 0;
    else if (btn == m_buyButton)
        m_view = 1;
    else if (btn == m_selfButton)
        m_view = 2;
    else
        return;
    // Read before the request, so a view with no total shows its note at once; a successful reply
    // with materials then brings the grid back.
    const int total = m_totalByView.value(m_view);
    if (total != 0) {
        const QScrollBar* bar = m_list->verticalScrollBar();
        // The tiles of another view may have left the bar at its end, where no further value
        // change would trigger the next page.
        if (bar->value() == bar->maximum() && !isAllLoaded())
            requestNextPage();
    } else {
        requestNextPage();
    }
    refreshViewFilter();
    updateEmptyState(total);
}

void CTNMaterialListWidgetBase::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Each showing may report one failure again, so this is cleared before the request below can
    // fail.
    m_failureSaid = false;
    // Repeated showings are harmless: requestNextPage does nothing while a reply is pending or
    // after the server has answered that the view is empty.
    if (m_totalByView.value(m_view) == 0)
        requestNextPage();
}

void CTNMaterialListWidgetBase::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    QListWidgetItem* first = m_list->item(0);
    // With no tile there is no size to measure by. A visible list that has loaded but whose view
    // is empty has no further page to gain from a resize.
    if (!first || (m_totalByView.value(m_view) == 0 && isVisible() && m_loadedOnce))
        return;
    // Asks again while the tiles so far leave part of the list empty.
    const qint64 w = first->sizeHint().width();
    // 64-bit operands keep the products below from overflowing int: a height of 1000 with 90-pixel
    // tiles, spacing 8 and 3000 tiles gives 1000 * 98 * 8 * 3000, above 2.3 billion.
    const qint64 s = m_list->spacing();
    const qint64 n = m_list->count();
    const qint64 height = m_list->height();
    const qint64 width = m_list->width();
    if (w * height < width * height - height * (w + s) * s * n)
        requestNextPage();
}

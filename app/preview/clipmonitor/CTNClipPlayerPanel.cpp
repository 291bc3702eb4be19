/*
 * Turns a chosen material and footage holder into a preview picture and a scaled ruler, and turns
 * drags of the trim window into seeks and scrolling. A new holder resets the ruler, connects a
 * preview timeline to the live window, and has TNLayOutClipRuler compute the scale that
 * layoutRuler then writes to the ruler. The ruler itself stores the holder's duration and the
 * current scale, and layoutRuler reads both back, so the holder must be set before a layout. The
 * panel only observes the timeline through a QPointer, while the engine manager does the
 * connecting, seeking and disconnecting.
 */
#include "CTNClipPlayerPanel.h"

#include "CTNClipMonitorRuler.h"
#include "CTNEngineManager.h"
#include "CTNScrollareHoverScrollbar.h"
#include "CTNTemplateWidgetManager.h"
#include "CVxLiveWindowWidget.h"
#include "STNAssetItemInfo.h"
#include "STNClipPlayerInfo.h"
#include "TNClipRulerLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Video size mode 0 with the flags that show the frame at once.
constexpr std::int32_t kMonitorSeekFlags = 16;
// The ruler's fixed height, which is less than the 48 pixels of the row that holds it.
constexpr int kMonitorRulerHeight = 28;
const QString kScrollHandleShown = QStringLiteral(
    "QScrollBar::handle:horizontal {background: #56565A;min-width:5px;border:0px solid blue;border-radius: 3px;}");
// Differs from the shown style only in its background, so switching between the two leaves the
// handle's size alone.
const QString kScrollHandleHidden = QStringLiteral(
    "QScrollBar::handle:horizontal {background: transparent;min-width:5px;border:0px solid blue;border-radius: 3px;}");

} // namespace

// The ruler must not be null, because buildForm puts it into the scroll area at once. The scroll
// bar exists only after buildForm, so it is fetched and connected after that call.
CTNClipPlayerPanel::CTNClipPlayerPanel(CTNClipMonitorRuler* ruler, QWidget* parent)
    : CTNBasePanel(parent)
    , m_ruler(ruler)
{
    buildForm();
    m_scrollBar = m_scrollArea->horizontalScrollBar();
    connect(m_ruler, &CTNClipMonitorRuler::signal_posChanged, this, &CTNClipPlayerPanel::on_rulerHoverWidgetPosChanged);
    connect(m_scrollBar, &QScrollBar::rangeChanged, this, &CTNClipPlayerPanel::on_rulerScrollareBarRangedChanged);
    connect(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_curClipHolderDuration, this,
        &CTNClipPlayerPanel::on_curClipHolderDuration);
    // The range signal reports only later changes, so the style for the initial range is chosen
    // here.
    if (m_scrollBar->maximum() - m_scrollBar->minimum() <= 0)
        m_scrollBar->setStyleSheet(kScrollHandleHidden);
}

CTNClipPlayerPanel::~CTNClipPlayerPanel()
{
    // The live window is a child widget and is still alive in this body, since Qt deletes children
    // later, in the base destructor. It can therefore still be cleared and disconnected.
    releaseTimeline();
}

// Stacks a title row of fixed height over a container with the live window and the ruler row.
// buildRulerRow also sets m_scrollArea and m_rulerHolder, which the other methods use without a
// check.
void CTNClipPlayerPanel::buildForm()
{
    setObjectName(QStringLiteral("CTNClipPlayerPanel"));
    resize(838, 546);
    setMinimumHeight(210);
    setWindowTitle(tr("Frame"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("widgetTitlePlayer"));
    title->setFixedHeight(40);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(10, 0, 0, 0);
    m_titleLabel = new QLabel(tr("Clip Monitor"), title);
    m_titleLabel->setObjectName(QStringLiteral("label_12px_EDEDED"));
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    column->addWidget(title);

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    QFont font = container->font();
    font.setPointSize(12);
    container->setFont(font);
    auto* player = new QVBoxLayout(container);
    player->setObjectName(QStringLiteral("player_VLayout"));
    player->setSpacing(0);
    player->setContentsMargins(0, 0, 0, 0);
    auto* pictureHolder = new QWidget(container);
    pictureHolder->setObjectName(QStringLiteral("widget"));
    pictureHolder->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout(pictureHolder);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_liveWindow = new CVxLiveWindowWidget(pictureHolder);
    m_liveWindow->setObjectName(QStringLiteral("liveWindow"));
    m_liveWindow->setFillMode(CVxLiveWindowWidget::FillModePreserveAspectFit);
    m_liveWindow->setBackgroundColor(QColor(27, 27, 29, 255));
    grid->addWidget(m_liveWindow);
    player->addWidget(pictureHolder);
    player->addWidget(buildRulerRow(container));
    column->addWidget(container);
}

QWidget* CTNClipPlayerPanel::buildRulerRow(QWidget* parent)
{
    auto* buttons = new QWidget(parent);
    buttons->setObjectName(QStringLiteral("widget_btns_playpanel"));
    buttons->setFixedHeight(48);
    auto* row = new QHBoxLayout(buttons);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(10, 0, 10, 0);
    m_scrollArea = new CTNScrollareHoverScrollbar(buttons);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setMinimumWidth(50);
    // Without a frame the view is as wide as the scroll area, by which the ruler is laid out.
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // The policy hides the bar of the scroll area, but its range and value go on working, and the
    // panel scrolls the ruler through them.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The holder follows the size of the view until layoutRuler fixes its width. A fixed width
    // greater than the view is what gives the scroll bar a range.
    m_scrollArea->setWidgetResizable(true);
    // Created without a parent, because setWidget below hands it to the scroll area, which then
    // owns it.
    m_rulerHolder = new QWidget();
    m_rulerHolder->setObjectName(QStringLiteral("widget_ruler"));
    m_rulerHolder->setGeometry(0, 0, 816, 46);
    auto* rulerColumn = new QVBoxLayout(m_rulerHolder);
    rulerColumn->setObjectName(QStringLiteral("verticalLayout"));
    rulerColumn->setSpacing(0);
    rulerColumn->setContentsMargins(0, 0, 0, 0);
    // Makes the ruler a descendant of the panel, so it is deleted with the panel.
    m_ruler->setParent(m_rulerHolder);
    m_ruler->setObjectName(QStringLiteral("ruler"));
    m_ruler->setFixedHeight(kMonitorRulerHeight);
    m_ruler->setTicksAtBottom(true);
    rulerColumn->addWidget(m_ruler);
    rulerColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_scrollArea->setWidget(m_rulerHolder);
    row->addWidget(m_scrollArea);
    return buttons;
}

// Only remembers the values. The type decides at the next layout whether the material counts as a
// picture, and an empty path keeps the trim window hidden after a resize.
void CTNClipPlayerPanel::setAsset(int itemType, const QString& path)
{
    m_itemType = itemType;
    m_path = path;
}

// Null is ignored and leaves the current timeline connected; releaseTimeline is the way to detach
// it.
void CTNClipPlayerPanel::setTimeline(CTNTimeline* timeline)
{
    if (timeline)
        showTimeline(timeline);
}

// Expects a non-null timeline. It is stored before the seek, because seekTo does nothing without
// m_timeline, and the seek to 0 asks for the first frame.
void CTNClipPlayerPanel::showTimeline(CTNTimeline* timeline)
{
    m_timeline = timeline;
    CTNEngineManager::instance()->connectTimelineWithLiveWindow(timeline, m_liveWindow);
    seekTo(0);
}

void CTNClipPlayerPanel::seekTo(int64_t microseconds)
{
    if (m_timeline)
        CTNEngineManager::instance()->seekTimeline(m_timeline.data(), microseconds, 0, kMonitorSeekFlags);
}

// Forgets the timeline first, which turns later seekTo calls into no-ops, then empties the picture
// and disconnects the window. It doesn't delete the timeline.
void CTNClipPlayerPanel::releaseTimeline()
{
    m_timeline.clear();
    m_liveWindow->clearVideoFrame();
    CTNEngineManager::instance()->disconnectLiveWindow(m_liveWindow);
}

int CTNClipPlayerPanel::viewWidth() const
{
    return m_scrollArea->width();
}

// Gathers the ruler's present state into a request and applies the answer. m_duration is updated
// for every outcome, even when the ruler is kept as it is, and becomes 0 for an empty material.
void CTNClipPlayerPanel::layoutRuler(int64_t durationMs, bool onlyIfHolderWider)
{
    STNClipRulerRequest request;
    request.durationMs = durationMs;
    request.viewWidth = viewWidth();
    request.holderMs = m_ruler->clipHolderDuration();
    request.picture = m_itemType == 4;
    request.onlyIfHolderWider = onlyIfHolderWider;
    request.current
        = { m_ruler->tickSpacing(), m_ruler->labelFrameStep(), m_ruler->labelMode(), m_ruler->pixelsPerMs() };
    const STNClipRulerLayout layout = TNLayOutClipRuler(request);
    m_duration = layout.durationMs;
    if (layout.outcome == STNClipRulerLayout::EOutcome::Empty) {
        clearRuler();
        return;
    }
    if (layout.outcome == STNClipRulerLayout::EOutcome::Kept)
        return;
    // The scale must be in place before setDuration, which widens the ruler by it. The holder
    // takes over the ruler's width last, so that the scroll range matches the new length.
    m_ruler->setTickSpacing(layout.shape.tickSpacing);
    m_ruler->setLabelMode(layout.shape.labelMode);
    m_ruler->setPixelsPerMs(layout.shape.pixelsPerMs);
    m_ruler->setLabelFrameStep(layout.shape.labelFrameStep);
    m_ruler->setDuration(m_duration);
    m_rulerHolder->setFixedWidth(m_ruler->width());
}

// A reset also drops the holder's duration, so it is saved and put back. Putting it back shows the
// trim window, which is why the window is hidden last.
void CTNClipPlayerPanel::clearRuler()
{
    const int64_t holder = m_ruler->clipHolderDuration();
    m_ruler->reset();
    m_ruler->setClipHolderDuration(holder);
    m_ruler->setTrimMarkerVisible(false);
}

void CTNClipPlayerPanel::on_curClipHolderDuration(
    int64_t duration, STNAssetItemInfo* assetInfo, STNClipPlayerInfo* stateInfo)
{
    // The layout starts from the ruler's current tick spacing and frame step, so without this
    // reset the previous material would influence the new scale.
    m_ruler->reset();
    m_ruler->setClipHolderDuration(duration);
    m_ruler->setTrimMarkerVisible(false);
    m_rulerHolder->resize(viewWidth(), m_ruler->height());
    // Replaces the width fixed for the previous material, so its scroll range doesn't outlast it.
    m_rulerHolder->setFixedWidth(viewWidth());
    m_path = assetInfo ? assetInfo->filePath : QString();
    // No material: the live window is detached before the engine drops its preview timeline. The
    // ruler stays reset, with the trim window hidden.
    if (m_path.isEmpty()) {
        releaseTimeline();
        CTNEngineManager::instance()->releasePreviewTimeline();
        return;
    }
    const STNAssetItemInfo item = *assetInfo;
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->createPreviewTimeline(item);
    if (timeline)
        showTimeline(timeline.data());
    m_itemType = item.type;
    // A picture is treated as exactly as long as the holder. Other materials give microseconds, so
    // 5000000 becomes 5000 ms.
    const int64_t materialMs = m_itemType == 4 ? m_ruler->clipHolderDuration() : item.duration / 1000;
    layoutRuler(materialMs, false);
    if (!stateInfo || m_duration <= 0)
        return;
    // The marker's position depends on the new scale, and QScrollBar clamps a value to its range,
    // so both are restored only after the layout.
    m_ruler->moveTrimMarkerToTime(stateInfo->trimIn);
    m_scrollBar->setValue(stateInfo->scrollbarValue);
}

void CTNClipPlayerPanel::on_rulerHoverWidgetPosChanged(
    QPoint topLeftPos, QPoint topRightPos, int64_t curSeekTime, bool isMouseRelease)
{
    // The parent of the holder is the scroll area's viewport. Mapping into it takes the current
    // scroll offset into account, so a negative x lies left of the visible part.
    QWidget* viewport = m_rulerHolder->parentWidget();
    const QPoint left = m_rulerHolder->mapTo(viewport, topLeftPos);
    const QPoint right = m_rulerHolder->mapTo(viewport, topRightPos);
    const int view = viewWidth();
    const int value = m_scrollBar->value();
    int step = 0;
    if (left.x() < 0) {
        // Scrolls by the overhang but not below 0: at value 20 with the left corner at -30 the
        // step is -20, while at value 100 it is the full -30.
        step = value + left.x() < 0 ? -value : left.x();
    } else if (right.x() > view) {
        // The same on the right: in a view of 800 a corner at 830 asks for 30, but at value 190 of
        // a maximum of 200 only 10 are left.
        step = right.x() - view;
        if (value + step > m_scrollBar->maximum())
            step = m_scrollBar->maximum() - value;
    }
    if (step != 0) {
        m_scrollBar->setValue(value + step);
        tellRulerTheVisibleEdges();
    }
    // The ruler reports milliseconds and seekTo takes microseconds, so 1500 becomes 1500000.
    seekTo(curSeekTime * 1000);
    // Sent after the scrolling above, so the value that goes out is the final one.
    if (isMouseRelease)
        emit CTNTemplateWidgetManager::instance()->signal_clipTrimFinished(curSeekTime, m_scrollBar->value());
}

// Maps the view's two top corners into the holder. Scrolled by 200 in a view of 800, the ruler
// gets x 200 and 1000.
void CTNClipPlayerPanel::tellRulerTheVisibleEdges()
{
    QWidget* viewport = m_rulerHolder->parentWidget();
    m_ruler->setVisibleRightEdge(
        m_rulerHolder->mapFrom(viewport, QPoint(0, 0)), m_rulerHolder->mapFrom(viewport, QPoint(viewWidth(), 0)));
}

void CTNClipPlayerPanel::on_rulerScrollareBarRangedChanged(int, int)
{
    m_scrollBar->setStyleSheet(m_scrollBar->maximum() - m_scrollBar->minimum() > 0 ? kScrollHandleShown : kScrollHandleHidden);
}

void CTNClipPlayerPanel::resizeEvent(QResizeEvent* event)
{
    CTNBasePanel::resizeEvent(event);
    tellRulerTheVisibleEdges();
    // Passing true keeps the present scale as long as the trim window is narrower than the view.
    layoutRuler(m_duration, true);
    // The layout can place the trim window again, so without a material it is hidden afterwards.
    if (m_path.isEmpty())
        m_ruler->setTrimMarkerVisible(false);
}

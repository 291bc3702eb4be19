/*
 * Builds the monitor's widget tree and keeps its looks in step with its state. The constructor
 * lays out the title bar, picture and button row, then the full-screen bar, and only then sets the
 * first state, because the state methods use those widgets. The play button's enabled flag, the
 * preview dot and m_previewingAsset together decide the label colours and icons, so the order of
 * the calls that change them matters. Resizes refit the overlay's scene before its item, and drops
 * and Escape leave the panel as signals.
 */
#include "CTNPlayerPanel.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"

#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsItem.h"
#include "CTNGraphicsScene.h"
#include "CTNIconPushBtn.h"
#include "CTNLiveWindowMapping.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNPrograssSlider.h"
#include "CTNRaioComboBox.h"
#include "CTNTimelineWidgetManager.h"
#include "CVxLiveWindowWidget.h"
#include "TNCanvasGeometry.h"
#include "TNMaterialDrops_p.h"
#include "TNTimeTexts.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves both as the first text of the time labels and as the sample whose width sizes them.
const QString kZeroTime = QStringLiteral("00:00:00");
const char* const kPlayEnabled = ":/res/images/monitor/btn_play_enable.png";
const char* const kPlayDisabled = ":/res/images/monitor/btn_play_disenable.png";
const char* const kPause = ":/res/images/monitor/btn_pause.png";
const QString kTimeOn = QStringLiteral("color: #4848D8;");
// The same colour as kTimeOn (0x48 is 72, 0xD8 is 216), made faint by an alpha of 100.
const QString kTimeOff = QStringLiteral("color: rgba(72,72,216,100);");
const QString kTimePreviewLine = QStringLiteral("color: #FFBA39;");
const QString kDurationOn = QStringLiteral("color: #B9B9B9");
const QString kDurationOff = QStringLiteral("color: #747474");
const QString kSeparatorOn = QStringLiteral("color: #B9B9B9;font-size:10px;");
const QString kSeparatorOff = QStringLiteral("color: #2D2D2D;font-size:10px;");

// Object names need not be unique: "btn_transparent" goes to two buttons of the full-screen bar,
// so findChild cannot tell them apart by it. An empty name leaves the button unnamed.
CTNIconPushBtn* iconButton(const QString& objectName, const char* picture, QSize icon, QWidget* parent)
{
    auto* button = new CTNIconPushBtn(parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    button->setIconSize(icon);
    button->setIconPixmap(QPixmap(QString::fromLatin1(picture)));
    return button;
}

// Starts at zero time. Two labels share the name "label_text_color", one in each bar, so reach
// them through their members and not by name.
QLabel* timeLabel(const QString& objectName, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(kZeroTime, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// 53 pixels, or what the time takes in the font at hand when that is more.
int fullScreenTimeWidth(const QLabel* label)
{
    // A text 50 pixels wide gives max(53, 51) = 53; one of 60 gives 61.
    return std::max(53, label->fontMetrics().horizontalAdvance(kZeroTime) + 1);
}

} // namespace

CTNPlayerPanel::CTNPlayerPanel(QWidget* parent)
    : CTNBasePanel(parent)
    , m_title(tr("Player"))
    , m_engineManager(CTNEngineManager::instance())
{
    // Registered by name so that Qt can carry these types through queued connections; the names
    // match the spelling in the signals and slots.
    qRegisterMetaType<ClipType>("ClipType");
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<CVxPointF>("CVxPointF");
    buildForm();
    buildFullScreenBar();
    m_liveWindow->setFillMode(CVxLiveWindowWidget::FillModePreserveAspectFit);
    m_liveWindow->setBackgroundColor(QColor(27, 27, 29));
    // Needs the live window, so it comes after buildForm. From here on m_mapping is never null,
    // which mapping() counts on.
    m_liveWindowMapping = std::make_unique<CTNLiveWindowMapping>(m_liveWindow);
    m_mapping = m_liveWindowMapping.get();
    setAcceptDrops(true);
    // Starts the panel with nothing to play. It goes before updateTitle, which reads the play
    // button's enabled state to colour the time.
    setPlayEnabled(false);
    updateTitle(m_title);
    // Both connections are made by each instance, so a full-screen copy hears them as well as the
    // main monitor. Qt cuts them when the panel is destroyed.
    connect(
        m_engineManager, &CTNEngineManager::signal_defaultRatioChanged, this, &CTNPlayerPanel::on_defaultRatioChanged);
    connect(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::singal_pickClipColor, this,
        &CTNPlayerPanel::onPickClipColor);
}

// The overlay is taken down by hand, from the item to the view to the scene. This happens while
// m_liveWindowMapping still exists, since members go only after this body and the scene may hold a
// pointer to that mapping.
CTNPlayerPanel::~CTNPlayerPanel()
{
    TNCanvasGeometry::clearMediaSizes();
    removeGraphicsItem();
    // Both pointers stay null in a panel that never built an overlay, and deleting null does
    // nothing.
    delete m_graphicsView;
    delete m_scene;
}

void CTNPlayerPanel::buildForm()
{
    setObjectName(QStringLiteral("CTNPlayerPanel"));
    setWindowTitle(tr("Frame"));
    resize(838, 546);
    // The title bar takes 40 pixels and the button row 48, so the picture gets the rest: 458 of
    // the initial 546, and 122 at this minimum.
    setMinimumHeight(210);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("widgetTitlePlayer"));
    m_titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_titleBar->setFixedHeight(40);
    auto* titleRow = new QHBoxLayout(m_titleBar);
    titleRow->setContentsMargins(10, 0, 0, 0);
    m_previewDot = new QLabel(m_titleBar);
    m_previewDot->setFixedSize(4, 4);
    m_previewDot->setStyleSheet(QStringLiteral("background: #E8A019; border: 0px; border-radius: 2px;"));
    m_previewDot->hide();
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("label_12px_EDEDED"));
    titleRow->addWidget(m_previewDot);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    column->addWidget(m_titleBar);

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    container->setMinimumSize(0, 0);
    // Set before the button row is built: its labels inherit the 12 points, and fitTimeLabels
    // measures them at the end of buildButtonRow.
    QFont font = container->font();
    font.setPointSize(12);
    container->setFont(font);
    auto* playerColumn = new QVBoxLayout(container);
    playerColumn->setObjectName(QStringLiteral("player_VLayout"));
    playerColumn->setSpacing(0);
    playerColumn->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QWidget(container);
    picture->setObjectName(QStringLiteral("widget"));
    picture->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout(picture);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_liveWindow = new CVxLiveWindowWidget(picture);
    m_liveWindow->setObjectName(QStringLiteral("liveWindow"));
    grid->addWidget(m_liveWindow, 0, 0);
    playerColumn->addWidget(picture);
    m_buttonRow = new QWidget(container);
    m_buttonRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_buttonRow->setFixedHeight(48);
    buildButtonRow(m_buttonRow);
    playerColumn->addWidget(m_buttonRow);
    column->addWidget(container);
}

void CTNPlayerPanel::buildButtonRow(QWidget* row)
{
    row->setObjectName(QStringLiteral("widget_btns_playpanel"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 0, 10, 0);
    // Keeps the play button apart from its neighbours when the monitor is at its narrowest.
    layout->setSpacing(6);

    auto* left = new QWidget(row);
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setSpacing(8);
    leftRow->setContentsMargins(0, 0, 0, 0);
    m_timeLabel = timeLabel(QStringLiteral("label_text_color"), kTimeOff, left);
    m_separatorLabel = new QLabel(QStringLiteral("|"), left);
    m_separatorLabel->setFixedSize(6, 18);
    m_separatorLabel->setAlignment(Qt::AlignLeft | Qt::AlignHCenter);
    m_durationLabel = timeLabel(QString(), kDurationOn, left);
    leftRow->addWidget(m_timeLabel);
    leftRow->addWidget(m_separatorLabel);
    leftRow->addWidget(m_durationLabel);
    leftRow->addStretch();

    btnPlay = iconButton(QStringLiteral("btnPlay"), kPlayDisabled, QSize(24, 24), row);
    btnPlay->setFixedSize(30, 30);
    connect(btnPlay, &QPushButton::clicked, this, &CTNPlayerPanel::on_btnClicked);

    auto* right = new QWidget(row);
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setSpacing(0);
    rightRow->setContentsMargins(0, 0, 0, 0);
    m_ratioBox = new CTNRaioComboBox(right);
    m_ratioBox->setEnabled(false);
    connect(m_ratioBox, &CTNRaioComboBox::currentIndexChanged, this, &CTNPlayerPanel::on_ratioBoxChange);
    btnFullScreen = iconButton(
        QStringLiteral("btnFullScreen"), ":/res/images/monitor/btn_fullscreen_disable.png", QSize(24, 24), right);
    btnFullScreen->setFixedSize(30, 30);
    connect(btnFullScreen, &QPushButton::clicked, this, &CTNPlayerPanel::on_fullScreenClicked);
    rightRow->addStretch();
    rightRow->addWidget(m_ratioBox);
    rightRow->addSpacerItem(new QSpacerItem(11, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    rightRow->addWidget(btnFullScreen);

    // The two groups share the room equally, so that the play button stays in the middle; on a
    // narrow monitor each keeps only what its own controls need, and the button moves aside.
    layout->addWidget(left, 1);
    layout->addWidget(btnPlay);
    layout->addWidget(right, 1);
    // Gives the labels their first size; resizeEvent repeats it, so a changed font or display
    // scale is picked up at the next resize.
    fitTimeLabels();
}

// The bar is a direct child of the panel and belongs to no layout: it keeps its fixed 520 x 50 and
// must be placed by hand, which resizeEvent does through placeFullScreenBar. It is built and
// hidden in every panel, so showTime and setPlayingIcon can update it without asking for the mode.
void CTNPlayerPanel::buildFullScreenBar()
{
    m_fsControls = new QWidget(this);
    m_fsControls->setObjectName(QStringLiteral("container_fs_btns"));
    m_fsControls->setFixedSize(520, 50);
    auto* bar = new QHBoxLayout(m_fsControls);
    bar->setContentsMargins(10, 5, 10, 5);
    m_btnFsPlay = iconButton(QStringLiteral("btn_transparent"), kPlayEnabled, QSize(24, 24), m_fsControls);
    m_btnFsPlay->setMinimumSize(30, 30);
    connect(m_btnFsPlay, &QPushButton::clicked, this, &CTNPlayerPanel::on_btnClicked);
    auto* times = new QWidget(m_fsControls);
    auto* timesRow = new QHBoxLayout(times);
    timesRow->setContentsMargins(0, 0, 0, 0);
    m_fsTimeLabel = timeLabel(QStringLiteral("label_text_color"), QStringLiteral("color: #FFFFFF"), times);
    m_fsTimeLabel->setFixedWidth(fullScreenTimeWidth(m_fsTimeLabel));
    auto* slash = new QLabel(QStringLiteral("/"), times);
    slash->setFixedSize(5, 18);
    slash->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_fsDurationLabel = timeLabel(QString(), kDurationOn, times);
    m_fsDurationLabel->setFixedWidth(fullScreenTimeWidth(m_fsDurationLabel));
    timesRow->addWidget(m_fsTimeLabel);
    timesRow->addWidget(slash);
    timesRow->addWidget(m_fsDurationLabel);
    m_progressSlider = new CTNPrograssSlider(m_fsControls);
    m_progressSlider->setObjectName(QStringLiteral("slider_prograss"));
    m_progressSlider->setStep(1000);
    // Pressing the handle pauses playback first, so that positions reported by the engine do not
    // compete with the drag; the new values then arrive at on_prograssValueChanged.
    connect(m_progressSlider, &QSlider::sliderPressed, this, &CTNPlayerPanel::on_pause);
    connect(m_progressSlider, &CTNPrograssSlider::sliderValueChanged, this, &CTNPlayerPanel::on_prograssValueChanged);
    m_btnNormal = iconButton(
        QStringLiteral("btn_transparent"), ":/res/images/monitor/btn_normal.png", QSize(20, 20), m_fsControls);
    m_btnNormal->setMinimumSize(30, 30);
    bar->addWidget(m_btnFsPlay);
    bar->addSpacing(10);
    bar->addWidget(times);
    bar->addWidget(m_progressSlider);
    bar->addSpacing(10);
    bar->addWidget(m_btnNormal);
    m_fsControls->hide();
}

// Both labels get the width of the zero time, not of their own text, so the row does not shift as
// the digits change.
void CTNPlayerPanel::fitTimeLabels()
{
    // The cast drops the fraction: a display scale of 1.5 adds 1 pixel, a scale of 2 adds 2.
    const int extra = static_cast<int>(CTNTimelineWidgetManager::getInstance()->getDisplayScale());
    for (QLabel* label : { m_timeLabel, m_durationLabel }) {
        label->setFixedSize(label->fontMetrics().horizontalAdvance(kZeroTime) + extra, 18);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

CTNTimeline* CTNPlayerPanel::timeline() const
{
    return m_timeline.data();
}

// Null brings back the live window's own mapping. Any other mapping stays the caller's and must
// outlive its use here, until it is replaced or the panel is gone.
void CTNPlayerPanel::setCanvasMapping(const ITNCanvasMapping* mapping)
{
    m_mapping = mapping ? mapping : m_liveWindowMapping.get();
    // The pointer is passed on at once so that the scene and the panel never convert coordinates
    // with different mappings.
    if (m_scene)
        m_scene->setCanvasMapping(m_mapping);
}

const ITNCanvasMapping& CTNPlayerPanel::mapping() const
{
    return *m_mapping;
}

// Sets the enabled flags that setPlayingIcon, updateTitle and onPreviewLineVisibleChanged read
// later, so call it before them. It leaves m_playing alone but replaces the play button's icon; a
// pause icon comes back with the next setPlayingIcon(true).
void CTNPlayerPanel::setPlayEnabled(bool on)
{
    // The editor's word outlasts a running preview: its end must not put back the state from before.
    m_previewingAsset = false;
    btnPlay->setEnabled(on);
    btnFullScreen->setEnabled(on);
    btnPlay->setIconPixmap(QPixmap(QString::fromLatin1(on ? kPlayEnabled : kPlayDisabled)));
    btnFullScreen->setIconPixmap(QPixmap(on ? QStringLiteral(":/res/images/monitor/btn_fullscreen.png")
                                            : QStringLiteral(":/res/images/monitor/btn_fullscreen_disable.png")));
    m_timeLabel->setStyleSheet(on ? kTimeOn : kTimeOff);
    m_durationLabel->setStyleSheet(on ? kDurationOn : kDurationOff);
    m_separatorLabel->setStyleSheet(on ? kSeparatorOn : kSeparatorOff);
}

// Only records and shows the state; it neither starts nor stops the engine. The pause icon appears
// even on a disabled button, while the stopped icon follows the enabled flag. The full-screen
// button has no disabled look here.
void CTNPlayerPanel::setPlayingIcon(bool playing)
{
    m_playing = playing;
    if (playing) {
        btnPlay->setIconPixmap(QPixmap(QString::fromLatin1(kPause)));
        m_btnFsPlay->setIconPixmap(QPixmap(QString::fromLatin1(kPause)));
        return;
    }
    btnPlay->setIconPixmap(QPixmap(QString::fromLatin1(btnPlay->isEnabled() ? kPlayEnabled : kPlayDisabled)));
    m_btnFsPlay->setIconPixmap(QPixmap(QString::fromLatin1(kPlayEnabled)));
}

// Changes only what is displayed: m_curTime stays as it was, so a caller that moves the current
// time sets it separately, as resetTime does.
void CTNPlayerPanel::showTime(std::int64_t time)
{
    m_timeLabel->setText(formatTimeHHMMSS(time));
    m_fsTimeLabel->setText(formatTimeHHMMSS(time));
    m_progressSlider->setValue(time);
}

// Reads m_duration, so the caller must store the new duration first.
void CTNPlayerPanel::resetTime(std::int64_t time)
{
    m_curTime = time;
    m_durationLabel->setText(formatTimeHHMMSS(m_duration));
    m_fsDurationLabel->setText(formatTimeHHMMSS(m_duration));
    // The range goes before the value: a QSlider clamps a value to its range, so a time of 8000
    // set under an old maximum of 5000 would stop at 5000.
    m_progressSlider->setRange(0, m_duration);
    showTime(time);
}

void CTNPlayerPanel::setPanelTitle(const QString& title)
{
    // Stored first, so that updateTitle finds the new title in the text and takes it for the
    // normal one, which hides the preview dot.
    m_title = title;
    updateTitle(title);
}

// Tells a preview from the normal state by the text alone: with m_title "Player", the texts
// "Player" and "Player 2" are normal, while "Sunset" shows the dot and the amber time. A preview's
// title must therefore not contain the panel's own.
void CTNPlayerPanel::updateTitle(const QString& text)
{
    const bool normalTitle = text.contains(m_title);
    // Coming back to the normal title ends an asset preview, and play goes off with it. Disabling
    // the button here also makes the last line of the method pick the faint time colour. If
    // setPlayEnabled has cleared the flag meanwhile, the button keeps the state given there.
    if (m_previewingAsset && normalTitle) {
        btnPlay->setEnabled(false);
        btnPlay->setIconPixmap(QPixmap(QString::fromLatin1(kPlayDisabled)));
        m_durationLabel->setStyleSheet(kDurationOff);
        m_separatorLabel->setStyleSheet(QStringLiteral("color: #747474;font-size:10px;"));
        m_previewingAsset = false;
    }
    m_titleLabel->setText(text);
    if (!normalTitle) {
        m_timeLabel->setStyleSheet(QStringLiteral("color:#E8A019;"));
        m_previewDot->show();
        return;
    }
    m_previewDot->hide();
    m_timeLabel->setStyleSheet(btnPlay->isEnabled() ? kTimeOn : kTimeOff);
}

// Only the labels change here. The play button's enabled flag chooses between the lit and the
// faint style of the duration and separator, and a visible line colours the time only while play
// is enabled.
void CTNPlayerPanel::onPreviewLineVisibleChanged(bool visible)
{
    const bool enabled = btnPlay->isEnabled();
    m_durationLabel->setStyleSheet(enabled ? kDurationOn : kDurationOff);
    m_separatorLabel->setStyleSheet(enabled ? kSeparatorOn : kSeparatorOff);
    if (visible) {
        m_timeLabel->setStyleSheet(enabled ? kTimePreviewLine : kTimeOff);
        return;
    }
    if (m_previewDot->isHidden())
        m_timeLabel->setStyleSheet(kTimePreviewLine);
    else
        m_timeLabel->setStyleSheet(enabled ? kTimeOn : QStringLiteral("QLabel{color: rgba(72,72,216,100);}"));
}

void CTNPlayerPanel::setFullScreenButtonVisible(bool visible)
{
    btnFullScreen->setVisible(visible);
}

void CTNPlayerPanel::setRatioBoxVisible(bool visible)
{
    m_ratioBox->setVisible(visible);
}

// The panel draws nothing itself; its child widgets paint their own areas.
void CTNPlayerPanel::paintEvent(QPaintEvent*) { }

void CTNPlayerPanel::keyPressEvent(QKeyEvent* event)
{
    // The panel does not leave full screen by itself: whoever listens to the signal does that.
    if (event->key() == Qt::Key_Escape)
        emit signalPlayNormal();
}

void CTNPlayerPanel::closeEvent(QCloseEvent* event)
{
    // An ignored close event keeps the window open and makes close() return false, so the panel
    // leaves the screen by being hidden or deleted.
    event->ignore();
}

void CTNPlayerPanel::dragEnterEvent(QDragEnterEvent* event)
{
    TNMaterialDrops::enter(event);
}

void CTNPlayerPanel::dragMoveEvent(QDragMoveEvent* event)
{
    TNMaterialDrops::move(event);
}

void CTNPlayerPanel::dropEvent(QDropEvent* event)
{
    // Null means that the drop held no material, and then nothing is emitted.
    if (const STNAssetItemInfo* record = TNMaterialDrops::take(event))
        emit signalAddItem(record);
}

void CTNPlayerPanel::resizeEvent(QResizeEvent* event)
{
    CTNBasePanel::resizeEvent(event);
    // The scene gets its new rectangle before the item is refreshed, since the item is placed in
    // scene coordinates; the other way round it would be laid out against the old size.
    fitSceneToOverlay();
    refreshGraphicsItem(false);
    fitTimeLabels();
    placeFullScreenBar();
}

bool CTNPlayerPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The live window can resize the overlay at another moment than the panel's own resize, so the
    // same two steps run here too. The event is still passed on, so the view handles its resize as
    // usual.
    if (watched == m_graphicsView && event->type() == QEvent::Resize) {
        fitSceneToOverlay();
        refreshGraphicsItem(false);
    }
    return CTNBasePanel::eventFilter(watched, event);
}

// Scene coordinates are the live window's pixels: the scene covers the overlay exactly.
void CTNPlayerPanel::fitSceneToOverlay()
{
    // Does nothing in a panel without an overlay. An overlay of 640 x 360 gives a scene from (0,
    // 0) with that same size, one scene unit to a pixel.
    if (m_scene && m_graphicsView)
        m_scene->setSceneRect(QRectF(QPointF(0, 0), m_graphicsView->size()));
}

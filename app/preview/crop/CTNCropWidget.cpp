/*
 * Builds the crop dialog, loads one clip into it and turns the chosen rectangle and angle into
 * effect values on that clip. setClip ensures the clip has its marked transform and mask effects,
 * separates the user's own placement from an earlier crop, opens the crop timeline and, after a
 * short delay, lets initCropRect place the rectangle. The sliders then act on the crop timeline
 * through m_offset, m_rotateScale and m_cropTransform. Ok runs writeCrop, which converts view
 * pixels to canvas units, then to shares of the picture's half size, and from there to the main
 * timeline's canvas.
 */
#include "CTNCropWidget.h"

#include "CTNCropLabel.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNLiveWindowMapping.h"
#include "CTNPrograssSlider.h"
#include "CTNRaioComboBox.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxLiveWindowWidget.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "ITNCanvasMapping.h"
#include "SVxAVFileInfo.h"
#include "TNCanvasGeometry.h"
#include "TNMirrorEffect.h"
#include "TNTimeTexts.h"

#include <QAbstractButton>
#include <QDebug>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QString kTransform = QStringLiteral("Transform 2D");
const QString kMask = QStringLiteral("Mask Generator");
const QString kDefault = QStringLiteral("default");
// Wanted places among the clip's raw effects, cut down to the effect count by insertDefaultFx. On
// a clip with one effect the transform goes to 1 and the mask, now with two effects before it, to
// min(4, 2) = 2. With both missing, the mask therefore lands behind the transform whatever the
// count.
constexpr int kDefaultTransformIndex = 3;
constexpr int kDefaultMaskIndex = 4;
// The crop timeline's seeks: video size mode 0, the flags that show the frame at once.
constexpr std::int32_t kSeekFlags = 16;
constexpr int kInitDelayMs = 300;

// Tells the dialog's own effects from others of the same built-in name. The attachment decides, so
// a "Transform 2D" without it is neither read nor overwritten here. A null effect counts as no
// match, which lets defaultFx pass over empty results.
bool isDefault(const CTNVideoClipFilter* fx, const QString& name)
{
    return fx && fx->getName() == name && fx->getAttachment(kDefault) == QLatin1String("true");
}

// The first (or, with last, the last) of the clip's own effects of the name.
CTNVideoClipFilter* defaultFx(CTNVideoClip* clip, const QString& name, bool last = false)
{
    CTNVideoClipFilter* found = nullptr;
    for (int index = 0; index < clip->getRawFxCount(); ++index) {
        CTNVideoClipFilter* fx = clip->getRawFxByIndex(index);
        if (!isDefault(fx, name))
            continue;
        found = fx;
        if (!last)
            break;
    }
    return found;
}

void insertDefaultFx(CTNVideoClip* clip, const QString& name, int index)
{
    // The mark is set right at insertion; without it the next defaultFx would not find the effect
    // and setClip would insert a second one.
    if (CTNVideoClipFilter* fx = clip->insertRawBuiltinFx(name, qMin(index, clip->getRawFxCount())))
        fx->setAttachment(kDefault, QStringLiteral("true"));
}

// Guards the values about to be written as effect parameters: a single NaN or infinity among them
// makes the answer false.
bool isFinite(std::initializer_list<float> values)
{
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

QLabel* greyLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color:rgba(255,255,255,0.59);"));
    return label;
}

// The given width, or what the label's text takes in the font at hand when that is more.
int widthForItsText(const QLabel* label, int given)
{
    return std::max(given, label->fontMetrics().horizontalAdvance(label->text()) + 1);
}

} // namespace

CTNCropWidget::CTNCropWidget(QWidget* parent)
    : QDialog(parent)
{
    // The widgets come first because the label is a child of the live window and the connections
    // below need the sliders and the ratio box.
    initWidgets();
    m_cropLabel = new CTNCropLabel(m_liveWindow);
    m_cropLabel->setObjectName(QStringLiteral("label"));
    m_liveWindow->setOverlayWidget(m_cropLabel);
    m_liveWindow->setBackgroundColor(Qt::black);
    m_liveWindowMapping = std::make_unique<CTNLiveWindowMapping>(m_liveWindow);
    m_mapping = m_liveWindowMapping.get();

    // Connected before the start values are set, so the slots may already run here. They find no
    // crop transform and no crop timeline yet and therefore change neither effects nor the crop
    // rectangle.
    connect(m_progressSlider, &CTNPrograssSlider::sliderValueChanged, this, &CTNCropWidget::on_prograssValueChanged);
    connect(m_angleSlider, &CTNDoubleSlider::valueChanged, this, &CTNCropWidget::on_slideValudeChange);
    connect(m_ratioBox, &CTNRaioComboBox::currentIndexChanged, this, &CTNCropWidget::on_ratioBoxChange);
    m_angleSlider->setRange(-180, 180);
    m_angleSlider->setValue(0);
    m_ratioBox->setCurrentIndex(0);
    // Runs last because findChildren sees just the buttons that exist by now. Without focus, none
    // of them is pressed by a key meant for the dialog.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setFocusPolicy(Qt::NoFocus);
}

// Defined here rather than in the header because the unique_ptr member needs the complete
// ITNCanvasMapping type to delete it.
CTNCropWidget::~CTNCropWidget() = default;

void CTNCropWidget::initWidgets()
{
    setObjectName(QStringLiteral("CTNCropWidget"));
    resize(1000, 630);
    setMinimumSize(1000, 600);
    setMaximumSize(1000, 632);
    setWindowTitle(tr("Frame"));
    // Without a system frame the dialog has no title bar to drag, which is why eventFilter moves
    // it by the title widget. The translucent window lets the corners outside the rounded
    // background frame show through.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QDialog#CTNCropWidget{background:transparent;}"));
    QPalette transparent = palette();
    transparent.setBrush(QPalette::Window, QColor(0, 0, 0, 0));
    setPalette(transparent);
    setAutoFillBackground(true);

    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto* widgetBk = new QWidget(this);
    widgetBk->setObjectName(QStringLiteral("widget_bk"));
    auto* bkGrid = new QGridLayout(widgetBk);
    bkGrid->setObjectName(QStringLiteral("gridLayout"));
    bkGrid->setSpacing(0);
    bkGrid->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(widgetBk);
    auto* background = new QFrame(widgetBk);
    background->setObjectName(QStringLiteral("backGround"));
    background->setMinimumWidth(1000);
    // The selector matches the object name set above, so renaming the frame drops its colour,
    // border and rounding.
    background->setStyleSheet(QStringLiteral(
        "QFrame#backGround{\nbackground: rgb(27,27,28);\nborder:1px solid rgba(255, 255, 255,0.2);\nborder-radius:12px;\n}"));
    bkGrid->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildTitle(background));

    auto* body = new QVBoxLayout();
    body->setObjectName(QStringLiteral("verticalLayout"));
    body->setSpacing(18);
    const QMargins margins = body->contentsMargins();
    body->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    auto* pictureRow = new QHBoxLayout();
    pictureRow->setObjectName(QStringLiteral("horizontalLayout"));
    pictureRow->setContentsMargins(pictureRow->contentsMargins().left(), 0, pictureRow->contentsMargins().right(), 0);
    pictureRow->addStretch();
    // The fixed size matters to the crop: the label's pixel coordinates and m_videoRect are
    // measured in this view and are not recomputed on a resize.
    m_liveWindow = new CVxLiveWindowWidget(background);
    m_liveWindow->setObjectName(QStringLiteral("openGLWidget"));
    m_liveWindow->setFixedSize(820, 460);
    pictureRow->addWidget(m_liveWindow);
    pictureRow->addStretch();
    body->addLayout(pictureRow);
    body->addWidget(buildTimeDisplay(background));
    body->addWidget(buildBottomRow(background));
    column->addLayout(body);
}

QWidget* CTNCropWidget::buildTitle(QWidget* parent)
{
    m_title = new QWidget(parent);
    m_title->setObjectName(QStringLiteral("widget_title"));
    m_title->setFixedSize(1000, 50);
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    auto* title = new QLabel(tr("Crop"), m_title);
    title->setObjectName(QStringLiteral("label_cropTitle"));
    title->setFixedSize(28, 20);
    title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    // Placed by hand, not by a layout, so the title's fixed size must be set first: the text
    // starts at 1000 / 2 - 28 / 2 = 486 and the close button at 1000 - 35 = 965.
    title->move(m_title->width() / 2 - title->width() / 2, 10);
    auto* close = new QPushButton(m_title);
    close->setObjectName(QStringLiteral("btn_cropClose"));
    close->setFixedSize(20, 20);
    close->setStyleSheet(
        QStringLiteral("QPushButton#btn_cropClose{qproperty-icon: url(:/res/images/common/btn_close.png);}"));
    close->move(m_title->width() - 35, 10);
    connect(close, &QPushButton::clicked, this, &CTNCropWidget::on_btn_cropClose_clicked);
    // Sends the title's mouse events through eventFilter, which turns them into moves of the whole
    // dialog.
    m_title->installEventFilter(this);
    return m_title;
}

QWidget* CTNCropWidget::buildTimeDisplay(QWidget* parent)
{
    m_sliderTime = new QWidget(parent);
    m_sliderTime->setObjectName(QStringLiteral("widget_sliderTime"));
    m_sliderTime->setMinimumHeight(20);
    m_sliderTime->setMaximumWidth(1000);
    auto* times = new QHBoxLayout();
    times->setSpacing(8);
    times->setContentsMargins(0, 0, 0, 0);
    m_curTimeLabel = new QLabel(QStringLiteral("00:00:00"), m_sliderTime);
    m_curTimeLabel->setObjectName(QStringLiteral("label_text_color"));
    m_curTimeLabel->setFixedWidth(widthForItsText(m_curTimeLabel, 52));
    auto* line = new QLabel(QStringLiteral("|"), m_sliderTime);
    line->setObjectName(QStringLiteral("time_label_line"));
    line->setFixedSize(5, 12);
    line->setStyleSheet(QStringLiteral("color: #707070;"));
    m_durationLabel = new QLabel(QStringLiteral("00:00:00"), m_sliderTime);
    m_durationLabel->setFixedWidth(widthForItsText(m_durationLabel, 53));
    times->addWidget(m_curTimeLabel);
    times->addWidget(line);
    times->addWidget(m_durationLabel);
    m_progressSlider = new CTNPrograssSlider(m_sliderTime);
    m_progressSlider->setObjectName(QStringLiteral("slider_prograss"));
    m_progressSlider->setFixedWidth(200);
    // One slider position is one millisecond of microsecond values.
    m_progressSlider->setStep(1000);
    auto* row = new QHBoxLayout(m_sliderTime);
    row->setSpacing(15);
    row->setContentsMargins(5, 5, 5, 5);
    row->addStretch();
    row->addLayout(times);
    row->addWidget(m_progressSlider);
    row->addStretch();
    return m_sliderTime;
}

QWidget* CTNCropWidget::buildBottomRow(QWidget* parent)
{
    auto* bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    bottom->setFixedSize(998, 50);
    auto* row = new QHBoxLayout(bottom);
    row->setObjectName(QStringLiteral("horizontalLayout_6"));
    row->setContentsMargins(20, 0, 20, 0);
    auto* groups = new QHBoxLayout();
    groups->setObjectName(QStringLiteral("horizontalLayout_5"));
    groups->setSpacing(40);
    auto* angleGroup = new QHBoxLayout();
    angleGroup->setObjectName(QStringLiteral("horizontalLayout_3"));
    angleGroup->setSpacing(6);
    QLabel* angleLabel = greyLabel("label_cropRatate", tr("Rotate angle"), bottom);
    // At least the given 50 pixels; a longer text widens it rather than being cut.
    angleLabel->setMinimumSize(50, 20);
    angleGroup->addWidget(angleLabel);
    m_angleSlider = new CTNDoubleSlider(bottom);
    m_angleSlider->setObjectName(QStringLiteral("slider_angle"));
    m_angleSlider->setMinimumWidth(350);
    m_angleSlider->setSizePolicy(QSizePolicy::Expanding, m_angleSlider->sizePolicy().verticalPolicy());
    angleGroup->addWidget(m_angleSlider);
    auto* ratioGroup = new QHBoxLayout();
    ratioGroup->setObjectName(QStringLiteral("horizontalLayout_4"));
    ratioGroup->setSpacing(10);
    QLabel* ratioLabel = greyLabel("label_cropRatio", tr("Crop ratio"), bottom);
    ratioLabel->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    ratioGroup->addWidget(ratioLabel);
    m_ratioBox = new CTNRaioComboBox(bottom);
    m_ratioBox->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_ratioBox->setObjectName(QStringLiteral("btn_combobox"));
    ratioGroup->addWidget(m_ratioBox);
    groups->addLayout(angleGroup);
    groups->addLayout(ratioGroup);
    row->addLayout(groups);
    row->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* reset = new QPushButton(tr("Reset"), bottom);
    reset->setObjectName(QStringLiteral("btn_reset"));
    reset->setMinimumSize(90, 28);
    auto* ok = new QPushButton(tr("ok"), bottom);
    ok->setObjectName(QStringLiteral("btn_cropOk"));
    ok->setMinimumSize(90, 28);
    buttons->addWidget(reset);
    buttons->addWidget(ok);
    row->addLayout(buttons);
    connect(reset, &QPushButton::clicked, this, &CTNCropWidget::on_btn_reset_clicked);
    connect(ok, &QPushButton::clicked, this, &CTNCropWidget::on_btn_cropOk_clicked);
    return bottom;
}

void CTNCropWidget::setCanvasMapping(const ITNCanvasMapping* mapping)
{
    // Keeps m_mapping non-null, which mapping() relies on when it dereferences it. Rectangles
    // already placed are not converted again, so a replacement belongs before initCropRect;
    // otherwise writeCrop would read the rectangle back through a different mapping than the one
    // that placed it.
    m_mapping = mapping ? mapping : m_liveWindowMapping.get();
}

const ITNCanvasMapping& CTNCropWidget::mapping() const
{
    return *m_mapping;
}

CTNTimeline* CTNCropWidget::cropTimeline() const
{
    return m_cropTimeline.data();
}

void CTNCropWidget::setClip(CTNVideoClip* clip)
{
    m_clip = clip;
    if (!m_clip) {
        reject();
        return;
    }
    // Both effects must exist before openCropTimeline reads the angle from the transform and
    // initCropRect the region from the mask. They are added to the clip itself, so they are there
    // even if the dialog is then cancelled.
    if (!defaultFx(clip, kTransform))
        insertDefaultFx(clip, kTransform, kDefaultTransformIndex);
    if (!defaultFx(clip, kMask))
        insertDefaultFx(clip, kMask, kDefaultMaskIndex);
    if (CTNVideoClipFilter* property = clip->getPropertyVideoFx()) {
        // Takes the last crop's share out of the property effect, the reverse of the end of
        // writeCrop. With a crop centre at x = 100 and a user shift of 30, writeCrop stored 30 -
        // 100 = -70 and a crop translation of -100; here -70 - (-100) gives 30 again. Without this
        // step every further crop would add to the previous one. A crop scale of 0 yields a
        // non-finite user scale, which writeCrop refuses.
        m_userTransX = float(property->getFloatVal("Trans X")) - float(clip->getCropTranslation().x());
        m_userTransY = float(property->getFloatVal("Trans Y")) - float(clip->getCropTranslation().y());
        m_userScale = float(property->getFloatVal("Scale X")) / clip->getCropScale();
    }
    CTNEngineManager* engine = CTNEngineManager::instance();
    const std::int64_t position = engine->getTimelineCurrentPos(engine->getMainTimeline().data()) - clip->getInPoint();
    m_offset = position < 0 || position > clip->getTrimOut() ? 0 : position;
    m_duration = clip->getTrimOut() - clip->getTrimIn();
    SVxAVFileInfo info {};
    // A failed probe is logged and the dialog carries on with the trim values. A still image has
    // no time to choose, so its position and length become 0 and the time row disappears.
    if (!engine->getAVFileInfo(clip->getFilePath(), &info))
        qWarning().noquote() << "file is not supported: " + clip->getFilePath();
    else if (info.avFileType == VxAVFileTypeImage) {
        m_offset = 0;
        m_duration = 0;
        m_sliderTime->hide();
    }
    m_durationLabel->setText(formatTimeHHMMSS(m_duration));
    m_curTimeLabel->setText(formatTimeHHMMSS(m_offset));
    m_progressSlider->setRange(0, m_duration);
    m_progressSlider->setValue(m_offset);
    openCropTimeline();
    // The live window has its final geometry only once the dialog is laid out.
    QTimer::singleShot(kInitDelayMs, this, &CTNCropWidget::initCropRect);
}

void CTNCropWidget::openCropTimeline()
{
    // On this return, as on a failed creation below, m_cropTimeline stays null: seeks do nothing,
    // the ratio box has no effect and ok ends in reject.
    if (!QFile::exists(m_clip->getFilePath())) {
        qWarning("path is not exists");
        return;
    }
    m_liveWindow->setFillMode(CVxLiveWindowWidget::FillModePreserveAspectFit);
    CTNEngineManager* engine = CTNEngineManager::instance();
    m_cropTimeline = engine->createCropTimeline(m_clip->getFilePath()).data();
    if (!m_cropTimeline)
        return;
    engine->connectTimelineWithLiveWindow(m_cropTimeline, m_liveWindow);
    m_clip->setDisableAmbiguousCrop(true);
    if (const CTNVideoClipFilter* transform = defaultFx(m_clip, kTransform)) {
        // The angle is restored without its slot, because the matching scale is taken from the
        // effect in the next line. coverScale could not supply it yet: the media size is measured
        // later, in initCropRect.
        const QSignalBlocker blocker(m_angleSlider);
        m_angleSlider->setValue(transform->getFloatVal("Rotation"));
        m_rotateScale = float(transform->getFloatVal("Scale X"));
    }
    CTNVideoTrack* track = m_cropTimeline->getVideoTrackByIndex(0);
    // Stays null when the track is missing or its first clip is not a video clip. m_cropTransform
    // is then null as well, and the angle and reset handlers return without changing the picture.
    m_cropClip = track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(0)) : nullptr;
    if (m_cropClip)
        m_cropTransform = m_cropClip->appendRawBuiltinFx(kTransform);
    if (m_cropTransform) {
        // Starts the crop clip's transform with the angle and scale stored on the user's clip.
        // From here on the angle slider changes this copy, and writeCrop carries the result over
        // to the clip.
        m_cropTransform->setFloatVal("Rotation", m_angleSlider->value());
        m_cropTransform->setFloatVal("Scale X", m_rotateScale);
        m_cropTransform->setFloatVal("Scale Y", m_rotateScale);
    }
    seekCropTimeline();
}

void CTNCropWidget::seekCropTimeline()
{
    // The crop timeline holds the file from its beginning while m_offset counts from the trim in,
    // hence the sum: a trim in of 2000000 and an offset of 500000 show the file at 2500000
    // microseconds. Both pointers are QPointers, so a destroyed timeline or clip makes this a
    // no-op.
    if (m_cropTimeline && m_clip)
        CTNEngineManager::instance()->seekTimeline(m_cropTimeline, m_clip->getTrimIn() + m_offset, 0, kSeekFlags);
}

QRectF CTNCropWidget::videoRectInView(const QSizeF& media) const
{
    // The canvas has its origin in the middle and y pointing up, the view has y pointing down. The
    // top left of a 1920 x 1080 picture is therefore (-960, 540) and its bottom right (960, -540).
    const double w = media.width() / 2;
    const double h = media.height() / 2;
    return QRectF(mapping().canvasToView(QPointF(-w, h)), mapping().canvasToView(QPointF(w, -h)));
}

void CTNCropWidget::initCropRect()
{
    // The clip may have been destroyed during the delay. Until this method has run, m_mediaSize is
    // invalid, so an early ok fails in writeCrop and rejects.
    if (!m_clip)
        return;
    m_mediaSize = m_cropTimeline
        ? QSizeF(TNCanvasGeometry::getFittedMediaSize(CTNEngineManager::instance(), m_cropTimeline, m_clip->getFilePath()))
        : QSizeF();
    m_videoRect = videoRectInView(m_mediaSize);
    m_cropLabel->setVideoRect(m_videoRect);
    // The whole picture is the crop unless the mask holds a usable region, so a clip without an
    // earlier crop opens uncropped.
    QRectF crop = m_videoRect;
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region = m_cropTimeline
        ? CTNEngineManager::getMaskRegionInfo(QStringLiteral("Region Info"), defaultFx(m_clip, kMask), -1)
        : CVxRefPtr<CVxMaskGeneratorRegionInfo>();
    // Eight floats are the four corners in the order writeCrop stores them: top left, top right,
    // bottom right, bottom left. Elements 0 and 1 give the top left, 2 and 5 the right and bottom
    // edges. They are shares of the half size: -0.5 and 0.5 on a 1920 x 1080 picture mean the
    // canvas point (-480, 270).
    if (region && !region->isEmpty() && region->regions().front().points.size() == 8) {
        const std::vector<float>& p = region->regions().front().points;
        const double hw = m_mediaSize.width() / 2;
        const double hh = m_mediaSize.height() / 2;
        crop = QRectF(mapping().canvasToView(QPointF(hw * p[0], hh * p[1])),
            mapping().canvasToView(QPointF(hw * p[2], hh * p[5])));
    }
    m_cropLabel->setCropRect(crop);
}

void CTNCropWidget::on_prograssValueChanged(int64_t value)
{
    m_offset = value;
    m_curTimeLabel->setText(formatTimeHHMMSS(value));
    seekCropTimeline();
}

float CTNCropWidget::coverScale(const QSizeF& picture, double angle)
{
    const float w = float(picture.width());
    const float h = float(picture.height());
    // Written as negated comparisons so that NaN sizes are caught too. The default, invalid media
    // size also ends here, which gives scale 1 before initCropRect has run.
    if (!(w > 0) || !(h > 0) || !std::isfinite(angle))
        return 1.0f;
    // Folds the angle into 0 to 90 degrees, as a rectangle turned by 150 covers the same extent as
    // one turned by 30. This holds for -180 to 180, the range of the slider.
    double a = std::fabs(angle);
    if (a > 90)
        a = 180 - a;
    const double turn = qDegreesToRadians(a);
    // For 1920 x 1080 at 90 degrees this is (1080 * 0 + 1920 * 1) / 1080, about 1.78; at 30
    // degrees (935 + 960) / 1080, about 1.75; at 0 or 180 it is 1. The shorter side decides
    // because it needs the larger enlargement to reach across the frame.
    const float scale = w >= h ? float((h * std::cos(turn) + w * std::sin(turn)) / h)
                               : float((w * std::cos(turn) + h * std::sin(turn)) / w);
    return scale;
}

void CTNCropWidget::on_slideValudeChange(double dValue)
{
    // Kept up to date even without a crop transform, since writeCrop stores this member next to
    // the slider's angle and the two must belong together.
    m_rotateScale = coverScale(m_mediaSize, dValue);
    if (!m_cropTransform)
        return;
    m_cropTransform->setFloatVal("Rotation", dValue);
    m_cropTransform->setFloatVal("Scale X", m_rotateScale);
    m_cropTransform->setFloatVal("Scale Y", m_rotateScale);
    seekCropTimeline();
}

void CTNCropWidget::on_ratioBoxChange(int nIndex)
{
    // The constructor's own index change arrives before there is a crop timeline and is dropped
    // here. An index below 0 means that nothing is selected.
    if (m_cropTimeline && nIndex >= 0)
        m_cropLabel->setRatioMode(m_ratioBox->currentCode());
}

void CTNCropWidget::on_btn_reset_clicked()
{
    if (!m_cropTransform)
        return;
    m_cropLabel->setCropRect(m_videoRect);
    // The slider's signal carries the 0 to on_slideValudeChange, which also brings the scale back
    // to 1 and shows the frame again.
    m_angleSlider->setValue(0);
}

void CTNCropWidget::on_btn_cropClose_clicked()
{
    // QDialog turns a close into a rejection, so exec returns as cancelled and writeCrop does not
    // run.
    close();
}

void CTNCropWidget::on_btn_cropOk_clicked()
{
    if (m_clip && m_cropLabel && m_cropTimeline && writeCrop())
        accept();
    else
        reject();
}

// False, with nothing written, when a fitted size is not above 0 or a value comes out not finite
// (a file the probe failed on).
bool CTNCropWidget::writeCrop()
{
    CTNEngineManager* engine = CTNEngineManager::instance();
    // The view's top left has the larger canvas y, so y0 lies above y1 from here on, and the
    // height further down is top minus bottom.
    const QRectF crop = m_cropLabel->cropRect();
    const QPointF a = mapping().viewToCanvas(crop.topLeft());
    const QPointF b = mapping().viewToCanvas(crop.bottomRight());
    const float hw = float(m_mediaSize.width()) / 2;
    const float hh = float(m_mediaSize.height()) / 2;
    if (!(hw > 0) || !(hh > 0))
        return false;
    // Shares of the picture's half size, -1 to 1 across the picture, do not depend on the crop
    // timeline's resolution. This is what lets the same four numbers serve the mask and, below,
    // the main timeline.
    const float x0 = float(a.x()) / hw;
    const float x1 = float(b.x()) / hw;
    const float y0 = float(a.y()) / hh;
    const float y1 = float(b.y()) / hh;
    if (!isFinite({ x0, x1, y0, y1, float(m_angleSlider->value()), m_rotateScale }))
        return false;

    CTNVideoClipFilter* property = m_clip->getPropertyVideoFx();
    float centreX = 0;
    float centreY = 0;
    float scale = 1;
    if (property) {
        // The main timeline can have another frame size, so the picture is fitted anew there: with
        // a fitted width of 1280 a left edge of -0.5 becomes 640 * -0.5 = -320. All of this is
        // worked out before the mask is touched, because each of these checks can still end the
        // method.
        CTNTimeline* main = engine->getMainTimeline().data();
        const QSizeF fitted = main ? QSizeF(TNCanvasGeometry::getFittedMediaSize(engine, main, m_clip->getFilePath())) : QSizeF();
        const float hw2 = float(fitted.width()) / 2;
        const float hh2 = float(fitted.height()) / 2;
        if (!(hw2 > 0) || !(hh2 > 0))
            return false;
        const float frameW = float(main->getVideoResolution().width);
        const float frameH = float(main->getVideoResolution().height);
        const float left = hw2 * x0;
        const float right = hw2 * x1;
        const float top = hh2 * y0;
        const float bottom = hh2 * y1;
        centreX = (right + left) / 2;
        centreY = (bottom + top) / 2;
        const float cropW = right - left;
        const float cropH = top - bottom;
        if (!(cropW > 0) || !(cropH > 0) || !(frameH > 0))
            return false;
        // Picks the scale at which the crop just fits the frame: a crop relatively wider than the
        // frame is limited by width, any other by height. In a 1920 x 1080 frame a 960 x 540 crop
        // gets 1920 / 960 = 2, while a 960 x 1080 crop gets 1080 / 1080 = 1 and leaves room at the
        // sides.
        scale = cropW / cropH >= frameW / frameH ? frameW / cropW : frameH / cropH;
        if (!isFinite({ centreX, centreY, scale, m_userTransX, m_userTransY, m_userScale }))
            return false;
    }

    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo());
    SVxMaskRegion rectangle;
    rectangle.regionType = VxMaskRegionPolygon;
    // Clockwise from the top left. initCropRect picks corners by index from this list, so the
    // order must change in both places or in neither.
    rectangle.points = { x0, y0, x1, y0, x1, y1, x0, y1 };
    region->regions().push_back(rectangle);
    if (CTNVideoClipFilter* mask = defaultFx(m_clip, kMask, true)) {
        mask->setBoolVal("Keep RGB", true);
        mask->setStringVal("Coordinate System", QStringLiteral("ndc"));
        mask->setArbDataVal("Region Info", region.get());
    }
    if (CTNVideoClipFilter* transform = defaultFx(m_clip, kTransform, true)) {
        transform->setFloatVal("Rotation", m_angleSlider->value());
        transform->setFloatVal("Scale X", m_rotateScale);
        transform->setFloatVal("Scale Y", m_rotateScale);
    }
    m_clip->setDisableAmbiguousCrop(true);
    // Without a property effect there is nothing to recentre or enlarge; the mask and the rotation
    // alone make up the crop.
    if (!property)
        return true;
    // The crop's share is recorded apart from the combined values below, so that setClip can
    // separate them next time. Both must come from the same centre and scale. A right-half crop
    // centred at x = 480 with no user shift records -480 and sets Trans X to -480, which brings
    // that centre to the middle of the frame.
    m_clip->setCropInfo(QPointF(-centreX, -centreY), scale);
    property->setFloatVal("Trans X", m_userTransX - centreX);
    property->setFloatVal("Trans Y", m_userTransY - centreY);
    property->setFloatVal("Anchor X", centreX);
    property->setFloatVal("Anchor Y", centreY);
    property->setFloatVal("Scale X", scale * m_userScale);
    property->setFloatVal("Scale Y", scale * m_userScale);
    // A mirror flips around the crop centre.
    if (CTNVideoClipFilter* mirror = TNMirrorEffect::getOrCreate(*m_clip)) {
        mirror->setFloatVal("Anchor X", centreX);
        mirror->setFloatVal("Anchor Y", centreY);
    }
    return true;
}

void CTNCropWidget::releaseCropTimeline()
{
    CTNEngineManager* engine = CTNEngineManager::instance();
    // The window is detached before its timeline is destroyed. The method is a call of its own,
    // not part of the destructor, and a repeated call finds no timeline to destroy.
    engine->disconnectLiveWindow(m_liveWindow);
    if (m_cropTimeline)
        engine->destroyVxsTimeline(m_cropTimeline);
    m_cropTimeline.clear();
    // These are plain pointers to objects of the destroyed timeline and would dangle; null makes
    // the angle and reset handlers return early.
    m_cropClip = nullptr;
    m_cropTransform = nullptr;
}

bool CTNCropWidget::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (object == m_title && mouse) {
        const auto* pointer = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && pointer->button() == Qt::LeftButton) {
            // Remembers where inside the dialog the left button went down. Each later move shifts
            // the dialog by the pointer's distance from that spot, and as the title travels along,
            // the next event is again measured from the moved title.
            m_dragOffset = pointer->globalPos() - pos();
            m_dragging = true;
            event->accept();
        } else if (type == QEvent::MouseMove && m_dragging) {
            move(pos() + (pointer->pos() - m_dragOffset));
            event->accept();
        } else if (type == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    return QDialog::eventFilter(object, event);
}

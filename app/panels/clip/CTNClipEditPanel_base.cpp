// The Base sub-page: the clip's transform, opacity, filter strength, transform and blending modes.
#include "CTNClipEditPanel.h"

#include "CTNAdjustEditPanel.h"
#include "CTNAudioEditPanel.h"
#include "CTNClipData.h"
#include "CTNComboBox.h"
#include "CTNDoubleSlider.h"
#include "CTNElidedLabel.h"
#include "CTNEngineManager.h"
#include "CTNFaceEditPanel.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpeedEditPanel.h"
#include "CTNSpinBox.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxPointF.h"
#include "STNTransformParamNames.h"
#include "TNKeyFrameSlots.h"
#include "TNNamedWidget_p.h"
#include "TNNarrowRows.h"
#include "TNNeedleBoundControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The kind of edit is kept in m_editOperation and sent with signalClipBoundingChange, so the
// receivers depend on these numbers.
constexpr int kRotation = 23;
constexpr int kScale = 24;
constexpr int kPosition = 27;
constexpr int kTransformMode = 28;
// Stored as text in the clip's "transfromMode" attachment and as item data in the mode box.
// refreshBasePage compares with the text "2", so kCrop cannot change alone.
constexpr int kEnvelope = 1;
constexpr int kCrop = 2;

// A name's place in this table is the number given to setBlendingMode: normal is 0, multiply 1,
// and so on up to difference at 18. Putting a name in the middle would shift the meaning of every
// mode after it.
const char* const kBlendingModeNames[] = { QT_TRANSLATE_NOOP("CTNClipEditPanel", "normal"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "multiply"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "subtract"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "screen"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "add"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "exclusion"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "darken"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "burn"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "linearBurn"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "lighten"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "dodge"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "overlay"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "softLight"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "hardLight"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "vividLight"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "pinLight"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "linearLight"),
    QT_TRANSLATE_NOOP("CTNClipEditPanel", "hardMix"), QT_TRANSLATE_NOOP("CTNClipEditPanel", "difference") };

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    QLabel* widget = namedWidget<QLabel>(name, parent);
    widget->setText(text);
    // At least the column of the form; a name of two words takes two lines in a narrow area.
    widget->setMinimumWidth(50);
    widget->setWordWrap(true);
    return widget;
}

// Playback sets the boxes at every needle step, mostly to the number they show already: only a
// change is worth the box's new text and repaint.
void setSpinValue(CTNSpinBox& box, int value)
{
    if (box.value() != value)
        box.setValue(value);
}

} // namespace

// Only builds the widgets. initBaseControls adds ranges, box items and signals, and
// initKeyFrameParams finds the key frame buttons again by the object names given here, so a
// button's name has to be changed in both places.
QWidget* CTNClipEditPanel::setupBasePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageFrame_Base"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(15, 15, 20, 0);
    layout->setSpacing(20);

    // Each button made here is also kept in m_keyFrameButtons, which is how resetFramePage reaches
    // them without naming them one by one.
    const auto keyFrameButton = [this](const char* name, QWidget* parent) {
        CTNKeyFrameButton* button = namedWidget<CTNKeyFrameButton>(name, parent);
        button->setFixedSize(15, 18);
        button->setStyleSheet(QStringLiteral("background-color: transparent;"));
        m_keyFrameButtons << button;
        return button;
    };

    auto* effects = new QGridLayout;
    effects->setObjectName(QStringLiteral("gridlayout_effect"));
    effects->setHorizontalSpacing(9);
    effects->setVerticalSpacing(15);
    // The clip's tagged effect and filter, each with its delete button.
    const auto nameRow = [page](const char* rowName, const char* labelName, const char* buttonName) {
        auto* row = namedWidget<QWidget>(rowName, page);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        // A long name is cut with an ellipsis rather than widen the page.
        auto* name = new CTNElidedLabel(QString(), row);
        name->setObjectName(QLatin1String(labelName));
        name->setMinimumWidth(0);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rowLayout->addWidget(name, 1);
        auto* remove = namedWidget<QPushButton>(buttonName, row);
        remove->setText(tr("Delete"));
        remove->setStyleSheet(QStringLiteral("QPushButton { background: #2B2B30; color: #D8D8DE; border: none;"
                                             " border-radius: 4px; padding: 4px 12px; }"
                                             "QPushButton:hover { background: #3A3A42; }"));
        rowLayout->addWidget(remove);
        return row;
    };
    // One object places the rows of all three grids of the page. A null label stands for a row
    // without a name, such as the line and the spacer.
    auto* rows = new TNNarrowRows(page);
    rows->addRow(effects, label("label_effecttext", tr("Effect Name"), page),
        nameRow("widget_effect", "label_effectName", "btnEffectDelete"));
    auto* line = namedWidget<QFrame>("edit_line_top", page);
    line->setFrameShape(QFrame::HLine);
    rows->addRow(effects, nullptr, line);
    rows->addRow(effects, label("label_filternametext", tr("Filter Name"), page),
        nameRow("widget_Filter", "lable_filterName", "btnFilterDelete"));
    m_sliderFilterStrength = namedWidget<CTNDoubleSlider>("slider_filterStrength", page);
    rows->addRow(effects, label("label_filterStrengthtext", tr("Filter Strength"), page), m_sliderFilterStrength,
        keyFrameButton("btn_keyframe_filter", page));
    rows->addRow(effects, nullptr, namedWidget<QWidget>("widget_space", page));
    layout->addLayout(effects);

    // The opacity, rotation, zoom and position rows have a frame of their own, so that they can be
    // handled as one widget, apart from the filter rows above and the mode boxes below.
    m_frameClipBase = namedWidget<QWidget>("frame_clipBase", page);
    auto* grid = new QGridLayout(m_frameClipBase);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(15);
    m_sliderOpacity = namedWidget<CTNDoubleSlider>("slider_opacity", m_frameClipBase);
    m_sliderRotation = namedWidget<CTNDoubleSlider>("slider_rotation", m_frameClipBase);
    m_sliderZoom = namedWidget<CTNDoubleSlider>("slider_zoom", m_frameClipBase);
    // X over Y, so that both boxes keep their width in the narrowest property area.
    auto* positionRow = namedWidget<QWidget>("widget_position", m_frameClipBase);
    auto* positionLayout = new QGridLayout(positionRow);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    positionLayout->setVerticalSpacing(8);
    m_spinX = namedWidget<CTNSpinBox>("spinbox_X", positionRow);
    m_spinY = namedWidget<CTNSpinBox>("spinbox_Y", positionRow);
    const struct {
        const char* name;
        const char* text;
        CTNSpinBox* box;
    } axes[] = { { "label_X", QT_TR_NOOP("X"), m_spinX }, { "label_Y", QT_TR_NOOP("Y"), m_spinY } };
    for (const auto& axis : axes) {
        auto* axisLabel = namedWidget<QLabel>(axis.name, positionRow);
        axisLabel->setText(tr(axis.text));
        axis.box->setMinimumWidth(70);
        axis.box->setAlignment(Qt::AlignCenter);
        const int axisLine = axis.box == m_spinX ? 0 : 1;
        positionLayout->addWidget(axisLabel, axisLine, 0);
        positionLayout->addWidget(axis.box, axisLine, 1);
    }
    // An empty third column takes the spare width, so that the boxes stay beside their labels
    // instead of being stretched.
    positionLayout->setColumnStretch(2, 1);
    // Each entry gives one row: label, control and key frame button. X and Y share a row and a
    // single button, which initKeyFrameParams ties to "Trans X".
    const struct {
        const char* labelName;
        const char* text;
        QWidget* control;
        const char* button;
    } transformRows[] = {
        { "label_opacity", QT_TR_NOOP("Opacity"), m_sliderOpacity, "btn_keyFrame_Opacity" },
        { "label_rotate", QT_TR_NOOP("Rotation"), m_sliderRotation, "btn_keyFrame_rotation" },
        { "label_zoom", QT_TR_NOOP("Zoom"), m_sliderZoom, "btn_keyFrame_scale" },
        { "label_6", QT_TR_NOOP("Position"), positionRow, "btn_keyFrame_position" },
    };
    for (const auto& row : transformRows)
        rows->addRow(grid, label(row.labelName, tr(row.text), m_frameClipBase), row.control,
            keyFrameButton(row.button, m_frameClipBase));
    layout->addWidget(m_frameClipBase);
    m_baseNeedleNote = TNNeedleBoundControls::createNote("label_needleNote", page);
    layout->addWidget(m_baseNeedleNote);

    auto* modes = new QGridLayout;
    modes->setContentsMargins(0, 0, 26, 0);
    m_transformMode = namedWidget<CTNComboBox>("comboBox_transfromMode", page);
    m_composeMode = namedWidget<CTNComboBox>("comboBox_composeMode", page);
    for (CTNComboBox* box : { m_transformMode, m_composeMode }) {
        box->setFixedHeight(25);
        // As narrow as the area needs; the list still opens at its items' width.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    rows->addRow(modes, label("label_18", tr("Transform mode"), page), m_transformMode);
    rows->addRow(modes, label("label_19", tr("Compose mode"), page), m_composeMode);
    layout->addLayout(modes);
    layout->addStretch();
    return page;
}

// Has to run after setupBasePage, and with the page already placed inside the panel, because
// findChild searches only the panel's own children, at any depth. The first list ties controls to
// parameters, the second buttons; X and Y are separate controls under one button.
void CTNClipEditPanel::initKeyFrameParams()
{
    const auto button = [this](const char* name) { return findChild<CTNKeyFrameButton*>(QLatin1String(name)); };
    TNKeyFrameSlots::bindKeyFrameRow(this,
        { { m_sliderOpacity, "Opacity" }, { m_sliderRotation, "Rotation" }, { m_sliderZoom, "Scale X" },
            { m_spinX, "Trans X" }, { m_spinY, "Trans Y" }, { m_sliderFilterStrength, "Filter Intensity" } },
        { { button("btn_keyFrame_Opacity"), "Opacity" }, { button("btn_keyFrame_rotation"), "Rotation" },
            { button("btn_keyFrame_scale"), "Scale X" }, { button("btn_keyFrame_position"), "Trans X" },
            { button("btn_keyframe_filter"), "Filter Intensity", 0 } },
        &CTNClipEditPanel::onAddKeyFrame);
}

void CTNClipEditPanel::initBaseControls()
{
    // The ranges come before the connections below, so that a value moved by setRange is not taken
    // for an edit. They are in the units the user sees: a filter strength of 0 to 100 is divided
    // by 100 on its way to the effect.
    m_sliderOpacity->setRange(0, 1);
    m_sliderRotation->setRange(0, 360);
    m_sliderRotation->setSuffix(tr("du"));
    m_sliderZoom->setRange(0.1, 5);
    m_sliderFilterStrength->setRange(0, 100);
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        box->setRange(-10000, 10000);
    for (CTNDoubleSlider* slider : { m_sliderOpacity, m_sliderRotation, m_sliderZoom, m_sliderFilterStrength }) {
        // Press, change and release are connected separately, so that all the values passed during
        // one drag belong to a single gesture. The position boxes do the same with startTracking
        // and endTracking.
        connect(slider, &CTNDoubleSlider::sliderMousePress, this, &CTNClipEditPanel::on_mouseBtnPress);
        connect(slider, &CTNDoubleSlider::valueChanged, this, &CTNClipEditPanel::on_slideBaseValudeChange);
        connect(slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNClipEditPanel::on_mouseBtnRelease);
    }
    for (CTNSpinBox* box : { m_spinX, m_spinY }) {
        connect(box, &CTNSpinBox::startTracking, this, &CTNClipEditPanel::on_mouseBtnPress);
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNClipEditPanel::on_spinBoxValudeChange);
        connect(box, &CTNSpinBox::endTracking, this, &CTNClipEditPanel::on_mouseBtnRelease);
    }
    // Maps number to translated text. onComBoxTransfromModeChange looks the number up by text, so
    // the two texts must differ in every language.
    m_transformModes = { { kEnvelope, tr("envelope") }, { kCrop, tr("crop") } };
    for (auto it = m_transformModes.cbegin(); it != m_transformModes.cend(); ++it)
        m_transformMode->addItem(it.value(), it.key());
    connect(m_transformMode, &QComboBox::currentTextChanged, this, &CTNClipEditPanel::onComBoxTransfromModeChange);
    m_composeMode->clear();
    int index = 0;
    for (const char* name : kBlendingModeNames) {
        // The translated name is both the key and the item's text, so the lookup works in any
        // language. Two names translated alike would share one entry, holding the later index.
        m_blendingModes.insert(tr(name), index);
        m_composeMode->addItem(tr(name), index++);
    }
    // Connected last, because adding the first item makes it the current one and would otherwise
    // call the slot while the box is being filled.
    connect(m_composeMode, &QComboBox::currentTextChanged, this, &CTNClipEditPanel::onComBoxBlendingModeChange);
}

// An empty name gives -1, and a name that is not in the table gives 0, the normal mode, so a
// caller can tell no name from an unknown one.
int CTNClipEditPanel::blendingModeIndex(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    return m_blendingModes.value(name, 0);
}

// Gives null when the edited item is not a video clip. A transform that is not null means that the
// clip is not null either, so callers need to test only the result. The clip is written back in
// both cases, as null for other items.
CTNVideoClipFilter* CTNClipEditPanel::editedTransform(CTNVideoClip** clip) const
{
    CTNClipData* item = currentClipData();
    auto* video = item && item->kind == STNClipViewFields::kVideoClip ? qobject_cast<CTNVideoClip*>(currentEditClip())
                                                                      : nullptr;
    if (clip)
        *clip = video;
    return video ? CTNEngineManager::getClipPropertyFx(video, true) : nullptr;
}

// Parameters are spread over three effects of the clip: the filter strength is in the tag filter,
// mask parameters in the user mask filter, and the rest in the property effect. onAddKeyFrame uses
// this to put a key frame on the effect that really holds the value.
CTNFilter* CTNClipEditPanel::ownerOf(const QString& param) const
{
    auto* video = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!video)
        return nullptr;
    if (CTNEditPanelWidgetManager::isFilterIntensityParam(param))
        return CTNEngineManager::getTagFilter(video);
    if (CTNEditPanelWidgetManager::isMaskParam(param))
        return CTNEngineManager::getUserMaskFilter(video);
    return CTNEngineManager::getClipPropertyFx(video, false);
}

void CTNClipEditPanel::refreshKeyframeValues()
{
    // Filling the controls writes nothing back, and reads at the needle.
    m_relay->setUseNeedleTime(true);
    // A hidden Audio page reads the clip again when its tab is shown (refreshPage).
    if (m_stack->currentWidget() == m_pageAudio)
        m_pageAudio->updateVolumeFromKeyframes();
    auto* video = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (CTNFilter* transform = video ? CTNEngineManager::getClipPropertyFx(video, false) : nullptr) {
        // The array lives to the end of the block, so all six controls stay silent during every
        // setValue below.
        const QSignalBlocker blockers[]
            = { QSignalBlocker(m_sliderOpacity), QSignalBlocker(m_sliderRotation), QSignalBlocker(m_sliderZoom),
                  QSignalBlocker(m_sliderFilterStrength), QSignalBlocker(m_spinX), QSignalBlocker(m_spinY) };
        const STNTransformParamNames& names = STNTransformParamNames::get();
        const auto valueOf = [](const CTNFilter* effect, const CVxByteArray& name) {
            return CTNEditPanelWidgetManager::getParamValue(effect, name);
        };
        // The stored transform has the crop's shift and scale mixed in, while the controls show
        // only the user's part. A stored X of 150 with a crop shift of 50 is shown as 100, and a
        // stored scale of 3 with a crop scale of 1.5 as 2.
        const QPointF crop = video->getCropTranslation();
        // A crop scale of 0 or less counts as 1, which keeps the division below from failing.
        const double cropScale = video->getCropScale() > 0 ? video->getCropScale() : 1.0;
        m_sliderOpacity->setValue(valueOf(transform, names.opacity));
        m_sliderRotation->setValue(valueOf(transform, names.rotation));
        m_sliderZoom->setValue(valueOf(transform, names.scaleX) / cropScale);
        // Rounded to the nearest whole number, so 99.6 is shown as 100 and not as 99.
        setSpinValue(*m_spinX, int(std::lround(valueOf(transform, names.transX) - crop.x())));
        setSpinValue(*m_spinY, int(std::lround(valueOf(transform, names.transY) - crop.y())));
        CTNFilter* filter = CTNEngineManager::getTagFilter(video);
        // The filter keeps its strength as 0 to 1 and the slider shows percent: 0.35 becomes 35. A
        // clip without a filter shows 100.
        m_sliderFilterStrength->setValue(filter ? valueOf(filter, names.filterIntensity) * 100 : 100);
    }
    // Ends the needle mode switched on at the top. A return added between the two would leave it
    // on for later reads and writes through the relay.
    m_relay->setUseNeedleTime(false);
    // A keyframe added or taken away changes what waits for the needle.
    updateNeedleBoundControls();
}

// Fills the page from the clip. Without a video clip or its property effect the controls keep what
// they show.
void CTNClipEditPanel::refreshBasePage()
{
    auto* video = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!video || !CTNEngineManager::getClipPropertyFx(video, false))
        return;
    refreshKeyframeValues();
    // Setting the two boxes would otherwise run their slots, and each of those records an undo
    // step.
    const QSignalBlocker transformBlocker(m_transformMode);
    const QSignalBlocker composeBlocker(m_composeMode);
    // Any stored text other than "2", a missing one included, counts as envelope.
    const int mode = video->getAttachment(QStringLiteral("transfromMode")) == QLatin1String("2") ? kCrop : kEnvelope;
    m_transformMode->setCurrentIndex(m_transformMode->findData(mode));
    // The relay is shared by all the clips shown here, so it is told the mode at each refresh, or
    // it would go on with the last clip's.
    m_relay->setCropMode(mode == kCrop);
    // A negative mode is shown as the first item, normal.
    m_composeMode->setCurrentIndex(qMax(0, video->getBlendingMode()));
}

// One slot for four sliders, told apart by sender(), so it has to be reached through their
// signals; a direct call would match no branch.
void CTNClipEditPanel::on_slideBaseValudeChange(double value)
{
    CTNVideoClip* clip = nullptr;
    // While m_updatingControls is set no transform is fetched, and the slot returns without
    // writing.
    CTNVideoClipFilter* transform = m_updatingControls ? nullptr : editedTransform(&clip);
    if (!transform)
        return;
    QObject* control = sender();
    if (control == m_sliderOpacity) {
        m_relay->setParamValue(transform, CTNEditPanelWidgetManager::floatParam(value), QStringLiteral("Opacity"));
    } else if (control == m_sliderRotation) {
        m_relay->setParamValue(transform, CTNEditPanelWidgetManager::floatParam(value), QStringLiteral("Rotation"));
        m_editOperation = kRotation;
    } else if (control == m_sliderZoom) {
        // The reverse of refreshKeyframeValues: a zoom of 2 on a clip with a crop scale of 1.5 is
        // stored as 3.
        m_relay->setParamValue(
            transform, CTNEditPanelWidgetManager::floatParam(value * clip->getCropScale()), QStringLiteral("Scale X"));
        m_editOperation = kScale;
    } else if (control == m_sliderFilterStrength) {
        // The strength belongs to the tag filter and not to the transform; on a clip without a
        // filter the value has nowhere to go and is dropped.
        if (CTNFilter* filter = CTNEngineManager::getTagFilter(clip))
            m_relay->setParamValue(
                filter, CTNEditPanelWidgetManager::floatParam(value / 100), QStringLiteral("Filter Intensity"));
    }
    emit signalClipBoundingChange(clip, m_editOperation);
}

void CTNClipEditPanel::on_spinBoxValudeChange(int value)
{
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* transform = m_updatingControls ? nullptr : editedTransform(&clip);
    if (!transform)
        return;
    const QPointF crop = clip->getCropTranslation();
    if (sender() == m_spinX) {
        // The position is written as a pair, so the other axis is read and passed back as stored.
        // It already contains the crop's shift, which is why the shift is added only to the axis
        // being edited: 100 typed for X with a shift of 50 is stored as 150, with Y untouched.
        const double y = CTNEditPanelWidgetManager::getParamValue(transform, "Trans Y");
        m_relay->setParamValue(
            transform, CTNEditPanelWidgetManager::positionParam(value + crop.x(), y), QStringLiteral("Trans X"));
    } else if (sender() == m_spinY) {
        const double x = CTNEditPanelWidgetManager::getParamValue(transform, "Trans X");
        m_relay->setParamValue(
            transform, CTNEditPanelWidgetManager::positionParam(x, value + crop.y()), QStringLiteral("Trans Y"));
    }
    m_editOperation = kPosition;
    emit signalClipBoundingChange(clip, m_editOperation);
}

void CTNClipEditPanel::onComBoxTransfromModeChange(const QString& text)
{
    // No mode has the number 0, so an empty or unknown text returns here, before the edit is
    // opened.
    const int mode = m_transformModes.key(text, 0);
    if (!mode)
        return;
    // A choice in the box has no press and release, so the slot goes through the steps itself:
    // mark the edit as running, take a snapshot, change, take another and make the command.
    m_editIdle = false;
    m_snapshotBefore = selectedSnapshot();
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* transform = editedTransform(&clip);
    if (transform) {
        const bool crop = mode == kCrop;
        clip->setAttachment(QStringLiteral("transfromMode"), QString::number(mode));
        // The two settings always go together: crop writes 0 and 1, envelope writes 1 and 0.
        // Setting one without the other would mix the modes.
        transform->setMenuVal("Fill Mode", crop ? 0 : 1);
        transform->setFloatVal("Scan Value", crop ? 1 : 0);
        m_relay->setCropMode(crop);
        m_editOperation = kTransformMode;
        emit signalClipBoundingChange(clip, kTransformMode);
    }
    on_clipParamChangeEnd();
    // Taken after the change and after on_clipParamChangeEnd, so that the command's second state
    // includes whatever that call settles.
    m_snapshotAfter = selectedSnapshot();
    on_generateClipEditCmd();
    m_editIdle = true;
    emit signalBaseChange();
}

void CTNClipEditPanel::onComBoxBlendingModeChange(const QString& text)
{
    CTNClipData* item = currentClipData();
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    // Clips on the main row take no blending mode, a rule that resetFramePage keeps as well. The
    // order of the tests matters: the clip is checked before item is dereferenced.
    if (text.isEmpty() || !clip || !m_blendingModes.contains(text) || !item->ownerTrack
        || item->ownerTrack->getTrackType() == CTNTrackWidget::kMainRow)
        return;
    // One undo step like any other gesture of the page.
    m_snapshotBefore = selectedSnapshot();
    clip->setBlendingMode(m_blendingModes.value(text));
    m_snapshotAfter = selectedSnapshot();
    on_generateClipEditCmd();
    emit signalBaseChange();
}

void CTNClipEditPanel::onclipBaseResetClicked()
{
    QObject* page = nullptr;
    QObject* subPage = nullptr;
    getCurrentPages(&page, &subPage);
    // The Frame page is reset by the panel itself, the others by their own classes. A page that is
    // not listed here is left as it is.
    if (page == m_pageFrame)
        resetFramePage();
    else if (page == m_pageAudio)
        m_pageAudio->reset();
    else if (page == m_pageSpeed)
        m_pageSpeed->resetSpeed();
    else if (page == m_pageAdjust)
        m_pageAdjust->resetParams();
    else if (page == m_pageFace)
        m_pageFace->resetValues();
}

void CTNClipEditPanel::resetFramePage()
{
    // The edit is marked as running and the first snapshot taken before any control moves, because
    // moving the controls already writes to the clip.
    m_editIdle = false;
    m_snapshotBefore = selectedSnapshot();
    if (m_frameStack->currentWidget() == m_pageFrameBase) {
        // These controls are deliberately not blocked: their slots carry the reset values into the
        // clip, the crop's share added back, so a zoom of 1 is stored as the crop scale itself.
        m_sliderOpacity->setValue(1);
        m_sliderRotation->setValue(0);
        m_sliderZoom->setValue(1);
        m_spinX->setValue(0);
        m_spinY->setValue(0);
        m_sliderFilterStrength->setValue(100);
        m_relay->clearClipKeyFrames();
        // The filter's button keeps its state, since its parameter is held by the tag filter and
        // not by the transform (see ownerOf).
        for (CTNKeyFrameButton* button : qAsConst(m_keyFrameButtons))
            if (button->paramId() != QLatin1String("Filter Intensity"))
                button->setState(false);
        // The blend goes back with the snapshot, not as a command of its own.
        const QSignalBlocker blocker(m_composeMode);
        // With the box silent its slot does not run, so the clip's mode has to be set by hand
        // below, again leaving out clips on the main row.
        m_composeMode->setCurrentIndex(0);
        if (auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip()); clip && currentClipData()->ownerTrack
            && currentClipData()->ownerTrack->getTrackType() != CTNTrackWidget::kMainRow)
            clip->setBlendingMode(0);
    } else if (m_frameStack->currentWidget() == m_pageFrameMatting) {
        resetMattingPage();
    }
    emit signalBaseChange();
    on_clipParamChangeEnd();
    // Last of the changes, so that the values, the key frames and the blending mode all go back in
    // one undo step.
    m_snapshotAfter = selectedSnapshot();
    on_generateClipEditCmd();
    m_editIdle = true;
}

void CTNClipEditPanel::onAddKeyFrame(bool isAdd, const QString& paramId)
{
    on_mouseBtnPress();
    auto* button = qobject_cast<CTNKeyFrameButton*>(sender());
    // Only a key frame button can be the sender here. For anything else the gesture opened above
    // is dropped by setting m_editIdle back, and no key frame is touched.
    if (!button) {
        m_editIdle = true;
        return;
    }
    // The button's parameter decides which effect gets the key frame, so the filter's button works
    // on the tag filter while the others work on the property effect.
    TNKeyFrameSlots::toggleEffectKeyFrame(button, ownerOf(paramId), isAdd, paramId);
    on_keyFrameFinished();
    m_editIdle = true;
}

void CTNClipEditPanel::rotateChangebyPlayPanel(int degrees)
{
    CTNVideoClipFilter* transform = editedTransform();
    if (!transform)
        return;
    // Asked before the value is written, so that the button is set from the state the transform
    // had before this change.
    const bool keyframed = transform->hasKeyframes("Rotation");
    m_relay->setParamValue(transform, CTNEditPanelWidgetManager::floatParam(degrees), QStringLiteral("Rotation"));
    m_relay->setKeyFrameButtonState(keyframed, QStringLiteral("Rotation"), 0);
    // The value is already in the effect; an unblocked slider would send it through its slot and
    // write it again.
    const QSignalBlocker blocker(m_sliderRotation);
    m_sliderRotation->setValue(CTNEditPanelWidgetManager::getParamValue(transform, "Rotation"));
}

void CTNClipEditPanel::translationChangebyPlayPanel(const CVxPointF& delta)
{
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* transform = editedTransform(&clip);
    if (!transform)
        return;
    // The delta is added to the stored position, which keeps the crop's shift in it; the shift is
    // taken off only for the boxes. Stored 150, delta 10 and shift 50 give 160 in the effect and
    // 110 in the box.
    const double x = CTNEditPanelWidgetManager::getParamValue(transform, "Trans X") + delta.x;
    const double y = CTNEditPanelWidgetManager::getParamValue(transform, "Trans Y") + delta.y;
    // Both axes are written under "Trans X" and share one button, so asking about that name covers
    // the pair.
    const bool keyframed = transform->hasKeyframes("Trans X");
    m_relay->setParamValue(transform, CTNEditPanelWidgetManager::positionParam(x, y), QStringLiteral("Trans X"));
    m_relay->setKeyFrameButtonState(keyframed, QStringLiteral("Trans X"), 0);
    const QPointF crop = clip->getCropTranslation();
    const QSignalBlocker blockX(m_spinX);
    const QSignalBlocker blockY(m_spinY);
    m_spinX->setValue(int(x - crop.x()));
    m_spinY->setValue(int(y - crop.y()));
}

void CTNClipEditPanel::scaleChangebyPlayPanel(double scale)
{
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* transform = editedTransform(&clip);
    if (!transform)
        return;
    const bool keyframed = transform->hasKeyframes("Scale X");
    // The scale is written as it comes, the crop scale included, unlike the slider's value, which
    // on_slideBaseValudeChange multiplies first. A scale of 3 with a crop scale of 1.5 therefore
    // puts the slider at 2.
    m_relay->setParamValue(transform, CTNEditPanelWidgetManager::floatParam(scale), QStringLiteral("Scale X"));
    m_relay->setKeyFrameButtonState(keyframed, QStringLiteral("Scale X"), 0);
    const QSignalBlocker blocker(m_sliderZoom);
    // The same fallback as in refreshKeyframeValues, so that the slider shows the same zoom
    // whichever of the two sets it.
    const double cropScale = clip->getCropScale() > 0 ? clip->getCropScale() : 1.0;
    m_sliderZoom->setValue(CTNEditPanelWidgetManager::getParamValue(transform, "Scale X") / cropScale);
}

/*
 * Edits the face effect of a video clip through a switch and a set of sliders. The table kFaceRows
 * drives the building, loading, enabling and resetting of the sliders, and m_sliders finds a
 * slider by its effect parameter. setClip looks for the effect by its attachment; if there is
 * none, the switch adds it when turned on. Slider changes go straight into the effect, while
 * beginEdit and endEdit mark the bounds of a whole gesture.
 */
#include "CTNFaceEditPanel.h"

#include "CTNDoubleSlider.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNNarrowRows.h"
#include "TNSelectedClipCopy.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The AR scene's control word that has it detect faces.
constexpr std::int32_t kFaceDetectionFlags = 0x8000;

// param is both the name handed to the effect and the key of m_sliders, so two rows must not share
// one.
struct SFaceRow {
    const char* label;
    const char* slider;
    const char* param;
    // Beauty strengths run from 0, the warps from -1.
    bool warp;
    // The slider shows the stored value negated.
    bool negated;
};

// Rows appear on the page in this order. A new row needs no further code as long as its range is 0
// to 1 or -1 to 1. QT_TRANSLATE_NOOP merely marks the labels; the constructor translates them with
// tr.
const SFaceRow kFaceRows[] = {
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Strength"), "slider_Strength", "Beauty Strength", false, false },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Whitening"), "slider_Whitening", "Beauty Whitening", false, false },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Reddening"), "slider_Reddening", "Beauty Reddening", false, false },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "FaceSize"), "slider_FaceSize", "Face Size Warp Degree", true, true },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "EyeSize"), "slider_EyeSize", "Eye Size Warp Degree", true, false },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Chin"), "slider_Chin", "Chin Length Warp Degree", true, false },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Forehead"), "slider_Forehead", "Forehead Height Warp Degree", true,
        false },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Nose"), "slider_Nose", "Nose Width Warp Degree", true, true },
    { QT_TRANSLATE_NOOP("CTNFaceEditPanel", "Mouth"), "slider_Mouth", "Mouth Size Warp Degree", true, false },
};

// Gives null for a name not in the table, the empty one included; on_slideValudeChange relies on
// that when the sender is not one of its sliders.
const SFaceRow* faceRowOf(const QString& param)
{
    for (const SFaceRow& row : kFaceRows)
        if (param == QLatin1String(row.param))
            return &row;
    return nullptr;
}

} // namespace

CTNFaceEditPanel::CTNFaceEditPanel(QWidget* parent)
    : CTNClipPagePanel(parent)
{
    setObjectName(QStringLiteral("CTNFaceEditPanel"));
    setWindowTitle(tr("Frame"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout"));
    m_modelNotice = new QLabel(tr("No face model is installed (face-model/zv_face_v1.2.2.model beside the "
                                  "program), so no face is found: the face shape sliders and Smart cutout need "
                                  "one. Strength, Whitening and Reddening work without it."),
        contents);
    m_modelNotice->setObjectName(QStringLiteral("label_noFaceModel"));
    m_modelNotice->setWordWrap(true);
    m_modelNotice->setContentsMargins(20, 10, 20, 0);
    m_modelNotice->setStyleSheet(QStringLiteral("color: #9A9AA2;"));
    // Stays hidden until setFaceModelLoaded reports that there is no model.
    m_modelNotice->hide();
    column->addWidget(m_modelNotice);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(20, 10, 20, 0);
    grid->setColumnStretch(1, 1);
    auto* switchLabel = new QLabel(tr("Switch"), contents);
    switchLabel->setObjectName(QStringLiteral("label"));
    auto* narrow = new TNNarrowRows(contents);
    auto* switchCell = new QWidget(contents);
    auto* switchRow = new QHBoxLayout(switchCell);
    switchRow->setContentsMargins(10, 0, 0, 0);
    m_switch = new QPushButton(switchCell);
    m_switch->setObjectName(QStringLiteral("btn_switch"));
    m_switch->setCheckable(true);
    m_switch->setMinimumSize(32, 16);
    switchRow->addWidget(m_switch);
    switchRow->addStretch();
    narrow->addRow(grid, switchLabel, switchCell);
    auto* line = new QFrame(contents);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#363636"));
    narrow->addRow(grid, nullptr, line);
    int labelNumber = 2;
    for (const SFaceRow& row : kFaceRows) {
        auto* label = new QLabel(tr(row.label), contents);
        label->setObjectName(QStringLiteral("label_%1").arg(labelNumber++));
        // Never narrower than its name.
        label->setMinimumWidth(std::max(48, label->minimumSizeHint().width()));
        auto* slider = new CTNDoubleSlider(contents);
        slider->setObjectName(QLatin1String(row.slider));
        narrow->addRow(grid, label, slider);
        m_sliders.insert(QLatin1String(row.param), slider);
    }
    column->addLayout(grid);
    column->addStretch();
    scroll->setWidget(contents);
    outer->addWidget(scroll);
}

CTNFaceEditPanel::~CTNFaceEditPanel() = default;

void CTNFaceEditPanel::buildPanel()
{
    for (CTNDoubleSlider* slider : qAsConst(m_sliders)) {
        connect(slider, &CTNDoubleSlider::valueChanged, this, &CTNFaceEditPanel::on_slideValudeChange);
        connect(slider, &CTNDoubleSlider::sliderMousePress, this, &CTNFaceEditPanel::on_mouseBtnPress);
        connect(slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNFaceEditPanel::on_mouseBtnRelease);
    }
    // setChecked does not emit clicked, so showing a clip can set the switch without adding or
    // changing an effect.
    connect(m_switch, &QPushButton::clicked, this, &CTNFaceEditPanel::on_btn_switch_clicked);
    clearControls();
}

void CTNFaceEditPanel::clearControls()
{
    // setRange and setValue can emit valueChanged, which would write zeros into an effect that
    // setClip may already have stored. The blockers last until the method returns.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (CTNDoubleSlider* slider : qAsConst(m_sliders))
        blockers.push_back(std::make_unique<QSignalBlocker>(slider));
    for (const SFaceRow& row : kFaceRows) {
        CTNDoubleSlider* slider = m_sliders.value(QLatin1String(row.param));
        slider->setRange(row.warp ? -1 : 0, 1);
        slider->setValue(0);
    }
    m_switch->setChecked(false);
    setSlidersEnabled(false);
}

// With the switch on and no model, the three beauty sliders are enabled while the six warps stay
// off and say why in a tooltip. The tooltip is set with the switch off too.
void CTNFaceEditPanel::setSlidersEnabled(bool enabled)
{
    for (const SFaceRow& row : kFaceRows) {
        CTNDoubleSlider* slider = m_sliders.value(QLatin1String(row.param));
        const bool waitsForModel = row.warp && !m_faceModelLoaded;
        slider->setEnabled(enabled && !waitsForModel);
        slider->setToolTip(waitsForModel ? tr("Needs a face model") : QString());
    }
}

// A model that arrives enables the warps if the switch is on. The flag has to be set first, as
// setSlidersEnabled reads it.
void CTNFaceEditPanel::setFaceModelLoaded(bool loaded)
{
    m_faceModelLoaded = loaded;
    m_modelNotice->setVisible(!loaded);
    setSlidersEnabled(m_switch->isChecked());
}

void CTNFaceEditPanel::loadSliders()
{
    CTNVideoClipFilter* effect = m_faceEffect.data();
    if (!effect)
        return;
    // Loading must not write each slider's clamped value back into the effect outside any step.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (CTNDoubleSlider* slider : qAsConst(m_sliders))
        blockers.push_back(std::make_unique<QSignalBlocker>(slider));
    for (const SFaceRow& row : kFaceRows) {
        // For a negated row a stored -0.4 shows as 0.4. on_slideValudeChange flips the sign again
        // on the way back, so the two places have to agree.
        const double stored = effect->getFloatVal(row.param);
        m_sliders.value(QLatin1String(row.param))->setValue(row.negated ? -stored : stored);
    }
}

void CTNFaceEditPanel::setClip(QObject* clip)
{
    auto* video = qobject_cast<CTNVideoClip*>(clip);
    if (!video)
        return;
    m_clip = video;
    m_faceEffect = nullptr;
    // Only the clip's own list: the raw effects never hold the face effect.
    for (int index = 0; index < video->getFxCount() && !m_faceEffect; ++index) {
        CTNVideoClipFilter* effect = video->getFxByIndex(index);
        if (effect && effect->getAttachment(QStringLiteral("default_face")) == QLatin1String("true"))
            m_faceEffect = effect;
    }
    // Before the controls are set up, the clip and its effect are just remembered.
    if (!isInitialised())
        return;
    if (!m_faceEffect) {
        clearControls();
        return;
    }
    // The switch writes both flags together, so it reads as on if both are set and as off
    // otherwise.
    const bool on = m_faceEffect->getBoolVal("Beauty Effect") && m_faceEffect->getBoolVal("Beauty Shape");
    m_switch->setChecked(on);
    setSlidersEnabled(on);
    loadSliders();
}

void CTNFaceEditPanel::on_btn_switch_clicked()
{
    CTNVideoClip* clip = m_clip.data();
    if (!clip)
        return;
    const bool on = m_switch->isChecked();
    // Has to precede appendBuiltinFx, so that the state the step starts from does not yet hold the
    // effect.
    beginEdit();
    if (!m_faceEffect && on) {
        CTNVideoClipFilter* added = clip->appendBuiltinFx(QStringLiteral("AR Scene"));
        if (!added) {
            // The engine knows no such effect: nothing changed, so nothing to undo.
            m_switch->setChecked(false);
            return;
        }
        m_faceEffect = added;
        // setClip knows the effect by this mark. Without it the clip would seem to have no face
        // effect when next set, and the switch would add another.
        added->setAttachment(QStringLiteral("default_face"), QStringLiteral("true"));
        // The scene's detector looks for faces; an engine whose scene takes no control word yet
        // detects as it would anyway.
        added->setEffectControlFlags(kFaceDetectionFlags);
        loadSliders();
    }
    setSlidersEnabled(on);
    // Switching off clears the two flags but leaves the effect and its strengths in the clip, so
    // switching on again brings the same values back.
    if (CTNVideoClipFilter* effect = m_faceEffect.data()) {
        effect->setBoolVal("Beauty Effect", on);
        effect->setBoolVal("Beauty Shape", on);
    }
    emit signalFxFaceChange();
    endEdit();
}

void CTNFaceEditPanel::on_slideValudeChange(double dValue)
{
    // Goes from the sending slider to its parameter name and on to the table row. A Nose slider
    // moved to 0.3 stores -0.3, as that row is negated. Press and release enclose the drag, so no
    // edit begins here.
    const QString param = m_sliders.key(qobject_cast<CTNDoubleSlider*>(sender()));
    const SFaceRow* row = faceRowOf(param);
    if (!row || !m_faceEffect)
        return;
    m_faceEffect->setFloatVal(row->param, row->negated ? -dValue : dValue);
    emit signalFxFaceChange();
}

void CTNFaceEditPanel::on_mouseBtnPress()
{
    beginEdit();
}

void CTNFaceEditPanel::on_mouseBtnRelease()
{
    endEdit();
}

// The switch and the effect itself stay as they are; loadSliders then brings the sliders to 0 with
// their signals blocked, so one change signal goes out for the whole reset.
void CTNFaceEditPanel::resetValues()
{
    beginEdit();
    // Written straight into the effect: a slider already at 0 would not write its 0.
    if (CTNVideoClipFilter* effect = m_faceEffect.data()) {
        for (const SFaceRow& row : kFaceRows)
            effect->setFloatVal(row.param, 0);
        loadSliders();
        emit signalFxFaceChange();
    }
    endEdit();
}

// The face effect belongs to the model clip, so a selected item without one yields no snapshot.
void CTNFaceEditPanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedModelClipCopyData(record);
}

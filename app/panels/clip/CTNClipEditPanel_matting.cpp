// The Matting sub-page: the clip's "Master Keyer" with a key colour picked on the monitor, and the
// smart cutout ("Segmentation").
#include "CTNClipEditPanel.h"

#include "CTNClipData.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNNamedWidget_p.h"
#include "TNNarrowRows.h"
#include "TNPanelColour_p.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kKeyer = QStringLiteral("Master Keyer");
const QString kCutout = QStringLiteral("Segmentation");

QString swatchStyle(const QColor& colour)
{
    // QColor::name() gives #RRGGBB without the alpha, so the unset key colour, Qt::transparent, is
    // drawn as black.
    return QStringLiteral("background: %1; border:0px; border-radius: 4px;").arg(colour.name());
}

// The first raw effect of the name and its index; null and -1 without one.
CTNVideoClipFilter* rawEffect(const CTNVideoClip* clip, const QString& name, int* index = nullptr)
{
    for (int at = 0; clip && at < clip->getRawFxCount(); ++at) {
        CTNVideoClipFilter* fx = clip->getRawFxByIndex(at);
        if (fx && fx->getName() == name) {
            // The index is written on a match alone, so a caller that wants -1 for no match has to
            // preset it, as removeRawEffect does. A null clip runs no round of the loop and gives
            // null.
            if (index)
                *index = at;
            return fx;
        }
    }
    return nullptr;
}

void removeRawEffect(CTNVideoClip* clip, const QString& name)
{
    int index = -1;
    if (rawEffect(clip, name, &index))
        clip->removeRawFx(index);
}

// An on and off switch drawn as a pill whose knob goes right when on; its name is its tool tip.
QPushButton* switchButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = namedWidget<QPushButton>(name, parent);
    button->setToolTip(text);
    button->setCheckable(true);
    button->setFixedSize(36, 18);
    // The gradient's hard stops draw the knob: 0.42 of the 36 pixels is a knob of about 15 at the
    // left, and 0.58 to 1 is one of the same width at the right. The radius of 9 is half the
    // height of 18, which makes the ends round.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 9px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #8A8A92, stop:0.42 #8A8A92, stop:0.43 #44444C, stop:1 #44444C); }"
        "QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #4FA3FF, stop:0.57 #4FA3FF, stop:0.58 #FFFFFF, stop:1 #FFFFFF); }"));
    return button;
}

} // namespace

// Builds the controls without connecting them. initKeyerControls dereferences them, so it must run
// after this. The page has no parent here; the caller has to give it one or own it.
QWidget* CTNClipEditPanel::setupMattingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageFrame_Matting"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(15, 15, 20, 0);
    layout->setVerticalSpacing(20);
    layout->setAlignment(Qt::AlignTop);
    m_btnKeyerSwitch = switchButton("btn_switch", tr("SwitchMatting"), page);
    m_keySwatch = namedWidget<QLabel>("label_colorPicker", page);
    m_keySwatch->setFixedSize(24, 24);
    m_btnColorPicker = namedWidget<QPushButton>("btn_colorPicker", page);
    m_btnColorPicker->setText(tr("Pick"));
    m_btnColorPicker->setCheckable(true);
    m_sliderColorErase = namedWidget<CTNDoubleSlider>("slider_colorErase", page);
    m_sliderEdgeTrim = namedWidget<CTNDoubleSlider>("slider_edgeTrim", page);
    m_btnSmartCutout = switchButton("btn_SmartCutout", tr("Smart cutout"), page);
    auto* pick = new QWidget(page);
    auto* pickRow = new QHBoxLayout(pick);
    pickRow->setContentsMargins(0, 0, 0, 0);
    pickRow->addWidget(m_keySwatch);
    pickRow->addWidget(m_btnColorPicker);
    pickRow->addStretch();
    const auto caption = [page](const char* text) {
        auto* label = new QLabel(tr(text), page);
        // A name of two words takes two lines in a narrow area.
        label->setMinimumWidth(60);
        label->setWordWrap(true);
        return label;
    };
    auto* rows = new TNNarrowRows(page);
    // QT_TR_NOOP marks the literal for translation, since caption() passes tr() a variable that
    // the extraction tool can't read.
    rows->addRow(layout, caption(QT_TR_NOOP("Chroma key")), m_btnKeyerSwitch, nullptr, Qt::AlignLeft);
    rows->addRow(layout, caption(QT_TR_NOOP("Key colour")), pick);
    rows->addRow(layout, caption(QT_TR_NOOP("ColorErase")), m_sliderColorErase);
    rows->addRow(layout, caption(QT_TR_NOOP("EdgeTrim")), m_sliderEdgeTrim);
    rows->addRow(layout, caption(QT_TR_NOOP("Smart cutout")), m_btnSmartCutout, nullptr, Qt::AlignLeft);
    m_cutoutNotice = namedWidget<QLabel>("label_noSegmentationModel", page);
    m_cutoutNotice->setText(tr("No person-segmentation model is installed (face-model/zv_humanseg_v1.0.9.model "
                               "beside the program), so Smart cutout finds no person to keep."));
    m_cutoutNotice->setWordWrap(true);
    m_cutoutNotice->setStyleSheet(QStringLiteral("color: #9A9AA2;"));
    // Hidden until showCutoutModelState() has asked the engine.
    m_cutoutNotice->hide();
    rows->addRow(layout, nullptr, m_cutoutNotice);
    return page;
}

void CTNClipEditPanel::initKeyerControls()
{
    for (CTNDoubleSlider* slider : { m_sliderColorErase, m_sliderEdgeTrim }) {
        slider->setRange(0, 1);
        connect(slider, &CTNDoubleSlider::valueChanged, this, &CTNClipEditPanel::on_slideMasterKeyerValueChange);
        connect(slider, &CTNDoubleSlider::sliderMousePress, this, &CTNClipEditPanel::on_mouseBtnPress);
        connect(slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNClipEditPanel::on_mouseBtnRelease);
    }
    connect(m_btnKeyerSwitch, &QPushButton::clicked, this, &CTNClipEditPanel::on_btnSwitchKeyerClicked);
    connect(m_btnSmartCutout, &QPushButton::clicked, this, &CTNClipEditPanel::on_btnSmartCutoutClicked);
    connect(m_btnColorPicker, &QPushButton::clicked, this, &CTNClipEditPanel::on_btn_colorPicker_clicked);
    // The player manager is shared, so its signal can arrive when no keyed clip is selected;
    // on_finishPickColor checks for that itself.
    connect(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_finishPickColor, this,
        &CTNClipEditPanel::on_finishPickColor);
    m_keySwatch->setStyleSheet(QStringLiteral("background: #00FF00; border:0px; border-radius: 4px;"));
    m_btnColorPicker->hide();
}

// The gate for the page's handlers: null without a current item, for an item of another kind, or
// when the edited object is not a CTNVideoClip. A non-null result therefore also means that
// currentClipData() is not null.
CTNVideoClip* CTNClipEditPanel::mattedClip() const
{
    CTNClipData* item = currentClipData();
    return item && item->kind == STNClipViewFields::kVideoClip ? qobject_cast<CTNVideoClip*>(currentEditClip())
                                                               : nullptr;
}

void CTNClipEditPanel::stopPicking()
{
    if (!m_btnColorPicker->isChecked())
        return;
    // setChecked() does not emit clicked, so the signal is sent by hand to run
    // on_btn_colorPicker_clicked. The button must be unchecked first, because that slot reads
    // isChecked() to tell the relay that picking has ended.
    m_btnColorPicker->setChecked(false);
    emit m_btnColorPicker->clicked(false);
}

void CTNClipEditPanel::on_btnSwitchKeyerClicked()
{
    CTNVideoClip* clip = mattedClip();
    if (!clip)
        return;
    // The press and release handlers of the sliders bracket the click too, so the press has to
    // come before the first change to the clip and the release after the last.
    on_mouseBtnPress();
    const bool on = m_btnKeyerSwitch->isChecked();
    if (on) {
        clip->appendRawBuiltinFx(kKeyer);
        // Passing false takes the colour and amounts from the clip data, where the last switching
        // off left them.
        applyMasterKeyer(false, false);
    } else {
        stopPicking();
        removeRawEffect(clip, kKeyer);
        CTNClipData* item = currentClipData();
        // The settings are kept before the panel is cleared. With erase at 0.4 and trim at 0.2,
        // both sliders drop to 0 below, and switching on again brings back 0.4 and 0.2.
        item->keyerColor = m_keyColor;
        item->keyerColorErase = m_sliderColorErase->value();
        item->keyerEdgeTrim = m_sliderEdgeTrim->value();
        m_keyColor = Qt::transparent;
        m_keySwatch->setStyleSheet(swatchStyle(m_keyColor));
        for (CTNDoubleSlider* slider : { m_sliderColorErase, m_sliderEdgeTrim }) {
            const QSignalBlocker blocker(slider);
            slider->setValue(0);
        }
    }
    m_sliderColorErase->setEnabled(on);
    m_sliderEdgeTrim->setEnabled(on);
    m_btnColorPicker->setVisible(on);
    emit signalBaseChange();
    on_mouseBtnRelease();
}

// Writes the full set of keyer parameters. With keepPanelColour the colour and both amounts come
// from the panel; without it they come from the clip data and the panel is made to match. It does
// not emit signalBaseChange, which is left to the caller.
void CTNClipEditPanel::applyMasterKeyer(bool keepPanelColour, bool removeSegmentation)
{
    CTNVideoClip* clip = mattedClip();
    if (!clip)
        return;
    // Done ahead of the keyer lookup, so the cutout goes even when the clip has no keyer.
    if (removeSegmentation) {
        removeRawEffect(clip, kCutout);
        const QSignalBlocker blocker(m_btnSmartCutout);
        m_btnSmartCutout->setChecked(false);
    }
    CTNVideoClipFilter* keyer = rawEffect(clip, kKeyer);
    if (!keyer)
        return;
    double colorErase = m_sliderColorErase->value();
    double edgeTrim = m_sliderEdgeTrim->value();
    if (!keepPanelColour) {
        const CTNClipData* item = currentClipData();
        colorErase = item->keyerColorErase;
        edgeTrim = item->keyerEdgeTrim;
        m_keyColor = item->keyerColor;
        m_keySwatch->setStyleSheet(swatchStyle(m_keyColor));
        // Unblocked, each setValue() could run on_slideMasterKeyerValueChange, which writes to the
        // keyer and emits signalBaseChange in the middle of this update.
        const QSignalBlocker eraseBlocker(m_sliderColorErase);
        const QSignalBlocker trimBlocker(m_sliderEdgeTrim);
        m_sliderColorErase->setValue(colorErase);
        m_sliderEdgeTrim->setValue(edgeTrim);
    }
    keyer->setMenuValByName("Keyer Mode", QStringLiteral("Master Mode"));
    keyer->setBoolVal("Disable Premultiply", false);
    keyer->setBoolVal("Spill Removal", true);
    keyer->setFloatVal("Spill Removal Intensity", colorErase);
    keyer->setFloatVal("Shrink Intensity", edgeTrim);
    keyer->setColorVal("Key Color", rgbaOf(m_keyColor));
}

void CTNClipEditPanel::on_slideMasterKeyerValueChange(double value)
{
    CTNVideoClipFilter* keyer = rawEffect(mattedClip(), kKeyer);
    if (!keyer)
        return;
    // Both sliders share this slot and sender() tells them apart, so it has to be reached through
    // their signals; called directly, it would write the value as the shrink amount.
    keyer->setFloatVal(sender() == m_sliderColorErase ? "Spill Removal Intensity" : "Shrink Intensity", value);
    emit signalBaseChange();
}

void CTNClipEditPanel::on_btn_colorPicker_clicked()
{
    // HexArgb keeps the alpha, so an unset colour goes out as #00000000 and differs from a picked
    // black, #ff000000.
    emit m_relay->singal_pickClipColor(m_btnColorPicker->isChecked(), m_keyColor.name(QColor::HexArgb));
}

void CTNClipEditPanel::on_finishPickColor(const QString& colorStr)
{
    const QColor picked(colorStr);
    m_keySwatch->setStyleSheet(swatchStyle(picked));
    CTNVideoClipFilter* keyer = rawEffect(mattedClip(), kKeyer);
    if (!keyer)
        return;
    // The first colour after switching on writes the whole keyer; later ones the colour alone.
    const bool first = m_keyColor.alpha() == 0;
    m_keyColor = picked;
    // m_keyColor must already hold the pick, as applyMasterKeyer writes it from there. Passing
    // true keeps the clip data's older colour from replacing it.
    if (first)
        applyMasterKeyer(true, false);
    else
        keyer->setColorVal("Key Color", rgbaOf(m_keyColor));
    stopPicking();
    emit signalBaseChange();
}

void CTNClipEditPanel::on_btnSmartCutoutClicked()
{
    CTNVideoClip* clip = mattedClip();
    if (!clip)
        return;
    on_mouseBtnPress();
    if (m_btnSmartCutout->isChecked()) {
        CTNVideoClipFilter* cutout = clip->appendRawBuiltinFx(kCutout);
        if (!cutout) {
            // The engine refused it: the switch goes back and nothing is recorded.
            m_btnSmartCutout->setChecked(false);
            m_editIdle = true;
            return;
        }
        cutout->setBoolVal("Inverse Segment", true);
        cutout->setMenuValByName("Segment Type", QStringLiteral("Background"));
    } else if (CTNVideoClipFilter* cutout = rawEffect(clip, kCutout)) {
        cutout->setBoolVal("Inverse Segment", false);
        removeRawEffect(clip, kCutout);
    }
    emit signalBaseChange();
    on_mouseBtnRelease();
}

// Carries the state from the clip to the controls, the reverse of the handlers. Without a video
// clip the page stays as it was.
void CTNClipEditPanel::refreshMattingPage()
{
    CTNVideoClip* clip = mattedClip();
    if (!clip)
        return;
    const QSignalBlocker switchBlocker(m_btnKeyerSwitch);
    // A blocked slider can't send the value just read back to the keyer or announce a change that
    // the user did not make.
    const QSignalBlocker eraseBlocker(m_sliderColorErase);
    const QSignalBlocker trimBlocker(m_sliderEdgeTrim);
    m_btnColorPicker->show();
    if (CTNVideoClipFilter* keyer = rawEffect(clip, kKeyer)) {
        m_btnKeyerSwitch->setChecked(true);
        m_sliderColorErase->setValue(keyer->getFloatVal("Spill Removal Intensity"));
        m_sliderEdgeTrim->setValue(keyer->getFloatVal("Shrink Intensity"));
        const CTNFilter::Rgba key = keyer->getColorVal("Key Color");
        // The channels run from 0 to 1 and the cast cuts off the fraction: 0.5 gives 127.5, stored
        // as 127. An alpha of 0 makes the next pick count as the first.
        m_keyColor = QColor(int(key[0] * 255), int(key[1] * 255), int(key[2] * 255), int(key[3] * 255));
    } else {
        m_btnKeyerSwitch->setChecked(false);
        m_sliderColorErase->setValue(0);
        m_sliderEdgeTrim->setValue(0);
        m_btnColorPicker->hide();
        m_keyColor = Qt::transparent;
    }
    m_sliderColorErase->setEnabled(m_btnKeyerSwitch->isChecked());
    m_sliderEdgeTrim->setEnabled(m_btnKeyerSwitch->isChecked());
    m_keySwatch->setStyleSheet(swatchStyle(m_keyColor));
    // The picker button is left unblocked because stopPicking() needs its clicked signal to reach
    // the relay.
    stopPicking();
    const QSignalBlocker cutoutBlocker(m_btnSmartCutout);
    m_btnSmartCutout->setChecked(rawEffect(clip, kCutout) != nullptr);
    showCutoutModelState();
}

void CTNClipEditPanel::showCutoutModelState()
{
    // The switch stays usable: the draft keeps the cutout for a machine that has the model.
    m_cutoutNotice->setVisible(!(m_engine && m_engine->isSegmentationModelLoaded()));
}

void CTNClipEditPanel::resetMattingPage()
{
    m_sliderColorErase->setValue(0);
    m_sliderEdgeTrim->setValue(0);
    m_keyColor = Qt::transparent;
    m_keySwatch->setStyleSheet(swatchStyle(m_keyColor));
    // The second argument also removes the cutout and unchecks its switch.
    applyMasterKeyer(false, true);
}

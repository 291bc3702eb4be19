// The caption panel's text, colours, outline, background, spacing and alignment, and its reset.
#include "CTNCaptionEditPanel.h"

#include "CTNCheckBox.h"
#include "CTNColorToolButton.h"
#include "CTNComboBox.h"
#include "CTNEngineManager.h"
#include "CTNIntSlider.h"
#include "CTNSpinBox.h"
#include "CTNTimeline.h"
#include "ITNBrowserLists.h"
#include "TNNewItemFit.h"
#include "TNSelectedClipCopy.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>

namespace {

// Shows the caption's look in the controls and writes their changes back to the caption.
// showCaptionLook and refreshColourButtons carry values from the caption to the form, and the
// slots carry them the other way, mostly choosing the property by sender(). Discrete edits take a
// snapshot first and finish as a step, while the slider and spin box slots only write and signal,
// leaving the step to the end of the gesture. The text, outline and background colours are also
// held in members, because colour and opacity have separate controls.
constexpr int kCaptionPropertyOperation = 0;
constexpr int kCaptionRotateOperation = 1;
constexpr int kCaptionTranslateOperation = 2;
constexpr int kCaptionScaleOperation = 3;
constexpr int kCaptionAlignmentOperation = 9;
constexpr int kCaptionTextOperation = 10;
constexpr int kCaptionColourOperation = 12;
constexpr int kCaptionSpacingOperation = 13;

QColor captionColourOf(const SVxColor& colour)
{
    QColor shown;
    shown.setRgbF(colour.red, colour.green, colour.blue, colour.alpha);
    return shown;
}

SVxColor captionSdkColourOf(const QColor& colour)
{
    return SVxColor { float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(colour.alphaF()) };
}

QColor opaqueCaptionColour(QColor colour)
{
    // The colour came by value, so only the button's copy turns opaque.
    colour.setAlpha(255);
    return colour;
}

// The picked colour with the alpha the matching opacity slider gave.
SVxColor pickedWithCaptionAlpha(const QColor& picked, const QColor& kept)
{
    QColor colour = picked;
    // A picked red over a half transparent colour stays half transparent. Without a valid earlier
    // colour the result is opaque.
    colour.setAlphaF(kept.isValid() ? kept.alphaF() : 1.0);
    return captionSdkColourOf(colour);
}

int captionAlphaOfPercent(int percent)
{
    // Cut, not rounded: 50 percent gives 127 of 127.5, and 100 percent gives 255.
    return int(std::trunc(percent / 100.0 * 255));
}

} // namespace

// Needs a caption, and the edit connections have to be off: no signal is blocked here, so live
// slots would write the shown values back as edits.
void CTNCaptionEditPanel::showCaptionLook()
{
    const int alignment = m_caption->getTextAlignment();
    QToolButton* const horizontal[] = { m_btnSortLeft, m_btnSortHCenter, m_btnSortRight };
    QToolButton* const vertical[] = { m_btnSortUp, m_btnSortVCenter, m_btnSortDown };
    // The layout picks the row and the alignment the place in it: 2 is the right button in a
    // horizontal caption and the lower one in a vertical caption. A value outside 0 to 2 leaves
    // the buttons as they are.
    if (alignment >= 0 && alignment <= 2)
        (m_caption->isVerticalLayout() ? vertical : horizontal)[alignment]->setChecked(true);

    m_textColor = captionColourOf(m_caption->getTextColor());
    m_backgroundColor = captionColourOf(m_caption->getBackgroundColor());
    m_outlineColor = captionColourOf(m_caption->getOutlineColor());
    // Kept so that a reset can return to the radius the caption had when it was last shown.
    m_backgroundRadiusAtRefresh = m_caption->getBackgroundRadius();
    // Written only while the attachment is empty, so later colour changes do not replace the first
    // one. Opaque white is stored as "255,255,255,255".
    if (m_caption->getAttachment(QStringLiteral("bhasOrignalColor")).isEmpty())
        m_caption->setAttachment(QStringLiteral("bhasOrignalColor"),
            QStringLiteral("%1,%2,%3,%4")
                .arg(m_textColor.red())
                .arg(m_textColor.green())
                .arg(m_textColor.blue())
                .arg(m_textColor.alpha()));

    m_btnBold->setChecked(m_caption->isBold());
    m_btnUnderline->setChecked(m_caption->isUnderline());
    m_btnItalic->setChecked(m_caption->isItalic());
    // Plain text: a caption whose text looks like markup keeps its tags.
    m_captionEdit->setPlainText(m_caption->getText());
    showCaptionFont();

    m_btnTextColor->setColor(m_textColor);
    m_sliderOpacity->setValue(int(m_textColor.alphaF() * 100));
    m_spinLetterSpacing->setValue(int(m_caption->getLetterSpacing()));
    m_spinLineSpacing->setValue(int(m_caption->getLineSpacing()));
    m_checkBorder->setChecked(m_caption->isDrawOutline());
    m_widgetBorder->setVisible(m_caption->isDrawOutline());
    m_sliderBorderWidth->setValue(int(m_caption->getOutlineWidth()));
    m_sliderBorderOpacity->setValue(int(m_outlineColor.alphaF() * 100));
    // The button shows the bare colour, since its opacity has a slider of its own; a fully
    // transparent colour would otherwise not be seen.
    m_btnBorderColor->setColor(opaqueCaptionColour(m_outlineColor));
    m_checkBackground->setChecked(true);
    m_widgetBackground->show();
    m_sliderBgOpacity->setValue(int(m_backgroundColor.alphaF() * 100));
    m_sliderBgRadius->setRange(0, 40);
    m_sliderBgRadius->setValue(int(m_caption->getBackgroundRadius()));
    m_btnBackgroundColor->setColor(opaqueCaptionColour(m_backgroundColor));
}

void CTNCaptionEditPanel::refreshColourButtons()
{
    m_textColor = captionColourOf(m_caption->getTextColor());
    m_backgroundColor = captionColourOf(m_caption->getBackgroundColor());
    m_outlineColor = captionColourOf(m_caption->getOutlineColor());
    const std::pair<CTNColorToolButton*, QColor> buttons[] = { { m_btnTextColor, m_textColor },
        { m_btnBackgroundColor, m_backgroundColor }, { m_btnBorderColor, m_outlineColor } };
    for (const auto& [button, colour] : buttons) {
        // A colour read from the caption must not come back through onBtnColorChange as a pick by
        // the user.
        const QSignalBlocker quiet(button);
        button->setColor(colour);
    }
}

void CTNCaptionEditPanel::onTextEditTextChange()
{
    if (!isCaptionValid())
        return;
    takeBefore();
    m_caption->setText(m_captionEdit->toPlainText());
    finishDiscrete(kCaptionTextOperation);
}

void CTNCaptionEditPanel::onColorBtnInit()
{
    // Works only as a slot: called directly there is no sender, the cast gives null and nothing
    // happens.
    if (auto* button = qobject_cast<CTNColorToolButton*>(sender()))
        button->initColorMenu();
}

void CTNCaptionEditPanel::onBtnColorChange(QColor color)
{
    if (!isCaptionValid())
        return;
    takeBefore();
    if (sender() == m_btnTextColor) {
        m_caption->setTextColor(pickedWithCaptionAlpha(color, m_textColor));
        // Read back from the caption, so that the member holds the colour the caption kept. The
        // opacity slider builds its next colour from this member.
        m_textColor = captionColourOf(m_caption->getTextColor());
    } else if (sender() == m_btnBorderColor) {
        m_caption->setOutlineColor(pickedWithCaptionAlpha(color, m_outlineColor));
        m_outlineColor = captionColourOf(m_caption->getOutlineColor());
    } else if (sender() == m_btnBackgroundColor) {
        m_caption->setBackgroundColor(pickedWithCaptionAlpha(color, m_backgroundColor));
        m_backgroundColor = captionColourOf(m_caption->getBackgroundColor());
    }
    finishDiscrete(kCaptionColourOperation);
}

void CTNCaptionEditPanel::on_btnBold_clicked(bool checked)
{
    if (!m_caption)
        return;
    takeBefore();
    m_caption->setBold(checked);
    finishDiscrete(kCaptionPropertyOperation);
}

void CTNCaptionEditPanel::on_btnUnderline_clicked(bool checked)
{
    if (!m_caption)
        return;
    takeBefore();
    m_caption->setUnderline(checked);
    finishDiscrete(kCaptionPropertyOperation);
}

void CTNCaptionEditPanel::on_btnItalic_clicked(bool checked)
{
    if (!m_caption)
        return;
    takeBefore();
    m_caption->setItalic(checked);
    finishDiscrete(kCaptionPropertyOperation);
}

void CTNCaptionEditPanel::onSliderValueChange(int value)
{
    if (!isCaptionValid())
        return;
    m_editOperation = kCaptionPropertyOperation;
    // The slider's signal counts in hundredths of the shown unit, so 4550 means 45, the fraction
    // being cut. The setters used elsewhere in this file take the shown unit itself.
    const int shown = value / 100;
    QObject* from = sender();
    if (from == m_sliderOpacity) {
        // Only the alpha of the kept colour changes, so red, green and blue survive even at 0
        // percent.
        m_textColor.setAlpha(captionAlphaOfPercent(shown));
        m_caption->setTextColor(captionSdkColourOf(m_textColor));
    } else if (from == m_sliderMixtureOpacity) {
        // Opacity and zoom are written as fractions, 45 becoming 0.45, while rotation is written
        // as the shown number. These go through writeParam, not straight to the caption, because
        // they can have keyframes.
        writeParam("Track Opacity", CTNEditPanelWidgetManager::floatParam(shown / 100.0));
    } else if (from == m_sliderRotate) {
        writeParam("Caption RotZ", CTNEditPanelWidgetManager::floatParam(shown));
        m_editOperation = kCaptionRotateOperation;
    } else if (from == m_sliderZoom) {
        writeParam("Caption ScaleX", CTNEditPanelWidgetManager::floatParam(shown / 100.0));
        m_editOperation = kCaptionScaleOperation;
    } else if (from == m_sliderBorderWidth) {
        m_caption->setOutlineWidth(float(shown));
    } else if (from == m_sliderBorderOpacity) {
        m_outlineColor.setAlpha(captionAlphaOfPercent(shown));
        m_caption->setOutlineColor(captionSdkColourOf(m_outlineColor));
    } else if (from == m_sliderBgOpacity) {
        m_backgroundColor.setAlpha(captionAlphaOfPercent(shown));
        m_caption->setBackgroundColor(captionSdkColourOf(m_backgroundColor));
    } else if (from == m_sliderBgRadius) {
        m_caption->setBackgroundRadius(float(shown));
    }
    emit signalCaptionChange(m_caption, m_editOperation);
}

void CTNCaptionEditPanel::onSpinboxValueChange(int value)
{
    if (!isCaptionValid())
        return;
    m_editOperation = kCaptionPropertyOperation;
    QObject* from = sender();
    if (from == m_spinX || from == m_spinY) {
        const bool isX = from == m_spinX;
        writeParam("Caption TransX",
            CTNEditPanelWidgetManager::positionParam(isX ? value : m_spinX->value(), isX ? m_spinY->value() : value));
        m_editOperation = kCaptionTranslateOperation;
    } else if (from == m_spinLetterSpacing) {
        m_caption->setLetterSpacing(float(value));
        m_editOperation = kCaptionSpacingOperation;
    } else if (from == m_spinLineSpacing) {
        m_caption->setLineSpacing(float(value));
        m_editOperation = kCaptionSpacingOperation;
    }
    emit signalCaptionChange(m_caption, m_editOperation);
}

void CTNCaptionEditPanel::on_sortBtnClicked(QAbstractButton* btn)
{
    if (!isCaptionValid())
        return;
    takeBefore();
    const struct {
        QAbstractButton* button;
        bool vertical;
        int alignment;
    } alignments[] = { { m_btnSortLeft, false, 0 }, { m_btnSortHCenter, false, 1 }, { m_btnSortRight, false, 2 },
        { m_btnSortUp, true, 0 }, { m_btnSortVCenter, true, 1 }, { m_btnSortDown, true, 2 } };
    // The vertical buttons also turn the caption's layout: the middle one sets a vertical layout
    // with alignment 1. A button not in the table would give alignment 0 and keep the layout.
    int alignment = 0;
    for (const auto& entry : alignments)
        if (entry.button == btn) {
            m_caption->setVerticalLayout(entry.vertical);
            alignment = entry.alignment;
        }
    m_caption->setTextAlignment(alignment);
    finishDiscrete(kCaptionAlignmentOperation);
}

void CTNCaptionEditPanel::showCheckedSection(QWidget* section, bool checked)
{
    // Hidden while the section changes, so that the contents are laid out once.
    m_scrollContents->hide();
    section->setVisible(checked);
    m_scrollContents->show();
}

void CTNCaptionEditPanel::on_checkBox_Border_stateChanged(int arg1)
{
    const bool checked = arg1 == Qt::Checked;
    // Done before the check for a caption, so that the section follows its box even when there is
    // none to write to.
    showCheckedSection(m_widgetBorder, checked);
    if (!isCaptionValid())
        return;
    takeBefore();
    m_caption->setDrawOutline(checked);
    finishDiscrete(kCaptionPropertyOperation);
}

void CTNCaptionEditPanel::on_checkBox_Backgound_stateChanged(int arg1)
{
    const bool checked = arg1 == Qt::Checked;
    showCheckedSection(m_widgetBackground, checked);
    if (!isCaptionValid())
        return;
    takeBefore();
    SVxColor colour = m_caption->getBackgroundColor();
    colour.alpha = 0;
    // Switching off clears only the alpha on the caption. m_backgroundColor is not touched, so
    // switching on again brings back the colour with its earlier opacity.
    m_caption->setBackgroundColor(checked ? captionSdkColourOf(m_backgroundColor) : colour);
    finishDiscrete(kCaptionPropertyOperation);
}

void CTNCaptionEditPanel::on_btn_reset_clicked()
{
    // The reset mostly works by moving the controls, whose slots write to the caption. One
    // snapshot at the start and one commitEdit at the end enclose all of these edits, with
    // m_resetting set while they run.
    m_resetting = true;
    if (!m_beforeTaken)
        takeBefore();
    if (isCaptionValid()) {
        // Packages go first, so that the plain values set below are not laid under a package's
        // look.
        if (m_caption->applyCaptionRenderer(QString()))
            selectPackageTile(m_wordartList, QString());
        if (m_caption->applyCaptionContext(QString()))
            selectPackageTile(m_bubbleList, QString());
    }
    m_btnSortLeft->click();
    m_spinLetterSpacing->setValue(0);
    m_spinLineSpacing->setValue(0);
    const auto resetColour = [](CTNColorToolButton* button, const QColor& colour) {
        // Emitted by hand so that the slot runs, and on the button itself because onBtnColorChange
        // finds the colour to change by its sender.
        button->setColor(colour);
        emit button->signalColorChange(colour);
    };
    // The zero alpha does not reach the caption, because pickedWithCaptionAlpha puts back the
    // alpha of the kept colour. The opacity slider sets the final alpha further down.
    resetColour(m_btnTextColor, QColor(255, 255, 255, 0));
    if (m_comboFont->count() > 0)
        m_comboFont->setCurrentIndex(0);
    m_sliderOpacity->setValue(100);
    m_sliderMixtureOpacity->setValue(100);
    m_sliderRotate->setValue(0);
    resetZoom();
    m_checkBorder->setChecked(false);
    m_checkBackground->setChecked(true);
    m_sliderBorderOpacity->setValue(0);
    m_sliderBorderWidth->setValue(5);
    resetColour(m_btnBorderColor, QColor(255, 255, 255, 0));
    m_sliderBgOpacity->setValue(0);
    m_sliderBgRadius->setRange(0, 40);
    m_sliderBgRadius->setValue(m_backgroundRadiusAtRefresh);
    resetColour(m_btnBackgroundColor, QColor(0, 0, 0, 0));
    if (isCaptionValid())
        resetPosition();
    for (QPushButton* button : { m_btnItalic, m_btnUnderline })
        if (button->isChecked())
            button->click();
    m_resetting = false;
    m_beforeTaken = false;
    // Spread before the closing snapshot is taken, so that the bound captions' new styles belong
    // to the same step.
    spreadWhenOn();
    getSelectedClipCopyData(&m_afterData);
    commitEdit();
}

// A reset caption is as large and stands where a new caption of its look stands in this frame: in
// 16:9 at 100 % in the middle, in a narrower frame smaller, so that it is as whole as a new one.
TNNewItemFit::STNNewCaptionPlace CTNCaptionEditPanel::newCaptionPlace() const
{
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    // Without a timeline the default place is used, so callers need no check of their own; the
    // caption itself must exist.
    return timeline ? TNNewItemFit::newCaptionPlace(*timeline, *m_caption) : TNNewItemFit::STNNewCaptionPlace();
}

void CTNCaptionEditPanel::resetZoom()
{
    if (!isCaptionValid()) {
        m_sliderZoom->setValue(100);
        return;
    }
    // Mostly between the slider's whole percents outside 16:9: written as it is, shown as near as
    // the slider can.
    const double scale = newCaptionPlace().scale;
    {
        // Left unblocked, the slider's slot would write its whole percent over the exact scale:
        // 0.567 would end as 0.56. As the slot stays silent, the write and the signal follow here.
        const QSignalBlocker quiet(m_sliderZoom);
        m_sliderZoom->setValue(scale * 100);
    }
    writeParam("Caption ScaleX", CTNEditPanelWidgetManager::floatParam(scale));
    m_editOperation = kCaptionScaleOperation;
    emit signalCaptionChange(m_caption, m_editOperation);
}

void CTNCaptionEditPanel::resetPosition()
{
    const CVxPointF place = newCaptionPlace().translation;
    // The boxes hold whole numbers, so they can bring the caption only near the place; the moves
    // below add the rest. For a place of 12.6 and a translation of 12, the move is 0.6.
    m_spinX->setValue(int(place.x));
    m_spinY->setValue(int(place.y));
    // Each move from the translation read just before it.
    m_caption->translateCaption(CVxPointF { place.x - std::trunc(m_caption->getCaptionTranslation().x), 0 });
    m_caption->translateCaption(CVxPointF { 0, place.y - std::trunc(m_caption->getCaptionTranslation().y) });
}

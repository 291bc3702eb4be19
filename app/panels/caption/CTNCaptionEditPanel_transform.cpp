// The caption panel's opacity, rotation, zoom and position: written through the relay (as
// keyframes where the caption has them), following the preview and the needle, and keyframed.
#include "CTNCaptionEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdKeyFrame.h"
#include "CTNCommandManager.h"
#include "CTNIntSlider.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpinBox.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNItemTransform_p.h"
#include "TNKeyFrameSlots.h"
#include "TNSelectedClipCopy.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// Goes with the relay calls that must know whose value or key-frame button is meant.
constexpr int kCaptionViewKind = 4;
const char* const kCaptionOpacityParam = "Track Opacity";
const char* const kCaptionRotationParam = "Caption RotZ";
const char* const kCaptionScaleParam = "Caption ScaleX";
// The position has one name for both axes: the X and the Y spin box are bound to it alike, and one
// value carries both coordinates.
const char* const kCaptionPositionParam = "Caption TransX";

} // namespace

// Fetches the relay that the other methods here use without a null check, then binds controls and
// buttons by parameter name. A press on one of the four buttons arrives in onAddKeyFrame with that
// name.
void CTNCaptionEditPanel::initKeyFrameButtons()
{
    m_panelManager = CTNEditPanelWidgetManager::getInstance();
    TNKeyFrameSlots::bindKeyFrameRow(this,
        { { m_sliderMixtureOpacity, kCaptionOpacityParam }, { m_sliderRotate, kCaptionRotationParam },
            { m_sliderZoom, kCaptionScaleParam }, { m_spinX, kCaptionPositionParam },
            { m_spinY, kCaptionPositionParam } },
        { { m_btnKeyFrameOpacity, kCaptionOpacityParam }, { m_btnKeyFrameTransform, kCaptionPositionParam },
            { m_btnKeyFrameRotation, kCaptionRotationParam }, { m_btnKeyFrameScale, kCaptionScaleParam } },
        &CTNCaptionEditPanel::onAddKeyFrame);
}

void CTNCaptionEditPanel::writeParam(const char* name, const SVxFxParamVal& value)
{
    m_panelManager->setCaptionParamValue(m_caption, value, QLatin1String(name));
}

// Writes first and asks for keyframes afterwards, so the button shows the state the write left
// behind. The caption is used unchecked: callers test isCaptionValid() before coming here.
void CTNCaptionEditPanel::followPreview(const char* name, const SVxFxParamVal& value)
{
    writeParam(name, value);
    m_panelManager->setKeyFrameButtonState(m_caption->hasKeyframes(name), QLatin1String(name), kCaptionViewKind);
}

void CTNCaptionEditPanel::setRotationFromPreview(float degrees)
{
    if (!isCaptionValid())
        return;
    {
        // The slider takes the angle silently, so the value is written once, by followPreview
        // below, and not a second time as if the user had moved the slider.
        const QSignalBlocker quiet(m_sliderRotate);
        m_sliderRotate->setValue(degrees);
    }
    followPreview(kCaptionRotationParam, CTNEditPanelWidgetManager::floatParam(degrees));
}

void CTNCaptionEditPanel::setTranslationFromPreview(CVxPointF offset)
{
    if (!isCaptionValid())
        return;
    QPointF position;
    m_panelManager->getObjTranslation(kCaptionViewKind, m_caption, position);
    // The preview gives a distance moved, not a place, so it is added to the caption's present
    // position. The fraction is cut off towards zero: 10.5 moved by 6.25 gives 16, and -3.5 moved
    // by 1 gives -2.
    const int x = int(std::trunc(offset.x + position.x()));
    const int y = int(std::trunc(offset.y + position.y()));
    {
        const QSignalBlocker quietX(m_spinX);
        const QSignalBlocker quietY(m_spinY);
        m_spinX->setValue(x);
        m_spinY->setValue(y);
    }
    // The whole numbers just shown are what is written, so the caption and the spin boxes agree.
    followPreview(kCaptionPositionParam, CTNEditPanelWidgetManager::positionParam(x, y));
}

void CTNCaptionEditPanel::setScaleFromPreview(float scaleX, float scaleY)
{
    if (!isCaptionValid())
        return;
    {
        const QSignalBlocker quiet(m_sliderZoom);
        // The slider counts in percent: a scale of 1.25 on both axes shows as 125.
        m_sliderZoom->setValue(std::max(scaleX, scaleY) * 100);
    }
    followPreview(kCaptionScaleParam, CTNEditPanelWidgetManager::floatParam(scaleX));
}

void CTNCaptionEditPanel::updateTransformFromKeyframes()
{
    if (!isCaptionValid())
        return;
    // The flag sits on the relay, which other panels share, so it is raised only around the reads
    // below. A return added before it is lowered would leave it on for whoever reads next.
    m_panelManager->setUseNeedleTime(true);
    showItemTransform(m_panelManager, kCaptionViewKind, m_caption, m_sliderRotate, m_sliderZoom, m_spinX, m_spinY);
    {
        const QSignalBlocker quietOpacity(m_sliderMixtureOpacity);
        // The filter keeps opacity as a fraction and the slider shows percent: 0.5 becomes 50.
        m_sliderMixtureOpacity->setValue(
            CTNEditPanelWidgetManager::getParamValue(m_caption->getFilter(), kCaptionOpacityParam) * 100);
    }
    m_panelManager->setUseNeedleTime(false);
}

void CTNCaptionEditPanel::setTransformEditable(bool enabled)
{
    // The element type is spelled out because labels, sliders and buttons have no single type the
    // compiler could deduce.
    for (QWidget* widget :
        std::initializer_list<QWidget*> { m_labelPos, m_labelRotate, m_labelZoom, m_labelMixtureOpacity, m_labelWhole,
            m_widgetPosition, m_sliderMixtureOpacity, m_sliderRotate, m_sliderZoom, m_labelX, m_labelY,
            m_btnKeyFrameOpacity, m_btnKeyFrameTransform, m_btnKeyFrameRotation, m_btnKeyFrameScale, m_btnReset })
        widget->setEnabled(enabled);
}

// Builds the value from what the controls show at this moment, not from the caption. Opacity and
// zoom are handed over in percent as shown; overlayKeyFrameValue picks the one the name asks for.
SVxFxParamVal CTNCaptionEditPanel::getKeyFrameValue(const QString& ParamId) const
{
    TNKeyFrameSlots::SOverlayControls shown;
    shown.opacityPercent = m_sliderMixtureOpacity->value();
    shown.rotation = m_sliderRotate->value();
    shown.scalePercent = m_sliderZoom->value();
    shown.position = QPointF(m_spinX->value(), m_spinY->value());
    return TNKeyFrameSlots::overlayKeyFrameValue(ParamId, shown);
}

void CTNCaptionEditPanel::onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId)
{
    // The button is known only through sender(), so a call that does not come from a key-frame
    // button's signal does nothing.
    auto* button = qobject_cast<CTNKeyFrameButton*>(sender());
    if (!button || !isCaptionValid())
        return;
    // Has to run before the keyframe is touched: on_keyFrameFinished below pairs m_beforeData with
    // the state after the change.
    on_mouseBtnPress();
    button->setState(isAddKeyFrame);
    if (isAddKeyFrame)
        m_panelManager->setObjKeyFrameValue(
            m_caption, keyFrameParamId, getKeyFrameValue(keyFrameParamId), kCaptionViewKind);
    else
        m_panelManager->removeObjKeyFrame(m_caption, keyFrameParamId, kCaptionViewKind);
    on_keyFrameFinished();
    emit m_panelManager->signalKeyFrameChange();
}

void CTNCaptionEditPanel::on_clipParamChangeEnd(QObject* object)
{
    // The control that was edited carries its parameter's name in the "fxName" property. Without
    // an object, a name or keyframes on that parameter, there is no button to light.
    const QString name = object ? object->property("fxName").toString() : QString();
    if (name.isEmpty() || !m_caption || !m_caption->hasKeyframes(name.toUtf8().constData()))
        return;
    m_panelManager->setKeyFrameButtonState(true, name, 0);
    emit m_panelManager->signalKeyFrameChange();
}

void CTNCaptionEditPanel::on_keyFrameFinished()
{
    // Cleared before the early return below, so an item without a place on the timeline does not
    // leave the flag set for the next edit.
    m_beforeTaken = false;
    getSelectedClipCopyData(&m_afterData);
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    if (!list)
        return;
    // The command is told where the clip stands by row and index, next to the two snapshots.
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdKeyFrame>::create(
        list, list->rowOfTrackWidget(row), row->indexOfClipData(item), row->isFrozen(), m_beforeData, m_afterData));
}

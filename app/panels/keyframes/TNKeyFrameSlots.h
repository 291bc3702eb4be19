#pragma once

#include "CTNEditPanelWidgetManager.h"
#include "CTNKeyFrameButton.h"

#include <QPointF>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <initializer_list>

class CTNFilter;

// What the edit panels share about their keyframe buttons: wiring a panel's row of controls and
// buttons to the relay, and the steps of the buttons' slots.
namespace TNKeyFrameSlots {

// A control that edits an animatable parameter, and the button beside it; cliptype is the item
// kind the button serves where several panels show the same parameter, -1 for none.
struct SControlParam {
    QWidget* control;
    const char* param;
};
struct SButtonParam {
    CTNKeyFrameButton* button;
    const char* param;
    int clipType = -1;
};

// The panel's row: every control gets its "fxName", every button its parameter (and "cliptype"),
// is registered with the relay under it and asks the panel's slot to add or remove the keyframe.
template <typename Panel>
void bindKeyFrameRow(Panel* panel, std::initializer_list<SControlParam> controls,
    std::initializer_list<SButtonParam> buttons, void (Panel::*slot)(bool, const QString&))
{
    for (const SControlParam& entry : controls)
        entry.control->setProperty("fxName", QString::fromLatin1(entry.param));
    for (const SButtonParam& entry : buttons) {
        entry.button->setParamId(QString::fromLatin1(entry.param));
        if (entry.clipType >= 0)
            entry.button->setProperty("cliptype", entry.clipType);
        CTNEditPanelWidgetManager::getInstance()->registerKeyFrameButton(entry.button->paramId(), entry.button);
        QObject::connect(entry.button, &CTNKeyFrameButton::signalAddKeyFrame, panel, slot);
    }
}

// The button shows the asked state and the effect gains or loses the keyframe of the parameter
// (and its partner) at the relay's keyframe time; without an effect only the button changes.
void toggleEffectKeyFrame(CTNKeyFrameButton* button, CTNFilter* effect, bool isAdd, const QString& name);

// The same for a panel that records its own undo step: the selected item's snapshots around the
// toggle become one keyframe command, and the timeline repaints its marks. False, nothing done,
// while no item of a track row is selected.
bool recordEffectKeyFrame(CTNKeyFrameButton* button, CTNFilter* effect, bool isAdd, const QString& name);

// What a caption's or sticker's controls show, in the controls' units.
struct SOverlayControls {
    double opacityPercent = 100;
    double rotation = 0;
    double scalePercent = 100;
    QPointF position;
};
// The keyframe value of the parameter from the controls: opacity and scale as fractions, the
// rotation in degrees, the position (either name of the pair) as two floats; empty for others.
SVxFxParamVal overlayKeyFrameValue(const QString& name, const SOverlayControls& shown);

} // namespace TNKeyFrameSlots

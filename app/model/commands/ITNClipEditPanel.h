#pragma once

#include "ITNPagedPanel.h"

class CTNClip;

// The clip edit panel as the commands of its edits see it: its pages ("pageFrame" with the
// sub-pages "pageFrame_Base", "pageFrame_Matting", "pageFrame_Mask" and "pageFrame_Background",
// "pageAudio", "pageSpeed", "pageAnimation", "pageAdjust", "pageFace"), each page's reading of the
// selected clip, and the panel's change signals. The panel implements it; with none the commands
// change the model and the selection only.
//
// Threads: GUI thread only.
class ITNClipEditPanel : public ITNPagedPanel {
public:
    // The page (or sub-page) reads the selected clip afresh.
    virtual void refreshPage(QObject* page) = 0;
    // After an animation command: the panel shows the kind (4 none, 5 in, 6 out, 7 loop; its
    // length control hidden for none) and reads its animation page afresh.
    virtual void onClipAnimationCommand(int animationKind) = 0;

    // The signals: the clip's frame changed by the edit operation (the clip null when none was
    // made), its base, its animation of the kind, and the audio, speed, face and adjust pages'.
    virtual void emitClipBoundingChange(CTNClip* clip, int editOperation) = 0;
    virtual void emitBaseChange() = 0;
    virtual void emitClipAnimationChange(CTNClip* clip, int animationKind) = 0;
    virtual void emitAudioChange() = 0;
    virtual void emitSpeedChange() = 0;
    virtual void emitFxFaceChange() = 0;
    virtual void emitAdjustChange() = 0;

protected:
    ITNClipEditPanel() = default;
    ~ITNClipEditPanel() = default;
};

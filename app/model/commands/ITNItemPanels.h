#pragma once

#include "ITNClipEditPanel.h"
#include "ITNPagedPanel.h"

class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;

// The caption, compound caption and sticker panels as the commands of their edits see them: the
// caption panel's pages ("pageEdit_Animation" among them) and each panel's change signals, on
// which the panels read the item afresh. The panels implement them; with none the commands change
// the model and the selection only.
//
// Threads: GUI thread only.
class ITNCaptionEditPanel : public ITNPagedPanel {
public:
    virtual void emitCaptionChange(CTNTimelineCaption* caption, int editOperation) = 0;
    virtual void emitCaptionAnimationChange(CTNTimelineCaption* caption, int animationKind) = 0;

protected:
    ITNCaptionEditPanel() = default;
    ~ITNCaptionEditPanel() = default;
};

class ITNCompoundCaptionEditPanel {
public:
    virtual void emitCaptionChange(CTNTimelineCompoundCaption* caption, int editOperation) = 0;

protected:
    ITNCompoundCaptionEditPanel() = default;
    ~ITNCompoundCaptionEditPanel() = default;
};

class ITNStickerEditPanel {
public:
    virtual void emitStickerChange(CTNTimelineSticker* sticker, int editOperation) = 0;

protected:
    ITNStickerEditPanel() = default;
    ~ITNStickerEditPanel() = default;
};

// The panels an edit of an item may have to tell; the one of the item's kind is told, any may be
// null.
struct STNItemPanels {
    ITNCaptionEditPanel* caption = nullptr;
    ITNCompoundCaptionEditPanel* compoundCaption = nullptr;
    ITNStickerEditPanel* sticker = nullptr;
    ITNClipEditPanel* clip = nullptr;
};

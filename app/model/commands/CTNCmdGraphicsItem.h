#pragma once

#include "CTNCmdBoundItemEdit.h"

// Records an item moved, scaled or turned with the preview's selection frame before the command:
// the first redo changes nothing, later ones give the item the after snapshot, undo the before one
// (a video clip made again from it, a caption its text first, with the captions bound to the same
// clip that an apply-to-all changed along); the item is selected again and the panel of its kind
// told.
class CTNCmdGraphicsItem : public CTNCmdBoundItemEdit {
    Q_OBJECT

public:
    // The sub-command may be null, and so may the panels.
    CTNCmdGraphicsItem(ITNTimelineEditor* editor, const STNItemPanels& panels, const STNPanelEdit& edit,
        int editOperation, const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand);
    ~CTNCmdGraphicsItem() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;
    void tellPanel(const STNClipViewFields& view, CTNClip* clip);
};

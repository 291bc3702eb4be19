#pragma once

#include "CTNCmdBoundItemEdit.h"

// Records an edit that the caption panel or the compound caption panel made before the command:
// the first redo changes nothing, later ones give the item the after snapshot, undo the before
// one (a caption its text first), with the captions bound to the same clip that an apply-to-all
// changed along; the item is selected again and its panel, back on the caption panel's page of
// the edit, told of the change.
class CTNCmdCaptionEdit : public CTNCmdBoundItemEdit {
    Q_OBJECT

public:
    // The caption panel's animation kind of an edit on its animation page; the sub-command may be
    // null, and so may the panels.
    CTNCmdCaptionEdit(ITNTimelineEditor* editor, const STNItemPanels& panels, const STNPanelEdit& edit,
        int animationKind, int editOperation, const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand);
    ~CTNCmdCaptionEdit() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;

    int m_animationKind;
};

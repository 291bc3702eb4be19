#pragma once

#include "CTNBoundCaptionKeeper.h"
#include "CTNCmdAddBindingCaptionHelper.h"
#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

#include <QMap>

// Adds one item that a drop or the add at the needle placed: its model object, a new row when it
// needs one, the main row's frozen copy in step. The gesture has already put the view into its
// row (a transition view lies over its join); undo takes the item and a new row away again and
// gives back the transition the new clip split.
class CTNCmdAddClip : public CTNCommand {
    Q_OBJECT

public:
    // index: the view's index in its row (-1 to find it); frozen: the row is the frozen copy.
    CTNCmdAddClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, int index, bool frozen);
    ~CTNCmdAddClip() override;

    // The view needs a new row at the list row: above it (dropSide 0) or below it (1).
    void setNewRow(int dropSide) { m_newRow = true, m_dropSide = dropSide; }
    // Built by the add at the needle; an audio view then goes right below the main row when told.
    void setAtNeedle(bool audioBelowMain) { m_atNeedle = true, m_audioBelowMain = audioBelowMain; }
    // One item of several dropped at once: the row number never moves for a drop below a row.
    void keepRowNumber() { m_keepRowNumber = true; }
    // The captions bound to the main row's clips are put where their views stand after each run.
    void setBindingStep(const QSharedPointer<CTNCmdAddBindingCaptionHelper>& step) { m_bindingStep = step; }

    bool redo() override;
    void undo() override;

private:
    int newTrackIndex();
    CTNTrackWidget* putBack(CTNTrackWidget* row);
    bool fillTransition(CTNTrackWidget* row);
    void failed(CTNTrackWidget* row);

    bool m_reapply = false;
    bool m_atNeedle = false;
    bool m_audioBelowMain = false;
    int m_index;
    int m_row;
    int m_dropSide = 0;
    bool m_newRow = false;
    bool m_frozen;
    bool m_rowShifted = false;
    bool m_keepRowNumber = false;
    QMap<int, STNCopyData> m_brokenTransitions;
    QMap<int, STNCopyData> m_fittedTransitions;
    TNClipViewPtr m_clipView;
    ITNTimelineEditor* m_editor;
    CTNBoundCaptionKeeper m_captionBindings;
    QSharedPointer<CTNCmdAddBindingCaptionHelper> m_bindingStep;
};

#pragma once

#include "CTNBoundCaptionKeeper.h"
#include "CTNCmdSubMoveBindingCaption.h"
#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

#include <QMap>

// Records one drag of one item: in time within its row, into another row or into a new row that
// the drop makes. Every redo changes the model, keeps the frozen copy and the transition views in
// step and removes a row the move emptied; the views of the rows themselves are placed again only
// after an undo, since the first time the gesture placed them. Undo puts everything back, the
// transitions of both rows included.
class CTNCmdMoveClip : public CTNCommand {
    Q_OBJECT

public:
    struct Place {
        int row = -1;
        int index = -1;
        bool frozen = false;
        std::int64_t start = 0;
    };

    // A drop into a new row names the row's list row in to and the model track index it takes.
    CTNCmdMoveClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, const Place& from, const Place& to);
    ~CTNCmdMoveClip() override;

    void setNewRow(int trackIndex) { m_newRow = true, m_targetTrackIndex = trackIndex; }
    // The caption views bound to a moved media view follow it; a moved caption's pair in its
    // clip's list follows the caption.
    void setBindingStep(const QSharedPointer<CTNCmdSubMoveBindingCaption>& step) { m_bindingStep = step; }

    bool redo() override;
    void undo() override;

private:
    // Moves the model object from one row to the other; the view already holds its new start.
    void moveModel(CTNTrackWidget* from, int fromIndex, CTNTrackWidget* to, int toIndex);
    void shiftModelTransitions(CTNTrackWidget* from, int fromIndex, CTNTrackWidget* to, int toIndex);
    // The views after the model step: the main row's frozen copy, the transition views, the z value.
    void followInViews(CTNTrackWidget* from, int fromIndex, CTNTrackWidget* to, bool reapply);
    void findViewAt(CTNTrackWidget* row, int index);
    void placeInRow(CTNTrackWidget* row, int index);
    void takeFromRow(CTNTrackWidget* row, int index);
    bool sameTrack(CTNTrackWidget* a, CTNTrackWidget* b) const;
    void finish(CTNTrackWidget* row, int index);
    void runBindingStep(CTNTrackWidget* source);

    bool m_reapply = false;
    Place m_from;
    Place m_to;
    int m_sourceTrackIndex = -1;
    int m_targetTrackIndex = -1;
    bool m_newRow = false;
    bool m_sourceRemoved = false;
    bool m_snapshotsTaken = false;
    QMap<int, STNCopyData> m_sourceTransitions;
    QMap<int, STNCopyData> m_targetTransitions;
    TNClipViewPtr m_clipView;
    ITNTimelineEditor* m_editor;
    // Only a moved media view's bound captions are the keeper's: a moved caption keeps its own
    // place, and the binding step moves its pair.
    CTNBoundCaptionKeeper m_captionBindings;
    QSharedPointer<CTNCmdSubMoveBindingCaption> m_bindingStep;
};

#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

#include <QMap>

// Deletes one item (a clip, a transition, a timeline effect) with what undo needs to make it again:
// its snapshot, the transitions beside a deleted video clip, and the row that the deletion
// emptied. The same view goes back on undo.
class CTNCmdDelClip : public CTNCommand {
    Q_OBJECT

public:
    // A transition is named by the view over its join and index of the clip it follows.
    CTNCmdDelClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, int index, bool frozen);
    ~CTNCmdDelClip() override;

    bool redo() override;
    void undo() override;

private:
    bool takeSnapshots(CTNTrackWidget* row);

    bool m_reapply = false;
    int m_index;
    int m_row;
    int m_removedTrackIndex = -1;
    bool m_rowRemoved = false;
    bool m_frozen;
    STNCopyData m_record;
    QMap<int, STNCopyData> m_brokenTransitions;
    TNClipViewPtr m_clipView;
    ITNTimelineEditor* m_editor;
};

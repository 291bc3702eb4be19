#pragma once

#include "CTNBoundCaptionKeeper.h"
#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

#include <QMap>

// Pastes one copied item at a time: every redo makes a fresh view of the snapshot, puts it into its
// row (or a new one) and makes its model object from the snapshot; undo finds the view again by its
// row and index and takes it away. A copied transition goes over the join after the clip at the
// index, which the pastes before it made.
class CTNCmdPasteClip : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdPasteClip(ITNTimelineEditor* editor, const STNCopyData& record, std::int64_t time, int row, int index,
        bool frozen, bool newRow);
    ~CTNCmdPasteClip() override;

    bool redo() override;
    void undo() override;

    // Where the item goes: its list row, its index there and whether in the frozen copy, or the
    // list row of its new row.
    int row() const { return m_row; }
    int index() const { return m_index; }
    bool frozen() const { return m_frozen; }
    bool makesRow() const { return m_newRow; }

private:
    bool pasteTransition();
    void takeTransition();

    int m_index;
    int m_row;
    std::int64_t m_time;
    STNCopyData m_record;
    QMap<int, STNCopyData> m_fittedTransitions;
    bool m_newRow;
    bool m_frozen;
    ITNTimelineEditor* m_editor;
    CTNBoundCaptionKeeper m_captionBindings;
};

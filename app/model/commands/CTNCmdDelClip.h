#pragma once

#include "CTNBoundCaptionKeeper.h"
#include "CTNCommand.h"
#include "CTNSubCmdDelBindingCaptionHelper.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

#include <QList>
#include <QMap>
#include <QPair>

// Deletes one item (a clip, a transition, a timeline effect) with what undo needs to make it again:
// its snapshot, the transitions beside a deleted video clip, the row that the deletion emptied,
// and the timeline-level items that go with the last media. The same views go back on undo.
class CTNCmdDelClip : public CTNCommand {
    Q_OBJECT

public:
    // A transition is named by the view over its join and index of the clip it follows.
    CTNCmdDelClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, int index, bool frozen);
    ~CTNCmdDelClip() override;

    // The caption views bound to a deleted media view leave with it, and a deleted caption's pair
    // leaves its clip's list.
    void setBindingStep(const QSharedPointer<CTNSubCmdDelBindingCaptionHelper>& step) { m_bindingStep = step; }

    bool redo() override;
    void undo() override;

private:
    bool takeSnapshots(CTNTrackWidget* row);
    // With the last media gone the editor goes back to the default aspect ratio, or, already
    // there, starts afresh without the items over the timeline.
    void leaveEmptyTimeline();
    void restoreClearedRows();
    // Before the view leaves its row: its bound caption views leave first.
    void removeBoundCaptions();

    bool m_reapply = false;
    int m_index;
    int m_row;
    int m_removedTrackIndex = -1;
    bool m_rowRemoved = false;
    bool m_frozen;
    // Microseconds, before the first deletion.
    std::int64_t m_timelineLength = 0;
    STNCopyData m_record;
    QMap<int, STNCopyData> m_brokenTransitions;
    QMap<int, STNCopyData> m_fittedTransitions;
    // The items cleared with the last media, by list row, in row order.
    QMap<int, QList<QPair<STNCopyData, TNClipViewPtr>>> m_clearedItems;
    TNClipViewPtr m_clipView;
    ITNTimelineEditor* m_editor;
    CTNBoundCaptionKeeper m_captionBindings;
    QSharedPointer<CTNSubCmdDelBindingCaptionHelper> m_bindingStep;
};

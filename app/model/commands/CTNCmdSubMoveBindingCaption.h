#pragma once

#include "CTNCmdBindingCaptionHelper.h"

#include <QMap>

#include <cstdint>

// The move command's sub-command: the caption views bound to a moved media view follow it (a
// group that no longer fits its caption row goes to a new row), the rows between refresh their
// bindings, and a moved caption's pair in its clip's list follows the caption. The owner sets the
// members before redo(); its undo runs restoreCaptionRows() first and undo() last.
class CTNCmdSubMoveBindingCaption : public CTNCmdBindingCaptionHelper {
    Q_OBJECT

public:
    // False without a moved view.
    bool redo() override;
    void undo() override;
    // The views redo() put into new rows leave them, those it took go back to their rows, and the
    // rows left empty go.
    void restoreCaptionRows();
    // The bound views of one z value move together: each group that overlaps other views of its
    // row goes to a new row inserted at that row's place. The answer is the highest list row made,
    // -1 for none; the maps, when given, get what was taken out of each row and put into each one.
    using TNRowViews = QMap<CTNTrackWidget*, QList<TNClipViewPtr>>;
    static int relayoutAutoCaptions(
        ITNBoundCaptionRows& rows, const STNClipViewFields& view, TNRowViews* taken, TNRowViews* placed);

    bool reapply = false;
    bool newRow = false;
    bool sourceRemoved = false;
    int sourceIndex = 0;
    int targetIndex = 0;
    int sourceRow = 0;
    int targetRow = 0;
    // A moved caption's pair before the move, and after it (written by redo()).
    int oldZValue = 0;
    std::int64_t oldInPoint = 0;
    int newZValue = 0;
    std::int64_t newInPoint = 0;
    std::int64_t oldStart = 0;
    std::int64_t newStart = 0;
    TNRowViews takenViews;
    TNRowViews placedViews;
    TNClipViewPtr movedView;
    CTNTrackWidget* sourceRowWidget = nullptr;

private:
    void refreshRows(CTNTrackWidget* row);
    // The source row while the track list still holds it.
    CTNTrackWidget* liveSourceRow() const;
    void moveCaptionPair(const STNClipViewFields& view, bool back);
};

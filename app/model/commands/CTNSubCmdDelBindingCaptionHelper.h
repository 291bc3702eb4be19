#pragma once

#include "CTNCmdBindingCaptionHelper.h"
#include "STNCopyData.h"

#include <QMap>
#include <QMultiMap>

// The delete command's sub-command: the caption views bound to a deleted media view leave with it
// (snapshotted first, so that undo makes each again once, in its row and place), and a deleted
// caption's pair leaves its clip's list. redo() records afresh on every run.
class CTNSubCmdDelBindingCaptionHelper : public CTNCmdBindingCaptionHelper {
    Q_OBJECT

public:
    bool redo() override;
    // Puts every recorded view back at its recorded place (a row the redo emptied is made again
    // at its list row) and makes its caption again from its snapshot; the owner refreshes.
    void undo() override;
    // After the owner's own steps: the bindings of the main row's views from the clip index on,
    // and with restore the deleted view's list as redo() found it.
    void rebindClip(bool restore);

    int clipIndex = 0;
    QMultiMap<int, TNClipViewPtr> recordedViews;
    QMultiMap<int, STNCopyData> recordedCopies;
    TNAutoCaptionList savedList;
    QList<TNClipViewPtr> boundViews;
    TNClipViewPtr clipView;
    QMap<int, CTNTrackWidget*> emptiedRows;

protected:
    // The bound views of a media view leave with their captions.
    void removeBoundViews();
};

#pragma once

#include "CTNBoundCaptionKeeper.h"
#include "CTNCommand.h"
#include "CTNSubCmdTrimBindingCaptionHelper.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"
#include "TNEditorSteps.h"

#include <QMap>

class CTNClip;

// Records one drag of an item's left (in side) or right edge: the trim of a clip (a still image's
// length), a transition's duration, a timeline effect's in or out point. Redo and undo share one
// step that writes the view's values to the model; the gapless main row and its frozen copy
// ripple by the change.
class CTNCmdTrimClip : public CTNCommand {
    Q_OBJECT

public:
    // The view's values before and after the drag.
    struct Values {
        std::int64_t trimIn = 0;
        std::int64_t trimOut = 0;
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int64_t mediaLength = 0;
    };

    CTNCmdTrimClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, bool frozen, bool inSide,
        const Values& before, const Values& after);
    ~CTNCmdTrimClip() override;

    // The caption views bound to a trimmed media view over media it no longer shows leave with
    // that media; a bound caption trimmed at its start takes its pair in its clip's list along.
    void setBindingStep(const QSharedPointer<CTNSubCmdTrimBindingCaptionHelper>& step) { m_bindingStep = step; }

    bool redo() override;
    void undo() override;

private:
    // The view takes the values; on the main row both widgets ripple from it.
    void findView(CTNTrackWidget* row);
    void placeView(CTNTrackWidget* row, const Values& values);
    // left: the values of the state being left.
    bool writeModel(CTNTrackWidget* row, const Values& left);
    void trimStillAtItsStart(CTNTrack& track, CTNClip& clip, bool ripple, const Values& left);
    void select(CTNTrackWidget* row);
    // Before the model's trim, while the bound caption views still stand over their media: those
    // outside the trimmed clip leave with the binding step.
    QList<TNClipViewPtr> getAutoCaptionItemsOutside(ITNBoundCaptionRows& rows) const;
    void removeUncoveredCaptions(CTNTrackWidget* row);
    void updateInBoundClip(const Values& from, const Values& to);

    bool m_reapply = false;
    int m_row;
    int m_index = -1;
    bool m_inSide;
    bool m_frozen;
    Values m_before;
    Values m_after;
    QMap<int, STNCopyData> m_fittedTransitions;
    // The clip's animations when the drag began, and the item's keyframes before the trim.
    TNEditorSteps::ClipAnimations m_animations;
    TNKeyframeTable m_savedKeyframes;
    TNClipViewPtr m_clipView;
    ITNTimelineEditor* m_editor;
    // Only a trimmed media view's bound captions are the keeper's.
    CTNBoundCaptionKeeper m_captionBindings;
    QSharedPointer<CTNSubCmdTrimBindingCaptionHelper> m_bindingStep;
};

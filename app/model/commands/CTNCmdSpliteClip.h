#pragma once

#include "CTNBoundCaptionKeeper.h"
#include "CTNCommand.h"
#include "CTNSubCmdSpliteBindingCaption.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"
#include "TNEditorSteps.h"

#include <QMap>

// Cuts a video or audio clip in two at a time, in the model and in the views of its row (and of
// the main row's frozen copy); undo joins the halves again and gives back the transition that
// followed the clip. The freeze command shares all of it and puts a still between the halves.
class CTNCmdSpliteClip : public CTNCommand {
    Q_OBJECT

public:
    // The view's trims and span before the cut, as the builder read them.
    struct Before {
        std::int64_t trimIn = 0;
        std::int64_t trimOut = 0;
        std::int64_t start = 0;
        std::int64_t end = 0;
    };

    CTNCmdSpliteClip(
        ITNTimelineEditor* editor, int row, int index, bool frozen, std::int64_t cutTime, const Before& before);
    ~CTNCmdSpliteClip() override;

    // The captions bound to the cut clip are shared out between the pieces.
    void setBindingStep(const QSharedPointer<CTNSubCmdSpliteBindingCaption>& step) { m_bindingStep = step; }

    bool redo() override;
    void undo() override;

protected:
    // The model's cut; false when it refuses.
    virtual bool cutModel(CTNTrack& track);
    // The pieces the cut puts behind the head: the tail, or the still and the tail.
    virtual int addedPieces() const { return 1; }

private:
    // The views of a row after the model's cut: the head cut back, the pieces behind it made from
    // the model's clips, the views behind them moved by the still's length.
    void cutViews(CTNTrackWidget* row, CTNTrack& track);
    void joinViews(CTNTrackWidget* row, CTNTrack& track);
    // The views behind the piece at the index take the start the model gives the clip after it.
    void followModelBehind(CTNTrackWidget* row, CTNTrack& track, int lastPiece);
    // The animations of the pieces from the index on fit each piece.
    void fitAnimations(CTNTrackWidget* row, int pieces);

protected:
    const int m_index;
    const std::int64_t m_cutTime;

private:
    bool m_reapply = false;
    int m_row;
    Before m_before;
    bool m_frozen;
    QMap<int, STNCopyData> m_brokenTransitions;
    QMap<int, STNCopyData> m_fittedTransitions;
    // The clip's animations before the first cut, and its keyframes before each one.
    TNEditorSteps::ClipAnimations m_animations;
    TNKeyframeTable m_savedKeyframes;
    ITNTimelineEditor* m_editor;
    CTNBoundCaptionKeeper m_captionBindings;
    QSharedPointer<CTNSubCmdSpliteBindingCaption> m_bindingStep;
};

#pragma once

#include "ITNBoundCaptionRows.h"

#include <QObject>

class CTNClip;
class CTNTimelineCaption;
class CTNTimelineObj;

// The base of the binding sub-commands: each keeps the caption bindings in line for the clip
// command that owns it and runs only inside that command's redo() and undo(); none reaches the
// command manager. The track list is not owned; the creator sets it.
//
// Threads: GUI thread only.
class CTNCmdBindingCaptionHelper : public QObject {
    Q_OBJECT

public:
    ~CTNCmdBindingCaptionHelper() override;

    virtual bool redo() = 0;
    virtual void undo() = 0;

    ITNBoundCaptionRows* trackList = nullptr;

protected:
    CTNCmdBindingCaptionHelper() = default;

    // The caption of a caption view (kinds 4 to 8) while it lives; null for other views.
    static CTNTimelineCaption* liveCaptionOf(const STNClipViewFields& view);
    // The first model object of a view as a timeline-level item; null without one.
    static CTNTimelineObj* timelineObjectOf(const STNClipViewFields& view);
    // The index of the row's last view; -1 for an empty row.
    int lastIndexOf(CTNTrackWidget* row) const;
    // A main, video or audio row.
    bool isMediaRow(CTNTrackWidget* row) const;
    // The clip the caption's tag names on the track list's timeline; null for an unbound caption.
    CTNClip* boundClipOf(const CTNTimelineCaption& caption) const;
};

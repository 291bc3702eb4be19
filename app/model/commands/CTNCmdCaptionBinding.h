#pragma once

#include "CTNCommand.h"
#include "TNClipTag.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class CTNClip;
class CTNTimelineCaption;
class ITNTimelineEditor;
struct STNClipViewFields;

// Binds the selected captions to the one selected media clip, or unbinds them: from that clip, or,
// without a clip in the selection, from whatever clips they are bound to. A binding is kept twice:
// the caption's "clipTag" names the clip and the clip's "AutoCaptionlist" holds the caption's
// z value and in point; binding also sets the caption's "isAllApply".
//
// Undo writes back every list and tag the last run changed, the lists of the clips a caption was
// taken from included, so that no tag names a clip that does not list its caption.
class CTNCmdCaptionBinding : public CTNCommand {
    Q_OBJECT

public:
    // The selection's views belong to the editor and outlive the command.
    CTNCmdCaptionBinding(ITNTimelineEditor* editor, bool bind, const QList<STNClipViewFields*>& selection);
    ~CTNCmdCaptionBinding() override;

    bool redo() override;
    void undo() override;

private:
    bool bind(CTNClip& clip);
    bool unbindFrom(CTNClip& clip);
    bool unbindAll();
    void recordList(const CTNClip& clip);
    void recordTag(CTNTimelineCaption& caption);
    CTNClip* clipAt(const TNClipLocation& location) const;
    void followBindings();

    ITNTimelineEditor* m_editor;
    const bool m_bind;
    const QList<STNClipViewFields*> m_selection;
    QList<CTNTimelineCaption*> m_captions;
    // The clips' "AutoCaptionlist" texts and the captions' tags before the last run.
    QMap<TNClipLocation, QString> m_previousLists;
    QList<QPair<QPointer<CTNTimelineCaption>, QString>> m_previousTags;
};

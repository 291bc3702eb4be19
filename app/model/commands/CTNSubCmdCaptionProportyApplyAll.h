#pragma once

#include "CTNCommand.h"
#include "STNCaptionProperty.h"
#include "TNClipTag.h"

#include <QList>
#include <QMap>

#include <cstdint>

class CTNTimelineCaption;

// The record of an apply-to-all edit of a bound caption (the source): the properties spread to the
// other captions bound to its clip and what each of them had before. The caption panel spreads the
// change itself and then fills this; it rides inside the caption edit command, whose redo and
// undo run it, and never reaches the command manager. The first redo finds the spread made.
class CTNSubCmdCaptionProportyApplyAll : public CTNCommand {
    Q_OBJECT

public:
    CTNSubCmdCaptionProportyApplyAll();
    ~CTNSubCmdCaptionProportyApplyAll() override;

    // The clip is the one the source caption's tag names.
    void setSource(const CTNTimelineCaption& source);
    // z value -> in point -> the properties of each other bound caption before the spread.
    void setPreviousProperties(const QMap<int, QMap<qint64, STNCaptionProperty>>& previous);
    void setProperties(const STNCaptionProperty& properties);

    bool redo() override;
    void undo() override;

private:
    // The captions bound to the clip on the bridge's main timeline, the source left out.
    QList<CTNTimelineCaption*> otherBoundCaptions() const;

    bool m_reapply = false;
    TNClipLocation m_clip;
    int m_sourceZValue = -1;
    std::int64_t m_sourceInPoint = 0;
    QMap<int, QMap<qint64, STNCaptionProperty>> m_previous;
    STNCaptionProperty m_properties;
};

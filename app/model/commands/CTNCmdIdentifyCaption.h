#pragma once

#include "CTNCommand.h"
#include "CTNSpeechResult.h"
#include "ITNBoundCaptionRows.h"
#include "ITNSpeechCaptionRows.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"
#include "TNClipTag.h"

#include <QList>
#include <QMap>
#include <QPair>

// One recognised caption: its text and times on the timeline, the clip it came from.
using SSpeechCaption = STNCaptionRecord;

// One run of speech to caption as one edit: the recognised captions become caption items on a
// caption row that has room for them (or a new one), each bound to its clip, after the captions
// already bound to those clips went when asked. Undo takes the new ones away and brings the old ones back
// at their places; a redo after it does it all again from the same records.
//
// The editor interfaces are the track list's, which outlives the command.
class CTNCmdIdentifyCaption : public CTNCommand {
    Q_OBJECT

public:
    // pictureHeight: the main track's first picture fitted into the frame (-100 for an empty main
    // track, 0 for none or no video); the captions go up by a quarter of it.
    CTNCmdIdentifyCaption(ITNTimelineEditor* editor, ITNBoundCaptionRows* rows, ITNSpeechCaptionRows* speech,
        const QList<SSpeechCaption>& records, const QList<TNClipViewPtr>& clipViews, bool deleteOld, int pictureHeight);
    ~CTNCmdIdentifyCaption() override;

    // False only when no caption row can be had; the old captions are back then.
    bool redo() override;
    void undo() override;

private:
    using RemovedCaption = QPair<STNCopyData, TNClipViewPtr>;

    void deleteBoundCaptions();
    void restoreDeletedCaptions();
    // Rows that hold views again are repainted, the others noted as emptied and removed.
    void settleTouchedRows(const QList<CTNTrackWidget*>& rows);
    CTNTrackWidget* targetRow(std::int64_t start, std::int64_t length);
    void insertCaptions(CTNTrackWidget* row);
    void finish();

    ITNTimelineEditor* m_editor;
    ITNBoundCaptionRows* m_rows;
    ITNSpeechCaptionRows* m_speech;
    const QList<SSpeechCaption> m_records;
    const QList<TNClipViewPtr> m_clipViews;
    const bool m_deleteOld;
    const int m_pictureHeight;
    // By list row (uiIndex), as they were before the last redo.
    QMap<int, CTNTrackWidget*> m_emptiedRows;
    QMap<int, QList<RemovedCaption>> m_removedCaptions;
    QMap<TNClipLocation, TNAutoCaptionList> m_oldLists;
    // By the list row of the row that holds them.
    QMultiMap<int, TNClipViewPtr> m_createdViews;
    QMap<TNClipLocation, TNAutoCaptionList> m_addedPairs;
};

/*
 * Gives speech to caption its access to the track list: caption views are built here without being
 * placed, while new rows, the overlap test and renumbering work on the list's own rows.
 */
#include "CTNSpeechCaptionRows.h"

#include "CTNClipData.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"

CTNSpeechCaptionRows::CTNSpeechCaptionRows(CTNTrackListWidget* list)
    : m_list(list)
{
}

TNClipViewPtr CTNSpeechCaptionRows::newCaptionView(const QString& text, std::int64_t start, std::int64_t duration)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = kSpeechCaption;
    view->displayName = text;
    view->trimIn = 0;
    view->trimOut = duration;
    view->mediaLength = duration;
    view->setTimeRange(start, start + duration, false);
    return view;
}

CTNTrackWidget* CTNSpeechCaptionRows::insertCaptionRow(int row)
{
    return m_list->insertTrackRow(row, CTNTrackWidget::kCaptionRow);
}

// Captions may touch a neighbour but not overlap it. With a view from 10 to 20, a request at 20 of
// length 5 is free, since 20 < 20 fails. One from 5 to 25 is refused by the last test, as neither
// of its ends lies inside the view.
bool CTNSpeechCaptionRows::isFreeForCaptions(CTNTrackWidget* row, std::int64_t start, std::int64_t length) const
{
    if (!row || row->getTrackType() != CTNTrackWidget::kCaptionRow)
        return false;
    const std::int64_t end = start + length;
    for (int index = 0; index < row->getClipCount(); ++index) {
        const CTNClipData* view = row->getClipDataByIndex(index);
        const std::int64_t in = view->inPoint;
        const std::int64_t out = view->outPoint;
        if ((start > in && start < out) || (end > in && end < out) || (in >= start && out <= end))
            return false;
    }
    return true;
}

void CTNSpeechCaptionRows::renumberRows()
{
    m_list->renumberRows();
    m_list->renumberLayers();
}

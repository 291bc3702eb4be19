#pragma once

#include "STNClipViewFields.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CTNTrackWidget;

using TNClipViewPtr = QSharedPointer<STNClipViewFields>;

// What speech to caption asks of the timeline editor's track list beside ITNTimelineEditor and
// ITNBoundCaptionRows: new caption views and rows, the room on a caption row, the rows renumbered.
// Times are milliseconds.
//
// Threads: GUI thread only.
class ITNSpeechCaptionRows {
public:
    // ITNTimelineEditor::rowKind of a caption row, and the view kind of a recognised caption.
    static constexpr int kCaptionRow = 3;
    static constexpr int kSpeechCaption = 7;

    // A caption view over [start, start + duration) showing the text, in no row and without a model
    // object.
    virtual TNClipViewPtr newCaptionView(const QString& text, std::int64_t start, std::int64_t duration) = 0;
    // An empty caption row at the list row; null when none can be made.
    virtual CTNTrackWidget* insertCaptionRow(int row) = 0;
    // Whether the caption row takes captions over the span: neither end inside one of its items, and
    // none of them wholly within it.
    virtual bool isFreeForCaptions(CTNTrackWidget* row, std::int64_t start, std::int64_t length) const = 0;
    // The rows' numbers and layers written again: every caption takes its row's z value.
    virtual void renumberRows() = 0;

protected:
    ITNSpeechCaptionRows() = default;
    ~ITNSpeechCaptionRows() = default;
};

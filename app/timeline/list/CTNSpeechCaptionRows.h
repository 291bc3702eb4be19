#pragma once

#include "ITNSpeechCaptionRows.h"

class CTNTrackListWidget;

// The track list's side of speech to caption (ITNSpeechCaptionRows), beside the interfaces the list
// implements itself.
//
// Threads: GUI thread only.
class CTNSpeechCaptionRows final : public ITNSpeechCaptionRows {
public:
    explicit CTNSpeechCaptionRows(CTNTrackListWidget* list);

    TNClipViewPtr newCaptionView(const QString& text, std::int64_t start, std::int64_t duration) override;
    CTNTrackWidget* insertCaptionRow(int row) override;
    bool isFreeForCaptions(CTNTrackWidget* row, std::int64_t start, std::int64_t length) const override;
    void renumberRows() override;

private:
    CTNTrackListWidget* m_list;
};

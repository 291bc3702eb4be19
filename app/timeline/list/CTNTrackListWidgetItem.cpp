/*
 * Turns a row's kind into a fixed height, which the constructor stores once as the item's size
 * hint, so an audio row gets 50 and a caption row 26.
 */
#include "CTNTrackListWidgetItem.h"

#include "CTNTrackWidget.h"

namespace {

// Spacers start here and are sized to centre the rows once the list knows its height.
constexpr int kSpacerHeight = 40;

} // namespace

CTNTrackListWidgetItem::CTNTrackListWidgetItem(int trackType)
    : QListWidgetItem(nullptr, QListWidgetItem::Type)
    , m_trackType(trackType)
{
    // A kind without a height returns 0 and sets no size hint, which leaves the row's size to the
    // view.
    if (const int height = rowHeight(trackType); height > 0)
        setSizeHint(QSize(1, height));
}

int CTNTrackListWidgetItem::rowHeight(int trackType)
{
    switch (trackType) {
    case CTNTrackWidget::kMainRow:
    case CTNTrackWidget::kVideoRow:
        return 70;
    case CTNTrackWidget::kAudioRow:
        return 50;
    case CTNTrackWidget::kCaptionRow:
    case CTNTrackWidget::kStickerRow:
    case CTNTrackWidget::kEffectRow:
    case CTNTrackWidget::kAdjustmentRow:
        return 26;
    case CTNTrackWidget::kTopSpacerRow:
    case CTNTrackWidget::kBottomSpacerRow:
        return kSpacerHeight;
    default:
        return 0;
    }
}

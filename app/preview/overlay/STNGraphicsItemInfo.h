#pragma once

#include <QMetaType>

// The kind of the object an overlay item stands for: a clip on a video track (or the object a
// main-track clip carries), a caption (4, 5, 7, 8), a compound caption or a sticker.
enum ClipType : int {
    ClipTypeVideo = 0,
    ClipTypeCaption = 4,
    ClipTypeCaptionPackage = 5,
    ClipTypeCompoundCaption = 6,
    ClipTypeCaptionUi1 = 7,
    ClipTypeCaptionUi2 = 8,
    ClipTypeSticker = 9,
};
Q_DECLARE_METATYPE(ClipType)

// Whether an overlay item can edit objects of the kind: clips, captions and stickers.
inline bool isEditableType(int type)
{
    return type == ClipTypeVideo || (type >= ClipTypeCaption && type <= ClipTypeSticker);
}

// What an overlay item stands for: the object's kind, its video track and its view's index in the
// row (-1 when none).
struct STNGraphicsItemInfo {
    ClipType clipType = ClipTypeVideo;
    int trackIndex = -1;
    int clipIndex = -1;
};

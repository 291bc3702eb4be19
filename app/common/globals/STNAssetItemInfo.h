#pragma once

#include <QPixmap>
#include <QString>

#include <cstdint>

// The kind of a pickable thing and of the tile that shows it.
enum TNItemType : std::int32_t {
    ITEM_NONE = 0,
    ITEM_OPTION = 1,
    ITEM_VIDEO = 2,
    ITEM_AUDIO = 3,
    ITEM_IMAGE = 4,
    ITEM_DEFAULT_CAPTION = 5,
    ITEM_CAPTION_RENDERER = 6,
    ITEM_COMPOUND_CAPTION = 7,
    ITEM_CAPTION_STYLE = 8,
    ITEM_STICKER = 9,
    ITEM_EFFECT = 10,
    ITEM_FILTER = 11,
    ITEM_BUILTIN_TRANSITION = 12,
    ITEM_TRANSITION = 13,
    ITEM_ADJUST = 14,
    ITEM_ANIMATION = 15,
    ITEM_TEMPLATE = 16,
};

// One pickable thing of the browser and the panels' lists: a media file, a material, a built-in
// entry. A plain value, copied whole (pictures and flags too); tiles keep copies.
struct STNAssetItemInfo {
    TNItemType type = ITEM_NONE;
    bool spareFlag = false;
    // The name the tile shows.
    QString fileName;
    // A built-in entry's identifier ("none", a voice effect, a built-in transition).
    QString effectName;
    QString subTitle;
    // The local file, or a material's installed package.
    QString filePath;
    // The cloud address of the media, when it has one.
    QString publicPath;
    // Microseconds.
    std::int64_t duration = 0;
    QString durationText;
    QPixmap cover;
    QPixmap secondCover;
    // The name carried to the timeline clip.
    QString displayName;
    bool missing = false;
    bool applyMode = false;
    bool speedPreset = false;
    bool voiceEffect = false;
    bool maskPreset = false;
    bool cloudMedia = false;
    bool authed = false;
    bool privateState = false;
    std::int32_t isPostPackage = 0;
};

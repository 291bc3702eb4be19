#pragma once

// What both forms of the "sticker" element write, from "type" to its animations: the timeline's
// from its wrapper, a track's from its SDK sticker.

#include "CVxXmlStreamWriter.h"

#include <QString>

#include <cstdint>

struct SStickerValues {
    struct Animation {
        QString id;
        int length = 0;
    };
    // Empty for a sticker of a package.
    QString customImage;
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    float scale = 1.0f;
    float rotation = 0.0f;
    float translationX = 0.0f;
    float translationY = 0.0f;
    bool horizontalFlip = false;
    bool verticalFlip = false;
    float zValue = 0.0f;
    QString packageId;
    float volume = 1.0f;
    float opacity = 1.0f;
    bool clipAffinity = false;
    // Each written only with a package.
    Animation period;
    Animation in;
    Animation out;
};

void writeStickerAttributes(CVxXmlStreamWriter& writer, const SStickerValues& values);

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The snapshot of one timeline item behind copy and paste and the undo of the edit panels: what
// the timeline editor knows of the item (times in milliseconds, its row and place) and its
// "copydata" document, which the bridge writes and applies to another item of the kind. Plain
// value: the clipboard and the commands hold copies of their own.
struct STNCopyData {
    // The item kinds, as the timeline editor counts them.
    static constexpr std::int32_t kVideoClip = 0;
    static constexpr std::int32_t kAudioClip = 1;
    static constexpr std::int32_t kPackagedTransition = 2;
    static constexpr std::int32_t kBuiltinTransition = 3;
    static constexpr std::int32_t kCaption = 4;
    static constexpr std::int32_t kCompoundCaption = 6;
    static constexpr std::int32_t kLastCaption = 8;
    static constexpr std::int32_t kSticker = 9;
    static constexpr std::int32_t kTimelineVideoFx = 10;
    static constexpr std::int32_t kTimelineFilter = 11;
    static constexpr std::int32_t kAdjustmentGroup = 12;

    // Not read or written by the bridge: the editor marks a clip copied from the main row, which a
    // paste of several items puts at the main row's end.
    bool flag = false;
    // Set by whoever fills the record.
    std::int32_t kind = -1;
    // A clip's media and trims.
    QString path;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    // A timeline-level item's length.
    std::int64_t duration = 0;
    // A transition's length to the microsecond (0 when only the milliseconds are known) and its
    // match mode, which a transition made again from the record takes back.
    std::int64_t transitionLengthUs = 0;
    std::int32_t transitionMatchMode = 1;
    // The "copydata" document, UTF-8; empty until written.
    QByteArray xml;
    // The package id or effect name of the item's material.
    QString materialName;
    QString spareText;
    // A clip's shown name, a caption's text, the word shown for an adjustment group.
    QString displayText;
    QString publicPath;
    // A caption's binding to a clip (clip index, track index, track type).
    std::array<std::int32_t, 3> clipTag { -1, -1, -1 };
    // The item's row in the editor (-1 when its track is not among the rows) and its index there.
    std::int32_t trackRow = -1;
    std::int32_t clipIndex = -1;
    // The item's in point on the timeline.
    std::int64_t position = -1;
    // An adjustment group's filters.
    QStringList filterNames;
    // The editor's own flags of the item.
    std::array<bool, 5> itemFlags {};
};

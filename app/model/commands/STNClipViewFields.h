#pragma once

#include "CTNViewTime.h"
#include "TNKeyframeTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

// What the edit commands read and write of one item that the timeline editor shows in a row (its
// clip view): its kind, its times in milliseconds and its flags. The editor's clip view holds these
// fields as its base; the commands reach the rest of it through ITNTimelineEditor.
//
// Threads: GUI thread only.
struct STNClipViewFields {
    // The kinds, as the editor counts them.
    static constexpr int kVideoClip = 0;
    static constexpr int kAudioClip = 1;
    static constexpr int kPackagedTransition = 2;
    static constexpr int kBuiltinTransition = 3;
    static constexpr int kFirstCaption = 4;
    static constexpr int kCompoundCaption = 6;
    static constexpr int kLastCaption = 8;
    static constexpr int kSticker = 9;
    static constexpr int kTimelineEffect = 10;
    static constexpr int kTimelineFilter = 11;
    static constexpr int kAdjustment = 12;

    bool isClip() const { return kind == kVideoClip || kind == kAudioClip; }
    bool isTransition() const { return kind == kPackagedTransition || kind == kBuiltinTransition; }
    bool isTimelineEffect() const { return kind == kTimelineEffect || kind == kTimelineFilter; }
    // The kinds from kFirstCaption to kLastCaption; a plain one is any but the compound caption.
    bool isCaption() const { return kind >= kFirstCaption && kind <= kLastCaption; }
    bool isPlainCaption() const { return isCaption() && kind != kCompoundCaption; }
    // Captions, compound captions and stickers.
    static bool isTimelineItemKind(int itemKind)
    {
        return (itemKind >= kFirstCaption && itemKind <= kLastCaption) || itemKind == kSticker;
    }
    bool isTimelineItem() const { return isTimelineItemKind(kind); }
    std::int64_t length() const { return outPoint - inPoint; }

    int kind = kVideoClip;
    QString filePath;
    QString resourceUrl;
    // A clip's name, a transition's package id or name, an effect's name.
    QString displayName;
    // A built-in transition's effect name.
    QString builtinTransitionName;
    // Written through CTNViewTime, so that the rows' indexes of spans notice every change.
    CTNViewTime inPoint;
    CTNViewTime outPoint;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    std::int64_t mediaLength = 0;
    float speed = 1.0f;
    bool isImage = false;
    bool originalSoundOff = false;
    bool isFreeze = false;
    // A transition view: the clip view it follows, and whether the model holds its transition.
    STNClipViewFields* leftItem = nullptr;
    bool hasTransition = false;
    bool selected = false;
    // The item's keyframes as the model held them at the last refresh.
    TNKeyframeTable keyframes;
    // What a timeline-level item shows (its timeline effect); empty for clips and transitions.
    QList<QPointer<QObject>> modelObjects;

protected:
    STNClipViewFields() = default;
    STNClipViewFields(const STNClipViewFields&) = default;
    STNClipViewFields& operator=(const STNClipViewFields&) = default;
    ~STNClipViewFields() = default;
};
